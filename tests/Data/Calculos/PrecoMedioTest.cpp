// The average price a position's trades add up to: one rule for the sale
// sheet's preview, the demo and the server.

#include "Calculos/PrecoMedio.h"

#include "Base/Fuso.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Lancamento compra(const char* dia, double qtd, double preco)
{
    return { QStringLiteral("c"), QStringLiteral("compra"), qtd, preco, qtd * preco, QString::fromUtf8(dia), {} };
}

Lancamento venda(const char* dia, double qtd, double preco)
{
    return { QStringLiteral("v"), QStringLiteral("venda"), qtd, preco, qtd * preco, QString::fromUtf8(dia), {} };
}

// A movement of a São Paulo day, at noon there.
Movimento movimento(Movimento::Tipo tipo, double qtd, double preco, int dia)
{
    return { QStringLiteral("PETR4"), tipo, qtd, preco, QDateTime(QDate(2026, 3, dia), QTime(12, 0), Fuso::saoPaulo()) };
}

TEST(PrecoMedio, TradesAddUpDayByDayWithTheDayTradesLeftOut)
{
    struct Caso {
        const char* nome;
        QList<Lancamento> lancamentos;
        double qtd;
        double pm;
    };
    const std::vector<Caso> casos = {
        { "purchases average in", { compra("2026-03-02", 100, 40), compra("2026-03-03", 100, 50) }, 200, 45 },
        { "a sale keeps the average", { compra("2026-03-02", 100, 40), venda("2026-03-03", 40, 99) }, 60, 40 },
        // Bought and sold the same day: what matches moves nothing, in
        // whichever order the trades are listed.
        { "a day trade", { compra("2026-03-02", 100, 40), venda("2026-03-03", 100, 45), compra("2026-03-03", 100, 30) },
            100, 40 },
        { "a day trade, the rest bought",
            { compra("2026-03-02", 100, 40), compra("2026-03-03", 150, 30), venda("2026-03-03", 100, 45) }, 150,
            (4000 + 50 * 30) / 150.0 },
        { "a day trade, the rest sold",
            { compra("2026-03-02", 100, 40), compra("2026-03-03", 50, 30), venda("2026-03-03", 80, 45) }, 70, 40 },
        // Days count in date order, not in the list's.
        { "out of order", { venda("2026-03-05", 50, 60), compra("2026-03-02", 100, 40), compra("2026-03-04", 100, 50) },
            150, 45 },
        { "more sold than held", { compra("2026-03-02", 10, 40), venda("2026-03-03", 30, 45) }, 0, 0 },
        { "an unread day first", { venda("2026-03-03", 50, 60), compra("ontem", 100, 40) }, 50, 40 },
    };
    for (const Caso& c : casos) {
        const PrecoMedio::Saldo s = PrecoMedio::de(c.lancamentos);
        EXPECT_DOUBLE_EQ(s.qtd, c.qtd) << c.nome;
        EXPECT_NEAR(s.pm(), c.pm, 1e-9) << c.nome;
    }
}

// Held 100 at R$ 45,23, bought 100 at R$ 39,59 today (R$ 42,41 on average
// now), and now selling 100 today: the sale undoes today's purchase, and the
// position goes back to R$ 45,23, as the server saves it.
TEST(PrecoMedio, ASaleOfTheDayOfAPurchaseUndoesIt)
{
    using T = Movimento::Tipo;
    const QList<Lancamento> servidor = { compra("2026-02-10", 100, 45.23), compra("2026-03-10", 100, 39.59) };
    const PrecoMedio::Saldo agora = PrecoMedio::de(servidor);
    ASSERT_NEAR(agora.pm(), 42.41, 1e-9);
    struct Caso {
        const char* nome;
        PrecoMedio::Saldo atual;
        QList<Lancamento> conhecidos;
        Movimento movimento;
        double qtd;
        double pm;
    };
    const std::vector<Caso> casos = {
        // Every trade known (the server's): worked out from all of them.
        { "the server's trades", agora, servidor, movimento(T::venda, 100, 41, 10), 100, 45.23 },
        { "a sale of more than the day bought", agora, servidor, movimento(T::venda, 150, 41, 10), 50, 45.23 },
        { "another day", agora, servidor, movimento(T::venda, 100, 41, 11), 100, 42.41 },
        // Dated before the day's purchase: it empties the old position first.
        { "the day before", agora, servidor, movimento(T::venda, 100, 41, 9), 100, 39.59 },
        { "a purchase the same day", agora, servidor, movimento(T::compra, 100, 41, 10), 300,
            (4523 + 3959 + 4100) / 300.0 },
        // Only the day's trades known (the demo's, recorded here): the day is
        // taken out of the position and applied again with the movement.
        { "the day's trades", agora, { compra("2026-03-10", 100, 39.59) }, movimento(T::venda, 100, 41, 10), 100,
            45.23 },
        { "the day's sale undone by a purchase", { 150, 150 * 42.41 }, { venda("2026-03-10", 50, 41) },
            movimento(T::compra, 50, 39, 10), 200, 42.41 },
        // No trade of that day: the plain rule.
        { "nothing known", agora, {}, movimento(T::venda, 100, 41, 10), 100, 42.41 },
        { "nothing known, a purchase", agora, {}, movimento(T::compra, 200, 45.59, 10), 400, 44 },
    };
    for (const Caso& c : casos) {
        const PrecoMedio::Saldo s = PrecoMedio::apos(c.atual, c.conhecidos, c.movimento);
        EXPECT_NEAR(s.qtd, c.qtd, 1e-9) << c.nome;
        EXPECT_NEAR(s.pm(), c.pm, 1e-9) << c.nome;
    }
}

} // namespace
