/*
 * Exercises the signed-out screen from its buttons to the store's mode. A provider button starts
 * the flow, which opens an address through the test's lambda and shows the browser dialog; the
 * test then answers with a callback, cancels, or makes the opening fail, and watches the screen's
 * working state, its error and the store. The e-mail and create-account buttons lead to the
 * account pane instead, recorded as the form's mode at that moment. Outcomes that arrive through
 * the event loop are waited for, while those due within the click are checked at once. The last
 * test follows the focus ring in a window of its own.
 */
#include "Entrada/TelaSemConta.h"

#include "AnelFoco.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "ComEstilo.h"
#include "Conta/ContaService.h"
#include "Conta/DialogoNavegador.h"
#include "Entrada/FormularioConta.h"
#include "Entrada/MarcaD.h"
#include "Esperar.h"
#include "Rede/ClienteHTTPQt.h"
#include "RelogioTeste.h"
#include "RetornoProvedor.h"
#include "ServicoRoteirizado.h"
#include "ServidorHTTPTeste.h"
#include "Store/CarteiraStore.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Modo = CarteiraStore::Modo;

// The signed-out screen over a signed-out store with the real account
// service (against a local server) and the real provider sign-in, whose
// browser is the test.
class TelaSemContaTest : public ::testing::Test {
protected:
    // Built in order of dependence: the flow needs the account service, the store needs the
    // service too, and the screen needs the store and the flow.
    TelaSemContaTest()
    {
        conta = std::make_unique<ContaService>(
            Ambiente { servidor.base(), servidor.base(), QStringLiteral("k") }, cliente,
            std::make_unique<GuardaSessaoMemoria>(), relogio.relogio());
        fluxo = std::make_unique<EntrarComProvedor>(*conta, [this](const QUrl& url) {
            abertas.append(url);
            return navegadorAbre;
        });
        store = std::make_unique<CarteiraStore>(
            fabrica(), Modo::semConta, conta.get(), std::nullopt, padroes, relogio.relogio(), fabrica);
        // Set before the screen exists, so the mark is complete from its first frame and the
        // welcome test can expect a progress of 1 without waiting.
        desktop.definirReduzirMovimento(true);
        EntradaConta entrada;
        entrada.provedor = fluxo.get();
        entrada.formulario = &formulario;
        // Records true for create and false for sign-in, read when the pane is asked for, so the
        // screen must set the form's mode first.
        entrada.abrirAjustesConta = [this] { aberturas.append(formulario.criando()); };
        tela = std::make_unique<TelaSemConta>(*store, entrada, desktop);
        tela->resize(1000, 700);
        tela->show();
    }

    // Looks a button up by object name and gives null for an unknown one. The names are therefore
    // part of what the screen must keep, along with those of the error label and the progress bar.
    QAbstractButton* botao(const char* nome) const
    {
        return tela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    }
    QLabel* erro() const { return tela->findChild<QLabel*>(QStringLiteral("entrada.erro")); }
    bool indicador() const
    {
        return tela->findChild<QProgressBar*>(QStringLiteral("entrada.indicador"))->isVisible();
    }
    // A dialog that is hidden but not yet deleted counts as gone, which is what the waits for a
    // null result rely on.
    static DialogoNavegador* dialogo()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DialogoNavegador*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    // Members are destroyed in reverse order: the screen goes first, then the store, the flow and
    // the account service, and the client and server they depend on go last.
    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    RelogioTeste relogio;
    Padroes padroes;
    std::unique_ptr<ContaService> conta;
    QList<QUrl> abertas;
    bool navegadorAbre = true;
    std::unique_ptr<EntrarComProvedor> fluxo;
    QList<std::shared_ptr<ServicoRoteirizado>> servicos;
    // Ready before the constructor body runs, which calls it once for the store's first service.
    // It appends to servicos, so that list has to be declared above it.
    CarteiraStore::FabricaDemo fabrica = [this] {
        auto s = std::make_shared<ServicoRoteirizado>(false);
        s->respostasPadrao();
        s->carteiraR.sempre(CarteiraResposta {});
        s->proventosR.sempre(ProventosResposta {});
        s->noticiasR.sempre(NoticiasResposta {});
        s->metasR.sempre(MetasCarteira {});
        servicos.append(s);
        return s;
    };
    std::unique_ptr<CarteiraStore> store;
    AjustesDesktopFixos desktop;
    FormularioConta formulario;
    QList<bool> aberturas;
    std::unique_ptr<TelaSemConta> tela;
};

