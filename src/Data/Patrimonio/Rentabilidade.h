#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace Rentabilidade {

// A calendar month: ordered by year, then month.
struct ChaveMes {
    qint64 ano = 0;
    qint64 mes = 0; // 1 to 12

    auto operator<=>(const ChaveMes&) const = default;
    bool operator==(const ChaveMes&) const = default;

    // The São Paulo month of an instant; {0, 0} for an invalid instant.
    static ChaveMes de(const QDateTime& instante);

    // The first instant of the month in São Paulo. A month number outside 1 to
    // 12 carries into the neighbouring years (13 is January of the next one);
    // a month the calendar cannot hold gives the first instant of year 1.
    QDateTime data() const;
};

inline size_t qHash(const ChaveMes& c, size_t seed = 0)
{
    return qHashMulti(seed, c.ano, c.mes);
}

// One point of a monthly chart.
struct Ponto {
    ChaveMes chave;
    double valor = 0;

    bool operator==(const Ponto&) const = default;
};

// The key of a server month text "yyyy-MM" (more after a second "-" is
// ignored, empty pieces are skipped, leading zeros allowed): any decimal year,
// a month from 1 to 12; nothing otherwise.
std::optional<ChaveMes> chave(const std::optional<QString>& texto);

} // namespace Rentabilidade
