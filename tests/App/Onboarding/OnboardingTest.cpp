/*
 * Checks the onboarding at two levels: its step model alone, and the whole thing driven through
 * the buttons and keys of its panel. The flow tests need no window; they count step changes and
 * calls of the end callback. The fixture tests build the onboarding over a settings store and
 * fixed desktop settings, show it, act on the view inside the panel, then read back the texts, the
 * panel's visibility and the stored flag. Each show() starts a new flow, so the view has to be
 * fetched after it.
 */
#include "Onboarding/Onboarding.h"

#include "Ajustes/DovaFocoTeclado.h"
#include "AnelFoco.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Onboarding/DovaOnboardingViews.h"
#include "Onboarding/OnboardingView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Step = OnboardingFlow::Step;

// Reaches the view through the panel's chrome. The result is null without a chrome or when its
// content is of another type, so callers that dereference it at once rely on an earlier show().
OnboardingView* vista(Onboarding& o)
{
    auto* chrome = o.panel().chrome();
    return chrome ? qobject_cast<OnboardingView*>(chrome->content()) : nullptr;
}

} // namespace

TEST(OnboardingFlow, ThreeStepsThenTheEnd)
{
    EXPECT_EQ(OnboardingFlow::steps(), (QList<Step> { Step::carteira, Step::proventos, Step::noticias }));
    EXPECT_EQ(OnboardingFlow::deRawValue(0), Step::carteira);
    EXPECT_EQ(OnboardingFlow::deRawValue(2), Step::noticias);
    // 3 is one past the last step and -1 is below the first: both give an empty result instead of
    // being clamped to a valid step.
    EXPECT_FALSE(OnboardingFlow::deRawValue(3));
    EXPECT_FALSE(OnboardingFlow::deRawValue(-1));

    int fins = 0;
    OnboardingFlow flow([&] { ++fins; });
    int mudancas = 0;
    QObject::connect(&flow, &OnboardingFlow::stepMudou, [&] { ++mudancas; });
    EXPECT_EQ(flow.step(), Step::carteira);
    // Setting the step the flow is already on emits nothing, so listeners hear only real changes.
    flow.definirStep(Step::carteira);
    EXPECT_EQ(mudancas, 0);
    flow.advance();
    EXPECT_EQ(flow.step(), Step::proventos);
    flow.advance();
    EXPECT_EQ(flow.step(), Step::noticias);
    EXPECT_EQ(fins, 0);
    // Advancing from the last step runs the end callback and leaves the step alone. Three advances
    // therefore give two changes (0 to 1, 1 to 2) and one end.
    flow.advance();
    EXPECT_EQ(flow.step(), Step::noticias);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(mudancas, 2);
}

TEST(OnboardingFlow, TheStepsTexts)
{
    // The tray shows today's move in its tooltip; without a tray the window
    // is where the portfolio is.
    EXPECT_EQ(
        OnboardingFlow::title(Step::carteira), QStringLiteral("Your whole portfolio in the system tray"));
    EXPECT_EQ(OnboardingFlow::detail(Step::carteira),
        QStringLiteral("Today’s move in the icon’s tooltip. Click it for your net worth, today’s result and "
                       "what’s next."));
    EXPECT_EQ(
        OnboardingFlow::title(Step::carteira, false), QStringLiteral("Your whole portfolio in one window"));
    EXPECT_EQ(OnboardingFlow::detail(Step::carteira, false),
        QStringLiteral("Overview shows your net worth, today’s result and what’s next."));
    // The missing tray changes the first step's words, not this title.
    EXPECT_EQ(OnboardingFlow::title(Step::proventos, false), OnboardingFlow::title(Step::proventos));
    EXPECT_EQ(OnboardingFlow::title(Step::proventos), QStringLiteral("Know what’s coming in"));
    EXPECT_EQ(OnboardingFlow::detail(Step::proventos),
        QStringLiteral("Dividends and income: the next payments and the last 12 months, month by month."));
    EXPECT_EQ(OnboardingFlow::title(Step::noticias), QStringLiteral("News about what you own"));
    EXPECT_EQ(OnboardingFlow::detail(Step::noticias),
        QStringLiteral(
            "Only news about the assets in your portfolio. To go deeper, “Analyze with Your AI” takes "
            "your portfolio to the AI you prefer."));
}

