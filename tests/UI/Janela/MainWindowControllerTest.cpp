/*
 * Tests drive MainWindowController through its public commands and check the window, its three
 * columns, the toolbar, the lock and the navigation state. A test usually fills the fixture's
 * settings or portfolio first, then has the controller show its window, acts on a control or on
 * shared state, and reads the result from the other side. The settings store carries layout and
 * flags from one window to the next, so several tests destroy a controller and build another over
 * the same store. Effects checked right after an action must happen within that call; the others
 * are awaited or follow a turn of the event loop.
 */
#include "ArvoreAcessivel.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/NotaBreve.h"
#include "Componentes/Protegido.h"
#include "FixturaJanela.h"
#include "Janela/BarraFerramentasJanela.h"
#include "Janela/BarraLateral.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/DivisaoJanela.h"
#include "Janela/JanelaPrincipal.h"

#include <QAction>
#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

using Modo = CarteiraStore::Modo;
// The tests write this key as a boolean and read it back that way; a text stored under it does not
// count as a flag.
const QString chaveInspector = QStringLiteral("carteira.janela.inspector");

// Adds nothing to the fixture but the suite's name. The settings, navigation, lock and controller
// the tests use without declaring come from the base, and TEST_F makes a fresh fixture for each
// test.
class MainWindowControllerTest : public FixturaJanela { };

TEST_F(MainWindowControllerTest, FirstShowMakesTheWindowCentredOnTheRememberedPage)
{
    // The page is stored before a separate NavegacaoJanela is made over the same settings. The
    // fixture's own navigation already exists by now, so it could not show that a new one starts
    // on the remembered page.
    padroes.definirTexto(QStringLiteral("carteira.janela.ultimaPagina"), QStringLiteral("noticias"));
    NavegacaoJanela lembrada(padroes, relogio.relogio());
    criarStore(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    controller = std::make_unique<MainWindowController>(
        ServicosJanela { *store, lembrada, preferencias, bloqueio, padroes, desktop, {}, fabricas });
    // Constructing the controller makes no window; window() stays null until something shows it.
    EXPECT_EQ(controller->window(), nullptr);
    controller->show();

    JanelaPrincipal* janela = controller->window();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->size(), QSize(1320, 800));
    // The three columns at their minimums, with the dividers between them.
    EXPECT_EQ(janela->minimumSize(), QSize(932, 520));
    // manhattanLength() adds the horizontal and vertical offsets, so 5 across and 3 down just
    // passes while 5 and 4 fails.
    EXPECT_LE(
        (janela->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center())
            .manhattanLength(),
        8);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("News"));
    EXPECT_FALSE(controller->itemBarra()->recolhida());
    EXPECT_FALSE(controller->itemInspector()->recolhida());
    // The splitter lists its columns from left to right as sidebar, content, inspector, so the
    // first size is the sidebar's and the last the inspector's.
    EXPECT_EQ(controller->split()->sizes().first(), 220);
    EXPECT_EQ(controller->split()->sizes().last(), 310);
    // The controls are looked up by object name, so renaming one of these ids breaks the test even
    // when the toolbar looks the same.
    for (const char* id : { "carteira.toolbar.registrar", "carteira.toolbar.ia", "carteira.toolbar.atualizar",
             "carteira.toolbar.inspector" })
        EXPECT_NE(janela->findChild<QAction*>(QString::fromLatin1(id)), nullptr) << id;
    EXPECT_NE(janela->findChild<QToolButton*>(QStringLiteral("carteira.toolbar.adicionar")), nullptr);
    EXPECT_NE(janela->findChild<QLineEdit*>(QStringLiteral("carteira.toolbar.busca")), nullptr);

    // The same window comes back after closing.
    janela->close();
    // janela is still used after the close, so closing must hide the window and not delete it.
    EXPECT_FALSE(janela->isVisible());
    controller->show();
    EXPECT_EQ(controller->window(), janela);
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(MainWindowControllerTest, TheStoredInspectorFlagDecidesItsColumnOverTheRestoredLayout)
{
    struct Caso {
        const char* nome;
        std::function<void(Padroes&)> guardar;
        bool recolhido;
    };
    // A stored boolean false is the one value that collapses the column. A missing key and the
    // text "false" both leave it open, so the type of the stored value matters and not just how it
    // reads.
    const Caso casos[] = {
        { "false", [](Padroes& p) { p.definirBooleano(chaveInspector, false); }, true },
        { "true", [](Padroes& p) { p.definirBooleano(chaveInspector, true); }, false },
        { "absent", [](Padroes& p) { p.remover(chaveInspector); }, false },
        { "text", [](Padroes& p) { p.definirTexto(chaveInspector, QStringLiteral("false")); }, false },
    };
    criarStore(Modo::conta);
    for (const Caso& c : casos) {
        // Each case has its own settings, so a flag or layout left by one row cannot decide the
        // next.
        Padroes proprios;
        c.guardar(proprios);
        // A layout saved with the inspector open does not override the flag.
        {
            ServicosJanela s = servicos();
            // The list is positional: the case's own settings must stand fifth, in the place of
            // the fixture's, while the other services are passed on as they are.
            MainWindowController anterior(ServicosJanela { s.store, s.navegacao, s.preferencias, s.bloqueio,
                proprios, s.desktop, s.entrada, s.fabricas });
            anterior.show();
            // Leaves the column in the opposite state to the expected one, so the layout left
            // behind contradicts the flag. For the "false" row this window ends with the inspector
            // open and the next must start with it collapsed.
            anterior.itemInspector()->definirRecolhida(!c.recolhido);
            // Gives queued work its turn before the block ends and destroys this window.
            passarEventos();
        }
        // Puts the case's flag back whatever the earlier window left under that key. The saved
        // layout stays, so the two now disagree when the next window reads them.
        c.guardar(proprios);
        ServicosJanela s = servicos();
        MainWindowController mc(ServicosJanela {
            s.store, s.navegacao, s.preferencias, s.bloqueio, proprios, s.desktop, s.entrada, s.fabricas });
        mc.show();
        EXPECT_EQ(mc.itemInspector()->recolhida(), c.recolhido) << c.nome;
    }
}

