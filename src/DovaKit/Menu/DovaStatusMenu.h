#pragma once

#include "Textos/DovaLanguage.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QObject;

// Where the tail's commands go. `target`, when given, is the context of every
// connection: once it is destroyed the items do nothing. Without
// `checkForUpdates` there is no update item; without `quit`, Quit ends the
// application whatever the target answers.
struct DovaStatusMenuActions {
    QObject* target = nullptr;
    std::function<void()> settings;
    std::function<void()> checkForUpdates;
    std::function<void()> about;
    std::function<void()> quit;
};

// The items the tail appended; `checkForUpdates` is null when no update
// command was given. The menu owns them.
struct DovaStatusMenuTail {
    QAction* settings = nullptr;
    QAction* checkForUpdates = nullptr;
    QAction* about = nullptr;
    QAction* quit = nullptr;
};

// The standard end of every status menu of the maker's programs: Settings…,
// Check for Updates…, About <name>, a separator and Quit <name>, titled in
// the kit's language, each item named by its identifier (its object name).
namespace DovaStatusMenu {

namespace Identifier {
    QString settings(); // "dova.menu.settings"
    QString checkForUpdates(); // "dova.menu.checkForUpdates"
    QString about(); // "dova.menu.about"
    QString quit(); // "dova.menu.quit"
} // namespace Identifier

// What marks an item as part of the kit's tail: "dova.menu.".
QString prefixo();

// Appends the tail (after a separator when the menu has items and does not
// already end in one). Titles are made now and do not follow a later change
// of language. Settings is Ctrl+, and Quit Ctrl+Q.
DovaStatusMenuTail appendFamilyTail(
    QMenu& menu, const QString& appName, const DovaStatusMenuActions& actions, DovaLanguage language);

// The identifiers of the menu's items that begin with "dova.menu.", in menu
// order (case-sensitive; items without one are skipped).
QStringList tailOrder(const QMenu& menu);

} // namespace DovaStatusMenu
