/*
 * Pins down the exchange's trading calendar, from the yearly holiday list and the date of Easter
 * to finding the trading day at, before or after a date. Expectations sit in tables of ISO strings
 * that dia turns into dates, while sp builds instants in São Paulo time. Functions that take an
 * instant are compared with Fuso::inicioDoDia of the expected day, so they must return São Paulo
 * midnight and not just the right date.
 */
#include "Mercado/CalendarioB3.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace CalendarioB3Test {

// An instant given as São Paulo wall-clock time.
QDateTime sp(int a, int m, int d, int h = 12, int mi = 0)
{
    // Noon is the default so that cases about a day alone stay far from midnight: 12:00 at UTC-3
    // is 15:00 UTC on the same date.
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

QDate dia(const char* iso)
{
    // A mistyped string gives an invalid QDate, not an error, so a table row expecting false from
    // ehPregao would still pass.
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(CalendarioB3, HolidaysOf2026AreExactlyTheExchangeTable)
{
    QList<QDate> tabela;
    for (const char* d : { "2026-01-01", "2026-02-16", "2026-02-17", "2026-04-03", "2026-04-21", "2026-05-01",
             "2026-06-04", "2026-09-07", "2026-10-12", "2026-11-02", "2026-11-20", "2026-12-24", "2026-12-25",
             "2026-12-31" })
        tabela.append(dia(d));
    // List equality also fixes ascending order and rules out duplicates. 15 November 2026 is
    // absent because it falls on a Sunday. Easter on 5 April puts Carnival 48 and 47 days earlier,
    // Good Friday 2 earlier and Corpus Christi 60 later.
    EXPECT_EQ(CalendarioB3::feriados(2026), tabela);
}

TEST(CalendarioB3, SameRulesEveryYear)
{
    struct Caso {
        const char* dia;
        bool pregao;
    } casos[] = {
        // 2025: Easter on 20 April.
        { "2025-03-03", false }, // Carnival Monday
        { "2025-03-04", false }, // Carnival Tuesday
        { "2025-03-05", true }, // Ash Wednesday trades
        { "2025-04-18", false }, // Good Friday
        { "2025-06-19", false }, // Corpus Christi
        { "2025-11-20", false },
        { "2025-12-24", false },
        { "2025-12-31", false },
        { "2025-12-30", true },
        // 2027: Easter on 28 March; 15 November on a Monday.
        { "2027-02-08", false },
        { "2027-02-09", false },
        { "2027-03-26", false },
        { "2027-05-27", false },
        { "2027-11-15", false },
        { "2027-01-01", false },
        { "2027-01-04", true },
        // Black Consciousness Day closes the exchange from 2024 on.
        { "2023-11-20", true },
        { "2024-11-20", false },
        // São Paulo's own holidays are trading days.
        { "2027-01-25", true },
        { "2026-07-09", true },
        { "2026-03-07", false }, // Saturday
        { "2026-03-08", false }, // Sunday
        { "2026-03-09", true },
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalendarioB3::ehPregao(dia(c.dia)), c.pregao) << c.dia;
    EXPECT_FALSE(CalendarioB3::ehPregao(QDate()));
}

TEST(CalendarioB3, Easter)
{
    // 22 March and 25 April are the earliest and latest dates Easter can take, so 1818, 2285 and
    // 2038 test both ends of the range.
    struct Caso {
        int ano;
        const char* pascoa;
    } casos[] = {
        { 1818, "1818-03-22" },
        { 2000, "2000-04-23" },
        { 2024, "2024-03-31" },
        { 2025, "2025-04-20" },
        { 2026, "2026-04-05" },
        { 2027, "2027-03-28" },
        { 2038, "2038-04-25" },
        { 2285, "2285-03-22" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalendarioB3::pascoa(c.ano), dia(c.pascoa)) << c.ano;
    // 1500 lies before the Gregorian calendar of 1582.
    EXPECT_FALSE(CalendarioB3::pascoa(1500).isValid());
}

TEST(CalendarioB3, UltimoPregaoAte)
{
    // The day itself counts from 00:00, before any session. 4 November 2018 goes back to Thursday
    // the 1st: the 3rd and 4th are a weekend and the 2nd is a holiday.
    struct Caso {
        QDateTime instante;
        const char* pregao;
    } casos[] = {
        { sp(2026, 3, 4, 0, 0), "2026-03-04" },
        { sp(2026, 3, 4, 23, 59), "2026-03-04" },
        { sp(2026, 3, 7), "2026-03-06" },
        { sp(2026, 3, 8), "2026-03-06" },
        { sp(2026, 2, 17), "2026-02-13" }, // Carnival
        { sp(2026, 12, 27), "2026-12-23" }, // Christmas
        { sp(2026, 12, 28), "2026-12-28" },
        { sp(2026, 1, 1), "2025-12-30" }, // New Year's Eve does not trade
        { sp(2027, 1, 3), "2026-12-30" },
        { sp(2027, 11, 15), "2027-11-12" },
        // 01:00 UTC on 6 March is 22:00 on 5 March in São Paulo.
        { QDateTime(QDate(2026, 3, 6), QTime(1, 0), Qt::UTC), "2026-03-05" },
        // 4 November 2018 had no 00:00 in São Paulo.
        { sp(2018, 11, 4, 12), "2018-11-01" },
    };
    for (const auto& c : casos) {
        const QDateTime r = CalendarioB3::ultimoPregaoAte(c.instante);
        EXPECT_EQ(r, Fuso::inicioDoDia(dia(c.pregao))) << c.pregao;
        // Checks midnight without Fuso::inicioDoDia, on which the line above relies for its
        // expected value.
        EXPECT_EQ(r.toTimeZone(Fuso::saoPaulo()).time(), QTime(0, 0)) << c.pregao;
    }
    EXPECT_FALSE(CalendarioB3::ultimoPregaoAte(QDateTime()).isValid());
}

TEST(CalendarioB3, PregaoAteEDesde)
{
    // A trading day answers itself in both directions, and a closed day moves outwards: Saturday
    // 19 December gives Friday 18 and Monday 21.
    struct Caso {
        const char* dia;
        const char* ate;
        const char* desde;
    } casos[] = {
        { "2026-11-17", "2026-11-17", "2026-11-17" },
        { "2026-12-19", "2026-12-18", "2026-12-21" },
        // New Year's Eve and Day, then a weekend.
        { "2027-01-01", "2026-12-30", "2027-01-04" },
        // A leap day on Carnival Tuesday.
        { "2028-02-29", "2028-02-25", "2028-03-01" },
        { "2026-11-20", "2026-11-19", "2026-11-23" },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CalendarioB3::pregaoAte(dia(c.dia)), dia(c.ate)) << c.dia;
        EXPECT_EQ(CalendarioB3::pregaoDesde(dia(c.dia)), dia(c.desde)) << c.dia;
    }
    EXPECT_FALSE(CalendarioB3::pregaoAte(QDate()).isValid());
    EXPECT_FALSE(CalendarioB3::pregaoDesde(QDate()).isValid());
}

// The result lies strictly before the instant's own day, unlike ultimoPregaoAte: 4 March at 23:30
// gives 3 March here.
TEST(CalendarioB3, PregaoAnterior)
{
    struct Caso {
        QDateTime instante;
        const char* pregao;
    } casos[] = {
        { sp(2026, 1, 2, 10), "2025-12-30" },
        { sp(2026, 3, 9), "2026-03-06" },
        { sp(2026, 4, 2), "2026-04-01" },
        { sp(2026, 12, 28), "2026-12-23" },
        { sp(2026, 3, 4, 23, 30), "2026-03-03" },
        { sp(2026, 2, 18), "2026-02-13" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalendarioB3::pregaoAnterior(c.instante), Fuso::inicioDoDia(dia(c.pregao))) << c.pregao;
    EXPECT_FALSE(CalendarioB3::pregaoAnterior(QDateTime()).isValid());
}

} // namespace CalendarioB3Test