// A collapsed inspector (always while signed out) is not built before the
// window's first frame but once it has painted, so opening it later finds it
// made; a column open from the start, or opened before that paint, has its
// content at once. Never built twice.
TEST_F(MainWindowControllerTest, ACollapsedInspectorIsBuiltOnceTheWindowHasPainted)
{
    struct Caso {
        const char* nome;
        Modo modo;
        bool abrirLogo; // opened right after the window is shown
        int antesDaPintura; // builds before any event is handled
    };
    const Caso casos[] = {
        { "signed out", Modo::semConta, false, 0 },
        { "signed out, opened at once", Modo::semConta, true, 1 },
        { "signed in, open", Modo::conta, false, 1 },
    };
    for (const Caso& c : casos) {
        criarStore(c.modo);
        int construcoes = 0;
        // QPointer turns null if the label is deleted, so the later checks on figura also prove
        // that the panel built first is still alive.
        QPointer<QLabel> figura;
        // The factory is replaced before servicos() is called for the controller. The lambda
        // refers to locals of this iteration, and mc is declared after them, so it is destroyed
        // before they go.
        fabricas.inspector = [&](QWidget* pai) {
            ++construcoes;
            auto* painel = new QWidget(pai);
            figura = new QLabel(QStringLiteral("R$ 1.234,56"), painel);
            return painel;
        };
        MainWindowController mc(servicos());
        mc.show();
        if (c.abrirLogo)
            mc.itemInspector()->definirRecolhida(false);
        // No event has been handled yet, so this counts what was built inside show() and the
        // opening call. The collapsed row gives 0; the two rows with an open column give 1.
        EXPECT_EQ(construcoes, c.antesDaPintura) << c.nome;
        if (!mc.itemInspector()->recolhida()) {
            EXPECT_TRUE(figura && mc.inspector()->isAncestorOf(figura)) << c.nome;
        }
        passarEventos();
        // One build in each row: for the collapsed one it happened during these events, and for
        // the open ones the paint added no second.
        EXPECT_EQ(construcoes, 1) << c.nome;
        ASSERT_TRUE(figura) << c.nome;
        EXPECT_TRUE(mc.inspector()->isAncestorOf(figura)) << c.nome;
        // Opened later, it shows what was built, under the lock's cover as ever.
        mc.itemInspector()->definirRecolhida(false);
        passarEventos();
        // The column is opened again here, and a count still at 1 shows that opening reuses the
        // panel.
        EXPECT_EQ(construcoes, 1) << c.nome;
        EXPECT_TRUE(figura->isVisible()) << c.nome;
        // The cover is in place although nothing is locked, so a later lock has something to raise
        // over the figures.
        EXPECT_NE(mc.inspector()->findChild<Protegido*>(), nullptr) << c.nome;
    }
}

TEST_F(MainWindowControllerTest, TheInspectorsVisibilityIsRememberedFromTheToolbarAndFromOpeningAnAsset)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    QAction* inspector = controller->barra()->acaoInspector();
    // The column is expected to change within the trigger, while the stored flag is awaited
    // because it may be written a turn later.
    inspector->trigger();
    EXPECT_TRUE(controller->itemInspector()->recolhida());
    ESPERAR_IGUAL(padroes.booleano(chaveInspector), std::optional<bool>(false));
    inspector->trigger();
    EXPECT_FALSE(controller->itemInspector()->recolhida());
    ESPERAR_IGUAL(padroes.booleano(chaveInspector), std::optional<bool>(true));

    inspector->trigger();
    ESPERAR_IGUAL(padroes.booleano(chaveInspector), std::optional<bool>(false));
    // Starts from a collapsed column with the flag at false. Opening an asset has to show its
    // inspector, and that counts as a choice to remember just like the toolbar button.
    navegacao.abrir(QStringLiteral("PETR4"));
    EXPECT_FALSE(controller->itemInspector()->recolhida());
    ESPERAR_IGUAL(padroes.booleano(chaveInspector), std::optional<bool>(true));
}

TEST_F(MainWindowControllerTest, TheInspectorSlidesOpenWhenMotionIsAllowed)
{
    // Reduced motion is turned off before the window exists, since the widths in the middle of the
    // slide are what this test looks at.
    desktop.definirReduzirMovimento(false);
    abrir(Modo::conta);
    ColunaDivisao* inspector = controller->itemInspector();
    // With one argument the change is immediate, as the next line relies on. The second argument,
    // used below, asks for the slide.
    inspector->definirRecolhida(true);
    ASSERT_TRUE(inspector->recolhida());
    inspector->definirRecolhida(false, true);
    // It starts at a width below its minimum and ends at the width it had.
    EXPECT_LT(controller->split()->sizes().last(), 290);
    // Its limits come back when it stops.
    ESPERAR_IGUAL(inspector->widget()->minimumWidth(), 290);
    EXPECT_EQ(controller->split()->sizes().last(), 310);
    EXPECT_FALSE(inspector->recolhida());

    inspector->definirRecolhida(true, true);
    // A closing column still counts as open until its slide ends, so recolhida() does not tell
    // that a close is under way.
    EXPECT_FALSE(inspector->recolhida());
    ESPERAR_QUE(inspector->recolhida());
    EXPECT_FALSE(inspector->widget()->isVisible());
    // The splitter may hide the handle a turn later.
    ESPERAR_QUE(!controller->split()->handle(2)->isVisible());
    // The limit must be back after a close as well, or the next opening could leave the column
    // narrower than its minimum.
    EXPECT_EQ(inspector->widget()->minimumWidth(), 290);
}

