/*
 * Drives the account settings pane as a user would, by clicking, typing and closing dialogs, and
 * checks both what it shows and what reaches the server. The fixture supplies the store and
 * window; abrir() builds the provider flow and then the pane over them, with lambdas that record
 * links instead of opening them. Plain account tests talk to a scripted HTTP server, while most
 * deletion tests finish the request through a controllable api result. Requests end later, so
 * tests check the busy state right after a click and then wait for it to clear.
 */
#include "Ajustes/AccountSettingsPane.h"

#include "Ajustes/DocumentosCarteira.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/ExcluirConta.h"
#include "Ajustes/PecasAjustes.h"
#include "Ajustes/PerfilEditavel.h"
#include "ArvoreAcessivel.h"
#include "AutenticadorTeste.h"
#include "Componentes/SeletorSegmentado.h"
#include "Conta/DialogoNavegador.h"
#include "Entrada/FormularioConta.h"
#include "FixturaAjustes.h"
#include "Store/Bloqueio.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The Account pane over the fixture's store, with the real provider sign-in
// whose browser is the test.
class PaneConta : public FixturaAjustes {
protected:
    // Call this before using pane, which is null until then. An existing store is kept, and perfil
    // is then ignored. The form lives in the fixture, so a test may set its mode before opening.
    AccountSettingsPane& abrir(Modo modo, const PerfilConta& perfil = {})
    {
        if (!store)
            criar(modo, perfil);
        // Built before the pane, which receives it as a plain pointer. The browser callback
        // records the address and reports success, so the flow goes on as if a browser had opened.
        fluxo = std::make_unique<EntrarComProvedor>(*conta, [this](const QUrl& url) {
            navegador.append(url);
            return true;
        });
        pane = &mostrar(std::make_unique<AccountSettingsPane>(
            *store, formulario, fluxo.get(),
            [this](const QUrl& url) {
                abertas.append(url);
                return true;
            },
            &bloqueio));
        return *pane;
    }

