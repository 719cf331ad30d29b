/*
 * Tests the rules that requests share, whatever the operation: headers, query encoding, timeouts,
 * cancellation and above all what happens after a 401. The expected path is a refusal, one token
 * refresh, one repeat with the new token, and the end of the session if the repeat is refused too.
 * Later tests hold answers back with `retida` and let them go with `liberar`, which fixes the
 * order of events when requests overlap or the account changes. The stored session is shared
 * state, so loops that use it up write it again at the start of a pass.
 */
#include "FixturaApi.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Itens = QList<std::pair<QString, QString>>;

const QString caminhoCarteira = QStringLiteral("/api/carteira-get");
// The smallest body that decodes as a portfolio. Even an empty one needs its list.
const QByteArray carteiraVazia = R"({"ativos":[]})";

// A valid write used throughout the file. Its content matters only where a test makes one of its
// numbers invalid.
Movimento venda()
{
    return Movimento { QStringLiteral("petr4"), Movimento::Tipo::venda, 10, 12.5,
        QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC) };
}

// Runs an operation to its end and keeps only success or failure.
using Operacao = std::function<Resultado<Vazio, FalhaServico>(ApiCarteiraService&)>;

template <class T> Resultado<Vazio, FalhaServico> fim(const TarefaServico<T>& t)
{
    // The value is dropped on purpose: these tests look at the request and at the error, and leave
    // the decoded records to other tests.
    const auto r = esperar(t);
    if (!r)
        return falha(r.erro());
    return Vazio {};
}

// Method and path are kept next to the call so that a test can script the answer and count the
// requests without knowing which operation it runs.
struct Alvo {
    const char* nome;
    QByteArray metodo;
    QString caminho;
    Operacao rodar;
};

// One read and one write: what holds for the request core holds for both.
std::vector<Alvo> leituraEEscrita()
{
    return {
        { "read", "GET", caminhoCarteira, [](ApiCarteiraService& a) { return fim(a.carteira()); } },
        { "write", "POST", QStringLiteral("/api/carteira-aporte"),
            [](ApiCarteiraService& a) { return fim(a.registrar(venda())); } },
    };
}

// Adds nothing to the fixture, but gives these tests a group name of their own.
class ApiNucleoTest : public FixturaApi { };

