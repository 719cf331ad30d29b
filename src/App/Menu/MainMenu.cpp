/*
 * Builds the menu bar from top to bottom in one pass, making its entries with `item`, which ties a
 * QAction to a `Comando` and leaves the rest to `MenuActions`. Only the window list acts by
 * itself, its entries raising their windows directly. `novoMenu` hooks the validation to the
 * opening of the menu, so ticks, titles and enabled states are brought up to date just before they
 * are seen. The Window menu rebuilds its list at the same moment.
 */
#include "Menu/MainMenu.h"

#include "Navegacao/Pagina.h"
#include "Menu/MenuActions.h"
#include "Textos/DovaKitText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace MainMenu {

namespace {

    using Comando = MenuActions::Comando;

    const QString nomeApp = QStringLiteral("Dova Carteira");

    // Makes one entry and registers it. An empty `tecla` or `id` leaves the action without a
    // shortcut or an object name. The menu is the action's parent, so the action is deleted with
    // it, and `MenuActions` then forgets it.
    QAction* item(QMenu* menu, MenuActions& acoes, const QString& titulo, Comando comando,
        const QKeySequence& tecla = {}, const QString& id = {})
    {
        auto* a = new QAction(titulo, menu);
        if (!tecla.isEmpty())
            a->setShortcut(tecla);
        if (!id.isEmpty())
            a->setObjectName(id);
        menu->addAction(a);
        // `ligar` validates at once, so the entry and its shortcut have their enabled state before
        // a menu is opened.
        acoes.ligar(a, comando);
        return a;
    }

    QMenu* novoMenu(QMenuBar* barra, MenuActions& acoes, const QString& titulo)
    {
        auto* menu = barra->addMenu(titulo);
        QObject::connect(menu, &QMenu::aboutToShow, &acoes, &MenuActions::validarTodos);
        return menu;
    }

    // The Window menu lists the open windows after its own items, the active
    // one checked; choosing one brings it to the front.
    void listarJanelas(QMenu* menu)
    {
        // `actions()` returns a copy of the list, so deleting does not disturb the loop; QAction's
        // destructor takes the action out of the menu.
        for (QAction* a : menu->actions())
            if (a->property("lista").toBool())
                delete a;
        QList<QWidget*> janelas;
        // Popups, tooltips and tool windows have other types and drop out, as do windows without a
        // title, which would make blank entries.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->windowTitle().isEmpty()
                && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                janelas.append(w);
        if (janelas.isEmpty())
            return;
        QAction* separador = menu->addSeparator();
        // The separator is marked too; otherwise one more would stay behind at each opening.
        separador->setProperty("lista", true);
        for (QWidget* w : janelas) {
            auto* a = menu->addAction(w->windowTitle());
            a->setProperty("lista", true);
            a->setCheckable(true);
            a->setChecked(w == QApplication::activeWindow());
            // The window may be deleted while its entry is still in the menu; the QPointer then
            // reads null and the choice does nothing.
            QPointer<QWidget> alvo(w);
            QObject::connect(a, &QAction::triggered, a, [alvo] {
                if (!alvo)
                    return;
                alvo->showNormal();
                alvo->raise();
                alvo->activateWindow();
            });
        }
    }

} // namespace

