/*
 * Tests the path from the server's monthly entries to the rows of a returns table, and the month
 * key those rows are sorted by. The key tests pin the conversion between São Paulo months and UTC
 * instants, and the reading of year-first month texts. The row tests feed hand-made server months
 * to meses() and compare the resulting keys, contributions and whole rows. The average is tested
 * apart, on rows built directly, so it does not depend on that conversion.
 */
#include "Patrimonio/RentabilidadeMeses.h"

#include <gtest/gtest.h>

namespace RentabilidadeMesesTest {

using Rentabilidade::ChaveMes;
using MesServidor = EvolucaoResposta::Mes;

QDateTime utc(int ano, int mes, int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Qt::UTC);
}

// Amounts left out stay nullopt, which stands for a server entry without that value, not for zero.
MesServidor mes(const char* texto, std::optional<double> aplicado = std::nullopt,
    std::optional<double> fluxo = std::nullopt)
{
    MesServidor m;
    m.mes = QString::fromUtf8(texto);
    m.aplicado = aplicado;
    m.fluxo = fluxo;
    return m;
}

// Pulling one column out lets a single assertion check row count, order and values together.
QList<ChaveMes> chaves(const QList<Rentabilidade::Mes>& meses)
{
    QList<ChaveMes> saida;
    for (const auto& m : meses)
        saida.append(m.chave);
    return saida;
}

QList<double> aportes(const QList<Rentabilidade::Mes>& meses)
{
    QList<double> saida;
    for (const auto& m : meses)
        saida.append(m.aporte);
    return saida;
}

TEST(ChaveMes, MonthsAreCountedInSaoPaulo)
{
    // 1 March 2025, 00:00 in São Paulo (UTC−3).
    EXPECT_EQ((ChaveMes { 2025, 3 }).data(), utc(2025, 3, 1, 3));
    EXPECT_EQ(ChaveMes::de(utc(2025, 3, 1, 3)), (ChaveMes { 2025, 3 }));
    // Still 31 March in São Paulo, already April in UTC.
    EXPECT_EQ(ChaveMes::de(utc(2025, 4, 1, 2, 59)), (ChaveMes { 2025, 3 }));
    // 02:00 UTC on 1 January is 23:00 on 31 December in São Paulo, so the year changes along with
    // the month.
    EXPECT_EQ(ChaveMes::de(utc(2025, 1, 1, 2)), (ChaveMes { 2024, 12 }));
    EXPECT_EQ(ChaveMes::de(QDateTime()), (ChaveMes { 0, 0 }));
}

