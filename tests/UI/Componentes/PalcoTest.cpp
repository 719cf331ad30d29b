/*
 * Checks the dark stage card and the ribbon that crosses its corner: the ribbon's curve, the room
 * it takes, when the card keeps its content clear of it, and its one-time drawing. The curve's
 * scale sets the room, and the card reserves that room while it is low enough. Since reserving
 * narrows the content and can make the card taller, much of the testing is about the decision
 * coming to rest. Ribbons are recorded as drawn by id for the whole run, so each test uses ids of
 * its own. The badge, number and button placed on the stage and the evolution chart's style are
 * checked at the end.
 */
#include "Componentes/Palco.h"

#include "Aparencia/AjustesDesktop.h"
#include "ApoioComponentes.h"
#include "Componentes/EstiloEvolucao.h"
#include "Componentes/FitaPalco.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/PecasPalco.h"
#include "Enquadramento.h"
#include "Esperar.h"
#include "Tema/CarteiraTheme.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

TEST(FitaGeometria, PointsFromTheBottomRightCornerAtTheReferenceScale)
{
    const FitaGeometria referencia { QSizeF(358, 220) };
    EXPECT_DOUBLE_EQ(referencia.escala(), 1);
    const auto p = referencia.pontos();
    // Measured from the corner (358, 220), the first point lies 40 below the frame and the last 42
    // to its right, so both ends of the ribbon are outside the card.
    const QPointF esperados[]
        = { { 150, 260 }, { 210, 220 }, { 220, 150 }, { 280, 130 }, { 340, 110 }, { 360, 60 }, { 400, 20 } };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p[size_t(i)], esperados[i]) << "P" << i;

    const FitaGeometria palco { QSizeF(260, 105) };
    // The larger of 260 / 358 = 0.7263 and 105 / 220 = 0.4773. The stroke scales with it: 30 ×
    // 0.7263 = 21.79.
    EXPECT_NEAR(palco.escala(), 0.7263, 0.0001);
    EXPECT_NEAR(palco.larguraTraco(), 21.79, 0.01);
    // The scale follows the larger ratio: a tall frame scales by height.
    EXPECT_DOUBLE_EQ(FitaGeometria { QSizeF(100, 440) }.escala(), 2);
}

TEST(FitaGeometria, SamplesBothCurvesWithTheJunctionTwice)
{
    const FitaGeometria g { QSizeF(358, 220) };
    // The argument is the number of steps per curve, and n steps give n + 1 points: 2 points for
    // each of the two curves here, 2 × 201 = 402 below.
    const QList<QPointF> um = g.amostras(1);
    ASSERT_EQ(um.size(), 4);
    EXPECT_EQ(um[0], QPointF(150, 260));
    EXPECT_EQ(um[1], QPointF(280, 130));
    EXPECT_EQ(um[2], QPointF(280, 130));
    EXPECT_EQ(um[3], QPointF(400, 20));
    const QList<QPointF> muitos = g.amostras(200);
    EXPECT_EQ(muitos.size(), 402);
    // The first curve fills indexes 0 to 200, so its end and the start of the second are
    // neighbours.
    EXPECT_EQ(muitos[200], muitos[201]);
    // The curve's middle: (1/8)(P0 + 3 P1 + 3 P2 + P3).
    const QList<QPointF> dois = g.amostras(2);
    // x = (150 + 630 + 660 + 280) / 8 = 215 and y = (260 + 660 + 450 + 130) / 8 = 187.5.
    EXPECT_EQ(dois[1], QPointF(215, 187.5));
}

TEST(FitaForma, TheSamePathForTheSameFrameWhateverTheRectangle)
{
    const QPainterPath a = FitaForma::caminho({ QSizeF(260, 105) });
    const QPainterPath b = FitaForma::caminho({ QSizeF(260, 105) });
    EXPECT_EQ(a, b);
    // One move and two cubic curves, which QPainterPath stores as three elements each: 1 + 2 × 3 =
    // 7.
    ASSERT_EQ(a.elementCount(), 7);
    EXPECT_TRUE(a.elementAt(0).isMoveTo());
    // The last point keeps its 42 points past the right edge, times the scale.
    EXPECT_NEAR(a.elementAt(6).x, 260 + 42 * 0.72626, 0.01);
}

