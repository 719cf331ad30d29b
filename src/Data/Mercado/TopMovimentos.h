#pragma once

#include "Base/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The tickers that moved most in the day. Read strictly: any field of the
// wrong kind, or one bad mover, fails the answer.
struct TopMovimentosResposta {
    struct Movimentacao {
        QString ticker;
        std::optional<QString> nome;
        std::optional<double> delta; // percent in the day
        std::optional<double> preco; // reais

        const QString& id() const { return ticker; }
        bool operator==(const Movimentacao&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
            v.texto("nome", s.nome, Texto::Limite::nome);
            v("delta", s.delta);
            v("preco", s.preco);
        }
    };

    QList<Movimentacao> tickers;
    std::optional<QString> updated_at; // ISO 8601 time or a day text
    std::optional<bool> stale; // true: not from today's trading

    bool operator==(const TopMovimentosResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("tickers", s.tickers);
        v("updated_at", s.updated_at);
        v("stale", s.stale);
    }

    // "Market today", or "Market on 5 mar" for data of an earlier day.
    std::optional<QString> rotulo(const QDateTime& agora) const;
};