TEST_F(MainWindowControllerTest, SigningOutCollapsesBothColumnsAndSigningInRestoresThemWithoutTouchingTheFlag)
{
    padroes.definirBooleano(chaveInspector, true);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // Collapses the sidebar by hand, so the test can tell a column the user shut from one that
    // entry mode shuts.
    controller->itemBarra()->definirRecolhida(true);
    passarEventos();
    EXPECT_FALSE(controller->modoEntrada());
    ESPERAR_IGUAL(padroes.booleano(chaveInspector), std::optional<bool>(true));

    // Signed out: the demo service's store, with no account.
    CarteiraStore semConta(
        fabrica(), Modo::semConta, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
    auto s = servicos();
    MainWindowController mc(ServicosJanela {
        semConta, s.navegacao, s.preferencias, s.bloqueio, s.padroes, s.desktop, s.entrada, s.fabricas });
    mc.show();
    passarEventos();
    EXPECT_TRUE(mc.modoEntrada());
    EXPECT_TRUE(mc.itemBarra()->recolhida());
    EXPECT_TRUE(mc.itemInspector()->recolhida());
    passarEventos();
    // The collapse forced by entry mode must not reach the flag. If it did, signing in would find
    // false and keep the inspector shut.
    EXPECT_EQ(padroes.booleano(chaveInspector), std::optional<bool>(true));

    // The demo: back to the layout the user had (the sidebar stays collapsed).
    ASSERT_TRUE(esperar(semConta.verDemonstracao()).ok());
    ESPERAR_QUE(!mc.modoEntrada());
    // Leaving entry mode restores the stored state and does not simply open both columns: the
    // sidebar was collapsed in the first window and stays so, while the inspector opens.
    EXPECT_TRUE(mc.itemBarra()->recolhida());
    EXPECT_FALSE(mc.itemInspector()->recolhida());
    passarEventos();
    EXPECT_EQ(padroes.booleano(chaveInspector), std::optional<bool>(true));
}

TEST_F(MainWindowControllerTest, EntryModeRemembersAnOpenSidebar)
{
    criarStore(Modo::semConta);
    // Called without arguments, abrir() keeps the store made on the line above, as the entry mode
    // checked next shows.
    abrir();
    EXPECT_TRUE(controller->modoEntrada());
    EXPECT_TRUE(controller->itemBarra()->recolhida());
    ASSERT_TRUE(esperar(store->verDemonstracao()).ok());
    ESPERAR_QUE(!controller->modoEntrada());
    // Nobody collapsed the sidebar in this test, so the collapse seen above came from entry mode
    // alone and is undone with it.
    EXPECT_FALSE(controller->itemBarra()->recolhida());
    EXPECT_FALSE(controller->itemInspector()->recolhida());
}

TEST_F(MainWindowControllerTest, ShowWithAPageGoesThereAndClearsThePortfolioFilters)
{
    abrir();
    navegacao.definirPagina(Pagina::proventos);
    // Without an argument, show() leaves the current page as it is.
    controller->show();
    EXPECT_EQ(navegacao.pagina(), Pagina::proventos);

    navegacao.definirPagina(Pagina::carteira);
    // Both filters are set, so the call below has something to clear. A filter left behind would
    // go on narrowing the portfolio when the user comes back to it.
    navegacao.definirFiltroClasse(QStringLiteral("FIIs"));
    navegacao.definirFiltroDecisao(FiltroDecisao::peso);
    controller->show(Pagina::avisos);
    EXPECT_EQ(navegacao.pagina(), Pagina::avisos);
    EXPECT_EQ(navegacao.filtroClasse(), std::nullopt);
    EXPECT_EQ(navegacao.filtroDecisao(), std::nullopt);
    ESPERAR_IGUAL(controller->window()->windowTitle(), QStringLiteral("Alerts"));
}

TEST_F(MainWindowControllerTest, ClosingLocksAndTheNextShowAsksToUnlock)
{
    // The setting is turned on before the window is closed, so the close finds locking enabled.
    preferencias.definirTravarComTouchID(true);
    abrir();
    EXPECT_FALSE(bloqueio.travada());
    controller->window()->close();
    EXPECT_TRUE(bloqueio.travada());
    // Closing locks without asking. The request for authentication waits for the next show, when
    // there is a window to unlock.
    EXPECT_EQ(autenticador.pedidos, 0);

    controller->show();
    EXPECT_EQ(autenticador.pedidos, 1);
    // Between the request and the answer the lock is both closed and asking. aceitar() gives that
    // answer, and the unlocking is awaited.
    EXPECT_TRUE(bloqueio.pedindo());
    autenticador.aceitar();
    ESPERAR_QUE(!bloqueio.travada());
}

TEST_F(MainWindowControllerTest, LockedThePageAndTheSidebarRowsAreCoveredAndOnlyTheHostOffersUnlock)
{
    preferencias.definirTravarComTouchID(true);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    navegacao.ir(Pagina::resumo);
    passarEventos();
    QWidget* pagina = controller->conteudo()->pagina();
    ItemLateral* linha = controller->barraLateral()->linha(ItemBarra::pagina(Pagina::resumo));
    ASSERT_TRUE(pagina && linha);
    // Both widgets must be visible first, or finding them hidden after the lock would prove
    // nothing.
    ASSERT_TRUE(pagina->isVisible() && linha->isVisible());

    bloqueio.travar();
    // Read straight after travar() with no event handled between, so the cover has to go up inside
    // that call and leave no frame with the figures showing.
    EXPECT_FALSE(pagina->isVisible());
    EXPECT_FALSE(linha->isVisible());
    auto* hostProtegido = controller->conteudo()->findChild<Protegido*>();
    auto* barraProtegida = controller->barraLateral()->findChild<Protegido*>();
    ASSERT_TRUE(hostProtegido && barraProtegida);
    // The sidebar's cover has no button, so the page's cover is the single place in these two that
    // offers to unlock.
    EXPECT_EQ(barraProtegida->botao(), nullptr);
    ASSERT_NE(hostProtegido->botao(), nullptr);
    EXPECT_TRUE(hostProtegido->botao()->isVisible());

    // The arrow keys choose nothing behind the overlay.
    controller->barraLateral()->setFocus();
    // The same key is sent again after unlocking and moves from resumo to carteira. That second
    // press shows that the lock, and not a lack of focus, stopped this one.
    QTest::keyClick(controller->barraLateral(), Qt::Key_Down);
    EXPECT_EQ(navegacao.pagina(), Pagina::resumo);

    hostProtegido->botao()->click();
    EXPECT_EQ(autenticador.pedidos, 1);
    // The button is disabled while the request is pending, so a second click cannot start another
    // one.
    EXPECT_FALSE(hostProtegido->botao()->isEnabled());
    autenticador.aceitar();
    ESPERAR_QUE(!bloqueio.travada());
    EXPECT_TRUE(pagina->isVisible());
    EXPECT_TRUE(linha->isVisible());
    QTest::keyClick(controller->barraLateral(), Qt::Key_Down);
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
}

// The inspector shows the selected asset's figures: locked, its column is
// covered like the page, out of the accessibility tree, and offers no
// second unlock button.
TEST_F(MainWindowControllerTest, LockedTheInspectorColumnIsCoveredWhateverItHolds)
{
    preferencias.definirTravarComTouchID(true);
    QPointer<QLabel> figura;
    // Set before abrir(), so the window that call builds takes this panel with a known figure in
    // place of the usual content.
    fabricas.inspector = [&figura](QWidget* pai) {
        auto* painel = new QWidget(pai);
        figura = new QLabel(QStringLiteral("R$ 1.234,56"), painel);
        return painel;
    };
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    controller->itemInspector()->definirRecolhida(false);
    passarEventos();
    ASSERT_TRUE(figura && figura->isVisible());
    // The label must be reachable while unlocked; otherwise its absence from the tree after the
    // lock would mean nothing.
    ASSERT_TRUE(ArvoreAcessivel::de(controller->window()).alcanca(figura));

    bloqueio.travar();
    EXPECT_FALSE(figura->isVisible());
    const auto arvore = ArvoreAcessivel::de(controller->window());
    EXPECT_FALSE(arvore.alcanca(figura));
    // Searches the tree for the text as well, since another element could still give the amount in
    // its name or value with the label itself gone.
    EXPECT_FALSE(arvore.menciona(QStringLiteral("1.234,56")));
    auto* coberta = controller->inspector()->findChild<Protegido*>();
    ASSERT_NE(coberta, nullptr);
    EXPECT_EQ(coberta->botao(), nullptr);
    EXPECT_TRUE(coberta->cobertura()->isVisible());

    // The column has no button of its own, so the unlock is requested by showing the window again.
    controller->show();
    autenticador.aceitar();
    ESPERAR_QUE(!bloqueio.travada());
    EXPECT_TRUE(figura->isVisible());
}

TEST_F(MainWindowControllerTest, TheSaleFormOpensWithTheSelectedExchangeAsset)
{
    abrir(Modo::conta,
        Posicao::carteira({ Posicao::bolsa("PETR4"), Posicao::bolsa("BBAS3"),
            Posicao::deClasse("CDB-X", "Renda Fixa", QStringLiteral("CDB Banco X")) }));
    // The selected asset is held but is not an exchange asset, so the sale form opens with no
    // ticker filled in.
    navegacao.definirSelecao({ QStringLiteral("CDB-X") });
    controller->vender();
    EXPECT_EQ(navegacao.folha(), Folha::registrar(std::nullopt, Movimento::Tipo::venda));

    navegacao.definirSelecao({ QStringLiteral("PETR4"), QStringLiteral("BBAS3") });
    controller->vender();
    // With two held exchange assets selected the form takes a single ticker, BBAS3 here.
    // registrar() below must agree with vender() on which one and differ only in the type of
    // movement.
    EXPECT_EQ(navegacao.folha(), Folha::registrar(QStringLiteral("BBAS3"), Movimento::Tipo::venda));
    controller->registrar();
    EXPECT_EQ(navegacao.folha(), Folha::registrar(QStringLiteral("BBAS3"), Movimento::Tipo::compra));

    // A ticker no longer held fills nothing.
    navegacao.definirSelecao({ QStringLiteral("VALE3") });
    controller->registrar();
    EXPECT_EQ(navegacao.folha(), Folha::registrar(std::nullopt, Movimento::Tipo::compra));
}

TEST_F(MainWindowControllerTest, CommandsShowTheWindowAndOpenTheirSheet)
{
    criarStore(Modo::conta);
    // The controller is built without show(), so the first command has to create and show the
    // window itself before its sheet can appear.
    controller = std::make_unique<MainWindowController>(servicos());
    controller->abrirMetas();
    ASSERT_NE(controller->window(), nullptr);
    EXPECT_TRUE(controller->window()->isVisible());
    EXPECT_EQ(navegacao.folha(), Folha::metas(AbaMetas::patrimonio));
    controller->importar();
    EXPECT_EQ(navegacao.folha(), Folha::importar());
    controller->novoAtivo();
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::bolsa));
    controller->novoAtivo(TipoCadastro::cripto);
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::cripto));

    // Counted as a difference, because creating the window may already have loaded the portfolio.
    // The command must add exactly one call, made before it returns.
    const int cargas = api->carteiraR.chamadas();
    controller->atualizar();
    EXPECT_EQ(api->carteiraR.chamadas(), cargas + 1);
}