    TextoEstado* mensagem() const { return achar<TextoEstado>("conta.mensagem"); }
    TextoEstado* dica() const { return achar<TextoEstado>("conta.dica"); }
    QAbstractButton* principal() const { return botao("conta.enviar"); }
    // Replaces the whole content of the field instead of adding to it. setText() emits textChanged
    // but not textEdited, so the pane has to follow the former.
    void digitar(const char* nome, const QString& texto) const
    {
        campo(nome)->setFocus();
        campo(nome)->setText(texto);
    }
    static DialogoNavegador* dialogoNavegador()
    {
        // The dialog is a window of its own, so it is looked up among the top-level widgets; the
        // visibility check passes over one that is closed but not yet deleted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DialogoNavegador*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    // The window lock, off unless a test turns it on.
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Preferencias preferencias { padroes };
    // Built from the three members above, so it must stay declared after them; members are created
    // in this order and destroyed in reverse.
    Bloqueio bloqueio { preferencias, autenticador, energia };
    FormularioConta formulario;
    std::unique_ptr<EntrarComProvedor> fluxo;
    // Addresses the provider flow asked to open, kept apart from abertas, which takes the links
    // opened by the pane itself.
    QList<QUrl> navegador;
    QList<QUrl> abertas;
    AccountSettingsPane* pane = nullptr;
};

// Walks one pane through signing in, creating an account and the demo, so the later checks also
// prove that the controls change in place.
TEST_F(PaneConta, SignedOutOffersSecureFieldsTheProvidersAndTheDemo)
{
    abrir(Modo::semConta);
    EXPECT_TRUE(aparece(pane->vistaEntrar()));
    // While signed out the signed-in view does not exist at all, so this checks for null; the
    // sign-in view, by contrast, is kept and only hidden when an account is open.
    EXPECT_EQ(pane->vistaConectado(), nullptr);
    EXPECT_EQ(principal()->text(), QStringLiteral("Sign In"));
    EXPECT_FALSE(principal()->isEnabled());
    EXPECT_TRUE(aparece(botao("conta.esqueci")));
    EXPECT_FALSE(aparece(campo("conta.confirmacao")));
    EXPECT_EQ(botao("conta.apple")->text(), QStringLiteral("Continue with Apple"));
    EXPECT_EQ(botao("conta.google")->text(), QStringLiteral("Continue with Google"));
    EXPECT_TRUE(aparece(botao("conta.demo")));
    EXPECT_EQ(achar<QLabel>("conta.rodape")->text(),
        QStringLiteral("Use the same account as Dova Carteira on iPhone: your portfolio syncs between both."));

    // Secrets: never echoed, nothing offered by an input method.
    for (const char* nome : { "conta.senha", "conta.confirmacao" }) {
        // Names the field in failures inside the loop, which would otherwise look alike. The
        // confirmation is checked although it is hidden at this point.
        SCOPED_TRACE(nome);
        QLineEdit* c = campo(nome);
        EXPECT_EQ(c->echoMode(), QLineEdit::Password);
        for (Qt::InputMethodHint dica :
            { Qt::ImhHiddenText, Qt::ImhSensitiveData, Qt::ImhNoPredictiveText, Qt::ImhNoAutoUppercase })
            EXPECT_TRUE(c->inputMethodHints().testFlag(dica));
    }
    EXPECT_EQ(campo("conta.email")->accessibleName(), QStringLiteral("Email"));
    EXPECT_EQ(campo("conta.senha")->accessibleName(), QStringLiteral("Password"));

    // The recorded "Create Account…" choice shows the longer form.
    formulario.definirCriando(true);
    // No events run between the change of mode and these checks, so the pane has to follow the
    // form at once.
    EXPECT_EQ(principal()->text(), QStringLiteral("Create Account"));
    EXPECT_TRUE(aparece(campo("conta.confirmacao")));
    EXPECT_TRUE(aparece(dica()));
    EXPECT_EQ(dica()->text(), QStringLiteral("At least 8 characters."));
    EXPECT_FALSE(aparece(botao("conta.esqueci")));
    const QString rodape = achar<QLabel>("conta.rodape")->text();
    EXPECT_TRUE(rodape.contains(DocumentosCarteira::termos().toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(rodape.contains(DocumentosCarteira::privacidade().toString(QUrl::FullyEncoded)));
    // Emitting the signal takes the place of a click on the link, which would need its position in
    // the text. The address must come out through the callback that fills abertas.
    Q_EMIT achar<QLabel>("conta.rodape")->linkActivated(DocumentosCarteira::termos().toString());
    EXPECT_EQ(abertas, QList<QUrl> { DocumentosCarteira::termos() });

    // In the demo the pane still signs in, without the demo's link.
    EXPECT_TRUE(esperar(store->verDemonstracao()));
    // Gives the pane a chance to handle what the change of mode left in the event queue before its
    // views are checked.
    passarEventos();
    EXPECT_TRUE(aparece(pane->vistaEntrar()));
    EXPECT_FALSE(aparece(botao("conta.demo")));
}

TEST_F(PaneConta, SeeDemoOpensTheDemoAndTheFormStays)
{
    abrir(Modo::semConta);
    botao("conta.demo")->click();
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::demonstracao; }));
    EXPECT_TRUE(aparece(pane->vistaEntrar()));
    EXPECT_FALSE(pane->trabalhando());
    // The message is optional: false here means there is none, not that it is empty.
    EXPECT_FALSE(pane->mensagem());
}

// Goes through both directions of the mode switch: to creating by mouse, where the message and the
// password are cleared, and back by keyboard, where the confirmation is.
TEST_F(PaneConta, SwitchingTheModeClearsTheMessageAndBothPasswordsButKeepsTheEmail)
{
    abrir(Modo::semConta);
    pane->esqueciSenha();
    ASSERT_EQ(pane->mensagem(), QStringLiteral("Type your email above first."));
    EXPECT_TRUE(pane->mensagemEhErro());
    EXPECT_TRUE(aparece(mensagem()));
    EXPECT_TRUE(mensagem()->erro());
    // With no email typed the request is turned down in the pane, before it reaches the server.
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    digitar("conta.email", QStringLiteral("bia@example.com"));
    digitar("conta.senha", QStringLiteral("segredo12"));
    auto* modo = achar<SeletorSegmentado>("conta.modo");
    // Segment 1 is creating an account and segment 0 signing in.
    modo->segmentos().at(1)->click();
    EXPECT_TRUE(formulario.criando());
    EXPECT_FALSE(pane->mensagem());
    EXPECT_FALSE(aparece(mensagem()));
    EXPECT_TRUE(campo("conta.senha")->text().isEmpty());
    EXPECT_EQ(campo("conta.email")->text(), QStringLiteral("bia@example.com"));

    // Clicking the mode already chosen changes nothing.
    digitar("conta.senha", QStringLiteral("segredo12"));
    modo->segmentos().at(1)->click();
    EXPECT_EQ(campo("conta.senha")->text(), QStringLiteral("segredo12"));

    digitar("conta.confirmacao", QStringLiteral("x"));
    // From the keyboard: Left on the chosen segment picks the first.
    pane->window()->activateWindow();
    // Focus and key handling depend on an active window, so activation is awaited before the key
    // is sent.
    ASSERT_TRUE(esperarAte([&] { return pane->window()->isActiveWindow(); }));
    modo->segmentos().at(1)->setFocus();
    QTest::keyClick(modo->segmentos().at(1), Qt::Key_Left);
    EXPECT_FALSE(formulario.criando());
    EXPECT_TRUE(campo("conta.confirmacao")->text().isEmpty());
}