TEST_F(TelaSemContaTest, ShowsTheWelcomeTheThreeButtonsAndTheTwoLinks)
{
    // Hidden labels are left out, so a text that exists but is not shown fails the checks below.
    QStringList textos;
    for (QLabel* l : tela->findChildren<QLabel*>())
        if (l->isVisible())
            textos << l->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("WELCOME TO DOVA CARTEIRA")));
    // QLabel::text() returns the markup as it was set, so the span and its colour have to match
    // exactly.
    EXPECT_TRUE(textos.contains(
        QStringLiteral("Your whole portfolio, <span style=\"color:#1ed9a8\">in one place.</span>")));
    // Where the program runs, in this desktop's words.
    EXPECT_TRUE(textos.join(u'\n').contains(QStringLiteral("Free, on iPhone and on this computer.")));
    EXPECT_EQ(botao("entrada.apple")->text(), QStringLiteral("Continue with Apple"));
    EXPECT_EQ(botao("entrada.google")->text(), QStringLiteral("Continue with Google"));
    EXPECT_EQ(botao("entrada.email")->text(), QStringLiteral("Sign In with Email"));
    EXPECT_EQ(botao("entrada.criarConta")->text(), QStringLiteral("Create Account…"));
    EXPECT_EQ(botao("entrada.demo")->text(), QStringLiteral("See with sample data"));
    EXPECT_FALSE(erro()->isVisible());
    EXPECT_FALSE(indicador());
    // Dark whatever the application's appearance.
    EXPECT_TRUE(ehAparenciaEscura(tela->palette()));
    EXPECT_EQ(tela->marca()->size(), QSize(180, 180));
    EXPECT_EQ(tela->marca()->progresso(), 1);
}

TEST_F(TelaSemContaTest, EmailAndCreateAccountOpenTheAccountPaneInTheirMode)
{
    // Create comes first so that the e-mail click must also turn the form back to sign-in; a mode
    // left over would give true, true.
    botao("entrada.criarConta")->click();
    botao("entrada.email")->click();
    EXPECT_EQ(aberturas, QList<bool>({ true, false }));
}

TEST_F(TelaSemContaTest, SampleDataSwitchesTheStoreToTheDemo)
{
    botao("entrada.demo")->click();
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::demonstracao; }));
}

TEST_F(TelaSemContaTest, AProviderSignInDisablesTheButtonsAndSignsInThroughTheBrowser)
{
    // The answer is in place before the click, because the token request follows as soon as the
    // callback is accepted.
    servidor.responder("POST", QStringLiteral("/auth/v1/token"),
        RespostaTeste::json(200,
            R"({"access_token":"t","refresh_token":"r","expires_in":3600,"user":{"id":"u1","email":"ana@example.com"}})"));
    botao("entrada.google")->click();
    // Checked with no wait: the screen must be busy before the click returns, or a second click
    // could start another sign-in.
    EXPECT_TRUE(tela->trabalhando());
    EXPECT_TRUE(indicador());
    for (const char* b : { "entrada.apple", "entrada.google", "entrada.email" })
        EXPECT_FALSE(botao(b)->isEnabled()) << b;
    // The links still work.
    EXPECT_TRUE(botao("entrada.criarConta")->isEnabled());
    botao("entrada.criarConta")->click();
    EXPECT_EQ(aberturas, QList<bool>({ true }));
    // Opening the account pane in the meantime must not have opened the browser again.
    ASSERT_EQ(abertas.size(), 1);
    ASSERT_NE(dialogo(), nullptr);

    // The reply is built from the address the flow opened, as a provider's would be.
    ASSERT_TRUE(fluxo->receberCallback(retornoDoProvedor(abertas.last(), QStringLiteral("abc"))));
    // Nothing here sets the mode: the store has to notice the new session of the account service
    // by itself.
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::conta; }));
    EXPECT_TRUE(esperarAte([&] { return dialogo() == nullptr; }));
}