TEST_F(MainWindowControllerTest, ThePortfolioSubtitleFollowsTheFilters)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    navegacao.definirPagina(Pagina::carteira);
    navegacao.definirFiltroDecisao(FiltroDecisao::peso);
    ESPERAR_IGUAL(controller->barra()->subtitulo(), QStringLiteral("Weight above 10%"));
    navegacao.definirFiltroDecisao(std::nullopt);
    // The filter holds the class as stored, "FIIs", while the subtitle shows its displayed name,
    // "REITs".
    navegacao.definirFiltroClasse(QStringLiteral("FIIs"));
    ESPERAR_IGUAL(controller->barra()->subtitulo(), QStringLiteral("REITs"));
    navegacao.ir(Pagina::noticias);
    ESPERAR_IGUAL(controller->barra()->subtitulo(), QString());
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("News"));

    // The falling filter names the session when the quotes are not today's.
    navegacao.definirPagina(Pagina::carteira);
    navegacao.definirFiltroDecisao(FiltroDecisao::caindo);
    // Only the start of the text is compared, since what follows depends on the session the quotes
    // belong to.
    ESPERAR_QUE(controller->barra()->subtitulo().startsWith(QStringLiteral("Falling")));
}

// The toolbar's title is never cut short, whatever page it changes from, and
// its block keeps one width, so the items after it hold still.
TEST_F(MainWindowControllerTest, TheToolbarTitleShowsWholeOnEveryPageAndHoldsItsWidth)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    QWidget* bloco = controller->barra()->findChild<QWidget*>(QStringLiteral("carteira.toolbar.titulo"));
    ASSERT_NE(bloco, nullptr);
    QLabel* titulo = nullptr;
    // The title label is found as the one not named "subtitulo". Should the block gain a third
    // label, this loop would keep the last match, which may no longer be the title.
    for (QLabel* l : bloco->findChildren<QLabel*>())
        if (l->objectName() != QStringLiteral("subtitulo"))
            titulo = l;
    ASSERT_NE(titulo, nullptr);
    // The widest title over all pages, measured in the label's own font, is the width the label
    // must have on each page, including those with short titles.
    int maisLargo = 0;
    for (Pagina pagina : Pagina::todos())
        maisLargo = std::max(maisLargo, titulo->fontMetrics().horizontalAdvance(pagina.titulo()));

    // noticias and patrimonio appear twice, each reached from a different page the second time, so
    // a width that depends on the page left behind would show up.
    const QList<Pagina> ordem { Pagina::noticias, Pagina::resumo, Pagina::avisos, Pagina::patrimonio,
        Pagina::carteira, Pagina::proventos, Pagina::noticias, Pagina::patrimonio };
    std::optional<int> largura;
    for (Pagina pagina : ordem) {
        navegacao.definirPagina(pagina);
        ESPERAR_IGUAL(titulo->text(), pagina.titulo());
        passarEventos();
        EXPECT_GE(titulo->width(), maisLargo) << pagina.rawValue().toStdString();
        // The first page only records the block's width. Each later one is compared with the page
        // before it, so one fixed width has to hold through the whole order.
        if (largura) {
            EXPECT_EQ(bloco->width(), *largura) << pagina.rawValue().toStdString();
        }
        largura = bloco->width();
    }
}

