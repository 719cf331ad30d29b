/*
 * Checks two helpers for a month of the portfolio: one lists the benchmark rows for a label such
 * as "03/25", the other writes a month and year as a short Portuguese label. The rows are looked
 * up by month in the indices, which may be absent altogether.
 */
#include "Patrimonio/MesesPatrimonio.h"

#include "Base/Padroes.h"
#include "Patrimonio/PatrimonioDados.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using MesesPatrimonio::LinhaIndice;

EvolucaoResposta::Mes mes(const char* texto)
{
    EvolucaoResposta::Mes m;
    m.mes = QString::fromUtf8(texto);
    return m;
}

LinhaIndice linha(const char* rotulo, const char* valor)
{
    return { QString::fromUtf8(rotulo), QString::fromUtf8(valor), QStringLiteral("tinta") };
}

} // namespace

TEST(MesesPatrimonio, BenchmarkRowsOfAMonth)
{
    // April's CDI of 0 is a value and gives a row with "0,00%"; March has no Ibovespa entry and
    // gets no row for it. "parciais" marks one month per index, so March's IPCA is partial and
    // April's is not.
    const auto indices = lerOk<IndicesMensais>(R"({
        "cdi": {"2025-03": 0.87, "2025-04": 0},
        "ipca": {"2025-03": 0.39, "2025-04": -0.12},
        "ibov": {"2025-04": 3.456},
        "meta": {"parciais": {"ipca": "2025-03"}}
    })");
    EXPECT_EQ(MesesPatrimonio::indicesDoMes(mes("03/25"), indices),
        (QList<LinhaIndice> {
            linha("CDI in the month", "+0,87%"), linha("IPCA in the month", "+0,39% (partial)") }));
    // A month without its leading zero is understood too.
    EXPECT_EQ(MesesPatrimonio::indicesDoMes(mes("4/25"), indices),
        (QList<LinhaIndice> { linha("CDI in the month", "0,00%"), linha("IPCA in the month", "−0,12%"),
            linha("Ibovespa in the month", "+3,46%") }));
    EXPECT_TRUE(MesesPatrimonio::indicesDoMes(mes("05/25"), indices).isEmpty());
    // Labels not in month/year form give no rows instead of an error.
    for (const char* ruim : { "2025-03", "03/25/01", "mar/25", "" })
        EXPECT_TRUE(MesesPatrimonio::indicesDoMes(mes(ruim), indices).isEmpty()) << ruim;
    EXPECT_TRUE(MesesPatrimonio::indicesDoMes(mes("03/25"), std::nullopt).isEmpty());

    // Before the page's data hold indices, no month has rows.
    Padroes padroes;
    PatrimonioDados dados(padroes);
    EXPECT_TRUE(MesesPatrimonio::indicesDoMes(mes("03/25"), dados).isEmpty());
}

TEST(MesesPatrimonio, MonthLabels)
{
    const char* esperados[] = { "jan/25", "fev/25", "mar/25", "abr/25", "mai/25", "jun/25", "jul/25",
        "ago/25", "set/25", "out/25", "nov/25", "dez/25" };
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MesesPatrimonio::rotuloMes({ 2025, m }), QString::fromUtf8(esperados[m - 1])) << m;
    // The year is cut to its last two digits, zero included: 2000 gives "00" and 1905 gives "05".
    EXPECT_EQ(MesesPatrimonio::rotuloMes({ 2000, 1 }), u"jan/00");
    EXPECT_EQ(MesesPatrimonio::rotuloMes({ 2024, 12 }), u"dez/24");
    EXPECT_EQ(MesesPatrimonio::rotuloMes({ 1905, 7 }), u"jul/05");
}
