/*
 * Checks the application's menus from the outside: their titles, shortcuts and identifiers, the
 * rules that turn commands on and off, and what the commands do when triggered. A test builds a
 * `Mundo`, brings it to a state (signed out, demo, locked, a page in front), then puts a `Menu`
 * over it, which joins the real `MenuActions` and `MainMenu` to that world's fakes. Results are
 * read from the fake window's record of calls, the navigation, the preferences, the recorded
 * settings requests or the file written. Rules are asked for directly through
 * `validateMenuItem()`, or read from the action itself after events have run.
 */
#include "Menu/MenuActions.h"

#include "FixturaApp.h"
#include "Formato/Planilha.h"
#include "Formato/Privacidade.h"
#include "LeitorPlanilha.h"
#include "Menu/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace {

// The main menu over a world, with the settings requests recorded.
struct Menu {
    // A reference only: the world must be declared before the menu in each test, so that it
    // outlives the actions that point into its store and window.
    Mundo& mundo;
    // One entry for each request to open the settings, in order. It comes before `acoes` because
    // the callback given to `acoes` writes to it.
    QStringList ajustes;
    // Declared before `barra`, since members are built in this order and the bar is made from the
    // actions. On destruction the bar therefore goes first.
    MenuActions acoes;
    std::unique_ptr<QMenuBar> barra;

    // The settings callback keeps `this`, so a `Menu` has to stay where it was built. `semBandeja`
    // may be left empty; only the hiding test supplies it.
    explicit Menu(Mundo& m, std::function<bool()> semBandeja = {})
        : mundo(m), acoes(MenuActions::Ambiente { *m.store, m.navegacao, m.preferencias, m.bloqueio, m.janela,
                        m.exportacao,
                        [this](std::optional<SettingsTab> aba) {
                            // A request that names no tab is recorded as "(remembered)", which
                            // lets a test tell it apart from a request for a given tab.
                            ajustes.append(aba ? aba->titulo() : QStringLiteral("(remembered)"));
                        },
                        std::move(semBandeja) }),
          barra(MainMenu::make(acoes))
    {
    }

    QAction* item(const QString& id) const
    {
        // Looks up by object name, the same identifier that `linhas()` prints last. A missing item
        // records a failure and returns null, so the failure message names the identifier.
        auto* a = barra->findChild<QAction*>(id);
        EXPECT_NE(a, nullptr) << id.toStdString();
        return a;
    }
    QAction* titulado(const QString& titulo) const
    {
        // Compares with the title as it is now. Some titles change with the state, so the sidebar
        // item has to be asked for as "Show Sidebar" or "Hide Sidebar" according to the window.
        for (QAction* a : barra->findChildren<QAction*>())
            if (a->text() == titulo)
                return a;
        ADD_FAILURE() << "no item " << titulo.toStdString();
        return nullptr;
    }
    // Runs the rule now instead of reading the action's stored state, so the answer doesn't depend
    // on events having been processed. Tests about the stored state use `isEnabled()` instead.
    bool habilitado(const QString& id) { return acoes.validateMenuItem(item(id)); }
    bool habilitadoTitulo(const QString& titulo) { return acoes.validateMenuItem(titulado(titulo)); }
};

QString id(const char* palavra)
{
    // For example, "novo" becomes "carteira.menu.novo". The page items add one more level, as in
    // "pagina.resumo".
    return QStringLiteral("carteira.menu.") + QString::fromLatin1(palavra);
}

// Each menu as lines "title|shortcut|identifier" ("-" for a separator).
QStringList linhas(const QMenu* menu)
{
    // `PortableText` gives the same shortcut text on every platform and in every language. An item
    // with neither shortcut nor identifier ends in two bars, as in "Zoom||".
    QStringList saida;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            saida.append(QStringLiteral("-"));
        else
            saida.append(a->text() + u'|' + a->shortcut().toString(QKeySequence::PortableText) + u'|'
                + a->objectName());
    }
    return saida;
}

