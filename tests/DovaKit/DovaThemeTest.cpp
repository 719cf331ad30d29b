/*
 * Pins the look of the kit to fixed values: colours, radii, fonts, motion springs, and an edit
 * made to font files before use. Most tests walk a table of inputs and expected results, with
 * out-of-range numbers and NaN among them, because the helpers must give a usable value for any
 * input. Colours and motion also depend on outside state, so a palette, a widget or a desktop
 * settings object is passed in and changed between checks. The font edit is tried on small fonts
 * built in memory by fonteMinima and read back by selecaoDe.
 */
#include "Tokens/DovaTheme.h"

#include "Aparencia/AjustesDesktop.h"

#include <QFontInfo>
#include <QPalette>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// NaN fails every ordinary comparison, so a clamp made of plain less-than tests can let it
// through. The tests below fix its result for each helper: full opacity, white, the smallest
// radius and a zero duration.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(DovaThemeTest, ColoursAreTheKitValues)
{
    const struct {
        QColor cor;
        int r, g, b;
    } casos[] = {
        { DovaTheme::accent(), 52, 153, 255 },
        { DovaTheme::accentPale(), 207, 231, 255 },
        { DovaTheme::accentBright(), 127, 194, 255 },
        { DovaTheme::accentDeep(), 31, 107, 209 },
        { DovaTheme::surface(), 30, 30, 30 },
        { DovaTheme::surfaceRaised(), 50, 50, 50 },
        { DovaTheme::panel(), 0, 0, 0 },
        { DovaTheme::textPrimary(), 255, 255, 255 },
        { DovaTheme::textSecondary(), 148, 148, 148 },
        { DovaTheme::textDetail(), 189, 189, 189 },
        { DovaTheme::placeholder(), 47, 47, 47 },
        { DovaTheme::statusGranted(), 48, 209, 88 },
        { DovaTheme::statusDenied(), 255, 69, 58 },
    };
    for (const auto& c : casos) {
        // The colour's hex name is printed on failure, since the table rows carry no label.
        EXPECT_EQ(c.cor, QColor(c.r, c.g, c.b)) << c.cor.name().toStdString();
        EXPECT_EQ(c.cor.alpha(), 255);
    }
    // The accent again as one number: 52 * 65536 + 153 * 256 + 255 = 3447295, or 0x3499FF.
    EXPECT_EQ(DovaTheme::accentHex, 3447295u);
}

TEST(DovaThemeTest, ColourFromNumberIgnoresTheTopByte)
{
    // The top byte 0xAB is dropped and not read as alpha; opacity comes from the second argument.
    EXPECT_EQ(corHex(0xAB3499FF, 1.0), DovaTheme::accent());
    // Without a second argument the colour is opaque: 0xC7 is 199 and 0xBE is 190.
    EXPECT_EQ(corHex(0x00C7BE), QColor(0, 199, 190));
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(corHex(0xFFFFFF, 0.5).alpha(), 128);
    EXPECT_EQ(corHex(0xFFFFFF, 2.0).alpha(), 255);
    EXPECT_EQ(corHex(0xFFFFFF, -1.0).alpha(), 0);
    // NaN counts as opaque, so a bad opacity cannot make a colour vanish.
    EXPECT_EQ(corHex(0xFFFFFF, nan).alpha(), 255);
}

TEST(DovaThemeTest, WhiteToAccentClampsItsFraction)
{
    EXPECT_EQ(DovaTheme::whiteToAccent(-1), QColor(255, 255, 255));
    // NaN lands on the white end, the same as a fraction below zero.
    EXPECT_EQ(DovaTheme::whiteToAccent(nan), QColor(255, 255, 255));
    EXPECT_EQ(DovaTheme::whiteToAccent(2), DovaTheme::accent());
    EXPECT_EQ(DovaTheme::whiteToAccent(1), DovaTheme::accent());
    const QColor meio = DovaTheme::whiteToAccent(0.5);
    // Each channel is halfway between white and the accent: red (1 + 52/255) / 2 = 0.602, green (1
    // + 153/255) / 2 = 0.8, and blue stays at 1.
    EXPECT_NEAR(meio.redF(), 0.602, 0.001);
    EXPECT_NEAR(meio.greenF(), 0.8, 0.001);
    EXPECT_NEAR(meio.blueF(), 1.0, 0.001);
}

