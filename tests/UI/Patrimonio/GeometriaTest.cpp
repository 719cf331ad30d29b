/*
 * Pins down the arithmetic behind the charts, the card layout and the capsule bar by calling their
 * helpers with small numbers and comparing exact or near-exact results. Most tests walk a table of
 * cases that sit on or just beside a limit, so moving a limit by one fails a named case. Only the
 * layout test builds widgets, and none is shown: it sets geometry directly and reads it back. The
 * scale tests build on each other, since the chosen step decides the marks and the rounded ends.
 */
#include "Componentes/BarraCapsula.h"
#include "Componentes/ColunasProporcionais.h"
#include "Componentes/CurvaMonotona.h"
#include "Componentes/DicaGrafico.h"
#include "Componentes/EscalaGrafico.h"
#include "LocalPadrao.h"
#include "Patrimonio/GraficoMeses.h"

#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Rentabilidade::ChaveMes;

// A card that needs `altura` points and takes whatever it is given.
QWidget* cartaoDe(QWidget* pai, int altura)
{
    // The parent owns the card. A bare QWidget has no size hint of its own, so the minimum height
    // is what the layout has to work with.
    auto* w = new QWidget(pai);
    w->setMinimumHeight(altura);
    w->setMinimumWidth(10);
    return w;
}

TEST(ColunasProporcionais, ARowOfCardsFromTheMinimumWidthElseAStackWithGaps)
{
    QWidget faixa;
    // Weights 2 and 1, with a row allowed from 720 wide. At 736 the 16 gap leaves 720 to share,
    // giving 480 and 240, and the second card starts at 480 + 16 = 496.
    auto* layout = new ColunasProporcionais({ 2, 1 }, 720, &faixa);
    QWidget* alto = cartaoDe(&faixa, 300);
    QWidget* baixo = cartaoDe(&faixa, 120);
    layout->addWidget(alto);
    layout->addWidget(baixo);

    // The height of a row is the taller card's; a stack adds both and the gap.
    EXPECT_EQ(layout->heightForWidth(720), 300);
    EXPECT_EQ(layout->heightForWidth(719), 300 + 16 + 120);

    // In a row the shorter card is offered the row's height too.
    layout->setGeometry(QRect(0, 0, 736, 300));
    EXPECT_EQ(alto->geometry(), QRect(0, 0, 480, 300));
    EXPECT_EQ(baixo->geometry(), QRect(496, 0, 240, 300));

    // One point under the minimum stacks the cards at full width, each at its own height; the
    // second starts at 300 + 16 = 316.
    layout->setGeometry(QRect(0, 0, 719, 436));
    EXPECT_EQ(alto->geometry(), QRect(0, 0, 719, 300));
    EXPECT_EQ(baixo->geometry(), QRect(0, 316, 719, 120));

    // Without cards the height is 0 on both sides of the minimum width, with no stray gap counted.
    QWidget vazia;
    auto* nenhum = new ColunasProporcionais({ 1 }, 100, &vazia);
    EXPECT_EQ(nenhum->heightForWidth(50), 0);
    EXPECT_EQ(nenhum->heightForWidth(500), 0);
}

TEST(EscalaGrafico, RoundStepsAndTheValuesOnThem)
{
    struct Caso {
        double minimo, maximo;
        int alvo;
        double passo;
    };
    // The range divided by the target count is raised to a round step: 62000 / 3 is about 20667
    // and becomes 25000, 2400 / 3 = 800 becomes 1000. A range of no width still gets step 1, so
    // callers never divide by zero.
    for (const Caso& c : std::vector<Caso> { { 0, 100, 4, 25 }, { 94000, 156000, 3, 25000 },
             { -3, 17, 4, 5 }, { 0, 1, 3, 0.5 }, { 118800, 121200, 3, 1000 }, { 5, 5, 3, 1 } })
        EXPECT_DOUBLE_EQ(EscalaGrafico::passo(c.minimo, c.maximo, c.alvo), c.passo)
            << c.minimo << ".." << c.maximo;

    // Marks are the multiples of the step inside the range, so the ends themselves need not be
    // marked: with step 25000 the first at or above 94000 is 100000, and 175000 is already past
    // 156000.
    EXPECT_EQ(EscalaGrafico::marcas(94000, 156000, 3), (QList<double> { 100000, 125000, 150000 }));
    EXPECT_EQ(EscalaGrafico::marcas(-3, 17, 4), (QList<double> { 0, 5, 10, 15 }));
    EXPECT_TRUE(EscalaGrafico::marcas(2, 1, 3).isEmpty());

    // Here the ends move outwards to multiples of the step 5, so -3 becomes -5 and 17 becomes 20.
    EXPECT_EQ(EscalaGrafico::arredondar(-3, 17, 4), (std::pair<double, double> { -5, 20 }));
    EXPECT_EQ(EscalaGrafico::arredondar(0, 0, 4), (std::pair<double, double> { -1, 1 }));
}