TEST(PalcoFita, TheRibbonTakesTheSameRoomAtAnyHeightOfInterest)
{
    for (double ate : { 0.0, 68.0, 105.0, 160.0, 1000.0 })
        EXPECT_NEAR(PalcoFita::recuo(ate, QSizeF(260, 105)), 140.55, 0.01) << ate;
    // The Overview page's reserve.
    EXPECT_NEAR(PalcoFita::recuo(68, QSizeF(260, 105)) - 28, 112.55, 0.01);
    EXPECT_NEAR(PalcoFita::reservaResumo(), 112.55, 0.01);
    // The room grows with the ribbon's scale: 270.29 / 1.3966 and 140.55 / 0.7263 are both about
    // 193.5.
    EXPECT_NEAR(PalcoFita::recuo(10, QSizeF(500, 300)), 270.29, 0.01);
    // An empty frame has no ribbon, so nothing is kept free.
    EXPECT_DOUBLE_EQ(PalcoFita::recuo(100, QSizeF(0, 0)), 0);
}

TEST(Palco, KeepsClearOfTheRibbonWithHysteresis)
{
    // The answer of one step is the input of the next, so the order of the steps matters. The
    // reserve comes on at 168 or less, goes off above 192, and keeps its state in between: 180 is
    // true on the way up and 170 false on the way down.
    bool r = false;
    const std::pair<double, bool> passos[] = { { 160, true }, { 180, true }, { 192, true }, { 193, false },
        { 170, false }, { 169, false }, { 168, true } };
    for (const auto& [altura, esperado] : passos) {
        r = Palco::reservar(r, altura);
        EXPECT_EQ(r, esperado) << altura;
    }
    EXPECT_FALSE(Palco::reservar(false, 180)); // a first measure above 168

    // The room beyond the padding: 140.55 − 28 = 112.55. A padding wider than the ribbon's room
    // gives 0, never a negative inset.
    EXPECT_NEAR(Palco::recuoExtra(150, 28), 112.55, 0.01);
    EXPECT_DOUBLE_EQ(Palco::recuoExtra(150, 200), 0);
    EXPECT_EQ(Palco::paddingCarteira(), QMarginsF(24, 18, 24, 18));
    EXPECT_EQ(Palco::paddingAmplo(), QMarginsF(28, 24, 28, 24));
}

TEST(Palco, TheReserveSettlesWhenTheContentRearrangesInTheNarrowerRoom)
{
    // Card heights without and with the reserve (content that takes
    // another arrangement in the narrower room is taller with it).
    struct Caso {
        bool atual;
        double sem;
        double com;
        bool reserva;
    };
    // With 156 and 204 a rule that sees one height at a time would never rest: 156 turns the
    // reserve on, the narrower content grows to 204, that turns it off, and the card is back at
    // 156. Weighing both heights picks the state without the reserve.
    const Caso casos[] = {
        // The same height both ways: the thresholds as they stand.
        { false, 160, 160, true }, { true, 180, 180, true }, { true, 193, 193, false },
        { false, 170, 170, false }, { false, 168, 168, true },
        // Short only without the reserve: the content keeps the whole width,
        // whichever way it came.
        { false, 156, 204, false }, { true, 156, 204, false },
        // Short enough with it too: reserved.
        { false, 156, 180, true }, { true, 180, 190, true },
    };
    for (const Caso& c : casos) {
        const bool r = Palco::reservar(c.atual, c.sem, c.com);
        EXPECT_EQ(r, c.reserva) << c.atual << " " << c.sem << " " << c.com;
        // Deciding again from the decision changes nothing.
        EXPECT_EQ(Palco::reservar(r, c.sem, c.com), r) << c.atual << " " << c.sem << " " << c.com;
    }
}

