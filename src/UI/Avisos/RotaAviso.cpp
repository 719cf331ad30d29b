#include "Avisos/RotaAviso.h"

#include "Formato/Formato.h"
#include "Janela/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"

#include <limits>

namespace Avisos {

namespace {

    // How far a payment day lies from `agora`, in milliseconds; the largest
    // distance for an event without a readable date.
    qint64 distancia(const EventoProvento& e, const QDateTime& agora)
    {
        const std::optional<QString>& texto = e.data_pagto ? e.data_pagto
            : e.data_pagamento                             ? e.data_pagamento
                                                           : e.data_com;
        if (!texto)
            return std::numeric_limits<qint64>::max();
        const std::optional<QDateTime> dia = Formato::dataISO(*texto);
        if (!dia)
            return std::numeric_limits<qint64>::max();
        const qint64 d = dia->toMSecsSinceEpoch() - agora.toMSecsSinceEpoch();
        return d < 0 ? -d : d;
    }

} // namespace

std::optional<EventoProvento> evento(const std::optional<QString>& id, const std::optional<QString>& ticker,
    const ProventosResposta& em, const QDateTime& agora)
{
    if (id && !id->isEmpty())
        for (const EventoProvento& e : em.eventos)
            if (e.evento_id == *id)
                return e;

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
        if (!melhor || d < menor) {
            melhor = &e;
            menor = d;
        }
    }
    if (!melhor)
        return std::nullopt;
    return *melhor;
}

void abrirRota(
    NavegacaoJanela& navegacao, const std::optional<AvisoConta::Rota>& rota, const CarteiraStore& store)
{
    const std::optional<AvisoConta::Destino> destino = rota ? rota->pagina() : std::nullopt;
    const std::optional<QString> ticker = rota && rota->ticker && !rota->ticker->isEmpty()
        ? std::optional<QString>(rota->ticker->toUpper())
        : std::nullopt;

    switch (destino ? destino->caso() : AvisoConta::Destino::inicio) {
    case AvisoConta::Destino::proventos: {
        navegacao.ir(Pagina::proventos);
        const std::optional<QString> id
            = rota->evento_id ? std::optional<QString>(rota->evento_id->texto) : std::nullopt;
        if (auto e = evento(id, ticker, store.proventos(), store.relogio()()))
            navegacao.selecionar(NavegacaoJanela::Contexto::evento(std::move(*e)));
        else if (ticker)
            navegacao.selecionar(NavegacaoJanela::Contexto::proventosAtivo(*ticker));
        return;
    }
    case AvisoConta::Destino::noticias:
        navegacao.ir(Pagina::noticias);
        if (rota->artigo_id)
            for (const Artigo& a : store.noticias().artigos)
                if (a.id && a.id->texto == rota->artigo_id->texto) {
                    navegacao.selecionar(NavegacaoJanela::Contexto::noticia(a));
                    break;
                }
        return;
    case AvisoConta::Destino::ativo:
        if (ticker && store.ativo(ticker))
            navegacao.abrir(*ticker);
        else
            navegacao.ir(Pagina::carteira);
        return;
    case AvisoConta::Destino::carteira:
        navegacao.ir(Pagina::carteira);
        return;
    case AvisoConta::Destino::patrimonio:
    case AvisoConta::Destino::composicao:
        navegacao.ir(Pagina::patrimonio);
        return;
    case AvisoConta::Destino::inicio:
        navegacao.ir(Pagina::resumo);
        return;
    }
}

} // namespace Avisos