TEST(MainMenuTest, TheFiveMenusWithTheirItemsKeysAndIdentifiers)
{
    Mundo mundo;
    Menu menu(mundo);
    QStringList titulos;
    for (QAction* a : menu.barra->actions())
        titulos.append(a->text());
    // The order matters beyond this check, because the menus are picked by position below: 0 is
    // the application's own, 4 is Window.
    EXPECT_EQ(titulos,
        (QStringList { QStringLiteral("Dova Carteira"), QStringLiteral("File"), QStringLiteral("Edit"),
            QStringLiteral("View"), QStringLiteral("Window") }));

    const QList<QAction*> topo = menu.barra->actions();
    EXPECT_EQ(linhas(topo[0]->menu()),
        (QStringList { QStringLiteral("About Dova Carteira||"), QStringLiteral("-"),
            QStringLiteral("Settings…|Ctrl+,|"), QStringLiteral("Goals…||carteira.menu.metas"),
            QStringLiteral("-"), QStringLiteral("Hide Dova Carteira|Ctrl+H|"), QStringLiteral("-"),
            QStringLiteral("Quit Dova Carteira|Ctrl+Q|") }));
    EXPECT_EQ(linhas(topo[1]->menu()),
        (QStringList { QStringLiteral("New Entry…|Ctrl+N|carteira.menu.novo"),
            QStringLiteral("Record Purchase or Sale…|Ctrl+L|carteira.menu.registrar"),
            QStringLiteral("Export CSV…|Ctrl+Shift+E|carteira.menu.exportar"),
            QStringLiteral("Import from B3…|Ctrl+Shift+I|carteira.menu.importar"), QStringLiteral("-"),
            QStringLiteral("Refresh|Ctrl+R|carteira.menu.atualizar"), QStringLiteral("-"),
            QStringLiteral("Close Window|Ctrl+W|") }));
    EXPECT_EQ(linhas(topo[2]->menu()),
        (QStringList { QStringLiteral("Undo|Ctrl+Z|"), QStringLiteral("Redo|Ctrl+Shift+Z|"),
            QStringLiteral("-"), QStringLiteral("Cut|Ctrl+X|"), QStringLiteral("Copy|Ctrl+C|"),
            QStringLiteral("Paste|Ctrl+V|"), QStringLiteral("Select All|Ctrl+A|"), QStringLiteral("-"),
            QStringLiteral("Remove Asset…|Ctrl+Backspace|carteira.menu.remover"), QStringLiteral("-"),
            QStringLiteral("Find|Ctrl+F|carteira.menu.buscar") }));
    // No window has been created in this test, so the sidebar and inspector items both offer to
    // show.
    EXPECT_EQ(linhas(topo[3]->menu()),
        (QStringList { QStringLiteral("Overview|Ctrl+1|carteira.menu.pagina.resumo"),
            QStringLiteral("Portfolio|Ctrl+2|carteira.menu.pagina.carteira"),
            QStringLiteral("Net Worth|Ctrl+3|carteira.menu.pagina.patrimonio"),
            QStringLiteral("Dividends|Ctrl+4|carteira.menu.pagina.proventos"),
            QStringLiteral("News|Ctrl+5|carteira.menu.pagina.noticias"),
            QStringLiteral("Alerts|Ctrl+6|carteira.menu.pagina.avisos"), QStringLiteral("-"),
            QStringLiteral("Show Sidebar|Ctrl+Alt+S|"),
            QStringLiteral("Show Inspector|Ctrl+Alt+I|carteira.menu.inspector"), QStringLiteral("-"),
            QStringLiteral("Hide Values|Ctrl+Shift+H|carteira.menu.ocultar") }));
    EXPECT_EQ(linhas(topo[4]->menu()),
        (QStringList { QStringLiteral("Minimize|Ctrl+M|"), QStringLiteral("Zoom||"), QStringLiteral("-"),
            QStringLiteral("Portfolio|Ctrl+0|carteira.menu.janela") }));

    // Page items carry their page's raw value.
    EXPECT_EQ(menu.item(id("pagina.patrimonio"))->data().toString(), QStringLiteral("patrimonio"));
}

TEST(MenuActionsTest, SignedOutOnlyTheCommandsThatNeedNoAccountStayOn)
{
    // The default world has no account and nothing loaded; the tests that need a portfolio call
    // `verDemo()` first.
    Mundo mundo;
    Menu menu(mundo);
    for (const char* desligado : { "novo", "registrar", "exportar", "importar", "metas", "remover" })
        EXPECT_FALSE(menu.habilitado(id(desligado))) << desligado;
    for (const char* ligado :
        { "atualizar", "buscar", "pagina.resumo", "pagina.avisos", "janela", "ocultar" })
        EXPECT_TRUE(menu.habilitado(id(ligado))) << ligado;
    EXPECT_TRUE(menu.habilitadoTitulo(QStringLiteral("Settings…")));
    EXPECT_TRUE(menu.habilitadoTitulo(QStringLiteral("About Dova Carteira")));
}

TEST(MenuActionsTest, RecordingNeedsAnExchangeListedAssetExportingAnyAsset)
{
    // Declared before the world that reads from it, so the folder is removed only after the store
    // is gone.
    QTemporaryDir pasta;
    Mundo mundo(CarteiraStore::Modo::semConta,
        pastaComAtivos(pasta,
            { { QStringLiteral("TESOURO-SELIC-2029"), QStringLiteral("Renda Fixa") },
                { QStringLiteral("CDB-X"), QStringLiteral("Renda Fixa") } }));
    mundo.verDemo();
    // Confirms that the store read the replaced positions file. With the demo's own positions the
    // checks below would say nothing about fixed income.
    ASSERT_EQ(mundo.store->carteira().ativos.size(), 2);
    Menu menu(mundo);
    // Both assets are "Renda Fixa", so there is nothing to record a trade on, yet there are rows
    // to export.
    EXPECT_FALSE(menu.habilitado(id("registrar")));
    EXPECT_TRUE(menu.habilitado(id("exportar")));
    EXPECT_TRUE(menu.habilitado(id("novo")));

    QTemporaryDir outra;
    // One listed asset is enough: PETR4 turns recording on although CDB-X is still in the same
    // portfolio.
    Mundo comAcao(CarteiraStore::Modo::semConta,
        pastaComAtivos(outra,
            { { QStringLiteral("CDB-X"), QStringLiteral("Renda Fixa") },
                { QStringLiteral("PETR4"), QStringLiteral("Ações") } }));
    comAcao.verDemo();
    Menu menu2(comAcao);
    EXPECT_TRUE(menu2.habilitado(id("registrar")));

    QTemporaryDir vazia;
    Mundo semAtivos(CarteiraStore::Modo::semConta, pastaComAtivos(vazia, {}));
    semAtivos.verDemo();
    Menu menu3(semAtivos);
    // A portfolio that is loaded but empty has nothing to export, while importing stays on because
    // it is a way to fill it.
    EXPECT_FALSE(menu3.habilitado(id("exportar")));
    EXPECT_TRUE(menu3.habilitado(id("importar")));
}

