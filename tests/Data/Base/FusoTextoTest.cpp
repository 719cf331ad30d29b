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

namespace {

// A text of `n` user-perceived characters: the letter "e" with a combining
// acute accent (two UTF-16 units each), so a cut by units would split one.
QString acentuados(qsizetype n)
{
    QString t;
    for (qsizetype i = 0; i < n; ++i)
        t += QStringLiteral("e\u0301");
    return t;
}

} // namespace

TEST(Texto, CortadoAndAbreviadoKeepToTheLimitAtACharactersBoundary)
{
    const QString familia = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character
    struct Caso {
        QString texto;
        qsizetype limite;
        QString cortado;
        QString abreviado;
    } casos[] = {
        { QStringLiteral("Petrobras"), 9, QStringLiteral("Petrobras"), QStringLiteral("Petrobras") },
        { QStringLiteral("Petrobras"), 5, QStringLiteral("Petro"), QStringLiteral("Petr…") },
        { acentuados(6), 4, acentuados(4), acentuados(3) + u'…' },
        // Four characters in eight units: within a limit of four whole.
        { acentuados(4), 4, acentuados(4), acentuados(4) },
        { QStringLiteral("ab") + familia + QStringLiteral("cd"), 3, QStringLiteral("ab") + familia,
            QStringLiteral("ab…") },
        { QStringLiteral("abc"), 0, QString(), QString() },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " / " + std::to_string(c.limite));
        EXPECT_EQ(Texto::cortado(c.texto, c.limite), c.cortado);
        EXPECT_EQ(Texto::abreviado(c.texto, c.limite), c.abreviado);
    }
    // A huge text costs its start only, and comes out at the limit.
    const QString longo(1'000'000, u'W');
    EXPECT_EQ(Texto::cortado(longo, 160).size(), 160);
    EXPECT_EQ(Texto::abreviado(longo, 160), QString(159, u'W') + u'…');
}
