#include "Bandeja/MenuBarIcon.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void esperarRetangulo(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 0.001);
    EXPECT_NEAR(r.y(), y, 0.001);
    EXPECT_NEAR(r.width(), w, 0.001);
    EXPECT_NEAR(r.height(), h, 0.001);
}

// The pixel under a point of the canvas.
QColor em(const QImage& imagem, double x, double y)
{
    const qreal dpr = imagem.devicePixelRatio();
    return imagem.pixelColor(int(std::floor(x * dpr)), int(std::floor(y * dpr)));
}

TEST(MenuBarIconTest, TheClaspTheHoleAndTheLettersBox)
{
    esperarRetangulo(MenuBarIcon::retanguloFecho(0), 11.448, 6.373, 5.015, 3.582);
    esperarRetangulo(MenuBarIcon::retanguloFecho(0.9), 10.548, 5.473, 6.815, 5.382);
    esperarRetangulo(MenuBarIcon::furo(), 13.454, 7.304, 1.719, 1.719);
    esperarRetangulo(MenuBarIcon::caixaLetra(), 3.567, 3.030, 9.552, 11.940);
    EXPECT_NEAR(MenuBarIcon::larguraTraco, 4.060, 0.001);

    // The hole sits on the clasp's middle line.
    EXPECT_NEAR(MenuBarIcon::furo().center().x(), 14.313, 0.001);
    EXPECT_NEAR(MenuBarIcon::furo().center().y(), 8.164, 0.001);
    EXPECT_NEAR(MenuBarIcon::retanguloFecho(0).center().y(), 8.164, 0.001);

    // The letter's centre line fills its box exactly: the stem on the left
    // edge, the bowl touching the right one.
    const QRectF limites = MenuBarIcon::letra().boundingRect();
    esperarRetangulo(limites, 3.567, 3.030, 9.552, 11.940);
    EXPECT_TRUE(MenuBarIcon::letra().contains(QPointF(5, 9)));

    // The clasp: square on the right, round on the left.
    const QPainterPath fecho = MenuBarIcon::fecho(0);
    esperarRetangulo(fecho.boundingRect(), 11.448, 6.373, 5.015, 3.582);
    EXPECT_TRUE(fecho.contains(QPointF(16.40, 6.40)));
    EXPECT_FALSE(fecho.contains(QPointF(11.50, 6.42)));
}

TEST(MenuBarIconTest, TheCountersTextAndPill)
{
    struct Caso {
        int contador;
        const char* texto;
    };
    for (const Caso& c : { Caso { -3, "" }, Caso { 0, "" }, Caso { 1, "1" }, Caso { 9, "9" },
             Caso { 10, "9+" }, Caso { 1000, "9+" } })
        EXPECT_EQ(MenuBarIcon::textoContador(c.contador), QString::fromUtf8(c.texto)) << c.contador;

    struct Pilula {
        double larguraTexto;
        double largura;
    };
    for (const Pilula& c : { Pilula { 0, 11 }, Pilula { 5.5, 11 }, Pilula { 6, 11 }, Pilula { 6.5, 11.5 },
             Pilula { 10.25, 15.25 } }) {
        const QRectF r = MenuBarIcon::pilula(c.larguraTexto);
        esperarRetangulo(r, 19, 3.5, c.largura, 11);
        EXPECT_EQ(MenuBarIcon::tamanho(3, c.larguraTexto), QSizeF(19 + c.largura, 18));
    }
    EXPECT_EQ(MenuBarIcon::tamanho(0, 40), QSizeF(18, 18));
    EXPECT_EQ(MenuBarIcon::tamanho(-1, 40), QSizeF(18, 18));

    EXPECT_EQ(MenuBarIcon::fonteContador().pixelSize(), 9);
    EXPECT_EQ(MenuBarIcon::fonteContador().weight(), QFont::Bold);
}

