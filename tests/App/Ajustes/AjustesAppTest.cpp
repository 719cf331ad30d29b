/*
 * Builds the settings over test services and checks the sizing rule, the list of panes, how the
 * window opens and reopens, and whether what it shows fits. The first fixture has one signed-out
 * store for tests of single behaviours. The second builds a new store and AjustesApp for each row
 * of a table, brings the window to the row's state and compares the widgets' edges with the page's
 * viewport. The form and preferences outlive a row, so the loops set what a row depends on before
 * calling criar. Events are processed after a window is shown or changed, so that the layout has
 * settled before it is measured.
 */
#include "Ajustes/AjustesApp.h"

#include "Ajustes/AccountSettingsPane.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Ajustes/DovaSettingsPane.h"
#include "Ajustes/DovaSettingsTabsController.h"
#include "Ajustes/DovaSettingsWindowController.h"
#include "Ajustes/ExcluirConta.h"
#include "Ajustes/PerfilEditavel.h"
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaRowLabel.h"
#include "Atualizacao/Updater.h"
#include "Sobre/DovaAboutView.h"
#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "AutenticadorTeste.h"
#include "Base/Padroes.h"
#include "Entrada/FormularioConta.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/MonitorEnergia.h"
#include "Esperar.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/Preferencias.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The settings over a signed-out store, nothing opened anywhere.
class AjustesAppTest : public ::testing::Test {
protected:
    // Builds the app from the fixture's members and keeps it in app, so the reference returned
    // holds until app is replaced or the fixture ends. The abrir handler answers false to every
    // address, which keeps a test from starting a browser.
    AjustesApp& criar()
    {
        ServicosAjustes s { padroes, aparencia, desktop, store, formulario, preferencias, bloqueio, autenticador };
        s.abrir = [](const QUrl&) { return false; };
        app = std::make_unique<AjustesApp>(std::move(s));
        return *app;
    }

    // The order of these members matters: aparencia is built from desktop, store calls fabrica and
    // takes relogio and padroes, and bloqueio takes the three before it. The app comes last so
    // that it is destroyed first, while the services it was given still exist.
    Padroes padroes;
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    RelogioTeste relogio;
    CarteiraStore::FabricaDemo fabrica = [] { return std::make_shared<ServicoRoteirizado>(false); };
    CarteiraStore store { fabrica(), CarteiraStore::Modo::semConta, nullptr, std::nullopt, padroes,
        relogio.relogio(), fabrica };
    FormularioConta formulario;
    Preferencias preferencias { padroes };
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    std::unique_ptr<AjustesApp> app;
};

TEST(AjustesAppTamanho, APaneIs460WideAndItsHeightPaddedRoundedUpAndKeptInBounds)
{
    struct Caso {
        double altura;
        int esperada;
    };
    // The expected heights are the content's plus 32, rounded up and held between 120 and 720: 80
    // gives 112 and is raised to 120, 88 gives exactly 120, 200.2 gives 232.2 and becomes 233, 688
    // gives exactly 720, and 700 gives 732 and is cut to 720.
    for (const Caso& c : { Caso { 0, 120 }, Caso { 80, 120 }, Caso { 88, 120 }, Caso { 200.2, 233 },
             Caso { 688, 720 }, Caso { 700, 720 } }) {
        SCOPED_TRACE(c.altura);
        EXPECT_EQ(AjustesApp::tamanhoPara(c.altura), QSize(460, c.esperada));
    }
}

TEST_F(AjustesAppTest, FivePanesInToolbarOrderNamedByTheirIds)
{
    const QList<DovaSettingsPane> panes = criar().makePanes();
    QStringList ids;
    for (const DovaSettingsPane& p : panes) {
        ids.append(p.id);
        EXPECT_EQ(p.contentSize.width(), 460) << p.id.toStdString();
        EXPECT_NE(p.content(), nullptr) << p.id.toStdString();
    }
    // Comparing the whole list makes a missing, extra or moved pane fail. The ids are more than
    // labels: the id of the pane shown is what dova.settings.lastPane stores, so renaming one also
    // changes what a saved preference must match.
    EXPECT_EQ(ids,
        (QStringList { QStringLiteral("account"), QStringLiteral("general"), QStringLiteral("notifications"),
            QStringLiteral("support"), QStringLiteral("about") }));
}