TEST(MenuActionsTest, WhileLockedOnlyWhatShowsNoPortfolioStaysOn)
{
    Mundo mundo;
    mundo.verDemo();
    mundo.travar();
    // Stops here if the lock didn't take, since the answers below would then describe an unlocked
    // window.
    ASSERT_TRUE(mundo.bloqueio.travada());
    Menu menu(mundo);
    EXPECT_TRUE(menu.habilitadoTitulo(QStringLiteral("About Dova Carteira")));
    EXPECT_TRUE(menu.habilitadoTitulo(QStringLiteral("Settings…")));
    EXPECT_TRUE(menu.habilitado(id("janela")));
    // On because the values are showing and the command can still hide them. Once they are hidden,
    // the same item goes off until the window is unlocked.
    EXPECT_TRUE(menu.habilitado(id("ocultar")));
    for (const char* desligado : { "metas", "novo", "registrar", "exportar", "importar", "atualizar",
             "remover", "buscar", "pagina.resumo", "pagina.carteira", "inspector" })
        EXPECT_FALSE(menu.habilitado(id(desligado))) << desligado;
    // The editing commands would reach the content behind the lock.
    for (const char* titulo : { "Copy", "Cut", "Paste", "Select All", "Undo", "Redo" })
        EXPECT_FALSE(menu.habilitadoTitulo(QString::fromLatin1(titulo))) << titulo;
    EXPECT_TRUE(menu.habilitadoTitulo(QStringLiteral("Quit Dova Carteira")));
    EXPECT_TRUE(menu.habilitadoTitulo(QStringLiteral("Close Window")));
}

TEST(MenuActionsTest, RemovingNeedsOneSelectedAssetInTheFocusedTableOfThePortfolioPage)
{
    Mundo mundo;
    mundo.verDemo();
    Menu menu(mundo);
    // Has to come first: the fake creates its table and search field on the first `show()`, and
    // both pointers are null until then. It also moves the navigation to the portfolio page.
    mundo.janela.show(Pagina(Pagina::carteira));
    mundo.navegacao.definirSelecao({ QStringLiteral("PETR4") });
    mundo.janela.tabela->setFocus();
    // Focus arrives through the event loop, so the test waits for it before asking a rule that
    // depends on it.
    ASSERT_TRUE(esperarAte([&] { return QApplication::focusWidget() == mundo.janela.tabela; }));
    EXPECT_TRUE(menu.habilitado(id("remover")));

    menu.item(id("remover"))->trigger();
    // The command only notes which asset is to be removed. The note is cleared next, so that the
    // last check of this test can tell whether a later trigger set it again.
    EXPECT_EQ(mundo.navegacao.removendo(), QStringLiteral("PETR4"));
    mundo.navegacao.definirRemovendo(std::nullopt);

    mundo.navegacao.definirSelecao({ QStringLiteral("PETR4"), QStringLiteral("VALE3") });
    EXPECT_FALSE(menu.habilitado(id("remover")));
    // Back to one selected asset, which leaves the keyboard focus as the only thing that differs
    // in the next check.
    mundo.navegacao.definirSelecao({ QStringLiteral("PETR4") });

    // The search field has the keyboard.
    mundo.janela.busca->setFocus();
    ASSERT_TRUE(esperarAte([&] { return QApplication::focusWidget() == mundo.janela.busca; }));
    EXPECT_FALSE(menu.habilitado(id("remover")));
    // Gives the focus back to the table, so that the next refusal can come only from the page.
    mundo.janela.tabela->setFocus();
    ASSERT_TRUE(esperarAte([&] { return QApplication::focusWidget() == mundo.janela.tabela; }));

    // Another page in front.
    mundo.navegacao.ir(Pagina::proventos);
    EXPECT_FALSE(menu.habilitado(id("remover")));
    // A shortcut fires from the state last stored: the command checks again.
    menu.item(id("remover"))->setEnabled(true);
    // `trigger()` does nothing on a disabled action. Without forcing it on, this would pass
    // without the command's own check ever running.
    menu.item(id("remover"))->trigger();
    EXPECT_EQ(mundo.navegacao.removendo(), std::nullopt);
}

