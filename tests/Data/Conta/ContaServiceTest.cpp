/*
 * Runs a ContaService against a local HTTP test server and checks both ends: the request the
 * server recorded and the session left in the store. The fixture supplies the server, the client
 * and a fixed clock, so a session's remaining validity does not depend on real time. A test
 * usually sets the answer for a path, calls the service and waits for its task with esperar. An
 * answer marked as held stays at the server until liberar, which lets a test place another call in
 * the middle of a refresh. The parsing tables call static functions and need no request.
 */
#include "Rede/ClienteHTTPQt.h"
#include "Conta/ContaService.h"

#include "Esperar.h"
#include "Segredo.h"
#include "ServidorHTTPTeste.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

const QString tokenPath = QStringLiteral("/auth/v1/token");

// The literals end in Z. Text without a zone would be read as local time, and toUTC would then
// shift it by the machine's offset.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// A token answer of the authentication service.
RespostaTeste tokenResposta(const char* acesso, const char* renovacao, const char* extra = R"("expires_in":3600)")
{
    // The tokens and the extra text are pasted in unescaped. The extra part follows a comma, so it
    // must hold at least one complete JSON member; an empty one would leave a trailing comma and
    // the body would no longer parse.
    return RespostaTeste::json(200, QByteArray(R"({"access_token":")") + acesso + R"(","refresh_token":")"
                                        + renovacao + R"(",)" + extra + "}");
}

// Works on its own copy, so an answer kept in a const table can be held for one use and stays
// unchanged there.
RespostaTeste retida(RespostaTeste r)
{
    r.retida = true;
    return r;
}

// A session store whose durable side never answers well.
class GuardaQueFalha final : public GuardaSessao {
public:
    std::optional<Sessao> ler() const override { return m_memoria.ler(); }
    TarefaGuarda gravar(const Sessao& s) override
    {
        // The memory copy is written before the failure is reported, so ler still returns the
        // session although the task says the write failed.
        m_memoria.gravar(s);
        return TarefaGuarda::pronta(falha(ErroGuarda{false, QStringLiteral("no keychain")}));
    }
    TarefaGuarda apagar() override
    {
        // Deletion follows the same pattern: gone from memory, yet reported as failed.
        m_memoria.apagar();
        return TarefaGuarda::pronta(falha(ErroGuarda{false, QStringLiteral("no keychain")}));
    }

private:
    GuardaSessaoMemoria m_memoria;
};

// Each test gets its own server, client and service. The constructor installs an empty memory
// store, and a test that needs another store calls criar again.
class ContaServiceTest : public ::testing::Test {
protected:
    ContaServiceTest() { criar(std::make_unique<GuardaSessaoMemoria>()); }

