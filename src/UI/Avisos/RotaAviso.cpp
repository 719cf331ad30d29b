/*
 * Works out where an alert leads and takes the window there. abrirRota reads the page from the
 * route, puts the ticker in capitals, switches page and then selects the matching event or article
 * among what the store has loaded. When nothing matches, the user still lands on a page. For
 * dividends, evento does the matching: an exact id first, else the ticker's event nearest in time.
 * The remaining functions supply an alert's date and action label without navigating.
 */
#include "Avisos/RotaAviso.h"

#include "Base/DataISO.h"
#include "Formato/Formato.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"

#include <limits>

namespace Avisos {

namespace {

    // How far a payment day lies from `agora`, in milliseconds; the largest
    // distance for an event without a readable date.
    qint64 distancia(const EventoProvento& e, const QDateTime& agora)
    {
        // The first date present is the one used, with the two payment fields ahead of data_com.
        const std::optional<QString>& texto = e.data_pagto ? e.data_pagto
            : e.data_pagamento                             ? e.data_pagamento
                                                           : e.data_com;
        if (!texto)
            return std::numeric_limits<qint64>::max();
        const std::optional<QDateTime> dia = Formato::dataISO(*texto);
        if (!dia)
            return std::numeric_limits<qint64>::max();
        // Past and future count alike: an event paid 3 days ago is nearer than one due in 5 days.
        const qint64 d = dia->toMSecsSinceEpoch() - agora.toMSecsSinceEpoch();
        return d < 0 ? -d : d;
    }

    std::optional<QDateTime> lerData(const std::optional<QString>& texto)
    {
        if (!texto || texto->isEmpty())
            return std::nullopt;
        return DataISO::ler(*texto);
    }

} // namespace

std::optional<QDateTime> data(const AvisoConta& aviso)
{
    // A release date that is missing, empty or unreadable falls through to the creation date, so
    // the result is empty only when neither can be read.
    if (auto liberado = lerData(aviso.liberado_em))
        return liberado;
    return lerData(aviso.criado_em);
}

AvisoConta::Destino destino(const AvisoConta& aviso)
{
    // An alert with no route, or whose route gives no page, leads to the overview.
    if (aviso.rota)
        if (auto d = aviso.rota->pagina())
            return *d;
    return AvisoConta::Destino::inicio;
}

QString tituloAcao(AvisoConta::Destino destino)
{
    switch (destino) {
    case AvisoConta::Destino::proventos:
        return QStringLiteral("See Dividend");
    case AvisoConta::Destino::carteira:
        return QStringLiteral("See Portfolio");
    case AvisoConta::Destino::noticias:
        return QStringLiteral("Open News");
    case AvisoConta::Destino::patrimonio:
        return QStringLiteral("See Net Worth");
    case AvisoConta::Destino::composicao:
        return QStringLiteral("See Allocation");
    case AvisoConta::Destino::ativo:
        return QStringLiteral("See Asset");
    case AvisoConta::Destino::inicio:
        return QStringLiteral("Open Overview");
    }
    // Reached only by a value outside the listed cases; it gives every path a return value.
    return QStringLiteral("Open Overview");
}

std::optional<EventoProvento> evento(const std::optional<QString>& id, const std::optional<QString>& ticker,
    const ProventosResposta& em, const QDateTime& agora)
{
    if (id && !id->isEmpty())
        for (const EventoProvento& e : em.eventos)
            if (e.evento_id == *id)
                return e;

    // A given ticker wins. Otherwise the part of the id before the first colon serves as one:
    // "abcd3:x" gives "ABCD3". A ticker that is present but empty ends the search without trying
    // the id, which is why abrirRota turns an empty ticker into none.
    QString alvo;
    if (ticker) {
        alvo = *ticker;
    } else if (id) {
        const QStringList partes = id->split(u':', Qt::SkipEmptyParts);
        if (partes.isEmpty())
            return std::nullopt;
        alvo = partes.constFirst();
    } else {
        return std::nullopt;
    }
    if (alvo.isEmpty())
        return std::nullopt;
    alvo = alvo.toUpper();

    const EventoProvento* melhor = nullptr;
    qint64 menor = 0;
    for (const EventoProvento& e : em.eventos) {
        if (!e.ticker || e.ticker->toUpper() != alvo)
            continue;
        const qint64 d = distancia(e, agora);
        // The first event of the ticker is accepted whatever its distance, so one without a
        // readable date can still be chosen when there is nothing better. On a tie the earlier one
        // in the list stays.
        if (!melhor || d < menor) {
            melhor = &e;
            menor = d;
        }
    }
    if (!melhor)
        return std::nullopt;
    // Returns a copy, so the result does not depend on the response staying alive.
    return *melhor;
}

void abrirRota(
    NavegacaoJanela& navegacao, const std::optional<AvisoConta::Rota>& rota, const CarteiraStore& store)
{
    const std::optional<AvisoConta::Destino> destino = rota ? rota->pagina() : std::nullopt;
    const std::optional<QString> ticker = rota && rota->ticker && !rota->ticker->isEmpty()
        ? std::optional<QString>(rota->ticker->toUpper())
        : std::nullopt;

    // A missing route or unknown page counts as the overview. Any other case implies that a route
    // exists, so the branches below read it without testing again.
    switch (destino ? destino->caso() : AvisoConta::Destino::inicio) {
    case AvisoConta::Destino::proventos: {
        navegacao.ir(Pagina::proventos);
        const std::optional<QString> id
            = rota->evento_id ? std::optional<QString>(rota->evento_id->texto) : std::nullopt;
        // Selects the event if one is found, else the ticker's dividends as a whole. With neither,
        // the dividends page opens with nothing selected by this call.
        if (auto e = evento(id, ticker, store.proventos(), store.relogio()()))
            navegacao.selecionar(NavegacaoJanela::Contexto::evento(std::move(*e)));
        else if (ticker)
            navegacao.selecionar(NavegacaoJanela::Contexto::proventosAtivo(*ticker));
        return;
    }
    case AvisoConta::Destino::noticias:
        navegacao.ir(Pagina::noticias);
        // Ids are compared as text, and the search stops at the first match. An article that is
        // not among those loaded leaves just the news page open.
        if (rota->artigo_id)
            for (const Artigo& a : store.noticias().artigos)
                if (a.id && a.id->texto == rota->artigo_id->texto) {
                    navegacao.selecionar(NavegacaoJanela::Contexto::noticia(a));
                    break;
                }
        return;
    case AvisoConta::Destino::ativo:
        // Opens the asset only if the store knows it; an alert about one no longer there leads to
        // the portfolio page instead.
        if (ticker && store.ativo(ticker))
            navegacao.abrir(*ticker);
        else
            navegacao.ir(Pagina::carteira);
        return;
    case AvisoConta::Destino::carteira:
        navegacao.ir(Pagina::carteira);
        return;
    case AvisoConta::Destino::patrimonio:
    // Net worth and allocation have different action labels but open the same page.
    case AvisoConta::Destino::composicao:
        navegacao.ir(Pagina::patrimonio);
        return;
    case AvisoConta::Destino::inicio:
        navegacao.ir(Pagina::resumo);
        return;
    }
}

} // namespace Avisos
