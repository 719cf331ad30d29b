/*
 * The tests check the building blocks of a card: its padding and edge, the section header, the
 * link-like action and the main button. Geometry, colour mixing and style choice are checked as
 * static functions with plain numbers, then the real widgets are shown or drawn to an image and
 * compared with them. Appearance is set through the widget's palette, so the tests call
 * `naAparencia` before they read a style or a pixel. The dark button's measured heights are kept
 * in state shared by the whole process, which is why its counter is compared only as a difference.
 */
#include "ApoioComponentes.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Cartao.h"
#include "Componentes/Secao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

TEST(Cartao, InATallerCardWrappedTextGetsItsLinesAndGrowingContentTheWholeCard)
{
    const QString longo = QStringLiteral("A note long enough to wrap onto several lines in a narrow card.");
    // Content at its ideal size stays at the top, with every wrapped line.
    Cartao texto(20);
    auto* nota = new QLabel(longo);
    // Word wrap makes the label's height depend on its width, which the card has to honour.
    nota->setWordWrap(true);
    texto.conteudo()->addWidget(nota);
    // The padding leaves 160 - 2 × 20 = 120 for the text, narrow enough to need several lines.
    texto.resize(160, 400);
    texto.show();
    EXPECT_EQ(nota->y(), 20);
    // The two bounds work together: no wrapped line is cut off, and the label is not stretched
    // over the 360 points of height inside the padding.
    EXPECT_GE(nota->height(), nota->heightForWidth(nota->width()));
    EXPECT_LT(nota->height(), 200);
    // Content that grows (a table, a list) fills the card.
    Cartao lista(20);
    auto* corpo = new QWidget;
    corpo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lista.conteudo()->addWidget(corpo);
    lista.resize(300, 400);
    lista.show();
    // The padding is taken from both sides: 300 - 40 = 260 and 400 - 40 = 360.
    EXPECT_EQ(corpo->geometry(), QRect(20, 20, 260, 360));
}

TEST(Cartao, StretchesToTheOfferedWidthWithItsContentTopLeading)
{
    QWidget pagina;
    auto* coluna = new QVBoxLayout(&pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* cartao = new Cartao(20);
    auto* estreito = new QLabel(QStringLiteral("x"));
    // With a fixed policy the label keeps its own size, so its position comes from the card's
    // alignment and not from being stretched.
    estreito->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cartao->conteudo()->addWidget(estreito);
    coluna->addWidget(cartao);
    // Takes the page's spare height, so that the card is tested for growing in width only.
    coluna->addStretch();
    pagina.resize(500, 400);
    pagina.show();
    EXPECT_EQ(cartao->width(), 500);
    EXPECT_EQ(estreito->pos(), QPoint(20, 20));

    const Cartao::Moldura m = Cartao::moldura(QSizeF(500, 100));
    EXPECT_EQ(m.preenchimento, QRectF(0, 0, 500, 100));
    EXPECT_EQ(m.borda, QRectF(0.5, 0.5, 499, 99)); // the line lies inside the edge
    EXPECT_DOUBLE_EQ(m.raioBorda, 15.5);

    // The edge line over the body, as one opaque colour.
    EXPECT_EQ(Cartao::sobre(QColor(0, 0, 0, 51), QColor(255, 255, 255)), QColor(204, 204, 204));
    // Alpha 51 is 51 / 255 = 0.2, so black over white above leaves 255 × 0.8 = 204. An opaque
    // colour hides what is under it, and two transparent ones stay transparent.
    EXPECT_EQ(Cartao::sobre(QColor(10, 20, 30), QColor(255, 255, 255)), QColor(10, 20, 30));
    EXPECT_EQ(Cartao::sobre(QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)).alpha(), 0);

    // Light: a white card whose edge is the `fio` line.
    naAparencia(*cartao, false);
    // The image starts transparent, so a pixel the card does not paint keeps alpha 0; the corner
    // check relies on this.
    const QImage img = desenho(*cartao);
    // The middle of the width is clear of the narrow label at the left, so only the card's body is
    // read.
    EXPECT_EQ(QColor(img.pixel(cartao->width() / 2, cartao->height() / 2)), QColor(255, 255, 255));
    const QColor linha = Cartao::sobre(CarteiraTheme::bordaCartao().claro, QColor(255, 255, 255));
    // The edge is read halfway along the left and top sides, away from the rounded corners.
    EXPECT_EQ(img.pixelColor(0, cartao->height() / 2), linha);
    EXPECT_EQ(img.pixelColor(cartao->width() / 2, 0), linha);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0); // the rounded corner
}