// Measuring the account pane works on the same form the user sees: it switches the form to
// creating an account, takes the size and switches back. The test holds it to leaving the form as
// it was, whichever state that is.
TEST_F(AjustesAppTest, TheAccountPaneIsMeasuredCreatingAnAccountAndTheUsersChoiceComesBack)
{
    AjustesApp& a = criar();
    // The spy starts after criar, so that only the changes made by the measuring are counted.
    QSignalSpy mudancas(&formulario, &FormularioConta::criandoMudou);
    const QSize medida = a.contentSize(SettingsTab::account);
    EXPECT_FALSE(formulario.criando());
    EXPECT_EQ(mudancas.size(), 2); // on for the measure, off again
    EXPECT_EQ(medida.width(), 460);

    // Already creating: measured the same, and nothing published.
    formulario.definirCriando(true);
    // Forgets the change the test has just made itself, leaving only what the second measuring
    // publishes.
    mudancas.clear();
    EXPECT_EQ(a.contentSize(SettingsTab::account), medida);
    EXPECT_TRUE(formulario.criando());
    EXPECT_EQ(mudancas.size(), 0);
}

// No window exists until the first show. Closing it only hides it, so the pointer taken before the
// close stays valid and the next show brings back the same widget.
TEST_F(AjustesAppTest, TheWindowIsBuiltOnceAndOpensOnTheTabAsked)
{
    AjustesApp& a = criar();
    EXPECT_EQ(a.janela(), nullptr);
    a.show(SettingsTab::notifications);
    QWidget* janela = a.janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(padroes.texto(QStringLiteral("dova.settings.lastPane")), QStringLiteral("notifications"));
    EXPECT_NE(janela->findChild<QWidget*>(QStringLiteral("ajustes.notificacoes")), nullptr);

    janela->close();
    a.show();
    EXPECT_EQ(a.janela(), janela);
    EXPECT_TRUE(janela->isVisible());
}

// The About pane has its Updates row; its button is enabled only while the
// updater can check, and checks only through a framework (none here).
TEST_F(AjustesAppTest, AboutHasTheUpdatesRowWhoseButtonFollowsTheUpdater)
{
    Updater updater;
    // Written out instead of calling criar because the updater and the language have to be in the
    // services before the app is built. English is fixed so that the texts compared below don't
    // depend on the machine's language.
    ServicosAjustes s { padroes, aparencia, desktop, store, formulario, preferencias, bloqueio, autenticador };
    s.abrir = [](const QUrl&) { return false; };
    s.lingua = [] { return DovaLanguage(DovaLanguage::en); };
    s.updater = &updater;
    app = std::make_unique<AjustesApp>(std::move(s));
    // The pane is built alone, without a window. It is declared after updater and so is destroyed
    // before it.
    const std::unique_ptr<QWidget> pane = app->conteudo(SettingsTab::about);
    auto* vista = pane->findChild<DovaAboutView*>();
    ASSERT_NE(vista, nullptr);
    DovaBotao* botao = vista->botaoAtualizar();
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), QStringLiteral("Check for Updates"));
    EXPECT_FALSE(botao->isEnabled());
    // The cast holds only while the row is the button's direct parent; a container put between
    // them would make linha null.
    auto* linha = qobject_cast<DovaRowWithControl*>(botao->parentWidget());
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->rotulo()->titulo()->text(), QStringLiteral("Updates"));
    EXPECT_EQ(linha->rotulo()->subtitulo()->text(), QStringLiteral("Through your system’s software updates."));

    // No events are processed between the change and the check, so the button has to follow the
    // updater directly and not through a queued signal.
    updater.definirPodeProcurar(true);
    EXPECT_TRUE(botao->isEnabled());
    botao->click(); // no framework: nothing happens, nothing breaks
    updater.definirPodeProcurar(false);
    EXPECT_FALSE(botao->isEnabled());
}

