#pragma once

#include "Base/Json.h"

#include <QList>
#include <QString>

#include <optional>

// The daily closes of one asset, for the price chart. Read only.
struct SerieResposta {
    struct Ponto {
        QString data; // yyyy-MM-dd
        std::optional<double> close; // always present once the series is read

        bool operator==(const Ponto&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("data", s.data);
            v("close", s.close);
        }
    };

    std::optional<QString> ticker;
    QList<Ponto> serie; // in the order sent

    bool operator==(const SerieResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.texto("ticker", s.ticker, Texto::Limite::codigo);
        v.opcional("serie", s.serie);
    }
};

// Read by the key list; points without a close are then left out.
namespace Json {
template <> struct Codec<SerieResposta> {
    static Lido<SerieResposta> ler(const QJsonValue& v);
};
} // namespace Json