// The minimum is 8 characters: "1234567" has 7 and fails on length, while "12345678" passes and
// then fails only because the confirmation ends in 9.
TEST_F(PaneConta, CreatingRefusesShortAndUnmatchedPasswordsWithoutSending)
{
    // Set before the pane exists, so this also covers a pane that opens with creating already
    // chosen.
    formulario.definirCriando(true);
    abrir(Modo::semConta);
    digitar("conta.email", QStringLiteral("bia@example.com"));
    // Nothing typed yet: the hint is not an error, the button is off.
    EXPECT_FALSE(dica()->erro());
    EXPECT_FALSE(principal()->isEnabled());

    digitar("conta.senha", QStringLiteral("1234567"));
    EXPECT_TRUE(dica()->erro());
    // The expected colour is resolved against the palette of the hint's own parent, so the check
    // does not depend on one fixed colour value.
    EXPECT_EQ(dica()->cor(), CarteiraTheme::erro().em(dica()->parentWidget()->palette()));
    EXPECT_FALSE(principal()->isEnabled());
    // Return is pressed while the button is off, so the refusal has to come from the submission
    // itself and not just from the disabled button.
    QTest::keyClick(campo("conta.senha"), Qt::Key_Return);
    EXPECT_EQ(pane->mensagem(), QStringLiteral("At least 8 characters."));
    EXPECT_TRUE(pane->mensagemEhErro());

    digitar("conta.senha", QStringLiteral("12345678"));
    digitar("conta.confirmacao", QStringLiteral("12345679"));
    EXPECT_TRUE(dica()->erro());
    // The hint keeps its text about the length even when the confirmation is what differs; only
    // the message after Return tells the two cases apart.
    EXPECT_EQ(dica()->text(), QStringLiteral("At least 8 characters."));
    QTest::keyClick(campo("conta.confirmacao"), Qt::Key_Return);
    EXPECT_EQ(pane->mensagem(), QStringLiteral("The passwords don’t match."));
    // Lets queued work run first, so a request that was on its way would show in the list.
    passarEventos();
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    digitar("conta.confirmacao", QStringLiteral("12345678"));
    EXPECT_FALSE(dica()->erro());
    EXPECT_TRUE(principal()->isEnabled());
}

TEST_F(PaneConta, ACreationThatNeedsConfirmationGoesBackToSignInNamingTheTrimmedAddress)
{
    formulario.definirCriando(true);
    abrir(Modo::semConta);
    // The answer carries a user but no access token, which is the case where the address must be
    // confirmed before signing in.
    servidor.responder("POST", QStringLiteral("/auth/v1/signup"),
        RespostaTeste::json(200, R"({"id":"u2","email":"bia@example.com"})"));
    // The spaces in front and the tab behind must be gone both from the request and from the
    // message that names the address.
    digitar("conta.email", QStringLiteral("  bia@example.com\t"));
    digitar("conta.senha", QStringLiteral("segredo12"));
    digitar("conta.confirmacao", QStringLiteral("segredo12"));
    principal()->click();
    EXPECT_TRUE(pane->trabalhando());
    ASSERT_TRUE(esperarAte([&] { return !pane->trabalhando(); }));

    const auto pedidos = servidor.pedidos("POST", QStringLiteral("/auth/v1/signup"));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].json().value(QStringLiteral("email")).toString(), QStringLiteral("bia@example.com"));
    EXPECT_EQ(pane->mensagem(),
        QStringLiteral("We sent a link to bia@example.com. Confirm it and come back to sign in."));
    EXPECT_FALSE(pane->mensagemEhErro());
    // The pane itself puts the form back to signing in, and both passwords are dropped on the way;
    // the store stays without an account.
    EXPECT_FALSE(formulario.criando());
    EXPECT_TRUE(campo("conta.senha")->text().isEmpty());
    EXPECT_TRUE(campo("conta.confirmacao")->text().isEmpty());
    EXPECT_EQ(store->modo(), Modo::semConta);
}

