/*
 * Pins down the settings kit's look and behaviour in exact numbers: colours per appearance,
 * paddings, column widths, button geometry and the picker's menu. Most tests build real widgets,
 * and those that measure a layout first give it a size, show it and let pending events run,
 * because positions are not final before that. Others call the style's static functions directly
 * and need no window. The two palettes and rgba() supply the expected colours throughout. One test
 * changes the application's palette, which all widgets share, and puts it back at the end.
 */
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Ajustes/DovaToggle.h"
#include "Esperar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The two colours are the button's and the window's; Qt derives the palette's other roles from
// them.
QPalette paletaClara()
{
    return QPalette(QColor(240, 240, 240), QColor(245, 247, 250));
}

QPalette paletaEscura()
{
    return QPalette(QColor(40, 40, 40), QColor(18, 18, 24));
}

// Takes opacity as a fraction, the way the expected values are written; read back through rgba()
// it becomes a byte, so 0.85 turns into 217.
QColor rgba(int r, int g, int b, double a)
{
    QColor cor(r, g, b);
    cor.setAlphaF(float(a));
    return cor;
}

// The section's box and its dividers are painted by the section; lay it out
// at a width the way a page would.
void disporEm(QWidget& w, int largura)
{
    // heightForWidth returns -1 for a widget whose height does not depend on its width; the size
    // hint then supplies the height. Wrapped text needs the first form, or it would be cut at
    // narrow widths.
    w.resize(largura, w.heightForWidth(largura) > 0 ? w.heightForWidth(largura) : w.sizeHint().height());
    w.show();
    QCoreApplication::processEvents();
}

// Each colour is resolved against both palettes. In the table the dark value comes before the
// light one.
TEST(DovaSettingsMetricsTest, ColoursFollowTheAppearance)
{
    using namespace DovaSettingsMetrics;
    const QPalette clara = paletaClara();
    const QPalette escura = paletaEscura();
    const struct {
        const char* nome;
        CorAdaptativa cor;
        QColor naEscura, naClara;
    } casos[] = {
        { "textPrimary", textPrimary(), QColor(238, 238, 238), rgba(0, 0, 0, 0.85) },
        { "textSecondary", textSecondary(), QColor(191, 191, 191), rgba(0, 0, 0, 0.5) },
        { "textTertiary", textTertiary(), QColor(153, 153, 153), rgba(0, 0, 0, 0.4) },
        { "neutralButtonFill", neutralButtonFill(), rgba(255, 255, 255, 0.14), rgba(0, 0, 0, 0.1) },
        { "pickerPillFill", pickerPillFill(), rgba(255, 255, 255, 0.05), rgba(0, 0, 0, 0.1) },
        { "rowColor", rowColor(), rgba(255, 255, 255, 0.08), rgba(255, 255, 255, 0.75) },
        { "rowBorder", rowBorder(), rgba(204, 204, 204, 0.12), rgba(0, 0, 0, 0.15) },
    };
    for (const auto& c : casos) {
        const QColor escuro = c.cor.em(escura);
        const QColor claro = c.cor.em(clara);
        // rgb() leaves opacity out, so it is compared on its own. The tolerance of 0.005 is a
        // little more than one step of an 8-bit channel (1/255, about 0.0039), which absorbs
        // rounding.
        EXPECT_EQ(escuro.rgb(), c.naEscura.rgb()) << c.nome;
        EXPECT_NEAR(escuro.alphaF(), c.naEscura.alphaF(), 0.005) << c.nome;
        EXPECT_EQ(claro.rgb(), c.naClara.rgb()) << c.nome;
        EXPECT_NEAR(claro.alphaF(), c.naClara.alphaF(), 0.005) << c.nome;
    }
    const QFont titulo = sectionTitleFont();
    // pixelSize() is -1 for a font sized in points, so this also checks that the size was set in
    // pixels.
    EXPECT_EQ(titulo.pixelSize(), 13);
    EXPECT_EQ(titulo.weight(), QFont::Medium);
}

