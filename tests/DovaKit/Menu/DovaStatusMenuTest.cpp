/*
 * Checks the group of items that the kit adds at the end of a status menu: settings, updates,
 * about and quit. Each test builds a QMenu, passes callbacks to appendFamilyTail, then reads the
 * menu back or triggers the returned actions. Chamadas supplies callbacks that note their names,
 * so the order of the calls can be compared. Items are known by their object names, which do not
 * change with the language, and tailOrder reads those. One test runs the real event loop, because
 * quitting shows no other way.
 */
#include "Menu/DovaStatusMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records which callbacks ran, in order. The callbacks keep a pointer to this object, so it must
// stay in place and outlive any trigger; the tests declare it before the menu for that reason.
struct Chamadas {
    QStringList feitas;
    // Leaves quit unset on purpose, so these menus get the application's own quit. alvo may be
    // null.
    DovaStatusMenuActions acoes(QObject* alvo, bool comAtualizacao)
    {
        DovaStatusMenuActions a;
        a.target = alvo;
        a.settings = [this] { feitas.append(QStringLiteral("settings")); };
        // When this is skipped the callback stays empty, which is how a caller says that it has no
        // update command.
        if (comAtualizacao)
            a.checkForUpdates = [this] { feitas.append(QStringLiteral("updates")); };
        a.about = [this] { feitas.append(QStringLiteral("about")); };
        return a;
    }
};

// Each item as a line: "-" for a separator, else its title and identifier.
QStringList itens(const QMenu& menu)
{
    QStringList linhas;
    // Text is taken raw, so an ampersand would appear here as the menu stores it.
    for (const QAction* a : menu.actions())
        linhas.append(a->isSeparator() ? QStringLiteral("-") : a->text() + u'|' + a->objectName());
    return linhas;
}

TEST(DovaStatusMenuTest, TheTailFollowsTheApplicationsItemsAfterOneSeparator)
{
    // Declared ahead of the menu and alive for the whole test, since callbacks stop once their
    // target is gone.
    QObject alvo;
    Chamadas chamadas;
    QMenu menu;
    menu.addAction(QStringLiteral("Open Portfolio"));
    menu.addAction(QStringLiteral("Alerts"));
    const DovaStatusMenuTail tail = DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("Dova Carteira"), chamadas.acoes(&alvo, true), DovaLanguage::en);

    // One separator divides the application's items from the tail and a second sets Quit apart.
    // The application's items have no object name, hence the bare bar after their titles.
    EXPECT_EQ(itens(menu),
        (QStringList { QStringLiteral("Open Portfolio|"), QStringLiteral("Alerts|"), QStringLiteral("-"),
            QStringLiteral("Settings…|dova.menu.settings"),
            QStringLiteral("Check for Updates…|dova.menu.checkForUpdates"),
            QStringLiteral("About Dova Carteira|dova.menu.about"), QStringLiteral("-"),
            QStringLiteral("Quit Dova Carteira|dova.menu.quit") }));
    // Separators and the application's own items are left out, so this list is shorter than the
    // menu.
    EXPECT_EQ(DovaStatusMenu::tailOrder(menu),
        (QStringList { QStringLiteral("dova.menu.settings"), QStringLiteral("dova.menu.checkForUpdates"),
            QStringLiteral("dova.menu.about"), QStringLiteral("dova.menu.quit") }));

    EXPECT_EQ(tail.settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(tail.quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(tail.about->shortcut().isEmpty());
    // An assertion that stops the test, because the pointer is used on the next line and is null
    // when there is no update command.
    ASSERT_NE(tail.checkForUpdates, nullptr);
    EXPECT_TRUE(tail.checkForUpdates->shortcut().isEmpty());

    tail.settings->trigger();
    tail.checkForUpdates->trigger();
    tail.about->trigger();
    // trigger() runs its callback before returning, so the list follows the order of the calls
    // above.
    EXPECT_EQ(chamadas.feitas,
        (QStringList { QStringLiteral("settings"), QStringLiteral("updates"), QStringLiteral("about") }));
}

TEST(DovaStatusMenuTest, WithoutAnUpdateCommandThereIsNoUpdateItem)
{
    Chamadas chamadas;
    QMenu menu;
    const DovaStatusMenuTail tail = DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("Dova Carteira"), chamadas.acoes(nullptr, false), DovaLanguage::en);
    // The returned pointer tells the caller that the item is missing; it must be tested before
    // use.
    EXPECT_EQ(tail.checkForUpdates, nullptr);
    EXPECT_EQ(DovaStatusMenu::tailOrder(menu),
        (QStringList { QStringLiteral("dova.menu.settings"), QStringLiteral("dova.menu.about"),
            QStringLiteral("dova.menu.quit") }));
    // An empty menu gets no leading separator.
    EXPECT_FALSE(menu.actions().first()->isSeparator());
}

TEST(DovaStatusMenuTest, AMenuEndingInASeparatorGetsNoSecondOne)
{
    Chamadas chamadas;
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    menu.addSeparator();
    DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("X"), chamadas.acoes(nullptr, false), DovaLanguage::en);
    // The menu's own closing separator serves as the divider, so Settings is third and not fourth.
    EXPECT_EQ(itens(menu).mid(0, 3),
        (QStringList {
            QStringLiteral("One|"), QStringLiteral("-"), QStringLiteral("Settings…|dova.menu.settings") }));
}