TEST(MenuBarIconTest, TheDrawingCutsTheGapAndTheHoleOutOfTheStroke)
{
    const QImage imagem = MenuBarIcon::desenho(std::nullopt, 8);
    EXPECT_EQ(imagem.size(), QSize(144, 144));
    EXPECT_EQ(imagem.deviceIndependentSize(), QSizeF(18, 18));

    // Stem and clasp are drawn, black for a template.
    EXPECT_EQ(em(imagem, 3.6, 9.0), QColor(Qt::black));
    EXPECT_EQ(em(imagem, 12.5, 8.9), QColor(Qt::black));
    // On the bowl's stroke but inside the clasp's margin: cut away.
    EXPECT_EQ(em(imagem, 14.0, 5.8).alpha(), 0);
    EXPECT_EQ(em(imagem, 13.0, 5.0).alpha(), 255); // beside that margin
    // The hole, and the corners outside the letter.
    EXPECT_EQ(em(imagem, 14.313, 8.164).alpha(), 0);
    EXPECT_EQ(em(imagem, 0.3, 0.3).alpha(), 0);
    EXPECT_EQ(em(imagem, 17.7, 17.7).alpha(), 0);
    // The bowl away from the clasp stays.
    EXPECT_EQ(em(imagem, 7.15, 3.03).alpha(), 255);
}

TEST(MenuBarIconTest, AColourIsDrawnAsGiven)
{
    const QColor laranja(0xC9, 0x34, 0x00);
    const QImage imagem = MenuBarIcon::desenho(laranja, 2);
    EXPECT_EQ(em(imagem, 3.6, 9.0), laranja);
    EXPECT_EQ(em(imagem, 12.5, 8.9), laranja);
    EXPECT_TRUE((MenuBarIcon::Aspecto { std::nullopt, 0 }).modelo());
    EXPECT_FALSE((MenuBarIcon::Aspecto { laranja, 0 }).modelo());
}

TEST(MenuBarIconTest, ACountAddsThePillWithTheDigitsCutOut)
{
    // No count: exactly the plain icon.
    EXPECT_EQ(MenuBarIcon::comContador(0, std::nullopt, 2), MenuBarIcon::desenho(std::nullopt, 2));
    EXPECT_EQ(MenuBarIcon::comContador(-2, std::nullopt, 2).size(), QSize(36, 36));

    const QImage quatro = MenuBarIcon::comContador(4, std::nullopt, 4);
    EXPECT_EQ(quatro.deviceIndependentSize().height(), 18);
    // One digit: about the pill's least width.
    EXPECT_GE(quatro.deviceIndependentSize().width(), 30);
    EXPECT_LT(quatro.deviceIndependentSize().width(), 32);
    // The plain icon on the left, the pill's round end on the right of it.
    EXPECT_EQ(em(quatro, 3.6, 9.0), QColor(Qt::black));
    EXPECT_EQ(em(quatro, 20.2, 9.0).alpha(), 255);
    EXPECT_EQ(em(quatro, 18.5, 9.0).alpha(), 0);
    EXPECT_EQ(em(quatro, 24.5, 2.0).alpha(), 0);
    // Some of the pill is cut away by the digit.
    int cortados = 0;
    for (double x = 21.5; x < 27.5; x += 0.25)
        for (double y = 5.5; y < 12.5; y += 0.25)
            cortados += em(quatro, x, y).alpha() == 0 ? 1 : 0;
    EXPECT_GT(cortados, 10);

    // Ten and more read "9+", which is wider than one digit.
    const QImage muitos = MenuBarIcon::comContador(12, std::nullopt, 1);
    EXPECT_GT(muitos.deviceIndependentSize().width(), 30);
}