TEST(Palco, ContentThatRearrangesGetsItsHeightWhileTheStageGrowsAndShrinks)
{
    AjustesDesktopFixos desktop;
    // Less motion shows the ribbon complete at once, so no animation runs while the layout is
    // measured.
    desktop.definirReduzirMovimento(true);
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    // Without margins the stage is exactly as wide as the window, and the widths below are stage
    // widths.
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* palco = new Palco(QStringLiteral("teste-rearranjo"), Palco::paddingAmplo(), desktop);
    coluna->addWidget(palco);
    // Takes up the spare height of the window, so the stage isn't stretched beyond what it asks
    // for.
    coluna->addStretch(1);
    // Two blocks 200 × 70: side by side in 408 (a card 118 high), else one
    // under the other (196 high). With the ribbon's room the row needs a
    // stage of 577; without it, 464.
    auto* conteudo = new QWidget;
    // Where the numbers above come from: 200 + 8 + 200 = 408 wide; 70 + 2 × 24 = 118 or 70 + 8 +
    // 70 + 48 = 196 high; 408 + 28 + 140.55 rounds up to 577, and 408 + 2 × 28 = 464.
    auto* arranjo = new LinhaOuColuna({ 8, 8, Qt::AlignTop, -1 }, conteudo);
    for (int i = 0; i < 2; ++i) {
        auto* bloco = new QWidget;
        bloco->setFixedSize(200, 70);
        arranjo->addWidget(bloco);
    }
    palco->conteudo()->addWidget(conteudo);
    janela.show();

    struct Passo {
        int largura;
        bool emLinha;
        bool reserva;
    };
    // 520 is reached from 700 and from 400 and must end the same way. There the row fits without
    // the reserve (118 high), but reserving would stack the blocks to 196, above the limit of 192,
    // so the reserve stays off.
    const Passo passos[] = { { 700, true, true }, { 520, true, false }, { 400, false, false },
        { 520, true, false }, { 700, true, true }, { 520, true, false }, { 400, false, false } };
    for (const Passo& p : passos) {
        janela.resize(p.largura, 600);
        // Layout changes arrive as posted events; they must be handled before the geometry is
        // read.
        passarEventos();
        const QString onde = QString::number(p.largura);
        EXPECT_EQ(arranjo->emLinha(), p.emLinha) << onde.toStdString();
        EXPECT_EQ(palco->reservando(), p.reserva) << onde.toStdString();
        // The content has the height its arrangement takes, and the card
        // the height its content asks for: nothing cut, no empty band.
        EXPECT_EQ(conteudo->height(), conteudo->heightForWidth(conteudo->width())) << onde.toStdString();
        EXPECT_EQ(palco->height(), palco->heightForWidth(palco->width())) << onde.toStdString();
        EXPECT_EQ(Enquadramento::foraDoPai(janela), QStringList()) << onde.toStdString();
        // Settled: another pass changes nothing.
        const QRect antes = conteudo->geometry();
        passarEventos();
        EXPECT_EQ(conteudo->geometry(), antes) << onde.toStdString();
        EXPECT_EQ(palco->reservando(), p.reserva) << onde.toStdString();
    }
}

TEST(Palco, ShortContentSitsClearOfTheRibbonInTheDarkStageColours)
{
    AjustesDesktopFixos desktop;
    desktop.definirReduzirMovimento(true);
    Palco palco(QStringLiteral("teste-reserva"), Palco::paddingAmplo(), desktop);
    auto* texto = new QLabel(QStringLiteral("Net worth"));
    palco.conteudo()->addWidget(texto);
    naAparencia(palco, false);
    // The widget is taller than the card by the shadow's margin, so this makes a card of 140,
    // below the 168 that turns the reserve on.
    palco.resize(600, 140 + Palco::margemSombra);
    palco.show();
    ASSERT_TRUE(palco.reservando());
    EXPECT_DOUBLE_EQ(palco.altura(), 140);
    EXPECT_EQ(palco.areaConteudo()->geometry().left(), 28);
    EXPECT_EQ(palco.areaConteudo()->geometry().top(), 24);
    // The content's trailing inset is the ribbon's room, not the padding.
    EXPECT_EQ(600 - palco.areaConteudo()->geometry().right() - 1, 141);

    // At 260 the card is above 192: the reserve goes and the plain padding of 28 returns.
    palco.resize(600, 260 + Palco::margemSombra);
    EXPECT_FALSE(palco.reservando());
    EXPECT_EQ(600 - palco.areaConteudo()->geometry().right() - 1, 28);

    // Inside: the dark scheme with the stage's text colours.
    EXPECT_TRUE(palco.sinais().sobrePalco);
    // The window was set to the light appearance, so the dark palette here comes from the stage.
    EXPECT_TRUE(ehAparenciaEscura(texto->palette()));
    EXPECT_EQ(texto->palette().color(QPalette::WindowText), corHex(0xEEF2F8));
    EXPECT_EQ(texto->palette().color(QPalette::PlaceholderText), CarteiraTheme::palcoMudo());

    // Light appearance: the card's gradient runs from #12264A.
    const QImage img = desenho(palco);
    // Near the top and left of centre, away from the ribbon and the label; the tolerances allow
    // for the gradient having already moved on a little.
    const QColor topo = img.pixelColor(150, 2);
    EXPECT_NEAR(topo.red(), 0x12, 6);
    EXPECT_NEAR(topo.blue(), 0x4A, 8);
}

