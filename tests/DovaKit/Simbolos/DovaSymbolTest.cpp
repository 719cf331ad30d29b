#include "Simbolos/DovaSymbol.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(DovaSymbolTest, TheKitCarriesEverySymbolItsViewsAndPanesName)
{
    const char* usados[] = {
        "globe",
        "questionmark.circle",
        "hand.raised",
        "doc.text",
        "arrow.up.right",
        "chevron.up.chevron.down",
        "checkmark",
        "person.crop.circle",
        "gearshape",
        "bell.badge",
        "questionmark.bubble",
        "info.circle",
        "chart.line.uptrend.xyaxis", // the first-run introduction's steps
        "dollarsign.circle",
        "newspaper",
        // the main window's pages, toolbar, menus and sign-in
        "square.grid.2x2",
        "chart.pie",
        "bell",
        "plus",
        "plus.circle",
        "minus.circle",
        "arrow.left.arrow.right",
        "arrow.clockwise",
        "sparkles",
        "sidebar.left",
        "sidebar.right",
        "magnifyingglass",
        "building.columns",
        "square.stack.3d.up",
        "banknote",
        "bitcoinsign.circle",
        "square.and.arrow.down",
        "apple.logo",
        "envelope",
        "person.crop.circle.badge.plus",
        // the components: states, error strip, lock, stage badges, term labels
        "exclamationmark.triangle",
        "exclamationmark.triangle.fill",
        "xmark",
        "lock.fill",
        "arrow.down.right",
        // the Portfolio page: header chevrons, disclosure, group and filter buttons
        "chevron.up",
        "chevron.down",
        "chevron.right",
        "rectangle.expand.vertical",
        "rectangle.compress.vertical",
        "xmark.circle.fill",
        // the tray popover's button and bell
        "rectangle.stack",
        "bell.badge",
        // the settings panes: the signed-in account, the support chat
        "person.crop.circle.fill",
        "message",
        // the inspector: row actions, a closed position
        "ellipsis.circle",
        "archivebox",
        // the Alerts page: the groups' symbols
        "flag",
        "calendar",
        // the statement import sheet
        "doc.badge.plus",
        "tablecells",
        // the Net worth page: indices unavailable
        "wifi.exclamationmark",
    };
    for (const char* nome : usados)
        EXPECT_TRUE(DovaSymbol::existe(QString::fromUtf8(nome))) << nome;
    EXPECT_EQ(DovaSymbol::nomes().size(), 56);
    EXPECT_FALSE(DovaSymbol::existe(QStringLiteral("star.fill")));
    EXPECT_FALSE(DovaSymbol::existe(QString()));
    EXPECT_FALSE(DovaSymbol::existe(QStringLiteral("../simbolos/globe")));
}

TEST(DovaSymbolTest, DrawsInTheColourGivenAtTheSizeAndScaleAsked)
{
    const QColor cor(52, 153, 255);
    const QPixmap imagem = DovaSymbol::pixmap(QStringLiteral("globe"), cor, 16, 2.0);
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.size(), QSize(32, 32));
    EXPECT_EQ(imagem.devicePixelRatio(), 2.0);

    // Every drawn pixel is the colour (at some coverage); the rest is clear.
    const QImage pixels = imagem.toImage().convertToFormat(QImage::Format_ARGB32);
    int tinta = 0;
    int transparentes = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor p = pixels.pixelColor(x, y);
            if (p.alpha() == 0) {
                ++transparentes;
                continue;
            }
            ++tinta;
            if (p.alpha() == 255) {
                EXPECT_EQ(p.rgb(), cor.rgb());
            }
        }
    EXPECT_GT(tinta, 30);
    EXPECT_GT(transparentes, 300);

    // The same symbol in another colour is another picture.
    const QImage vermelho = DovaSymbol::pixmap(QStringLiteral("globe"), Qt::red, 16, 2.0).toImage();
    EXPECT_NE(vermelho, imagem.toImage());
}