TEST(MenuActionsTest, EveryCommandChecksItsRuleAgainWhenItRuns)
{
    Mundo mundo; // signed out
    Menu menu(mundo);
    for (const char* item : { "novo", "registrar", "importar", "metas", "exportar" }) {
        QAction* a = menu.item(id(item));
        a->setEnabled(true); // as a stale shortcut would have it
        a->trigger();
    }
    // These are the three places where the commands would leave a trace: "novo" and "registrar" in
    // the window's calls, "importar" and "metas" as a sheet in the navigation, "exportar" as a
    // question for a file name.
    EXPECT_TRUE(mundo.janela.chamadas.isEmpty());
    EXPECT_FALSE(mundo.navegacao.folha().has_value());
    EXPECT_TRUE(mundo.pergunta.nomes.isEmpty());
}

TEST(MenuActionsTest, EnabledStatesFollowTheStoreWithoutAMenuBeingOpened)
{
    Mundo mundo;
    Menu menu(mundo);
    EXPECT_FALSE(menu.item(id("novo"))->isEnabled());
    mundo.verDemo();
    // Reads the stored state and never calls a validation method, so the change has to come from
    // the actions following the store. The wait gives that update time to arrive.
    ASSERT_TRUE(esperarAte([&] { return menu.item(id("novo"))->isEnabled(); }));
    EXPECT_TRUE(menu.item(id("exportar"))->isEnabled());

    mundo.travar();
    ASSERT_TRUE(esperarAte([&] { return !menu.item(id("novo"))->isEnabled(); }));
}

TEST(MenuActionsTest, TheCommandsReachTheWindowTheNavigationAndTheSettings)
{
    Mundo mundo;
    mundo.verDemo();
    Menu menu(mundo);
    menu.item(id("novo"))->trigger();
    menu.item(id("registrar"))->trigger();
    EXPECT_EQ(
        mundo.janela.chamadas, (QStringList { QStringLiteral("novoAtivo"), QStringLiteral("registrar") }));

    menu.item(id("importar"))->trigger();
    // Checked before the sheet is dereferenced on the next line.
    ASSERT_TRUE(mundo.navegacao.folha().has_value());
    EXPECT_EQ(mundo.navegacao.folha()->id(), QStringLiteral("importar"));
    menu.item(id("metas"))->trigger();
    // The goals sheet takes the place of the import sheet that is still set, without that one
    // being closed first.
    EXPECT_EQ(*mundo.navegacao.folha(), Folha::metas(AbaMetas::patrimonio));

    menu.titulado(QStringLiteral("Settings…"))->trigger();
    menu.titulado(QStringLiteral("About Dova Carteira"))->trigger();
    // Settings names no tab, while About goes to the same callback with the tab titled "About".
    EXPECT_EQ(menu.ajustes, (QStringList { QStringLiteral("(remembered)"), QStringLiteral("About") }));

    mundo.janela.chamadas.clear();
    menu.item(id("pagina.noticias"))->trigger();
    // The page reaches the window through `show()`, and the fake passes it on to the navigation,
    // which is why the next check finds the page changed.
    EXPECT_EQ(mundo.janela.chamadas, QStringList { QStringLiteral("show:noticias") });
    EXPECT_EQ(mundo.navegacao.pagina(), Pagina::noticias);

    menu.item(id("buscar"))->trigger();
    EXPECT_TRUE(mundo.janela.chamadas.contains(QStringLiteral("buscar")));
    menu.acoes.validarTodos(); // as opening the menu does, now that the window shows
    menu.item(id("inspector"))->trigger();
    EXPECT_TRUE(mundo.janela.chamadas.contains(QStringLiteral("inspector")));
    // Found under this title because the window is now shown with its sidebar open; before that
    // the same item read "Show Sidebar".
    menu.titulado(QStringLiteral("Hide Sidebar"))->trigger();
    EXPECT_TRUE(mundo.janela.chamadas.contains(QStringLiteral("barra")));

    // A page item whose value is no page does nothing.
    mundo.janela.chamadas.clear();
    // The match with a page is exact: the raw value is "resumo", so the capital letter alone makes
    // this no page and `show()` is not called.
    menu.item(id("pagina.resumo"))->setData(QStringLiteral("Resumo"));
    menu.item(id("pagina.resumo"))->trigger();
    EXPECT_TRUE(mundo.janela.chamadas.isEmpty());

    // Refresh starts a load.
    mundo.relogio.avancar(3600);
    // The demo was loaded before the clock moved, so the store's update time can equal the present
    // only if a second load has finished.
    menu.item(id("atualizar"))->trigger();
    EXPECT_TRUE(esperarAte([&] { return mundo.store->atualizadoEm() == mundo.relogio.agora(); }));
}