TEST(DovaRadiusTest, SnapsToTheNearestRadiusAndKeepsTheSmallerOnATie)
{
    // Ascending order matters to a reader of the table below: on a tie the earlier, smaller entry
    // is expected.
    EXPECT_EQ(DovaRadius::all, (std::array<double, 4> { 6, 10, 16, 26 }));
    const struct {
        double raio, esperado;
    } casos[] = {
        { 8, 6 },
        { 13, 10 },
        { 21, 16 },
        { 12, 10 },
        { 100, 26 },
        { -5, 6 },
        { 6, 6 },
        { 16, 16 },
        { 14, 16 },
        { 0, 6 },
        { 1e9, 26 },
        { nan, 6 },
    };
    // 8, 13 and 21 are the exact midpoints and go down to 6, 10 and 16. 14 is 4 away from 10 but 2
    // away from 16, so it goes up. Values beyond either end stop at 6 or 26.
    for (const auto& c : casos)
        EXPECT_EQ(DovaRadius::snapped(c.raio), c.esperado) << c.raio;
}

TEST(DovaThemeTest, FontsHaveTheKitSizesAndWeights)
{
    const struct {
        const char* nome;
        QFont fonte;
        int pixels;
        QFont::Weight peso;
    } casos[] = {
        { "title", DovaTheme::Font::title(), 26, QFont::Bold },
        { "button", DovaTheme::Font::button(), 13, QFont::Medium },
        { "rowTitle", DovaTheme::Font::rowTitle(), 13, QFont::Medium },
        { "grantLabel", DovaTheme::Font::grantLabel(), 12, QFont::DemiBold },
        { "rowDetail", DovaTheme::Font::rowDetail(), 11, QFont::Normal },
        { "passwordCaption", DovaTheme::Font::passwordCaption(), 12, QFont::Medium },
        { "passwordPlaceholder", DovaTheme::Font::passwordPlaceholder(), 12, QFont::Normal },
        { "instruction", DovaTheme::Font::instruction(), 15, QFont::Medium },
        { "row title", DovaRow::titleFont(), 13, QFont::Normal },
        { "row subtitle", DovaRow::subtitleFont(), 11, QFont::Normal },
    };
    for (const auto& c : casos) {
        // Sizes are in pixels. pixelSize() gives -1 for a font set in points, so a change of unit
        // fails here too.
        EXPECT_EQ(c.fonte.pixelSize(), c.pixels) << c.nome;
        EXPECT_EQ(c.fonte.weight(), c.peso) << c.nome;
        // QFont holds what was asked for, while QFontInfo tells what was matched on this machine.
        // This check fails if the kit's family is not loaded and another one takes its place.
        EXPECT_EQ(QFontInfo(c.fonte).family(), DovaFonte::familia()) << c.nome;
        EXPECT_EQ(QFontInfo(c.fonte).weight(), c.peso) << c.nome;
    }
}

TEST(DovaThemeTest, AnAdaptiveColourFollowsThePaletteItIsDrawnWith)
{
    // The first colour is for dark surroundings, the second for light ones.
    const CorAdaptativa cor = dovaAdaptive(QColor(0xFF, 0, 0), QColor(0, 0, 0xFF));
    QPalette escura;
    escura.setColor(QPalette::Window, QColor(0x0B, 0x0F, 0x1A));
    QPalette clara;
    clara.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
    // The two palettes had nothing but their Window colour set differently, so that is what
    // decides between dark and light.
    EXPECT_TRUE(ehAparenciaEscura(escura));
    EXPECT_FALSE(ehAparenciaEscura(clara));
    EXPECT_EQ(cor.em(escura), QColor(0xFF, 0, 0));
    EXPECT_EQ(cor.em(clara), QColor(0, 0, 0xFF));

    // A widget given its own dark palette draws dark whatever the application.
    QWidget w;
    w.setPalette(escura);
    EXPECT_EQ(cor.em(w), QColor(0xFF, 0, 0));
}

TEST(DovaMotionTest, ReduceMotionDropsTheAnimation)
{
    EXPECT_EQ(DovaMotion::step, (DovaMotion::Mola { 0.42, 0.80 }));
    EXPECT_EQ(DovaMotion::notchClose, (DovaMotion::Mola { 0.45, 1.0 }));
    EXPECT_EQ(DovaMotion::stretch, 0.05);

    AjustesDesktopFixos desktop;
    EXPECT_EQ(DovaMotion::respectingReduceMotion(DovaMotion::step, desktop), DovaMotion::step);
    desktop.definirReduzirMovimento(true);
    // The setting is read at the time of the call: the same desktop object gave the spring a
    // moment ago and gives nothing now.
    EXPECT_TRUE(DovaMotion::reduceMotion(desktop));
    EXPECT_EQ(DovaMotion::respectingReduceMotion(DovaMotion::step, desktop), std::nullopt);
    EXPECT_EQ(DovaMotion::resolve(DovaMotion::step, false), DovaMotion::step);
    // No animation asked for stays no animation, even when motion is allowed.
    EXPECT_EQ(DovaMotion::resolve(std::nullopt, false), std::nullopt);
    EXPECT_EQ(DovaMotion::resolve(DovaMotion::morph, true), std::nullopt);

    // The spring's first number is in seconds: 0.42 becomes 420 ms.
    EXPECT_EQ(DovaMotion::step.duracaoMs(), 420);
    // A second number of 1.0 settles without passing its end, hence OutCubic; OutBack overshoots
    // and comes back.
    EXPECT_EQ(DovaMotion::notchClose.curva().type(), QEasingCurve::OutCubic);
    EXPECT_EQ(DovaMotion::peekIn.curva().type(), QEasingCurve::OutBack);
    // A NaN duration becomes 0 ms instead of being turned into an integer, which C++ leaves
    // undefined.
    EXPECT_EQ((DovaMotion::Mola { nan, 1 }).duracaoMs(), 0);
}

