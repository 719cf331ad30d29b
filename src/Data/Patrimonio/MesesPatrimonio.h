#pragma once

#include "Patrimonio/IndicesMensais.h"
#include "Patrimonio/Rentabilidade.h"
#include "Registros/Evolucao.h"

#include <QList>
#include <QString>

#include <optional>

class PatrimonioDados;

// What the views of the net-worth months print: the benchmark rows of a
// selected month and the short label of a month key.
namespace MesesPatrimonio {

// One benchmark in one month. `cor` names the theme token the view draws it
// in.
struct LinhaIndice {
    QString rotulo;
    QString valor;
    QString cor;

    bool operator==(const LinhaIndice&) const = default;
};

// CDI, IPCA and Ibovespa in the month, in that order, each only when the
// monthly indices hold its value: "+0,87%", a partial value followed by
// " (partial)". None for a month whose text is not a month, or without indices.
QList<LinhaIndice> indicesDoMes(
    const EvolucaoResposta::Mes& mes, const std::optional<IndicesMensais>& indices);
// The same over the indices the page's data hold.
QList<LinhaIndice> indicesDoMes(const EvolucaoResposta::Mes& mes, const PatrimonioDados& dados);

// "mar/25": the pt_BR month abbreviation without its period, "/", the year's
// last two digits.
QString rotuloMes(const Rentabilidade::ChaveMes& chave);

} // namespace MesesPatrimonio
