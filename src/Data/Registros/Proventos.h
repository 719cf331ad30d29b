#pragma once

#include "Base/Json.h"

#include <QList>
#include <QString>

#include <optional>

// One dividend event of the user's positions: dividends, interest on equity,
// fund income, amortization or bonus shares. Amounts in reais, yields in
// percent, days as the texts the server sent.
struct EventoProvento {
    std::optional<QString> ticker;
    std::optional<QString> tipo;
    std::optional<QString> classe;
    std::optional<double> valor_cota;
    std::optional<double> valor_total;
    std::optional<QString> status; // "pago", "receber"
    std::optional<QString> data_pagto;
    std::optional<QString> data_pagamento; // the payment day under its second key
    std::optional<QString> data_com;
    std::optional<bool> pagamento_estimado;
    std::optional<double> yoc_evento;
    std::optional<double> qtd_posicao;
    std::optional<double> valor_cota_bruto;
    std::optional<double> valor_bruto;
    std::optional<double> ir_retido;
    std::optional<qint64> ocorrencia; // set when the answer is read
    std::optional<QString> evento_id;

    bool operator==(const EventoProvento&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.texto("ticker", s.ticker, Texto::Limite::codigo);
        v.texto("tipo", s.tipo, Texto::Limite::nome);
        v.texto("classe", s.classe, Texto::Limite::nome);
        v("valor_cota", s.valor_cota);
        v("valor_total", s.valor_total);
        v.texto("status", s.status, Texto::Limite::codigo);
        v("data_pagto", s.data_pagto);
        v("data_pagamento", s.data_pagamento);
        v("data_com", s.data_com);
        v("pagamento_estimado", s.pagamento_estimado);
        v("yoc_evento", s.yoc_evento);
        v("qtd_posicao", s.qtd_posicao);
        v("valor_cota_bruto", s.valor_cota_bruto);
        v("valor_bruto", s.valor_bruto);
        v("ir_retido", s.ir_retido);
        v("ocorrencia", s.ocorrencia);
        v("evento_id", s.evento_id);
    }

    // The identity of the event in every list, row and selection: ticker,
    // payment day, record day, type, status and both amounts, then "#n" for
    // the n-th repeat of the same identity within one answer.
    QString id() const;
};

// The server's projection of the next twelve months of dividends.
struct ProjecaoProventosServidor {
    struct Mes {
        QString mes;
        std::optional<double> valor;
        std::optional<double> estimado;
        std::optional<double> anunciado;

        bool operator==(const Mes&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("mes", s.mes);
            v("valor", s.valor);
            v("estimado", s.estimado);
            v("anunciado", s.anunciado);
        }
    };

    // One expected payment.
    struct Item {
        QString ticker;
        QString data;
        std::optional<QString> mes;
        std::optional<double> valor;
        std::optional<double> valor_cota;
        std::optional<double> quantidade;
        std::optional<QString> tipo;
        std::optional<QString> origem; // "anunciado", else an estimate

        bool operator==(const Item&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
            v("data", s.data);
            v("mes", s.mes);
            v("valor", s.valor);
            v("valor_cota", s.valor_cota);
            v("quantidade", s.quantidade);
            v.texto("tipo", s.tipo, Texto::Limite::nome);
            v.texto("origem", s.origem, Texto::Limite::codigo);
        }
    };

    struct PorAtivo {
        QString ticker;
        std::optional<double> total;
        std::optional<double> estimado;
        std::optional<double> anunciado;

        bool operator==(const PorAtivo&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
            v("total", s.total);
            v("estimado", s.estimado);
            v("anunciado", s.anunciado);
        }
    };

    std::optional<double> total_12m;
    std::optional<double> estimado;
    std::optional<double> anunciado;
    std::optional<QString> inicio; // a month (7 characters) or a day
    std::optional<QList<Mes>> meses;
    std::optional<QList<Item>> itens;
    std::optional<QList<PorAtivo>> por_ativo;
    std::optional<QString> aviso;

    bool operator==(const ProjecaoProventosServidor&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("total_12m", s.total_12m);
        v("estimado", s.estimado);
        v("anunciado", s.anunciado);
        v("inicio", s.inicio);
        v("meses", s.meses);
        v("itens", s.itens);
        v("por_ativo", s.por_ativo);
        v.texto("aviso", s.aviso, Texto::Limite::titulo);
    }
};

// The answer of the dividends request. Kept in the snapshot file.
struct ProventosResposta {
    struct Resumo {
        // The twelve-month window of the figures.
        struct Janela {
            std::optional<QString> inicio;
            std::optional<QString> fim;

            bool operator==(const Janela&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v("inicio", s.inicio);
                v("fim", s.fim);
            }
        };

        struct PorAtivo {
            QString ticker;
            std::optional<double> pago_12m;
            std::optional<double> investido;
            std::optional<double> yoc;

            bool operator==(const PorAtivo&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("ticker", s.ticker, Texto::Limite::codigo);
                v("pago_12m", s.pago_12m);
                v("investido", s.investido);
                v("yoc", s.yoc);
            }

            const QString& id() const { return ticker; }
        };

        std::optional<double> total_pago_12m;
        std::optional<double> total_recebido;
        std::optional<double> total_a_receber;
        std::optional<double> media_mensal;
        std::optional<double> jcp_ir_12m;
        std::optional<QString> nota_jcp;
        std::optional<Janela> janela;
        std::optional<double> total_pago_12m_anterior;
        std::optional<QList<PorAtivo>> por_ativo;

        bool operator==(const Resumo&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("total_pago_12m", s.total_pago_12m);
            v("total_recebido", s.total_recebido);
            v("total_a_receber", s.total_a_receber);
            v("media_mensal", s.media_mensal);
            v("jcp_ir_12m", s.jcp_ir_12m);
            v.texto("nota_jcp", s.nota_jcp, Texto::Limite::titulo);
            v("janela", s.janela);
            v("total_pago_12m_anterior", s.total_pago_12m_anterior);
            v("por_ativo", s.por_ativo);
        }
    };

    QList<EventoProvento> eventos; // one bad event fails the answer
    std::optional<Resumo> resumo;
    std::optional<ProjecaoProventosServidor> projecao; // a broken projection is dropped

    bool operator==(const ProventosResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.opcional("eventos", s.eventos);
        v("resumo", s.resumo);
        v.leniente("projecao", s.projecao);
    }

    // Numbers the events that share one identity (the second gets 1, the third
    // 2 …) so no two events of an answer have the same id. Any number that came
    // with the events is replaced.
    static QList<EventoProvento> numerar(QList<EventoProvento> eventos);
};

// The answer is read by its key list and then numbered.
namespace Json {
template <> struct Codec<ProventosResposta> {
    static Lido<ProventosResposta> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const ProventosResposta& r);
};
} // namespace Json