TEST_F(PaneConta, SigningInAgainstTheServerShowsItsErrorThenTheSignedInAccount)
{
    abrir(Modo::semConta);
    servirEntrada();
    // Scripted after servirEntrada(), so this list is the one that counts for the route. The 400
    // answers the first attempt and the 200 stays for the next ones.
    servidor.responder("POST", QStringLiteral("/auth/v1/token"),
        QList<RespostaTeste> {
            RespostaTeste::json(400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})"),
            RespostaTeste::json(200,
                R"({"access_token":"acesso-2","refresh_token":"r2","expires_in":3600,)"
                R"("user":{"id":"u2","email":"bia@example.com"}})") });
    digitar("conta.email", QStringLiteral("bia@example.com"));
    digitar("conta.senha", QStringLiteral("errada"));
    EXPECT_TRUE(principal()->isEnabled());
    QTest::keyClick(campo("conta.senha"), Qt::Key_Return);
    // Checked before any event runs, so the pane must lock its controls within the key press
    // itself.
    EXPECT_TRUE(pane->trabalhando());
    EXPECT_FALSE(principal()->isEnabled());
    EXPECT_FALSE(botao("conta.apple")->isEnabled());
    EXPECT_FALSE(botao("conta.esqueci")->isEnabled());
    // A second Return while it runs sends nothing more.
    QTest::keyClick(campo("conta.senha"), Qt::Key_Return);
    ASSERT_TRUE(esperarAte([&] { return !pane->trabalhando(); }));
    // One request proves that the second Return was ignored; had it been sent, it would have used
    // up the 200 meant for the next attempt.
    EXPECT_EQ(servidor.contagem("POST", QStringLiteral("/auth/v1/token")), 1);
    EXPECT_EQ(pane->mensagem(), QStringLiteral("Wrong email or password."));
    EXPECT_TRUE(mensagem()->erro());
    // A failed sign-in keeps what was typed.
    EXPECT_EQ(campo("conta.senha")->text(), QStringLiteral("errada"));

    digitar("conta.senha", QStringLiteral("certa123"));
    principal()->click();
    ASSERT_TRUE(esperarAte([&] { return !pane->trabalhando(); }));
    EXPECT_EQ(store->modo(), Modo::conta);
    EXPECT_FALSE(pane->mensagem());
    ASSERT_NE(pane->vistaConectado(), nullptr);
    EXPECT_TRUE(aparece(pane->vistaConectado()));
    EXPECT_FALSE(aparece(pane->vistaEntrar()));
    // Success clears the password but keeps the email in the form, whereas the failure above kept
    // both.
    EXPECT_TRUE(campo("conta.senha")->text().isEmpty());
    EXPECT_EQ(campo("conta.email")->text(), QStringLiteral("bia@example.com"));
    // The name is awaited rather than read at once, as it need not be there the moment the mode
    // changes.
    ESPERAR_QUE(achar<QLabel>("conta.nome")->text() == QStringLiteral("Bia"));
    EXPECT_EQ(achar<QLabel>("conta.emailConta")->text(), QStringLiteral("bia@example.com"));
}

// The wording stays conditional, so it does not tell whether the address has an account. It is
// shown as plain secondary text and not as an error.
TEST_F(PaneConta, ForgotPasswordSaysTheSameWhetherOrNotTheAccountExists)
{
    abrir(Modo::semConta);
    servidor.responder("POST", QStringLiteral("/auth/v1/recover"), RespostaTeste::json(200, "{}"));
    digitar("conta.email", QStringLiteral("bia@example.com"));
    botao("conta.esqueci")->click();
    ASSERT_TRUE(esperarAte([&] { return !pane->trabalhando(); }));
    const auto pedidos = servidor.pedidos("POST", QStringLiteral("/auth/v1/recover"));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].json().value(QStringLiteral("email")).toString(), QStringLiteral("bia@example.com"));
    EXPECT_EQ(pane->mensagem(),
        QStringLiteral("If there’s an account for this email, a link to choose a new password is on its way."));
    EXPECT_FALSE(mensagem()->erro());
    EXPECT_EQ(mensagem()->cor(), DovaSettingsMetrics::textSecondary().em(mensagem()->parentWidget()->palette()));
}

