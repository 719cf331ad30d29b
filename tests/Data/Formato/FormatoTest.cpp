/*
 * Checks the exact pt-BR text that the Formato functions give for money, percentages, quantities,
 * plain numbers and dates, and the privacy switch whose state a caller passes on as the hidden
 * flag. Most checks are tables: a row holds an input and its expected text, and a loop compares
 * them. Money and plain numbers settle ties on the even digit, while percentages and arredondado
 * round them away from zero, so one input can differ between tables. Instants are built in UTC but
 * read on São Paulo's calendar. The last check changes process-wide state and sets it back.
 */
#include "Formato/Formato.h"

#include "Formato/Privacidade.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Written with escapes so the exact characters are plain to see.
QString u8(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The default hour is noon because 12:00 UTC is 09:00 in São Paulo, the same calendar day. Cases
// about a day boundary pass their own hour.
QDateTime utc(int a, int m, int d, int h = 12, int mi = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Qt::UTC);
}

// Midnight in São Paulo (UTC−3 since 2019) as a UTC instant.
QDateTime meiaNoiteSP(int a, int m, int d)
{
    return utc(a, m, d, 3, 0);
}

// Rounding works on the shortest decimal digits, not on the binary value: 2.675 is stored slightly
// below 2.675, yet it counts as a tie and goes to 2,68. The sign comes from the value before
// rounding, so -0.001 keeps its minus as −R$ 0,00 while -0.0 has none. Non-finite values print as
// a bare 0 even with centavos on, and a hidden amount drops its sign too.
TEST(Formato, Dinheiro)
{
    struct Caso {
        double valor;
        bool centavos, oculto;
        const char* texto;
    } casos[] = {
        { 1234.5, true, false, "R$ 1.234,50" },
        { -1234.5, true, false, "\u2212R$ 1.234,50" },
        // Ties on the decimal digits go to the even one; QLocale would say 1.235.
        { 1234.5, false, false, "R$ 1.234" },
        { 1235.5, false, false, "R$ 1.236" },
        { 0.125, true, false, "R$ 0,12" },
        { 0.135, true, false, "R$ 0,14" },
        { 2.675, true, false, "R$ 2,68" },
        { 999.995, true, false, "R$ 1.000,00" },
        { 0.1 + 0.2, true, false, "R$ 0,30" },
        { -0.001, true, false, "\u2212R$ 0,00" },
        { 0, true, false, "R$ 0,00" },
        { -0.0, true, false, "R$ 0,00" },
        { 999, true, false, "R$ 999,00" },
        { 9999, false, false, "R$ 9.999" },
        { 1e6, true, false, "R$ 1.000.000,00" },
        { -1e21, false, false, "\u2212R$ 1.000.000.000.000.000.000.000" },
        { nan_, true, false, "R$ 0" },
        { inf, true, false, "R$ 0" },
        { -inf, false, false, "\u2212R$ 0" },
        { 1234.5, true, true, "R$ \u2022\u2022\u2022" },
        { -5, false, true, "R$ \u2022\u2022\u2022" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::dinheiro(c.valor, c.centavos, c.oculto), u8(c.texto)) << c.valor << " " << c.texto;
}

// The arrow takes the place of the minus sign and follows the unrounded value, so -0.001 still
// points down beside 0,00. Zero and NaN get no arrow. Hiding masks the digits but keeps the arrow,
// so the direction stays visible, unlike the sign in dinheiro.
TEST(Formato, DinheiroSeta)
{
    struct Caso {
        double valor;
        bool centavos, oculto;
        const char* texto;
    } casos[] = {
        { 10, true, false, "\u25B2 R$ 10,00" },
        { -1234.5, false, false, "\u25BC R$ 1.234" },
        { -10, true, true, "\u25BC R$ \u2022\u2022\u2022" },
        { 0, true, false, "R$ 0,00" },
        { -0.0, true, false, "R$ 0,00" },
        { 0, true, true, "R$ \u2022\u2022\u2022" },
        { -0.001, true, false, "\u25BC R$ 0,00" },
        { nan_, true, false, "R$ 0" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::dinheiroSeta(c.valor, c.centavos, c.oculto), u8(c.texto)) << c.valor;
}

// Amounts from 10,000 up are shown in mil and from 1,000,000 up in mi, with one decimal that is
// dropped when it is zero. Ties go to the even digit: 12,350 is 12.35 mil and gives 12,4, while
// 12,250 gives 12,2. As 9,999.99 is below the first step, it is rounded as a plain amount to
// 10.000 and not to 10 mil.
TEST(Formato, DinheiroCompacto)
{
    struct Caso {
        double valor;
        bool oculto;
        const char* texto;
    } casos[] = {
        { -2'500'000, false, "\u2212R$ 2,5 mi" },
        { 1'000'000, false, "R$ 1 mi" },
        { 12'345, false, "R$ 12,3 mil" },
        { 12'350, false, "R$ 12,4 mil" },
        { 12'250, false, "R$ 12,2 mil" },
        { 10'000, false, "R$ 10 mil" },
        { 9'999.99, false, "R$ 10.000" },
        { 9'999, false, "R$ 9.999" },
        { -9'999, false, "\u2212R$ 9.999" },
        // The step is chosen before rounding.
        { 999'999, false, "R$ 1.000 mil" },
        { 1'234'567'890, false, "R$ 1.234,6 mi" },
        { 0, false, "R$ 0" },
        { nan_, false, "R$ 0" },
        { inf, false, "R$ 0" },
        { -inf, false, "\u2212R$ 0" },
        { -2'500'000, true, "R$ \u2022\u2022\u2022" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::dinheiroCompacto(c.valor, c.oculto), u8(c.texto)) << c.valor;
}

// The value is already in percent. Ties go away from zero here, so 0.125 gives 0,13 where dinheiro
// gives 0,12. A negative number of decimals rounds to the left of the comma: 1234 with -2 becomes
// 1.200. The plus sign appears only on request and is left off zero.
TEST(Formato, Percentual)
{
    struct Caso {
        double valor;
        int casas;
        bool sinal;
        const char* texto;
    } casos[] = {
        { 12.345, 2, true, "+12,35%" },
        { 12.345, 2, false, "12,35%" },
        { 1.005, 2, false, "1,01%" },
        { 0.125, 2, false, "0,13%" },
        { 2.5, 0, false, "3%" },
        { 7, 0, false, "7%" },
        { 0, 2, true, "0,00%" },
        { -0.0, 2, true, "0,00%" },
        { -0.001, 2, true, "\u22120,00%" },
        { -3.5, 1, true, "\u22123,5%" },
        { 1234.5, 1, false, "1.234,5%" },
        { 1234, -2, false, "1.200%" },
        { nan_, 2, true, "0%" },
        { inf, 1, true, "+0%" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::percentual(c.valor, c.casas, c.sinal), u8(c.texto)) << c.valor;
}

// The arrow replaces the sign and is chosen before rounding: -0.004 with two decimals still points
// down at 0,00%.
TEST(Formato, PercentualSeta)
{
    struct Caso {
        double valor;
        int casas;
        const char* texto;
    } casos[] = {
        { -3.5, 1, "\u25BC 3,5%" },
        { 12.345, 2, "\u25B2 12,35%" },
        { 0, 1, "0,0%" },
        { -0.0, 1, "0,0%" },
        { -0.004, 2, "\u25BC 0,00%" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::percentualSeta(c.valor, c.casas), u8(c.texto)) << c.valor;
}

// Decimals depend on the size: up to eight below one, as in 0,12345679, and two for the larger
// values, so 999.9999 becomes 1.000. Trailing zeros are dropped. The minus is the plain ASCII
// hyphen, not the U+2212 sign used for money, and minus infinity loses its sign.
TEST(Formato, Quantidade)
{
    struct Caso {
        double valor;
        bool oculto;
        const char* texto;
    } casos[] = {
        { 1, false, "1" },
        { 100, false, "100" },
        { 0.5, false, "0,5" },
        { 12.5, false, "12,5" },
        { 0.00012345, false, "0,00012345" },
        { 0.123456789, false, "0,12345679" },
        { 999.9999, false, "1.000" },
        { 1234.5678, false, "1.234,57" },
        { -2.5, false, "-2,5" },
        { -1500, false, "-1.500" },
        { 1e20, false, "100.000.000.000.000.000.000" },
        { nan_, false, "0" },
        { inf, false, "0" },
        { -inf, false, "0" },
        { 12.5, true, "\u2022\u2022\u2022" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::quantidade(c.valor, c.oculto), u8(c.texto)) << c.valor;
}

// The decimals asked for are kept even when they are zeros, and 1e-7 is written out without an
// exponent. A negative count means no decimals here: 5 with -1 stays 5, unlike percentual, which
// would round to tens.
TEST(Formato, Numero)
{
    struct Caso {
        double valor;
        int casas;
        const char* texto;
    } casos[] = {
        { 1234.5, 2, "1.234,50" },
        { 0.125, 2, "0,12" },
        { 2.675, 2, "2,68" },
        { -1234.5, 0, "-1.234" },
        { 5, 0, "5" },
        { 5, -1, "5" },
        { 1e-7, 3, "0,000" },
        { nan_, 2, "0" },
        { inf, 2, "0" },
        { -inf, 2, "0" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::numero(c.valor, c.casas), u8(c.texto)) << c.valor;
}

// The result is compared exactly, so it must be the double nearest to the rounded decimal: 0.1 +
// 0.2 at 15 places has to be the same double as 0.3. Infinity passes through unchanged, unlike in
// the text functions.
TEST(Formato, Arredondado)
{
    struct Caso {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        { 2.675, 2, 2.68 },
        { 1.005, 2, 1.01 },
        { -1.005, 2, -1.01 },
        { 0.125, 2, 0.13 },
        { 12.344999, 2, 12.34 },
        { 9.995, 2, 10 },
        { 1234.5, -2, 1200 },
        { 0.0004, 3, 0 },
        { 5e-324, 2, 0 },
        { 1e300, 2, 1e300 },
        { 0.1 + 0.2, 15, 0.3 },
        { 123.456, 10, 123.456 },
        { inf, 2, inf },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato::arredondado(c.valor, c.casas), c.esperado) << c.valor << " " << c.casas;

    // NaN differs from itself, so the table's equality check can't cover it. Minus zero has the
    // opposite trouble: it equals zero, and only signbit tells them apart.
    EXPECT_TRUE(std::isnan(Formato::arredondado(nan_, 2)));
    // A negative amount rounded to zero is plain zero.
    EXPECT_FALSE(std::signbit(Formato::arredondado(-0.0004, 3)));
}

// The separator fixes the order: hyphens take the year first, slashes the day first. What follows
// the ten date characters is ignored, but a combining accent merges with the last digit and spoils
// it, while a separate é does not.
TEST(Formato, DataISO)
{
    struct Caso {
        const char* texto;
        std::optional<QDateTime> data;
    } casos[] = {
        { "2025-01-05T13:45:00Z", meiaNoiteSP(2025, 1, 5) },
        { "2025-01-05", meiaNoiteSP(2025, 1, 5) },
        { "05/01/2025", meiaNoiteSP(2025, 1, 5) },
        { "05/01/2025 10:00", meiaNoiteSP(2025, 1, 5) },
        { "2025-01-05\u00e9", meiaNoiteSP(2025, 1, 5) },
        // Before 2019 this day began at 01:00 São Paulo time.
        { "2018-11-04", utc(2018, 11, 4, 3, 0) },
        { "2025-1-5", std::nullopt },
        { "2025-01-0", std::nullopt },
        { "2025/01/05", std::nullopt },
        { "05-01-2025", std::nullopt },
        { "2025-02-30", std::nullopt },
        { "2025-13-01", std::nullopt },
        { " 2025-01-05", std::nullopt },
        { "2025-01-05\u0301", std::nullopt },
        { "\uff12\uff10\uff12\uff15-01-05", std::nullopt },
        { "0000-01-01", std::nullopt },
        { "", std::nullopt },
    };
    // QDateTime equality compares instants, so the expected UTC values match whatever zone the
    // result is expressed in.
    for (const auto& c : casos)
        EXPECT_EQ(Formato::dataISO(u8(c.texto)), c.data) << c.texto;
}

TEST(Formato, DatasEmTextoSaoPaulo)
{
    EXPECT_EQ(Formato::dataCurta(utc(2025, 1, 5)), u"05/01/2025");
    // 02:00 UTC is still the evening before in São Paulo.
    EXPECT_EQ(Formato::dataCurta(utc(2025, 1, 6, 2, 0)), u"05/01/2025");
    EXPECT_EQ(Formato::dataCurta(QDateTime()), QString());

    const char* curtos[]
        = { "jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez" };
    const char* longos[] = { "janeiro", "fevereiro", "mar\u00e7o", "abril", "maio", "junho", "julho",
        "agosto", "setembro", "outubro", "novembro", "dezembro" };
    // With agora on 1 July, the loop covers days both before and after it. The year is left out
    // for both, since only the year itself matters.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Formato::diaMes(utc(2026, m, 5), utc(2026, 7, 1)), u8("5 ") + u8(curtos[m - 1]));
        EXPECT_EQ(Formato::diaMesExtenso(utc(2026, m, 5), utc(2026, 7, 1)), u8("5 de ") + u8(longos[m - 1]));
    }

    // The year is added when the two São Paulo years differ, even if the dates are one day apart,
    // and is padded to four digits.
    struct Caso {
        QDateTime data, agora;
        const char* curto;
        const char* longo;
    } casos[] = {
        { utc(2024, 1, 5), utc(2026, 3, 1), "5 jan 2024", "5 de janeiro de 2024" },
        { utc(2025, 12, 31), utc(2026, 1, 1), "31 dez 2025", "31 de dezembro de 2025" },
        // Both read in São Paulo: still 31 December there, and already 2026 for agora.
        { utc(2026, 1, 1, 2, 0), utc(2026, 1, 1, 3, 0), "31 dez 2025", "31 de dezembro de 2025" },
        { utc(2026, 1, 1, 2, 0), utc(2026, 1, 1, 2, 30), "31 dez", "31 de dezembro" },
        { utc(999, 3, 5), utc(2026, 1, 1), "5 mar 0999", "5 de mar\u00e7o de 0999" },
        { QDateTime(), utc(2026, 1, 1), "", "" },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Formato::diaMes(c.data, c.agora), u8(c.curto)) << c.curto;
        EXPECT_EQ(Formato::diaMesExtenso(c.data, c.agora), u8(c.longo)) << c.longo;
    }
}

TEST(Privacidade, OneSwitchForEveryThread)
{
    EXPECT_FALSE(Privacidade::ativo());
    Privacidade::definir(true);
    bool visto = false;
    // The join comes before visto is read, so the other thread's write is complete by then.
    std::thread([&] { visto = Privacidade::ativo(); }).join();
    EXPECT_TRUE(visto);
    EXPECT_EQ(Formato::dinheiro(10, true, Privacidade::ativo()), u8("R$ \u2022\u2022\u2022"));
    // Put back to off, since the switch outlives this test and the first check expects it off.
    Privacidade::definir(false);
    EXPECT_FALSE(Privacidade::ativo());
}

} // namespace
