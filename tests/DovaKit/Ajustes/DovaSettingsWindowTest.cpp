/*
 * Exercises a settings window made from a list of panes: the pane it opens on, its title and size,
 * what a selection stores and reports, and when the focus ring is drawn. The fixture holds the
 * store, the desktop settings and the language, and janela() builds a window over them, so a test
 * prepares these first and then reads the same store to see what the window wrote. Selections
 * reach the window through select(), through mostrar() with an id or through a tab's action. Tests
 * that need a window on screen wait for it to become visible before they measure it.
 */
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSettingsWindowController.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Tokens/DovaTheme.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The tests seed and read the store under the same key that the window is given for its last pane.
const QString chave = QStringLiteral("dova.settings.lastPane");

// The title doubles as label text and object name, so a test can tell from the widget which page
// is up. The factory copies the title because it runs after this function has returned.
DovaSettingsPane pane(const QString& id, const QString& titulo, QSize tamanho = QSize(400, 300))
{
    return { id, titulo, QStringLiteral("gearshape"), tamanho, [titulo] {
                auto rotulo = std::make_unique<QLabel>(titulo);
                rotulo->setObjectName(titulo);
                return std::unique_ptr<QWidget>(std::move(rotulo));
            } };
}

// The sizes differ on purpose: account to general changes only the height (300 to 500), while
// general to about changes both width (500 to 600) and height (500 to 360). The first pane is also
// the one expected when nothing usable is stored.
QList<DovaSettingsPane> tresPanes()
{
    return { pane(QStringLiteral("account"), QStringLiteral("Account"), QSize(500, 300)),
        pane(QStringLiteral("general"), QStringLiteral("General"), QSize(500, 500)),
        pane(QStringLiteral("about"), QStringLiteral("About"), QSize(600, 360)) };
}

class DovaSettingsWindowTest : public ::testing::Test {
protected:
    // Uses the plain store: no suite name is given, so the suites pointer can be null. The
    // language is read through this fixture whenever the window asks, so the window must not
    // outlive the fixture.
    std::unique_ptr<DovaSettingsWindowController> janela(QList<DovaSettingsPane> panes = tresPanes())
    {
        return std::make_unique<DovaSettingsWindowController>(QStringLiteral("Dova Carteira"),
            std::move(panes), DovaPaneMemory { chave, std::nullopt },
            DovaSettingsAmbiente { padroes, desktop, nullptr, [this] { return lingua; } });
    }

    Padroes padroes;
    AjustesDesktopFixos desktop;
    DovaLanguage lingua = DovaLanguage::en;
};

TEST(DovaSettingsNavigationStyleTest, SidebarForManyPagesOrADrillDown)
{
    using S = DovaSettingsNavigationStyle;
    // Seven is the last count that still gets tabs and eight is the first with a sidebar. A
    // drill-down asks for the sidebar even with one page, and zero pages count as few.
    EXPECT_EQ(S::maxToolbarTabs, 7);
    EXPECT_EQ(S::recommended(7, false), S::toolbarTabs);
    EXPECT_EQ(S::recommended(8, false), S::sidebar);
    EXPECT_EQ(S::recommended(1, true), S::sidebar);
    EXPECT_EQ(S::recommended(0, false), S::toolbarTabs);
}

TEST(DovaSettingsTitleTest, OnePaneTakesTheKitTitleSeveralThePaneTitle)
{
    // Only the count decides: with 1 the title is built from the program name in the given
    // language, with 2 or 5 it is the pane's own title and the language plays no part.
    const DovaSettingsPane geral = pane(QStringLiteral("general"), QStringLiteral("General"));
    const QString app = QStringLiteral("Dova Carteira");
    EXPECT_EQ(DovaSettingsTabsController::windowTitle(app, geral, 1, DovaLanguage::pt),
        QStringLiteral("Ajustes do Dova Carteira"));
    EXPECT_EQ(DovaSettingsTabsController::windowTitle(app, geral, 1, DovaLanguage::en),
        QStringLiteral("Dova Carteira Settings"));
    EXPECT_EQ(DovaSettingsTabsController::windowTitle(app, geral, 1, DovaLanguage::es),
        QStringLiteral("Ajustes de Dova Carteira"));
    EXPECT_EQ(
        DovaSettingsTabsController::windowTitle(app, geral, 5, DovaLanguage::pt), QStringLiteral("General"));
    EXPECT_EQ(
        DovaSettingsTabsController::windowTitle(app, geral, 2, DovaLanguage::en), QStringLiteral("General"));
}

