#pragma once

#include "Navegacao/Contexto.h"
#include "Patrimonio/RentabilidadeMeses.h"

#include <QList>

#include <optional>

class NavegacaoJanela;

// Puts a month of the net-worth evolution into the page's inspector context,
// with the amount invested at the end of the month before it (none for the
// first month of `meses` or a month not in it). The chart, the returns table
// and the page's arrow keys all select through here, with the page data's
// months as `meses`. Selecting the month already selected stores it again.
void selecionarMes(const Rentabilidade::Mes& mes, const QList<Rentabilidade::Mes>& meses, NavegacaoJanela& navegacao);

namespace SelecaoMes {

// What `selecionarMes` stores for `mes`.
ContextoInspector contexto(const Rentabilidade::Mes& mes, const QList<Rentabilidade::Mes>& meses);

// The month a context selects: the first of `meses` whose month text is the
// context month's; none for another context or a month not in the list.
std::optional<qsizetype> selecionado(
    const QList<Rentabilidade::Mes>& meses, const std::optional<ContextoInspector>& contexto);

// The month an arrow key moves to, `passo` +1 (right, down) or −1 (left,
// up): from the selected month, clamped to the list; with none selected, the
// latest month whichever the direction; none for an empty list.
std::optional<qsizetype> alvo(
    const QList<Rentabilidade::Mes>& meses, const std::optional<ContextoInspector>& contexto, int passo);

} // namespace SelecaoMes