// The checks follow hide() with no events in between, so the passwords must be cleared while the
// window is hiding, not some time later. The email is no secret here and stays.
TEST_F(PaneConta, PasswordsAreForgottenWhenTheWindowHides)
{
    formulario.definirCriando(true);
    abrir(Modo::semConta);
    digitar("conta.email", QStringLiteral("bia@example.com"));
    digitar("conta.senha", QStringLiteral("segredo12"));
    digitar("conta.confirmacao", QStringLiteral("segredo12"));
    raiz->hide();
    EXPECT_TRUE(campo("conta.senha")->text().isEmpty());
    EXPECT_TRUE(campo("conta.confirmacao")->text().isEmpty());
    EXPECT_EQ(campo("conta.email")->text(), QStringLiteral("bia@example.com"));
}

// Cancelling is the user's own choice and not a failure, so no message may appear and the buttons
// must work again.
TEST_F(PaneConta, ClosingTheProvidersBrowserDialogShowsNothingAndFreesTheForm)
{
    abrir(Modo::semConta);
    botao("conta.google")->click();
    EXPECT_TRUE(pane->trabalhando());
    // The provider's page was asked for once; its dialog then stays up until the sign-in ends or
    // is cancelled.
    ASSERT_EQ(navegador.size(), 1);
    ASSERT_NE(dialogoNavegador(), nullptr);
    dialogoNavegador()->botaoCancelar()->click();
    ASSERT_TRUE(esperarAte([&] { return !pane->trabalhando(); }));
    EXPECT_FALSE(pane->mensagem());
    EXPECT_TRUE(botao("conta.google")->isEnabled());
    EXPECT_EQ(store->modo(), Modo::semConta);
}

TEST_F(PaneConta, SignedInShowsTheNameOrSignedInAndSignsOutOnce)
{
    PerfilConta semNome;
    // A null name makes the pane fall back to "Signed in" as the heading.
    semNome.nome = QString();
    abrir(Modo::conta, semNome);
    ASSERT_NE(pane->vistaConectado(), nullptr);
    EXPECT_FALSE(aparece(pane->vistaEntrar()));
    EXPECT_EQ(achar<QLabel>("conta.nome")->text(), QStringLiteral("Signed in"));
    EXPECT_EQ(achar<QLabel>("conta.emailConta")->text(), QStringLiteral("ana@example.com"));
    ASSERT_NE(pane->perfil(), nullptr);
    ASSERT_NE(pane->exclusao(), nullptr);

    // Holding the answer back keeps the sign-out under way, so the state in between can be checked
    // without racing the server.
    RespostaTeste retida = RespostaTeste::json(204, "");
    retida.retida = true;
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), retida);
    QAbstractButton* sair = botao("conta.sair");
    sair->click();
    // Off while it runs: a second click ends nothing more.
    EXPECT_FALSE(sair->isEnabled());
    sair->click();
    // The held answer shows that the request has reached the server. The mode must still be the
    // account's, as signing out takes effect only once the answer is released.
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    EXPECT_EQ(store->modo(), Modo::conta);
    servidor.liberar();
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::semConta; }));
    EXPECT_EQ(servidor.contagem("POST", QStringLiteral("/auth/v1/logout")), 1);
    EXPECT_FALSE(conta->sessaoGuardada());
    // The signed-in view is taken down through the event queue, so events must run before it can
    // be expected to be null.
    passarEventos();
    EXPECT_EQ(pane->vistaConectado(), nullptr);
    EXPECT_TRUE(aparece(pane->vistaEntrar()));
}

// A name as long as the server may send never sets the pane's width: it
// ends in "…" within the row and says itself whole in its tooltip.
TEST_F(PaneConta, ALongNameEndsInAnEllipsisAndNeverWidensThePane)
{
    PerfilConta longo;
    longo.nome = QString(100000, u'W');
    abrir(Modo::conta, longo);
    ASSERT_NE(pane->vistaConectado(), nullptr);
    auto* nome = achar<QLabel>("conta.nome");
    // Only the start is compared, so the pane may keep a shorter text than the 100000 letters
    // given; the tooltip is later checked against that kept text.
    ASSERT_TRUE(nome->text().startsWith(QStringLiteral("WWWW")));
    // The minimum width decides whether the window can be forced wider, so it has the stricter
    // bound; the preferred width only has to stay under twice the page's maximum.
    EXPECT_LT(pane->minimumSizeHint().width(), DovaSettingsMetrics::pageMaxWidth);
    EXPECT_LT(pane->sizeHint().width(), 2 * DovaSettingsMetrics::pageMaxWidth);
    EXPECT_EQ(nome->toolTip(), nome->text());
}

// The deletion: two questions, then the store.

