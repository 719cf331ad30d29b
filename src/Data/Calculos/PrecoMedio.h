#pragma once

#include "Formularios/Lancamentos.h"
#include "Registros/Movimento.h"

#include <QList>

// The average price a position's trades add up to, by the one rule the server
// keeps: a day's purchases and sales are netted first, and the part that
// matches (a day trade) moves neither the quantity nor the average price; a
// purchase averages its price in, a sale keeps the average.
namespace PrecoMedio {

struct Saldo {
    double qtd = 0;
    double custo = 0; // average price × quantity

    double pm() const { return qtd > 0 ? custo / qtd : 0; }
    bool operator==(const Saldo&) const = default;
};

// What the trades add up to, day by day in date order; a trade whose day does
// not read counts before every dated one. A sale of more than is held leaves
// nothing.
Saldo de(const QList<Lancamento>& lancamentos);

// The position `atual` after `movimento`, knowing the trades `lancamentos`
// (any of the asset's, possibly none). When they add up to `atual`, the
// result is what they add up to with the movement among them. Otherwise only
// the trades of the movement's day are used: the day is taken back out of
// `atual` and applied again with the movement, which is exact when nothing
// was traded after that day. Without trades on that day it is the plain
// rule.
Saldo apos(const Saldo& atual, const QList<Lancamento>& lancamentos, const Movimento& movimento);

// The movement as a trade of its São Paulo day.
Lancamento lancamento(const Movimento& movimento);

} // namespace PrecoMedio
