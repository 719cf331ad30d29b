/*
 * Starts the real application delegate on Qt's offscreen platform and checks what the user would
 * notice: the window, its menus, the settings, notification clicks, sign-out and the return from a
 * sign-in provider. The App fixture owns the collaborators and hands them to the delegate in
 * criar(); a test that needs another store replaces it before that call. Launching does part of
 * the work at once and leaves the rest to the event loop, so the tests pump events before they
 * check later effects. Signals emitted by hand on the store, the account service and the notifier
 * take the place of outside events.
 */
#include "Aplicacao/AppDelegate.h"

#include "Ajustes/AjustesApp.h"
#include "Amostras.h"
#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Avisos/CentralAvisos.h"
#include "Avisos/Notificador.h"
#include "Bandeja/StatusItemController.h"
#include "Conta/ContaService.h"
#include "Conta/EntrarComProvedor.h"
#include "Conta/GuardaSessao.h"
#include "FixturaApp.h"
#include "Janela/AcessoJanela.h"
#include "Janela/BarraFerramentasJanela.h"
#include "Janela/DivisaoJanela.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/JanelaAplicacao.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "Menu/MenuActions.h"
#include "Onboarding/Onboarding.h"
#include "Patrimonio/CacheSeries.h"
#include "Rede/ClienteHTTPQt.h"
#include "RetornoProvedor.h"
#include "ServicoRoteirizado.h"
#include "ServidorHTTPTeste.h"
#include "Store/AtualizacaoAutomatica.h"
#include "Store/CacheDisco.h"
#include "Store/LeituraAdiantada.h"

#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Records the categories and what would be shown; a test emits its clicks.
class NotificadorFalso final : public Notificador {
public:
    // Empty until definirCategorias is called, which lets a test tell that the alert centre has
    // not started yet.
    QList<CategoriaAviso> categorias;
    QList<PedidoAviso> pedidos;
    void definirCategorias(const QList<CategoriaAviso>& c) override { categorias = c; }
    // Permission and delivery answer with a task that is already complete, so no test waits for a
    // system prompt.
    TarefaStore<bool> garantirPermissao() override { return TarefaStore<bool>::pronta(true); }
    TarefaStore<bool> adicionar(const PedidoAviso& p) override
    {
        pedidos.append(p);
        return TarefaStore<bool>::pronta(true);
    }
    // Removals are ignored: an entry in pedidos means that a notification was requested, not that
    // it is still on show.
    void remover(const QStringList&) override { }
};

// Hands each event of `alvo` to `visto`, and lets it through.
class FiltroEventos final : public QObject {
public:
    // Watching starts in the constructor and ends with the object, since Qt drops a destroyed
    // event filter by itself. The callback may therefore capture locals declared before the
    // filter.
    FiltroEventos(QObject* alvo, std::function<void(QEvent*)> visto) : m_visto(std::move(visto))
    {
        alvo->installEventFilter(this);
    }

protected:
    // Qt calls this before the target handles the event, so the callback sees the state as it was
    // just before a paint.
    bool eventFilter(QObject*, QEvent* evento) override
    {
        m_visto(evento);
        // True would swallow the event, and the window under test would not paint its first frame.
        return false;
    }

private:
    std::function<void(QEvent*)> m_visto;
};

