/*
 * Checks that the symbols used by the interface exist and that they are drawn in the right size
 * and colour. Names are looked up with existe, then imagem is rendered and inspected pixel by
 * pixel, and finally icone is tested against a changed application palette. The drawing tests need
 * a running QGuiApplication, since they create pixmaps and read the palette.
 */
#include "Simbolos/Simbolos.h"

#include "Janela/Pagina.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(Simbolos, EverySymbolTheWindowNamesExists)
{
    QStringList nomes;
    for (Pagina p : Pagina::todos())
        nomes << p.simbolo();
    nomes << QStringLiteral("plus") << QStringLiteral("arrow.left.arrow.right") << QStringLiteral("sparkles")
          << QStringLiteral("arrow.clockwise") << QStringLiteral("sidebar.left")
          << QStringLiteral("sidebar.right") << QStringLiteral("plus.circle")
          << QStringLiteral("minus.circle") << QStringLiteral("building.columns")
          << QStringLiteral("square.stack.3d.up") << QStringLiteral("banknote")
          << QStringLiteral("bitcoinsign.circle") << QStringLiteral("square.and.arrow.down")
          << QStringLiteral("apple.logo") << QStringLiteral("globe") << QStringLiteral("envelope")
          << QStringLiteral("info.circle") << QStringLiteral("person.crop.circle.badge.plus")
          << QStringLiteral("magnifyingglass");
    for (const QString& n : nomes)
        EXPECT_TRUE(Simbolos::existe(n)) << n.toStdString();
    // Guards the loop above: it would prove nothing if existe answered true for everything.
    EXPECT_FALSE(Simbolos::existe(QStringLiteral("no.such.symbol")));
}

TEST(Simbolos, DrawsInTheGivenColourOnlyAtItsSizeAndRatio)
{
    const QColor cor(0x34, 0x99, 0xFF);
    const QPixmap pix = Simbolos::imagem(QStringLiteral("square.grid.2x2"), cor, 24, 2.0);
    // Size is given in points and the picture holds device pixels: 24 at ratio 2.0 makes 48.
    EXPECT_EQ(pix.size(), QSize(48, 48));
    EXPECT_EQ(pix.devicePixelRatio(), 2.0);
    const QImage img = pix.toImage();
    int pintados = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Smoothed edges are partly transparent, and their stored colour can be off by
            // rounding, so just the opaque pixels are compared. The count afterwards makes sure
            // that a blank picture cannot pass.
            if (c.alpha() == 255) {
                ++pintados;
                EXPECT_EQ(c.rgb(), cor.rgb());
            }
        }
    EXPECT_GT(pintados, 100);

    // An unknown name or an absurd size gives an empty picture, never a crash.
    EXPECT_TRUE(Simbolos::imagem(QStringLiteral("nada"), cor, 16).toImage().pixelColor(8, 8).alpha() == 0);
    EXPECT_EQ(Simbolos::imagem(QStringLiteral("plus"), cor, -5).size(), QSize(0, 0));
    // A ratio that is not a number falls back to 1.0.
    EXPECT_EQ(Simbolos::imagem(QStringLiteral("plus"), cor, 16, std::nan("")).devicePixelRatio(), 1.0);
}

TEST(Simbolos, TheIconFollowsTheApplicationPalette)
{
    // The icon is made before the palette changes, so the checks below pass only if it looks up
    // its colour when drawn.
    const QIcon icone = Simbolos::icone(QStringLiteral("plus"), QPalette::ButtonText);
    EXPECT_FALSE(icone.isNull());
    // Reads the middle pixel, where the two strokes of the plus cross. Ratio 1.0 makes points and
    // pixels the same, so (12, 12) is the centre of 24 by 24.
    const auto corCentral = [&](QIcon::Mode modo) {
        return icone.pixmap(QSize(24, 24), 1.0, modo).toImage().pixelColor(12, 12);
    };
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::green);
    QGuiApplication::setPalette(p);
    EXPECT_EQ(corCentral(QIcon::Normal).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(corCentral(QIcon::Disabled).rgb(), QColor(Qt::green).rgb());
}

} // namespace