TEST(MenuActionsTest, ThePageCheckMarkFollowsThePageOnlyWhileTheWindowIsShown)
{
    Mundo mundo;
    Menu menu(mundo);
    menu.acoes.validarTodos();
    // The navigation has a current page even with no window, yet no item may carry the mark.
    for (Pagina p : Pagina::todos())
        EXPECT_FALSE(menu.item(id("pagina.") + p.rawValue())->isChecked());

    mundo.janela.show(Pagina(Pagina::proventos));
    menu.acoes.validarTodos();
    EXPECT_TRUE(menu.item(id("pagina.proventos"))->isChecked());
    EXPECT_FALSE(menu.item(id("pagina.carteira"))->isChecked());

    // `fechar()` only hides the window, which still exists. The mark therefore has to depend on
    // the window being visible, not on its having been created.
    mundo.janela.fechar();
    menu.acoes.validarTodos();
    EXPECT_FALSE(menu.item(id("pagina.proventos"))->isChecked());
}

TEST(MenuActionsTest, TheInspectorItemSaysWhatItWillDo)
{
    Mundo mundo;
    Menu menu(mundo);
    QAction* inspector = menu.item(id("inspector"));
    // Before the window was ever opened: no inspector, so it can be shown.
    EXPECT_FALSE(menu.acoes.validateMenuItem(inspector));
    EXPECT_EQ(inspector->text(), QStringLiteral("Show Inspector"));

    mundo.janela.show();
    // The fake starts with the inspector collapsed. Opening it here makes the item offer the
    // opposite action.
    mundo.janela.recolhido = false;
    EXPECT_TRUE(menu.acoes.validateMenuItem(inspector));
    EXPECT_EQ(inspector->text(), QStringLiteral("Hide Inspector"));
    inspector->trigger();
    // The trigger collapses the inspector in the fake; validating again brings the title in line
    // with it.
    menu.acoes.validateMenuItem(inspector);
    EXPECT_EQ(inspector->text(), QStringLiteral("Show Inspector"));
}

TEST(MenuActionsTest, HideValuesTogglesThePreferenceAndCarriesItsCheckMark)
{
    Mundo mundo;
    Menu menu(mundo);
    QAction* ocultar = menu.item(id("ocultar"));
    menu.acoes.validateMenuItem(ocultar);
    EXPECT_FALSE(ocultar->isChecked());
    // Toggles the preference itself. The check mark is read only after another validation, which
    // takes it from that preference.
    ocultar->trigger();
    EXPECT_TRUE(mundo.preferencias.ocultarValores());
    menu.acoes.validateMenuItem(ocultar);
    EXPECT_TRUE(ocultar->isChecked());
    ocultar->trigger();
    EXPECT_FALSE(mundo.preferencias.ocultarValores());

    // Behind the lock it hides, and then stays off until the window unlocks:
    // its shortcut fires from the state it had, so the rule runs again.
    mundo.travar();
    ASSERT_TRUE(mundo.bloqueio.travada());
    menu.acoes.validateMenuItem(ocultar);
    EXPECT_TRUE(ocultar->isEnabled());
    // While locked the command works in one direction only: from shown to hidden here, but the
    // forced second trigger below must not bring the values back.
    ocultar->trigger();
    EXPECT_TRUE(mundo.preferencias.ocultarValores());
    EXPECT_FALSE(menu.habilitado(id("ocultar")));
    ocultar->setEnabled(true);
    ocultar->trigger();
    EXPECT_TRUE(mundo.preferencias.ocultarValores());
    Privacidade::definir(false); // process-wide: the next tests start with values shown
}

TEST(MenuActionsTest, EditingCommandsGoToTheWidgetWithTheKeyboard)
{
    Mundo mundo;
    Menu menu(mundo);
    mundo.janela.show();
    mundo.janela.busca->setText(QStringLiteral("PETR4"));
    mundo.janela.busca->setFocus();
    ASSERT_TRUE(esperarAte([&] { return QApplication::focusWidget() == mundo.janela.busca; }));
    // Each step lets the items follow the field, as they do between key presses.
    passarEventos();
    // Each command prepares the next: the selection lets Cut work, Cut fills the clipboard that
    // Paste reads, and Undo takes back the paste.
    menu.titulado(QStringLiteral("Select All"))->trigger();
    EXPECT_EQ(mundo.janela.busca->selectedText(), QStringLiteral("PETR4"));
    passarEventos();
    menu.titulado(QStringLiteral("Cut"))->trigger();
    EXPECT_EQ(mundo.janela.busca->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("PETR4"));
    passarEventos();
    menu.titulado(QStringLiteral("Paste"))->trigger();
    EXPECT_EQ(mundo.janela.busca->text(), QStringLiteral("PETR4"));
    passarEventos();
    menu.titulado(QStringLiteral("Undo"))->trigger();
    // Empty shows that one step was undone. Undoing the cut as well would have brought "PETR4"
    // back.
    EXPECT_EQ(mundo.janela.busca->text(), QString());
}