// The application over in-memory defaults, the demo's sample files, a fixed
// desktop and fakes of the platform; optionally with an account service
// against a local server.
struct App {
    Padroes padroes;
    // Set to 22:00 UTC on 17 November 2026. Session expiry is computed from this clock, not from
    // the machine's time.
    RelogioTeste relogio { QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC) };
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    MonitorEnergia energia;
    AutenticadorFalso autenticador;
    PerguntaFalsa pergunta;
    QStringList avisos;
    // Addresses the delegate asked the browser to open. Nothing opens; the sign-in test builds its
    // callback from the first one.
    QList<QUrl> abertas;
    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    // Null unless the fixture is built with comConta; the store and the delegate then both receive
    // the null pointer. It is declared before the store, which is given the raw pointer and so has
    // to go first.
    std::unique_ptr<ContaService> conta;
    std::unique_ptr<CarteiraStore> store;
    NotificadorFalso notificador;
    // Declared last so that it is destroyed first, while the store, the notifier and the other
    // parts it was given still exist. A new collaborator belongs above this line.
    std::unique_ptr<AppDelegate> app;

    explicit App(bool comConta = false)
    {
        // Both addresses of the environment point at the local test server, and the session is
        // kept in memory, so account tests leave nothing behind on the machine.
        if (comConta)
            conta = std::make_unique<ContaService>(
                Ambiente { servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste") },
                cliente, std::make_unique<GuardaSessaoMemoria>(), relogio.relogio());
        // The same factory makes the service the store starts with and is passed on as the store's
        // last argument. It captures the clock by value, so it does not depend on this
        // constructor's scope.
        const auto demo = [r = relogio.relogio()] { return std::make_shared<FixtureCarteiraService>(r); };
        store = std::make_unique<CarteiraStore>(demo(), CarteiraStore::Modo::semConta, conta.get(),
            std::nullopt, padroes, relogio.relogio(), demo);
    }

    // Builds the delegate without starting it; the test then launches it directly or through
    // iniciar(). The lambdas capture this, so the App must not be moved or copied while the
    // delegate lives. The store is bound here, so replacing it afterwards would leave the delegate
    // with a destroyed one.
    AppDelegate& criar()
    {
        AppDelegate::Partes partes { padroes, aparencia, desktop, *store, conta.get(), energia, autenticador,
            relogio.relogio() };
        partes.avisar = [this](const QString& t) { avisos.append(t); };
        partes.perguntaSalvar = &pergunta;
        partes.notificador = &notificador;
        // Answering true reports the page as opened, and the sign-in goes on to wait for its
        // callback.
        partes.abrirNavegador = [this](const QUrl& url) {
            abertas.append(url);
            return true;
        };
        app = std::make_unique<AppDelegate>(std::move(partes));
        return *app;
    }

    // Needs criar() first. It connects before launching so that the signal cannot be missed, waits
    // for the first load, then drains the loop so that work queued behind the signal, such as the
    // introduction, has run too. It returns void because ASSERT_TRUE requires that.
    void iniciar()
    {
        bool pronto = false;
        QObject::connect(app.get(), &AppDelegate::primeiraCargaConcluida, [&] { pronto = true; });
        app->applicationDidFinishLaunching();
        ASSERT_TRUE(esperarAte([&] { return pronto; }));
        passarEventos();
    }
};

// Checks the two stages of a launch separately: what is there when the call returns, and what
// appears once the event loop has run and the first load is over.
TEST(AppDelegateTest, FirstLaunchWithoutATrayShowsTheWindowThenLoadsThenIntroduces)
{
    App a;
    AppDelegate& app = a.criar();
    app.applicationDidFinishLaunching();
    // The offscreen platform has no tray: the window is the program.
    EXPECT_TRUE(app.semBandeja());
    ASSERT_NE(app.janela().window(), nullptr);
    EXPECT_TRUE(app.janela().window()->isVisible());
    // The rest waits for the event loop.
    EXPECT_FALSE(app.atualizacao().iniciada());
    EXPECT_FALSE(app.introducaoMostrada());

    // Connecting after the launch call is still in time, because the load itself starts from the
    // event loop, which has not run yet.
    bool pronto = false;
    QObject::connect(&app, &AppDelegate::primeiraCargaConcluida, [&] { pronto = true; });
    ASSERT_TRUE(esperarAte([&] { return pronto; }));
    passarEventos();
    EXPECT_TRUE(app.atualizacao().iniciada());
    EXPECT_TRUE(app.introducaoMostrada());
    // Its first step speaks of the window, not of a tray there is not.
    ASSERT_NE(app.onboarding().flow(), nullptr);
    EXPECT_FALSE(app.onboarding().flow()->comBandeja());
    app.onboarding().panel().close();

    // The main menu is on the window.
    auto* janela = qobject_cast<QMainWindow*>(app.janela().window());
    ASSERT_NE(janela, nullptr);
    QStringList menus;
    for (QAction* m : janela->menuBar()->actions())
        menus.append(m->text());
    EXPECT_EQ(menus,
        (QStringList { QStringLiteral("Dova Carteira"), QStringLiteral("File"), QStringLiteral("Edit"),
            QStringLiteral("View"), QStringLiteral("Window") }));
    // The status item exists and carries its label even with no tray to show it in.
    EXPECT_EQ(app.statusItem().rotulo(), QStringLiteral("Dova Carteira"));
}

