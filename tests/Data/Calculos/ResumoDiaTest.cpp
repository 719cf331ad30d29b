/*
 * Pins down how a day's result is built from a portfolio answer. ResumoDia::dia takes the server's
 * day when it is complete and otherwise works it out from the positions, while ResumoDia::local
 * goes straight to the positions. Both return an optional, which is asserted before its amount,
 * percentage, counts and bars are read. The last two tests need no JSON: they rank and scale
 * hand-made bars, and place instants relative to a fixed now in a given zone.
 */
#include "Calculos/ResumoDia.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace ResumoDiaTest {

using ResumoDia::Barra;
using ResumoDia::Dia;

CarteiraResposta carteira(const char* texto)
{
    return lerOk<CarteiraResposta>(texto);
}

// Keeps the order of the bars, so one comparison checks both which bars are present and how they
// are sorted.
QStringList tickers(const QList<Barra>& barras)
{
    QStringList t;
    for (const Barra& b : barras)
        t.append(b.ticker);
    return t;
}

Barra barra(const char* ticker, double impacto)
{
    return { QString::fromUtf8(ticker), impacto, 0, std::nullopt };
}

TEST(ResumoDia, ServerResultWinsWhenItHasAmountAndPercentage)
{
    const CarteiraResposta c = carteira(R"({
        "ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": 5, "peso": 12.5},
                   {"ticker": "A", "peso": 99},
                   {"ticker": "B", "valorAtual": 1000, "varPct": -5}],
        "hoje": {"resultado": 42, "pct": 0.5, "barras": [
            {"ticker": "A", "varPct": 1, "impactoDia": 0.1},
            {"ticker": "SEM", "varPct": 3},
            {"ticker": "B", "impactoDia": -2, "peso": 7},
            {"ticker": "X", "impactoDia": 0},
            {"ticker": "Z", "impactoDia": 3}
        ]}})");
    // The bars stay in the server's order. A takes its missing weight from the first position with
    // its ticker, 12.5 and not 99; B's missing change becomes 0, not the position's -5. SEM has no
    // impact and is dropped, while X with an impact of 0 stays. The counts come from the bars: A
    // and Z rose, B fell, X is neither.
    const auto d = ResumoDia::dia(c);
    ASSERT_TRUE(d);
    EXPECT_EQ(*d,
        (Dia { 42, 0.5, 2, 1,
            { { QStringLiteral("A"), 0.1, 1, 12.5 }, { QStringLiteral("B"), -2, 0, 7 },
                { QStringLiteral("X"), 0, 0, std::nullopt }, { QStringLiteral("Z"), 3, 0, std::nullopt } },
            true }));

    // The server's counts when it sends them; bars without lines.
    const auto contado = ResumoDia::dia(
        carteira(R"({"ativos": [], "hoje": {"resultado": -1, "pct": -0.1, "subiram": 7, "cairam": 9}})"));
    ASSERT_TRUE(contado);
    EXPECT_EQ(*contado, (Dia { -1, -0.1, 7, 9, {}, true }));
}

TEST(ResumoDia, WithoutTheServersAmountOrPercentageTheDayIsLocal)
{
    // Either figure missing, or an amount that is not a number, discards the server's day as a
    // whole.
    for (const char* hoje : { R"("hoje": {"resultado": 42})", R"("hoje": {"pct": 1})",
             R"("hoje": {"resultado": "x", "pct": 1})" }) {
        const QByteArray texto
            = QByteArray(R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": 2}], )") + hoje + "}";
        const auto d = ResumoDia::dia(carteira(texto.constData()));
        ASSERT_TRUE(d) << hoje;
        EXPECT_FALSE(d->doServidor) << hoje;
        // 1000 × 2 / 100 = 20: the percentage applies to the current value. Resumo::variacaoDia
        // works back from yesterday's value and would give about 19.61.
        EXPECT_DOUBLE_EQ(d->resultado, 20) << hoje;
    }
    EXPECT_EQ(ResumoDia::dia(carteira(R"({"ativos": [], "hoje": {"resultado": 42}})")), std::nullopt);
}