class OnboardingTest : public ::testing::Test {
protected:
    // The texts compared below are English, so the language is set rather than left to the
    // machine's locale.
    void SetUp() override { onboarding.definirLingua(DovaLanguage::en); }
    void TearDown() override { onboarding.panel().close(); }

    // Declaration order matters: the onboarding is built from the store and the desktop settings,
    // and members are destroyed in reverse, so it goes before both.
    Padroes padroes;
    AjustesDesktopFixos desktop;
    Onboarding onboarding { padroes, &desktop };
};

TEST_F(OnboardingTest, ContinueTwiceAndGetStartedSetTheFlagAndClose)
{
    EXPECT_TRUE(onboarding.deveMostrar());
    EXPECT_TRUE(onboarding.mostrarSePrimeiraVez());
    ASSERT_TRUE(onboarding.panel().isVisible());
    EXPECT_EQ(onboarding.panel().chrome()->size(), QSize(520, 300));
    OnboardingView* v = vista(onboarding);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->titulo()->text(), QStringLiteral("Your whole portfolio in the system tray"));
    EXPECT_EQ(v->botaoPular()->text(), QStringLiteral("Skip"));
    EXPECT_EQ(v->botaoAvancar()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(v->pontos()->current(), 0);
    // Plain text keeps Qt from guessing at markup in the title.
    EXPECT_EQ(v->titulo()->textFormat(), Qt::PlainText);

    v->botaoAvancar()->click();
    EXPECT_EQ(v->titulo()->text(), QStringLiteral("Know what’s coming in"));
    // The dots count from zero but are announced from one: index 1 of three steps reads "2/3".
    EXPECT_EQ(v->pontos()->accessibleName(), QStringLiteral("2/3"));
    EXPECT_EQ(v->botaoAvancar()->text(), QStringLiteral("Continue"));
    v->botaoAvancar()->click();
    EXPECT_EQ(v->titulo()->text(), QStringLiteral("News about what you own"));
    EXPECT_EQ(v->botaoAvancar()->text(), QStringLiteral("Get Started"));
    // Nothing is stored before the last click; nullopt tells a flag never written from one written
    // as false.
    EXPECT_EQ(padroes.booleano(Onboarding::chave()), std::nullopt);

    v->botaoAvancar()->click();
    // The key is spelled out here on purpose of comparison: if chave() returned another name,
    // flags already stored under this one would no longer be found.
    EXPECT_EQ(padroes.booleano(QStringLiteral("carteira.onboarding.v1")), true);
    EXPECT_FALSE(onboarding.panel().isVisible());
    EXPECT_FALSE(onboarding.deveMostrar());
    // The next launch, over the same store, does not show it.
    Onboarding depois(padroes, &desktop);
    EXPECT_FALSE(depois.deveMostrar());
    EXPECT_FALSE(depois.mostrarSePrimeiraVez());
    EXPECT_FALSE(depois.panel().isVisible());
}

TEST_F(OnboardingTest, SkipFinishesFromAnyStep)
{
    onboarding.show();
    vista(onboarding)->botaoPular()->click();
    EXPECT_EQ(padroes.booleano(Onboarding::chave()), true);
    EXPECT_FALSE(onboarding.panel().isVisible());

    // Shown again from settings while the flag is set: from the first step.
    onboarding.show();
    ASSERT_TRUE(onboarding.panel().isVisible());
    OnboardingView* v = vista(onboarding);
    EXPECT_EQ(v->flow().step(), Step::carteira);
    // This time Skip is pressed on the second step; the flag, already true, must stay so.
    v->botaoAvancar()->click();
    v->botaoPular()->click();
    EXPECT_EQ(padroes.booleano(Onboarding::chave()), true);
    EXPECT_FALSE(onboarding.panel().isVisible());
}

TEST_F(OnboardingTest, ShowingAgainStartsOverInOnePanel)
{
    onboarding.show();
    vista(onboarding)->botaoAvancar()->click();
    // A QPointer turns null when its object is destroyed, which makes the old flow's end
    // observable.
    QPointer<OnboardingFlow> anterior = onboarding.flow();
    onboarding.show();
    // Deletions asked for with deleteLater() wait for the event loop, which does not run here, so
    // they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anterior.isNull());
    EXPECT_EQ(onboarding.flow()->step(), Step::carteira);
    EXPECT_EQ(vista(onboarding)->titulo()->text(), QStringLiteral("Your whole portfolio in the system tray"));
}