// Looks at each request twice: as the client hands it over, where the timeout and the exact list
// of headers are visible, and as the server receives it.
TEST_F(ApiNucleoTest, RequestsGoUnderTheApiPrefixWithTheBearerTokenAndNoOtherHeader)
{
    servidor.responder("GET", caminhoCarteira, RespostaTeste::json(200, carteiraVazia));
    servidor.responder("POST", QStringLiteral("/api/carteira-aporte"), RespostaTeste::json(204, ""));
    for (const Alvo& a : leituraEEscrita()) {
        SCOPED_TRACE(a.nome);
        const int antes = int(espiao.pedidos().size());
        const auto r = a.rodar(*api);
        ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();
        ASSERT_EQ(espiao.pedidos().size(), antes + 1);

        const PedidoHTTP& feito = espiao.pedidos().last();
        // Compared in encoded form against the server's base address, so a doubled slash or a
        // missing prefix would show.
        EXPECT_EQ(feito.url.toString(QUrl::FullyEncoded), servidor.base().toString() + a.caminho);
        EXPECT_FALSE(feito.url.hasQuery());
        EXPECT_EQ(feito.metodo, a.metodo);
        EXPECT_EQ(feito.tempo, std::chrono::milliseconds(30'000));
        const bool comCorpo = a.metodo != "GET";
        // The exact count rules out additional headers: one for the read and two for the write. It
        // also makes the fixed positions used below valid.
        ASSERT_EQ(feito.cabecalhos.size(), comCorpo ? 2 : 1);
        EXPECT_EQ(feito.cabecalhos.at(0).first, "Authorization");
        EXPECT_TRUE(portador(feito.cabecalhos.at(0).second, "acesso-1"));
        if (comCorpo) {
            EXPECT_EQ(feito.cabecalhos.at(1),
                (std::pair<QByteArray, QByteArray>("Content-Type", "application/json")));
        }

        const PedidoGravado& visto = servidor.pedidos().last();
        EXPECT_EQ(visto.caminho, a.caminho);
        EXPECT_TRUE(visto.consultaBruta.isEmpty());
        EXPECT_TRUE(portador(visto.cabecalho("authorization"), "acesso-1"));
        // A read must not announce a content type, since it has no body.
        EXPECT_EQ(visto.temCabecalho("content-type"), comCorpo);
        // This key belongs to the hosted table only and must not go to the application's own
        // paths.
        EXPECT_FALSE(visto.temCabecalho("apikey"));
        EXPECT_EQ(visto.corpo.isEmpty(), !comCorpo);
    }
}

TEST_F(ApiNucleoTest, QueryValuesArriveExactlyAsGiven)
{
    servidor.responder(
        "GET", QStringLiteral("/api/tickers-list"), RespostaTeste::json(200, R"({"stocks":[]})"));
    servidor.responder(
        "GET", QStringLiteral("/api/news-feed"), RespostaTeste::json(200, R"({"artigos":[]})"));
    // Holds the characters that have a meaning in a query, a letter outside ASCII, and a literal
    // "%20" that must not be decoded into a space or encoded in a way that the server can't undo.
    const QString texto = QStringLiteral("a+b c&d=e#f%20/ç?");

    ASSERT_TRUE(esperar(api->tickers(texto)).ok());
    // Kept as a copy, because the next call adds another request to the record.
    const PedidoGravado busca = servidor.pedidos().last();
    EXPECT_EQ(busca.consulta, (Itens { { QStringLiteral("search"), texto } }));
    // "+" goes out escaped, or a server would read it as a space.
    EXPECT_TRUE(busca.consultaBruta.contains("%2B")) << busca.consultaBruta.toStdString();
    // Looks at the raw query: the decoded comparison above can't show how the plus sign was
    // written.
    EXPECT_FALSE(busca.consultaBruta.contains('+'));

    FiltroNoticias filtro;
    filtro.escopo = FiltroNoticias::Escopo::mercado;
    filtro.busca = QStringLiteral("vale+3");
    // The two tags travel as one parameter, joined by a comma, and not as a repeated one.
    filtro.tags = { QStringLiteral("a"), QStringLiteral("b") };
    filtro.pagina = 2;
    ASSERT_TRUE(esperar(api->noticias(filtro)).ok());
    const PedidoGravado feed = servidor.pedidos().last();
    // The order is part of the check: limit and page come first, then the filters.
    EXPECT_EQ(feed.consulta,
        (Itens { { QStringLiteral("limit"), QStringLiteral("20") },
            { QStringLiteral("page"), QStringLiteral("2") },
            { QStringLiteral("escopo"), QStringLiteral("mercado") },
            { QStringLiteral("q"), QStringLiteral("vale+3") },
            { QStringLiteral("tags"), QStringLiteral("a,b") } }));
    EXPECT_TRUE(feed.consultaBruta.contains("q=vale%2B3")) << feed.consultaBruta.toStdString();
}

// After a 401 the request is sent once more with a fresh token, and the caller sees only the
// success. This must hold for writes too, whose body has to be kept for the repeat.
TEST_F(ApiNucleoTest, A401IsRefreshedOnceAndRepeatedWithTheNewToken)
{
    servidor.responder("POST", tokenPath(), tokenNovo());
    // The answers are given in order, so the first request is refused and the second accepted.
    servidor.responder("GET", caminhoCarteira,
        { RespostaTeste::json(401, R"({"error":"unauthorized"})"), RespostaTeste::json(200, carteiraVazia) });
    servidor.responder("POST", QStringLiteral("/api/carteira-aporte"),
        { RespostaTeste::json(401, "{}"), RespostaTeste::json(200, "") });
    for (const Alvo& a : leituraEEscrita()) {
        SCOPED_TRACE(a.nome);
        // The first pass leaves the new token in the store. Without this reset the second pass
        // would start with "acesso-2" and the check of its first request would fail.
        conta->guarda().gravar(sessaoInicial());
        const int tokens = servidor.contagem("POST", tokenPath());
        const auto r = a.rodar(*api);
        ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();

        const auto feitos = servidor.pedidos(a.metodo, a.caminho);
        ASSERT_EQ(feitos.size(), 2);
        EXPECT_TRUE(portador(feitos.at(0).cabecalho("authorization"), "acesso-1"));
        EXPECT_TRUE(portador(feitos.at(1).cabecalho("authorization"), "acesso-2"));
        // The repeat must send the same body. An empty or changed one would be accepted by the
        // test server and lose the user's entry.
        EXPECT_EQ(feitos.at(0).corpo, feitos.at(1).corpo);
        EXPECT_EQ(servidor.contagem("POST", tokenPath()), tokens + 1);
        const PedidoGravado renovacao = servidor.pedidos("POST", tokenPath()).last();
        EXPECT_EQ(renovacao.item(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
        // The refresh uses the stored refresh token, not the access token that was just refused.
        EXPECT_TRUE(
            mesmoSegredo(renovacao.json().value(u"refresh_token").toString(), QStringLiteral("renovacao-1")));
        // The new token must also be stored, or the next request would start with the refused one
        // again.
        EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("acesso-2")));
    }
}

// A fresh token that is refused as well shows that another refresh would not help. The session is
// deleted and the user has to sign in, which also keeps the request from looping.
TEST_F(ApiNucleoTest, A401ToTheRepeatDeletesTheSessionAndSendsNoThirdRequest)
{
    servidor.responder("POST", tokenPath(), tokenNovo());
    for (const Alvo& a : leituraEEscrita()) {
        SCOPED_TRACE(a.nome);
        conta->guarda().gravar(sessaoInicial());
        // A single answer stays in place for later requests, so both the first try and its repeat
        // are refused.
        servidor.responder(a.metodo, a.caminho, RespostaTeste::json(401, R"({"error":"unauthorized"})"));
        const auto r = a.rodar(*api);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.erro().semSessao());
        EXPECT_EQ(r.erro().descricao(), QStringLiteral("Sign in to see your portfolio."));
        EXPECT_EQ(servidor.contagem(a.metodo, a.caminho), 2);
        EXPECT_FALSE(conta->sessaoGuardada());
        // Lets pending events run, so that a third request still waiting to be sent would be
        // counted by the next check.
        passarEventos();
        EXPECT_EQ(servidor.contagem(a.metodo, a.caminho), 2);
    }
    // One refresh for each of the two operations, and none after the second refusal.
    EXPECT_EQ(servidor.contagem("POST", tokenPath()), 2);
}

// When the refresh itself fails, there is no new token to repeat with. The caller gets the refresh
// error and not the 401 that led to it.
TEST_F(ApiNucleoTest, ARefusedRefreshEndsTheRequestWithTheRefreshError)
{
    struct Caso {
        RespostaTeste renovacao;
        FalhaServico esperado;
        bool sessaoFica;
    };
    // An unavailable server says nothing about the token, so the session stays for a later try.
    // "invalid_grant" means that the refresh token is no longer accepted, so keeping the session
    // would be of no use.
    const std::vector<Caso> casos = {
        { RespostaTeste::json(503, R"({"msg":"down"})"), ContaErro::servidor(503, QStringLiteral("down")),
            true },
        { RespostaTeste::json(400, R"({"error":"invalid_grant"})"), ContaErro::Caso::semSessao, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.renovacao.status);
        conta->guarda().gravar(sessaoInicial());
        servidor.responder("POST", tokenPath(), c.renovacao);
        servidor.responder("GET", caminhoCarteira, RespostaTeste::json(401, "{}"));
        const int antes = servidor.contagem("GET", caminhoCarteira);
        const auto r = esperar(api->carteira());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.erro(), c.esperado);
        // One request only: the portfolio is not asked for again after a failed refresh.
        EXPECT_EQ(servidor.contagem("GET", caminhoCarteira), antes + 1);
        EXPECT_EQ(conta->sessaoGuardada().has_value(), c.sessaoFica);
    }
}