// The label is tinted once and the application's palette then changes twice; the text colour has
// to follow without a second call to tingir.
TEST(DovaSettingsMetricsTest, TintedTextFollowsTheApplicationPalette)
{
    // The palette belongs to the whole application, so the old one is kept to be restored for the
    // tests that run later.
    const QPalette original = QApplication::palette();
    QWidget pai;
    auto* rotulo = new QLabel(QStringLiteral("Hide values"), &pai);
    DovaSettingsMetrics::tingir(*rotulo, DovaSettingsMetrics::textPrimary());

    QApplication::setPalette(paletaClara());
    passarEventos();
    EXPECT_EQ(
        rotulo->palette().color(QPalette::Active, QPalette::WindowText).rgba(), rgba(0, 0, 0, 0.85).rgba());
    // In the dark palette textPrimary is opaque, so the disabled text's opacity is simply 1.0 x
    // 0.4 = 0.4.
    QApplication::setPalette(paletaEscura());
    passarEventos();
    EXPECT_EQ(rotulo->palette().color(QPalette::Active, QPalette::WindowText), QColor(238, 238, 238));
    // Disabled, the same colour at 0.4 of its opacity.
    EXPECT_NEAR(rotulo->palette().color(QPalette::Disabled, QPalette::WindowText).alphaF(), 0.4, 0.005);
    // The widget's other roles still come from the application.
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), paletaEscura().color(QPalette::Window));
    // The checks above are all EXPECT, which do not leave the test on failure, so this restore is
    // reached even when one of them fails.
    QApplication::setPalette(original);
    passarEventos();
}

// With n visible rows there are n - 1 dividers, and the box itself shows only while n is at least
// 1. The header and footer do not depend on the rows.
TEST(DovaSectionTest, DividersSeparateTheVisibleRowsAndNoRowsMeansNoBox)
{
    DovaSection secao(QStringLiteral("Alerts"), QStringLiteral("At most three at a time."));
    disporEm(secao, 480);
    EXPECT_FALSE(secao.caixa()->isVisible());
    ASSERT_NE(secao.cabecalho(), nullptr);
    ASSERT_NE(secao.rodape(), nullptr);
    EXPECT_TRUE(secao.cabecalho()->isVisible());
    EXPECT_TRUE(secao.rodape()->isVisible());

    auto* a = new QLabel(QStringLiteral("A"));
    auto* b = new QLabel(QStringLiteral("B"));
    auto* c = new QLabel(QStringLiteral("C"));
    // From here on no events are processed between a change and its check, so the section has to
    // update its box and dividers during the call itself.
    secao.adicionarLinha(a);
    EXPECT_TRUE(secao.caixa()->isVisible());
    EXPECT_EQ(secao.divisores().size(), 0);
    secao.adicionarLinha(b);
    secao.adicionarLinha(c);
    EXPECT_EQ(secao.divisores().size(), 2);

    // A row hidden later leaves the box, and no divider hangs at the end.
    c->hide();
    EXPECT_EQ(secao.divisores().size(), 1);
    b->hide();
    EXPECT_EQ(secao.divisores().size(), 0);
    a->hide();
    EXPECT_FALSE(secao.caixa()->isVisible());
    // Only the last row is visible now, and the hidden ones before it must not leave a divider
    // above it.
    c->show();
    EXPECT_TRUE(secao.caixa()->isVisible());
    EXPECT_EQ(secao.divisores().size(), 0);
    a->show();
    // The rows A and C are visible with B hidden between them: one divider, not one for each side
    // of B.
    EXPECT_EQ(secao.divisores().size(), 1);
}

