#pragma once

#include "Base/Json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// One suggestion of the ticker search.
struct TickerSugestao {
    QString ticker;
    std::optional<QString> nome;
    std::optional<QString> tipo; // the kind of asset as the server names it

    bool operator==(const TickerSugestao&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.texto("ticker", s.ticker, Texto::Limite::codigo);
        v.texto("nome", s.nome, Texto::Limite::nome);
        v.texto("tipo", s.tipo, Texto::Limite::nome);
    }

    // Identity in lists; equality and hash take every field.
    const QString& id() const { return ticker; }
};

inline size_t qHash(const TickerSugestao& t, size_t seed = 0)
{
    // An empty field hashes apart from an empty text.
    return qHashMulti(seed, t.ticker, t.nome.has_value(), t.nome.value_or(QString()), t.tipo.has_value(),
        t.tipo.value_or(QString()));
}

// The answer of the ticker search. Read only.
struct TickersResposta {
    QList<TickerSugestao> stocks;

    bool operator==(const TickersResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v) { v("stocks", s.stocks); }
};