// Started with data on screen (the snapshot of the last run) while the
// server holds the first load, the window lays its pages out from that data
// before the load ends.
TEST(AppDelegateTest, StartedWithDataOnScreenThePagesAreLaidOutWhileTheServerHoldsTheFirstLoad)
{
    App a;
    auto api = std::make_shared<ServicoRoteirizado>(true);
    api->respostasPadrao();
    a.store = std::make_unique<CarteiraStore>(api, CarteiraStore::Modo::conta, nullptr, std::nullopt, a.padroes,
        a.relogio.relogio(), [api] { return api; });
    // One load is answered by hand before the delegate exists, which leaves the store with data as
    // an earlier run's snapshot would. The load that the delegate starts later gets no answer, so
    // the server seems to hold it.
    const auto anterior = a.store->carregar();
    api->carteiraR.responder(Amostras::carteira({ "PETR4" }));
    api->proventosR.responder(ProventosResposta {});
    api->noticiasR.responder(NoticiasResposta {});
    api->metasR.responder(MetasCarteira {});
    ASSERT_TRUE(esperar(anterior).ok());
    ASSERT_TRUE(a.store->temDados());

    AppDelegate& app = a.criar();
    app.applicationDidFinishLaunching();
    // The cast relies on the delegate's window access being a JanelaAplicacao; it is the way to
    // the controller and its content.
    ConteudoJanela* conteudo = static_cast<JanelaAplicacao&>(app.janela()).controller().conteudo();
    ASSERT_NE(conteudo, nullptr);
    ASSERT_TRUE(esperarAte([conteudo] { return conteudo->adiantamentoConcluido(); }));
    // One portfolio request still waiting proves that the pages were laid out from the data
    // already held and not from the delegate's own load.
    EXPECT_EQ(api->carteiraR.esperando(), 1);
    for (Pagina p : Pagina::visiveis(*a.store)) {
        QWidget* pagina = conteudo->paginaFeita(p);
        ASSERT_NE(pagina, nullptr) << p.rawValue().toStdString();
        // Laid out does not mean shown: each visible entry has its widget built, but the current
        // page alone is on screen.
        EXPECT_EQ(pagina->isVisible(), pagina == conteudo->pagina()) << p.rawValue().toStdString();
    }
}

