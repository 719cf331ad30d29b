/*
 * Checks the widgets that show figures: signed changes, one-line text, a labelled number, a
 * proportion bar, tags, dividers and class marks. A value's sign picks the colour and the spoken
 * word, and the room available picks the text scale, which stops at a floor before the text is
 * cut. Static functions are tried on plain numbers first, and the widgets are then sized, drawn or
 * clicked. A test that expects a colour of the light or dark scheme sets that appearance before
 * reading it.
 */
#include "ApoioComponentes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraProporcao.h"
#include "Componentes/Divisores.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/MarcaClasse.h"
#include "Componentes/NumeroApoio.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/Variacao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAccessible>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Stands for a missing value; the code under test must treat it as no direction, no limit or no
// segment.
const double naoNumero = std::numeric_limits<double>::quiet_NaN();

// One colour for both appearances, so the results don't depend on the scheme.
CorAdaptativa fixa(quint32 hex)
{
    return dovaAdaptive(corHex(hex), corHex(hex));
}

BarraProporcao::Segmento seg(const char* id, double valor, bool esmaecido = false)
{
    return { QString::fromUtf8(id), valor, fixa(0x3499FF), esmaecido };
}

} // namespace

TEST(Variacao, SpokenFormDropsTheArrowsAndSaysTheDirection)
{
    struct Caso {
        const char* texto;
        double valor;
        const char* falado;
    };
    // The word comes from the number and not from the arrow in the text: "▲ 0,0%" with 0 is spoken
    // without a direction.
    const Caso casos[] = {
        { "▲ 1,2%", 1.2, "up 1,2%" }, { "▼ R$ 10,00", -10, "down R$ 10,00" }, { "▲ 0,0%", 0, "0,0%" },
        { "+3,0%", 3, "up +3,0%" }, // no arrows: only the prefix
        { "▼ 2%", naoNumero, "2%" }, // not a number reads as no direction
        { "▲ 1 ▼ 2", -1, "down 1 2" }, // every arrow goes
        { "▲1%", 1, "up ▲1%" }, // an arrow without its blank stays
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Variacao::acessivel(QString::fromUtf8(c.texto), c.valor), QString::fromUtf8(c.falado))
            << c.texto;
}

TEST(Variacao, TakesTheSignColourOffAndOnTheStageAndSpeaksItsChange)
{
    Variacao fora(QStringLiteral("▲ 0,0%"), 0, false, Tipo::rotulo());
    naAparencia(fora, false);
    EXPECT_EQ(fora.cor(), corHex(0x5E6A7D)); // neutral: the secondary colour
    EXPECT_EQ(fora.accessibleName(), QStringLiteral("0,0%"));

    SinaisPalco palco;
    palco.sobrePalco = true;
    // On the stage the neutral colour is light even in the light appearance, unlike the secondary
    // grey expected above.
    Variacao noPalco(QStringLiteral("▲ 0,0%"), 0, false, Tipo::rotulo(), palco);
    naAparencia(noPalco, false);
    EXPECT_EQ(noPalco.cor(), corHex(0xEEF2F8));

    Variacao ganho(QStringLiteral("▲ 2,0%"), 2, false, Tipo::rotulo(), palco);
    EXPECT_EQ(ganho.cor(), corHex(0x5BE39A));
    // One call replaces text and value together; colour and spoken name must both follow, or a
    // loss would still be read as a gain.
    ganho.definir(QStringLiteral("▼ 1,0%"), -1);
    EXPECT_EQ(ganho.cor(), corHex(0xFF8A80));
    EXPECT_EQ(ganho.accessibleName(), QStringLiteral("down 1,0%"));

    Variacao perda(QStringLiteral("▼ 1,0%"), -1, false, Tipo::rotulo());
    naAparencia(perda, true);
    EXPECT_EQ(perda.cor(), corHex(0xFF6B6B));
}

