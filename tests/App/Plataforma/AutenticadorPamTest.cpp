/*
 * Runs AutenticadorPam on service files written to a temporary folder, so that nearly every case
 * goes through a PAM stack of its own instead of the system's. The authenticator gets its prompt
 * from a factory: here that is one scripted conversation kept in the fixture, or a real
 * DialogoSenha in the dialog cases. The tests then compare the outcome with what the prompt
 * recorded. Cases that must succeed use a throw-away account; the others name root or an unknown
 * account and expect a cancelled, refused or unavailable result. Where a question is held open,
 * the test first waits for it to arrive and only then gives up or cancels.
 */
#include "Plataforma/AutenticadorPam.h"

#include "Base/Padroes.h"
#include "Bloqueio/DialogoSenha.h"
#include "ContaDescartavel.h"
#include "Esperar.h"
#include "Store/Bloqueio.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Tipo = FalhaAutenticacao::Tipo;

// Answers the questions from a script; with nothing left it gives up, or
// holds the question open when `segurar` is set.
class ConversaRoteiro final : public ConversaAutenticacao {
public:
    // Taken from the front, one per question; a test that sets the list again starts a fresh
    // script.
    QStringList respostas;
    bool segurar = false;
    QList<MensagemAutenticacao> perguntas;
    QList<MensagemAutenticacao> mensagens;
    QString motivo;
    bool digital = false;
    // A count, not a flag, so that a prompt closed twice shows up as well as one never closed.
    int encerramentos = 0;
    // The open question's promise. Tests poll has_value() to learn that the question arrived;
    // nothing clears it, so it can signal that only once per conversation.
    std::optional<Promessa<QString, FalhaAutenticacao>> pendente;
    // Grows with each registration and is never emptied: when one conversation serves two prompts,
    // the first prompt's callbacks are still in it.
    std::vector<std::function<void()>> desistencias;

    Tarefa<QString, FalhaAutenticacao> perguntar(const MensagemAutenticacao& m) override
    {
        // Recorded before the answer is chosen, so a question that is given up or left open counts
        // too.
        perguntas << m;
        if (!respostas.isEmpty())
            return Tarefa<QString, FalhaAutenticacao>::pronta(respostas.takeFirst());
        if (!segurar)
            return Tarefa<QString, FalhaAutenticacao>::pronta(falha(FalhaAutenticacao::cancelamento()));
        pendente.emplace();
        return pendente->tarefa();
    }
    void informar(const MensagemAutenticacao& m) override { mensagens << m; }
    void aoDesistir(std::function<void()> d) override { desistencias.push_back(std::move(d)); }
    void encerrar() override { ++encerramentos; }

    // Plays the user closing the prompt: it only runs the registered callbacks and leaves
    // `pendente` unresolved, so whoever registered them must end the task.
    void desistir()
    {
        for (const auto& d : desistencias)
            d();
    }
};

class AutenticadorPamTeste : public ::testing::Test {
protected:
    // Google Test calls this for each suite, so the derived dialog fixture makes an account of its
    // own in the same static pointer, after this suite has deleted the first.
    static void SetUpTestSuite() { conta = new ContaDescartavel; }
    static void TearDownTestSuite()
    {
        delete conta;
        conta = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // `nodelay` drops the pause pam_unix asks for after a failure, which the wrong-password
        // cases would otherwise sit through.
        servico(QStringLiteral("unix"), "auth required pam_unix.so nodelay\n");
    }

    void exigirConta()
    {
        if (!conta->criada)
            GTEST_SKIP() << "needs root and useradd to make a throw-away account";
    }

    void servico(const QString& nome, const QByteArray& texto)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

    ConfigPam config(const QString& nomeServico = QStringLiteral("unix")) const
    {
        // The last field is the number of tries: with 3, the answers a, b, c end in a refusal and
        // a fourth is never asked for.
        return { nomeServico, conta->nome, pasta.path(), 3 };
    }

    // Lends out a member of the fixture, so the authenticator must not delete what it gets; the
    // end of a prompt is seen through encerrar(). `conversas` counts prompts, while `perguntas`
    // counts the questions inside them.
    AutenticadorPam::FabricaConversa fabrica()
    {
        return [this](const QString& motivo, bool digital) -> ConversaAutenticacao* {
            ++conversas;
            conversa.motivo = motivo;
            conversa.digital = digital;
            return &conversa;
        };
    }

    static inline ContaDescartavel* conta = nullptr;
    QTemporaryDir pasta;
    ConversaRoteiro conversa;
    int conversas = 0;
};

} // namespace