// Only a 401 starts a refresh. Other refusals go straight to the caller, after one request and
// with the session untouched.
TEST_F(ApiNucleoTest, RefusedAnswersAreNotRetriedAndBecomeTheMappedError)
{
    struct Caso {
        int status;
        QByteArray corpo;
    };
    // The bodies vary as well: a code, nothing, a readable text and an HTML page. An error body
    // that isn't JSON must still give an error with its status.
    const std::vector<Caso> casos = {
        { 403, R"({"error":"forbidden_here"})" },
        { 404, "" },
        { 409, R"({"error":"Already there"})" },
        { 429, R"({"error":"rate_limit"})" },
        { 500, "<html>boom</html>" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        servidor.responder("GET", caminhoCarteira, RespostaTeste::json(c.status, c.corpo));
        const int antes = servidor.contagem("GET", caminhoCarteira);
        const auto r = esperar(api->carteira());
        ASSERT_FALSE(r.ok());
        ASSERT_TRUE(r.erro().api());
        // The mapping is used to build the expectation, so this checks that it gets the right
        // status and body, not what it makes of them.
        EXPECT_EQ(*r.erro().api(), ApiErro::daResposta(c.status, c.corpo));
        EXPECT_EQ(servidor.contagem("GET", caminhoCarteira), antes + 1);
    }
    EXPECT_EQ(servidor.contagem("POST", tokenPath()), 0);
    EXPECT_TRUE(conta->sessaoGuardada());
}

// The missing session is noticed before a request is built, so the server never sees one without a
// token. The hosted table is included because it is reached by a different path.
TEST_F(ApiNucleoTest, WithoutASessionNothingIsSent)
{
    conta->guarda().apagar();
    const std::vector<std::pair<const char*, Operacao>> operacoes = {
        { "read", [](ApiCarteiraService& a) { return fim(a.carteira()); } },
        { "write", [](ApiCarteiraService& a) { return fim(a.registrar(venda())); } },
        { "hosted table", [](ApiCarteiraService& a) { return fim(a.mercado()); } },
    };
    for (const auto& [nome, rodar] : operacoes) {
        SCOPED_TRACE(nome);
        const auto r = rodar(*api);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.erro().semSessao());
    }
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

// JSON has no form for infinity or for a value that is not a number. Such a body is refused with
// the name of the field at fault, before the session is looked at or anything is sent.
TEST_F(ApiNucleoTest, ABodyWithANumberJsonCannotHoldIsRefusedBeforeSending)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Movimento semPreco = venda();
    // Only the price is changed, so the reported field can't be any other.
    semPreco.preco = inf;
    struct Caso {
        const char* caminho;
        Operacao rodar;
    };
    const std::vector<Caso> casos = {
        { "fator",
            [nan](ApiCarteiraService& a) { return fim(a.ajustarEvento(QStringLiteral("MGLU3"), nan)); } },
        { "preco", [semPreco](ApiCarteiraService& a) { return fim(a.registrar(semPreco)); } },
        { "patrimonio",
            [inf](ApiCarteiraService& a) {
                // Negative infinity is covered too, so a check against the positive one alone
                // would not pass.
                return fim(a.salvarMetas(MudancaPatrimonio::definir(-inf), std::nullopt));
            } },
        { "renda_mensal",
            [nan](ApiCarteiraService& a) {
                // The first goal is left as it is, so the error has to name the second one.
                return fim(a.salvarMetas(
                    MudancaPatrimonio::manter(), std::nullopt, MudancaPatrimonio::definir(nan)));
            } },
    };
    // An expired token would be refreshed first if the body were not checked before.
    conta->guarda().gravar(Sessao { QStringLiteral("a"), QStringLiteral("r"), agora.addSecs(-5), {}, {} });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        const auto r = c.rodar(*api);
        ASSERT_FALSE(r.ok());
        ASSERT_TRUE(r.erro().leitura());
        EXPECT_EQ(r.erro().leitura()->tipo, Json::Erro::Tipo::numeroNaoFinito);
        // The field name is what lets a maintainer or a form find the wrong value.
        EXPECT_EQ(r.erro().leitura()->caminho, QString::fromLatin1(c.caminho));
    }
    // No refresh either, although the stored token has expired. The body is therefore checked
    // before the token.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

