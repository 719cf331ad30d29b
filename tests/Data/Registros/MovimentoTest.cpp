/*
 * Checks a transaction's day text, which follows the São Paulo calendar, and its raw type names,
 * which match exactly.
 */
#include "Registros/Movimento.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int a, int m, int d, int h, int mi, int s)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s), Qt::UTC);
}

TEST(Movimento, DayTextIsTheSaoPauloDay)
{
    // At 02:00 UTC on the 6th it is still 23:00 on the 5th in São Paulo.
    EXPECT_EQ(Movimento::dia(utc(2026, 3, 6, 2, 0, 0)), u"2026-03-05");
    EXPECT_EQ(Movimento::dia(QDate(2026, 3, 5)), u"2026-03-05");
    // Years are padded to four digits.
    EXPECT_EQ(Movimento::dia(QDate(999, 1, 2)), u"0999-01-02");
}

TEST(Movimento, TipoRawValues)
{
    EXPECT_EQ(Movimento::Tipo::todos().size(), 2u);
    EXPECT_EQ(Movimento::Tipo(Movimento::Tipo::compra).rawValue(), u"compra");
    EXPECT_EQ(Movimento::Tipo::deRawValue(u"venda"), Movimento::Tipo::venda);
    EXPECT_EQ(Movimento::Tipo::deRawValue(u"Venda"), std::nullopt);
}

} // namespace
