/*
 * Checks two helpers behind the summary: rounding a percentage to a whole int, and adding up a
 * portfolio's positions by class. The first runs over a table of cases, the second over one
 * portfolio parsed from JSON, whose totals are compared as a whole list, so their order counts
 * too.
 */
#include "Calculos/ResumoApoio.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ResumoApoio, WholePercentRoundsHalvesAwayFromZeroAndNeverLeavesTheRange)
{
    constexpr int maior = std::numeric_limits<int>::max();
    constexpr int menor = std::numeric_limits<int>::min();
    constexpr double infinito = std::numeric_limits<double>::infinity();
    // NaN gives 0, and a value beyond int stops at the nearer end, so 3e9 becomes 2147483647.
    // Converting such a double straight to int would be undefined behaviour in C++.
    struct Caso {
        double pct;
        int inteiro;
    } casos[] = {
        { 2.5, 3 },
        { -2.5, -3 },
        { 2.49, 2 },
        { -0.4, 0 },
        { 33.5, 34 },
        { std::nan(""), 0 },
        { infinito, maior },
        { -infinito, menor },
        { 3e9, maior },
        { -3e9, menor },
        { 2147483647.4, maior },
        { -2147483648.4, menor },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ResumoApoio::inteiroArredondado(c.pct), c.inteiro) << c.pct;
}

TEST(ResumoApoio, ClassTotalsUnderNormalisedNames)
{
    // G has no valorAtual and counts as 2 × 5 = 10, which with H makes 20 under "ETFs". A to D
    // make 40 under "Outros", while the lower-case "caixa" stays a class of its own, listed even
    // at 0.
    const CarteiraResposta c = lerOk<CarteiraResposta>(R"({"ativos": [
        {"ticker": "A", "classe": "Caixa", "valorAtual": 10},
        {"ticker": "B", "valorAtual": 10},
        {"ticker": "C", "classe": "", "valorAtual": 10},
        {"ticker": "D", "classe": "Outros", "valorAtual": 10},
        {"ticker": "E", "classe": "Renda fixa", "valorAtual": 20},
        {"ticker": "F", "classe": "Renda Fixa", "valorAtual": 20},
        {"ticker": "G", "classe": "ETF", "qtd": 2, "pm": 5},
        {"ticker": "H", "classe": "ETFs", "valorAtual": 10},
        {"ticker": "I", "classe": "caixa", "valorAtual": 0}
    ]})");
    EXPECT_EQ(ResumoApoio::classes(c),
        (QList<ResumoApoio::TotalClasse> {
            { QStringLiteral("ETFs"), 20, 20 },
            { QStringLiteral("Renda Fixa"), 40, 40 },
            { QStringLiteral("Outros"), 40, 40 },
            { QStringLiteral("caixa"), 0, 0 },
        }));
}

} // namespace