class ExclusaoConta : public PaneConta {
protected:
    // The dialog of that name on screen now (a closed one goes later).
    template <class D> D* aberto(const char* nome) const
    {
        // Searches below the window by object name and skips hidden dialogs, so a closed one that
        // is still waiting to be deleted counts as gone.
        for (D* d : raiz->findChildren<D*>(QString::fromLatin1(nome)))
            if (d->isVisible())
                return d;
        return nullptr;
    }
    QMessageBox* primeira() const { return aberto<QMessageBox>("excluir.primeira"); }
    QDialog* segunda() const { return aberto<QDialog>("excluir.segunda"); }
    QMessageBox* aviso() const { return aberto<QMessageBox>("excluir.aviso"); }
    // "Delete…", "Continue", the word typed.
    void ateAPalavra(const QString& palavra)
    {
        // Both dialogs have to open without blocking, since the next check runs as soon as click()
        // returns. An ASSERT that fails here leaves only this helper, and the calling test goes
        // on.
        botao("excluir.botao")->click();
        ASSERT_NE(primeira(), nullptr);
        primeira()->findChild<QAbstractButton*>(QStringLiteral("excluir.continuar"))->click();
        ASSERT_NE(segunda(), nullptr);
        segunda()->findChild<QLineEdit*>(QStringLiteral("excluir.palavra"))->setText(palavra);
    }
};

TEST_F(ExclusaoConta, AsksTwiceAndOnlyTheWordOpensTheLastStep)
{
    abrir(Modo::conta);
    botao("excluir.botao")->click();
    ASSERT_NE(primeira(), nullptr);
    EXPECT_TRUE(primeira()->isVisible());
    EXPECT_EQ(primeira()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(primeira()->text(), QStringLiteral("Delete your account?"));
    // Cancelling the first question must end the whole sequence, so the second dialog may not
    // appear.
    primeira()->button(QMessageBox::Cancel)->click();
    ESPERAR_QUE(primeira() == nullptr);
    EXPECT_EQ(segunda(), nullptr);

    // The word is typed in lower case although the title shows capitals, as case does not matter.
    ateAPalavra(QStringLiteral("excluir"));
    EXPECT_EQ(segunda()->windowTitle(), QStringLiteral("Type EXCLUIR to confirm"));
    QAbstractButton* confirmar = segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"));
    EXPECT_TRUE(confirmar->isEnabled());
    // One letter short, one character too many, and nothing at all: near matches must turn the
    // button off again.
    for (const char* quase : { "EXCLUI", "EXCLUIR.", "" }) {
        segunda()->findChild<QLineEdit*>(QStringLiteral("excluir.palavra"))->setText(QString::fromLatin1(quase));
        EXPECT_FALSE(confirmar->isEnabled()) << quase;
    }
    // Spaces around the word and mixed case are accepted.
    segunda()->findChild<QLineEdit*>(QStringLiteral("excluir.palavra"))->setText(QStringLiteral("  Excluir "));
    EXPECT_TRUE(confirmar->isEnabled());
    segunda()->reject();
    ESPERAR_QUE(segunda() == nullptr);

    // Typed afresh each time.
    botao("excluir.botao")->click();
    primeira()->findChild<QAbstractButton*>(QStringLiteral("excluir.continuar"))->click();
    ASSERT_NE(segunda(), nullptr);
    EXPECT_TRUE(segunda()->findChild<QLineEdit*>(QStringLiteral("excluir.palavra"))->text().isEmpty());
    // The whole test stops short of the last step, so no deletion may have been asked of the
    // service.
    EXPECT_EQ(api->excluirContaR.chamadas(), 0);
}

TEST_F(ExclusaoConta, AFailureShowsUnderTheRowAndTheAccountStaysSignedIn)
{
    abrir(Modo::conta);
    // Kept only while the same account stays signed in, since the section goes away with the
    // signed-in view.
    ExcluirConta* secao = pane->exclusao();
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    EXPECT_TRUE(secao->excluindo());
    EXPECT_FALSE(botao("excluir.botao")->isEnabled());
    // While it runs "Delete…" asks nothing.
    secao->pedir();
    EXPECT_EQ(primeira(), nullptr);

    // Ends the pending deletion as a lost connection. Until this call the request stays open,
    // which is what lets the checks above see it running.
    api->excluirContaR.falhar(ErroHTTP { ErroHTTP::Tipo::semConexao, {} });
    ASSERT_TRUE(esperarAte([&] { return !secao->excluindo(); }));
    ASSERT_TRUE(secao->erro());
    EXPECT_FALSE(secao->erro()->isEmpty());
    auto* erro = achar<TextoEstado>("excluir.erro");
    EXPECT_TRUE(aparece(erro));
    EXPECT_EQ(erro->text(), *secao->erro());
    EXPECT_TRUE(erro->erro());
    // A deletion that failed must not sign out: the account still exists and the user can try
    // again.
    EXPECT_EQ(store->modo(), Modo::conta);
    EXPECT_TRUE(botao("excluir.botao")->isEnabled());

    // The next attempt keeps the error until it ends, and signs out.
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    // The earlier error stays on screen while the second attempt runs, so the row does not go
    // blank before the outcome is known.
    EXPECT_TRUE(aparece(erro));
    // An empty list means that no data was left behind, so no notice may follow.
    api->excluirContaR.responder(QStringList {});
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::semConta; }));
    passarEventos();
    EXPECT_EQ(aviso(), nullptr);
    EXPECT_EQ(pane->vistaConectado(), nullptr);
    EXPECT_TRUE(aparece(pane->vistaEntrar()));
}

