/*
 * Follows a price series from the service's answer to what a chart needs: Serie::pontos filters,
 * sorts and cuts the points to a period, and the other functions find the nearest point, the
 * change and the percentages. The current moment is passed in as an argument, so no result depends
 * on the day the tests run. A point is dated at midnight in São Paulo, expressed in UTC, and the
 * start of the year follows that city's calendar too.
 */
#include "Patrimonio/SerieGrafico.h"

#include <gtest/gtest.h>

namespace {

// 00:00 of a São Paulo day (UTC−3 in these years).
QDateTime diaSP(int ano, int mes, int dia)
{
    // Midnight at UTC−3 is 03:00 UTC of the same date, so 14 March becomes 2025-03-14 03:00 UTC.
    return QDateTime(QDate(ano, mes, dia), QTime(3, 0), Qt::UTC);
}

// Builds an answer in the order given, unsorted and unchecked; a close of nullopt is a day without
// a price.
SerieResposta serie(std::initializer_list<std::pair<const char*, std::optional<double>>> pontos)
{
    SerieResposta r;
    for (const auto& [data, close] : pontos)
        r.serie.append({ QString::fromUtf8(data), close });
    return r;
}

QList<double> valores(const QList<PontoSerie>& pontos)
{
    QList<double> saida;
    for (const auto& p : pontos)
        saida.append(p.valor);
    return saida;
}

// Noon of a Thursday in São Paulo, far enough from midnight for both calendars to agree on the
// date.
const QDateTime hoje = QDateTime(QDate(2025, 3, 20), QTime(15, 0), Qt::UTC);

} // namespace

TEST(PeriodoGrafico, RawValuesAreTheCaseNames)
{
    QStringList ids, rotulos;
    for (PeriodoGrafico p : PeriodoGrafico::todos()) {
        ids.append(p.id());
        rotulos.append(p.rotulo());
    }
    EXPECT_EQ(ids,
        (QStringList { QStringLiteral("cincoDias"), QStringLiteral("umMes"), QStringLiteral("tresMeses"),
            QStringLiteral("seisMeses"), QStringLiteral("ano"), QStringLiteral("umAno") }));
    EXPECT_EQ(rotulos,
        (QStringList { QStringLiteral("5D"), QStringLiteral("1M"), QStringLiteral("3M"), QStringLiteral("6M"),
            QStringLiteral("YTD"), QStringLiteral("1Y") }));
    // Only the exact case name is accepted: "1Y" is a label, and "Ano" differs in its capital.
    EXPECT_EQ(PeriodoGrafico::deRawValue(u"ano"), PeriodoGrafico(PeriodoGrafico::ano));
    EXPECT_EQ(PeriodoGrafico::deRawValue(u"1Y"), std::nullopt);
    EXPECT_EQ(PeriodoGrafico::deRawValue(u"Ano"), std::nullopt);
}

TEST(Serie, DayTextsReadInEitherFormAndBadPointsAreDropped)
{
    // Three texts of 14 March survive. The others fall to a text that is not a date, a day that
    // does not exist, a close that is missing, zero or negative, or a weekend.
    const auto pontos
        = Serie::pontos(serie({
                            { "2025-03-14", 10.0 }, { "14/03/2025", 11.0 }, { "2025-03-14T18:00:00", 12.0 },
                            { "2025-3-14", 13.0 }, // nine characters
                            { "2025-02-30", 14.0 }, { "sexta-feira", 15.0 }, { "2025-03-13", std::nullopt },
                            { "2025-03-13", 0.0 }, { "2025-03-13", -1.0 }, { "2025-03-15", 16.0 }, // Saturday
                            { "2025-03-16", 17.0 }, // Sunday
                        }),
            PeriodoGrafico::umMes, hoje);
    ASSERT_EQ(pontos.size(), 3);
    // The time in "2025-03-14T18:00:00" is discarded, so all three land on the same midnight.
    for (const auto& p : pontos)
        EXPECT_EQ(p.data, diaSP(2025, 3, 14));
    EXPECT_EQ(valores(pontos), (QList<double> { 10, 11, 12 }));
}

TEST(Serie, PointsAreSortedByDayKeepingTiesInOrder)
{
    // 12 March comes twice, with 3 before 4. The sort has to be stable, or the two could come out
    // swapped.
    const auto pontos = Serie::pontos(
        serie({ { "2025-03-12", 3.0 }, { "2025-03-10", 1.0 }, { "2025-03-12", 4.0 }, { "2025-03-11", 2.0 } }),
        PeriodoGrafico::seisMeses, hoje);
    EXPECT_EQ(valores(pontos), (QList<double> { 1, 2, 3, 4 }));
    EXPECT_EQ(pontos.first().data, diaSP(2025, 3, 10));
}