// A read exists for its answer, so it fails when the body can't be decoded. A write has already
// happened by then, and reporting a failure could lead the user to enter it twice.
TEST_F(ApiNucleoTest, AnAnswerThatDoesNotDecodeFailsAReadButNotAWrite)
{
    struct Caso {
        int status;
        QByteArray corpo;
        bool leituraLe;
    };
    // Only the first body is a valid portfolio. The others are empty, cut short, null, of the
    // wrong type or not JSON, and they come with 200, 201 and 204.
    const std::vector<Caso> casos = {
        { 200, carteiraVazia, true },
        { 200, "", false },
        { 204, "", false },
        { 200, "{\"ativos\":[", false },
        { 200, "null", false },
        { 200, R"({"ativos":"no"})", false },
        { 201, "not json at all", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corpo.toStdString());
        servidor.responder("GET", caminhoCarteira, RespostaTeste::json(c.status, c.corpo));
        servidor.responder(
            "POST", QStringLiteral("/api/carteira-aporte"), RespostaTeste::json(c.status, c.corpo));
        const auto leitura = esperar(api->carteira());
        EXPECT_EQ(leitura.ok(), c.leituraLe);
        if (!leitura) {
            // The failure must be of the decoding kind, not a refusal, since the status was a
            // success.
            EXPECT_TRUE(leitura.erro().leitura()) << leitura.erro().descricao().toStdString();
        }
        const auto escrita = esperar(api->registrar(venda()));
        EXPECT_TRUE(escrita.ok());
    }
}