TEST(Secao, AnActionHidesTheDetailAndTheHeaderSitsOnOneBaseline)
{
    int acoes = 0;
    // Both a detail and an action are given; the header builds the action and leaves the detail
    // null.
    Secao ambos(QStringLiteral("Dividends"), QStringLiteral("12"),
        AcaoSecao { QStringLiteral("See all"), [&] { ++acoes; } });
    ASSERT_NE(ambos.cabecalho()->acao(), nullptr);
    EXPECT_EQ(ambos.cabecalho()->detalhe(), nullptr);
    EXPECT_EQ(ambos.cabecalho()->titulo()->font(), Tipo::tituloCartao());
    ambos.cabecalho()->acao()->click();
    EXPECT_EQ(acoes, 1);

    Secao so(QStringLiteral("News"));
    EXPECT_EQ(so.cabecalho()->acao(), nullptr);
    EXPECT_EQ(so.cabecalho()->detalhe(), nullptr);

    Secao detalhe(QStringLiteral("Positions"), QStringLiteral("24 assets"));
    ASSERT_NE(detalhe.cabecalho()->detalhe(), nullptr);
    EXPECT_EQ(detalhe.cabecalho()->detalhe()->text(), QStringLiteral("24 assets"));
    // The new text goes into the detail label that the header already has.
    detalhe.cabecalho()->definirDetalhe(QStringLiteral("25 assets"));
    EXPECT_EQ(detalhe.cabecalho()->detalhe()->text(), QStringLiteral("25 assets"));

    // Title 15 px and detail 12 px: their baselines meet.
    CabecalhoSecao* c = detalhe.cabecalho();
    // As a window of its own the header takes the width given here, with no card layout to resize
    // it.
    c->setParent(nullptr);
    c->resize(400, c->sizeHint().height());
    c->show();
    // A label's baseline lies its font's ascent below the top of the text, so equal sums mean that
    // the two texts share a line.
    const int baseTitulo = c->titulo()->y() + QFontMetrics(c->titulo()->font()).ascent();
    const int baseDetalhe = c->detalhe()->y() + QFontMetrics(c->detalhe()->font()).ascent();
    EXPECT_EQ(baseTitulo, baseDetalhe);
    // QRect's right is the last column inside, so 399 in a width of 400 means flush with the end.
    EXPECT_EQ(c->detalhe()->geometry().right(), 399);

    // The arguments are ascent and height of the title, then of the side text. The larger ascent
    // sets the baseline: 14 - 11 = 3 lowers the side text, and the height is the larger of 0 + 18
    // and 3 + 14.
    const auto p = CabecalhoSecao::alinhar(14, 18, 11, 14);
    EXPECT_EQ(p.topoTitulo, 0);
    EXPECT_EQ(p.topoLateral, 3);
    EXPECT_EQ(p.altura, 18);
    // Here the side text has the larger ascent, so the title moves down 2 and ends at 14, while
    // the side text sets the height, 20.
    EXPECT_EQ(CabecalhoSecao::alinhar(10, 12, 12, 20).altura, 20);

    QAccessibleInterface* titulo = QAccessible::queryAccessibleInterface(c->titulo());
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->role(), QAccessible::Heading);
    EXPECT_EQ(titulo->text(QAccessible::Name), QStringLiteral("Positions"));
}