TEST_F(MainWindowControllerTest, ToolbarItemsAreEnabledByTheState)
{
    using E = BarraFerramentasJanela::Estado;
    using H = BarraFerramentasJanela::Habilitados;
    struct Caso {
        const char* nome;
        E estado;
        H esperado;
    };
    // Read against the row names, the flags of the state are, in order: empty portfolio, exchange
    // position held, locked, signed out. The "locked" row also holds exchange positions and still
    // gets nothing, so the lock outranks them; the last result, Refresh, is the one that survives
    // being signed out.
    const Caso casos[] = {
        { "signed out: only Refresh", { true, false, false, true },
            { false, false, false, false, false, true } },
        { "locked: nothing", { false, true, true, false }, { false, false, false, false, false, false } },
        { "only fixed income", { false, false, false, false }, { false, true, true, true, true, true } },
        { "empty portfolio", { true, false, false, false }, { false, false, true, true, true, true } },
        { "exchange positions", { false, true, false, false }, { true, true, true, true, true, true } },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BarraFerramentasJanela::habilitados(c.estado), c.esperado) << c.nome;

    // The real toolbar, signed out and then locked in the demo.
    criarStore(Modo::semConta);
    abrir();
    BarraFerramentasJanela* barra = controller->barra();
    EXPECT_TRUE(barra->acaoAtualizar()->isEnabled());
    EXPECT_FALSE(barra->acaoRegistrar()->isEnabled());
    EXPECT_FALSE(barra->acaoInspector()->isEnabled());
    EXPECT_FALSE(barra->botaoNovo()->isEnabled());
    EXPECT_FALSE(barra->campoBusca()->isEnabled());

    // The demo's portfolio is replaced before the demo is entered. With fixed income alone,
    // recording a trade stays disabled while the analysis, which needs only a portfolio that is
    // not empty, is enabled.
    carteiraDemo = Posicao::carteira({ Posicao::deClasse("CDB-X", "Renda Fixa") });
    ASSERT_TRUE(esperar(store->verDemonstracao()).ok());
    // The toolbar may catch up with the store a turn later, so this wait comes before the plain
    // checks on the other items.
    ESPERAR_QUE(barra->botaoNovo()->isEnabled());
    EXPECT_FALSE(barra->acaoRegistrar()->isEnabled());
    EXPECT_TRUE(barra->acaoAnaliseIA()->isEnabled());

    preferencias.definirTravarComTouchID(true);
    bloqueio.travar();
    // Refresh was enabled even while signed out, so seeing it go off shows that the toolbar
    // answers to the lock itself.
    ESPERAR_QUE(!barra->acaoAtualizar()->isEnabled());
    EXPECT_FALSE(barra->botaoNovo()->isEnabled());
}