TEST(EscalaGrafico, MonthLabelStepByTheNumberOfMonths)
{
    // The pairs 13/14 and 25/26 sit on either side of each change of step.
    for (const auto& [meses, passo] : std::vector<std::pair<qsizetype, int>> {
             { 2, 2 }, { 13, 2 }, { 14, 4 }, { 25, 4 }, { 26, 6 }, { 240, 6 } })
        EXPECT_EQ(EscalaGrafico::passoMeses(meses), passo) << meses;
}

TEST(CurvaMonotona, NeverLeavesTheRangeOfTheTwoPointsItJoins)
{
    // Flat, steep, nearly flat, then a steep fall: the shapes where an ordinary smooth curve would
    // overshoot its points.
    const QList<QPointF> pontos { { 0, 10 }, { 10, 10 }, { 20, 50 }, { 30, 51 }, { 40, 0 } };
    const QPainterPath c = CurvaMonotona::linha(pontos);
    // Points are 10 apart in x, so x / 10 gives the segment. It is capped at 3 because the last
    // sample, at x = 40, would otherwise read past the fifth point.
    for (int i = 0; i <= 100; ++i) {
        const QPointF p = c.pointAtPercent(i / 100.0);
        // Between two points the curve stays within their values.
        const int k = std::min(3, int(p.x() / 10));
        const double lo = std::min(pontos[k].y(), pontos[k + 1].y());
        const double hi = std::max(pontos[k].y(), pontos[k + 1].y());
        EXPECT_GE(p.y(), lo - 1e-6) << p.x();
        EXPECT_LE(p.y(), hi + 1e-6) << p.x();
    }
    // A single point leaves just the starting move in the path, with no curve segment.
    EXPECT_EQ(CurvaMonotona::linha({ { 0, 1 } }).elementCount(), 1);
}

TEST(GeometriaGrafico, TheNetWorthScaleIsPaddedAndNeverOfNoHeight)
{
    struct Caso {
        QList<double> valores;
        double minimo, maximo;
    };
    // Each end is padded by 12 % of the spread: 50000 gives 6000, hence 94000 to 156000. With no
    // spread, 1 % of the largest magnitude is used, so -500 is padded by 5; with only zeros or no
    // values, 1. NaN is skipped, leaving 10 and 20 padded by 1.2.
    const std::vector<Caso> casos = {
        { { 120000, 120000, 120000 }, 118800, 121200 }, // 1 % of the largest
        { { 100000, 150000, 120000, 130000 }, 94000, 156000 }, // 12 % of the spread
        { { 0, 0 }, -1, 1 }, // nothing to spread: still a scale
        { { -500, -500 }, -505, -495 },
        { { 10, std::nan(""), 20 }, 8.8, 21.2 },
        { {}, -1, 1 },
    };
    for (const Caso& c : casos) {
        const auto [minimo, maximo] = GeometriaGrafico::dominioEspalhado(c.valores);
        EXPECT_NEAR(minimo, c.minimo, 1e-9);
        EXPECT_NEAR(maximo, c.maximo, 1e-9);
        // A chart divides by this difference to place its points, so it has to stay above zero.
        EXPECT_LT(minimo, maximo);
    }
}

TEST(GeometriaGrafico, TheReturnScaleHoldsZeroAndRoundEnds)
{
    // Zero joins the range before rounding: 0 to 12.4 over 4 is 3.1, the step becomes 5 and the
    // top 15. With only negative values zero is the upper end.
    EXPECT_EQ(GeometriaGrafico::dominioComZero({ 3, 12.4 }, 4), (std::pair<double, double> { 0, 15 }));
    EXPECT_EQ(GeometriaGrafico::dominioComZero({ -4, -1 }, 4), (std::pair<double, double> { -4, 0 }));
    EXPECT_EQ(GeometriaGrafico::dominioComZero({ 0, 0 }, 4), (std::pair<double, double> { -1, 1 }));
}