// The editing commands are on only where they would do something in the
// focused widget.
TEST(MenuActionsTest, EditingCommandsAreOnOnlyWhereTheFocusedWidgetCanDoThem)
{
    using C = MenuActions::Comando;
    // None of these widgets is shown or focused. `edicaoPossivel()` is static and takes the
    // focused widget as an argument, so the rules can be checked without a window.
    QLineEdit vazio;
    QLineEdit escrito(QStringLiteral("PETR4"));
    QLineEdit selecionado(QStringLiteral("PETR4"));
    selecionado.selectAll();
    QLineEdit soLeitura(QStringLiteral("PETR4"));
    soLeitura.setReadOnly(true);
    soLeitura.selectAll();
    // Selected in full, like `selecionado`, so that the two rows differ only by the echo mode: a
    // password can't be cut or copied, though it can be pasted over.
    QLineEdit senha(QStringLiteral("segredo"));
    senha.setEchoMode(QLineEdit::Password);
    senha.selectAll();
    QLineEdit desfazivel;
    // `insert()` goes into the field's undo history, while text given to the constructor doesn't.
    // That is why Undo is expected here and not for `escrito`.
    desfazivel.insert(QStringLiteral("VALE3"));
    QPlainTextEdit documento(QStringLiteral("uma nota"));
    QLabel rotulo(QStringLiteral("Copiável"));
    // The label allows selection but has nothing selected, so only Select All is expected for it.
    rotulo.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QListWidget lista;
    lista.addItems({ QStringLiteral("PETR4"), QStringLiteral("VALE3") });
    // Several rows may be selected in this mode, which turns Select All on. No row is current, so
    // there is nothing to copy.
    lista.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QListWidget listaEscolhida;
    listaEscolhida.addItems({ QStringLiteral("PETR4") });
    // A `QListWidget` selects a single row by default, so Select All is off here. The current row
    // is what turns Copy on.
    listaEscolhida.setCurrentRow(0);
    QPushButton botao(QStringLiteral("OK"));

    // Undo, redo, cut, copy, paste, select all; the clipboard holds text.
    const struct {
        const char* nome;
        const QWidget* foco;
        // Whether the clipboard holds text, passed in so that the real clipboard plays no part.
        // For the empty field it alone decides Paste: on when true, off when false.
        bool area;
        std::array<bool, 6> esperado;
    } casos[] = {
        { "nothing focused", nullptr, true, { false, false, false, false, false, false } },
        { "empty field", &vazio, true, { false, false, false, false, true, false } },
        { "empty field, empty clipboard", &vazio, false, { false, false, false, false, false, false } },
        { "field with text", &escrito, true, { false, false, false, false, true, true } },
        { "field with a selection", &selecionado, true, { false, false, true, true, true, true } },
        { "read-only field", &soLeitura, true, { false, false, false, true, false, true } },
        { "password field", &senha, true, { false, false, false, false, true, true } },
        { "field with typing to undo", &desfazivel, false, { true, false, false, false, false, true } },
        { "plain text", &documento, true, { false, false, false, false, true, true } },
        { "selectable label", &rotulo, true, { false, false, false, false, false, true } },
        { "list without a current item", &lista, true, { false, false, false, false, false, true } },
        { "single list with a current item", &listaEscolhida, true,
            { false, false, false, true, false, false } },
        { "button", &botao, true, { false, false, false, false, false, false } },
    };
    // Must keep the order of the columns in `esperado`, because the loop pairs the two by index.
    // With 13 cases and 6 commands it makes 78 checks.
    const C comandos[] = { C::desfazer, C::refazer, C::recortar, C::copiar, C::colar, C::selecionarTudo };
    for (const auto& c : casos)
        for (std::size_t i = 0; i < std::size(comandos); ++i)
            EXPECT_EQ(MenuActions::edicaoPossivel(comandos[i], c.foco, c.area), c.esperado[i])
                << c.nome << ", command " << i;
    // Not an editing command, so the answer is no even with a field that has text and a full
    // clipboard.
    EXPECT_FALSE(MenuActions::edicaoPossivel(C::atualizar, &escrito, true));
}

// Selecting text in the focused field turns Copy on without a menu being
// opened, so its shortcut does what the menu says.
TEST(MenuActionsTest, TheEditingItemsFollowTheFocusedFieldAsItChanges)
{
    Mundo mundo;
    Menu menu(mundo);
    mundo.janela.show();
    QLineEdit* busca = mundo.janela.busca;
    busca->setFocus();
    ASSERT_TRUE(esperarAte([&] { return QApplication::focusWidget() == busca; }));
    QAction* copiar = menu.titulado(QStringLiteral("Copy"));
    QAction* tudo = menu.titulado(QStringLiteral("Select All"));
    passarEventos();
    // The field is focused but empty, so there is nothing to copy and nothing to select.
    EXPECT_FALSE(copiar->isEnabled());
    EXPECT_FALSE(tudo->isEnabled());
    busca->setText(QStringLiteral("PETR4"));
    // From here on the item is only watched, never validated by hand: new text turns Select All
    // on, a selection turns Copy on, and dropping the selection turns Copy off again.
    EXPECT_TRUE(esperarAte([&] { return tudo->isEnabled(); }));
    busca->selectAll();
    EXPECT_TRUE(esperarAte([&] { return copiar->isEnabled(); }));
    busca->deselect();
    EXPECT_TRUE(esperarAte([&] { return !copiar->isEnabled(); }));
}

