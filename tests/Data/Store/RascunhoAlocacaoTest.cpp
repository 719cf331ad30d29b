/*
 * Pins how a draft of whole percentages per asset class is made, either from today's values or
 * from a saved goal, and how class names are split into a leading and a remaining list. The value
 * tables go in as maps keyed by class name, so ties are settled by key order and not by the order
 * written here. The cases cover zero, negative, NaN and missing input.
 */
#include "Store/RascunhoAlocacao.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Alocacao = QMap<QString, qint64>;
using Valores = QMap<QString, double>;

const QString acoes = QStringLiteral("Ações");
const QString fiis = QStringLiteral("FIIs");
const QString etfs = QStringLiteral("ETFs");
const QString rf = QStringLiteral("Renda Fixa");

TEST(RascunhoAlocacao, TodaysAllocationRoundsToWholePercentsThatAddUpTo100)
{
    struct Caso {
        const char* nome;
        Valores hoje;
        Alocacao esperado;
    };
    // For seven equal parts each share is 14.28…, so the whole parts give 7 × 14 = 98 and the two
    // points left go to A and B, the first names. With 999999 against 1 the tiny class ends at
    // zero and has no entry at all.
    const Caso casos[] = {
        { "equal thirds: the first name takes the point", { { acoes, 1 }, { fiis, 1 }, { etfs, 1 } },
            { { acoes, 34 }, { etfs, 33 }, { fiis, 33 } } },
        { "the larger remainder takes it", { { acoes, 2 }, { fiis, 1 } }, { { acoes, 67 }, { fiis, 33 } } },
        { "a negative value is left out",
            { { acoes, 50000 }, { rf, 50000 }, { QStringLiteral("Caixa"), -10 } },
            { { acoes, 50 }, { rf, 50 } } },
        { "a tiny class rounds to nothing", { { acoes, 999999 }, { fiis, 1 } }, { { acoes, 100 } } },
        { "seven equal parts",
            { { QStringLiteral("A"), 1 }, { QStringLiteral("B"), 1 }, { QStringLiteral("C"), 1 },
                { QStringLiteral("D"), 1 }, { QStringLiteral("E"), 1 }, { QStringLiteral("F"), 1 },
                { QStringLiteral("G"), 1 } },
            { { QStringLiteral("A"), 15 }, { QStringLiteral("B"), 15 }, { QStringLiteral("C"), 14 },
                { QStringLiteral("D"), 14 }, { QStringLiteral("E"), 14 }, { QStringLiteral("F"), 14 },
                { QStringLiteral("G"), 14 } } },
        { "nothing above zero", { { acoes, 0 }, { fiis, -3 } }, {} },
        { "not a number", { { acoes, std::numeric_limits<double>::quiet_NaN() }, { fiis, 10 } },
            { { fiis, 100 } } },
        { "no values", {}, {} },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = RascunhoAlocacao::deHoje(c.hoje);
        EXPECT_EQ(r.valores, c.esperado);
        // An empty draft sums to 0; otherwise the rounding may not lose or add a point.
        EXPECT_EQ(r.soma(), c.esperado.isEmpty() ? 0 : 100);
    }
}

TEST(RascunhoAlocacao, FromTheSavedGoalOnlyEntriesAboveZero)
{
    EXPECT_EQ(
        RascunhoAlocacao(Alocacao { { acoes, 0 }, { fiis, 100 } }).valores, (Alocacao { { fiis, 100 } }));
    EXPECT_TRUE(RascunhoAlocacao(std::nullopt).valores.isEmpty());
    // A saved goal is not scaled up: 30 + 30 stays 60.
    EXPECT_EQ(RascunhoAlocacao(Alocacao { { acoes, 30 }, { fiis, 30 } }).soma(), 60);
}

TEST(RascunhoAlocacao, ClassesHeldOrWantedComeFirstLargestToday)
{
    // Cripto is only in the goal, with no value today, so it follows both held classes.
    auto r = RascunhoAlocacao::classes({ { fiis, 10 }, { acoes, 30 } }, { { QStringLiteral("Cripto"), 5 } });
    EXPECT_EQ(r.principais, (QStringList { acoes, fiis, QStringLiteral("Cripto") }));
    EXPECT_EQ(r.outras,
        (QStringList {
            etfs, QStringLiteral("BDRs"), rf, QStringLiteral("Fundos"), QStringLiteral("Outros") }));

    // Equal values keep the list's order; classes outside the list appear nowhere.
    r = RascunhoAlocacao::classes(
        { { QStringLiteral("Outros"), 10 }, { fiis, 10 }, { QStringLiteral("Caixa"), 50 } },
        { { QStringLiteral("Tesouro"), 10 } });
    EXPECT_EQ(r.principais, (QStringList { fiis, QStringLiteral("Outros") }));
    // Two of the eight listed classes lead, which leaves six.
    EXPECT_EQ(r.outras.size(), 6);
}

} // namespace