TEST_F(AutenticadorPamTeste, TheOwnersPasswordUnlocksThroughARealStack)
{
    exigirConta();
    AutenticadorPam pam(config(), fabrica());
    EXPECT_TRUE(pam.disponivel());
    EXPECT_FALSE(pam.ofereceDigital());
    conversa.respostas = { conta->senha };
    const auto r = esperar(pam.autenticar(QStringLiteral("unlock your portfolio")));
    EXPECT_TRUE(r.ok());
    ASSERT_EQ(conversa.perguntas.size(), 1);
    EXPECT_EQ(conversa.perguntas[0].tipo, MensagemAutenticacao::Tipo::segredo);
    // The text is pam_unix's own and reaches the conversation unchanged, trailing space included.
    EXPECT_EQ(conversa.perguntas[0].texto, QStringLiteral("Password: "));
    EXPECT_EQ(conversa.motivo, QStringLiteral("unlock your portfolio"));
    EXPECT_EQ(conversa.encerramentos, 1);
}

TEST_F(AutenticadorPamTeste, AWrongPasswordAsksAgainInTheSamePromptThenGivesUp)
{
    exigirConta();
    AutenticadorPam pam(config(), fabrica());
    conversa.respostas = { QStringLiteral("errada"), conta->senha };
    EXPECT_TRUE(esperar(pam.autenticar(QStringLiteral("x"))).ok());
    EXPECT_EQ(conversa.perguntas.size(), 2);
    ASSERT_EQ(conversa.mensagens.size(), 1);
    EXPECT_EQ(conversa.mensagens[0],
        (MensagemAutenticacao {
            MensagemAutenticacao::Tipo::erro, QStringLiteral("That didn’t work. Try again.") }));
    // Two questions but one call of the factory: the retry stays in the prompt already open.
    EXPECT_EQ(conversas, 1);

    // A second conversation, because the counters of the first already hold this test's earlier
    // run.
    ConversaRoteiro outra;
    AutenticadorPam tres(config(), [&](const QString&, bool) { return &outra; });
    // The right password comes fourth, so the refusal after three questions shows that the limit
    // stops the loop, not a lack of answers.
    outra.respostas = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), conta->senha };
    const auto r = esperar(tres.autenticar(QStringLiteral("x")));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().tipo, Tipo::recusada);
    EXPECT_EQ(outra.perguntas.size(), 3);
    EXPECT_EQ(outra.encerramentos, 1);
}

TEST_F(AutenticadorPamTeste, TheSystemsOwnLoginStackChecksThePassword)
{
    exigirConta();
    if (!PilhaPam::ler(QStringLiteral("login")).autentica)
        GTEST_SKIP() << "no login service in /etc/pam.d";
    if (QFile::exists(QStringLiteral("/etc/nologin")))
        GTEST_SKIP() << "/etc/nologin refuses every account";
    // One try is enough, since the first answer is the right one; the empty folder leaves the
    // lookup to the system's own services.
    AutenticadorPam pam({ QStringLiteral("login"), conta->nome, QString(), 1 }, fabrica());
    ASSERT_TRUE(pam.disponivel());
    conversa.respostas = { conta->senha };
    EXPECT_TRUE(esperar(pam.autenticar(QStringLiteral("x"))).ok());
}

TEST_F(AutenticadorPamTeste, TheLockOpensWithTheRealStack)
{
    exigirConta();
    Padroes padroes;
    Preferencias preferencias(padroes);
    // Set before iniciar(), which is expected to come up locked because of it.
    preferencias.definirTravarComTouchID(true);
    AutenticadorPam pam(config(), fabrica());
    MonitorEnergia energia;
    Bloqueio bloqueio(preferencias, pam, energia);
    bloqueio.iniciar();
    ASSERT_TRUE(bloqueio.travada());

    // Three wrong answers use up the three tries of config(), so the prompt ends by itself and
    // leaves the script empty for the second attempt.
    conversa.respostas = { QStringLiteral("errada"), QStringLiteral("errada"), QStringLiteral("errada") };
    bloqueio.destravar();
    EXPECT_TRUE(bloqueio.pedindo());
    // Waits on pedindo() because travada() stays true throughout a failed attempt and could not
    // show that it ended.
    ASSERT_TRUE(esperarAte([&] { return !bloqueio.pedindo(); }));
    EXPECT_TRUE(bloqueio.travada());

    conversa.respostas = { conta->senha };
    bloqueio.destravar();
    ASSERT_TRUE(esperarAte([&] { return !bloqueio.travada(); }));
    EXPECT_FALSE(bloqueio.pedindo());
    EXPECT_TRUE(bloqueio.disponivel());
}

