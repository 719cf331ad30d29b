#pragma once

#include "Registros/Proventos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The server's projection of the next twelve months of dividends as the
// Dividends page reads it: the estimated payments (announced ones left out),
// the totals, the estimate per month and the expected amount per asset.
// Months are São Paulo months, keyed by their first instant.
namespace EstimativaProventos {

// 1 January of year 1, 00:00 UTC: a window whose start was not given.
QDateTime passadoDistante();

struct Item {
    QString ticker; // upper case
    QDateTime data; // the payment day, midnight in São Paulo
    QDateTime mes;
    double valor = 0;
    std::optional<double> valorCota;
    std::optional<double> quantidade;
    std::optional<QString> tipo;
    qsizetype indice = 0; // position among the items kept; the identity

    qsizetype id() const { return indice; }
    bool operator==(const Item&) const = default;
};

struct Resultado {
    QList<Item> itens; // in the server's order
    double estimado = 0;
    double anunciado = 0;
    double total = 0;
    QDateTime inicio = passadoDistante();
    QMap<QDateTime, double> porMes; // estimated amount per month
    QHash<QString, double> esperadoPorAtivo; // by upper-case ticker

    // The items of the date's month, largest first (ties in server order).
    QList<Item> doMes(const QDateTime& data) const;
    // The asset's expected amount when above 0.
    std::optional<double> doAtivo(const QString& ticker) const;

    bool operator==(const Resultado&) const = default;
};

Resultado doServidor(const std::optional<ProjecaoProventosServidor>& projecao);

// The first instant of the month of "2026-03", "2026-03-15…" or "15/03/2026".
std::optional<QDateTime> mes(const QString& texto);

} // namespace EstimativaProventos