    void criar(std::unique_ptr<GuardaSessao> guarda)
    {
        // Destroys the previous service before the next one is built. Plain assignment would build
        // the new one first, and for a moment both would exist.
        conta.reset();
        // Both addresses of the environment lead to the same test server, so all requests of the
        // service land in one record.
        const Ambiente ambiente{servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste")};
        // The clock reads agora at the time of the call and not a copy made here, so it depends on
        // the fixture outliving the service.
        conta = std::make_unique<ContaService>(ambiente, cliente, std::move(guarda), [this] { return agora; });
    }

    // A stored session with `restantes` seconds of validity.
    Sessao guardarSessao(double restantes, const QString& acesso = QStringLiteral("velho"))
    {
        // Counts in milliseconds so that fractions survive: 59.9 becomes 59900 ms. A negative
        // value gives a session that has already expired.
        const Sessao s{acesso, QStringLiteral("renovacao-velha"), agora.addMSecs(qint64(restantes * 1000)),
                       QStringLiteral("u1"), QStringLiteral("ana@example.com")};
        // Goes straight to the store, so no request is made. The returned copy lets a test check
        // later that the stored session was left untouched.
        conta->guarda().gravar(s);
        return s;
    }

    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    QDateTime agora = utc("2026-05-04T15:00:00Z");
    // Declared last and therefore destroyed first, while the clock value, client and server are
    // still there.
    std::unique_ptr<ContaService> conta;
};

TEST_F(ContaServiceTest, PasswordSignInSendsTheGrantAndStoresTheSession)
{
    // The two expiry fields disagree on purpose. Counted from the fixture's clock, 60 seconds
    // would end at 15:01 on 4 May 2026, while 1780000000 is 20:26:40 UTC on 28 May, so the check
    // below can tell which one was used.
    servidor.responder("POST", tokenPath,
                       tokenResposta("novo", "renova",
                                     R"("expires_in":60,"expires_at":1780000000,"user":{"id":"u9","email":"a@b.c"})"));
    // The address is wrapped in spaces, tabs and a no-break space, which must be trimmed. The
    // password has outer spaces too, but they are part of the secret and must arrive unchanged.
    const auto r = esperar(conta->entrar(QStringLiteral(" \t\u00a0ana@example.com\t "), QStringLiteral(" s e ")));
    ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();

    ASSERT_EQ(servidor.pedidos().size(), 1);
    const PedidoGravado& p = servidor.pedidos().first();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, tokenPath);
    // Comparing the whole list also proves that no other query item was sent; the address and
    // password travel in the JSON body.
    EXPECT_EQ(p.consulta, (QList<std::pair<QString, QString>>{{QStringLiteral("grant_type"), QStringLiteral("password")}}));
    EXPECT_EQ(p.cabecalho("apikey"), "sb_publishable_teste");
    EXPECT_EQ(p.cabecalho("content-type"), "application/json");
    // There is no session yet, hence no bearer token; the request is identified by the apikey
    // header alone.
    EXPECT_FALSE(p.temCabecalho("authorization"));
    EXPECT_EQ(p.json().value(QLatin1String("email")).toString(), QStringLiteral("ana@example.com"));
    EXPECT_TRUE(mesmoSegredo(p.json().value(QLatin1String("password")).toString(), QStringLiteral(" s e ")));

    // "expires_at" wins over "expires_in".
    EXPECT_EQ(r->expiraEm, QDateTime::fromSecsSinceEpoch(1780000000, Qt::UTC));
    EXPECT_EQ(r->usuarioID, QStringLiteral("u9"));
    // Compares the complete session, so what the caller received and what was stored cannot differ
    // in any field the comparison covers.
    EXPECT_EQ(conta->sessaoGuardada(), r.valor());
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("novo")));
}

TEST_F(ContaServiceTest, TokenAnswersBecomeSessionsOrInvalidAnswers)
{
    // Passed to the parser as the current time. It equals 1767261600, so in the row with both
    // expiry fields the expected result is t itself and not t plus 5 seconds.
    const QDateTime t = utc("2026-01-01T10:00:00Z");
    struct Caso {
        const char* corpo;
        std::optional<QDateTime> expira; // empty: respostaInvalida
        std::optional<QString> email;
    };
    // A missing or null expiry falls back to 3600 seconds, and 120.5 keeps its half second as
    // 120500 ms. Unknown members are ignored, but a known member of the wrong type, such as a
    // numeric id or an expiry given as text, makes the whole answer invalid. Both tokens are
    // required.
    const std::vector<Caso> casos = {
        {R"({"access_token":"a","refresh_token":"r"})", t.addSecs(3600), std::nullopt},
        {R"({"access_token":"a","refresh_token":"r","expires_in":120.5})", t.addMSecs(120500), std::nullopt},
        {R"({"access_token":"a","refresh_token":"r","expires_at":1767261600,"expires_in":5})",
         utc("2026-01-01T10:00:00Z"), std::nullopt},
        {R"({"access_token":"a","refresh_token":"r","user":{"email":"x@y.z"},"other":[1]})", t.addSecs(3600),
         QStringLiteral("x@y.z")},
        {R"({"access_token":"a","refresh_token":"r","expires_in":null,"user":null})", t.addSecs(3600), std::nullopt},
        {R"({"access_token":"a","refresh_token":"r","user":"u"})", std::nullopt, std::nullopt},
        {R"({"access_token":"a","refresh_token":"r","user":{"id":7}})", std::nullopt, std::nullopt},
        {R"({"access_token":"a","refresh_token":"r","expires_in":"60"})", std::nullopt, std::nullopt},
        {R"({"access_token":"a"})", std::nullopt, std::nullopt},
        {R"({"refresh_token":"r"})", std::nullopt, std::nullopt},
        {R"([])", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corpo);
        const auto s = ContaService::sessaoDe(QByteArray(c.corpo), t);
        // Stops the test on a mismatch, because the branch below dereferences the expected expiry
        // and it is empty for the invalid rows.
        ASSERT_EQ(s.ok(), c.expira.has_value());
        if (s) {
            EXPECT_EQ(s->expiraEm, *c.expira);
            EXPECT_EQ(s->email, c.email);
        } else {
            EXPECT_EQ(s.erro(), ContaErro::de(ContaErro::Caso::respostaInvalida));
        }
    }
}