TEST_F(MainWindowControllerTest, TheNewEntryMenuOffersEveryKindAndEnablesSellAndImportByTheState)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::deClasse("CDB-X", "Renda Fixa") }));
    // Made with no parent, so nothing else would delete the menu and the unique_ptr has to own it.
    std::unique_ptr<QMenu> menu(controller->criarMenuNovoLancamento(nullptr));
    QStringList titulos;
    QMap<QString, QAction*> porTitulo;
    for (QAction* a : menu->actions()) {
        // A separator that carries text is a section heading and is listed by its title; a plain
        // one becomes "-". Order and grouping are therefore compared in a single list.
        titulos << (a->isSeparator() && a->text().isEmpty() ? QStringLiteral("-") : a->text());
        // The plain separators share the empty key and overwrite each other, which does no harm
        // because entries are looked up by their titles.
        porTitulo.insert(a->text(), a);
    }
    EXPECT_EQ(titulos,
        QStringList({ QStringLiteral("Stocks and REITs"), QStringLiteral("Buy…"), QStringLiteral("Sell…"),
            QStringLiteral("-"), QStringLiteral("Other Investments"), QStringLiteral("Fixed Income…"),
            QStringLiteral("Funds…"), QStringLiteral("Other…"), QStringLiteral("Crypto…"),
            QStringLiteral("-"), QStringLiteral("Import from B3…") }));
    // The portfolio holds fixed income alone, so there is nothing on the exchange to sell.
    EXPECT_FALSE(porTitulo.value(QStringLiteral("Sell…"))->isEnabled());
    EXPECT_TRUE(porTitulo.value(QStringLiteral("Import from B3…"))->isEnabled());
    EXPECT_EQ(porTitulo.value(QStringLiteral("Crypto…"))->data().toString(), QStringLiteral("cripto"));

    porTitulo.value(QStringLiteral("Crypto…"))->trigger();
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::cripto));
    porTitulo.value(QStringLiteral("Buy…"))->trigger();
    // With no exchange asset held, Buy opens the sheet that adds one and not the form that records
    // a trade.
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::bolsa));
    // The disabled sale does nothing even when triggered.
    porTitulo.value(QStringLiteral("Sell…"))->trigger();
    // QAction::trigger() on a disabled action emits nothing, so the sheet left by Buy is still the
    // current one.
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::bolsa));

    preferencias.definirTravarComTouchID(true);
    bloqueio.travar();
    // The lock is checked on a menu created after it. Its last entry is the import, which was
    // enabled in the first menu.
    std::unique_ptr<QMenu> travado(controller->criarMenuNovoLancamento(nullptr));
    EXPECT_FALSE(travado->actions().last()->isEnabled());
}

TEST_F(MainWindowControllerTest, TheSearchFieldAndTheNavigationStateFollowEachOther)
{
    abrir();
    CampoBusca* busca = controller->itemBusca();
    ASSERT_NE(busca, nullptr);
    busca->setFocus();
    QTest::keyClicks(busca, QStringLiteral("petr"));
    // Typing must reach the navigation state at once. The other direction is awaited, as the field
    // may take the new text a turn later.
    EXPECT_EQ(navegacao.busca(), QStringLiteral("petr"));

    navegacao.definirBusca(QStringLiteral("itub"));
    ESPERAR_IGUAL(busca->text(), QStringLiteral("itub"));
    // Clearing the account's state has to empty the field as well, or a search typed under one
    // account would remain for the next.
    navegacao.limparConta();
    ESPERAR_IGUAL(busca->text(), QString());

    navegacao.definirPagina(Pagina::noticias);
    ESPERAR_IGUAL(busca->placeholderText(), QStringLiteral("Search news"));
    navegacao.definirPagina(Pagina::carteira);
    ESPERAR_IGUAL(busca->placeholderText(), QStringLiteral("Search your portfolio: ticker, name, bank"));
    navegacao.definirPagina(Pagina::patrimonio);
    ESPERAR_IGUAL(busca->placeholderText(), QStringLiteral("Search ticker or name"));
}