TEST(DovaStatusMenuTest, TitlesComeInTheGivenLanguage)
{
    Chamadas chamadas;
    QMenu menu;
    DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("Dova Carteira"), chamadas.acoes(nullptr, true), DovaLanguage::es);
    // The menu was empty, so Settings comes first and the one separator is the one before Quit.
    EXPECT_EQ(itens(menu),
        (QStringList { QStringLiteral("Ajustes…|dova.menu.settings"),
            QStringLiteral("Buscar actualizaciones…|dova.menu.checkForUpdates"),
            QStringLiteral("Acerca de Dova Carteira|dova.menu.about"), QStringLiteral("-"),
            QStringLiteral("Salir de Dova Carteira|dova.menu.quit") }));

    QMenu pt;
    DovaStatusMenu::appendFamilyTail(
        pt, QStringLiteral("Dova Carteira"), chamadas.acoes(nullptr, true), DovaLanguage::pt);
    // Positions in a tail with updates: 0 settings, 1 updates, 2 about, 3 the separator, 4 quit.
    EXPECT_EQ(pt.actions().at(1)->text(), QStringLiteral("Procurar atualizações…"));
    EXPECT_EQ(pt.actions().at(4)->text(), QStringLiteral("Encerrar Dova Carteira"));
}

TEST(DovaStatusMenuTest, AnAmpersandInTheNameIsShownNotTakenAsAMnemonic)
{
    Chamadas chamadas;
    QMenu menu;
    const DovaStatusMenuTail tail = DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("R&D"), chamadas.acoes(nullptr, false), DovaLanguage::en);
    // Qt takes a single ampersand as the mark of a mnemonic and shows a doubled one as a plain
    // ampersand.
    EXPECT_EQ(tail.about->text(), QStringLiteral("About R&&D"));
    // With no icon text set, QAction derives it from the text with the mnemonic marks resolved, so
    // this is the title as a user reads it.
    EXPECT_EQ(tail.about->iconText(), QStringLiteral("About R&D"));
}

TEST(DovaStatusMenuTest, WithoutAQuitCommandQuitEndsTheApplicationWhateverTheTarget)
{
    Chamadas chamadas;
    QMenu menu;
    // Held by pointer so that the target can be destroyed while the menu still exists.
    auto alvo = std::make_unique<QObject>();
    const DovaStatusMenuTail tail = DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("Dova Carteira"), chamadas.acoes(alvo.get(), false), DovaLanguage::en);
    alvo.reset(); // a target that answers nothing at all any more

    // The settings item went with its target; Quit did not.
    tail.settings->trigger();
    // The action itself is still there and can be triggered; it is the callback that no longer
    // runs.
    EXPECT_TRUE(chamadas.feitas.isEmpty());
    // Put off until exec() is running, since asking an application to quit before its loop has
    // started has no effect.
    QTimer::singleShot(0, tail.quit, &QAction::trigger);
    // A limit on waiting: if Quit does nothing, the loop ends with code 1 after five seconds and
    // the check below fails instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(DovaStatusMenuTest, AQuitCommandOfTheCallerReplacesTheApplicationsOwn)
{
    bool saiu = false;
    QMenu menu;
    DovaStatusMenuActions acoes;
    // The other callbacks and the target stay unset, so a quit command works without them.
    acoes.quit = [&] { saiu = true; };
    const DovaStatusMenuTail tail
        = DovaStatusMenu::appendFamilyTail(menu, QStringLiteral("X"), acoes, DovaLanguage::en);
    tail.quit->trigger();
    EXPECT_TRUE(saiu);
}

TEST(DovaStatusMenuTest, AppendingTwiceLeavesTwoTails)
{
    Chamadas chamadas;
    QMenu menu;
    DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("X"), chamadas.acoes(nullptr, true), DovaLanguage::en);
    DovaStatusMenu::appendFamilyTail(
        menu, QStringLiteral("X"), chamadas.acoes(nullptr, true), DovaLanguage::en);
    // Four identified items in each tail, twice. Nothing is replaced or merged, so a caller that
    // rebuilds its menu has to clear it first.
    EXPECT_EQ(DovaStatusMenu::tailOrder(menu).size(), 8);
}

TEST(DovaStatusMenuTest, TailOrderKeepsOnlyTheKitsPrefixCaseSensitively)
{
    QMenu menu;
    menu.addAction(QStringLiteral("a"))->setObjectName(QStringLiteral("carteira.menu.open"));
    menu.addAction(QStringLiteral("b"))->setObjectName(QStringLiteral("Dova.menu.x"));
    menu.addAction(QStringLiteral("c"));
    menu.addAction(QStringLiteral("d"))->setObjectName(QStringLiteral("dova.menu.custom"));
    // The test is on the name's beginning, not on who added the item: "dova.menu.custom" counts
    // although the kit did not create it, while "Dova.menu.x" fails on its capital and "c" has no
    // name at all.
    EXPECT_EQ(DovaStatusMenu::tailOrder(menu), QStringList { QStringLiteral("dova.menu.custom") });
}

} // namespace
