#pragma once

#include "Registros/Proventos.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// Dividend events and instants for the position and dividend calculator
// tests. São Paulo has been UTC−3 all year since 2019.
namespace ProventosTeste {

inline QDateTime utc(int a, int m, int d, int h = 12, int mi = 0, int s = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s), Qt::UTC);
}

// Midnight of a São Paulo day.
inline QDateTime meiaNoiteSP(int a, int m, int d)
{
    return utc(a, m, d, 3, 0);
}

inline std::optional<QString> texto(const char* t)
{
    return t ? std::optional(QString::fromUtf8(t)) : std::nullopt;
}

// An event paid (status "pago" by default) on `data` (data_pagto).
inline EventoProvento evento(
    const char* ticker, std::optional<double> valor, const char* data, const char* status = "pago")
{
    EventoProvento e;
    e.ticker = texto(ticker);
    e.valor_total = valor;
    e.data_pagto = texto(data);
    e.status = texto(status);
    return e;
}

inline EventoProvento receber(const char* ticker, std::optional<double> valor, const char* data)
{
    return evento(ticker, valor, data, "receber");
}

// The tickers of a list of events, to compare lists at a glance.
template <class L> QStringList tickers(const L& eventos)
{
    QStringList t;
    for (const EventoProvento& e : eventos)
        t.append(e.ticker.value_or(QStringLiteral("(none)")));
    return t;
}

inline QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList l;
    for (const char* t : textos)
        l.append(QString::fromUtf8(t));
    return l;
}

} // namespace ProventosTeste
