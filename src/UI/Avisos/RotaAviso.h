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