// The two rows cover both sides of the minimum height: a label that is raised to 44, and a 60 high
// widget that gives 60 + 8 + 8 = 76.
TEST(DovaSectionTest, RowsArePaddedAtLeastARowHighAndDividersAreInset)
{
    DovaSection secao;
    auto* curta = new QLabel(QStringLiteral("Short"));
    auto* alta = new QWidget;
    alta->setFixedHeight(60);
    secao.adicionarLinha(curta);
    secao.adicionarLinha(alta);
    disporEm(secao, 400);

    // A short row is 44 high; a taller one is its height and 8 above and below.
    EXPECT_EQ(curta->parentWidget()->height(), 44);
    EXPECT_EQ(alta->parentWidget()->height(), 76);
    // With 14 of padding on each side, the content keeps 400 - 28 = 372 of the width.
    EXPECT_EQ(curta->x(), 14);
    EXPECT_EQ(curta->width(), 400 - 28);
    ASSERT_EQ(secao.divisores().size(), 1);
    QWidget* divisor = secao.divisores().front();
    EXPECT_EQ(divisor->height(), 1);

    // Painted 14 in from each side: the ends show what lies under the line.
    const QImage imagem = divisor->grab().toImage();
    const int largura = imagem.width();
    // grab() renders at the screen's pixel ratio, so a width of 400 confirms one pixel per unit;
    // the positions read below depend on that.
    EXPECT_EQ(largura, 400);
    // Pixel 13 is the last one outside the line and pixel 14 the first one on it. On the right,
    // 385 is the last on it and 386 the first outside, so the line covers 372 pixels, as wide as
    // the rows' content.
    EXPECT_NE(imagem.pixel(13, 0), imagem.pixel(14, 0));
    EXPECT_EQ(imagem.pixel(14, 0), imagem.pixel(largura - 15, 0));
    EXPECT_EQ(imagem.pixel(13, 0), imagem.pixel(largura - 14, 0));
}

// The header's text holds tags on purpose: a QLabel left to detect the format would render them as
// bold, while plain text shows them as typed.
TEST(DovaSectionTest, HeaderAndFooterAreStyledPlainTextAndTheHeaderIsAHeading)
{
    DovaSection secao(QStringLiteral("<b>Links</b>"), QStringLiteral("Footer & more"));
    auto* cabecalho = qobject_cast<DovaSectionHeader*>(secao.cabecalho());
    ASSERT_NE(cabecalho, nullptr);
    EXPECT_EQ(cabecalho->textFormat(), Qt::PlainText);
    EXPECT_EQ(cabecalho->text(), QStringLiteral("<b>Links</b>"));
    EXPECT_EQ(cabecalho->font().pixelSize(), 13);
    EXPECT_EQ(cabecalho->font().weight(), QFont::Medium);
    // QMargins takes left, top, right, bottom: the header is set in by 10 and has 8 above it.
    EXPECT_EQ(cabecalho->contentsMargins(), QMargins(10, 8, 0, 0));

    auto* rodape = qobject_cast<QLabel*>(secao.rodape());
    ASSERT_NE(rodape, nullptr);
    EXPECT_EQ(rodape->textFormat(), Qt::PlainText);
    EXPECT_TRUE(rodape->wordWrap());
    EXPECT_EQ(rodape->font().pixelSize(), 12);
    EXPECT_EQ(rodape->contentsMargins(), QMargins(10, 0, 10, 0));

    QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(cabecalho);
    ASSERT_NE(acessivel, nullptr);
    EXPECT_EQ(acessivel->role(), QAccessible::Heading);
    // The accessible name also keeps the tags, so a screen reader gets the same text that is
    // displayed.
    EXPECT_EQ(acessivel->text(QAccessible::Name), QStringLiteral("<b>Links</b>"));

    // Without a header the section starts with its rows.
    DovaSection semCabecalho;
    // A section built without texts returns null for both, not an empty label, so callers have to
    // check before using them.
    EXPECT_EQ(semCabecalho.cabecalho(), nullptr);
    EXPECT_EQ(semCabecalho.rodape(), nullptr);
}

// A missing subtitle and an empty one count the same. The subtitle's label exists in either case
// and is only hidden, which is why its font can be read in every round.
TEST(DovaRowTest, LabelShowsTheSubtitleOnlyWhenItHasText)
{
    const struct {
        std::optional<QString> subtitulo;
        bool mostra;
    } casos[] = {
        { std::nullopt, false },
        { QString(), false },
        { QStringLiteral("Like +0,8% or +R$ 1.204."), true },
    };
    for (const auto& c : casos) {
        DovaRowLabel rotulo(QStringLiteral("Next to the tray icon"), c.subtitulo);
        // The row label is never shown here, so isVisible() would be false in all three cases;
        // isHidden() reads the subtitle's own state.
        EXPECT_EQ(!rotulo.subtitulo()->isHidden(), c.mostra);
        EXPECT_EQ(rotulo.titulo()->font().pixelSize(), 13);
        EXPECT_EQ(rotulo.subtitulo()->font().pixelSize(), 11);
        EXPECT_TRUE(rotulo.subtitulo()->wordWrap());
        EXPECT_EQ(rotulo.titulo()->textFormat(), Qt::PlainText);
    }
}