TEST(ResumoDia, LocalDayFromThePositions)
{
    // RF has no change and adds nothing to the result, but its 500 counts in the total of 2000, so
    // A weighs 1000 / 2000 = 50%. The percentage is over yesterday's value, 2000 - 15 = 1985.
    const auto d = ResumoDia::local(carteira(R"({"ativos": [
        {"ticker": "RF", "classe": "Renda Fixa", "valorAtual": 500},
        {"ticker": "B", "valorAtual": 500, "varPct": -1},
        {"ticker": "A", "valorAtual": 1000, "varPct": 2}
    ]})"));
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->resultado, 15);
    EXPECT_NEAR(d->pct, 15.0 / 1985 * 100, 1e-12);
    EXPECT_EQ(d->subiram, 1);
    EXPECT_EQ(d->cairam, 1);
    EXPECT_FALSE(d->doServidor);
    EXPECT_EQ(d->barras,
        (QList<Barra> { { QStringLiteral("A"), 20, 2, 50 }, { QStringLiteral("B"), -5, -1, 25 } }));
}

TEST(ResumoDia, LocalDayNeedsAListedChangeAndHidesMovesUnderHalfAReal)
{
    // An empty resultado expects no day: a manual price, or impacts alone on unlisted classes, is
    // not enough. In the fourth case A opens the day with 1% of 100 and RF joins with 3, making 4,
    // while S stays out because its price is a closing one. In the last, X has no value and only
    // opens the day: 12 + 10 + 10 - 9 - 3 = 20.
    struct Caso {
        const char* ativos;
        std::optional<double> resultado;
        QStringList barras;
        // Only moves with a bar are counted: 49 at 1% is 0.49 and gets neither, while C and D
        // reach the half exactly.
        qint64 subiram;
        qint64 cairam;
    } casos[] = {
        { "[]", std::nullopt, {}, 0, 0 },
        { R"([{"ticker": "A", "valorAtual": 1000, "varPct": 2, "preco_fonte": "manual"}])", std::nullopt, {},
            0, 0 },
        { R"([{"ticker": "RF", "classe": "Renda Fixa", "impactoDia": 3}, {"ticker": "F", "classe": "Fundos", "impactoDia": -1}])",
            std::nullopt, {}, 0, 0 },
        // With one listed change the impacts of every class join in.
        { R"([{"ticker": "RF", "classe": "Renda Fixa", "valorAtual": 100, "impactoDia": 3},
             {"ticker": "A", "valorAtual": 100, "varPct": 1},
             {"ticker": "S", "valorAtual": 100, "varPct": 5, "preco_fonte": "fechamento"}])",
            4, { QStringLiteral("RF"), QStringLiteral("A") }, 2, 0 },
        { R"([{"ticker": "A", "valorAtual": 49, "varPct": 1}, {"ticker": "B", "valorAtual": 49, "varPct": -1},
             {"ticker": "C", "impactoDia": 0.5}, {"ticker": "D", "impactoDia": -0.5}, {"ticker": "E", "impactoDia": 0}])",
            0, { QStringLiteral("C"), QStringLiteral("D") }, 1, 1 },
        { R"([{"ticker": "A", "valorAtual": 10, "varPct": 0}])", 0, {}, 0, 0 },
        // Equal gains keep the answer's order; losses most negative first.
        { R"([{"ticker": "L1", "impactoDia": -3}, {"ticker": "G1", "impactoDia": 10}, {"ticker": "L2", "impactoDia": -9},
             {"ticker": "G2", "impactoDia": 10}, {"ticker": "G3", "impactoDia": 12}, {"ticker": "X", "varPct": 1}])",
            20,
            { QStringLiteral("G3"), QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("L2"),
                QStringLiteral("L1") },
            3, 2 },
    };
    for (const Caso& c : casos) {
        const QByteArray texto = QByteArray(R"({"ativos": )") + c.ativos + "}";
        const auto d = ResumoDia::local(carteira(texto.constData()));
        ASSERT_EQ(d.has_value(), c.resultado.has_value()) << c.ativos;
        if (!d)
            continue;
        EXPECT_NEAR(d->resultado, *c.resultado, 1e-9) << c.ativos;
        EXPECT_EQ(tickers(d->barras), c.barras) << c.ativos;
        EXPECT_EQ(d->subiram, c.subiram) << c.ativos;
        EXPECT_EQ(d->cairam, c.cairam) << c.ativos;
    }
}