TEST(Variacao, APillIsTwentyFourPointsHighWithNinePointsEachSide)
{
    Variacao texto(QStringLiteral("▲ 12,5%"), 1, false, Tipo::legenda());
    Variacao pilula(QStringLiteral("▲ 12,5%"), 1, true, Tipo::legenda());
    Variacao grande(QStringLiteral("▲ 12,5%"), 1, true, Tipo::apoio());
    // Two fonts, one height: a pill's 24 points don't come from its text.
    EXPECT_EQ(pilula.sizeHint().height(), 24);
    EXPECT_EQ(grande.sizeHint().height(), 24);
    // Nine points at each side of the same text: 2 × 9 = 18.
    EXPECT_EQ(pilula.sizeHint().width(), texto.sizeHint().width() + 18);
    EXPECT_LT(texto.sizeHint().height(), 24);

    // The capsule behind a pill is its colour at 14 %.
    naAparencia(pilula, false);
    pilula.resize(pilula.sizeHint());
    const QImage img = desenho(pilula);
    // Taken at the middle of the width and one pixel from the top, where there is capsule but no
    // glyph: int(0.14 × 255) = 35.
    EXPECT_NEAR(qAlpha(img.pixel(pilula.width() / 2, 1)), int(0.14 * 255), 3);
    naAparencia(texto, false);
    texto.resize(texto.sizeHint());
    EXPECT_EQ(qAlpha(desenho(texto).pixel(0, 0)), 0);
}

TEST(TextoLinha, ShrinksToItsFloorAndThenElides)
{
    // Arguments are natural width, room and floor. The scale is room over width, 80 / 100 = 0.8,
    // but never above 1 and never below the floor, so 50 / 100 gives 0.7. No width, or a room that
    // is not a number, leaves the text at full size.
    EXPECT_DOUBLE_EQ(TextoLinha::escalaPara(100, 120, 0.7), 1.0);
    EXPECT_DOUBLE_EQ(TextoLinha::escalaPara(100, 80, 0.7), 0.8);
    EXPECT_DOUBLE_EQ(TextoLinha::escalaPara(100, 50, 0.7), 0.7);
    EXPECT_DOUBLE_EQ(TextoLinha::escalaPara(0, 0, 0.7), 1.0);
    EXPECT_DOUBLE_EQ(TextoLinha::escalaPara(100, naoNumero, 0.7), 1.0);

    TextoLinha t(QStringLiteral("R$ 1.234.567,89"), Tipo::apoio());
    const double natural = t.larguraNatural();
    t.limitar(natural * 0.85, 0.7);
    // Whole pixel sizes: the largest that fits, at most the asked fraction.
    EXPECT_GT(t.escala(), 0.7);
    EXPECT_LE(t.escala(), 0.85);
    EXPECT_EQ(t.visivel(), QStringLiteral("R$ 1.234.567,89"));
    EXPECT_LE(t.largura(), natural * 0.85 + 0.5);
    // Fitting would take a scale of 0.3; it stops at 0.7, and what still doesn't fit is cut with
    // an ellipsis.
    t.limitar(natural * 0.3, 0.7);
    EXPECT_DOUBLE_EQ(t.escala(), 0.7);
    EXPECT_TRUE(t.visivel().endsWith(QChar(0x2026)));
    EXPECT_LE(t.largura(), natural * 0.3 + 0.5);
    // A negative width lifts the limit: full size and whole text come back.
    t.limitar(-1);
    EXPECT_DOUBLE_EQ(t.escala(), 1.0);
    EXPECT_EQ(t.visivel(), t.texto());
}

TEST(TextoLinha, ThePictureFollowsTheColourAndAScaledPainterDrawsGlyphs)
{
    // One object serves the three drawings below, so a picture kept with the wrong colour would be
    // seen.
    TextoLinha t(QStringLiteral("R$ 8,00"), Tipo::base());
    QImage img(120, 40, QImage::Format_ARGB32_Premultiplied);
    // Clears the image, draws the line at (10, 10) under the given transform and scans the result.
    const auto tinta = [&](const QColor& cor, const QTransform& transformacao) {
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setTransform(transformacao);
        t.desenhar(p, QPointF(10, 10), cor);
        // The painter must be finished before the image it draws on is read.
        p.end();
        // The strongest pixel inside the line's box, and whether any is outside it.
        QColor forte(0, 0, 0, 0);
        bool fora = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                // Edge pixels are partly transparent and lose colour precision in a premultiplied
                // image, so the most opaque one is the fairest sample.
                if (c.alpha() > forte.alpha())
                    forte = c;
                // The box has a few pixels of tolerance, since glyphs may reach slightly past
                // their measured size.
                fora = fora || x < 9 || y < 7 || x > 10 + t.largura() + 2 || y > 10 + t.altura() + 2;
            }
        return std::pair { forte, fora };
    };
    const auto [vermelho, foraV] = tinta(QColor(255, 0, 0), {});
    // QColor::rgb() leaves the opacity out, so the colours match even if no pixel is fully
    // covered.
    EXPECT_EQ(vermelho.rgb(), QColor(255, 0, 0).rgb());
    EXPECT_FALSE(foraV);
    const auto [azul, foraA] = tinta(QColor(0, 0, 255), {});
    EXPECT_EQ(azul.rgb(), QColor(0, 0, 255).rgb()); // a new colour is a new picture
    // The transform also moves the origin: (10, 10) lands on (20, 20), and the text runs past the
    // unscaled box.
    const auto [escala, foraE] = tinta(QColor(0, 128, 0), QTransform::fromScale(2, 2));
    EXPECT_EQ(escala.rgb(), QColor(0, 128, 0).rgb());
    EXPECT_TRUE(foraE); // scaled: drawn twice as large, straight from the glyphs
}