TEST(DovaRowTest, ControlSitsAtTheTrailingEdgeAndTheLabelWraps)
{
    DovaSection secao;
    auto* linha = new DovaToggleRow(QStringLiteral("Hide values"),
        QStringLiteral("Your amounts become dots everywhere in the window and the tray; quotes stay "
                       "visible so you can still follow the market."),
        false);
    secao.adicionarLinha(linha);
    disporEm(secao, 360);

    // The switch is 32 wide and ends at 360 - 14 = 346, so it starts at 314. The label ends 32
    // before that, at 282, and the long subtitle has to wrap within what is left.
    DovaToggle* chave = linha->toggle();
    EXPECT_EQ(chave->size(), QSize(32, 18));
    // The row ends 14 inside the box; the switch ends there.
    EXPECT_EQ(chave->mapTo(&secao, QPoint(chave->width(), 0)).x(), 360 - 14);
    // At least 12 + 8 + 12 between the label and the switch.
    EXPECT_EQ(chave->x() - (linha->rotulo()->x() + linha->rotulo()->width()), 32);
    // The long subtitle takes more than one line.
    EXPECT_GT(linha->rotulo()->subtitulo()->height(), 2 * QFontMetrics(DovaRow::subtitleFont()).height() - 2);

    // The switch has no text of its own, so the row's title and subtitle become its accessible
    // name and description.
    EXPECT_EQ(chave->accessibleName(), QStringLiteral("Hide values"));
    EXPECT_TRUE(chave->accessibleDescription().startsWith(QStringLiteral("Your amounts")));
    EXPECT_FALSE(linha->isOn());
    // Clicking the switch itself is enough to change what the row reports through isOn().
    chave->click();
    EXPECT_TRUE(linha->isOn());
}

// The widths are one above, one at and one below the limit. At 900 the spare 260 is split into 130
// on each side; 672 is exactly 640 plus two margins of 16; at 500 the column shrinks to 500 - 32 =
// 468.
TEST(DovaSettingsPageTest, TheColumnIsAtMost640WideAndCentred)
{
    const struct {
        int largura;
        int colunaX, colunaLargura;
    } casos[] = {
        { 900, 130, 640 },
        { 672, 16, 640 },
        { 500, 16, 468 },
    };
    for (const auto& c : casos) {
        DovaSettingsPage pagina;
        auto* secao = new DovaSection(QStringLiteral("General"));
        secao->adicionarLinha(new QLabel(QStringLiteral("Row")));
        pagina.adicionar(secao);
        pagina.resize(c.largura, 400);
        pagina.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(pagina.coluna()->x(), c.colunaX) << c.largura;
        EXPECT_EQ(pagina.coluna()->width(), c.colunaLargura) << c.largura;
        EXPECT_EQ(pagina.coluna()->y(), 16) << c.largura;
        EXPECT_EQ(secao->width(), c.colunaLargura) << c.largura;
    }
}