TEST(MenuActionsTest, TheSidebarItemSaysWhatItWillDo)
{
    Mundo mundo;
    Menu menu(mundo);
    QAction* barra = menu.titulado(QStringLiteral("Show Sidebar"));
    // The fake reports a collapsed sidebar when it has no window. The title follows that, but the
    // item is off because there is nothing to expand.
    EXPECT_FALSE(menu.acoes.validateMenuItem(barra));
    EXPECT_EQ(barra->text(), QStringLiteral("Show Sidebar"));
    mundo.janela.show();
    EXPECT_TRUE(menu.acoes.validateMenuItem(barra));
    EXPECT_EQ(barra->text(), QStringLiteral("Hide Sidebar"));
    // Flips `barraRecolhida` from false to true in the fake. The title follows at the next
    // validation.
    barra->trigger();
    menu.acoes.validateMenuItem(barra);
    EXPECT_EQ(barra->text(), QStringLiteral("Show Sidebar"));
    EXPECT_TRUE(mundo.janela.barraRecolhida);
}

// Hiding the program hides its windows when the tray can bring them back;
// without a tray it minimises them.
TEST(MenuActionsTest, HidingMinimisesWhenThereIsNoTray)
{
    // Each pass gets its own world and window, so the first window being hidden can't affect the
    // second pass.
    for (bool semBandeja : { false, true }) {
        Mundo mundo;
        Menu menu(mundo, [semBandeja] { return semBandeja; });
        mundo.janela.show();
        QWidget* janela = mundo.janela.window();
        ASSERT_TRUE(janela->isVisible());
        menu.titulado(QStringLiteral("Hide Dova Carteira"))->trigger();
        if (semBandeja) {
            // Qt still counts a minimised window as visible, so both checks are needed to tell
            // minimising from hiding.
            EXPECT_TRUE(janela->isVisible());
            EXPECT_TRUE(janela->isMinimized());
        } else {
            EXPECT_FALSE(janela->isVisible());
        }
    }
}