TEST(NumeroApoio, ReadsAsOneElementAndShrinksBeforeItCuts)
{
    NumeroApoio n(QStringLiteral("Invested"), QStringLiteral("R$ 120.000,00"), fixa(0x248A3D),
        QStringLiteral("+12%"), QStringLiteral("since 2021"));
    EXPECT_EQ(n.accessibleName(), QStringLiteral("Invested, R$ 120.000,00 +12%, since 2021"));
    const int ideal = n.sizeHint().width();
    n.resize(ideal, n.sizeHint().height());
    // Qt holds back resize events while a widget is hidden, so it is shown before the scale is
    // read.
    n.show();
    EXPECT_DOUBLE_EQ(n.escalaValor(), 1.0);
    // At 80 % of the ideal width shrinking is enough and the value stays whole; at a third, below,
    // the floor is reached and it is cut.
    n.resize(int(ideal * 0.8), n.height());
    EXPECT_LT(n.escalaValor(), 1.0);
    EXPECT_GE(n.escalaValor(), 0.7);
    EXPECT_EQ(n.valorVisivel(), QStringLiteral("R$ 120.000,00"));
    n.resize(ideal / 3, n.height());
    EXPECT_DOUBLE_EQ(n.escalaValor(), 0.7);
    EXPECT_TRUE(n.valorVisivel().endsWith(QChar(0x2026)));

    NumeroApoio simples(QStringLiteral("Cash"), QStringLiteral("R$ 5,00"), fixa(0x0B1220));
    EXPECT_EQ(simples.accessibleName(), QStringLiteral("Cash, R$ 5,00"));
    EXPECT_LT(simples.sizeHint().height(), n.sizeHint().height());
}

TEST(BarraProporcao, PiecesShareTheRoomLeftByTheGaps)
{
    {
        // 3 and 1 of a 203-point bar: 200 points of room after one gap.
        const auto p = BarraProporcao::pecas({ seg("a", 3), seg("b", 0), seg("c", 1, true) }, 203);
        // The zero segment takes neither a piece nor a gap. The 200 points are split 3 to 1 into
        // 150 and 50, and the second piece starts at 150 + 3 = 153.
        ASSERT_EQ(p.size(), 2);
        EXPECT_EQ(p[0].id, QStringLiteral("a"));
        EXPECT_DOUBLE_EQ(p[0].x, 0);
        EXPECT_DOUBLE_EQ(p[0].largura, 150);
        EXPECT_DOUBLE_EQ(p[0].opacidade, 1.0);
        EXPECT_DOUBLE_EQ(p[1].x, 153);
        EXPECT_DOUBLE_EQ(p[1].largura, 50);
        EXPECT_DOUBLE_EQ(p[1].opacidade, 0.3);
    }
    {
        // A single kept segment fills the bar.
        const auto p = BarraProporcao::pecas({ seg("a", -2), seg("b", 7), seg("c", naoNumero) }, 120);
        ASSERT_EQ(p.size(), 1);
        EXPECT_DOUBLE_EQ(p[0].largura, 120);
    }
    // Nothing positive: nothing drawn.
    EXPECT_TRUE(BarraProporcao::pecas({ seg("a", 0), seg("b", -1) }, 100).isEmpty());
    {
        // A tiny weight still gets 3 points, so the row may pass the bar's end.
        const auto p = BarraProporcao::pecas({ seg("a", 1000), seg("b", 0.001) }, 100);
        // The first piece takes almost all of the 97 points left by the gap, so the second starts
        // near 100 and ends near 103.
        ASSERT_EQ(p.size(), 2);
        EXPECT_DOUBLE_EQ(p[1].largura, 3);
        EXPECT_GT(p[1].x + p[1].largura, 100);
    }
}

