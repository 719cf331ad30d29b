/*
 * Checks the onboarding flow from its stored flag to the pixels of its widgets. The state tests
 * write and clear a completed flag in the standard store or a suite. The panel tests show a card
 * through the controller, which places a frameless window at the top of the screen and, where
 * transparency works, leaves room for a shadow. The widget tests draw buttons, permission rows and
 * step dots into an image and compare single pixels with the theme's colours. Those pixel
 * positions depend on the exact sizes, so a change of layout means choosing new ones.
 */
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Memoria/DovaPaneMemory.h"
#include "Onboarding/DovaOnboardingPanel.h"
#include "Onboarding/DovaOnboardingState.h"
#include "Onboarding/DovaOnboardingViews.h"
#include "Tokens/DovaTheme.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The widget as it draws itself over a transparent background.
QColor pixel(QWidget& w, QPoint p)
{
    // The image has the widget's own size, so p is in widget coordinates.
    QImage imagem(w.size(), QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    // DrawWindowBackground is left out on purpose. With it Qt would fill the whole rectangle from
    // the palette first, and corners that the widget leaves unpainted would not stay at alpha 0.
    w.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem.pixelColor(p);
}

// Counts visible panels across the application, whichever controller made them. A replaced panel
// can live on hidden until its deletion is handled, so existence alone would count too many.
int paineisVisiveis()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"dova.onboarding.panel" && w->isVisible())
            ++n;
    return n;
}

} // namespace

TEST(DovaOnboardingState, CompletesAndResets)
{
    Padroes padroes;
    const DovaOnboardingState estado { QStringLiteral("app.onboarding.v1"), std::nullopt };
    EXPECT_TRUE(estado.shouldShow(padroes));
    EXPECT_FALSE(estado.isCompleted(padroes));
    estado.markCompleted(padroes);
    EXPECT_FALSE(estado.shouldShow(padroes));
    EXPECT_TRUE(estado.isCompleted(padroes));
    // The flag is stored as a boolean under the key itself.
    EXPECT_EQ(padroes.booleano(QStringLiteral("app.onboarding.v1")), true);
    estado.reset(padroes);
    EXPECT_TRUE(estado.shouldShow(padroes));
    // Reset removes the key instead of storing false, so the store looks as if onboarding had
    // never run.
    EXPECT_FALSE(padroes.contem(QStringLiteral("app.onboarding.v1")));

    // A false flag, or a flag of another kind, is not completed.
    padroes.definirBooleano(QStringLiteral("app.onboarding.v1"), false);
    EXPECT_TRUE(estado.shouldShow(padroes));
    // The text "true" is not converted to a boolean.
    padroes.definirTexto(QStringLiteral("app.onboarding.v1"), QStringLiteral("true"));
    EXPECT_TRUE(estado.shouldShow(padroes));
}

TEST(DovaOnboardingState, KeepsTheFlagInItsSuiteOrElseTheStandardStore)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DovaSuites suites(pasta.path());
    Padroes padrao;

    const DovaOnboardingState naSuite { QStringLiteral("k"), QStringLiteral("com.example.kit") };
    naSuite.markCompleted(padrao, &suites);
    // A write to an open suite leaves the standard store alone, even though that store is passed
    // too.
    EXPECT_FALSE(padrao.contem(QStringLiteral("k")));
    EXPECT_TRUE(naSuite.isCompleted(padrao, &suites));
    // Opened by name and read directly, so the check does not lean on isCompleted looking in the
    // right place.
    EXPECT_EQ(suites.abrir(QStringLiteral("com.example.kit"))->booleano(QStringLiteral("k")), true);

    // A name that cannot be a suite falls back to the standard store, for all four operations.
    const DovaOnboardingState invalida { QStringLiteral("k"), QStringLiteral("../fora") };
    // The flag set above under the same key "k" is not seen here, because it lives in the other
    // suite.
    EXPECT_TRUE(invalida.shouldShow(padrao, &suites));
    invalida.markCompleted(padrao, &suites);
    EXPECT_EQ(padrao.booleano(QStringLiteral("k")), true);
    EXPECT_TRUE(invalida.isCompleted(padrao, &suites));
    invalida.reset(padrao, &suites);
    // The last of the four operations: reset must clear the same store that markCompleted wrote
    // to, or onboarding could not be shown again.
    EXPECT_FALSE(padrao.contem(QStringLiteral("k")));
}