// A font's table directory with the tables given (tag and length), each
// table filled with zeros, fsSelection set to `selecao` in OS/2.
QByteArray fonteMinima(const QList<std::pair<QByteArray, int>>& tabelas, quint16 selecao)
{
    // A 12-byte header, then one 16-byte record for each table; the table data is appended after
    // them.
    QByteArray dados(12 + 16 * tabelas.size(), '\0');
    // The number of tables sits at byte 4, and font files are big-endian throughout.
    qToBigEndian<quint16>(quint16(tabelas.size()), reinterpret_cast<uchar*>(dados.data()) + 4);
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
        // Fetched anew on each pass, because the append below may move the buffer and leave an
        // older pointer dangling.
        auto* registro = reinterpret_cast<uchar*>(dados.data()) + 12 + 16 * i;
        // Copies exactly four bytes, so each tag given must be four characters long.
        std::memcpy(registro, tabelas[i].first.constData(), 4);
        // The table's offset is the present size of the data, so it has to be written before the
        // table is appended.
        qToBigEndian<quint32>(quint32(dados.size()), registro + 8);
        qToBigEndian<quint32>(quint32(tabelas[i].second), registro + 12);
        const qsizetype inicio = dados.size();
        dados.append(QByteArray(tabelas[i].second, '\0'));
        // fsSelection is two bytes at offset 62 of the table, so 64 bytes are needed to hold it.
        // Shorter tables are left as zeros.
        if (tabelas[i].first == "OS/2" && tabelas[i].second >= 64)
            qToBigEndian<quint16>(selecao, reinterpret_cast<uchar*>(dados.data()) + inicio + 62);
    }
    return dados;
}

// Reads fsSelection back; inicioOs2 is the OS/2 table's offset from the start of the font, not its
// place in the directory.
quint16 selecaoDe(const QByteArray& fonte, qsizetype inicioOs2)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(fonte.constData()) + inicioOs2 + 62);
}

TEST(DovaThemeTest, OnlyTheTypographicLineMarkIsClearedAndOnlyInAWholeTable)
{
    // The mark goes; the other selection bits (here bold and regular) stay.
    QByteArray fonte = fonteMinima({ { "head", 54 }, { "OS/2", 96 } }, 0x00A0 | 0x0040);
    // The header, two records and the 54 bytes of head come first, which puts OS/2 at byte 98.
    const qsizetype inicio = 12 + 2 * 16 + 54;
    ASSERT_TRUE(DovaFonte::semMetricasTipograficas(fonte));
    // 0xE0 went in and 0x60 comes out: bit 0x80 is gone.
    EXPECT_EQ(selecaoDe(fonte, inicio), 0x0020 | 0x0040);

    // Without an OS/2 table, with one too short, or with a directory that
    // runs past the data, nothing changes.
    const QList<QByteArray> recusadas {
        fonteMinima({ { "head", 54 } }, 0),
        fonteMinima({ { "OS/2", 40 } }, 0x0080),
        fonteMinima({ { "OS/2", 96 } }, 0x0080).left(12 + 16 + 20),
        fonteMinima({ { "OS/2", 96 } }, 0x0080).left(20),
        QByteArray(),
    };
    // The call edits its argument in place, so each case is a copy. The two cut fonts fail in
    // different ways: 48 bytes hold the whole directory but 20 of the table's 96 bytes, while 20
    // bytes end inside the record itself.
    for (QByteArray recusada : recusadas) {
        const QByteArray antes = recusada;
        EXPECT_FALSE(DovaFonte::semMetricasTipograficas(recusada));
        // A refusal leaves the bytes exactly as they were, so a caller can go on with the same
        // data.
        EXPECT_EQ(recusada, antes);
    }
}

} // namespace