TEST(MenuActionsTest, ExportingThePositionsFollowsTheFiltersLargestFirst)
{
    QTemporaryDir pasta;
    Mundo mundo(CarteiraStore::Modo::semConta,
        pastaComAtivos(pasta,
            { { QStringLiteral("MENOR3"), QStringLiteral("Ações") },
                { QStringLiteral("CDB-X"), QStringLiteral("Renda Fixa") } }));
    mundo.verDemo();
    Menu menu(mundo);
    QTemporaryDir saida;
    // The path that the fake question answers with. It differs from the suggested name checked
    // below, so finding this file proves that the answer was used.
    mundo.pergunta.resposta = saida.filePath(QStringLiteral("escolhido.csv"));
    mundo.navegacao.definirFiltroClasse(QStringLiteral("Ações"));
    menu.item(id("exportar"))->trigger();

    EXPECT_EQ(mundo.pergunta.nomes, QStringList { QStringLiteral("carteira.csv") });
    // Shown first, so the question belongs to the window.
    ASSERT_NE(mundo.janela.window(), nullptr);
    // `value(0)` yields a default when no question was asked, so that case fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(mundo.pergunta.janelas.value(0), mundo.janela.window());
    QFile arquivo(saida.filePath(QStringLiteral("escolhido.csv")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the UTF-8 byte order mark, so that the header starts with its first
    // column name.
    const QString texto = QString::fromUtf8(bytes.mid(3));
    const QStringList linhasCsv = texto.split(u'\n');
    ASSERT_EQ(linhasCsv.size(), 3); // header, one row, and the final line feed
    EXPECT_TRUE(linhasCsv[0].startsWith(QStringLiteral("Ticker;Name;Class;Qty.;")));
    // The class filter holds; the name holding ";" is quoted whole.
    EXPECT_TRUE(linhasCsv[1].startsWith(QStringLiteral("MENOR3;\"MENOR3 S.A.; ON\";")))
        << linhasCsv[1].toStdString();
    EXPECT_EQ(linhasCsv[2], QString());
    EXPECT_FALSE(mundo.navegacao.erroAcao().has_value());
}

TEST(MenuActionsTest, ThePositionsTextIsOrderedByValueAcrossEachGroup)
{
    CarteiraResposta carteira;
    const auto ativo = [](const char* t, double valor) {
        Ativo a;
        a.ticker = QString::fromLatin1(t);
        a.classe = QStringLiteral("Ações");
        a.qtd = 1;
        a.valorAtual = valor;
        a.preco = valor;
        return a;
    };
    // The values 10, 300 and 20 are in neither rising nor falling order, so the expected 300, 20,
    // 10 can't come from keeping or reversing the input.
    carteira.ativos = { ativo("AAAA3", 10), ativo("BBBB3", 300), ativo("CCCC3", 20) };
    const QString texto = MenuActions::textoCarteira(carteira, std::nullopt, QString(), std::nullopt, false);
    QStringList tickers;
    // `mid(1)` drops the header. The final line feed leaves an empty last piece, which is skipped,
    // and the ticker is the first cell of each row.
    for (const QString& linha : texto.split(u'\n').mid(1))
        if (!linha.isEmpty())
            tickers.append(linha.section(u';', 0, 0));
    EXPECT_EQ(
        tickers, (QStringList { QStringLiteral("BBBB3"), QStringLiteral("CCCC3"), QStringLiteral("AAAA3") }));
    EXPECT_TRUE(texto.endsWith(u'\n'));
}

// Names from the server, read back as a spreadsheet opens the file: each
// row stays one row of 14 cells, each name whole in its cell, none run.
TEST(MenuActionsTest, ThePositionsFileReadsBackEveryNameWhole)
{
    // Covers quotes at the start and inside, the separator, a formula with and without quotes, one
    // after a space, and a line feed within a name.
    const char* const nomes[] = { "\"Petro", "\"a;b\" c", "\"=1+1\"", "=1+1", " @SUM(A1)", "Banco; ON\nPN" };
    CarteiraResposta carteira;
    double valor = 1000;
    for (const char* nome : nomes) {
        Ativo a;
        a.ticker = QStringLiteral("T%1").arg(int(valor));
        a.nome = QString::fromUtf8(nome);
        a.classe = QStringLiteral("Ações");
        a.qtd = 1;
        a.valorAtual = valor;
        a.preco = valor;
        // Falling values make the export's order, largest first, match the order of `nomes`:
        // T1000, T990, down to T950. The check by index below relies on it.
        valor -= 10;
        carteira.ativos.append(a);
    }
    const QString texto = MenuActions::textoCarteira(carteira, std::nullopt, QString(), std::nullopt, false);
    const QList<QStringList> linhas = LeitorPlanilha::ler(texto, u';');
    // Six names and the header make 7 rows. The line feed in the last name would make an eighth if
    // its cell weren't quoted.
    ASSERT_EQ(linhas.size(), 1 + std::size(nomes));
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), 14) << i;
    for (size_t i = 0; i < std::size(nomes); ++i) {
        const QString nome = QString::fromUtf8(nomes[i]);
        const QStringList& linha = linhas.value(qsizetype(i) + 1);
        // A name that looks like a formula is expected with an apostrophe in front, and the others
        // unchanged. The next check then requires that the written cell no longer looks like one.
        EXPECT_EQ(linha.value(1), Planilha::pareceFormula(nome) ? u'\'' + nome : nome);
        EXPECT_FALSE(Planilha::pareceFormula(linha.value(1))) << nomes[i];
    }
}

TEST(MenuActionsTest, TheDividendsExportsYear)
{
    Mundo mundo;
    mundo.verDemo();
    Menu menu(mundo);
    // The page in front decides what is exported: here the dividends, where the earlier export
    // from the default page wrote the positions.
    mundo.janela.show(Pagina(Pagina::proventos));
    mundo.navegacao.definirAnoProventos(1990);
    QTemporaryDir saida;
    mundo.pergunta.resposta = saida.filePath(QStringLiteral("p.csv"));
    menu.item(id("exportar"))->trigger();
    // 1990 has nothing: the newest year of the demo's history (its clock's year).
    EXPECT_EQ(mundo.pergunta.nomes, QStringList { QStringLiteral("proventos-2026.csv") });
    QFile arquivo(saida.filePath(QStringLiteral("p.csv")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().startsWith("\xEF\xBB\xBF"));
}

TEST(MenuActionsTest, AFailedSaveBecomesTheActionErrorAndCancellingWritesNothing)
{
    Mundo mundo;
    mundo.verDemo();
    Menu menu(mundo);
    QTemporaryDir saida;
    // The subfolder doesn't exist, so the file can't be opened for writing and the save fails
    // after the question was answered.
    mundo.pergunta.resposta = saida.filePath(QStringLiteral("nao-existe/carteira.csv"));
    menu.item(id("exportar"))->trigger();
    ASSERT_TRUE(mundo.navegacao.erroAcao().has_value());
    // Only the beginning is compared, with the file's name but not its folder; the reason after
    // the colon is left open.
    EXPECT_TRUE(mundo.navegacao.erroAcao()->startsWith(
        QStringLiteral("The file “carteira.csv” couldn’t be saved: ")));

    // Clears the first error, so that the check after the second export speaks for the cancelled
    // one alone.
    mundo.navegacao.definirErroAcao(std::nullopt);
    // No path at all is how the fake question reports a cancelled dialog, which must leave neither
    // an error nor a file.
    mundo.pergunta.resposta.reset();
    menu.item(id("exportar"))->trigger();
    EXPECT_FALSE(mundo.navegacao.erroAcao().has_value());
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