TEST(ChaveMes, MonthNumbersCarryAndImpossibleYearsGiveTheDistantPast)
{
    EXPECT_EQ((ChaveMes { 2025, 13 }).data(), utc(2026, 1, 1, 3));
    EXPECT_EQ((ChaveMes { 2025, 0 }).data(), utc(2024, 12, 1, 3));
    const QDateTime distante(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ((ChaveMes { 9223372036854775807LL, 12 }).data(), distante);
    // The lowest 64-bit value is written as a subtraction because its positive magnitude does not
    // fit in a signed literal.
    EXPECT_EQ((ChaveMes { 2025, -9223372036854775807LL - 1 }).data(), distante);
    // This year fits in 64 bits but not in 32; narrowed to a 32-bit int it would wrap to 705032704
    // instead of being rejected.
    EXPECT_EQ((ChaveMes { 5'000'000'000LL, 1 }).data(), distante);
}

TEST(Rentabilidade, MonthTextsOfTheReturnsBlock)
{
    // A day after the month is ignored and a doubled dash does not make the month negative. Unlike
    // the constructor's carrying, month 0 or 13 is refused here, as is a year too large for 64
    // bits.
    struct Caso {
        std::optional<QString> texto;
        std::optional<ChaveMes> chave;
    } casos[] = {
        { QStringLiteral("2025-03"), ChaveMes { 2025, 3 } },
        { QStringLiteral("2025-3"), ChaveMes { 2025, 3 } },
        { QStringLiteral("2025-03-15"), ChaveMes { 2025, 3 } },
        { QStringLiteral("2025--03"), ChaveMes { 2025, 3 } },
        { QStringLiteral("0099-12"), ChaveMes { 99, 12 } },
        { QStringLiteral("2025-13"), std::nullopt },
        { QStringLiteral("2025-00"), std::nullopt },
        { QStringLiteral("2025"), std::nullopt },
        { QStringLiteral("abc-03"), std::nullopt },
        { QStringLiteral("2025-x3"), std::nullopt },
        { QStringLiteral("99999999999999999999-01"), std::nullopt },
        { QString(), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Rentabilidade::chave(c.texto), c.chave)
            << c.texto.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(Rentabilidade, RowsComeOldestFirstWithUnreadableMonthsDropped)
{
    EXPECT_TRUE(Rentabilidade::meses({}).isEmpty());
    // Rows expect month/year texts such as 03/25, so the year-first form that chave() accepts is
    // dropped here.
    EXPECT_TRUE(Rentabilidade::meses({ mes("março"), mes("2025-03"), mes("") }).isEmpty());

    const auto linhas
        = Rentabilidade::meses({ mes("03/25", 3000), mes("x"), mes("01/25", 1000), mes("02/25", 2000) });
    EXPECT_EQ(chaves(linhas), (QList<ChaveMes> { { 2025, 1 }, { 2025, 2 }, { 2025, 3 } }));
    // Differences are taken after sorting: 2000 - 1000 and 3000 - 2000. In the order received,
    // January would have been measured against March.
    EXPECT_EQ(aportes(linhas), (QList<double> { 0, 1000, 1000 }));
    EXPECT_EQ(linhas[2].original.mes, u"03/25");
}

TEST(Rentabilidade, ContributionOfEachRow)
{
    // The first row is 0 whatever the server sent; a flow wins over the change
    // of the invested amount; a gap is measured against the row before it.
    const auto linhas = Rentabilidade::meses({
        mes("01/25", 1000, 900),
        mes("02/25", 1500, 200),
        mes("05/25", 2300),
        mes("06/25"),
        mes("07/25", 400),
    });
    // February takes its flow of 200, not 1500 - 1000. May gives 2300 - 1500 = 800 across the gap.
    // June has no invested amount and counts as 0, hence -2300, and July then starts again from 0.
    EXPECT_EQ(aportes(linhas), (QList<double> { 0, 200, 800, -2300, 400 }));
}

TEST(Rentabilidade, RowCarriesTheServerMonth)
{
    MesServidor m = mes("12/24", 10000);
    m.ganho = 1234.5;
    m.retorno = -0.8;
    m.proventos = 55;
    m.pelocusto = true;
    m.cadastro = true;
    m.reavaliacao = -3;
    const auto linhas = Rentabilidade::meses({ m, mes("01/25") });
    // Must be ASSERT, since the indexing below is invalid if a row is missing.
    ASSERT_EQ(linhas.size(), 2);
    // The values are positional, so they must follow the field order of the row type. The second
    // is the invested amount plus the gain: 10000 + 1234.5.
    const Rentabilidade::Mes esperado { { 2024, 12 }, 11234.5, 10000, 1234.5, 0, -0.8, true, true, 55, -3,
        m };
    EXPECT_EQ(linhas[0], esperado);

    // Missing amounts become 0, while a missing return or proventos stays nullopt. The
    // contribution is 0 - 10000.
    const Rentabilidade::Mes vazio { { 2025, 1 }, 0, 0, 0, -10000, std::nullopt, false, false, std::nullopt,
        0, mes("01/25") };
    EXPECT_EQ(linhas[1], vazio);
}

TEST(Rentabilidade, SameMonthTwiceGivesTwoRowsInTheOrderReceived)
{
    // The sort must be stable: 50 arrived before 20, giving 50 - 10 = 40 and then 20 - 50 = -30.
    const auto linhas = Rentabilidade::meses({ mes("02/25", 50), mes("01/25", 10), mes("02/25", 20) });
    EXPECT_EQ(chaves(linhas), (QList<ChaveMes> { { 2025, 1 }, { 2025, 2 }, { 2025, 2 } }));
    EXPECT_EQ(linhas[1].aplicado, 50);
    EXPECT_EQ(linhas[2].aplicado, 20);
    EXPECT_EQ(aportes(linhas), (QList<double> { 0, 40, -30 }));
}

TEST(Rentabilidade, AverageContributionLeavesOutTheEndsAndTheRegistration)
{
    auto linhas = [](std::initializer_list<std::pair<double, bool>> dados) {
        QList<Rentabilidade::Mes> saida;
        for (const auto& [aporte, cadastro] : dados) {
            Rentabilidade::Mes m;
            m.aporte = aporte;
            m.cadastro = cadastro;
            saida.append(m);
        }
        return saida;
    };
    EXPECT_EQ(Rentabilidade::mediaAportes({}), std::nullopt);
    // Two rows are both ends, so nothing remains to average and the result is nullopt, not 0.
    EXPECT_EQ(Rentabilidade::mediaAportes(linhas({ { 100, false }, { 200, false } })), std::nullopt);
    EXPECT_EQ(Rentabilidade::mediaAportes(linhas({ { 9000, false }, { 300, false }, { 9000, false } })), 300);
    EXPECT_EQ(
        Rentabilidade::mediaAportes(linhas({ { 0, false }, { 300, true }, { 0, false } })), std::nullopt);
    // The registration row of 50000 leaves both the sum and the count: (100 + 400) / 2 = 250.
    EXPECT_EQ(Rentabilidade::mediaAportes(linhas(
                  { { 5000, true }, { 50000, true }, { 100, false }, { 400, false }, { -50, false } })),
        250);
}

} // namespace RentabilidadeMesesTest