TEST(FitaPalco, EachIdDrawsItselfOncePerRun)
{
    AjustesDesktopFixos desktop;
    FitaPalco primeira(QStringLiteral("teste-resumo"), false, desktop);
    // Building a ribbon records nothing; it is `aoAparecer` that marks the id as drawn, as soon as
    // the animation starts.
    EXPECT_FALSE(FitaPalco::desenhada(QStringLiteral("teste-resumo")));
    EXPECT_DOUBLE_EQ(primeira.fracao(), 0);
    primeira.aoAparecer();
    EXPECT_TRUE(FitaPalco::desenhada(QStringLiteral("teste-resumo")));
    EXPECT_TRUE(primeira.animando());
    EXPECT_DOUBLE_EQ(*primeira.progresso(), 0);
    EXPECT_TRUE(esperarAte([&] { return !primeira.animando(); }, 5000));
    EXPECT_DOUBLE_EQ(primeira.fracao(), 1);

    // The same page again: complete at once.
    FitaPalco segunda(QStringLiteral("teste-resumo"), false, desktop);
    segunda.aoAparecer();
    EXPECT_FALSE(segunda.animando());
    EXPECT_DOUBLE_EQ(segunda.fracao(), 1);

    // Another page's ribbon draws itself once too.
    FitaPalco outra(QStringLiteral("teste-patrimonio"), false, desktop);
    outra.aoAparecer();
    EXPECT_TRUE(outra.animando());
}

TEST(FitaPalco, LessMotionOrReadyShowsItCompleteWithoutRecordingIt)
{
    AjustesDesktopFixos calmo;
    calmo.definirReduzirMovimento(true);
    FitaPalco fita(QStringLiteral("teste-calmo"), false, calmo);
    fita.aoAparecer();
    EXPECT_DOUBLE_EQ(fita.fracao(), 1);
    EXPECT_FALSE(fita.animando());
    // A ribbon shown complete leaves its id unused, so its one drawing isn't spent.
    EXPECT_FALSE(FitaPalco::desenhada(QStringLiteral("teste-calmo")));

    AjustesDesktopFixos normal;
    FitaPalco pronta(QStringLiteral("teste-pronta"), true, normal);
    pronta.aoAparecer();
    EXPECT_DOUBLE_EQ(pronta.fracao(), 1);
    EXPECT_FALSE(FitaPalco::desenhada(QStringLiteral("teste-pronta")));
}