// Started from the snapshot, its dividends and news are decoded once the
// window's first frame is drawn, while the server still holds the first load.
TEST(AppDelegateTest, StartedFromTheSnapshotItsDividendsAndNewsFollowTheFirstFrame)
{
    App a(true);
    // Stored before the store is built, and set to expire 3600 s after the test clock's present,
    // so the program starts signed in as u1.
    a.conta->guarda().gravar(Sessao { QStringLiteral("acesso-1"), QStringLiteral("renovacao-1"),
        a.relogio.agora().addSecs(3600), QStringLiteral("u1"), QStringLiteral("ana@example.com") });
    QTemporaryDir pasta;
    CacheDisco cache(pasta.path() + QStringLiteral("/cache.json"));
    CacheDisco::Conteudo instantaneo;
    instantaneo.carteira = Amostras::carteira({ "ITSA4" });
    instantaneo.proventos = Amostras::proventos({ "ITSA4" });
    instantaneo.noticias = Amostras::noticias({ "Itaúsa reports" });
    instantaneo.salvoEm = QDateTime(QDate(2026, 11, 16), QTime(18, 30), Qt::UTC);
    // Names the same user as the session above, u1, so the snapshot belongs to the account that is
    // signed in.
    instantaneo.conta = QStringLiteral("id:u1");
    cache.gravar(instantaneo);
    // Has to come after gravar(), since it reads ahead the file that call has just written.
    auto leitura = std::make_unique<LeituraAdiantada>(cache);
    auto api = std::make_shared<ServicoRoteirizado>(true);
    a.store = std::make_unique<CarteiraStore>(api, CarteiraStore::Modo::conta, a.conta.get(), cache,
        leitura.get(), a.padroes, a.relogio.relogio(), [api] { return api; });
    // The portfolio is there as soon as the store is built; the dividends and news are what the
    // rest of the test waits for.
    ASSERT_TRUE(a.store->temDados());

    AppDelegate& app = a.criar();
    app.applicationDidFinishLaunching();
    QWidget* janela = app.janela().window();
    ASSERT_TRUE(janela && janela->isVisible());
    // Three states: empty means no paint was seen yet, otherwise it tells whether dividends or
    // news were already there at the first paint.
    std::optional<bool> comProventosAoPintar;
    // The window is already visible, but events are first pumped by the wait below, so the filter
    // is in place for the first frame. Testing for an empty value keeps later paints from
    // overwriting the answer.
    FiltroEventos primeiroQuadro(janela, [&](QEvent* e) {
        if (e->type() == QEvent::Paint && !comProventosAoPintar)
            comProventosAoPintar = a.store->temProventos() || a.store->temNoticias();
    });

    ASSERT_TRUE(esperarAte([&] { return a.store->temProventos() && a.store->temNoticias(); }));
    // Must precede the dereference: an empty optional would mean that the data arrived without a
    // frame being drawn.
    ASSERT_TRUE(comProventosAoPintar.has_value());
    EXPECT_FALSE(*comProventosAoPintar);
    EXPECT_EQ(a.store->proventos(), Amostras::proventos({ "ITSA4" }));
    EXPECT_EQ(a.store->noticias(), Amostras::noticias({ "Itaúsa reports" }));
    EXPECT_EQ(api->carteiraR.esperando(), 1);
    // The store was given a pointer to leitura, a local that is destroyed before the fixture. The
    // delegate goes first because it uses the store, then the store, while leitura still exists.
    a.app.reset();
    a.store.reset();
}