// Neutral sizes use the adaptive text and fill colours of the light palette, the others white on
// the palette's highlight colour.
TEST(DovaButtonStyleTest, SmallAndMiniAreNeutralTheRestProminent)
{
    const QPalette clara = paletaClara();
    const struct {
        DovaControlSize tamanho;
        bool neutro;
        QMargins margens;
    } casos[] = {
        { DovaControlSize::mini, true, QMargins(10, 4, 10, 4) },
        { DovaControlSize::small, true, QMargins(10, 4, 10, 4) },
        { DovaControlSize::regular, false, QMargins(14, 6, 14, 6) },
        { DovaControlSize::large, false, QMargins(14, 6, 14, 6) },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DovaButtonStyle::isNeutral(c.tamanho), c.neutro);
        const auto a = DovaButtonStyle::aspecto(c.tamanho, true, false, clara);
        EXPECT_EQ(a.margens, c.margens);
        if (c.neutro) {
            EXPECT_EQ(a.texto.rgba(), rgba(0, 0, 0, 0.85).rgba());
            EXPECT_EQ(a.fundo.rgba(), rgba(0, 0, 0, 0.1).rgba());
        } else {
            EXPECT_EQ(a.texto, QColor(Qt::white));
            EXPECT_EQ(a.fundo, clara.color(QPalette::Active, QPalette::Highlight));
        }
        EXPECT_EQ(a.opacidade, 1.0);
        // The second argument outranks the third: while it is true, the third lowers the opacity
        // to 0.75, but once it is false the result is 0.4 either way.
        EXPECT_EQ(DovaButtonStyle::aspecto(c.tamanho, true, true, clara).opacidade, 0.75);
        EXPECT_EQ(DovaButtonStyle::aspecto(c.tamanho, false, true, clara).opacidade, 0.4);
        EXPECT_EQ(DovaButtonStyle::aspecto(c.tamanho, false, false, clara).opacidade, 0.4);
    }

    // The capsule around the label, and the focus ring's room around it.
    DovaBotao botao(QStringLiteral("Check for Updates"));
    EXPECT_EQ(botao.font().pixelSize(), 12);
    EXPECT_EQ(botao.font().weight(), QFont::DemiBold);
    const QFontMetricsF m(botao.font());
    const double texto = m.horizontalAdvance(botao.text());
    // The width is the text plus 14 + 14 of margin and 3 + 3 for the ring; the height adds 6 + 6
    // and 3 + 3. Fractions round up, so the text is not clipped.
    EXPECT_EQ(botao.sizeHint(), QSize(int(std::ceil(texto + 28 + 6)), int(std::ceil(m.height() + 12 + 6))));
    botao.definirTamanho(DovaControlSize::small);
    // After the size changes only the margins differ, 20 and 8 in place of 28 and 12. The metrics
    // taken earlier still apply, so the font must stay the same.
    EXPECT_EQ(botao.sizeHint(), QSize(int(std::ceil(texto + 20 + 6)), int(std::ceil(m.height() + 8 + 6))));
}

TEST(DovaButtonStyleTest, TheCapsuleKeepsRoomForItsRingAndIsNeverNarrowerThanTall)
{
    // The capsule lies 3 inside the widget and the ring 1.5, halfway into that room: 106 x 28
    // leaves 100 x 22, and half of 22 is the radius of 11.
    const auto g = DovaButtonStyle::geometria(QSizeF(106, 28));
    EXPECT_EQ(g.capsula, QRectF(3, 3, 100, 22));
    EXPECT_EQ(g.anel, QRectF(1.5, 1.5, 103, 25));
    EXPECT_DOUBLE_EQ(g.raioCapsula, 11);
    // A one-letter label still makes a round button, not a sliver.
    EXPECT_EQ(DovaButtonStyle::tamanhoPara(4, 16, QMargins(10, 4, 10, 4)), QSize(30, 30));
    // 80.2 + 28 + 6 is 114.2, rounded up to 115, and 16 + 12 + 6 is 34.
    EXPECT_EQ(DovaButtonStyle::tamanhoPara(80.2, 16, QMargins(14, 6, 14, 6)), QSize(115, 34));

    // Clicks count on the capsule only: the ring's room and the rounded
    // corners are outside it.
    const QSizeF botao(106, 28);
    EXPECT_TRUE(DovaButtonStyle::naCapsula(botao, QPointF(53, 14)));
    EXPECT_FALSE(DovaButtonStyle::naCapsula(botao, QPointF(1, 14)));
    // This point is inside the capsule's rectangle, which starts at (3, 3), but about 14.1 away
    // from the corner's centre at (14, 14), beyond the radius of 11.
    EXPECT_FALSE(DovaButtonStyle::naCapsula(botao, QPointF(4, 4)));

    // The application's style reports the room; another style keeps none.
    QPushButton comum(QStringLiteral("Salvar"));
    EXPECT_EQ(comum.style()->pixelMetric(DovaButtonStyle::pmMargemFoco, nullptr, &comum), 0);
}

