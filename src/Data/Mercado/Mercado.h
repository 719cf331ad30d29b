#pragma once

#include "Base/Json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

// The market snapshot at the head of the Summary page: five indicators read
// from rows of the hosted key/payload table, when each row was last updated,
// and the closing day the figures stand for.
struct Mercado {
    // A row's value. It never fails to read: anything but an object, and any
    // member of the wrong kind, leaves its members empty.
    struct Payload {
        std::optional<double> valor;
        std::optional<QString> updated_at; // ISO 8601
        std::optional<QString> data_pregao; // a day text for Formato::dataISO

        bool operator==(const Payload&) const = default;
    };

    // One row of the hosted table: "key" must be text and "payload" present.
    struct Linha {
        QString key;
        Payload payload;

        bool operator==(const Linha&) const = default;
    };

    std::optional<double> selic; // percent
    std::optional<double> ipca12m; // percent over 12 months
    std::optional<double> dolar; // reais
    std::optional<double> ifixDY; // percent over 12 months
    std::optional<double> ibovAno; // percent since 1 January
    QMap<QString, QDateTime> atualizados; // row key → last update
    std::optional<QString> dataPregao; // the Ibovespa row's trading day, as sent

    bool operator==(const Mercado&) const = default;

    // The row keys to ask the table for, in order. The year in the Ibovespa
    // key is part of the backend's key text.
    static const QStringList& chaves();

    // The snapshot of the rows as received; the first row of a key gives its value.
    static Mercado deLinhas(const QList<Linha>& linhas);

    // The closing day the snapshot stands for (00:00 São Paulo).
    std::optional<QDateTime> fechamento() const;

    // "Close of 05/03 · BCB and B3".
    std::optional<QString> rotuloFechamento() const;

    // The row's update time when it was updated on an earlier day, in the
    // given zone, than the newest row.
    std::optional<QDateTime> atrasado(const QString& chave, const QTimeZone& calendario) const;
};

namespace Json {

template <> struct Codec<Mercado::Payload> {
    static Lido<Mercado::Payload> ler(const QJsonValue& v);
};

template <> struct Codec<Mercado::Linha> {
    static Lido<Mercado::Linha> ler(const QJsonValue& v);
};

// The snapshot's own written form; nothing stores it, but it reads back.
template <> struct Codec<Mercado> {
    static Lido<Mercado> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const Mercado& m);
};

} // namespace Json