TEST_F(ExclusaoConta, DataLeftBehindWarnOnceAfterSigningOut)
{
    abrir(Modo::conta);
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    api->excluirContaR.responder(QStringList { QStringLiteral("metas") });
    ASSERT_TRUE(esperarAte([&] { return aviso() != nullptr; }));
    // Gives a second notice the time to appear before they are counted. The count includes hidden
    // dialogs, as it does not go through aberto().
    passarEventos();
    EXPECT_EQ(raiz->findChildren<QMessageBox*>(QStringLiteral("excluir.aviso")).size(), 1);
    EXPECT_EQ(aviso()->text(), QStringLiteral("Your account was deleted, but not all of its data."));
    EXPECT_EQ(aviso()->informativeText(),
        QStringLiteral("Some data couldn’t be removed from the server. Write to us in Settings › Support and "
                       "we’ll finish the deletion."));
    // The sign-out has already happened while the notice is up; it does not wait for OK.
    EXPECT_EQ(store->modo(), Modo::semConta);
    aviso()->button(QMessageBox::Ok)->click();
    ESPERAR_QUE(aviso() == nullptr);
    EXPECT_TRUE(aparece(pane->vistaEntrar()));
}

// Against the real service: an answer whose list of data left behind is
// there but unreadable is no all-clear.
TEST_F(ExclusaoConta, AnUnreadableListOfDataLeftBehindCountsAsLeftBehind)
{
    abrir(Modo::semConta);
    servirEntrada();
    digitar("conta.email", QStringLiteral("bia@example.com"));
    digitar("conta.senha", QStringLiteral("certa123"));
    principal()->click();
    // Waits for both conditions, as the mode may change before the pane has finished its own work.
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::conta && !pane->trabalhando(); }));
    // The field holds a string where a list is expected. The account is gone all the same, so the
    // pane signs out and also shows the notice.
    servidor.responder("DELETE", QStringLiteral("/api/account-delete"),
        RespostaTeste::json(200, R"({"ok":true,"tabelas_falhas":"perfil"})"));
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    ASSERT_TRUE(esperarAte([&] { return aviso() != nullptr; }));
    EXPECT_EQ(servidor.contagem("DELETE", QStringLiteral("/api/account-delete")), 1);
    EXPECT_EQ(store->modo(), Modo::semConta);
    EXPECT_FALSE(conta->sessaoGuardada());
}

