// The backend as a program of its own (what a test of the real application
// starts), and the one address form a test build lets the program reach.

#include "Esperar.h"

#include "Api/ApiCarteiraService.h"
#include "Conta/ContaService.h"
#include "Conta/GuardaSessao.h"
#include "Rede/Ambiente.h"
#include "Rede/ClienteHTTPQt.h"

#include <QProcess>

namespace {

TEST(AmbienteLocalTest, OnlyALoopbackHttpAddressWithAPortNamesALocalBackend)
{
    struct Caso {
        const char* endereco;
        bool aceito;
    };
    // Each refused row strays from the accepted form: another scheme, another host, no port, or an
    // added path, user, query or fragment. 127.0.0.1.example.com starts with the right digits but
    // names a different host, so a mere prefix comparison would let it through.
    const Caso casos[] {
        { "http://127.0.0.1:8080", true },
        { "http://127.0.0.1:8080/", true },
        { "https://127.0.0.1:8080", false },
        { "http://localhost:8080", false },
        { "http://127.0.0.2:8080", false },
        { "http://[::1]:8080", false },
        { "http://api.example.com:8080", false },
        { "http://127.0.0.1", false },
        { "http://127.0.0.1:8080/api", false },
        { "http://user:pw@127.0.0.1:8080", false },
        { "http://127.0.0.1:8080?x=1", false },
        { "http://127.0.0.1:8080#x", false },
        { "http://127.0.0.1.example.com:8080", false },
        { "127.0.0.1:8080", false },
        { "", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.endereco);
        const std::optional<Ambiente> a = Ambiente::local(QString::fromUtf8(c.endereco));
        ASSERT_EQ(a.has_value(), c.aceito);
        if (!a)
            continue;
        // Both accepted rows, with and without the final slash, must come out as the same URL
        // without it.
        EXPECT_EQ(a->api.toString(), QStringLiteral("http://127.0.0.1:8080"));
        EXPECT_EQ(a->supabase, a->api);
        EXPECT_EQ(a->chave, Ambiente::producao().chave);
    }
}

// Starts dova-backend with a small account; its first line is its address.
class ProgramaBackendTest : public ::testing::Test {
protected:
    // Returns the address the program prints, or an empty URL when it does not start or exits
    // without printing a line. The wait also ends on NotRunning, because a program that refuses
    // its arguments and exits will never send that line.
    QUrl iniciar(const QStringList& argumentos)
    {
        processo.setProgram(QStringLiteral(DOVA_BACKEND_PROGRAMA));
        processo.setArguments(argumentos);
        processo.start();
        if (!processo.waitForStarted())
            return QUrl();
        esperarAte([this] { return processo.canReadLine() || processo.state() == QProcess::NotRunning; });
        return QUrl(QString::fromUtf8(processo.readLine().trimmed()));
    }

    // A failed ASSERT leaves the test body early with the program still running. It is killed and
    // waited for here, before the QProcess member is destroyed, so that no process outlives its
    // test.
    ~ProgramaBackendTest() override
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished();
        }
    }

    QProcess processo;
};

TEST_F(ProgramaBackendTest, ServesOnLoopbackUntilToldToStop)
{
    const QUrl base = iniciar({ QStringLiteral("--posicoes"), QStringLiteral("12"), QStringLiteral("--hoje"),
        QStringLiteral("2026-03-10") });
    // The printed address has to pass the same loopback rule as the table above, or no client can
    // be built for it.
    const std::optional<Ambiente> ambiente = Ambiente::local(base.toString());
    ASSERT_TRUE(ambiente) << base.toString().toStdString();

    ClienteHTTPQt http;
    ContaService conta(*ambiente, http, std::make_unique<GuardaSessaoMemoria>());
    ApiCarteiraService api(conta, http);
    ASSERT_TRUE(esperar(conta.entrar(QStringLiteral("investidora@example.com"), QStringLiteral("senha-de-teste-1"))));
    const auto primeira = esperar(api.carteira());
    ASSERT_TRUE(primeira) << primeira.erro().descricao().toStdString();
    EXPECT_EQ(primeira->ativos.size(), 12);

    // After "expirar" the client refreshes its session and is answered
    // again. The command and the next request reach the backend by two
    // channels, so the request is repeated until the refresh has happened.
    const QString token = conta.sessaoGuardada()->tokenAcesso;
    processo.write("expirar\n");
    processo.waitForBytesWritten();
    // Every request must succeed, including the one that meets the expired session, so the refresh
    // has to stay invisible to the caller. The loop stops at the first new token and gives up
    // after 50 requests, which the check below then reports.
    for (int i = 0; i < 50 && conta.sessaoGuardada()->tokenAcesso == token; ++i)
        ASSERT_TRUE(esperar(api.carteira()));
    EXPECT_NE(conta.sessaoGuardada()->tokenAcesso, token);

    processo.write("sair\n");
    ASSERT_TRUE(esperarAte([this] { return processo.state() == QProcess::NotRunning; }));
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processo.exitCode(), 0);
}

TEST_F(ProgramaBackendTest, RefusesADayItCannotRead)
{
    // An empty URL could also mean that the program never started, so the exit code 2 is what
    // shows a refusal.
    EXPECT_TRUE(iniciar({ QStringLiteral("--hoje"), QStringLiteral("10/03/2026") }).isEmpty());
    ASSERT_TRUE(esperarAte([this] { return processo.state() == QProcess::NotRunning; }));
    EXPECT_EQ(processo.exitCode(), 2);
}

} // namespace