// Every pane in each of its states, in the window as the program sizes it:
// each part shown ends inside the window, so nothing needs scrolling.
class AjustesCabem : public ::testing::Test {
protected:
    // `carregar`: whether the store's first load ends before the window.
    AjustesApp& criar(CarteiraStore::Modo modo, bool carregar = true)
    {
        const auto fabrica = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
        // This assignment destroys the previous store. An app built over that store must be gone
        // by then, which is why the loops below call app.reset() before criar.
        store = std::make_unique<CarteiraStore>(
            fabrica(), modo, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        // A signed-out store has nothing loaded here, whatever carregar says; the other modes wait
        // for the load to end.
        if (modo != CarteiraStore::Modo::semConta && carregar) {
            EXPECT_TRUE(esperar(store->carregar()));
        }
        // Lets what the load left queued, such as the profile that comes a turn later, reach the
        // store before the window is built and measured.
        passarEventos();
        ServicosAjustes s { padroes, aparencia, desktop, *store, formulario, preferencias, bloqueio, autenticador };
        s.abrir = [](const QUrl&) { return false; };
        // Only the refusal is put in place; with podeNotificar true, the services keep their own
        // default. The flag is read here, so changing it after criar has no effect on the app.
        if (!podeNotificar)
            s.podeNotificar = [] { return TarefaStore<bool>::pronta(false); };
        app = std::make_unique<AjustesApp>(std::move(s));
        return *app;
    }

    // The parts of the tab's pane that end past the window's content, by
    // name: right of it (first the page itself, when it is wider than its
    // window) or below it (first the page, when it scrolls).
    QStringList foraDaJanela(SettingsTab aba, Qt::Orientation sentido) const
    {
        QWidget* vista = app->controller()->tabs()->vista(aba.rawValue());
        auto* pagina = qobject_cast<DovaSettingsPage*>(vista);
        // Returned as a finding, so that a tab without a page fails the caller's comparison with
        // the empty text instead of passing as one where everything fits.
        if (!pagina)
            return { QStringLiteral("no page") };
        const bool lado = sentido == Qt::Horizontal;
        QWidget* visor = pagina->viewport();
        QStringList fora;
        if (lado && pagina->widget()->width() > visor->width())
            fora.append(QStringLiteral("the page is %1 wide in %2").arg(pagina->widget()->width()).arg(visor->width()));
        if (!lado && pagina->verticalScrollBar()->maximum() > 0)
            fora.append(QStringLiteral("the page scrolls"));
        const int limite = lado ? visor->width() : visor->height();
        for (QWidget* w : pagina->widget()->findChildren<QWidget*>()) {
            // Asks whether the widget would show if the viewport did, which leaves out the parts a
            // pane has hidden in its present state; their old geometry could lie anywhere.
            if (!w->isVisibleTo(visor))
                continue;
            // The point (width, height) lies just past the widget's last pixel, so an end equal to
            // the limit still fits. In a view 446 wide, a widget at 20 that is 426 wide ends at
            // 446 and passes; at 427 wide it ends at 447 and is listed.
            const QPoint canto = w->mapTo(visor, QPoint(w->width(), w->height()));
            const int fim = lado ? canto.x() : canto.y();
            if (fim > limite)
                fora.append(QStringLiteral("%1 %2 (%3 > %4)")
                                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                .arg(fim)
                                .arg(limite));
        }
        return fora;
    }

    Padroes padroes;
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    RelogioTeste relogio;
    std::unique_ptr<CarteiraStore> store;
    FormularioConta formulario;
    Preferencias preferencias { padroes };
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    // Whether a notification service answers.
    bool podeNotificar = true;
    std::unique_ptr<AjustesApp> app;
};

// No pane is wider than its window: long titles wrap (the notice that no
// notification service answers was one line 609 wide in a 446 view, with
// every switch beyond the window's edge).
TEST_F(AjustesCabem, NoPaneIsWiderThanItsWindow)
{
    using Modo = CarteiraStore::Modo;
    const struct Caso {
        const char* nome;
        Modo modo;
        SettingsTab::Caso aba;
        bool podeNotificar = true;
    } casos[] = {
        { "account, signed out", Modo::semConta, SettingsTab::account },
        { "account, signed in", Modo::conta, SettingsTab::account },
        { "general", Modo::conta, SettingsTab::general },
        { "notifications, signed in", Modo::conta, SettingsTab::notifications },
        { "notifications, no notification service", Modo::conta, SettingsTab::notifications, false },
        { "support", Modo::conta, SettingsTab::support },
        { "about", Modo::semConta, SettingsTab::about },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The old app goes first, since criar replaces the store it was built over; podeNotificar
        // is set next because criar reads it.
        app.reset();
        podeNotificar = c.podeNotificar;
        AjustesApp& a = criar(c.modo);
        a.show(SettingsTab(c.aba));
        passarEventos();
        if (!c.podeNotificar) {
            QWidget* aviso = a.janela()->findChild<QWidget*>(QStringLiteral("notificacoes.permissao"));
            ASSERT_NE(aviso, nullptr);
            // The notice appears only after the service's answer has been handled, so the test
            // waits for it and then lets the layout make room. Measured earlier, the pane would
            // lack the very text this row is about.
            ASSERT_TRUE(esperarAte([aviso] { return aviso->isVisible(); }));
            passarEventos();
        }
        // The joined list is compared with an empty text, rather than tested for being empty, so
        // that a failure prints each widget that overflows and by how much.
        EXPECT_EQ(foraDaJanela(SettingsTab(c.aba), Qt::Horizontal).join(u'\n').toStdString(), "");
        // Nor is any wrapped text cut short by the narrower room.
        QStringList cortados;
        // A wrapped label needs more height as it gets narrower. One that is 32 high but needs 48
        // at its present width has lost a line, although its right edge is inside the window.
        // Labels on tabs that aren't showing are skipped by isVisible.
        for (const QLabel* l : a.janela()->findChildren<QLabel*>())
            if (l->isVisible() && l->wordWrap() && l->height() < l->heightForWidth(l->width()))
                cortados.append(QStringLiteral("%1 (%2 < %3)").arg(l->text()).arg(l->height()).arg(l->heightForWidth(l->width())));
        EXPECT_EQ(cortados.join(u'\n').toStdString(), "");
    }
}

TEST_F(AjustesCabem, EveryPaneInEachStateFitsTheWindowItIsMeasuredFor)
{
    using Modo = CarteiraStore::Modo;
    struct Caso {
        const char* nome;
        Modo modo;
        SettingsTab::Caso aba;
        bool criando = false;
        // What happens once the window shows (a load, a dialog, typing).
        std::function<void(AjustesApp&)> depois = {};
        bool carregarAntes = true;
    };
    // Finds the account pane inside the window already shown, so the steps below act on the
    // widgets that are measured afterwards.
    const auto conta = [](AjustesApp& a) {
        return a.controller()->tabs()->vista(SettingsTab(SettingsTab::account).rawValue())
            ->findChild<AccountSettingsPane*>();
    };
    const QList<Caso> casos {
        { "signed out, signing in", Modo::semConta, SettingsTab::account },
        { "signed out, creating an account", Modo::semConta, SettingsTab::account, true },
        { "the demo", Modo::demonstracao, SettingsTab::account },
        { "signed in", Modo::conta, SettingsTab::account },
        // The profile, incomplete, comes after the window: its note shows.
        { "signed in, the profile arriving after the window", Modo::conta, SettingsTab::account, false,
            [this](AjustesApp&) {
                EXPECT_TRUE(esperar(store->carregar()));
                // The profile comes a turn after the load.
                ASSERT_TRUE(esperarAte([this] { return store->perfilIncompleto(); }));
            },
            false },
        { "signed in, the profile being edited", Modo::conta, SettingsTab::account, false,
            [conta](AjustesApp& a) {
                // A failed ASSERT inside these functions leaves only the function: the loop still
                // measures the row, so one failed step can bring a second failure about the fit.
                AccountSettingsPane* p = conta(a);
                ASSERT_NE(p, nullptr);
                ASSERT_NE(p->perfil(), nullptr);
                p->perfil()->campoNome()->setText(QStringLiteral("Beatriz Andrade Nogueira"));
            } },
        { "signed in, both deletion questions asked", Modo::conta, SettingsTab::account, false,
            [conta](AjustesApp& a) {
                AccountSettingsPane* p = conta(a);
                ASSERT_NE(p, nullptr);
                ASSERT_NE(p->exclusao(), nullptr);
                // pedir has to return while its question is still open, since the test then
                // presses the button itself. The dialog is asked for again after the click because
                // primeira is the first question, which may no longer exist; a dialog present at
                // that point is the second.
                p->exclusao()->pedir();
                QDialog* primeira = p->exclusao()->dialogo();
                ASSERT_NE(primeira, nullptr);
                auto* continuar = primeira->findChild<QPushButton*>(QStringLiteral("excluir.continuar"));
                ASSERT_NE(continuar, nullptr);
                continuar->click();
                passarEventos();
                EXPECT_NE(p->exclusao()->dialogo(), nullptr);
            } },
        { "general, signed out", Modo::semConta, SettingsTab::general },
        { "general, signed in", Modo::conta, SettingsTab::general },
        // The longest pane: it scrolls in the tallest window.
        { "notifications, signed out", Modo::semConta, SettingsTab::notifications },
        { "notifications, signed in", Modo::conta, SettingsTab::notifications },
        { "support, signed out", Modo::semConta, SettingsTab::support },
        { "support, signed in", Modo::conta, SettingsTab::support },
        { "about", Modo::semConta, SettingsTab::about },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        app.reset();
        // Set for every row, because the form is shared and would otherwise keep the creating
        // state of the second row. It comes before criar so that the app starts from it.
        formulario.definirCriando(c.criando);
        AjustesApp& a = criar(c.modo, c.carregarAntes);
        a.show(SettingsTab(c.aba));
        passarEventos();
        if (c.depois) {
            // Runs with the window already open, so these rows check that the window follows a
            // pane that changes height after it was first measured.
            c.depois(a);
            passarEventos();
        }
        // A pane taller than the tallest window scrolls, as it must.
        const QString id = SettingsTab(c.aba).rawValue();
        DovaSettingsTabsController* tabs = a.controller()->tabs();
        const auto pane = std::find_if(tabs->panes().cbegin(), tabs->panes().cend(),
            [&id](const DovaSettingsPane& p) { return p.id == id; });
        ASSERT_NE(pane, tabs->panes().cend());
        // 720 is the upper bound of tamanhoPara, and this number must change with it. Content from
        // 688 up reaches it, so a pane that fits the tallest window exactly is passed over too.
        if (pane->contentSize.height() == 720)
            continue;
        EXPECT_EQ(foraDaJanela(SettingsTab(c.aba), Qt::Vertical).join(u'\n').toStdString(), "");
    }
}

} // namespace