TEST_F(AutenticadorPamTeste, GivingUpAtAQuestionCancels)
{
    // No account needed: the stack asks before it knows anything.
    AutenticadorPam pam({ QStringLiteral("unix"), QStringLiteral("root"), pasta.path(), 3 }, fabrica());
    const auto r = esperar(pam.autenticar(QStringLiteral("x")));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().tipo, Tipo::cancelada);
    // Cancelling is not a wrong password: one question is asked although three tries are allowed.
    EXPECT_EQ(conversa.perguntas.size(), 1);
    EXPECT_EQ(conversa.encerramentos, 1);
}

TEST_F(AutenticadorPamTeste, GivingUpWhileTheQuestionIsOpenEndsAtOnce)
{
    AutenticadorPam pam({ QStringLiteral("unix"), QStringLiteral("root"), pasta.path(), 3 }, fabrica());
    conversa.segurar = true;
    TarefaAutenticacao t = pam.autenticar(QStringLiteral("x"));
    ASSERT_TRUE(esperarAte([&] { return conversa.pendente.has_value(); }));
    conversa.desistir();
    // Checked with no turn of the event loop in between: the task must already be finished when
    // the callbacks return.
    ASSERT_TRUE(t.concluida());
    EXPECT_EQ(t.resultado()->erro().tipo, Tipo::cancelada);
    EXPECT_EQ(conversa.encerramentos, 1);

    // The next prompt runs once the abandoned one has unwound.
    conversa.segurar = false;
    const auto r = esperar(pam.autenticar(QStringLiteral("x")));
    EXPECT_EQ(r.erro().tipo, Tipo::cancelada);
    // One closing per prompt: the abandoned prompt is not closed again when its conversation
    // unwinds.
    EXPECT_EQ(conversa.encerramentos, 2);
    EXPECT_EQ(conversas, 2);
}

TEST_F(AutenticadorPamTeste, CancellingTheTaskClosesThePrompt)
{
    AutenticadorPam pam({ QStringLiteral("unix"), QStringLiteral("root"), pasta.path(), 3 }, fabrica());
    conversa.segurar = true;
    TarefaAutenticacao t = pam.autenticar(QStringLiteral("x"));
    ASSERT_TRUE(esperarAte([&] { return conversa.pendente.has_value(); }));
    // Here the caller gives up, not the user. The result must be there at once, and the prompt
    // must still be closed, exactly once.
    t.cancelar();
    EXPECT_EQ(t.resultado()->erro().tipo, Tipo::cancelada);
    EXPECT_EQ(conversa.encerramentos, 1);
}

TEST_F(AutenticadorPamTeste, AnAccountTheStackDoesNotKnowIsRefusedNotLetThrough)
{
    AutenticadorPam pam(
        { QStringLiteral("unix"), QStringLiteral("dovacarteira-ninguem"), pasta.path(), 3 }, fabrica());
    // Enough answers for all three tries: a script that ran dry would end as `cancelada` and hide
    // the refusal this test is about.
    conversa.respostas = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    const auto r = esperar(pam.autenticar(QStringLiteral("x")));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().tipo, Tipo::recusada);
}

TEST_F(AutenticadorPamTeste, StacksThatCannotRunAreUnavailable)
{
    servico(QStringLiteral("sem-modulo"), "auth required pam_dovacarteira_inexistente.so\n");
    servico(QStringLiteral("nega"), "auth requisite pam_deny.so\n");

    AutenticadorPam semModulo(
        { QStringLiteral("sem-modulo"), QStringLiteral("root"), pasta.path(), 3 }, fabrica());
    EXPECT_TRUE(semModulo.disponivel()); // only running it shows the module is missing
    const auto r = esperar(semModulo.autenticar(QStringLiteral("x")));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().tipo, Tipo::indisponivel);
    // The prompt was already up when the stack failed, so it has to be closed on this path as
    // well.
    EXPECT_EQ(conversa.encerramentos, 1);

    // Two ways to be unavailable before any prompt: a file in which no module can accept anyone,
    // and a service with no file.
    for (const QString& s : { QStringLiteral("nega"), QStringLiteral("inexistente") }) {
        AutenticadorPam pam({ s, QStringLiteral("root"), pasta.path(), 3 }, fabrica());
        EXPECT_FALSE(pam.disponivel()) << s.toStdString();
        const auto r2 = esperar(pam.autenticar(QStringLiteral("x")));
        EXPECT_EQ(r2.erro().tipo, Tipo::indisponivel);
    }
    EXPECT_EQ(conversas, 1); // no prompt where nothing can be checked

    // The same service is usable with an account name, so only the missing name makes this one
    // unavailable.
    AutenticadorPam semConta({ QStringLiteral("unix"), QString(), pasta.path(), 3 }, fabrica());
    EXPECT_FALSE(semConta.disponivel());
}