// Walks one window through sign-in, menu commands, closing and reopening. The steps build on each
// other: the menu commands need the demo portfolio on screen, and the last check needs the page
// chosen before the window was closed.
TEST(AppDelegateTest, TheMainWindowTakesTheMenuCommandsAndTheTraysOpen)
{
    App a;
    AppDelegate& app = a.criar();
    a.iniciar();
    auto* janela = qobject_cast<JanelaPrincipal*>(app.janela().window());
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Portfolio"));
    MainWindowController& controller = static_cast<JanelaAplicacao&>(app.janela()).controller();
    const auto acao = [janela](const QString& id) {
        QAction* a = janela->menuBar()->findChild<QAction*>(id);
        EXPECT_NE(a, nullptr) << id.toStdString();
        return a;
    };

    // Signed out the window is in its entry mode: no search to start.
    EXPECT_TRUE(controller.modoEntrada());
    EXPECT_FALSE(app.janela().buscar());

    EXPECT_TRUE(esperar(a.store->verDemonstracao()));
    passarEventos();
    EXPECT_FALSE(controller.modoEntrada());
    EXPECT_TRUE(app.janela().buscar());

    // The starting state is read, not assumed, so the command is checked as a toggle whichever way
    // the inspector begins.
    const bool recolhido = app.janela().inspectorRecolhido();
    acao(QStringLiteral("carteira.menu.inspector"))->trigger();
    // The columns move with an animation.
    EXPECT_TRUE(esperarAte([&] { return controller.itemInspector()->recolhida() == !recolhido; }));

    // The sidebar item says what it will do: the sidebar shows, so it hides.
    QAction* barra = nullptr;
    // Found by its text because the label is what is being tested. The pointer is kept so that the
    // same action can be read again after its text has changed.
    for (QAction* a : janela->menuBar()->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Hide Sidebar"))
            barra = a;
    ASSERT_NE(barra, nullptr);
    ASSERT_FALSE(controller.itemBarra()->recolhida());
    barra->trigger();
    EXPECT_TRUE(esperarAte([&] { return controller.itemBarra()->recolhida(); }));
    // Validation recomputes the labels from the window's state. It is run by hand here, after the
    // sidebar has finished collapsing, so that the new text is due.
    app.menuActions().validarTodos();
    EXPECT_EQ(barra->text(), QStringLiteral("Show Sidebar"));

    acao(QStringLiteral("carteira.menu.pagina.noticias"))->trigger();
    passarEventos();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("News"));

    // Closed, the window locks; the tray's Open brings it back on its page.
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    app.statusItem().menu()->findChild<QAction*>(QStringLiteral("carteira.menu.open"))->trigger();
    EXPECT_TRUE(janela->isVisible());
    // The same pointer shows that closing hid the window instead of destroying it.
    EXPECT_EQ(app.janela().window(), janela);
    EXPECT_EQ(app.navegacao().pagina(), Pagina::noticias);
}

TEST(AppDelegateTest, ACompletedIntroductionIsNotShownAndTheLockStartsLocked)
{
    App a;
    // Both flags are written before the delegate is built, as an earlier run would have left them:
    // the first holds back the introduction, the second makes the lock start engaged.
    a.padroes.definirBooleano(QStringLiteral("carteira.onboarding.v1"), true);
    a.padroes.definirBooleano(QStringLiteral("carteira.touchID"), true);
    AppDelegate& app = a.criar();
    a.iniciar();
    EXPECT_FALSE(app.introducaoMostrada());
    EXPECT_TRUE(app.bloqueio().travada());
}

// Fills two groups of keys, signs out, and expects one group gone and the other intact. A new
// per-account key has to be added both to this list and to the one in AvisosTest.cpp.
TEST(AppDelegateTest, EverySignOutClearsTheNavigationAndExactlyTheSixPerAccountKeys)
{
    App a;
    AppDelegate& app = a.criar();
    a.iniciar();
    const QStringList seis { QStringLiteral("carteira.avisos.conta.mostrados"),
        QStringLiteral("carteira.avisos.conta.iniciado"), QStringLiteral("carteira.avisos.enviados"),
        QStringLiteral("carteira.avisos.iniciado"), QStringLiteral("carteira.avisos.eventoIgnorado"),
        QStringLiteral("carteira.avisos.eventoMantido") };
    // Settings that outlast the account. A sign-out that wiped the whole of the defaults would
    // fail on these.
    const QStringList ficam { QStringLiteral("carteira.ocultarValores"), QStringLiteral("dova.appearance"),
        QStringLiteral("carteira.onboarding.v1"), QStringLiteral("carteira.avisos.migrouLocais"),
        QStringLiteral("carteira.avisos.nesteMac"), QStringLiteral("carteira.tabela.gruposRecolhidos") };

    // Run twice so that the clean-up is tied to signing out as such: a handler that worked once
    // and then let go would fail with vez = 1.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_TRUE(esperar(a.store->verDemonstracao()));
        for (const QString& chave : seis)
            a.padroes.definirBooleano(chave, true);
        for (const QString& chave : ficam)
            a.padroes.definirTexto(chave, QStringLiteral("x"));
        // Sets page, selection, search and sheet first, so that the empty values checked below
        // come from the sign-out and not from a fresh start.
        app.navegacao().ir(Pagina::proventos);
        app.navegacao().definirSelecao({ QStringLiteral("PETR4") });
        app.navegacao().definirBusca(QStringLiteral("pet"));
        app.navegacao().definirFolha(Folha::importar());

        EXPECT_TRUE(esperar(a.store->sair()));
        for (const QString& chave : seis)
            EXPECT_FALSE(a.padroes.contem(chave)) << chave.toStdString();
        for (const QString& chave : ficam)
            EXPECT_TRUE(a.padroes.contem(chave)) << chave.toStdString();
        EXPECT_TRUE(app.navegacao().selecao().isEmpty());
        EXPECT_TRUE(app.navegacao().busca().isEmpty());
        EXPECT_FALSE(app.navegacao().folha().has_value());
        // The page stays.
        EXPECT_EQ(app.navegacao().pagina(), Pagina::proventos);
    }
}

