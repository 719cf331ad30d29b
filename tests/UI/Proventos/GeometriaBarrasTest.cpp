/*
 * Checks the pure geometry behind the monthly dividend chart without opening a window. The steps
 * follow the order of drawing: a maximum becomes a rounded scale, the scale and the bars become
 * stacked pieces with grid lines, and further functions give month labels, opacity, the bar under
 * a point and the outline of a piece. The expected numbers are worked out by hand from simple plot
 * sizes, so a change to a margin or a proportion shows as a plain difference. Empty, zero and
 * non-finite input is covered as well.
 */
#include "Proventos/BarrasProventos.h"

#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ProventosTeste;
using GeometriaBarras::Parte;
using ProventosCalc::Barra;

// Months run from 1 to 12 and stand for midnight of the first day in São Paulo, all in 2026.
Barra barra(int mes, double pago, double aReceber = 0, double estimado = 0)
{
    return { meiaNoiteSP(2026, mes, 1), pago, aReceber, estimado };
}

TEST(GeometriaBarras, TheValueAxisHasAboutThreeRoundSteps)
{
    // A step is a round number and the top is the first multiple that covers the maximum: 1234
    // takes steps of 500 and ends at 1500, 7 takes 2.5 and ends at 7.5. Zero, negative, NaN and
    // infinite maxima give a top of 1 with a single mark at 0, so dividing by the top stays
    // possible.
    struct Caso {
        double maximo;
        double topo;
        QList<double> marcas;
    } casos[] = {
        { 1000, 1000, { 0, 500, 1000 } },
        { 1234, 1500, { 0, 500, 1000, 1500 } },
        { 300, 300, { 0, 100, 200, 300 } },
        { 7, 7.5, { 0, 2.5, 5, 7.5 } },
        { 0.3, 0.3, { 0, 0.1, 0.2, 0.3 } },
        { 0, 1, { 0 } },
        { -50, 1, { 0 } },
        { std::nan(""), 1, { 0 } },
        { INFINITY, 1, { 0 } },
    };
    for (const Caso& c : casos) {
        const GeometriaBarras::Escala e = GeometriaBarras::escala(c.maximo);
        EXPECT_DOUBLE_EQ(e.topo, c.topo) << c.maximo;
        // Fatal on a mismatch, because the loop below indexes both lists.
        ASSERT_EQ(e.marcas.size(), c.marcas.size()) << c.maximo;
        for (qsizetype i = 0; i < e.marcas.size(); ++i)
            EXPECT_NEAR(e.marcas.at(i), c.marcas.at(i), 1e-9) << c.maximo;
        // Never under the largest bar.
        if (c.maximo > 0 && std::isfinite(c.maximo)) {
            EXPECT_GE(e.topo, c.maximo);
        }
    }
}