TEST_F(AutenticadorPamTeste, AFingerprintStackChangesTheWording)
{
    // The stack is only read here, never run, so the test needs neither pam_fprintd nor a
    // fingerprint reader. The leading dash lets PAM pass over a module that is not installed.
    servico(QStringLiteral("digital"),
        "-auth [success=1 default=ignore] pam_fprintd.so max-tries=1\nauth required pam_unix.so\n");
    AutenticadorPam pam({ QStringLiteral("digital"), QStringLiteral("root"), pasta.path(), 3 }, fabrica());
    EXPECT_TRUE(pam.ofereceDigital());
}

// The prompt the program shows, driven as a person would.
class DialogoPamTeste : public AutenticadorPamTeste {
protected:
    AutenticadorPam::FabricaConversa fabricaDialogo()
    {
        return [this](const QString& motivo, bool digital) -> ConversaAutenticacao* {
            dialogo = new DialogoSenha(motivo, digital, &janela);
            return dialogo.data();
        };
    }
    // Visible is not enough: the field must be enabled too, so that a test types only while a
    // question is open.
    bool perguntando() const { return dialogo && dialogo->isVisible() && dialogo->campo()->isEnabled(); }

    // Parent of the dialogs, so one still alive at the end of a test is deleted with it.
    QWidget janela;
    // Turns null when the dialog is deleted, which is how the tests see that a finished prompt was
    // disposed of.
    QPointer<DialogoSenha> dialogo;
};

TEST_F(DialogoPamTeste, TypingThePasswordInThePromptUnlocks)
{
    exigirConta();
    janela.show();
    AutenticadorPam pam(config(), fabricaDialogo());
    TarefaAutenticacao t = pam.autenticar(QStringLiteral("unlock your portfolio"));

    ASSERT_TRUE(esperarAte([&] { return perguntando(); }));
    dialogo->campo()->setText(QStringLiteral("errada"));
    dialogo->botaoOk()->click();
    // The warning is part of the condition because perguntando() alone could still be true for the
    // first question, just after the click.
    ASSERT_TRUE(esperarAte([&] { return perguntando() && dialogo->aviso()->isVisibleTo(dialogo); }));
    EXPECT_EQ(dialogo->aviso()->text(), QStringLiteral("That didn’t work. Try again."));
    dialogo->campo()->setText(conta->senha);
    dialogo->botaoOk()->click();

    const auto r = esperar(t);
    EXPECT_TRUE(r.ok());
    // deleteLater() takes effect only when its event is delivered; sending those events now lets
    // the next line check that the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull());
}

TEST_F(DialogoPamTeste, CancelInThePromptEndsTheAuthentication)
{
    janela.show();
    AutenticadorPam pam(
        { QStringLiteral("unix"), QStringLiteral("root"), pasta.path(), 3 }, fabricaDialogo());
    TarefaAutenticacao t = pam.autenticar(QStringLiteral("unlock your portfolio"));
    ASSERT_TRUE(esperarAte([&] { return perguntando(); }));
    dialogo->botaoCancelar()->click();
    ASSERT_TRUE(t.concluida());
    EXPECT_EQ(t.resultado()->erro().tipo, Tipo::cancelada);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull());

    // The abandoned conversation unwinds; the next prompt comes up.
    TarefaAutenticacao outra = pam.autenticar(QStringLiteral("unlock your portfolio"));
    ASSERT_TRUE(esperarAte([&] { return perguntando(); }));
    // Ends the second question, so the test does not leave a prompt open behind it.
    outra.cancelar();
    EXPECT_EQ(outra.resultado()->erro().tipo, Tipo::cancelada);
}

TEST(ConfigPam, TheSystemsAccountAndService)
{
    const ConfigPam c = ConfigPam::doSistema();
    EXPECT_FALSE(c.usuario.isEmpty());
    EXPECT_TRUE(c.pasta.isEmpty());
    // Both names are valid results, so the test passes whichever of them the machine leads to.
    EXPECT_TRUE(c.servico == QStringLiteral("dovacarteira") || c.servico == QStringLiteral("login"));
}