TEST_F(ContaServiceTest, ErrorAnswersMapToTheAccountErrors)
{
    using C = ContaErro::Caso;
    struct Caso {
        int status;
        const char* corpo;
        ContaErro esperado;
    };
    // A known code decides first and the message is the fallback. The message must be text: with a
    // numeric "msg", the text in "message" is used, and "error_description" comes before
    // "message". A body that is not a JSON object leaves just the status, so the 502 row gives no
    // credentials error although its array contains the word invalid.
    const std::vector<Caso> casos = {
        {400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})", ContaErro::de(C::credenciaisInvalidas)},
        {400, R"({"error":"invalid_grant","error_description":"Refresh Token Not Found"})", ContaErro::de(C::credenciaisInvalidas)},
        {400, R"({"error_code":"refresh_token_not_found"})", ContaErro::de(C::credenciaisInvalidas)},
        {400, R"({"error_code":"refresh_token_already_used"})", ContaErro::de(C::credenciaisInvalidas)},
        {403, R"({"error_code":"session_not_found"})", ContaErro::de(C::credenciaisInvalidas)},
        {403, R"({"error_code":"session_expired"})", ContaErro::de(C::credenciaisInvalidas)},
        {400, R"({"error_code":"email_not_confirmed"})", ContaErro::de(C::emailNaoConfirmado)},
        {422, R"({"error_code":"user_already_exists"})", ContaErro::de(C::contaJaExiste)},
        {422, R"({"error_code":"email_exists"})", ContaErro::de(C::contaJaExiste)},
        {422, R"({"error_code":"weak_password","msg":"Password should be at least 6 characters"})", ContaErro::de(C::senhaFraca)},
        {400, R"({"error_code":"email_address_invalid"})", ContaErro::de(C::emailInvalido)},
        // "error_code" wins over "error"; codes compare case-sensitively.
        {400, R"({"error_code":"weak_password","error":"invalid_grant"})", ContaErro::de(C::senhaFraca)},
        {422, R"({"error_code":"Weak_Password","msg":"m"})", ContaErro::servidor(422, QStringLiteral("m"))},
        // No known code: a 400 whose message says invalid, in any case, is a credentials error.
        {400, R"({"msg":"INVALID login"})", ContaErro::de(C::credenciaisInvalidas)},
        {401, R"({"msg":"INVALID login"})", ContaErro::servidor(401, QStringLiteral("INVALID login"))},
        {400, R"({"message":"Something else"})", ContaErro::servidor(400, QStringLiteral("Something else"))},
        {400, R"({"error_description":"d","message":"m"})", ContaErro::servidor(400, QStringLiteral("d"))},
        {429, R"({"msg":5,"message":"Too many"})", ContaErro::servidor(429, QStringLiteral("Too many"))},
        {500, "<html>oops</html>", ContaErro::servidor(500)},
        {502, R"(["invalid"])", ContaErro::servidor(502)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corpo);
        EXPECT_EQ(ContaService::erro(c.status, QByteArray(c.corpo)), c.esperado);
    }
    // Without a message from the server the description is a general sentence; with one, as in the
    // next check, the server's own text is shown.
    EXPECT_EQ(ContaErro::servidor(500).descricao(),
              QStringLiteral("The server didn’t answer. Try again in a moment."));
    EXPECT_EQ(ContaErro::servidor(401, QStringLiteral("x")).descricao(), QStringLiteral("x"));

    // Through the wire: the answer's error reaches the caller and nothing is stored.
    servidor.responder("POST", tokenPath, RespostaTeste::json(422, R"({"error_code":"weak_password","msg":"m"})"));
    // The same mapping, now reached through a real request. The 422 arrives as senhaFraca with the
    // application's own wording in place of the server's "m".
    const auto r = esperar(conta->entrar(QStringLiteral("a@b.c"), QStringLiteral("x")));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.erro().eh(C::senhaFraca));
    EXPECT_EQ(r.erro().descricao(), QStringLiteral("Choose a stronger password: at least 8 characters."));
    EXPECT_FALSE(conta->sessaoGuardada());
}