TEST(GeometriaGrafico, MonthLabelsEveryTwoFourOrSixMonthsWithTheYearFromFourteen)
{
    // Joins the labels so that one comparison checks their number, order and text.
    const auto rotulos = [](ChaveMes de, ChaveMes ate, qsizetype n) {
        QStringList r;
        for (const auto& m : GeometriaGrafico::marcasMeses(de, ate, n))
            r.append(m.rotulo);
        return r.join(u',');
    };
    // The user's locale names the months, not a fixed one.
    const struct Caso {
        QLocale local;
        const char* treze; // Dec 2024 to Dec 2025: every 2 months from January, no year
        const char* catorze; // every 4, with the year
        const char* vinteSeis; // every 6
    } casos[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), "Jan,Mar,May,Jul,Sep,Nov", "Jan 25,May 25,Sep 25",
            "Jan 24,Jul 24,Jan 25,Jul 25" },
        { QLocale(QLocale::Portuguese, QLocale::Brazil), "jan,mar,mai,jul,set,nov", "jan 25,mai 25,set 25",
            "jan 24,jul 24,jan 25,jul 25" },
        { QLocale(QLocale::German, QLocale::Germany), "Jan,März,Mai,Juli,Sept,Nov", "Jan 25,Mai 25,Sept 25",
            "Jan 24,Juli 24,Jan 25,Juli 25" },
    };
    for (const Caso& c : casos) {
        // The label function takes no locale argument, so the locale has to be in place before the
        // calls below.
        const LocalPadrao local(c.local);
        SCOPED_TRACE(c.local.name().toStdString());
        EXPECT_EQ(rotulos({ 2024, 12 }, { 2025, 12 }, 13), QString::fromUtf8(c.treze));
        // Labels are anchored to January, not to the first month shown: from Nov 2024 in steps of
        // 4, the first is Jan 25.
        EXPECT_EQ(rotulos({ 2024, 11 }, { 2025, 12 }, 14), QString::fromUtf8(c.catorze));
        EXPECT_EQ(rotulos({ 2023, 11 }, { 2025, 12 }, 26), QString::fromUtf8(c.vinteSeis));
    }
    // An end before the start yields no labels, even though the count passed is 2.
    EXPECT_TRUE(GeometriaGrafico::marcasMeses({ 2025, 5 }, { 2025, 4 }, 2).isEmpty());
}

TEST(GeometriaGrafico, TheNearestMonthWinsAndTheEarlierOnATie)
{
    const QList<qint64> meses { 0, 100, 200 };
    // The result is an index into the list, not the month's value: 49 is nearer to 0 than to 100.
    EXPECT_EQ(GeometriaGrafico::maisProximo(meses, 49), 0);
    EXPECT_EQ(GeometriaGrafico::maisProximo(meses, 50), 0); // halfway: the earlier
    EXPECT_EQ(GeometriaGrafico::maisProximo(meses, 51), 1);
    EXPECT_EQ(GeometriaGrafico::maisProximo(meses, 150), 1);
    // Positions beyond the last month stay on the last one.
    EXPECT_EQ(GeometriaGrafico::maisProximo(meses, 900), 2);
    EXPECT_FALSE(GeometriaGrafico::maisProximo({}, 10));
}

TEST(GeometriaGrafico, TheBalloonIsCentredOnItsRuleAndKeptInsideTheChart)
{
    struct Caso {
        double centro, largura, esquerda;
    };
    // Half the width is taken from the centre, then the result is held within 0 to 500: 20 - 50
    // becomes 0, and 430 becomes 400 so that the right edge fits. A balloon wider than the chart
    // starts at 0, so the left edge wins.
    for (const Caso& c : std::vector<Caso> { { 200, 100, 150 }, { 20, 100, 0 }, { 480, 100, 400 },
             { 250, 600, 0 } })
        EXPECT_DOUBLE_EQ(DicaGrafico::esquerdaBalao(c.centro, c.largura, 0, 500), c.esquerda) << c.centro;
}

TEST(BarraCapsula, TheFillFollowsItsFractionAboveItsMinimum)
{
    using P = BarraCapsula::Preenchimento;
    struct Caso {
        P p;
        double largura;
    };
    // Each entry holds the fraction, the smallest width and a flag that lets a zero fraction draw
    // nothing. On a track of 200, 0.00005 is only 0.01 wide, so the minimum of 7 applies even with
    // the flag set. NaN falls back to the minimum.
    const std::vector<Caso> casos = {
        { { 0.5, 8, false }, 100 },
        { { 0, 8, false }, 8 }, // an empty goal is a dot
        { { -1, 8, false }, 8 },
        { { 1.3, 8, false }, 200 }, // clamped to the track
        { { 0, 7, true }, 0 }, // nothing sold: nothing drawn
        { { 0.00005, 7, true }, 7 }, // R$ 1 of R$ 20,000: a dot, not a hairline
        { { std::nan(""), 4, false }, 4 },
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(BarraCapsula::larguraPreenchida(c.p, 200), c.largura) << c.p.fracao;
    // The goal tick is centred on its fraction.
    EXPECT_EQ(BarraCapsula::retanguloMarca(0.25, 200, 7), QRectF(49, 0, 2, 14));
    // The fraction is clamped, not the rectangle: the tick is centred on 200, so half of its width
    // of 2 lies past the track's end.
    EXPECT_EQ(BarraCapsula::retanguloMarca(2, 200, 7), QRectF(199, 0, 2, 14));
}

} // namespace