// A request that ran out of time may still have reached the server, so it is not repeated on its
// own. The caller gets the transport error as it is.
TEST_F(ApiNucleoTest, ATimeOutReachesTheCallerUnchangedAndIsNotRetried)
{
    espiao.tempoReal = std::chrono::milliseconds(150);
    // The answer is held and never released in this test, so only the timeout can end the request.
    // The 150 milliseconds set above keep the wait short.
    servidor.responder("GET", caminhoCarteira, retida(RespostaTeste::json(200, carteiraVazia)));
    const auto r = esperar(api->carteira());
    ASSERT_FALSE(r.ok());
    ASSERT_TRUE(r.erro().transporte());
    EXPECT_EQ(r.erro().transporte()->tipo, ErroHTTP::Tipo::tempoEsgotado);
    EXPECT_EQ(servidor.contagem("GET", caminhoCarteira), 1);
    EXPECT_TRUE(conta->sessaoGuardada());
}

TEST_F(ApiNucleoTest, CancellingAnOperationAbortsItsRequest)
{
    servidor.responder("GET", caminhoCarteira, retida(RespostaTeste::json(200, carteiraVazia)));
    const auto t = api->carteira();
    // Waits until the server holds the answer, so that the cancellation meets a request under way
    // and not one still to be sent.
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    t.cancelar();
    // The task ends at once with a result of its own, without waiting for the server.
    ASSERT_TRUE(t.concluida());
    EXPECT_TRUE(t.resultado()->erro().cancelada());
    // The late answer is let go only now. The last check shows that it can't replace the result of
    // a cancelled task.
    servidor.liberar();
    passarEventos();
    EXPECT_TRUE(t.resultado()->erro().cancelada());
}

// The task must keep alive what it needs, so a caller may drop the service while an answer is
// outstanding.
TEST_F(ApiNucleoTest, AnOperationOutlivesItsServiceObject)
{
    servidor.responder("GET", caminhoCarteira, retida(RespostaTeste::json(200, carteiraVazia)));
    const auto t = api->carteira();
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    // Destroys the service while the server still holds the answer, which is the moment when a
    // callback could reach an object that is gone.
    api.reset();
    servidor.liberar();
    const auto r = esperar(t);
    EXPECT_TRUE(r.ok());
}