TEST_F(ContaServiceTest, TheStoredTokenServesWhileAtLeastSixtySecondsRemain)
{
    // Set once but used by both renewing rows below, so the server must repeat a single answer.
    servidor.responder("POST", tokenPath, tokenResposta("novo", "renova"));
    struct Caso {
        double restantes;
        bool renova;
    };
    // The limit is inclusive: exactly 60 seconds still serves the stored token, while 59.9 renews.
    // Rounding the remaining time up to whole seconds would get the third row wrong.
    for (const Caso c : {Caso{3600, false}, Caso{60, false}, Caso{59.9, true}, Caso{-10, true}}) {
        SCOPED_TRACE(c.restantes);
        // Overwrites whatever a renewal in the previous round stored, so the rows do not affect
        // each other.
        guardarSessao(c.restantes);
        // The server's count grows over the whole test, so each row is judged by the difference.
        const int antes = servidor.contagem("POST", tokenPath);
        const auto r = esperar(conta->tokenValido());
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(mesmoSegredo(r.valor(), c.renova ? QStringLiteral("novo") : QStringLiteral("velho")));
        EXPECT_EQ(servidor.contagem("POST", tokenPath) - antes, c.renova ? 1 : 0);
    }
    // The last row left a renewed session behind. It has to go before the answer without a session
    // can be checked.
    conta->guarda().apagar();
    const auto semSessao = esperar(conta->tokenValido());
    ASSERT_FALSE(semSessao.ok());
    EXPECT_TRUE(semSessao.erro().eh(ContaErro::Caso::semSessao));
    EXPECT_EQ(semSessao.erro().descricao(), QStringLiteral("Sign in to see your portfolio."));
}

TEST_F(ContaServiceTest, ConcurrentCallersShareOneRefresh)
{
    // With 30 seconds left the token is below the 60 second limit, so tokenValido cannot answer
    // from the store and has to refresh.
    guardarSessao(30);
    // Holding the answer keeps the refresh in flight while the other two callers arrive.
    servidor.responder("POST", tokenPath, retida(tokenResposta("novo", "renova")));
    auto a = conta->tokenValido();
    auto b = conta->tokenValido();
    // An explicit refresh joins the one already running and does not start its own.
    auto c = conta->renovar();
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    // Lets pending events run before the release, so that a mistaken second request has a chance
    // to arrive and be counted.
    passarEventos();
    servidor.liberar();
    const auto ra = esperar(a);
    const auto rb = esperar(b);
    const auto rc = esperar(c);
    ASSERT_TRUE(ra.ok() && rb.ok() && rc.ok());
    EXPECT_TRUE(mesmoSegredo(ra.valor(), QStringLiteral("novo")));
    EXPECT_TRUE(mesmoSegredo(rb.valor(), QStringLiteral("novo")));
    EXPECT_TRUE(mesmoSegredo(rc->tokenAcesso, QStringLiteral("novo")));
    // More than one request would send the same refresh token twice, which the server may refuse
    // as already used.
    EXPECT_EQ(servidor.contagem("POST", tokenPath), 1);

    const PedidoGravado p = servidor.pedidos().first();
    EXPECT_EQ(p.item(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
    EXPECT_TRUE(mesmoSegredo(p.json().value(QLatin1String("refresh_token")).toString(),
                             QStringLiteral("renovacao-velha")));
    // The refresh replaces the refresh token as well. Keeping the old one would make the next
    // renewal send a token that has been spent.
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenRenovacao, QStringLiteral("renova")));
}

