#include "Base/Fuso.h"
#include "Base/Texto.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Texto, InteiroReadsExactlyASignedDecimalIn64Bits)
{
    struct Caso {
        const char16_t* texto;
        std::optional<qint64> esperado;
    } casos[] = {
        { u"0", 0 }, { u"+42", 42 }, { u"-7", -7 },
        { u"9223372036854775807", std::numeric_limits<qint64>::max() },
        { u"-9223372036854775808", std::numeric_limits<qint64>::min() },
        { u"9223372036854775808", std::nullopt }, { u"-9223372036854775809", std::nullopt },
        { u"", std::nullopt }, { u"-", std::nullopt }, { u" 1", std::nullopt }, { u"1.0", std::nullopt },
        { u"\u0661", std::nullopt }, // an Arabic-Indic digit is not ASCII
    };
    for (const auto& c : casos)
        EXPECT_EQ(Texto::inteiro(QStringView(c.texto)), c.esperado)
            << QString::fromUtf16(c.texto).toStdString();
}

TEST(Fuso, InicioDoMesCarriesMonthsAndStopsAtTheCalendarsEdge)
{
    // São Paulo is UTC-3 on these dates.
    auto sp = [](int a, int m) { return QDateTime(QDate(a, m, 1), QTime(3, 0), Qt::UTC); };
    EXPECT_EQ(Fuso::inicioDoMes(2026, 3), sp(2026, 3));
    EXPECT_EQ(Fuso::inicioDoMes(2026, 13), sp(2027, 1));
    EXPECT_EQ(Fuso::inicioDoMes(2026, 0), sp(2025, 12));
    EXPECT_EQ(Fuso::inicioDoMes(2026, -11), sp(2025, 1));
    EXPECT_EQ(Fuso::inicioDoMes(2026, -12), sp(2024, 12));
    EXPECT_EQ(Fuso::inicioDoMes(2000, 28), sp(2002, 4)); // out of the old summer time

    EXPECT_EQ(Fuso::inicioDoMes(std::numeric_limits<qint64>::max(), 13), std::nullopt);
    EXPECT_EQ(Fuso::inicioDoMes(0, std::numeric_limits<qint64>::min()), std::nullopt);
    EXPECT_EQ(Fuso::inicioDoMes(qint64(std::numeric_limits<int>::max()) + 1, 1), std::nullopt);
}

} // namespace