TEST_F(OnboardingTest, ReturnActivatesContinueAndGetStarted)
{
    onboarding.show();
    QWidget* janela = onboarding.panel().panel();
    // Keyboard focus and shortcuts depend on the window being active, and activation may arrive
    // later, hence the wait before any key.
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QTest::keyClick(janela, Qt::Key_Return);
    EXPECT_EQ(onboarding.flow()->step(), Step::proventos);
    // The first of these two reaches the last step and the second finishes, as Get Started would.
    QTest::keyClick(janela, Qt::Key_Return);
    QTest::keyClick(janela, Qt::Key_Return);
    EXPECT_EQ(padroes.booleano(Onboarding::chave()), true);
    EXPECT_FALSE(onboarding.panel().isVisible());
}

TEST_F(OnboardingTest, StepsAnimateUnlessTheDesktopAsksForLessMotion)
{
    onboarding.show();
    OnboardingView* v = vista(onboarding);
    EXPECT_FALSE(v->animando()); // the first step appears at once
    v->botaoAvancar()->click();
    EXPECT_TRUE(v->animando());

    // Changed while the previous step's animation is still running: the next step must appear at
    // once.
    desktop.definirReduzirMovimento(true);
    v->botaoAvancar()->click();
    EXPECT_FALSE(v->animando());
    EXPECT_EQ(v->titulo()->text(), QStringLiteral("News about what you own"));
    // Full opacity shows that the interrupted animation did not leave the title translucent.
    EXPECT_EQ(v->titulo()->palette().color(QPalette::WindowText).alpha(), 255);
}

TEST_F(OnboardingTest, TheKitsButtonsSpeakTheLanguage)
{
    struct Caso {
        DovaLanguage lingua;
        const char* pular;
        const char* continuar;
        const char* comecar;
    } casos[] = {
        { DovaLanguage::pt, "Pular", "Continuar", "Começar" },
        { DovaLanguage::es, "Omitir", "Continuar", "Empezar" },
    };
    for (const Caso& c : casos) {
        // On the second pass the panel is still open on the last step in the previous language;
        // show() must start over in the new one.
        onboarding.definirLingua(c.lingua);
        onboarding.show();
        OnboardingView* v = vista(onboarding);
        EXPECT_EQ(v->botaoPular()->text(), QString::fromUtf8(c.pular));
        EXPECT_EQ(v->botaoAvancar()->text(), QString::fromUtf8(c.continuar));
        v->botaoAvancar()->click();
        v->botaoAvancar()->click();
        EXPECT_EQ(v->botaoAvancar()->text(), QString::fromUtf8(c.comecar));
    }
}

namespace {

// "Skip" keeps room between its text and the ring around it, and shows the
// ring only after the keyboard moved the focus to it.
TEST_F(OnboardingTest, SkipsRingKeepsClearOfItsTextAndShowsOnlyForTheKeyboard)
{
    DovaFocoTeclado::instalar();
    onboarding.show();
    ASSERT_TRUE(onboarding.panel().isVisible());
    QWidget* painel = onboarding.panel().panel();
    AnelFoco::ativar(*painel);
    OnboardingView* v = vista(onboarding);
    QAbstractButton* pular = v->botaoPular();
    const QFontMetrics medidas(pular->font());
    // Room for 6 pixels on each side: a text 30 wide needs a button of at least 42. The height
    // asks for 3 above and below.
    EXPECT_GE(pular->width() - medidas.horizontalAdvance(pular->text()), 2 * 6);
    EXPECT_GE(pular->height() - medidas.height(), 2 * 3);

    // Skip may hold the window's first focus: Tab comes back to it.
    EXPECT_FALSE(AnelFoco::pintaFoco(*QApplication::focusWidget()));
    // Focus is first put on the other button with a mouse reason, so that Skip gets it from the
    // Tab key.
    v->botaoAvancar()->setFocus(Qt::MouseFocusReason);
    // Each Tab goes to whichever widget has the focus by then. Four tries bound the loop if Skip
    // is never reached.
    for (int i = 0; i < 4 && !pular->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(pular->hasFocus());
    EXPECT_TRUE(AnelFoco::pintaFoco(*pular));
    // Clicking the label leaves the focus on Skip but hides its ring: the ring follows the last
    // kind of input, not focus alone.
    QTest::mouseClick(v->titulo(), Qt::LeftButton);
    EXPECT_TRUE(pular->hasFocus());
    EXPECT_FALSE(AnelFoco::pintaFoco(*pular));
}

} // namespace