QMenuBar* make(MenuActions& acoes, QWidget* pai)
{
    auto* barra = new QMenuBar(pai);
    barra->setObjectName(QStringLiteral("carteira.menu"));
    const DovaLanguage lingua = DovaLanguage::current();
    // Takes the key as an int, so the page loop can pass `Qt::Key_0 + posicao`; `ctrl(Qt::Key_E,
    // Qt::ShiftModifier)` gives Ctrl+Shift+E.
    const auto ctrl = [](int tecla, Qt::KeyboardModifiers mais = {}) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | mais, Qt::Key(tecla)));
    };

    QMenu* app = novoMenu(barra, acoes, nomeApp);
    item(app, acoes, DovaKitStrings::text(DovaKitText::about, { nomeApp }, lingua), Comando::sobre);
    app->addSeparator();
    item(app, acoes, DovaKitStrings::text(DovaKitText::settings, lingua), Comando::openSettings,
        ctrl(Qt::Key_Comma));
    item(app, acoes, QStringLiteral("Goals…"), Comando::metas, {}, QStringLiteral("carteira.menu.metas"));
    app->addSeparator();
    item(app, acoes, QStringLiteral("Hide %1").arg(nomeApp), Comando::ocultarApp, ctrl(Qt::Key_H));
    app->addSeparator();
    item(app, acoes, DovaKitStrings::text(DovaKitText::quit, { nomeApp }, lingua), Comando::sair,
        ctrl(Qt::Key_Q));

    QMenu* arquivo = novoMenu(barra, acoes, QStringLiteral("File"));
    item(arquivo, acoes, QStringLiteral("New Entry…"), Comando::novoAtivo, ctrl(Qt::Key_N),
        QStringLiteral("carteira.menu.novo"));
    item(arquivo, acoes, QStringLiteral("Record Purchase or Sale…"), Comando::registrar, ctrl(Qt::Key_L),
        QStringLiteral("carteira.menu.registrar"));
    item(arquivo, acoes, QStringLiteral("Export CSV…"), Comando::exportar, ctrl(Qt::Key_E, Qt::ShiftModifier),
        QStringLiteral("carteira.menu.exportar"));
    item(arquivo, acoes, QStringLiteral("Import from B3…"), Comando::importar,
        ctrl(Qt::Key_I, Qt::ShiftModifier), QStringLiteral("carteira.menu.importar"));
    arquivo->addSeparator();
    item(arquivo, acoes, QStringLiteral("Refresh"), Comando::atualizar, ctrl(Qt::Key_R),
        QStringLiteral("carteira.menu.atualizar"));
    arquivo->addSeparator();
    item(arquivo, acoes, QStringLiteral("Close Window"), Comando::fecharJanela, ctrl(Qt::Key_W));

    QMenu* editar = novoMenu(barra, acoes, QStringLiteral("Edit"));
    item(editar, acoes, QStringLiteral("Undo"), Comando::desfazer, ctrl(Qt::Key_Z));
    item(editar, acoes, QStringLiteral("Redo"), Comando::refazer, ctrl(Qt::Key_Z, Qt::ShiftModifier));
    editar->addSeparator();
    item(editar, acoes, QStringLiteral("Cut"), Comando::recortar, ctrl(Qt::Key_X));
    item(editar, acoes, QStringLiteral("Copy"), Comando::copiar, ctrl(Qt::Key_C));
    item(editar, acoes, QStringLiteral("Paste"), Comando::colar, ctrl(Qt::Key_V));
    item(editar, acoes, QStringLiteral("Select All"), Comando::selecionarTudo, ctrl(Qt::Key_A));
    editar->addSeparator();
    item(editar, acoes, QStringLiteral("Remove Asset…"), Comando::remover, ctrl(Qt::Key_Backspace),
        QStringLiteral("carteira.menu.remover"));
    editar->addSeparator();
    item(editar, acoes, QStringLiteral("Find"), Comando::buscar, ctrl(Qt::Key_F),
        QStringLiteral("carteira.menu.buscar"));

    QMenu* ver = novoMenu(barra, acoes, QStringLiteral("View"));
    // One page at a time, or none while the window is closed.
    auto* paginas = new QActionGroup(ver);
    // The plain exclusive policy would not let the ticked entry be cleared. With this one,
    // choosing the page already on show unticks its entry, and the validation that follows in
    // `MenuActions` ticks it again.
    paginas->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    int posicao = 1;
    for (Pagina pagina : Pagina::todos()) {
        QAction* a = item(ver, acoes, pagina.titulo(), Comando::irParaPagina, ctrl(Qt::Key_0 + posicao),
            QStringLiteral("carteira.menu.pagina.") + pagina.rawValue());
        // `validateMenuItem` compares this value with the current page to set the tick, and
        // `irParaPagina` turns it back into a page.
        a->setData(pagina.rawValue());
        a->setCheckable(true);
        paginas->addAction(a);
        ++posicao;
    }
    ver->addSeparator();
    // Ctrl+Meta belongs to the desktop here: the sidebar takes Ctrl+Alt.
    item(ver, acoes, QStringLiteral("Show Sidebar"), Comando::alternarBarraLateral,
        ctrl(Qt::Key_S, Qt::AltModifier));
    item(ver, acoes, MenuActions::tituloMostrarInspector(), Comando::alternarInspector,
        ctrl(Qt::Key_I, Qt::AltModifier), QStringLiteral("carteira.menu.inspector"));
    ver->addSeparator();
    item(ver, acoes, QStringLiteral("Hide Values"), Comando::ocultarValores,
        ctrl(Qt::Key_H, Qt::ShiftModifier), QStringLiteral("carteira.menu.ocultar"));

    QMenu* janela = novoMenu(barra, acoes, QStringLiteral("Window"));
    item(janela, acoes, QStringLiteral("Minimize"), Comando::minimizar, ctrl(Qt::Key_M));
    item(janela, acoes, QStringLiteral("Zoom"), Comando::zoom);
    janela->addSeparator();
    item(janela, acoes, QStringLiteral("Portfolio"), Comando::abrirJanela, ctrl(Qt::Key_0),
        QStringLiteral("carteira.menu.janela"));
    // Connected after the slot in `novoMenu`; Qt runs slots in the order of connection, so
    // validation comes first and the list second. The listed windows are not passed to `ligar`, so
    // validation does not touch them.
    QObject::connect(janela, &QMenu::aboutToShow, janela, [janela] { listarJanelas(janela); });

    return barra;
}

} // namespace MainMenu