TEST(GeometriaBarras, PiecesStackFromTheBaseAndOnlyTheTopOneIsRounded)
{
    const QList<Barra> barras = {
        barra(1, 100), // paid only
        barra(2, 50, 50), // paid and announced
        barra(3, 0, 30, 20), // announced and estimated
        barra(4, 0, 0, 40), // estimated only
        barra(5, 0), // nothing
    };
    // A plot of 400 × 170 under 10 points, over 0 … 100.
    const GeometriaBarras::Geometria g = GeometriaBarras::calcular(
        barras, QSizeF(500, 200), { 100, 20, 10 }, GeometriaBarras::escala(100), barras.at(2).mes, true);
    // The three margins are right, bottom and top: 500 - 100 = 400 wide, 200 - 20 - 10 = 170 high,
    // starting at y = 10. Five bars share the 400, so a month takes 80.
    EXPECT_EQ(g.area, QRectF(0, 10, 400, 170));
    EXPECT_DOUBLE_EQ(g.passo, 80);

    // A bar is 48 wide, 60% of its month, with 16 left on each side. One unit of value is 1.7
    // points, so bar 2 has 30 announced as 51 points (180 up to 129) and 20 estimated as 34 more
    // (up to 95). Paid and announced pieces exist even at zero height, the estimated one only with
    // a value. A piece is rounded when nothing with height lies above it, which is why both pieces
    // of the empty bar 4 are.
    struct Peca {
        int barra;
        Parte parte;
        QRectF r;
        bool arredondada;
    } esperadas[] = {
        { 0, Parte::pago, QRectF(16, 10, 48, 170), true },
        { 0, Parte::anunciado, QRectF(16, 10, 48, 0), true },
        { 1, Parte::pago, QRectF(96, 95, 48, 85), false },
        { 1, Parte::anunciado, QRectF(96, 10, 48, 85), true },
        { 2, Parte::pago, QRectF(176, 180, 48, 0), false },
        { 2, Parte::anunciado, QRectF(176, 129, 48, 51), false },
        { 2, Parte::estimado, QRectF(176, 95, 48, 34), true },
        { 3, Parte::pago, QRectF(256, 180, 48, 0), false },
        { 3, Parte::anunciado, QRectF(256, 180, 48, 0), false },
        { 3, Parte::estimado, QRectF(256, 112, 48, 68), true },
        { 4, Parte::pago, QRectF(336, 180, 48, 0), true },
        { 4, Parte::anunciado, QRectF(336, 180, 48, 0), true },
    };
    // Five bars with two pieces each, plus the two estimates, make 12.
    ASSERT_EQ(g.pecas.size(), std::size(esperadas));
    for (size_t i = 0; i < std::size(esperadas); ++i) {
        const auto& e = esperadas[i];
        const GeometriaBarras::Peca& p = g.pecas.at(qsizetype(i));
        EXPECT_EQ(p.barra, e.barra) << i;
        EXPECT_EQ(p.parte, e.parte) << i;
        EXPECT_NEAR(p.r.left(), e.r.left(), 1e-9) << i;
        EXPECT_NEAR(p.r.top(), e.r.top(), 1e-9) << i;
        EXPECT_NEAR(p.r.width(), e.r.width(), 1e-9) << i;
        EXPECT_NEAR(p.r.height(), e.r.height(), 1e-9) << i;
        EXPECT_EQ(p.arredondada, e.arredondada) << i;
    }

    // The grid lines sit on the values; "today" closes the current month.
    ASSERT_EQ(g.linhas.size(), 3);
    // Each line pairs a value with its y, which grows downwards: 0 sits at the bottom edge 180 and
    // 100 at the top edge 10.
    EXPECT_EQ(g.linhas.at(0), std::make_pair(0.0, 180.0));
    EXPECT_EQ(g.linhas.at(2), std::make_pair(100.0, 10.0));
    // The current month is index 2, so its right edge is 3 × 80 = 240.
    EXPECT_EQ(g.xHoje, 240.0);
    EXPECT_EQ(GeometriaBarras::calcular(barras, QSizeF(500, 200), { 100, 20, 10 }, GeometriaBarras::escala(100),
                  barras.at(2).mes, false)
                  .xHoje,
        std::nullopt);

    // No bars: an empty plot that still has its grid.
    const auto vazia
        = GeometriaBarras::calcular({}, QSizeF(500, 200), { 100, 20, 10 }, GeometriaBarras::escala(0), {}, true);
    // The scale of 0 has one mark, hence one line. The "today" flag is on here, yet without bars
    // there is no month to close.
    EXPECT_TRUE(vazia.pecas.isEmpty());
    EXPECT_EQ(vazia.linhas.size(), 1);
    EXPECT_EQ(vazia.xHoje, std::nullopt);
}

TEST(GeometriaBarras, ManyNarrowBarsStayInsideTheirMonths)
{
    QList<Barra> barras;
    // Fifty years of months from January 1980: i = 12 gives January 1981. The values run from 0 to
    // 6, the maximum given to the scale.
    for (int i = 0; i < 600; ++i)
        barras.append({ meiaNoiteSP(1980 + i / 12, i % 12 + 1, 1), double(i % 7), 0, 0 });
    const auto g = GeometriaBarras::calcular(barras, QSizeF(700, 190), { 60, 18, 7 }, GeometriaBarras::escala(6),
        barras.last().mes, false);
    // Two pieces for each of the 600 bars, as none has an estimate. With 640 points of plot a
    // month gets about 1.07.
    ASSERT_EQ(g.pecas.size(), 1200);
    for (const GeometriaBarras::Peca& p : g.pecas) {
        EXPECT_GE(p.r.left(), g.area.left() + p.barra * g.passo - 1e-9);
        EXPECT_LE(p.r.right(), g.area.left() + (p.barra + 1) * g.passo + 1e-9);
        EXPECT_GT(p.r.width(), 0);
    }
}