// Settings stay open while the main window is locked: the account pane then
// shows nothing of the account, and signing out or deleting the account
// ends nothing until the computer's owner is proved.
TEST_F(ExclusaoConta, LockedThePaneShowsNoAccountAndAsksTheOwnerBeforeEndingIt)
{
    PerfilConta perfil;
    perfil.nome = QStringLiteral("Ana Souza");
    perfil.email_contato = QStringLiteral("contato.ana@example.com");
    perfil.telefone = QStringLiteral("44999991234");
    // Set before the pane opens; the assertion after travar() then makes sure the lock really took
    // hold.
    preferencias.definirTravarComTouchID(true);
    abrir(Modo::conta, perfil);
    // Short fragments, so a match does not depend on formatting: the five nines are found in the
    // bare phone number and also in one written with separators.
    const QStringList daConta { QStringLiteral("Ana Souza"), QStringLiteral("ana@example.com"),
        QStringLiteral("contato.ana"), QStringLiteral("99999") };
    // Looks through the accessibility tree as well as the visible labels and fields, because a
    // name can be kept off the screen and still be read aloud.
    const auto mostraAlgo = [&] {
        const ArvoreAcessivel arvore = ArvoreAcessivel::de(raiz.get());
        for (const QString& t : daConta) {
            if (arvore.menciona(t))
                return true;
            for (const QLabel* l : raiz->findChildren<QLabel*>())
                if (l->isVisible() && l->text().contains(t))
                    return true;
            for (const QLineEdit* c : raiz->findChildren<QLineEdit*>())
                if (c->isVisible() && c->text().contains(t))
                    return true;
        }
        return false;
    };
    // Without this the checks for hidden data could pass just because the search finds nothing in
    // the first place.
    ASSERT_TRUE(mostraAlgo());

    bloqueio.travar();
    ASSERT_TRUE(bloqueio.travada());
    EXPECT_FALSE(mostraAlgo());
    EXPECT_EQ(achar<QLabel>("conta.nome")->text(), QStringLiteral("Signed in"));

    // Sign Out asks; a refused prompt ends nothing.
    RespostaTeste saida = RespostaTeste::json(204, "");
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), saida);
    botao("conta.sair")->click();
    // The counter runs through the whole test, so the later prompts are expected as 2 and 3.
    ASSERT_EQ(autenticador.pedidos, 1);
    autenticador.recusar();
    passarEventos();
    EXPECT_EQ(store->modo(), Modo::conta);
    // The refusal has to stop the sign-out before any request goes out, and it must leave the
    // window locked.
    EXPECT_EQ(servidor.contagem("POST", QStringLiteral("/auth/v1/logout")), 0);
    EXPECT_TRUE(botao("conta.sair")->isEnabled());
    EXPECT_TRUE(bloqueio.travada());

    // So does the deletion's last step.
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    // The prompt comes after both questions and the typed word, at the moment the deletion would
    // start.
    ASSERT_EQ(autenticador.pedidos, 2);
    EXPECT_FALSE(botao("excluir.botao")->isEnabled());
    autenticador.recusar();
    passarEventos();
    EXPECT_EQ(api->excluirContaR.chamadas(), 0);
    // A refused prompt is not a running deletion: the section goes back to rest and its button
    // works again.
    EXPECT_FALSE(pane->exclusao()->excluindo());
    EXPECT_TRUE(botao("excluir.botao")->isEnabled());
    EXPECT_FALSE(mostraAlgo());

    // The owner proved: the window unlocks, the account shows again, and the
    // deletion goes.
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    ASSERT_EQ(autenticador.pedidos, 3);
    autenticador.aceitar();
    // The request goes out only after the prompt is accepted, so it is awaited. The same proof
    // also unlocks the window, which brings the account's data back.
    ESPERAR_QUE(api->excluirContaR.chamadas() == 1);
    EXPECT_FALSE(bloqueio.travada());
    EXPECT_TRUE(mostraAlgo());
    EXPECT_TRUE(aparece(pane->perfil()));
    api->excluirContaR.responder(QStringList {});
    ESPERAR_QUE(store->modo() == Modo::semConta);
}

TEST_F(ExclusaoConta, SigningInAgainShowsTheDeletionWithoutTheEarlierError)
{
    abrir(Modo::conta);
    ateAPalavra(QStringLiteral("EXCLUIR"));
    segunda()->findChild<QAbstractButton*>(QStringLiteral("excluir.confirmar"))->click();
    // Leaves an error under the row, which is the state that must not survive into the next
    // sign-in.
    api->excluirContaR.falhar(ErroHTTP { ErroHTTP::Tipo::semConexao, {} });
    ASSERT_TRUE(esperarAte([&] { return pane->exclusao()->erro().has_value(); }));

    servirEntrada();
    // Signs out through the store and not the button, as the road out does not matter here, only
    // that the signed-in view is built anew.
    EXPECT_TRUE(esperar(store->sair()));
    passarEventos();
    digitar("conta.email", QStringLiteral("bia@example.com"));
    digitar("conta.senha", QStringLiteral("certa123"));
    principal()->click();
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::conta && !pane->trabalhando(); }));
    // The section is asked for again after the new sign-in instead of being kept from before,
    // since the earlier one belonged to a view that is gone.
    ASSERT_NE(pane->exclusao(), nullptr);
    EXPECT_FALSE(pane->exclusao()->erro());
    EXPECT_FALSE(aparece(achar<TextoEstado>("excluir.erro")));
}

} // namespace