TEST(MenuBarIconTest, TheTraysSquareFitsTheCanvasAndTintsATemplate)
{
    const QColor branco(Qt::white);
    const QImage simples = MenuBarIcon::quadrado({ std::nullopt, 0 }, 36, branco);
    EXPECT_EQ(simples.size(), QSize(36, 36));
    EXPECT_EQ(simples.pixelColor(int(3.6 * 2), 18), branco);

    const QColor azul(0x1F, 0x6B, 0xD1);
    const QImage colorido = MenuBarIcon::quadrado({ azul, 0 }, 36, branco);
    EXPECT_EQ(colorido.pixelColor(int(3.6 * 2), 18), azul);

    // In the tray's square the count is a badge half the icon high on its
    // lower right corner, with a clear margin around it; the icon keeps its
    // full size.
    esperarRetangulo(MenuBarIcon::seloQuadrado(6.25), 8.75, 9, 9.25, 9);
    esperarRetangulo(MenuBarIcon::seloQuadrado(0), 9, 9, 9, 9);
    const QImage contador = MenuBarIcon::quadrado({ std::nullopt, 3 }, 36, branco);
    EXPECT_EQ(contador.size(), QSize(36, 36));
    EXPECT_EQ(contador.pixelColor(int(3.6 * 2), 10), branco); // the stem, as without a count
    const QRectF selo = MenuBarIcon::seloQuadrado(
        QFontMetricsF(MenuBarIcon::fonteSelo()).horizontalAdvance(QStringLiteral("3")));
    EXPECT_EQ(em(contador, 0, 0), QColor(0, 0, 0, 0));
    EXPECT_EQ(contador.pixelColor(int((selo.left() + 0.6) * 2), int(selo.center().y() * 2)), branco);
    // Its margin is cut out of the letter's stroke; the stroke beside it stays.
    EXPECT_LT(contador.pixelColor(int((selo.left() - 0.5) * 2), int(selo.center().y() * 2)).alpha(), 40);
    EXPECT_EQ(contador.pixelColor(5 * 2, 15 * 2).alpha(), 255);
    int cortados = 0; // the digit cut out of the badge
    for (int x = int(selo.left() * 2); x < 36; ++x)
        for (int y = int(selo.top() * 2); y < 36; ++y)
            cortados += contador.pixelColor(x, y).alpha() == 0 ? 1 : 0;
    EXPECT_GT(cortados, 10);

    const QIcon icone = MenuBarIcon::icone({ std::nullopt, 0 }, branco);
    EXPECT_TRUE(icone.availableSizes().contains(QSize(22, 22)));
    EXPECT_TRUE(icone.availableSizes().contains(QSize(48, 48)));
}

TEST(MenuBarIconTest, ABetaIdentifierEndsWithDotBeta)
{
    EXPECT_TRUE(MenuBarIcon::ehBeta(QStringLiteral("com.hollin.dova.carteira.beta")));
    EXPECT_FALSE(MenuBarIcon::ehBeta(QStringLiteral("com.hollin.dova.carteira")));
    EXPECT_FALSE(MenuBarIcon::ehBeta(QStringLiteral("com.hollin.dova.carteira.Beta")));
    EXPECT_FALSE(MenuBarIcon::ehBeta(QString()));
}

// At the tray's usual sizes the badge takes at most about half the icon and
// leaves most of the mark in view, "9+" included (a badge as tall as the
// canvas' pill left under half of it).
TEST(MenuBarIconTest, TheBadgeLeavesTheMarkRecognisable)
{
    const QColor branco(Qt::white);
    for (int ladoPx : { 18, 22 }) {
        const QImage simples = MenuBarIcon::quadrado({ std::nullopt, 0 }, ladoPx, branco);
        for (int contagem : { 3, 12 }) {
            const QImage comSelo = MenuBarIcon::quadrado({ std::nullopt, contagem }, ladoPx, branco);
            const double texto = QFontMetricsF(MenuBarIcon::fonteSelo())
                                     .horizontalAdvance(MenuBarIcon::textoContador(contagem));
            const QRectF selo = MenuBarIcon::seloQuadrado(texto);
            EXPECT_LE(selo.width() * selo.height(), 0.35 * MenuBarIcon::lado * MenuBarIcon::lado) << contagem;
            EXPECT_LE(selo.height(), MenuBarIcon::lado / 2) << contagem;
            int tinta = 0;
            int mantida = 0;
            for (int y = 0; y < ladoPx; ++y)
                for (int x = 0; x < ladoPx; ++x)
                    if (simples.pixelColor(x, y).alpha() > 128) {
                        ++tinta;
                        mantida += comSelo.pixelColor(x, y) == simples.pixelColor(x, y) ? 1 : 0;
                    }
            EXPECT_GE(mantida, 0.7 * tinta) << ladoPx << " px, count " << contagem;
        }
    }
}

} // namespace