TEST_F(ContaServiceTest, ARefusedRefreshSignsOutEveryWaiterWhileAServerFailureKeepsTheSession)
{
    struct Caso {
        RespostaTeste resposta;
        bool apaga;
        ContaErro esperado;
    };
    // ContaService::erro reads invalid_grant as wrong credentials, but during a refresh the
    // refusal means the session is over, so waiters get semSessao. A 503 says nothing about the
    // session: it is kept and the server's error is passed on.
    const std::vector<Caso> casos = {
        {RespostaTeste::json(400, R"({"error":"invalid_grant","error_description":"Invalid Refresh Token"})"), true,
         ContaErro::de(ContaErro::Caso::semSessao)},
        {RespostaTeste::json(503, R"({"message":"down"})"), false, ContaErro::servidor(503, QStringLiteral("down"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.status);
        // Stores a fresh session for each row, since the refused refresh in the first one deletes
        // it.
        const Sessao s = guardarSessao(10);
        servidor.responder("POST", tokenPath, retida(c.resposta));
        const int antes = servidor.contagem("POST", tokenPath);
        auto a = conta->tokenValido();
        auto b = conta->renovar();
        ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
        servidor.liberar();
        // The braces copy both errors into a list, so the loop does not refer to results that are
        // already gone. Both callers must see the same error.
        for (const auto& r : {esperar(a).erro(), esperar(b).erro()})
            EXPECT_EQ(r, FalhaConta(c.esperado));
        EXPECT_EQ(servidor.contagem("POST", tokenPath) - antes, 1);
        if (c.apaga) {
            EXPECT_FALSE(conta->sessaoGuardada());
        } else {
            EXPECT_EQ(conta->sessaoGuardada(), s);
            // The next caller tries again.
            servidor.responder("POST", tokenPath, tokenResposta("novo", "renova"));
            // A failed refresh must not be kept and handed to later callers. This call sends a
            // second request, which brings the difference to 2.
            EXPECT_TRUE(esperar(conta->tokenValido()).ok());
            EXPECT_EQ(servidor.contagem("POST", tokenPath) - antes, 2);
        }
    }
}

TEST_F(ContaServiceTest, SigningOutWhileARefreshRunsNeverStoresItsSession)
{
    // Either order of the two answers: the refresh's first, or the logout's.
    for (bool logoutPrimeiro : {true, false}) {
        SCOPED_TRACE(logoutPrimeiro);
        guardarSessao(10);
        servidor.responder("POST", tokenPath, retida(tokenResposta("ressuscitado", "r2")));
        RespostaTeste logout = RespostaTeste::json(204, {});
        // When the logout comes first it is answered at once while the refresh stays held.
        // Otherwise both answers wait for liberar.
        logout.retida = !logoutPrimeiro;
        servidor.responder("POST", QStringLiteral("/auth/v1/logout"), logout);
        const int antes = int(servidor.pedidos().size());

        auto esperando = conta->tokenValido();
        // The refresh must have reached the server before sair is called; otherwise there would be
        // nothing in flight to interrupt.
        ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
        auto saida = conta->sair();
        // The waiter learns at once that the session is gone.
        ASSERT_TRUE(esperando.concluida());
        EXPECT_TRUE(esperando.resultado()->erro().eh(ContaErro::Caso::semSessao));
        // Two new requests are expected, the refresh and the logout. Waiting for both before
        // liberar matters because a held logout has to be there to be released.
        ASSERT_TRUE(esperarAte([&] { return servidor.pedidos().size() == antes + 2; }));
        servidor.liberar();
        EXPECT_TRUE(esperar(saida).ok());
        // Gives the late refresh answer time to be delivered. Without this step the check below
        // could pass before the service had a chance to store that session.
        passarEventos();
        EXPECT_FALSE(conta->sessaoGuardada());

        const PedidoGravado logoutVisto = servidor.pedidos().last();
        EXPECT_EQ(logoutVisto.caminho, QStringLiteral("/auth/v1/logout"));
        // Signing out sends the stored token as it is, even with 10 seconds left, where
        // tokenValido would have renewed it first.
        EXPECT_TRUE(mesmoSegredo(QString::fromLatin1(logoutVisto.cabecalho("authorization")),
                                 QStringLiteral("Bearer velho")));
        EXPECT_EQ(logoutVisto.cabecalho("apikey"), "sb_publishable_teste");
    }
}

TEST_F(ContaServiceTest, ASignInDuringARefreshWinsAndAStaleRefusalDiscardsNothing)
{
    guardarSessao(10);
    // Refresh and sign-in use the same path, so the answers are handed out in order of arrival:
    // the held one to the refresh, the second to the sign-in. That is why the next wait comes
    // before entrar.
    servidor.responder("POST", tokenPath,
                       QList<RespostaTeste>{retida(tokenResposta("antigo", "r-antigo")), tokenResposta("nova", "r-nova")});
    auto esperando = conta->renovar();
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    const auto entrada = esperar(conta->entrar(QStringLiteral("b@c.d"), QStringLiteral("pw")));
    ASSERT_TRUE(entrada.ok());
    // The refresh's waiter gets the newly signed-in session.
    ASSERT_TRUE(esperando.concluida());
    EXPECT_EQ(esperando.resultado()->valor(), entrada.valor());
    servidor.liberar();
    // The late answer carrying "antigo" is delivered here and must not replace the session stored
    // by the sign-in.
    passarEventos();
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("nova")));

    // A request refused with the old token must not discard the new session.
    conta->descartarSessao(QStringLiteral("velho"));
    EXPECT_TRUE(conta->sessaoGuardada());
    // The argument is the access token that was refused. The session is dropped when it still
    // holds that token, as it does here.
    conta->descartarSessao(QStringLiteral("nova"));
    EXPECT_FALSE(conta->sessaoGuardada());
}