TEST_F(DovaSettingsWindowTest, OpensOnTheRememberedPaneWhenItStillExists)
{
    // An id that no pane has and an id in the wrong case both lead to the first pane, just as an
    // empty store does.
    const struct {
        std::optional<QString> guardado;
        QString abre;
    } casos[] = {
        { QStringLiteral("general"), QStringLiteral("general") },
        { QStringLiteral("about"), QStringLiteral("about") },
        { QStringLiteral("summary"), QStringLiteral("account") },
        { QStringLiteral("General"), QStringLiteral("account") },
        { std::nullopt, QStringLiteral("account") },
    };
    for (const auto& c : casos) {
        // The store is shared by the rounds and each window writes its pane back. Without this
        // removal the last case would find the "account" left by the round before and no longer
        // test an empty store.
        padroes.remover(chave);
        if (c.guardado)
            padroes.definirTexto(chave, *c.guardado);
        auto w = janela();
        EXPECT_EQ(w->tabs()->selectedPaneID(), c.abre);
        EXPECT_TRUE(w->tabs()->acao(c.abre)->isChecked());
        EXPECT_EQ(w->tabs()->pilha()->currentWidget()->findChild<QLabel*>()->text(),
            w->tabs()->selectedPane().title);
        // What it settled on is written back at once.
        EXPECT_EQ(padroes.texto(chave), c.abre);
    }
    // A value of another kind under the key counts as nothing stored.
    padroes.definirBooleano(chave, true);
    // This window is gone at the end of the statement, but its write stays: the boolean has been
    // replaced by the pane's id.
    EXPECT_EQ(janela()->tabs()->selectedPaneID(), QStringLiteral("account"));
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("account"));
}

TEST_F(DovaSettingsWindowTest, OpensTitledAndSizedForItsPaneWithEachPaneAtItsExactSize)
{
    // Starts on the last pane, so that neither title nor size can come from the default first one.
    padroes.definirTexto(chave, QStringLiteral("about"));
    auto w = janela();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(w->size(), w->tabs()->tamanhoPara(w->tabs()->selectedPane()));
    // The window is as high as the bar, one more pixel and the page's 360.
    EXPECT_EQ(w->size().height(), w->tabs()->barra()->height() + 1 + 360);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()); // no resizing by the user
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Pages that are not on show keep their own size too, instead of being stretched to the
    // current page.
    EXPECT_EQ(w->tabs()->vista(QStringLiteral("account"))->size(), QSize(500, 300));
    EXPECT_EQ(w->tabs()->vista(QStringLiteral("general"))->size(), QSize(500, 500));
    EXPECT_EQ(w->tabs()->vista(QStringLiteral("about"))->size(), QSize(600, 360));
    // The toolbar holds one exclusive tab per pane, in order.
    EXPECT_EQ(w->tabs()->acao(QStringLiteral("account"))->text(), QStringLiteral("Account"));
    EXPECT_TRUE(w->tabs()->acao(QStringLiteral("general"))->actionGroup()->isExclusive());
}

TEST_F(DovaSettingsWindowTest, ASinglePaneWindowIsTitledAfterTheProgram)
{
    lingua = DovaLanguage::pt;
    auto w = janela({ pane(QStringLiteral("general"), QStringLiteral("General")) });
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ajustes do Dova Carteira"));
}

TEST_F(DovaSettingsWindowTest, ASelectionIsRememberedTitledResizedAndReported)
{
    // With reduced motion the resize is finished when select() returns, so the sizes below are
    // compared without waiting.
    desktop.definirReduzirMovimento(true);
    auto w = janela();
    w->mostrar();
    ASSERT_TRUE(esperarAte([&] { return w->isVisible(); }));
    // Connected after the window has opened, so the list holds only the selections made below.
    QStringList relatos;
    QObject::connect(w->tabs(), &DovaSettingsTabsController::paneSelecionado,
        [&](const QString& id) { relatos.append(id); });
    const QPoint canto = w->geometry().topLeft();
    const int alturaAntes = w->height();

    w->tabs()->select(QStringLiteral("general"));
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("general"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("General"));
    ASSERT_EQ(relatos.size(), 1);
    EXPECT_EQ(relatos.at(0), QStringLiteral("general"));
    // From 300 to 500 high: the window grows downwards, top and left in place.
    EXPECT_EQ(w->height(), alturaAntes + 200);
    EXPECT_EQ(w->geometry().topLeft(), canto);

    // No pane has this id; the pane already shown is no new selection.
    padroes.definirTexto(chave, QStringLiteral("sentinel"));
    w->tabs()->select(QStringLiteral("summary"));
    w->mostrar(QStringLiteral("general"));
    EXPECT_EQ(relatos.size(), 1);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("sentinel"));
    EXPECT_EQ(w->tabs()->selectedPaneID(), QStringLiteral("general"));

    // A click on a tab goes the same way; wider panes widen the window.
    w->tabs()->acao(QStringLiteral("about"))->trigger();
    // The two reports are general and about; the unknown id and the repeated one added none.
    EXPECT_EQ(relatos.size(), 2);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("about"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(w->size(), w->tabs()->tamanhoPara(w->tabs()->selectedPane()));
    EXPECT_EQ(w->width(), 600);
    EXPECT_EQ(w->geometry().topLeft(), canto);
}