TEST(DovaOnboardingPanel, HangsFromTheTopCentreOfTheScreen)
{
    // The left edge is the screen's left plus half the spare width: 0 + (1440 - 520) / 2 = 460.
    EXPECT_EQ(DovaOnboardingPanelController::origin(QSize(520, 300), QRect(0, 0, 1440, 900)), QPoint(460, 0));
    EXPECT_EQ(
        DovaOnboardingPanelController::origin(QSize(520, 300), QRect(1920, 0, 2560, 1440)), QPoint(2940, 0));
    // A screen above the main one has a negative top, which is kept: the panel hangs from y =
    // -1080, not from 0.
    EXPECT_EQ(DovaOnboardingPanelController::origin(QSize(520, 300), QRect(0, -1080, 1920, 1080)),
        QPoint(700, -1080));
    ASSERT_TRUE(DovaOnboardingPanelController::preferredScreen());
    EXPECT_EQ(DovaOnboardingPanelController::preferredScreen(), QGuiApplication::primaryScreen());

    DovaOnboardingPanelController controlador;
    EXPECT_FALSE(controlador.isVisible());
    controlador.close(); // nothing shown: nothing happens
    EXPECT_FALSE(controlador.isVisible());

    // A QPointer turns null when its label is deleted, which is how the end of the test sees that
    // the old content is gone.
    QPointer<QLabel> primeiro;
    // Content is given as a function that builds it, so each show gets a new widget.
    controlador.show(QSize(520, 300), [&] { return primeiro = new QLabel(QStringLiteral("one")); });
    ASSERT_TRUE(controlador.isVisible());
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    DovaOnboardingPanelChrome* chrome = controlador.chrome();
    ASSERT_TRUE(chrome);
    // The chrome is the card itself and has the size asked for; the window around it may be larger
    // because of the shadow.
    EXPECT_EQ(chrome->size(), QSize(520, 300));
    // It is the card that must sit at the computed origin, not the window's own corner.
    EXPECT_EQ(
        chrome->mapToGlobal(QPoint(0, 0)), DovaOnboardingPanelController::origin(QSize(520, 300), tela));
    EXPECT_EQ(chrome->content(), primeiro.data());
    EXPECT_TRUE(controlador.panel()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(controlador.panel()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Showing again leaves exactly one panel: the new one.
    controlador.show(QSize(400, 200), [] { return new QLabel(QStringLiteral("two")); });
    passarEventos();
    // The old panel is hidden as soon as the new one is shown, before its deletion.
    EXPECT_EQ(paineisVisiveis(), 1);
    EXPECT_EQ(controlador.chrome()->size(), QSize(400, 200));
    // The replaced panel goes once the event loop comes back round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The content belongs to its panel and is deleted with it, so a caller must not keep a plain
    // pointer to it across a second show.
    EXPECT_TRUE(primeiro.isNull());

    controlador.close();
    EXPECT_FALSE(controlador.isVisible());
    // Closing hides the panel at once; no wait for events is needed here.
    EXPECT_EQ(paineisVisiveis(), 0);
}

TEST(DovaOnboardingPanel, TheCardIsDarkWithSquareTopAndRoundBottomCorners)
{
    // A light application palette does not reach the card.
    const QPalette antes = QApplication::palette();
    // The old palette is kept aside because the next calls change the whole application. What
    // follows uses EXPECT, which does not leave the test, so the restoring line at the end is
    // reached even after a failure.
    QPalette claro = antes;
    claro.setColor(QPalette::Window, Qt::white);
    claro.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(claro);

    auto* conteudo = new QWidget;
    // A widget with an expanding policy is stretched to the card's inner area; the label further
    // down is not.
    conteudo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    DovaOnboardingPanelChrome chrome(QSize(520, 300), conteudo);
    chrome.show();
    passarEventos();
    EXPECT_TRUE(ehAparenciaEscura(chrome.palette()));
    // The content inherits the card's dark palette, so its text stays readable under a light
    // application.
    EXPECT_TRUE(ehAparenciaEscura(conteudo->palette()));
    // Margins are 24 at the sides and bottom and 20 at the top: 520 - 48 = 472 and 300 - 20 - 24 =
    // 256.
    EXPECT_EQ(conteudo->geometry(), QRect(24, 20, 472, 256));
    // Content that does not grow keeps its size at the top left.
    auto* rotulo = new QLabel(QStringLiteral("Hello"));
    DovaOnboardingPanelChrome outro(QSize(300, 200), rotulo);
    outro.show();
    // The card has spare room, yet the label keeps its size hint.
    EXPECT_EQ(rotulo->geometry(), QRect(QPoint(24, 20), rotulo->sizeHint()));

    EXPECT_EQ(pixel(chrome, QPoint(260, 150)), DovaTheme::panel());
    EXPECT_EQ(pixel(chrome, QPoint(0, 0)).alpha(), 255); // square top corners
    EXPECT_EQ(pixel(chrome, QPoint(519, 0)).alpha(), 255);
    EXPECT_EQ(pixel(chrome, QPoint(0, 299)).alpha(), 0); // rounded bottom corners
    EXPECT_EQ(pixel(chrome, QPoint(519, 299)).alpha(), 0);
    // Put back so that later tests do not start from the light palette.
    QApplication::setPalette(antes);
}

// Where the desktop cannot draw transparency (X11 without a compositor) the
// window is the card alone, opaque to its corners: margins and rounded
// corners would show black. Where it can, the window keeps room for the
// shadow around a card with rounded bottom corners.
TEST(DovaOnboardingPanel, WithoutTransparencyTheWindowIsTheOpaqueCardAlone)
{
    const QSize cartao(520, 300);
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // The card's place on the screen, expected in both cases below, with or without a shadow.
    const QPoint canto = DovaOnboardingPanelController::origin(cartao, tela);
    const struct {
        bool transparente;
        // The window's size, which is larger than the card when there is a shadow.
        QSize janela;
        // The card's place inside its window.
        QPoint posicaoCartao;
        bool cantosOpacos;
    } casos[] = {
        { false, cartao, QPoint(0, 0), true },
        { true,
            cartao
                + QSize(2 * DovaOnboardingPanelController::sombraLados, DovaOnboardingPanelController::sombraBase),
            QPoint(DovaOnboardingPanelController::sombraLados, 0), false },
    };
    for (const auto& caso : casos) {
        DovaOnboardingPanelController controlador;
        // Replaces the question to the real desktop with the case's answer. It is set before
        // show(), which is when the window is built to suit the answer.
        controlador.definirSondaTransparencia([&] { return caso.transparente; });
        controlador.show(cartao, [] { return new QLabel(QStringLiteral("Hello")); });
        passarEventos();
        QWidget* janela = controlador.panel();
        DovaOnboardingPanelChrome* chrome = controlador.chrome();
        ASSERT_TRUE(janela && chrome);
        SCOPED_TRACE(caso.transparente ? "transparent" : "opaque");
        EXPECT_EQ(janela->testAttribute(Qt::WA_TranslucentBackground), caso.transparente);
        // Shadow room is added at both sides and at the bottom, but not above, since the card
        // touches the top edge of the screen.
        EXPECT_EQ(janela->size(), caso.janela);
        EXPECT_EQ(chrome->pos(), caso.posicaoCartao);
        // The same screen corner in both cases: a window with side margins has to start
        // sombraLados further left for the card not to move.
        EXPECT_EQ(chrome->mapToGlobal(QPoint(0, 0)), canto);
        // What the window shows, corner to corner.
        QImage imagem(janela->size(), QImage::Format_ARGB32);
        imagem.fill(Qt::transparent);
        // Drawn with Qt's default flags, background included, unlike pixel() above, because here
        // the whole window is under test.
        janela->render(&imagem);
        // The card's bottom left pixel in window coordinates. Row 299 is the last of 300, hence
        // the minus one.
        const QPoint base(caso.posicaoCartao + QPoint(0, cartao.height() - 1));
        // Round bottom corners let the shadow through; an opaque card has none.
        EXPECT_EQ(imagem.pixelColor(base).alpha() == 255, caso.cantosOpacos);
        // The same at the bottom right, one card width along less one pixel.
        EXPECT_EQ(imagem.pixelColor(base + QPoint(cartao.width() - 1, 0)).alpha() == 255, caso.cantosOpacos);
        if (!caso.transparente) {
            // Two opposite corners have the panel colour itself, not merely an opaque one, so no
            // black shows through.
            for (const QPoint p : { QPoint(0, 0), QPoint(cartao.width() - 1, cartao.height() - 1) })
                EXPECT_EQ(imagem.pixelColor(p), DovaTheme::panel());
        }
        controlador.close();
    }
}

TEST(DovaPillButton, AnswersItsKeyAndLooksItsKind)
{
    QWidget janela;
    int primario = 0;
    int secundario = 0;
    auto* continuar = new DovaPillButton(
        QStringLiteral("Continue"), true, [&] { ++primario; }, &janela);
    auto* cancelar = new DovaPillButton(
        QStringLiteral("Cancel"), false, [&] { ++secundario; }, &janela);
    // Moved below the first button, as both would otherwise lie at the window's origin.
    cancelar->move(0, 50);
    EXPECT_EQ(continuar->size(), QSize(160, 38));
    // An accessible name left unset is empty, and the button's text then serves as its name.
    EXPECT_EQ(continuar->accessibleName().isEmpty() ? continuar->text() : continuar->accessibleName(),
        QStringLiteral("Continue"));
    janela.resize(200, 100);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // The buttons answer keys sent to the window, and such shortcuts work only in an active one,
    // so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    QTest::keyClick(&janela, Qt::Key_Return);
    QTest::keyClick(&janela, Qt::Key_Enter);
    // Return and Enter are different keys in Qt and both press the primary button; Escape belongs
    // to the secondary one.
    EXPECT_EQ(primario, 2);
    EXPECT_EQ(secundario, 0);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(secundario, 1);
    // A disabled button ignores its key.
    continuar->setEnabled(false);
    QTest::keyClick(&janela, Qt::Key_Return);
    EXPECT_EQ(primario, 2);

    // Enabled again for the mouse clicks at the end.
    continuar->setEnabled(true);
    // Separate buttons with no action, used for their looks alone.
    DovaPillButton primarioSolto(QStringLiteral("Get Started"), true, {});
    DovaPillButton secundarioSolto(QStringLiteral("Later"), false, {});
    // Three pixels below the top edge at mid width: inside the capsule but above the letters, so
    // the fill colour is what is read.
    EXPECT_EQ(pixel(primarioSolto, QPoint(80, 3)), DovaTheme::accent());
    EXPECT_EQ(pixel(secundarioSolto, QPoint(80, 3)), DovaTheme::surface());
    EXPECT_EQ(pixel(secundarioSolto, QPoint(0, 0)).alpha(), 0); // a capsule
    EXPECT_EQ(pixel(secundarioSolto, QPoint(159, 37)).alpha(), 0);
    // Clicks count only inside the capsule.
    QTest::mouseClick(continuar, Qt::LeftButton, {}, QPoint(1, 1));
    // The button is 38 high, so its ends are arcs of radius 19 around (19, 19). The point (1, 1)
    // is about 25 away from there, inside the rectangle but outside the shape.
    EXPECT_EQ(primario, 2);
    // The centre of the button, certainly inside.
    QTest::mouseClick(continuar, Qt::LeftButton, {}, QPoint(80, 19));
    EXPECT_EQ(primario, 3);
}

TEST(DovaPermissionRow, ShowsWhetherThePermissionIsGranted)
{
    int pedidos = 0;
    DovaPermissionRow concedida(QStringLiteral("Notifications"),
        QStringLiteral("Alerts about your portfolio"), true, DovaLanguage::en, [&] { ++pedidos; });
    DovaPermissionRow negada(QStringLiteral("Notifications"), QStringLiteral("Alerts about your portfolio"),
        false, DovaLanguage::en, [&] { ++pedidos; });
    // Both rows get the same fixed size, because the pixels read below are counted from it.
    for (DovaPermissionRow* r : { &concedida, &negada }) {
        r->resize(420, 44);
        r->show();
    }
    EXPECT_EQ(concedida.height(), 44);
    EXPECT_EQ(concedida.botao()->text(), QStringLiteral("Granted"));
    // Nothing is left to ask for once granted, so the button serves as a label.
    EXPECT_FALSE(concedida.botao()->isEnabled());
    EXPECT_EQ(negada.botao()->text(), QStringLiteral("Set Up"));
    EXPECT_TRUE(negada.botao()->isEnabled());
    EXPECT_EQ(concedida.accessibleName(), QStringLiteral("Notifications"));

    // The dot: green when granted, red otherwise (its edge, away from the symbol).
    EXPECT_EQ(pixel(concedida, QPoint(12 + 8, 22 - 6)), DovaTheme::statusGranted());
    // The dot's centre is at half the row's height, y = 22. A point off the centre is read because
    // the symbol is drawn over the middle.
    EXPECT_EQ(pixel(negada, QPoint(12 + 4, 22 + 1)), DovaTheme::statusDenied());

    negada.botao()->click();
    concedida.botao()->click();
    // Both rows share the counter and both were clicked, but click() does nothing on a disabled
    // button, so one request is counted and not two.
    EXPECT_EQ(pedidos, 1);

    // An empty action is accepted here; the row is built to read its label and is not clicked.
    DovaPermissionRow pt(QStringLiteral("x"), QStringLiteral("y"), false, DovaLanguage::pt, {});
    EXPECT_EQ(pt.botao()->text(), QStringLiteral("Configurar"));
    DovaPermissionRow es(QStringLiteral("x"), QStringLiteral("y"), true, DovaLanguage::es, {});
    EXPECT_EQ(es.botao()->text(), QStringLiteral("Concedido"));
}

TEST(DovaStepDots, LightsTheCurrentStep)
{
    DovaStepDots pontos(3, 0);
    // Steps are counted from 0 in the code and from 1 in the name that is read aloud: index 0 of 3
    // is "1/3".
    EXPECT_EQ(pontos.accessibleName(), QStringLiteral("1/3"));
    // Dots are 6 wide and start 12 apart, so three take 2 * 12 + 6 = 30.
    EXPECT_EQ(pontos.sizeHint(), QSize(30, 6));
    EXPECT_EQ(DovaStepDots::pontos(3),
        (QList<QRect> { QRect(0, 0, 6, 6), QRect(12, 0, 6, 6), QRect(24, 0, 6, 6) }));
    // Sized to the hint so that the dots lie exactly where pontos(3) puts them.
    pontos.resize(pontos.sizeHint());
    // The middle of the first dot; x = 15 is the middle of the second.
    EXPECT_EQ(pixel(pontos, QPoint(3, 3)), DovaTheme::textPrimary());
    EXPECT_EQ(pixel(pontos, QPoint(15, 3)), DovaTheme::surfaceRaised());

    pontos.definir(3, 1);
    // One call to definir has to change both the name and the drawing.
    EXPECT_EQ(pontos.accessibleName(), QStringLiteral("2/3"));
    EXPECT_EQ(pixel(pontos, QPoint(3, 3)), DovaTheme::surfaceRaised());
    EXPECT_EQ(pixel(pontos, QPoint(15, 3)), DovaTheme::textPrimary());

    EXPECT_TRUE(DovaStepDots::pontos(0).isEmpty());
    // A negative count is treated as no dots at all.
    EXPECT_TRUE(DovaStepDots::pontos(-2).isEmpty());
    // The width formula alone would give -6 for no dots, so zero needs its own answer.
    EXPECT_EQ(DovaStepDots(0, 0).sizeHint().width(), 0);
}

// The shadow is blurred on a small card and stretched: it must look like the
// whole card's blur at every size, the onboarding card's own included, and at
// sizes too small to stretch (blurred whole then).
TEST(DovaOnboardingPanel, TheStretchedShadowMatchesTheWholeBlur)
{
    // A mix of the usual card, sizes close to one another around 93, cards narrow in one direction
    // alone, and a very small one, since stretching errors would show first near the limit.
    const QSize casos[] = { { 520, 300 }, { 450, 230 }, { 93, 93 }, { 94, 200 }, { 700, 95 }, { 91, 91 },
        { 60, 40 } };
    for (const QSize cartao : casos) {
        const QImage esticada = DovaOnboardingPanelController::sombra(cartao);
        const QImage inteira = DovaOnboardingPanelController::sombraDesfocada(cartao);
        // An assertion that stops the test, because the loops take their bounds from one image and
        // read pixels from the other.
        ASSERT_EQ(esticada.size(), inteira.size()) << cartao.width() << "x" << cartao.height();
        int pior = 0;
        QPoint onde;
        for (int y = 0; y < inteira.height(); ++y)
            for (int x = 0; x < inteira.width(); ++x) {
                // Alpha alone is compared, as it carries the shadow's strength.
                const int d = std::abs(qAlpha(esticada.pixel(x, y)) - qAlpha(inteira.pixel(x, y)));
                // The worst pixel and its place are kept, so that a failure is reported once with
                // a position and not once for each pixel.
                if (d > pior) {
                    pior = d;
                    onde = { x, y };
                }
            }
        // One step of 255 is allowed, for rounding in the two ways of drawing.
        EXPECT_LE(pior, 1) << cartao.width() << "x" << cartao.height() << " at " << onde.x() << "," << onde.y();
        // A shadow at all: dark under the card's middle, clear at the window's corner.
        const int abaixo = esticada.height() - DovaOnboardingPanelController::sombraBase / 2 - 1;
        // This row lies halfway down the bottom margin, outside the card, so what is found there
        // is shadow.
        EXPECT_GT(qAlpha(esticada.pixel(esticada.width() / 2, abaixo)), 0);
        // The blur must fade out fully before the edge of the image, or the window's outline would
        // show as a cut.
        EXPECT_EQ(qAlpha(esticada.pixel(esticada.width() - 1, esticada.height() - 1)), 0);
    }
}