TEST(Secao, TheDetailKeepsItsWidthAsItsDigitsChange)
{
    // In many fonts a 1 is narrower than an 8. The widths match only if all digits take the same
    // room, so a changing count does not shift the header.
    Secao s(QStringLiteral("Events"), QStringLiteral("1111"));
    const int antes = s.cabecalho()->detalhe()->sizeHint().width();
    s.cabecalho()->definirDetalhe(QStringLiteral("8888"));
    EXPECT_EQ(s.cabecalho()->detalhe()->sizeHint().width(), antes);
}

TEST(BotaoAcao, UnderlinedUnderThePointerAndReadAsALink)
{
    int vezes = 0;
    BotaoAcao b(QStringLiteral("See all"), Tipo::rotulo(), [&] { ++vezes; });
    EXPECT_FALSE(b.sobre());
    // The enter and leave events are sent by hand, so the result does not depend on where the real
    // pointer is.
    QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&b, &entra);
    EXPECT_TRUE(b.sobre());
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(&b, &sai);
    EXPECT_FALSE(b.sobre());
    b.click();
    EXPECT_EQ(vezes, 1);

    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&b);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Link);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("See all"));
    ASSERT_NE(i->actionInterface(), nullptr);
    // Assistive technology presses through this interface, and it must run the same callback as a
    // click: the count goes from 1 to 2.
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(vezes, 2);
}

TEST(BotaoPrincipal, TheDarkCapsuleInTheDarkAppearanceAndTheLightLookAsAsked)
{
    using E = BotaoPrincipal::Estilo;
    // The first argument is the dark appearance, which wins whatever the second says; the second
    // chooses between the two light looks.
    EXPECT_EQ(BotaoPrincipal::estiloPara(true, false), E::escuro);
    EXPECT_EQ(BotaoPrincipal::estiloPara(true, true), E::escuro);
    EXPECT_EQ(BotaoPrincipal::estiloPara(false, true), E::proeminente);
    EXPECT_EQ(BotaoPrincipal::estiloPara(false, false), E::padrao);

    BotaoPrincipal b(QStringLiteral("Add Asset…"), false);
    naAparencia(b, true);
    EXPECT_EQ(b.estilo(), E::escuro);
    // Changing the palette is enough to change the style, with no other call on the button.
    naAparencia(b, false);
    EXPECT_EQ(b.estilo(), E::padrao);
    QPushButton comum(QStringLiteral("Add Asset…"));
    // A size hint depends on the font, so the plain button needs the same one. Equal hints show
    // that the light look adds no margin for a ring.
    comum.setFont(b.font());
    EXPECT_EQ(b.sizeHint(), comum.sizeHint());
}

TEST(BotaoPrincipal, HeightsAreMeasuredOncePerBaseSize)
{
    using T = TamanhoControle;
    // Extra large has no base of its own and shares that of large, so five control sizes rest on
    // four measurements.
    EXPECT_EQ(BotaoPrincipalEscuro::base(T::extraLarge), TamanhoBase::large);
    EXPECT_EQ(BotaoPrincipalEscuro::base(T::large), TamanhoBase::large);
    EXPECT_EQ(BotaoPrincipalEscuro::base(T::mini), TamanhoBase::mini);
    EXPECT_EQ(BotaoPrincipalEscuro::base(T::small), TamanhoBase::small);
    EXPECT_EQ(BotaoPrincipalEscuro::base(T::regular), TamanhoBase::regular);

    // Other tests in the same process may have measured already, so the count is taken before and
    // after, and the limit below is "at most".
    const int antes = BotaoPrincipalEscuro::medicoes();
    const double grande = BotaoPrincipalEscuro::altura(T::large);
    const double extra = BotaoPrincipalEscuro::altura(T::extraLarge);
    EXPECT_DOUBLE_EQ(grande, extra);
    const double pequeno = BotaoPrincipalEscuro::altura(T::small);
    const int depois = BotaoPrincipalEscuro::medicoes();
    // Large and extra large share one measurement and small needs another: two at most, fewer if
    // they were already known.
    EXPECT_LE(depois - antes, 2);
    EXPECT_DOUBLE_EQ(BotaoPrincipalEscuro::altura(T::small), pequeno);
    // Asking for small again returns the stored height without a new measurement.
    EXPECT_EQ(BotaoPrincipalEscuro::medicoes(), depois);
    EXPECT_LT(pequeno, grande);

    // The reference is a plain push button in the 13-point-size font: the regular dark capsule
    // must be as high as its hint.
    QPushButton salvar(QStringLiteral("Salvar"));
    salvar.setFont(DovaFonte::fonte(13));
    EXPECT_DOUBLE_EQ(BotaoPrincipalEscuro::altura(T::regular), salvar.sizeHint().height());
}