TEST(SeloPalco, ArrowColourAndCapsuleFollowTheSign)
{
    // Here a triangle goes with or without a blank after it, unlike in the spoken form of
    // `Variacao`, which keeps "▲1%" as it is.
    const std::pair<const char*, const char*> casos[] = { { "▲ 2,5%", "2,5%" }, { "▼ R$ 3,00", "R$ 3,00" },
        { "▲2%", "2%" }, { "▲ ▼ 1%", "1%" }, { "0,0%", "0,0%" } };
    for (const auto& [de, para] : casos)
        EXPECT_EQ(SeloPalco::semTriangulos(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;

    SeloPalco alta(QStringLiteral("▲ 2,5%"), 2.5);
    EXPECT_TRUE(alta.temSeta());
    EXPECT_EQ(alta.textoVisivel(), QStringLiteral("2,5%"));
    EXPECT_EQ(alta.corTexto(), corHex(0x5BE39A));
    // Opacities are written in 255ths: 41 is 0.16 rounded, and the 36 of the neutral capsule below
    // is 0.14.
    EXPECT_EQ(alta.corFundo(), corHex(0x3DDC84, 41 / 255.0));
    EXPECT_EQ(alta.accessibleName(), QStringLiteral("up 2,5%"));
    EXPECT_EQ(alta.sizeHint().height(), 24);

    SeloPalco zero(QStringLiteral("0,0%"), 0);
    EXPECT_FALSE(zero.temSeta());
    EXPECT_EQ(zero.corTexto(), corHex(0xEEF2F8));
    EXPECT_EQ(zero.corFundo(), corHex(0xFFFFFF, 36 / 255.0));
    // Without an arrow the badge doesn't keep an empty place for it.
    EXPECT_LT(zero.sizeHint().width(), alta.sizeHint().width());

    SeloPalco baixa(QStringLiteral("▼ 1,0%"), -1);
    EXPECT_EQ(baixa.corTexto(), corHex(0xFF8A80));
    EXPECT_EQ(baixa.corFundo(), corHex(0xFF6B6B, 41 / 255.0));
}

TEST(NumeroPalco, TheValueIsColouredOnlyByItsSign)
{
    EXPECT_EQ(NumeroPalco::corDoSinal(std::nullopt), corHex(0xEEF2F8));
    EXPECT_EQ(NumeroPalco::corDoSinal(0.0), corHex(0xEEF2F8));
    EXPECT_EQ(NumeroPalco::corDoSinal(1.0), corHex(0x5BE39A));
    EXPECT_EQ(NumeroPalco::corDoSinal(-1.0), corHex(0xFF8A80));

    // No sign is passed, so the value stays neutral although its text starts with a minus: the
    // text is not parsed.
    NumeroPalco negativo(QStringLiteral("Today"), QStringLiteral("−R$ 512,40"));
    EXPECT_EQ(negativo.corValor(), corHex(0xEEF2F8));
    EXPECT_EQ(negativo.accessibleName(), QStringLiteral("Today, −R$ 512,40"));
    negativo.resize(60, negativo.sizeHint().height());
    negativo.show();
    EXPECT_DOUBLE_EQ(negativo.escalaValor(), 0.7); // shrinks before it is cut
}

TEST(BotaoPalco, ACapsuleTwentyFourHighWithTenAtEachSide)
{
    BotaoPalco b(QStringLiteral("Edit goals"));
    EXPECT_EQ(b.sizeHint().height(), 24);
    // Ten points at each side of the text, rounded up so that a fractional width doesn't clip it.
    EXPECT_EQ(b.sizeHint().width(),
        int(std::ceil(QFontMetricsF(b.font()).horizontalAdvance(QStringLiteral("Edit goals")) + 20)));
    b.resize(b.sizeHint());
    // Clicks count inside the rounded shape and not in the whole rectangle.
    EXPECT_TRUE(b.hitButton(QPoint(b.width() / 2, 12)));
    EXPECT_FALSE(b.hitButton(QPoint(0, 0))); // outside the capsule's corner
}

TEST(EstiloEvolucao, TheCardSet)
{
    const EstiloEvolucao e = EstiloEvolucao::cartao();
    EXPECT_EQ(e.linha, CarteiraTheme::gradienteFita());
    ASSERT_EQ(e.area.size(), 2);
    // The area fades from 61 / 255, about 24 %, at the first stop to fully transparent at the
    // last.
    EXPECT_EQ(e.area[0].second, corHex(0x12B8EE, 61 / 255.0));
    EXPECT_EQ(e.area[1].second.alpha(), 0);
    EXPECT_EQ(e.ponto, corHex(0x72E37A));
    EXPECT_EQ(e.aplicado, CarteiraTheme::mudo());
    EXPECT_EQ(e.grade, CarteiraTheme::divisorLinha());
    EXPECT_EQ(e.marcador, CarteiraTheme::divisor());
    LegendaEvolucao legenda(e);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&legenda)->state().invisible);
}
