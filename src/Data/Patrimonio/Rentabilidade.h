#pragma once

#include <QHashFunctions>
#include <QtGlobal>

#include <compare>

namespace Rentabilidade {

// A calendar month: ordered by year, then month.
struct ChaveMes {
    qint64 ano = 0;
    qint64 mes = 0; // 1 to 12

    auto operator<=>(const ChaveMes&) const = default;
    bool operator==(const ChaveMes&) const = default;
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

} // namespace Rentabilidade
