#pragma once

#include "Api/Avisos.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QString>

#include <optional>

class CarteiraStore;
class NavegacaoJanela;

// Opening what an account alert points to, for a clicked notification and
// for the Alerts page's rows.
namespace Avisos {

// The instant an alert was released: `liberado_em` when present, not empty
// and readable (with or without fractional seconds), else `criado_em` under
// the same conditions, else none.
std::optional<QDateTime> data(const AvisoConta& aviso);

// The destination an alert leads to: its route's, else the Overview.
AvisoConta::Destino destino(const AvisoConta& aviso);

// The label of the action that opens an alert of this destination
// ("See Dividend", "See Portfolio" …).
QString tituloAcao(AvisoConta::Destino destino);

// The dividend event a route points to: the event with exactly this
// `evento_id`; else, for the ticker (or, without one, the part of the id
// before its first ":"), the event whose payment day is nearest `agora`
// (the earlier in the list on a tie; an event without a readable date
// counts as the distant past). None when nothing matches.
std::optional<EventoProvento> evento(const std::optional<QString>& id, const std::optional<QString>& ticker,
    const ProventosResposta& em, const QDateTime& agora);

// Opens the route's destination in the navigation state: its page and, for a
// dividend, an article or an asset, what the inspector shows. Without a route
// or a known destination it opens the Overview. Reads the store's dividends,
// news and positions; changes nothing in it.
void abrirRota(
    NavegacaoJanela& navegacao, const std::optional<AvisoConta::Rota>& rota, const CarteiraStore& store);

} // namespace Avisos
