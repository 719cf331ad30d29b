/*
 * Checks how NumeroBR reads typed amounts and writes them into input fields. The reader has to
 * guess which of dot and comma is the decimal mark, and gives nullopt for text it can't read or
 * amounts beyond a double's range. The writer gives plain field text without grouping, and the
 * last check passes its output back through the reader.
 */
#include "Formato/NumeroBR.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// When both marks appear, the last one is the decimal mark. A single comma is decimal, and
// repeated ones group thousands. A single dot groups when exactly three digits follow, so 1.234 is
// 1234 but 1.23 is 1.23; a lone 0 before it makes it decimal, as in 0.123. A minus counts only
// before the first digit, and other ASCII letters are skipped, so 1e5 reads as 15.
TEST(NumeroBR, Ler)
{
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        { "1.234,56", 1234.56 },
        { "R$ 1.234,56", 1234.56 },
        { "R$\u00a01.234.567,89", 1234567.89 },
        { "1234,56", 1234.56 },
        { "1,234.56", 1234.56 },
        { "1 234,56", 1234.56 },
        { "\u22121.234,56", -1234.56 },
        { "-1.234,56", -1234.56 },
        { "R$ -12,50", -12.5 },
        { "12-", 12 },
        { "1-2", 12 },
        { "(12,50)", 12.5 },
        { "1,5", 1.5 },
        { "1,234", 1.234 },
        { "1,234,567", 1234567 },
        { "1.234", 1234 },
        { "12.345", 12345 },
        { "1.5", 1.5 },
        { "1.23", 1.23 },
        { "1.2345", 1.2345 },
        { "0.123", 0.123 },
        { "-0.123", -0.123 },
        { ".123", 123 },
        { "1.234.567", 1234567 },
        { "5.", 5 },
        { ".5", 0.5 },
        { "12%", 12 },
        { "+7", 7 },
        { "1e5", 15 },
        { "1.2,3,4", std::nullopt },
        { "", std::nullopt },
        { "R$", std::nullopt },
        { "-", std::nullopt },
        { "\u2212", std::nullopt },
        { ",", std::nullopt },
        { "abc", std::nullopt },
        { "\u00bd", std::nullopt },
        { "\uff11\uff12", std::nullopt },
        { "12 \u00bd", std::nullopt },
        { "\u0663", std::nullopt },
        { "\U0001D7CF", std::nullopt },
        { "\u00b2", std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroBR::ler(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(NumeroBR, LerNeverGivesAnInfiniteAmount)
{
    // An infinite amount would pass every "> 0" check and reach a request body.
    const QString enorme = u'9' + QString(400, u'0');
    // The number is 9 followed by 400 zeros, far above the double limit of about 1.8e308.
    EXPECT_EQ(NumeroBR::ler(enorme), std::nullopt);
    EXPECT_EQ(NumeroBR::ler(QString(u'-' + enorme + u",5")), std::nullopt);
    // The largest finite amount still reads.
    EXPECT_EQ(NumeroBR::ler(QString(u"17976931348623157" + QString(292, u'0'))),
        std::numeric_limits<double>::max());
    // Too small to tell from zero is zero.
    EXPECT_EQ(NumeroBR::ler(QString(u"0," + QString(400, u'0') + u'1')), 0.0);
}

// Trailing zeros are dropped and ties go to the even digit. A missing or non-finite value leaves
// the field empty.
TEST(NumeroBR, Campo)
{
    struct Caso {
        std::optional<double> valor;
        int casas;
        const char* texto;
    } casos[] = {
        { std::nullopt, 2, "" },
        { 1234.5, 2, "1234,5" },
        { 1234, 2, "1234" },
        { 0.125, 2, "0,12" },
        { 0.135, 2, "0,14" },
        { 1234567.891, 2, "1234567,89" },
        { -1.5, 2, "-1,5" },
        { 0.00012345, 8, "0,00012345" },
        { 1e15, 0, "1000000000000000" },
        { std::numeric_limits<double>::quiet_NaN(), 2, "" },
        { std::numeric_limits<double>::infinity(), 2, "" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroBR::campo(c.valor, c.casas), QString::fromUtf8(c.texto)) << c.texto;
}

// Each value fits its number of decimals, so nothing is lost to rounding. The decimal comma
// matters for 1.234: written as 1,234 it reads back as 1.234, while a dot would make it 1234.
TEST(NumeroBR, CampoReadsBackToTheShownValue)
{
    struct Caso {
        double valor;
        int casas;
    } casos[] = { { 0.1, 2 }, { 1234.56, 2 }, { -7.25, 2 }, { 1e15, 0 }, { 123456.789, 3 }, { 0.00012345, 8 },
        { 1234, 0 }, { 1.234, 3 } };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroBR::ler(NumeroBR::campo(c.valor, c.casas)), c.valor) << c.valor;
}

} // namespace