TEST_F(DovaSettingsWindowTest, AVisibleWindowAnimatesToTheNewSizeKeepingItsTopEdge)
{
    auto w = janela();
    w->mostrar();
    ASSERT_TRUE(esperarAte([&] { return w->isVisible(); }));
    const QPoint canto = w->geometry().topLeft();
    // Worked out before the selection, for the pane at index 1, which is general.
    const QSize alvo = w->tabs()->tamanhoPara(w->tabs()->panes().at(1));
    w->tabs()->select(QStringLiteral("general"));
    // Reduced motion is not requested here, so the final size is awaited and the corner is
    // compared only after it is reached.
    ASSERT_TRUE(esperarAte([&] { return w->size() == alvo; }));
    EXPECT_EQ(w->geometry().topLeft(), canto);
}

TEST_F(DovaSettingsWindowTest, AHiddenWindowResizesAtOnce)
{
    auto w = janela();
    // The window has never been shown, so the size has to be right as soon as select() returns,
    // even without reduced motion.
    ASSERT_FALSE(w->isVisible());
    w->tabs()->select(QStringLiteral("about"));
    EXPECT_EQ(w->size(), w->tabs()->tamanhoPara(w->tabs()->selectedPane()));
}

TEST_F(DovaSettingsWindowTest, ClosingKeepsTheWindowToShowAgainOnAGivenPane)
{
    auto w = janela();
    w->mostrar();
    ASSERT_TRUE(esperarAte([&] { return w->isVisible(); }));
    // Closing may only hide the window. If it deleted the object, w would dangle in the calls that
    // follow.
    w->close();
    EXPECT_FALSE(w->isVisible());
    w->mostrar(QStringLiteral("about"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tabs()->selectedPaneID(), QStringLiteral("about"));
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("about"));
}

// Opened on About, the window hands the focus to its first tab; the ring
// shows only once the keyboard moves the focus, so no tab but the selected
// one looks chosen.
TEST_F(DovaSettingsWindowTest, TheFocusRingShowsOnlyAfterTheKeyboardMovesTheFocus)
{
    auto w = janela();
    w->mostrar(QStringLiteral("about"));
    ASSERT_TRUE(esperarAte([&] { return w->isVisible(); }));
    QList<QToolButton*> abas = w->tabs()->barra()->findChildren<QToolButton*>();
    // A QToolBar can hold buttons of its own, such as the one for overflowing items. They have no
    // default action, so dropping them leaves one button per pane.
    abas.erase(std::remove_if(abas.begin(), abas.end(), [](QToolButton* b) { return !b->defaultAction(); }),
        abas.end());
    ASSERT_EQ(abas.size(), 3);
    // The first tab is account while about is selected, so accent pixels found on it come from the
    // ring and not from the selected look.
    QToolButton* conta = abas.front();
    // A widget has the focus only while its window is active.
    w->activateWindow();
    conta->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(esperarAte([&] { return conta->hasFocus(); }));
    w->setAttribute(Qt::WA_KeyboardFocusChange, false);

    const QColor anel = DovaTheme::controlAccent(conta->palette());
    // Counts the pixels that match the accent exactly in red, green and blue; blended edge pixels
    // do not count. Each call to grab() draws the button anew, so a changed attribute shows
    // without waiting for a repaint.
    const auto pontosDoAnel = [&] {
        const QImage imagem = conta->grab().toImage();
        int n = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                n += imagem.pixelColor(x, y).rgb() == anel.rgb() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(pontosDoAnel(), 0);
    w->setAttribute(Qt::WA_KeyboardFocusChange, true);
    EXPECT_GT(pontosDoAnel(), 0);
    EXPECT_TRUE(DovaButtonStyle::focoVisivel(*conta));
}

TEST_F(DovaSettingsWindowTest, ANamedSuiteKeepsThePaneApart)
{
    // Declared before the suites and the window, so the directory is removed only after both are
    // gone.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DovaSuites suites(pasta.path());
    padroes.definirTexto(chave, QStringLiteral("about"));
    DovaSettingsWindowController w(QStringLiteral("Dova Carteira"), tresPanes(),
        DovaPaneMemory { chave, QStringLiteral("dova.teste") },
        DovaSettingsAmbiente { padroes, desktop, &suites, [] { return DovaLanguage(DovaLanguage::en); } });
    // The plain store says about, but the named suite is still empty and does not fall back on it,
    // so the first pane opens.
    EXPECT_EQ(w.tabs()->selectedPaneID(), QStringLiteral("account"));
    w.tabs()->select(QStringLiteral("general"));
    EXPECT_EQ(suites.abrir(QStringLiteral("dova.teste"))->texto(chave), QStringLiteral("general"));
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("about"));
}

} // namespace