TEST_F(MainWindowControllerTest, YourAICopiesThePortfolioText)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // Emptied first, so text left on the clipboard by something else cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    controller->barra()->acaoAnaliseIA()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), store->textoAnaliseIA());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("PETR4")));
    // The note says so under the button.
    ASSERT_NE(NotaBreve::atual(), nullptr);
    EXPECT_EQ(NotaBreve::atual()->text(), QStringLiteral("Copied"));
    // The button is the widget the toolbar made for the action. Its top is mapped to screen
    // coordinates because the note's y() is taken as a screen position.
    const QWidget* botao = controller->barra()->widgetForAction(controller->barra()->acaoAnaliseIA());
    EXPECT_GT(NotaBreve::atual()->y(), botao->mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(MainWindowControllerTest, ToolbarTooltipsNameTheDesktopsShortcuts)
{
    abrir();
    BarraFerramentasJanela* barra = controller->barra();
    EXPECT_EQ(barra->acaoRegistrar()->toolTip(), QStringLiteral("Record a purchase or sale (Ctrl+L)"));
    EXPECT_EQ(barra->acaoAtualizar()->toolTip(), QStringLiteral("Refresh (Ctrl+R)"));
    EXPECT_EQ(barra->acaoInspector()->toolTip(), QStringLiteral("Show or hide the inspector (Ctrl+Alt+I)"));
    EXPECT_EQ(barra->botaoNovo()->toolTip(), QStringLiteral("Buy, sell or add an investment (Ctrl+N)"));
    // The one tooltip checked here that names no shortcut; it says what is copied and that nothing
    // is sent.
    EXPECT_EQ(barra->acaoAnaliseIA()->toolTip(),
        QStringLiteral(
            "Copies your portfolio, ready to paste into the AI you prefer. The app doesn’t call any AI."));
}

TEST_F(MainWindowControllerTest, DraggingAColumnShutCollapsesIt)
{
    abrir();
    DivisaoJanela* split = controller->split();
    split->setSizes({ 0, 1000, 310 });
    // setSizes() does not emit splitterMoved, which QSplitter sends when a divider is dragged. The
    // test emits it by hand, with position 0 and divider 1, to stand for the end of the drag.
    Q_EMIT split->splitterMoved(0, 1);
    EXPECT_TRUE(controller->itemBarra()->recolhida());
    EXPECT_FALSE(controller->itemBarra()->widget()->isVisible());
    // It opens again at the width it had before.
    controller->barra()->acaoBarraLateral()->trigger();
    EXPECT_FALSE(controller->itemBarra()->recolhida());
    // The width to return to is the 220 from before the drag and not the 0 the drag ended on.
    EXPECT_EQ(split->sizes().first(), 220);
}

TEST_F(MainWindowControllerTest, TheColumnsAreWrittenOnlyWhenTheyChange)
{
    const QString chave = DivisaoJanela::chaveAutosave();
    // Opening settles the columns in the stored (here, the starting) layout:
    // nothing to write.
    abrir();
    EXPECT_FALSE(padroes.contem(chave));

    controller->barra()->acaoInspector()->trigger();
    passarEventos();
    ASSERT_TRUE(controller->itemInspector()->recolhida());
    // The exact text is compared. The collapsed inspector keeps 310 as its width, which is what
    // lets it open again at the same size.
    EXPECT_EQ(padroes.texto(chave),
        QStringLiteral(R"({"barra":220,"barraRecolhida":false,"inspector":310,"inspectorRecolhido":true})"));

    // A window made again over a stored layout leaves its text as it was,
    // though the form written would differ.
    const QString guardado = QStringLiteral(R"({ "inspector": 400, "barra": 250 })");
    padroes.definirTexto(chave, guardado);
    // The toolbar left this flag at false, and it outranks the layout. Without removing it the
    // inspector would start collapsed and its 400 could not be seen.
    padroes.remover(chaveInspector);
    // The old window goes after the text is in place, so a write made while it is destroyed would
    // be caught as well.
    controller.reset();
    abrir();
    EXPECT_EQ(controller->split()->sizes().first(), 250);
    EXPECT_EQ(controller->split()->sizes().last(), 400);
    EXPECT_EQ(padroes.texto(chave), guardado);
}

// Where each shown column lies: none reaches past the window's splitter or
// under its neighbour, and each has at least its minimum.
void verificarColunas(const DivisaoJanela& split, const char* caso)
{
    // Starts at -1 so that a first column at 0 passes the strict comparison. QRect::right() is the
    // last pixel inside: in a splitter 932 wide with one-pixel dividers, columns at their minimums
    // cover 0 to 179, 181 to 640 and 642 to 931.
    int fim = -1;
    for (int i = 0; i < split.count(); ++i) {
        const QWidget* coluna = split.widget(i);
        // isHidden() tells a column that was itself hidden, whether or not the window is on
        // screen. Such a column takes no space, so fim keeps the edge of the last shown one.
        if (coluna->isHidden())
            continue;
        const QRect g = coluna->geometry();
        EXPECT_GT(g.left(), fim) << caso << ": column " << i << " starts under the one before";
        EXPECT_LE(g.right(), split.width() - 1) << caso << ": column " << i << " runs past the window";
        EXPECT_GE(g.width(), coluna->minimumWidth()) << caso << ": column " << i;
        fim = g.right();
    }
}

TEST_F(MainWindowControllerTest, TheWindowsMinimumHoldsTheColumnsItShows)
{
    abrir();
    JanelaPrincipal* janela = controller->window();
    DivisaoJanela* split = controller->split();
    struct Caso {
        const char* nome;
        bool barra;
        bool inspector;
        int minimo;
    };
    // 180 + 460 + 290 and the two dividers; the window is never narrower than 900.
    const Caso casos[] = {
        { "all three", true, true, 932 },
        { "no inspector", true, false, 900 },
        { "no sidebar", false, true, 900 },
        { "content alone", false, false, 900 },
    };
    for (const Caso& c : casos) {
        controller->itemBarra()->definirRecolhida(!c.barra);
        controller->itemInspector()->definirRecolhida(!c.inspector);
        // Asks for less than any of the minimums, so the size the window ends with is the minimum
        // in force for these columns.
        janela->resize(800, 400);
        passarEventos();
        // Without the inspector the columns need 180 + 460 + 1 = 641 and without the sidebar 460 +
        // 290 + 1 = 751. Both are under the floor of 900, so only all three together raise the
        // width, to 932.
        EXPECT_EQ(janela->minimumSize(), QSize(c.minimo, 520)) << c.nome;
        EXPECT_EQ(janela->size(), QSize(c.minimo, 520)) << c.nome;
        verificarColunas(*split, c.nome);
    }

    // Opening the inspector in a window at the smallest size grows the
    // window rather than drawing the content under the inspector.
    controller->itemBarra()->definirRecolhida(false);
    janela->resize(900, 520);
    passarEventos();
    ASSERT_EQ(janela->width(), 900);
    controller->itemInspector()->definirRecolhida(false);
    passarEventos();
    EXPECT_EQ(janela->width(), 932);
    verificarColunas(*split, "opened at 900");
}

TEST(DivisaoJanela, TheSavedLayoutReadsBackAndAnythingElseGivesTheStart)
{
    using L = DivisaoJanela::Layout;
    const L proprio { 250, true, 400, false };
    // Every field differs from the starting layout except the inspector's collapse flag, so a
    // width or flag lost on the way would break the equality.
    EXPECT_EQ(DivisaoJanela::ler(DivisaoJanela::escrever(proprio)), proprio);
    EXPECT_EQ(DivisaoJanela::ler(QString()), L {});
    EXPECT_EQ(DivisaoJanela::ler(QStringLiteral("[1,2]")), L {});
    EXPECT_EQ(DivisaoJanela::ler(QStringLiteral("AAAA/w==")), L {});
    // Widths outside the limits are brought within them; a width that is no
    // number is the starting one.
    EXPECT_EQ(DivisaoJanela::ler(QStringLiteral(R"({"barra":9999,"inspector":-5})")),
        (L { 280, false, 290, false }));
    // Each field is read on its own: "wide" falls back to 220 while the true beside it is kept,
    // and the absent inspector fields take 310 and false.
    EXPECT_EQ(DivisaoJanela::ler(QStringLiteral(R"({"barra":"wide","barraRecolhida":true})")),
        (L { 220, true, 310, false }));
}

// The buffer of the first frame at its size, or none.
const uchar* bufferDaJanela(QWidget& janela, QSize* tamanho = nullptr)
{
    // Either step may give null: a widget has no backing store before its native window exists,
    // and the store may have no paint device yet.
    QBackingStore* superficie = janela.backingStore();
    QPaintDevice* dispositivo = superficie ? superficie->paintDevice() : nullptr;
    // The type is checked before the cast below, because QPaintDevice is a QImage only when the
    // window is drawn in memory.
    if (!dispositivo || dispositivo->devType() != QInternal::Image)
        return nullptr;
    const auto* imagem = static_cast<const QImage*>(dispositivo);
    if (tamanho)
        *tamanho = imagem->size();
    // constBits() does not detach the image. bits() could copy shared pixels and return a new
    // address, which would spoil the comparison of two calls.
    return imagem->constBits();
}

TEST_F(MainWindowControllerTest, TheFirstFrameIsPaintedIntoTheBufferMadeWhileTheWindowWasBuilt)
{
    criarStore(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    controller = std::make_unique<MainWindowController>(servicos());
    const uchar* preparado = nullptr;
    QSize tamanho;
    // Connected before show(), since the window is created and the signal sent inside that call.
    // The buffer is noted at this moment, before the window has painted.
    QObject::connect(controller.get(), &MainWindowController::janelaCriada, controller.get(),
        [&] { preparado = bufferDaJanela(*controller->window(), &tamanho); });
    controller->show();
    JanelaPrincipal* janela = controller->window();
    ASSERT_NE(preparado, nullptr);
    // The buffer is measured in device pixels: a 1320 by 800 window at a ratio of 2 needs 2640 by
    // 1600. A buffer of another size would have to be replaced for the first frame.
    EXPECT_EQ(tamanho, janela->size() * janela->devicePixelRatio());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    passarEventos();
    // An unchanged address after the window is exposed and its events are handled shows that the
    // first frame used the prepared memory.
    EXPECT_EQ(bufferDaJanela(*janela), preparado);

    // A window about to show maximized gets its size from the screen: nothing
    // is made ahead for it.
    JanelaPrincipal maximizada(padroes);
    // The state is set before prepararSuperficie(), which has to see it to know that the current
    // size is not the final one.
    maximizada.setWindowState(Qt::WindowMaximized);
    maximizada.prepararSuperficie();
    EXPECT_EQ(bufferDaJanela(maximizada), nullptr);
}

TEST_F(MainWindowControllerTest, FrameAndColumnsComeBackAsTheyWereLeft)
{
    abrir();
    controller->window()->resize(1100, 700);
    // The sizes add up to 1090, while a window 1100 wide leaves 1098 beside the two dividers. The
    // side columns are expected back at 250 and 340, so the content has to absorb the other 8.
    controller->split()->setSizes({ 250, 500, 340 });
    // Stands for the end of a drag, as setSizes() sends no signal of its own.
    Q_EMIT controller->split()->splitterMoved(250, 1);
    // Collapsed after the resize, so the saved layout must hold both the collapsed state and the
    // 250 the sidebar had when open.
    controller->itemBarra()->definirRecolhida(true);
    controller->window()->close();
    passarEventos();
    controller.reset();

    abrir();
    EXPECT_EQ(controller->window()->size(), QSize(1100, 700));
    EXPECT_TRUE(controller->itemBarra()->recolhida());
    // isVisibleTo() asks whether the sidebar would show along with the window, so the answer does
    // not depend on the window being on screen.
    EXPECT_FALSE(controller->itemBarra()->widget()->isVisibleTo(controller->window()));
    EXPECT_FALSE(controller->itemInspector()->recolhida());
    // A hidden column has size 0 in the splitter, so its remembered width is read from the column
    // and not from sizes().
    EXPECT_EQ(controller->itemBarra()->larguraAberta(), 250);
    EXPECT_EQ(controller->split()->sizes().last(), 340);

    // Opening the sidebar brings back its width.
    controller->itemBarra()->definirRecolhida(false);
    EXPECT_EQ(controller->split()->sizes().first(), 250);
}

} // namespace