TEST(DovaSymbolTest, ReadAheadEveryDrawingOnceAndDrawsAsBefore)
{
    const QString nome = QStringLiteral("chart.pie");
    const QImage antes = DovaSymbol::pixmap(nome, Qt::black, 16, 1.0).toImage();
    ASSERT_FALSE(antes.isNull());
    // Every other symbol once (that one was read to draw it), then nothing.
    int lidos = 0;
    while (DovaSymbol::lerAdiante())
        ++lidos;
    EXPECT_EQ(lidos, DovaSymbol::nomes().size() - 1);
    EXPECT_FALSE(DovaSymbol::lerAdiante());
    // Drawn again from the drawing kept, it is the same picture.
    QPixmapCache::clear();
    EXPECT_EQ(DovaSymbol::pixmap(nome, Qt::black, 16, 1.0).toImage(), antes);
}

TEST(DovaSymbolTest, UnknownNamesAndBadSizesDrawNothing)
{
    EXPECT_TRUE(DovaSymbol::pixmap(QStringLiteral("nope"), Qt::black, 16, 1).isNull());
    EXPECT_TRUE(DovaSymbol::pixmap(QStringLiteral("globe"), Qt::black, 0, 1).isNull());
    EXPECT_TRUE(DovaSymbol::pixmap(QStringLiteral("globe"), Qt::black, 100000, 1).isNull());
    // A scale that is not a number is drawn at 1.
    EXPECT_EQ(DovaSymbol::pixmap(QStringLiteral("globe"), Qt::black, 10, std::nan("")).size(), QSize(10, 10));

    QImage alvo(20, 20, QImage::Format_ARGB32_Premultiplied);
    alvo.fill(Qt::transparent);
    QPainter p(&alvo);
    DovaSymbol::desenhar(p, QStringLiteral("nope"), Qt::black, QRectF(0, 0, 20, 20));
    DovaSymbol::desenhar(p, QStringLiteral("checkmark"), Qt::black, QRectF(0, 0, 0, 20));
    p.end();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(alvo.pixelColor(x, y).alpha(), 0);
}

TEST(DovaSymbolTest, ThePaletteIconFollowsTheApplicationPalette)
{
    const QIcon icone = DovaSymbol::iconeDaPaleta(QStringLiteral("plus"), QPalette::ButtonText);
    EXPECT_FALSE(icone.isNull());
    EXPECT_TRUE(DovaSymbol::iconeDaPaleta(QStringLiteral("no.such.symbol")).isNull());
    const auto corCentral = [&](QIcon::Mode modo) {
        return icone.pixmap(QSize(24, 24), 1.0, modo).toImage().pixelColor(12, 12);
    };
    const QPalette antes = QGuiApplication::palette();
    QPalette p = antes;
    p.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::green);
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::yellow);
    QGuiApplication::setPalette(p);
    EXPECT_EQ(corCentral(QIcon::Normal).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(corCentral(QIcon::Disabled).rgb(), QColor(Qt::green).rgb());
    // On a highlighted menu item, in the highlighted text's colour.
    EXPECT_EQ(corCentral(QIcon::Selected).rgb(), QColor(Qt::yellow).rgb());
    p.setColor(QPalette::Active, QPalette::ButtonText, Qt::blue);
    QGuiApplication::setPalette(p);
    EXPECT_EQ(corCentral(QIcon::Normal).rgb(), QColor(Qt::blue).rgb());
    QGuiApplication::setPalette(antes);
}

} // namespace

// Read ahead on another thread while the interface's draws its own: each
// drawing is kept once, whichever read it first, and draws as before.
TEST(DovaSymbolTest, ReadsAheadOnAnotherThreadBesideTheInterfacesDraws)
{
    const QStringList nomes = DovaSymbol::nomes();
    std::thread outra([] { DovaSymbol::lerTodos(); });
    QList<QImage> aqui;
    for (const QString& nome : nomes)
        aqui.append(DovaSymbol::pixmap(nome, Qt::black, 16, 1.0).toImage());
    outra.join();
    EXPECT_FALSE(DovaSymbol::lerAdiante());
    QPixmapCache::clear();
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        EXPECT_FALSE(aqui[i].isNull()) << nomes[i].toStdString();
        EXPECT_EQ(DovaSymbol::pixmap(nomes[i], Qt::black, 16, 1.0).toImage(), aqui[i]) << nomes[i].toStdString();
    }
}