TEST(Serie, FiveDaysKeepsTheLastFiveTradingDays)
{
    // Six days with a Saturday close among them: the Saturday is not a point.
    const auto resposta = serie({ { "2025-03-07", 1.0 }, { "2025-03-08", 99.0 }, { "2025-03-10", 2.0 },
        { "2025-03-11", 3.0 }, { "2025-03-12", 4.0 }, { "2025-03-13", 5.0 } });
    // Weekends must go before the cut to five. Cutting first would keep 99, 2, 3, 4, 5 and then
    // lose the 99, leaving four points.
    EXPECT_EQ(
        valores(Serie::pontos(resposta, PeriodoGrafico::cincoDias, hoje)), (QList<double> { 1, 2, 3, 4, 5 }));

    auto mais = resposta;
    mais.serie.append({ QStringLiteral("2025-03-14"), 6.0 });
    EXPECT_EQ(
        valores(Serie::pontos(mais, PeriodoGrafico::cincoDias, hoje)), (QList<double> { 2, 3, 4, 5, 6 }));
    // The limit of five belongs to cincoDias; over a month the same six days all stay.
    EXPECT_EQ(
        valores(Serie::pontos(mais, PeriodoGrafico::umMes, hoje)), (QList<double> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_TRUE(Serie::pontos({}, PeriodoGrafico::cincoDias, hoje).isEmpty());
}

TEST(Serie, YearToDateStartsOnTheFirstOfJanuaryInSaoPaulo)
{
    const auto resposta = serie({ { "2024-03-11", 1.0 }, { "2024-12-31", 2.0 }, { "2025-01-02", 3.0 },
        { "2025-01-09", 4.0 }, { "2025-01-10", 5.0 } });
    // 10 January at 01:00 UTC is still the 9th in São Paulo; the year is the same.
    const QDateTime dezDeJaneiro(QDate(2025, 1, 10), QTime(1, 0), Qt::UTC);
    // The close of 31 December falls out and 2 January is the first kept. The point of the 10th
    // stays although it is still the 9th in São Paulo: nothing is cut at the current day.
    EXPECT_EQ(
        valores(Serie::pontos(resposta, PeriodoGrafico::ano, dezDeJaneiro)), (QList<double> { 3, 4, 5 }));
    EXPECT_EQ(valores(Serie::pontos(resposta, PeriodoGrafico::umAno, dezDeJaneiro)),
        (QList<double> { 1, 2, 3, 4, 5 }));
    // 1 January 02:00 UTC is New Year's Eve in São Paulo: the year before.
    const QDateTime reveillon(QDate(2025, 1, 1), QTime(2, 0), Qt::UTC);
    // The year in force is still 2024, so the range starts on 1 January 2024 and takes in all five
    // points.
    EXPECT_EQ(
        valores(Serie::pontos(resposta, PeriodoGrafico::ano, reveillon)), (QList<double> { 1, 2, 3, 4, 5 }));
    const QDateTime marco2024(QDate(2024, 3, 12), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(
        valores(Serie::pontos(resposta, PeriodoGrafico::ano, marco2024)), (QList<double> { 1, 2, 3, 4, 5 }));
    const QDateTime janeiro2026(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC);
    // With no close in the new year the result is empty; it does not fall back to older points.
    EXPECT_TRUE(Serie::pontos(resposta, PeriodoGrafico::ano, janeiro2026).isEmpty());
}

TEST(Serie, NearestPointTakesTheEarlierOnATie)
{
    const QList<PontoSerie> pontos { { diaSP(2025, 3, 10), 1 }, { diaSP(2025, 3, 12), 2 },
        { diaSP(2025, 3, 14), 3 } };
    // Midnight of the 11th is one day from both neighbours and goes to the earlier. One second
    // later the distances are 86401 and 86399 seconds, and the later point wins.
    EXPECT_EQ(Serie::maisPerto(diaSP(2025, 3, 11), pontos), pontos[0]);
    EXPECT_EQ(Serie::maisPerto(diaSP(2025, 3, 11).addSecs(1), pontos), pontos[1]);
    // A moment outside the series takes the end on its side, however far away it is.
    EXPECT_EQ(Serie::maisPerto(diaSP(2026, 1, 1), pontos), pontos[2]);
    EXPECT_EQ(Serie::maisPerto(diaSP(2020, 1, 1), pontos), pontos[0]);
    EXPECT_EQ(Serie::maisPerto(diaSP(2025, 3, 11), {}), std::nullopt);
}

TEST(Serie, ChangeAndRebasingNeedAPositiveFirstValue)
{
    const QList<PontoSerie> pontos { { diaSP(2025, 3, 10), 20 }, { diaSP(2025, 3, 11), 25 },
        { diaSP(2025, 3, 12), 15 } };
    // Only the ends count: 15 − 20 = −5, and −5 / 20 = −25%. The 25 in between plays no part.
    EXPECT_EQ(Serie::variacao(pontos), (Serie::Variacao { -5, -25 }));
    // Each value is measured against the first, not the one before: 25 / 20 gives +25 and 15 / 20
    // gives −25.
    EXPECT_EQ(Serie::emPercentual(pontos),
        (QList<PontoSerie> {
            { diaSP(2025, 3, 10), 0 }, { diaSP(2025, 3, 11), 25 }, { diaSP(2025, 3, 12), -25 } }));
    EXPECT_EQ(Serie::variacao({ pontos[1] }), (Serie::Variacao { 0, 0 }));

    EXPECT_EQ(Serie::variacao({}), std::nullopt);
    EXPECT_TRUE(Serie::emPercentual({}).isEmpty());
    // The first value is the divisor, so a zero there gives no result at all, even though the
    // later point is good.
    const QList<PontoSerie> comZero { { diaSP(2025, 3, 10), 0 }, { diaSP(2025, 3, 11), 25 } };
    EXPECT_EQ(Serie::variacao(comZero), std::nullopt);
    EXPECT_TRUE(Serie::emPercentual(comZero).isEmpty());
}