// Two requests refused at about the same time must wait for the same refresh. A second one would
// spend a refresh token that the first has already replaced.
TEST_F(ApiNucleoTest, ConcurrentRefusalsShareOneRefreshAndEachRepeatsOnce)
{
    const QString caminhoProventos = QStringLiteral("/api/proventos-eventos");
    // Answers by token and not by order, because the two requests and their repeats may arrive in
    // any sequence. The inner function copies the body, since it is called after this one has
    // returned.
    auto porToken = [](const QByteArray& corpo) {
        return [corpo](const PedidoGravado& p) {
            return p.cabecalho("authorization") == "Bearer acesso-2" ? RespostaTeste::json(200, corpo)
                                                                     : RespostaTeste::json(401, "{}");
        };
    };
    servidor.responderCom("GET", caminhoCarteira, porToken(carteiraVazia));
    servidor.responderCom("GET", caminhoProventos, porToken(R"({"eventos":[]})"));
    // The refresh is held so that both refusals arrive while it is still running.
    servidor.responder("POST", tokenPath(), retida(tokenNovo()));

    const auto a = api->carteira();
    const auto b = api->proventos();
    // Both refusals have reached the service before the refresh answers.
    ASSERT_TRUE(esperarAte([&] { return espiao.concluidos() == 2 && servidor.retidas() == 1; }));
    servidor.liberar();
    EXPECT_TRUE(esperar(a).ok());
    EXPECT_TRUE(esperar(b).ok());
    // Five requests in total: two first tries, one refresh and two repeats.
    EXPECT_EQ(servidor.contagem("POST", tokenPath()), 1);
    EXPECT_EQ(servidor.contagem("GET", caminhoCarteira), 2);
    EXPECT_EQ(servidor.contagem("GET", caminhoProventos), 2);
}

// A refusal may concern a token that another request has replaced in the meantime. The stored one
// is then newer, so it is tried directly, without spending a refresh.
TEST_F(ApiNucleoTest, ALateRefusalOfAReplacedTokenRepeatsWithTheStoredOneWithoutRefreshing)
{
    const QString caminhoProventos = QStringLiteral("/api/proventos-eventos");
    servidor.responderCom("GET", caminhoProventos, [](const PedidoGravado& p) {
        if (p.cabecalho("authorization") == "Bearer acesso-2")
            return RespostaTeste::json(200, R"({"eventos":[]})");
        // Refused with the old token, but only after the other request's refresh.
        return retida(RespostaTeste::json(401, "{}"));
    });
    servidor.responder("GET", caminhoCarteira,
        { RespostaTeste::json(401, R"({"error":"unauthorized"})"), RespostaTeste::json(200, carteiraVazia) });
    servidor.responder("POST", tokenPath(), tokenNovo());

    const auto atrasada = api->proventos();
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    // Runs completely while the first request is still waiting: refused, refreshed and repeated.
    // The store then holds "acesso-2".
    ASSERT_TRUE(esperar(api->carteira()).ok());
    EXPECT_EQ(servidor.contagem("POST", tokenPath()), 1);
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("acesso-2")));

    // The old refusal arrives now, after the token it was about has been replaced.
    servidor.liberar();
    const auto r = esperar(atrasada);
    ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();
    const auto feitos = servidor.pedidos("GET", caminhoProventos);
    ASSERT_EQ(feitos.size(), 2);
    EXPECT_TRUE(portador(feitos.at(0).cabecalho("authorization"), "acesso-1"));
    EXPECT_TRUE(portador(feitos.at(1).cabecalho("authorization"), "acesso-2"));
    EXPECT_EQ(servidor.contagem("POST", tokenPath()), 1); // no second refresh
    // The refresh token is still the one from the single refresh, so the late refusal has not
    // touched the session.
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenRenovacao, QStringLiteral("renovacao-2")));
}

