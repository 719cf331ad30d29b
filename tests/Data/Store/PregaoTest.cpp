#include "Store/Pregao.h"

#include "Base/Fuso.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace PregaoTest {

QDateTime sp(int d, int h, int m, int s = 0, int mes = 3)
{
    return QDateTime(QDate(2026, mes, d), QTime(h, m, s), Fuso::saoPaulo());
}

TEST(Pregao, OpenFromNineFortyFiveToEighteenFifteenOnWeekdays)
{
    struct Caso {
        QDateTime em;
        bool aberto;
    };
    const Caso casos[] = {
        { sp(9, 9, 44, 59), false }, // Monday
        { sp(9, 9, 45, 0), true },
        { sp(9, 12, 0), true },
        { sp(13, 18, 15, 0), true }, // Friday
        { sp(13, 18, 15, 59), true },
        { sp(13, 18, 16, 0), false },
        { sp(13, 0, 0), false },
        { sp(10, 23, 59, 59), false },
        { sp(7, 11, 0), false }, // Saturday
        { sp(8, 11, 0), false }, // Sunday
        { sp(21, 11, 0, 0, 4), true }, // Tiradentes, a weekday holiday: not considered
        { sp(3, 11, 0, 0, 4), true }, // Good Friday
        { QDateTime(), false },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Pregao::aberto(c.em), c.aberto) << c.em.toString(Qt::ISODate).toStdString();
}

TEST(Pregao, JudgedInSaoPauloTimeWhateverTheZone)
{
    // São Paulo is UTC−3: 12:00 three hours ahead of it is 09:00 there.
    EXPECT_FALSE(Pregao::aberto(QDateTime(QDate(2026, 3, 9), QTime(12, 0), QTimeZone(0))));
    EXPECT_TRUE(Pregao::aberto(QDateTime(QDate(2026, 3, 9), QTime(12, 45), Qt::UTC)));
    EXPECT_TRUE(Pregao::aberto(QDateTime(QDate(2026, 3, 9), QTime(21, 15, 59), Qt::UTC)));
    EXPECT_FALSE(Pregao::aberto(QDateTime(QDate(2026, 3, 9), QTime(21, 16), Qt::UTC)));
    // Saturday 00:30 at UTC+5 is Friday 16:30 in São Paulo.
    EXPECT_TRUE(Pregao::aberto(QDateTime(QDate(2026, 3, 14), QTime(0, 30), QTimeZone(5 * 3600))));
    // Monday 20:00 at UTC−10 is Tuesday 03:00 in São Paulo.
    EXPECT_FALSE(Pregao::aberto(QDateTime(QDate(2026, 3, 9), QTime(20, 0), QTimeZone(-10 * 3600))));
}

} // namespace PregaoTest