TEST(DovaPickerTest, LabelIsTheFirstMatchingTitleOrEmpty)
{
    const QList<DovaPicker::Opcao> opcoes {
        { QStringLiteral("percentual"), QStringLiteral("Today’s change in %") },
        { QStringLiteral("reais"), QStringLiteral("Today’s change in R$") },
        { QStringLiteral("reais"), QStringLiteral("Duplicate") },
    };
    // Two options carry the value "reais"; the earlier one in the list wins.
    EXPECT_EQ(DovaPicker::label(QStringLiteral("reais"), opcoes), QStringLiteral("Today’s change in R$"));
    EXPECT_EQ(DovaPicker::label(QStringLiteral("nada"), opcoes), QString());
    // An invalid QVariant matches no option, and like an unknown value or an empty list it gives
    // an empty title.
    EXPECT_EQ(DovaPicker::label(QVariant(), opcoes), QString());
    EXPECT_EQ(DovaPicker::label(QStringLiteral("reais"), {}), QString());
}

// How many of the menu's items show a mark.
int marcados(DovaPicker& seletor)
{
    // A QMenu emits this signal just before it opens. Sending it by hand triggers whatever the
    // picker refreshes at that moment, without opening a popup.
    Q_EMIT seletor.menuOpcoes()->aboutToShow();
    int n = 0;
    for (QAction* acao : seletor.menuOpcoes()->actions()) {
        // An item without an icon gives an image of zero height, so the loops do not run and it
        // counts as unmarked; so does a fully transparent icon.
        const QImage imagem = acao->icon().pixmap(14, 14).toImage();
        bool tinta = false;
        for (int y = 0; y < imagem.height() && !tinta; ++y)
            for (int x = 0; x < imagem.width() && !tinta; ++x)
                tinta = imagem.pixelColor(x, y).alpha() > 0;
        n += tinta ? 1 : 0;
    }
    return n;
}

// The picker starts with 3, a value that none of its options has: the title is empty and no item
// is marked until a choice is made.
TEST(DovaPickerTest, ChoosingFromTheMenuWritesTheSelectionAndMarksOneItem)
{
    DovaPicker seletor(
        { { 1, QStringLiteral("One") }, { 2, QStringLiteral("Two") }, { 2, QStringLiteral("Again") } }, 3);
    EXPECT_EQ(seletor.tituloAtual(), QString());
    EXPECT_EQ(marcados(seletor), 0);
    EXPECT_EQ(seletor.sizeHint().height(), 28);

    QList<QVariant> escolhas;
    QObject::connect(&seletor, &DovaPicker::escolhido, [&](const QVariant& v) { escolhas.append(v); });
    // Position 1 in the menu is the second option, so the menu lists the options in their given
    // order with nothing ahead of them.
    seletor.menuOpcoes()->actions().at(1)->trigger();
    EXPECT_EQ(escolhas, QList<QVariant> { 2 });
    EXPECT_EQ(seletor.selecao(), QVariant(2));
    EXPECT_EQ(seletor.tituloAtual(), QStringLiteral("Two"));
    // Two options share the value: only the first is marked.
    EXPECT_EQ(marcados(seletor), 1);

    // Setting the selection from outside is no choice of the user's.
    seletor.definirSelecao(1);
    // Still one entry, the earlier choice of 2: definirSelecao changes the title but does not emit
    // escolhido.
    EXPECT_EQ(escolhas.size(), 1);
    EXPECT_EQ(seletor.tituloAtual(), QStringLiteral("One"));

    // The pill fits its title: 12 + text + 6 + chevron + 12.
    const QFontMetrics m(seletor.font());
    // A lower bound, 40 plus the text's width with 10 for the chevron, so the hint may be wider
    // but must not squeeze the title.
    EXPECT_GE(seletor.sizeHint().width(), 12 + m.horizontalAdvance(QStringLiteral("One")) + 6 + 10 + 12);
}

} // namespace