TEST_F(ContaServiceTest, SignOutAlwaysDeletes)
{
    // Nothing stored: no request.
    EXPECT_TRUE(esperar(conta->sair()).ok());
    // Without a stored session there is no token to revoke, so signing out succeeds locally.
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    // No network: deleted after the transport failure.
    QTcpServer livre;
    // Port 0 lets the system pick a free port. The listener is closed again after its number is
    // read, so that a connection to it finds nobody listening.
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = livre.serverPort();
    livre.close();
    const Ambiente semRede{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta)),
                           QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta)), QStringLiteral("k")};
    // A separate service is needed because the fixture's one points at the running server. Its
    // store starts with a session already in it.
    ContaService isolada(semRede, cliente,
                         std::make_unique<GuardaSessaoMemoria>(Sessao{QStringLiteral("t"), QStringLiteral("r"),
                                                                      agora.addSecs(600), {}, {}}));
    EXPECT_TRUE(esperar(isolada.sair()).ok());
    EXPECT_FALSE(isolada.sessaoGuardada());

    // Any status: deleted.
    guardarSessao(600);
    // A logout refused by the server still counts as a successful sign-out for the caller, and the
    // local session goes.
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(500, "{}"));
    EXPECT_TRUE(esperar(conta->sair()).ok());
    EXPECT_FALSE(conta->sessaoGuardada());
}