TEST(AppDelegateTest, TheAlertCentreStartsWithTheRestAndAClickShowsTheWindowOnTheAlert)
{
    App a;
    AppDelegate& app = a.criar();
    app.applicationDidFinishLaunching();
    // Right after launching, the centre has neither a timer nor categories; both come with the
    // deferred steps.
    EXPECT_FALSE(app.centralAvisos().temporizadorAtivo());
    EXPECT_TRUE(a.notificador.categorias.isEmpty());

    bool pronto = false;
    QObject::connect(&app, &AppDelegate::primeiraCargaConcluida, [&] { pronto = true; });
    ASSERT_TRUE(esperarAte([&] { return pronto; }));
    EXPECT_TRUE(app.centralAvisos().temporizadorAtivo());
    EXPECT_EQ(a.notificador.categorias, CentralAvisos::categorias());

    // Hiding the window and moving to the news gives the click something to change, so the visible
    // window and the dividends page must both be its doing.
    app.janela().window()->hide();
    app.navegacao().ir(Pagina::noticias);
    // The destino entry of the payload selects the page. The effects are checked with no pumping
    // in between, so the click has to be handled within the signal.
    Q_EMIT a.notificador.acionado({ { QStringLiteral("aviso_id"), QStringLiteral("a1") },
                                      { QStringLiteral("destino"), QStringLiteral("proventos") } },
        Notificador::acaoPadrao());
    EXPECT_TRUE(app.janela().window()->isVisible());
    EXPECT_EQ(app.navegacao().pagina(), Pagina::proventos);
}

// Loads one series under the demo session, which gives one entry, then signs out. Were the entry
// kept, the next session would start with a series fetched under the previous one.
TEST(AppDelegateTest, TheSeriesCacheIsEmptiedWhenTheSessionChanges)
{
    App a;
    AppDelegate& app = a.criar();
    a.iniciar();
    EXPECT_TRUE(esperar(a.store->verDemonstracao()));
    ASSERT_TRUE(esperar(app.cacheSeries().serie(QStringLiteral("PETR4"), QStringLiteral("1mo"), *a.store)));
    EXPECT_EQ(app.cacheSeries().itens().size(), 1);
    EXPECT_TRUE(esperar(a.store->sair()));
    EXPECT_TRUE(app.cacheSeries().itens().isEmpty());
}

TEST(AppDelegateTest, AnIncompleteProfileOpensTheSettingsOnTheAccountTab)
{
    App a;
    AppDelegate& app = a.criar();
    a.iniciar();
    // The settings window is made on demand, so null here shows that the signal below is what
    // opens it.
    EXPECT_EQ(app.ajustes().janela(), nullptr);
    Q_EMIT a.store->perfilACompletar();
    ASSERT_NE(app.ajustes().janela(), nullptr);
    EXPECT_TRUE(app.ajustes().janela()->isVisible());
    // The chosen tab is kept in the defaults, and opening the settings for the account writes it
    // there.
    EXPECT_EQ(a.padroes.texto(QStringLiteral("dova.settings.lastPane")), QStringLiteral("account"));
    // The real pane, over the program's store: signed out, its sign-in form.
    QWidget* conta = app.ajustes().janela()->findChild<QWidget*>(QStringLiteral("ajustes.conta"));
    ASSERT_NE(conta, nullptr);
    EXPECT_TRUE(conta->isVisible());
    EXPECT_TRUE(conta->findChild<QWidget*>(QStringLiteral("conta.entrar"))->isVisible());
}

