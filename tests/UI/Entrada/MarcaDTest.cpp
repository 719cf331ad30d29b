#include "Entrada/MarcaD.h"

#include "Aparencia/AjustesDesktop.h"
#include "Esperar.h"

#include <QIcon>
#include <QImage>
#include <QLineF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(MarcaD, GeometryInA180PointFrame)
{
    const MarcaD::Geometria g = MarcaD::geometria(QSizeF(180, 180));
    EXPECT_DOUBLE_EQ(g.larguraLinha, 30.6);
    EXPECT_DOUBLE_EQ(g.fecho.width(), 37.8);
    EXPECT_DOUBLE_EQ(g.fecho.height(), 27);
    EXPECT_DOUBLE_EQ(g.fecho.x(), 113.4);
    EXPECT_DOUBLE_EQ(g.fecho.y(), 72);
    EXPECT_DOUBLE_EQ(g.raioFecho, 7.2);
    EXPECT_DOUBLE_EQ(g.linhaFecho, 1.44);
    EXPECT_NEAR(g.circulo.x(), 128.88, 1e-9);
    EXPECT_NEAR(g.circulo.y(), 79.38, 1e-9);
    EXPECT_NEAR(g.circulo.width(), 12.24, 1e-9);
    EXPECT_NEAR(g.inicioGradiente.x(), 46.8, 1e-9);
    EXPECT_NEAR(g.inicioGradiente.y(), 147.6, 1e-9);
    EXPECT_NEAR(g.fimGradiente.x(), 136.8, 1e-9);
    EXPECT_NEAR(g.fimGradiente.y(), 36, 1e-9);
}

TEST(MarcaD, TheSquareIsTheLargestThatFitsCentred)
{
    const MarcaD::Geometria g = MarcaD::geometria(QSizeF(300, 200));
    EXPECT_EQ(g.quadro, QRectF(50, 0, 200, 200));
    EXPECT_DOUBLE_EQ(g.fecho.x(), 50 + 126);
    // A tiny mark keeps a visible clasp line.
    EXPECT_DOUBLE_EQ(MarcaD::geometria(QSizeF(20, 20)).linhaFecho, 0.5);
    EXPECT_EQ(MarcaD::geometria(QSizeF(0, 10)).unidade, 0);
}

TEST(MarcaD, TheClaspGrowsIntoPlaceFromTheUpperLeft)
{
    const QRectF repouso(113.4, 72, 37.8, 27);
    EXPECT_EQ(MarcaD::fechoEm(repouso, QPointF(0, 0), 1), repouso);
    // At 0 it is 85% of its size, pulled towards (0.73 w, 0.47 h) = (27.594, 12.69).
    const QRectF inicio = MarcaD::fechoEm(repouso, QPointF(0, 0), 0);
    EXPECT_NEAR(inicio.width(), 32.13, 1e-9);
    EXPECT_NEAR(inicio.x(), 27.594 + 0.85 * (113.4 - 27.594), 1e-9);
    EXPECT_NEAR(inicio.y(), 12.69 + 0.85 * (72 - 12.69), 1e-9);
}

TEST(FitaD, ThePathIsOneOpenPolylineScaledToTheShorterSide)
{
    const QPainterPath p = FitaD::caminho(QRectF(10, 20, 200, 400));
    ASSERT_EQ(p.elementCount(), FitaD::pontos().size());
    EXPECT_TRUE(p.elementAt(0).isMoveTo());
    for (int i = 1; i < p.elementCount(); ++i)
        EXPECT_TRUE(p.elementAt(i).isLineTo());
    const QPointF primeiro = FitaD::pontos().first();
    EXPECT_EQ(QPointF(p.elementAt(0)), QPointF(10, 20) + primeiro * 2);
    for (const QPointF& q : FitaD::pontos())
        EXPECT_TRUE(QRectF(0, 0, 100, 100).contains(q));
}