TEST_F(TelaSemContaTest, CancellingInTheDialogShowsNoError)
{
    botao("entrada.apple")->click();
    ASSERT_NE(dialogo(), nullptr);
    dialogo()->botaoCancelar()->click();
    // The screen handles the cancelled task after the click, so its return to idle is waited for
    // before the rest is read.
    ASSERT_TRUE(esperarAte([&] { return !tela->trabalhando(); }));
    // A cancel reaches the screen as an error result, and has to be told apart from a real
    // failure.
    EXPECT_EQ(tela->erro(), std::nullopt);
    EXPECT_FALSE(erro()->isVisible());
    EXPECT_TRUE(botao("entrada.apple")->isEnabled());
    EXPECT_FALSE(indicador());
    EXPECT_EQ(store->modo(), Modo::semConta);
}

TEST_F(TelaSemContaTest, AFailureShowsItsMessageUntilTheNextAttemptStarts)
{
    // Makes the lambda report that no browser opened, so the attempt fails without any callback.
    navegadorAbre = false;
    botao("entrada.google")->click();
    ASSERT_TRUE(esperarAte([&] { return !tela->trabalhando(); }));
    ASSERT_TRUE(tela->erro().has_value());
    EXPECT_FALSE(tela->erro()->isEmpty());
    EXPECT_TRUE(erro()->isVisible());
    EXPECT_EQ(erro()->text(), *tela->erro());
    EXPECT_EQ(erro()->palette().color(QPalette::WindowText), QColor(0xFF, 0x8A, 0x80));

    // The e-mail button and the links leave it; the next attempt clears it.
    botao("entrada.email")->click();
    EXPECT_TRUE(tela->erro().has_value());
    navegadorAbre = true;
    botao("entrada.google")->click();
    // Checked while the new attempt is still waiting for its callback, so the old message must go
    // at the start and not with the next result.
    EXPECT_EQ(tela->erro(), std::nullopt);
    EXPECT_FALSE(erro()->isVisible());
    // Ends the waiting attempt, so no sign-in is pending when the fixture is taken down.
    fluxo->cancelar();
}

TEST(TelaSemContaSemProvedor, WithoutAProviderFlowOnlyEmailIsOffered)
{
    RelogioTeste relogio;
    Padroes padroes;
    auto servico = std::make_shared<ServicoRoteirizado>(false);
    // There is no account service and the demo factory is empty; the store works on the one
    // service it is given.
    CarteiraStore store(servico, Modo::semConta, nullptr, std::nullopt, padroes, relogio.relogio(), {});
    AjustesDesktopFixos desktop;
    TelaSemConta tela(store, EntradaConta {}, desktop);
    EXPECT_FALSE(tela.findChild<QAbstractButton*>(QStringLiteral("entrada.apple"))->isEnabled());
    EXPECT_FALSE(tela.findChild<QAbstractButton*>(QStringLiteral("entrada.google"))->isEnabled());
    EXPECT_TRUE(tela.findChild<QAbstractButton*>(QStringLiteral("entrada.email"))->isEnabled());
    // With no form or handler supplied by the test, the click has nothing to open and must simply
    // return.
    tela.findChild<QAbstractButton*>(QStringLiteral("entrada.email"))->click();
}

} // namespace

namespace {

// The screen in a window of its own that opens the way the main window does:
// its first button takes the focus, without a ring until the keyboard moves
// the focus; a click leaves none behind.
TEST_F(TelaSemContaTest, TheFirstButtonShowsNoRingUntilTheKeyboardMovesTheFocus)
{
    ComEstilo estilo;
    // The fixture has already shown the screen, so it is hidden to let ativar work on a window
    // that is opening.
    tela->hide();
    AnelFoco::ativar(*tela);
    QWidget* primeiro = QApplication::focusWidget();
    // Qt reports no focus widget when none of the program's windows has the focus, so this is
    // checked before the pointer is used.
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro, botao("entrada.apple"));
    EXPECT_FALSE(AnelFoco::pintaFoco(*primeiro));

    // The key goes to the screen itself, and the focus is read again to find where Tab took it.
    QTest::keyClick(tela.get(), Qt::Key_Tab);
    QWidget* segundo = QApplication::focusWidget();
    ASSERT_NE(segundo, primeiro);
    EXPECT_TRUE(AnelFoco::pintaFoco(*segundo));

    // Whichever widget holds the focus after the click is the one examined, so the rule holds
    // whether or not the button takes it.
    QTest::mouseClick(botao("entrada.email"), Qt::LeftButton);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_FALSE(AnelFoco::pintaFoco(*QApplication::focusWidget()));
}

} // namespace
