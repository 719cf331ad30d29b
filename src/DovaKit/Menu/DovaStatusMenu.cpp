/*
 * Appends the family's closing items to a status menu and can list them back in order. Each item
 * is built by one helper that sets its title, object name and command; the object name's shared
 * prefix is what the listing later looks for. The caller's items stay untouched ahead of the tail.
 */
#include "Menu/DovaStatusMenu.h"

#include "Textos/DovaKitText.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace DovaStatusMenu {

QString Identifier::settings()
{
    return QStringLiteral("dova.menu.settings");
}

QString Identifier::checkForUpdates()
{
    return QStringLiteral("dova.menu.checkForUpdates");
}

QString Identifier::about()
{
    return QStringLiteral("dova.menu.about");
}

QString Identifier::quit()
{
    return QStringLiteral("dova.menu.quit");
}

QString prefixo()
{
    return QStringLiteral("dova.menu.");
}

namespace {

    // A menu title shows "&" as a mnemonic marker; a name keeps its own.
    QString semAtalho(QString texto)
    {
        // Doubled, the sign shows as itself: "A&B" becomes "A&&B", where a single one would vanish
        // and mark the B.
        return texto.replace(u'&', QStringLiteral("&&"));
    }

    QAction* item(QMenu& menu, const QString& titulo, const QString& id, QObject* alvo,
        const std::function<void()>& acao)
    {
        auto* a = new QAction(titulo, &menu);
        a->setObjectName(id);
        // Without a target the action is its own context, so the connection ends with the item. An
        // empty command is left unconnected, since calling an empty std::function throws; the item
        // then shows but does nothing.
        if (acao)
            QObject::connect(a, &QAction::triggered, alvo ? alvo : a, [acao] { acao(); });
        menu.addAction(a);
        return a;
    }

} // namespace

DovaStatusMenuTail appendFamilyTail(
    QMenu& menu, const QString& appName, const DovaStatusMenuActions& actions, DovaLanguage language)
{
    const QList<QAction*> existentes = menu.actions();
    if (!existentes.isEmpty() && !existentes.last()->isSeparator())
        menu.addSeparator();

    // Escaped before it goes into the About and Quit titles, so the kit's own text around the name
    // is left as it is.
    const QString nome = semAtalho(appName);
    DovaStatusMenuTail tail;
    tail.settings = item(menu, DovaKitStrings::text(DovaKitText::settings, language), Identifier::settings(),
        actions.target, actions.settings);
    tail.settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    if (actions.checkForUpdates)
        tail.checkForUpdates = item(menu, DovaKitStrings::text(DovaKitText::checkForUpdates, language),
            Identifier::checkForUpdates(), actions.target, actions.checkForUpdates);
    tail.about = item(menu, DovaKitStrings::text(DovaKitText::about, { nome }, language), Identifier::about(),
        actions.target, actions.about);
    menu.addSeparator();

    // Quit never depends on the target: without a command of its own it
    // ends the application.
    const QString tituloSair = DovaKitStrings::text(DovaKitText::quit, { nome }, language);
    if (actions.quit)
        tail.quit = item(menu, tituloSair, Identifier::quit(), actions.target, actions.quit);
    else
        tail.quit = item(menu, tituloSair, Identifier::quit(), nullptr, [] { QCoreApplication::quit(); });
    tail.quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    return tail;
}

QStringList tailOrder(const QMenu& menu)
{
    QStringList ids;
    for (const QAction* a : menu.actions()) {
        const QString id = a->objectName();
        // Separators added by the tail carry no object name, so they drop out here.
        if (id.startsWith(prefixo()))
            ids.append(id);
    }
    return ids;
}

} // namespace DovaStatusMenu