TEST(BarraProporcao, KeepsItsHeightAndHandsTheClickedSegmentToItsCaller)
{
    QStringList escolhidos;
    BarraProporcao barra(
        { seg("Ações", 1), seg("FIIs", 1) }, 9, [&](const QString& id) { escolhidos << id; });
    // Two equal segments in 203 points: pieces at 0–100 and 103–203, with the gap between them.
    // The clicks at 10, 190 and 101 fall on the first, the second and the gap.
    barra.resize(203, 9);
    barra.show();
    EXPECT_EQ(barra.height(), 9);
    clicar(barra, QPointF(10, 4));
    clicar(barra, QPointF(190, 4));
    clicar(barra, QPointF(101, 4)); // the gap
    EXPECT_EQ(escolhidos, QStringList({ QStringLiteral("Ações"), QStringLiteral("FIIs") }));
    EXPECT_TRUE(Acessivel::oculto(&barra));

    // Without a callback a click does nothing (and does not crash).
    BarraProporcao muda({ seg("a", 1) }, 6);
    muda.resize(100, 6);
    muda.show();
    clicar(muda, QPointF(10, 3));

    // All zero: nothing drawn, height kept.
    BarraProporcao vazia({ seg("a", 0) }, 9);
    vazia.resize(100, 9);
    EXPECT_EQ(vazia.sizeHint().height(), 9);
    const QImage img = desenho(vazia);
    EXPECT_EQ(qAlpha(img.pixel(50, 4)), 0);
}

TEST(Etiqueta, NeutralIsPrimaryTextOnTheSelectionColourWhateverItsColour)
{
    // Red is passed in to show that a neutral tag ignores its colour.
    Etiqueta neutra(QStringLiteral("Stocks"), fixa(0xFF0000), true);
    naAparencia(neutra, false);
    EXPECT_EQ(neutra.corTexto(), corHex(0x0B1220));
    EXPECT_EQ(neutra.corFundo(), CarteiraTheme::selecao().claro);

    // A colour that reads on its tint is drawn as it is.
    Etiqueta colorida(QStringLiteral("High"), fixa(0xFFB340));
    naAparencia(colorida, true);
    EXPECT_EQ(colorida.corTexto(), corHex(0xFFB340));
    // The background is the text's own colour at 14 %.
    EXPECT_EQ(colorida.corFundo(), corHex(0xFFB340, 0.14));
    EXPECT_EQ(colorida.sizeHint().width(),
        QFontMetrics(Tipo::mini()).horizontalAdvance(QStringLiteral("High")) + 12);
}

TEST(Divisores, HairlinesOfTheirTokenHiddenFromAccessibility)
{
    QWidget pai;
    auto* coluna = new QVBoxLayout(&pai);
    // Created without a parent: adding them to the layout hands them to `pai`, which deletes them.
    auto* linha = new DivisorLinha;
    auto* secao = new DivisorSecao;
    coluna->addWidget(linha);
    coluna->addWidget(secao);
    pai.resize(300, 100);
    // The window is never shown, so the layout is run by hand; without this the sizes below
    // wouldn't be set.
    coluna->activate();
    EXPECT_EQ(linha->height(), 1);
    EXPECT_EQ(linha->width(), secao->width());
    EXPECT_GT(linha->width(), 250);
    EXPECT_EQ(linha->cor(), CarteiraTheme::divisorLinha());
    EXPECT_EQ(secao->cor(), CarteiraTheme::divisor());
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(linha);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->state().invisible);
}

TEST(MarcaClasse, TheClassColourWithTheGreyFallback)
{
    EXPECT_EQ(MarcaClasse(QStringLiteral("FIIs"), 8).cor(), corHex(0x5AC8D8));
    // A class without a colour of its own and no class at all share the same grey.
    EXPECT_EQ(MarcaClasse(QStringLiteral("Imóveis"), 8).cor(), corHex(0x98989D));
    EXPECT_EQ(MarcaClasse(std::nullopt, 8).cor(), corHex(0x98989D));
    EXPECT_EQ(MarcaClasse(QStringLiteral("FIIs"), 8).sizeHint(), QSize(8, 8));
}
