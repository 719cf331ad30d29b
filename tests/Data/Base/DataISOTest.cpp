/*
 * Checks how timestamps are read from text and how instants map to days in São Paulo. One table
 * drives three readers: one that demands a fraction of a second, one that refuses it, and one that
 * takes either. Each text therefore has at most one expected value, and malformed texts have none.
 * The day tests go both ways, from an instant to its local day and from a day to its first
 * instant.
 */
#include "Base/DataISO.h"
#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int a, int m, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(DataISO, ReadsOnlyStrictInternetDateTimes)
{
    // An empty optional means that reader must refuse the text. Offsets are taken off to reach
    // UTC: 23:30 at +05:30 is 18:00, and 23:00 at -03:00 on 31 December is 02:00 on 1 January of
    // the next year.
    struct Caso {
        const char* texto;
        std::optional<QDateTime> comFracao, semFracao;
    } casos[] = {
        {"2026-03-05T14:30:00Z", std::nullopt, utc(2026, 3, 5, 14, 30, 0)},
        {"2026-03-05T14:30:00.123Z", utc(2026, 3, 5, 14, 30, 0, 123), std::nullopt},
        {"2026-03-05T14:30:00.5Z", utc(2026, 3, 5, 14, 30, 0, 500), std::nullopt},
        {"2026-03-05T14:30:00.123456Z", utc(2026, 3, 5, 14, 30, 0, 123), std::nullopt},
        {"2026-03-05T11:30:00-03:00", std::nullopt, utc(2026, 3, 5, 14, 30, 0)},
        {"2026-03-05T23:30:00.250+05:30", utc(2026, 3, 5, 18, 0, 0, 250), std::nullopt},
        {"2026-12-31T23:00:00-03:00", std::nullopt, utc(2027, 1, 1, 2, 0, 0)},
        // Forms Qt::ISODate takes and a server timestamp never is.
        {"2026-03-05", std::nullopt, std::nullopt},
        {"2026-03-05 14:30:00Z", std::nullopt, std::nullopt},
        {"2026-03-05T14:30:00", std::nullopt, std::nullopt},
        {"2026-03-05T14:30:00+0300", std::nullopt, std::nullopt},
        {"2026-03-05T14:30Z", std::nullopt, std::nullopt},
        {"2026-03-05T14:30:00.Z", std::nullopt, std::nullopt},
        {"2026-03-05t14:30:00z", std::nullopt, std::nullopt},
        {"2026-02-30T14:30:00Z", std::nullopt, std::nullopt},
        {"2026-03-05T24:00:00Z", std::nullopt, std::nullopt},
        {"2026-03-05T14:60:00Z", std::nullopt, std::nullopt},
        {"2026-03-05T14:30:60Z", std::nullopt, std::nullopt},
        {"2026-03-05T14:30:00+24:00", std::nullopt, std::nullopt},
        {"2026-03-05T14:30:00Z ", std::nullopt, std::nullopt},
        {" 2026-03-05T14:30:00Z", std::nullopt, std::nullopt},
        {"+2026-03-05T14:30:00Z", std::nullopt, std::nullopt},
        {"２０２６-03-05T14:30:00Z", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        // The row with full-width digits is not ASCII, so the text must be decoded as UTF-8 to
        // reach the readers as those digits.
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(DataISO::comFracao(t), c.comFracao) << c.texto;
        EXPECT_EQ(DataISO::semFracao(t), c.semFracao) << c.texto;
        // The general reader must agree with whichever strict one accepts the text, and refuse
        // when both do.
        EXPECT_EQ(DataISO::ler(t), c.comFracao ? c.comFracao : c.semFracao) << c.texto;
    }
}

TEST(Fuso, SaoPauloDays)
{
    // 02:59 UTC is still the previous day in São Paulo (UTC-3 since 2019).
    EXPECT_EQ(Fuso::diaEm(utc(2026, 3, 6, 2, 59, 0)), QDate(2026, 3, 5));
    // One minute later it is exactly midnight in São Paulo, which already belongs to the new day.
    EXPECT_EQ(Fuso::diaEm(utc(2026, 3, 6, 3, 0, 0)), QDate(2026, 3, 6));
    // The day the clocks jumped from 00:00 to 01:00 still has a start.
    const QDateTime inicio = Fuso::inicioDoDia(QDate(2018, 11, 4));
    ASSERT_TRUE(inicio.isValid());
    // Midnight did not exist on that day, so its first instant is 01:00. Converting to the São
    // Paulo zone first keeps the check independent of the zone the result is expressed in.
    EXPECT_EQ(inicio.toTimeZone(Fuso::saoPaulo()).time(), QTime(1, 0));
}

} // namespace