TEST(GeometriaBarras, MonthLabelsEveryKMonthsWithoutOverlapping)
{
    struct Caso {
        qsizetype barras;
        // The pairs sit on both sides of each limit: up to 8 bars each month is labelled, from 9
        // to 14 every second one, from 15 every third.
        int k;
    } passos[] = { { 0, 1 }, { 8, 1 }, { 9, 2 }, { 14, 2 }, { 15, 3 }, { 600, 3 } };
    for (const Caso& c : passos)
        EXPECT_EQ(GeometriaBarras::passoRotulos(c.barras), c.k) << c.barras;

    using R = GeometriaBarras::Rotulo;
    // Every month with room to spare; a span of k months otherwise, the last
    // one cut at the end.
    EXPECT_EQ(GeometriaBarras::rotulos(8, 60, 40), (QList<R> { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 },
                                                       { 5, 1 }, { 6, 1 }, { 7, 1 } }));
    // Nine months in steps of two leave a single month for the last label, so its span is 1 and
    // not 2.
    EXPECT_EQ(GeometriaBarras::rotulos(9, 60, 40), (QList<R> { { 0, 2 }, { 2, 2 }, { 4, 2 }, { 6, 2 }, { 8, 1 } }));
    EXPECT_EQ(GeometriaBarras::rotulos(16, 40, 40),
        (QList<R> { { 0, 3 }, { 3, 3 }, { 6, 3 }, { 9, 3 }, { 12, 3 }, { 15, 1 } }));

    // Too little room for every k-th month: the ones that would overlap go.
    const QList<R> longos = GeometriaBarras::rotulos(600, 1.1, 40);
    // Every third month is only 3.3 points from the next, far below the 40 asked for. Twelve such
    // steps give 39.6 and thirteen give 42.9, so the labels kept are 39 months apart.
    ASSERT_GT(longos.size(), 5);
    for (qsizetype i = 0; i < longos.size(); ++i) {
        EXPECT_EQ(longos.at(i).barra % 3, 0);
        if (i > 0) {
            // A label is centred on its span, so distances are measured between centres: first bar
            // plus half the months, times the width of a month.
            const double antes = (longos.at(i - 1).barra + longos.at(i - 1).meses / 2.0) * 1.1;
            const double agora = (longos.at(i).barra + longos.at(i).meses / 2.0) * 1.1;
            EXPECT_GE(agora - antes, 40.0);
        }
    }
}

TEST(GeometriaBarras, FadingAndTheBarUnderThePointer)
{
    // Each part fades by its own amount, the paid one furthest; without fading all three are fully
    // opaque.
    struct Caso {
        Parte parte;
        bool esmaecida;
        double opacidade;
    } casos[] = {
        { Parte::pago, false, 1 },
        { Parte::anunciado, false, 1 },
        { Parte::estimado, false, 1 },
        { Parte::pago, true, 0.35 },
        { Parte::anunciado, true, 0.4 },
        { Parte::estimado, true, 0.5 },
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(GeometriaBarras::opacidade(c.parte, c.esmaecida), c.opacidade);

    // The area starts at x = 10, so the offset has to be subtracted before dividing by 80. A month
    // owns its left edge but not its right: 90 is already bar 1, and 410, the end of the plot, is
    // no bar.
    const QRectF area(10, 0, 400, 100);
    struct Ponto {
        double x;
        std::optional<int> barra;
    } pontos[] = { { 9.9, std::nullopt }, { 10, 0 }, { 89.9, 0 }, { 90, 1 }, { 409.9, 4 }, { 410, std::nullopt } };
    for (const Ponto& p : pontos)
        EXPECT_EQ(GeometriaBarras::barraEm(area, 80, 5, p.x), p.barra) << p.x;
    // No bars and a step of zero must give no bar rather than a division by zero.
    EXPECT_EQ(GeometriaBarras::barraEm(area, 0, 0, 50), std::nullopt);
}

TEST(GeometriaBarras, OnlyTheTopCornersAreRounded)
{
    // Rounding removes the corner but must not change the bounds, which is why the bounding box is
    // compared exactly.
    const QRectF r(0, 0, 20, 40);
    const QPainterPath redonda = GeometriaBarras::forma(r, true);
    const QPainterPath reta = GeometriaBarras::forma(r, false);
    EXPECT_EQ(redonda.boundingRect(), r);
    // The top corner is cut, the bottom one is not.
    EXPECT_FALSE(redonda.contains(QPointF(0.2, 0.2)));
    EXPECT_TRUE(redonda.contains(QPointF(0.2, 39.8)));
    EXPECT_TRUE(reta.contains(QPointF(0.2, 0.2)));
    // A piece lower than the radius is not bent past its height.
    EXPECT_EQ(GeometriaBarras::forma(QRectF(0, 0, 20, 1.5), true).boundingRect(), QRectF(0, 0, 20, 1.5));
    // A piece without height, as for a month with no payment, yields an empty path, so nothing is
    // drawn for it.
    EXPECT_TRUE(GeometriaBarras::forma(QRectF(0, 0, 20, 0), true).isEmpty());
}

} // namespace