// The letter is smooth: it turns sharply only at the stem's two corners, and
// its end comes back to where the stem began, so the round ends make one
// corner instead of a notch at the foot.
TEST(FitaD, TheLetterTurnsSharplyOnlyAtTheStemsCornersAndEndsWhereItBegan)
{
    const QList<QPointF>& p = FitaD::pontos();
    ASSERT_GE(p.size(), 4);
    EXPECT_EQ(p.first(), p.last());
    // Round the closed letter: every vertex, the start (where the end comes
    // back) included.
    const qsizetype n = p.size() - 1;
    int cantos = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QLineF chega(p[(i + n - 1) % n], p[i]);
        const QLineF sai(p[i], p[i + 1]);
        const double giro = std::abs(chega.angleTo(sai));
        if (std::min(giro, 360 - giro) > 6)
            ++cantos;
    }
    EXPECT_EQ(cantos, 2);
}

TEST(FitaD, TrimmingDrawsAFractionOfTheLength)
{
    const QRectF area(0, 0, 100, 100);
    EXPECT_TRUE(FitaD::aparado(area, 0).isEmpty());
    EXPECT_TRUE(FitaD::aparado(area, std::nan("")).isEmpty());
    const double total = FitaD::caminho(area).length();
    EXPECT_NEAR(FitaD::aparado(area, 0.5).length(), total / 2, 1e-6);
    EXPECT_NEAR(FitaD::aparado(area, 2).length(), total, 1e-6);
}

TEST(MarcaD, WithLessMotionTheMarkIsCompleteFromTheFirstFrame)
{
    AjustesDesktopFixos desktop;
    desktop.definirReduzirMovimento(true);
    MarcaD marca(false, desktop);
    marca.resize(180, 180);
    marca.show();
    EXPECT_EQ(marca.progresso(), 1);
    EXPECT_EQ(marca.fecho(), 1);

    // The ribbon's gradient and the clasp's circle are drawn at once.
    QImage img(180, 180, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    marca.render(&img);
    const MarcaD::Geometria g = MarcaD::geometria(QSizeF(180, 180));
    EXPECT_EQ(img.pixelColor(g.circulo.center().toPoint()), QColor(0x16, 0xCD, 0xA4));
    EXPECT_GT(img.pixelColor(QPoint(int(27 * 1.8), int(50 * 1.8))).alpha(), 200);

    // A ready ribbon is complete too.
    AjustesDesktopFixos animado;
    EXPECT_EQ(MarcaD(true, animado).inicio(), 1);
}

TEST(MarcaD, OtherwiseTheRibbonDrawsItselfOnceAndTheClaspFollows)
{
    AjustesDesktopFixos desktop;
    MarcaD marca(false, desktop);
    marca.resize(180, 180);
    EXPECT_EQ(marca.progresso(), 0);
    marca.show();
    EXPECT_EQ(marca.progresso(), 0);
    EXPECT_EQ(marca.fecho(), 0);
    ASSERT_TRUE(esperarAte([&] { return marca.progresso() > 0 && marca.fecho() == 0; }));
    ASSERT_TRUE(esperarAte([&] { return marca.progresso() == 1 && marca.fecho() == 1; }));

    // Shown again: no new animation.
    marca.hide();
    marca.show();
    EXPECT_EQ(marca.progresso(), 1);
    EXPECT_EQ(marca.fecho(), 1);
}

// The program's icon is the same mark, complete, on the screen's night sky:
// the tile's rounded corners stay clear, the stem and the clasp's circle show.
TEST(MarcaD, TheIconIsTheCompleteMarkOnARoundedTile)
{
    const QImage tile = MarcaD::ladrilho(100, 2.0);
    ASSERT_EQ(tile.size(), QSize(200, 200));
    EXPECT_EQ(tile.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(tile.pixelColor(100, 4).alpha(), 255);
    // The mark fills the tile less its 14 % margins.
    const double u = (100 - 2 * 14) / 100.0;
    const auto em
        = [&](double x, double y) { return tile.pixelColor(QPointF(14 + x * u, 14 + y * u).toPoint() * 2); };
    EXPECT_EQ(em(71.6 + 3.4, 44.1 + 3.4), QColor(0x16, 0xCD, 0xA4));
    EXPECT_NE(em(27, 50), em(40, 50)); // the stem against the sky

    const QIcon icone = MarcaD::icone();
    for (int lado : { 16, 32, 64, 128 })
        EXPECT_EQ(icone.pixmap(QSize(lado, lado)).size(), QSize(lado, lado)) << lado;
}

} // namespace