TEST(ResumoDia, LocalPercentageAndWeights)
{
    // Yesterday is value less impact: 10 - 10 = 0 and 10 - 20 = -10 give 0%, while 110 - 10 = 100
    // gives 10%. A weight sent with the position, 3, beats the computed share; a total of -100
    // leaves the weight empty.
    struct Caso {
        const char* ativos;
        double pct;
        std::optional<double> pesoPrimeiro;
    } casos[] = {
        // Yesterday's value of 0 or less gives no percentage.
        { R"([{"ticker": "A", "valorAtual": 10, "varPct": 1, "impactoDia": 10}])", 0, 100 },
        { R"([{"ticker": "A", "valorAtual": 10, "varPct": 1, "impactoDia": 20}])", 0, 100 },
        { R"([{"ticker": "A", "valorAtual": -100, "varPct": 1}])", 0, std::nullopt },
        { R"([{"ticker": "A", "valorAtual": 110, "varPct": 1, "impactoDia": 10, "peso": 3}])", 10, 3 },
    };
    for (const Caso& c : casos) {
        const QByteArray texto = QByteArray(R"({"ativos": )") + c.ativos + "}";
        const auto d = ResumoDia::local(carteira(texto.constData()));
        ASSERT_TRUE(d) << c.ativos;
        EXPECT_NEAR(d->pct, c.pct, 1e-12) << c.ativos;
        ASSERT_FALSE(d->barras.isEmpty()) << c.ativos;
        EXPECT_EQ(d->barras.first().peso, c.pesoPrimeiro) << c.ativos;
    }
}

TEST(ResumoDia, HeaviestBarsAndScale)
{
    Dia d;
    d.barras = { barra("A", 30), barra("B", -40), barra("C", 5), barra("D", -5), barra("E", 12),
        barra("F", 1), barra("G", 0.7) };
    // Ranked by absolute impact, so -40 leads 30. C and D tie at 5 and keep their order.
    EXPECT_EQ(tickers(d.maisPesaram(5)),
        (QStringList { QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("C"),
            QStringLiteral("D") }));
    EXPECT_EQ(d.maisPesaram(50).size(), 7);
    EXPECT_TRUE(d.maisPesaram(0).isEmpty());
    EXPECT_TRUE(d.maisPesaram(-1).isEmpty());

    // The scale is the largest absolute impact, hence 40 from -40, and 0 without bars.
    EXPECT_EQ(Dia::escala({}), 0);
    EXPECT_EQ(Dia::escala({ barra("A", -40), barra("B", 30) }), 40);
}

TEST(ResumoDia, RelativeDayInTheUsersZone)
{
    using R = ResumoDia::DiaRelativo;
    // Tokyo is nine hours ahead of UTC, so its 6 March starts at 15:00 UTC on the 5th: 14:59 is
    // yesterday, 15:00 is today. São Paulo is three behind, so its day runs from 03:00 UTC to
    // 03:00 UTC on the 7th.
    const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
    const QDateTime agora(QDate(2026, 3, 6), QTime(10, 0), Qt::UTC); // 19:00 in Tokyo, 07:00 in São Paulo
    struct Caso {
        QDateTime instante;
        QTimeZone zona;
        R esperado;
    } casos[] = {
        { QDateTime(QDate(2026, 3, 6), QTime(0, 30), Qt::UTC), tokyo, { R::hoje, {} } },
        { QDateTime(QDate(2026, 3, 5), QTime(14, 59), Qt::UTC), tokyo, { R::ontem, {} } },
        { QDateTime(QDate(2026, 3, 5), QTime(15, 0), Qt::UTC), tokyo, { R::hoje, {} } },
        { QDateTime(QDate(2026, 3, 4), QTime(14, 59), Qt::UTC), tokyo,
            { R::outro, QDateTime(QDate(2026, 3, 4), QTime(14, 59), Qt::UTC) } },
        { QDateTime(QDate(2026, 3, 6), QTime(2, 59), Qt::UTC), Fuso::saoPaulo(), { R::ontem, {} } },
        { QDateTime(QDate(2026, 3, 7), QTime(2, 0), Qt::UTC), Fuso::saoPaulo(), { R::hoje, {} } },
        { QDateTime(QDate(2026, 3, 7), QTime(3, 0), Qt::UTC), Fuso::saoPaulo(),
            { R::outro, QDateTime(QDate(2026, 3, 7), QTime(3, 0), Qt::UTC) } },
        { QDateTime(), Fuso::saoPaulo(), { R::outro, QDateTime() } },
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(R::de(c.instante, agora, c.zona) == c.esperado)
            << c.instante.toString(Qt::ISODate).toStdString();

    // Two "other" days are equal only for the same instant.
    EXPECT_FALSE((R { R::outro, agora }) == (R { R::outro, agora.addSecs(1) }));
    EXPECT_TRUE((R { R::hoje, agora }) == (R { R::hoje, agora.addSecs(1) }));
}

} // namespace ResumoDiaTest