TEST_F(ContaServiceTest, SignUpSignsInOrWaitsForTheConfirmation)
{
    struct Caso {
        RespostaTeste resposta;
        bool entrou;
    };
    // A 200 without tokens, even with an empty body, means the account waits for confirmation. The
    // sign-in parser would call the same bodies invalid, so sign-up has to tell the two situations
    // apart.
    const std::vector<Caso> casos = {
        {RespostaTeste::json(200, R"({"id":"u1","email":"n@e.w","confirmation_sent_at":"2026-01-01"})"), false},
        {RespostaTeste::json(200, ""), false},
        {tokenResposta("t", "r"), true},
    };
    for (const auto& c : casos) {
        // Starts each row with an empty store, so a session found afterwards can only come from
        // this sign-up.
        conta->guarda().apagar();
        servidor.responder("POST", QStringLiteral("/auth/v1/signup"), c.resposta);
        const auto r = esperar(conta->criarConta(QStringLiteral(" n@e.w "), QStringLiteral("segredo longo")));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->entrou(), c.entrou);
        EXPECT_EQ(conta->sessaoGuardada().has_value(), c.entrou);
        if (c.entrou) {
            EXPECT_EQ(conta->sessaoGuardada(), r->sessao);
        }
        const PedidoGravado p = servidor.pedidos().last();
        // The page that the confirmation link leads to is sent as a query item, apart from the
        // credentials in the body.
        EXPECT_EQ(p.item(QStringLiteral("redirect_to")), Ambiente::paginaConfirmacao().toString());
        EXPECT_EQ(p.json().value(QLatin1String("email")).toString(), QStringLiteral("n@e.w"));
    }
    servidor.responder("POST", QStringLiteral("/auth/v1/signup"),
                       RespostaTeste::json(422, R"({"error_code":"email_exists"})"));
    const auto existe = esperar(conta->criarConta(QStringLiteral("n@e.w"), QStringLiteral("x")));
    ASSERT_FALSE(existe.ok());
    EXPECT_TRUE(existe.erro().eh(ContaErro::Caso::contaJaExiste));
}

TEST_F(ContaServiceTest, RecoverySendsTheTrimmedAddressAndReportsFailures)
{
    // The answers are used in order: the first call succeeds and the second is refused.
    servidor.responder("POST", QStringLiteral("/auth/v1/recover"),
                       QList<RespostaTeste>{RespostaTeste::json(200, "{}"),
                                            RespostaTeste::json(400, R"({"error_code":"email_address_invalid"})")});
    // Trimming removes the tab in front and the space at the end, then stops at the line break,
    // which is not among the characters it strips.
    EXPECT_TRUE(esperar(conta->recuperarSenha(QStringLiteral("\tana@example.com\n "))).ok());
    EXPECT_EQ(servidor.pedidos().last().json().value(QLatin1String("email")).toString(),
              QStringLiteral("ana@example.com\n"));
    const auto r = esperar(conta->recuperarSenha(QStringLiteral("x")));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.erro().eh(ContaErro::Caso::emailInvalido));
}

TEST_F(ContaServiceTest, ASessionTheKeychainDidNotKeepIsAnnouncedBeforeTheSignInEnds)
{
    criar(std::make_unique<GuardaQueFalha>());
    servidor.responder("POST", tokenPath, tokenResposta("t", "r"));
    QStringList avisos;
    // Connected after criar, which destroyed the earlier service, and before entrar, so that the
    // notice cannot be missed.
    QObject::connect(conta.get(), &ContaService::guardaFalhou, [&](const QString& t) { avisos.append(t); });
    bool avisadoAntes = false;
    auto tarefa = conta->entrar(QStringLiteral("a@b.c"), QStringLiteral("p"));
    // Records at the moment the task ends whether the notice had already come. Looking after
    // esperar could not show the order of the two.
    tarefa.entao([&](const Resultado<Sessao, FalhaConta>&) { avisadoAntes = avisos.count() == 1; });
    const auto r = esperar(tarefa);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(avisadoAntes);
    EXPECT_TRUE(conta->sessaoSomenteNestaExecucao());
    // Signed in for this run: the session answers from memory.
    EXPECT_EQ(conta->sessaoGuardada(), r.valor());
    // One sign-in gives exactly one notice. Its wording is left open; it just must not be empty.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_FALSE(avisos.first().isEmpty());
}

} // namespace