// A request refused after its account signed out and another signed in
// goes no further: its body never reaches the server with the other
// account's token, and the other account's session stays.
TEST_F(ApiNucleoTest, ARefusedRequestIsNeverRepeatedForAnotherAccount)
{
    const QString caminho = QStringLiteral("/api/notificacoes-preferencias");
    // The answer to a sign-in by a different user. The id "u2" is how the test later tells whose
    // session is stored.
    const RespostaTeste outraConta = RespostaTeste::json(200,
        R"({"access_token":"acesso-b","refresh_token":"renovacao-b","expires_in":3600,)"
        R"("user":{"id":"u2","email":"bia@example.com"}})");
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    // The account can change at two moments: while the refusal is still on its way, or after it,
    // while the refresh is running.
    enum class Quando { antesDaRecusa, duranteARenovacao };
    for (Quando quando : { Quando::antesDaRecusa, Quando::duranteARenovacao }) {
        SCOPED_TRACE(int(quando));
        conta->guarda().gravar(sessaoInicial());
        // The count goes on across both passes, so each compares with its own starting point.
        const int antes = servidor.contagem("PUT", caminho);
        const RespostaTeste recusa = RespostaTeste::json(401, "{}");
        if (quando == Quando::antesDaRecusa) {
            servidor.responder("PUT", caminho, retida(recusa));
            servidor.responder("POST", tokenPath(), outraConta);
        } else {
            servidor.responder("PUT", caminho, recusa);
            // The order matters: the refresh asks first and is held, so the sign-in that follows
            // gets the second answer, the one for the other account.
            servidor.responder("POST", tokenPath(), { retida(tokenNovo()), outraConta });
        }

        const auto t = api->salvarPreferenciasNotificacao({ { PrefNotificacoes::Chave::proventos, false } });
        // One held answer in either case: the refusal in the first pass and the refresh in the
        // second.
        ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
        // Only the first pass signs out explicitly. In the second the new sign-in replaces the
        // session by itself.
        if (quando == Quando::antesDaRecusa) {
            ASSERT_TRUE(esperar(conta->sair()).ok());
        }
        ASSERT_TRUE(esperar(conta->entrar(QStringLiteral("bia@example.com"), QStringLiteral("certa"))).ok());
        if (quando == Quando::antesDaRecusa)
            servidor.liberar();

        // In the second pass the refresh is still held here, so the request has to end without
        // waiting for its answer.
        const auto r = esperar(t);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.erro().semSessao());
        passarEventos();
        const auto feitos = servidor.pedidos("PUT", caminho);
        // One new request only, sent with the old account's token. A repeat would have stored the
        // first user's preferences in the second user's account.
        ASSERT_EQ(feitos.size(), antes + 1);
        EXPECT_TRUE(portador(feitos.last().cabecalho("authorization"), "acesso-1"));
        ASSERT_TRUE(conta->sessaoGuardada());
        EXPECT_EQ(conta->sessaoGuardada()->usuarioID, QStringLiteral("u2"));
        // Releases the refresh still held in the second pass. In the first pass the refusal has
        // already been let go.
        servidor.liberar();
    }
}

// The repeat of one request is refused late, after another request's
// refresh stored a newer session of the same account: that session stays,
// and the late request fails as refused, not as signed out.
TEST_F(ApiNucleoTest, ALateRefusalOfARepeatKeepsTheNewerSessionOfTheSameAccount)
{
    const QString caminhoProventos = QStringLiteral("/api/proventos-eventos");
    // The first try is refused at once, which starts a refresh. Its repeat with "acesso-2" is
    // refused too, but that answer is held until a newer session exists.
    servidor.responderCom("GET", caminhoCarteira, [](const PedidoGravado& p) {
        const RespostaTeste recusa = RespostaTeste::json(401, R"({"error":"unauthorized"})");
        return p.cabecalho("authorization") == "Bearer acesso-2" ? retida(recusa) : recusa;
    });
    servidor.responderCom("GET", caminhoProventos, [](const PedidoGravado& p) {
        return p.cabecalho("authorization") == "Bearer acesso-3" ? RespostaTeste::json(200, R"({"eventos":[]})")
                                                                 : RespostaTeste::json(401, "{}");
    });
    // One answer for each refresh, in order: the first serves the portfolio request and the second
    // the other one.
    servidor.responder("POST", tokenPath(), { tokenNovo("acesso-2"), tokenNovo("acesso-3") });

    const auto atrasada = api->carteira();
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; })); // its repeat, with acesso-2
    // Starts with "acesso-2", is refused, and refreshes to "acesso-3", which is accepted. All of
    // this happens while the repeat above is still waiting.
    ASSERT_TRUE(esperar(api->proventos()).ok());
    ASSERT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("acesso-3")));

    servidor.liberar();
    const auto r = esperar(atrasada);
    ASSERT_FALSE(r.ok());
    // The user is still signed in, so the error must not ask for a new sign-in. It carries the 401
    // instead.
    EXPECT_FALSE(r.erro().semSessao());
    EXPECT_TRUE(r.erro().ehStatus({ 401 }));
    ASSERT_TRUE(conta->sessaoGuardada());
    // Deleting the session on any refused repeat would sign the user out although "acesso-3"
    // works.
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("acesso-3")));
    // The late request is not tried a third time, even though a newer token is at hand.
    EXPECT_EQ(servidor.contagem("GET", caminhoCarteira), 2);
}