TEST(BotaoPrincipal, DarkPaddingRingAndDisabledOpacity)
{
    using T = TamanhoControle;
    EXPECT_DOUBLE_EQ(BotaoPrincipalEscuro::preenchimento(T::small), 10);
    EXPECT_DOUBLE_EQ(BotaoPrincipalEscuro::preenchimento(T::mini), 10);
    EXPECT_DOUBLE_EQ(BotaoPrincipalEscuro::preenchimento(T::regular), 14);
    EXPECT_DOUBLE_EQ(BotaoPrincipalEscuro::preenchimento(T::large), 14);

    // The ring lies in the 3-point margin, so the capsule keeps its size.
    const auto g = BotaoPrincipalEscuro::geometria(QSizeF(106, 28));
    // 106 - 2 × 3 = 100 and 28 - 2 × 3 = 22. The ring runs in the middle of the margin, 1.5 in, so
    // it is 103 by 25. Both radii are half the height, which gives round ends.
    EXPECT_EQ(g.capsula, QRectF(3, 3, 100, 22));
    EXPECT_EQ(g.anel, QRectF(1.5, 1.5, 103, 25));
    EXPECT_DOUBLE_EQ(g.raioCapsula, 11);
    EXPECT_DOUBLE_EQ(g.raioAnel, 12.5);

    BotaoPrincipal b(QStringLiteral("Salvar"), false);
    naAparencia(b, true);
    b.definirTamanho(T::small);
    // The expected width must be measured in the button's own size and weight, as bolder text is
    // wider.
    QFont semi = DovaFonte::fonte(11, QFont::DemiBold);
    const int texto = int(std::ceil(QFontMetricsF(semi).horizontalAdvance(QStringLiteral("Salvar"))));
    // The text plus 10 of padding and 3 of margin on each side; 1 is allowed for rounding.
    EXPECT_NEAR(b.sizeHint().width(), texto + 20 + 6, 1);
    EXPECT_EQ(b.sizeHint().height(), int(std::ceil(BotaoPrincipalEscuro::altura(T::small) + 6)));

    b.resize(b.sizeHint());
    // x = 6 is past the margin of 3 but before the text, which starts at 3 + 10 = 13, so only the
    // capsule's fill is read.
    const QPoint meioEsquerda(6, b.height() / 2);
    const int ativo = qAlpha(desenho(b).pixel(meioEsquerda));
    b.setEnabled(false);
    const int inativo = qAlpha(desenho(b).pixel(meioEsquerda));
    EXPECT_EQ(ativo, 255);
    // Disabled, the capsule is drawn at 45% opacity: 0.45 × 255 = 114.75, cut to 114, with 2
    // allowed for rounding in the drawing.
    EXPECT_NEAR(inativo, int(0.45 * 255), 2);
    // Without focus the ring's margin stays empty.
    EXPECT_EQ(qAlpha(desenho(b).pixel(b.width() / 2, 1)), 0);
    // The brightness shift is a share of the full range: 100 - 0.08 × 255 = 79.6, rounded to 80.
    EXPECT_EQ(BotaoPrincipalEscuro::comBrilho(QColor(100, 100, 100), -0.08), QColor(80, 80, 80));
}