TEST(AppDelegateTest, ReopeningBringsTheWindowBackOnItsPage)
{
    App a;
    AppDelegate& app = a.criar();
    a.iniciar();
    app.navegacao().ir(Pagina::noticias);
    app.janela().window()->hide();
    // Called directly in place of the platform's request to reopen. The page was set before
    // hiding, so a reopening that reset the navigation would show.
    app.applicationShouldHandleReopen();
    EXPECT_TRUE(app.janela().window()->isVisible());
    EXPECT_EQ(app.navegacao().pagina(), Pagina::noticias);
}

TEST(AppDelegateTest, WithoutATrayClosingTheWindowEndsTheProgram)
{
    App a;
    AppDelegate& app = a.criar();
    a.iniciar();
    ASSERT_TRUE(app.semBandeja());
    // The zero delay makes the close happen inside exec(). Closed earlier, the window would ask a
    // loop that is not yet running to quit, and the request would be lost.
    QTimer::singleShot(0, app.janela().window(), [&app] { app.janela().window()->close(); });
    // A limit of ten seconds: if closing does not end the loop, exit code 1 fails the test instead
    // of leaving it hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// Takes callbacks through four refusals and one acceptance: nobody waiting, a different host, no
// state, then the genuine return, then the same return a second time.
TEST(AppDelegateTest, TheCallbackReachesTheWaitingProviderSignInOnly)
{
    App a(true);
    AppDelegate& app = a.criar();
    a.iniciar();
    const QUrl callback(QStringLiteral("dovacarteira://auth-callback?code=abc"));
    // No sign-in waits: the URL is left alone.
    EXPECT_FALSE(app.abrirUrl(callback));

    ASSERT_NE(app.entrar(), nullptr);
    auto tarefa = app.entrar()->entrar(Provedor::google);
    // One sign-in opens one page, and its host is the local server because the fixture's
    // environment points there.
    ASSERT_EQ(a.abertas.size(), 1);
    EXPECT_EQ(a.abertas.first().host(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(app.abrirUrl(QUrl(QStringLiteral("dovacarteira://other?code=abc"))));
    // Without the sign-in's own state the code could be anyone's.
    EXPECT_FALSE(app.abrirUrl(callback));
    // Built from the opened address, so it carries the state of this very sign-in beside the code
    // abc.
    const QUrl proprio = retornoDoProvedor(a.abertas.first(), QStringLiteral("abc"));
    EXPECT_TRUE(app.abrirUrl(proprio));
    // Taken once.
    EXPECT_FALSE(app.abrirUrl(proprio));
    app.entrar()->cancelar();
}

// The delegate is built but not launched, so the link from the account service to the user's
// warning has to be made on construction.
TEST(AppDelegateTest, AFailedKeychainWriteIsShownToTheUser)
{
    App a(true);
    a.criar();
    Q_EMIT a.conta->guardaFalhou(QStringLiteral("Your session will last until you quit."));
    EXPECT_EQ(a.avisos, QStringList { QStringLiteral("Your session will last until you quit.") });
}

// With no account service entrar() is null, so abrirUrl has to answer without it, and refuses even
// a callback with the right scheme and host.
TEST(AppDelegateTest, WithoutAnAccountServiceNoURLIsTaken)
{
    App a;
    AppDelegate& app = a.criar();
    EXPECT_EQ(app.entrar(), nullptr);
    EXPECT_FALSE(app.abrirUrl(QUrl(QStringLiteral("dovacarteira://auth-callback?code=abc"))));
}

} // namespace