// The hosted table is read outside the application's prefix, with an additional key, a shorter
// timeout and plain error handling: a 401 there neither refreshes the token nor ends the session.
TEST_F(ApiNucleoTest, TheHostedTableCarriesItsKeyAndNeverRefreshes)
{
    const QString caminho = QStringLiteral("/rest/v1/intel_cache");
    // Scripted although it should not be used: a mistaken refresh would then succeed and show up
    // in the count at the end.
    servidor.responder("POST", tokenPath(), tokenNovo());
    servidor.responder("GET", caminho,
        RespostaTeste::json(200,
            R"([{"key":"selic_atual","payload":{"valor":10.5}},)"
            R"({"key":"usd_brl","payload":{"valor":5.1}}])"));
    const auto r = esperar(api->mercado());
    ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();
    EXPECT_EQ(r->selic, 10.5);
    EXPECT_EQ(r->dolar, 5.1);

    const PedidoHTTP& feito = espiao.pedidos().last();
    EXPECT_EQ(feito.metodo, "GET");
    EXPECT_EQ(feito.tempo, std::chrono::milliseconds(20'000));
    EXPECT_FALSE(feito.corpo.has_value());
    const PedidoGravado visto = servidor.pedidos().last();
    // The columns and the list of keys are fixed by the service. The answer above holds two of the
    // five keys, which is enough for the read to succeed.
    EXPECT_EQ(visto.consulta,
        (Itens { { QStringLiteral("select"), QStringLiteral("key,payload") },
            { QStringLiteral("key"),
                QStringLiteral("in.(selic_atual,ipca_12m,usd_brl,ifix_dy_12m,ibov_acum_2026)") } }));
    EXPECT_EQ(visto.cabecalho("apikey"), "sb_publishable_teste");
    EXPECT_TRUE(portador(visto.cabecalho("authorization"), "acesso-1"));
    EXPECT_FALSE(visto.temCabecalho("content-type"));

    struct Caso {
        RespostaTeste resposta;
        std::optional<FalhaServico> esperado; // empty: some decoding failure
    };
    // For refusals only the status is kept, and the text in the body is ignored. The last two
    // bodies are a row without its payload and an object in place of the list, and both fail to
    // decode.
    const std::vector<Caso> casos = {
        { RespostaTeste::json(401, R"({"error":"rate_limit","code":"x"})"),
            FalhaServico(ApiErro::http(401)) },
        { RespostaTeste::json(500, R"({"error":"Broken table"})"), FalhaServico(ApiErro::http(500)) },
        { RespostaTeste::json(200, R"([{"key":"selic_atual"}])"), std::nullopt },
        { RespostaTeste::json(200, R"({"key":"selic_atual","payload":{}})"), std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta.corpo.toStdString());
        servidor.responder("GET", caminho, c.resposta);
        const int antes = servidor.contagem("GET", caminho);
        const auto f = esperar(api->mercado());
        ASSERT_FALSE(f.ok());
        if (c.esperado) {
            EXPECT_EQ(f.erro(), *c.esperado);
        } else {
            EXPECT_TRUE(f.erro().leitura());
        }
        // One request for each case, the 401 included.
        EXPECT_EQ(servidor.contagem("GET", caminho), antes + 1);
    }
    EXPECT_EQ(servidor.contagem("POST", tokenPath()), 0);
    // The session is unchanged after the 401, so other requests can go on with the same token.
    EXPECT_TRUE(mesmoSegredo(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("acesso-1")));
}

} // namespace
