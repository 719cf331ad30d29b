#include "Api/ApiCarteiraService.h"
#include "Conta/EntrarComProvedor.h"
#include "FixturaStore.h"
#include "RetornoProvedor.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Modo = CarteiraStore::Modo;
using Chave = PrefNotificacoes::Chave;
using Amostras::carteira;
using Amostras::metas;
using Amostras::noticias;
using Amostras::proventos;

// A token answer of the authentication service for the user `u2`.
RespostaTeste tokenDe(const QByteArray& acesso, const char* email = "bia@example.com")
{
    // Both arguments are pasted into the JSON unescaped, so neither may hold a quote or a
    // backslash. The user id and the refresh token are the same in each answer; tests tell
    // sessions apart by the access token.
    return RespostaTeste::json(200,
        R"({"access_token":")" + acesso + R"(","refresh_token":"r2","expires_in":3600,)"
            + R"("user":{"id":"u2","email":")" + email + R"("}})");
}

// An access token whose claims name the sign-in provider.
QByteArray tokenComProvedor(const char* provedor)
{
    // The provider sits under `app_metadata`, inside the token itself and not in the answer around
    // it, so the store can learn it only by reading the claims.
    const QByteArray claims = QByteArray(R"({"sub":"u2","app_metadata":{"provider":")") + provedor + R"("}})";
    // A JWT is three parts joined by dots, and its middle part must be base64url without padding:
    // plain Base64 could bring in `+`, `/` or `=`. The last part is just a word, so the token only
    // suits code that reads claims without verifying a signature.
    return "eyJhbGciOiJIUzI1NiJ9."
        + claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".assinatura";
}

// Adds two starting points to the shared fixture: an account that answers over HTTP, for tests
// that go through a real sign-in, and a demo that is already loaded, for tests that leave it or
// are refused by it.
class CarteiraStoreConta : public FixturaStore {
protected:
    // The API of the account `u2` on the local server.
    void servirConta(const QByteArray& carteiraJson = R"({"ativos":[{"ticker":"BBAS3","qtd":10}]})",
        bool proventosFalham = false)
    {
        // An answer stays registered for repeated requests, and registering the same method and
        // path again replaces it. Tests use this to call the helper first and then override one
        // path, or to call it again to make a failing section work.
        servidor.responder(
            "GET", QStringLiteral("/api/carteira-get"), RespostaTeste::json(200, carteiraJson));
        // Failing the dividends alone gives a partly successful load: the portfolio is published
        // while its dividends carry an error.
        servidor.responder("GET", QStringLiteral("/api/proventos-eventos"),
            proventosFalham
                ? RespostaTeste::json(500, "{}")
                : RespostaTeste::json(200, R"({"eventos":[{"ticker":"BBAS3","valor_total":3.5}]})"));
        // News and goals answer with empty but valid bodies, so these two sections add no error of
        // their own to the load.
        servidor.responder(
            "GET", QStringLiteral("/api/news-feed"), RespostaTeste::json(200, R"({"artigos":[]})"));
        servidor.responder(
            "GET", QStringLiteral("/api/carteira-metas"), RespostaTeste::json(200, R"({"alocacao":{}})"));
    }

    // A demo store that has loaded its sample portfolio, dividends and goals.
    CarteiraStore& demoCarregada()
    {
        // The load is started first and its four requests are answered afterwards. The signal
        // counters are then set to zero, so a test counts only what it causes itself. The wait
        // uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        auto& s = criar(Modo::demonstracao);
        const auto t = s.carregar();
        responderCarga(
            *demos.first(), carteira({ "DEMO3" }), proventos({ "DEMO3" }), noticias({ "Demo" }), metas(1));
        EXPECT_TRUE(esperar(t));
        sinais.zerar();
        return s;
    }
};

// A refused sign-in must be free of side effects: the mode, the service, the address and the
// positions are those of the demo, and no session change is announced.
TEST_F(CarteiraStoreConta, AWrongPasswordLeavesTheStoreAsItWas)
{
    auto& s = demoCarregada();
    servidor.responder("POST", QStringLiteral("/auth/v1/token"),
        RespostaTeste::json(
            400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})"));
    const auto r = esperar(s.entrar(QStringLiteral("bia@example.com"), QStringLiteral("errada")));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.erro().eh(ContaErro::Caso::credenciaisInvalidas));
    EXPECT_EQ(s.modo(), Modo::demonstracao);
    // Compares addresses, not contents: the store must still hold the very same service object, so
    // it may not swap services before the token is granted.
    EXPECT_EQ(&s.service(), demos.first().get());
    EXPECT_FALSE(s.email());
    EXPECT_EQ(s.carteira(), carteira({ "DEMO3" }));
    EXPECT_EQ(sinais["sessaoMudou"], 0);
}

// The demo's positions and dividends never show as the account's, nor reach
// its snapshot, even when the account's dividends fail to load.
TEST_F(CarteiraStoreConta, SigningInFromTheDemoClearsTheDemoFirst)
{
    auto& s = demoCarregada();
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), tokenDe("acesso-2"));
    servirConta(R"({"ativos":[{"ticker":"BBAS3","qtd":10}]})", true);
    RespostaTeste retida = RespostaTeste::json(200, R"({"ativos":[{"ticker":"BBAS3","qtd":10}]})");
    // The held answer keeps the load open between the accepted sign-in and the first data. In that
    // gap leftovers of the demo would show, so the checks below run there.
    retida.retida = true;
    servidor.responder("GET", QStringLiteral("/api/carteira-get"), retida);

    const auto t = s.entrar(QStringLiteral("bia@example.com"), QStringLiteral("certa"));
    // Once the server holds the portfolio request, the token was accepted and the new load is
    // running. Checking the mode before this point would race with the sign-in.
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    EXPECT_EQ(s.modo(), Modo::conta);
    EXPECT_EQ(s.email(), QStringLiteral("bia@example.com"));
    EXPECT_TRUE(s.carteira().ativos.isEmpty());
    EXPECT_FALSE(s.temDados());
    EXPECT_FALSE(s.temProventos());
    EXPECT_FALSE(s.metas());
    EXPECT_TRUE(s.carregando());
    EXPECT_EQ(sinais["sessaoMudou"], 1);
    // The demo's service is replaced by the one that speaks HTTP, which is why this test scripts
    // the server and not `api`.
    EXPECT_NE(dynamic_cast<ApiCarteiraService*>(&s.service()), nullptr);

    servidor.liberar();
    ASSERT_TRUE(esperar(t));
    ASSERT_EQ(s.carteira().ativos.size(), 1);
    EXPECT_EQ(s.carteira().ativos[0].ticker, QStringLiteral("BBAS3"));
    EXPECT_EQ(s.erroProventos(), QStringLiteral("Couldn’t load your dividends."));
    EXPECT_TRUE(s.proventos().eventos.isEmpty());
    // With the dividends missing, no snapshot is written at all. Saving half a load would store
    // the account's positions beside dividends that are not its own.
    EXPECT_FALSE(QFileInfo::exists(cache.arquivo()));

    // Once both sections arrived, the snapshot is the account's own.
    servirConta();
    ASSERT_TRUE(esperar(s.carregar()));
    const auto gravado = cache.ler();
    ASSERT_TRUE(gravado);
    // The snapshot's owner is written as `id:` followed by the user id of the token answer, here
    // `u2`.
    EXPECT_EQ(gravado->conta, QStringLiteral("id:u2"));
    ASSERT_EQ(gravado->proventos.eventos.size(), 1);
    EXPECT_EQ(gravado->proventos.eventos[0].ticker, QStringLiteral("BBAS3"));
}

// The result has two layers: whether the request succeeded, and, inside it, whether a session was
// opened. A server that first wants the address confirmed gives success with false, and the store
// stays signed out.
TEST_F(CarteiraStoreConta, SignUpSignsInOnlyWhenTheServerOpensASession)
{
    auto& s = criar(Modo::semConta);
    // This body describes the user but has no access token, and that absence is what makes the
    // answer one without a session.
    servidor.responder("POST", QStringLiteral("/auth/v1/signup"),
        RespostaTeste::json(
            200, R"({"id":"u2","email":"bia@example.com","confirmation_sent_at":"2026-03-06T13:00:00Z"})"));
    auto r = esperar(s.criarConta(QStringLiteral("bia@example.com"), QStringLiteral("segredo1")));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.valor());
    EXPECT_EQ(s.modo(), Modo::semConta);
    EXPECT_FALSE(temSessao());

    servidor.responder("POST", QStringLiteral("/auth/v1/signup"), tokenDe("acesso-2"));
    servirConta();
    r = esperar(s.criarConta(QStringLiteral("bia@example.com"), QStringLiteral("segredo1")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.valor());
    EXPECT_EQ(s.modo(), Modo::conta);
    EXPECT_EQ(s.email(), QStringLiteral("bia@example.com"));
    EXPECT_TRUE(s.temDados());
}

// Each sign-in path finishes with success and leaves the store signed out; sign-up reports that no
// session was opened. Callers therefore can't take a successful `entrar` alone as proof of being
// signed in.
TEST_F(CarteiraStoreConta, WithoutAnAccountServiceSigningInDoesNothing)
{
    auto& s = criar(Modo::semConta, nullptr, false);
    EXPECT_TRUE(esperar(s.entrar(QStringLiteral("bia@example.com"), QStringLiteral("x"))));
    const auto r = esperar(s.criarConta(QStringLiteral("bia@example.com"), QStringLiteral("x")));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.valor());
    // The flow gets the fixture's account service and an opener that reports success, so nothing
    // in the flow itself prevents a start. The store has to leave it alone, and the request count
    // of 0 at the end confirms it.
    EntrarComProvedor fluxo(*conta, [](const QUrl&) { return true; });
    EXPECT_TRUE(esperar(s.entrar(Provedor::google, fluxo)));
    EXPECT_FALSE(fluxo.emAndamento());
    EXPECT_EQ(s.modo(), Modo::semConta);
    EXPECT_FALSE(s.entrouComApple());
    EXPECT_EQ(servidor.pedidos().size(), 0);
}

TEST_F(CarteiraStoreConta, SignInWithAppleFillsTheContactAddressAndNeverAsksForTheProfile)
{
    auto& s = criar(Modo::semConta);
    // The address in this answer is the one expected in the profile later, and the `apple` claim
    // is what `entrouComApple` has to recognise.
    servidor.responder("POST", QStringLiteral("/auth/v1/token"),
        tokenDe(tokenComProvedor("apple"), "x7@privaterelay.appleid.com"));
    servirConta();
    // The profile lacks a name and a contact address.
    servidor.responder(
        "GET", QStringLiteral("/api/perfil"), RespostaTeste::json(200, R"({"email_contato":" "})"));
    servidor.responder("PATCH", QStringLiteral("/api/perfil"),
        RespostaTeste::json(200, R"({"email_contato":"x7@privaterelay.appleid.com"})"));

    QUrl aberta;
    // The opener records the address instead of showing a browser. The callback is then built from
    // that recorded address, so it belongs to this very sign-in attempt.
    EntrarComProvedor fluxo(*conta, [&aberta](const QUrl& url) {
        aberta = url;
        return true;
    });
    const auto t = s.entrar(Provedor::apple, fluxo);
    // The callback may be handed over only once the flow waits for it; the wait also guarantees
    // that `aberta` has been filled.
    ASSERT_TRUE(esperarAte([&] { return fluxo.aguardandoCallback(); }));
    ASSERT_TRUE(fluxo.receberCallback(retornoDoProvedor(aberta, QStringLiteral("c0de"))));
    ASSERT_TRUE(esperar(t));

    const auto patch = servidor.pedidos("PATCH", QStringLiteral("/api/perfil"));
    // One request, holding the contact address alone: the single space in the profile counted as
    // blank, and the missing name is not sent along.
    ASSERT_EQ(patch.size(), 1);
    EXPECT_EQ(patch[0].json(),
        QJsonObject({ { QStringLiteral("email_contato"), QStringLiteral("x7@privaterelay.appleid.com") } }));
    EXPECT_EQ(s.modo(), Modo::conta);
    EXPECT_TRUE(s.entrouComApple());
    EXPECT_TRUE(s.temDados());
    // The extras fetch the profile again; it still lacks the name.
    ASSERT_TRUE(esperarAte([&] { return servidor.contagem("GET", QStringLiteral("/api/avisos")) == 1; }));
    // The PATCH does not alter what the server answers to GET, so the profile still reads as
    // incomplete. Even so the signal that asks the user to complete it stays at 0 after this
    // sign-in.
    EXPECT_TRUE(s.perfilIncompleto());
    EXPECT_EQ(sinais["perfilACompletar"], 0);
}

// The profile has a name and no contact address, so it is incomplete. Unlike the Apple case the
// address is not filled in; the user is asked instead, once per session.
TEST_F(CarteiraStoreConta, SignInWithGoogleAsksForAnIncompleteProfileOnce)
{
    auto& s = criar(Modo::semConta);
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), tokenDe(tokenComProvedor("google")));
    servirConta();
    servidor.responder("GET", QStringLiteral("/api/perfil"), RespostaTeste::json(200, R"({"nome":"Bia"})"));

    QUrl aberta;
    EntrarComProvedor fluxo(*conta, [&aberta](const QUrl& url) {
        aberta = url;
        return true;
    });
    const auto t = s.entrar(Provedor::google, fluxo);
    ASSERT_TRUE(esperarAte([&] { return fluxo.aguardandoCallback(); }));
    ASSERT_TRUE(fluxo.receberCallback(retornoDoProvedor(aberta, QStringLiteral("c0de"))));
    ASSERT_TRUE(esperar(t));
    ASSERT_TRUE(esperarAte([&] { return sinais["perfilACompletar"] == 1; }));
    EXPECT_EQ(servidor.contagem("PATCH", QStringLiteral("/api/perfil")), 0);
    ASSERT_TRUE(esperar(s.carregar()));
    // Two loads have asked for alerts twice. Waiting for the second request lets the extras of the
    // second load get going, so the unchanged signal count below is not just read too early.
    ASSERT_TRUE(esperarAte([&] { return servidor.contagem("GET", QStringLiteral("/api/avisos")) == 2; }));
    EXPECT_EQ(sinais["perfilACompletar"], 1);

    // A new session may ask again.
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    // Signing out ends the session that had already asked. The next sign-in, this time by
    // password, gets the same incomplete profile and raises the count from 1 to 2.
    ASSERT_TRUE(esperar(s.sair()));
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), tokenDe("acesso-3"));
    ASSERT_TRUE(esperar(s.entrar(QStringLiteral("bia@example.com"), QStringLiteral("certa"))));
    ASSERT_TRUE(esperarAte([&] { return sinais["perfilACompletar"] == 2; }));
}

// A load of the previous session that learns its session is gone must not
// sign out the account that signed in meanwhile.
TEST_F(CarteiraStoreConta, AnOldLoadsMissingSessionDoesNotSignOutTheNewOne)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    // Nothing is released on `api` yet, so this load stays open while the sign-in below replaces
    // the service and completes its own load over HTTP.
    const auto antiga = s.carregar();

    servidor.responder("POST", QStringLiteral("/auth/v1/token"), tokenDe("acesso-2"));
    servirConta();
    ASSERT_TRUE(esperar(s.entrar(QStringLiteral("bia@example.com"), QStringLiteral("certa"))));
    // The old load fails only now, after the switch. Without a check that the load still belongs
    // to the current session, this would remove the session of `u2` and empty the store.
    api->carteiraR.falhar(ContaErro::Caso::semSessao);
    ASSERT_TRUE(esperar(antiga));
    EXPECT_EQ(s.modo(), Modo::conta);
    EXPECT_EQ(s.email(), QStringLiteral("bia@example.com"));
    EXPECT_TRUE(temSessao());
    EXPECT_TRUE(s.temDados());
    EXPECT_EQ(sinais["desconectado"], 0);
}

// The session of another sign-in, stored just before the store switched to
// it, is not deleted by the old account's missing session.
TEST_F(CarteiraStoreConta, AMissingSessionDeletesOnlyThisAccountsSession)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    const auto t = s.carregar();
    // Replaces the stored session behind the store's back: the store still works for the first
    // account while the stored session already belongs to `u2`.
    guardarSessao(sessao("u2", "bia@example.com", QStringLiteral("acesso-2")));
    api->carteiraR.falhar(ContaErro::Caso::semSessao);
    ASSERT_TRUE(esperar(t));
    // The store itself does sign out, since its own account has no session left; only the stored
    // session of `u2` has to survive.
    EXPECT_EQ(s.modo(), Modo::semConta);
    ASSERT_TRUE(temSessao());
    EXPECT_EQ(conta->sessaoGuardada()->usuarioID, QStringLiteral("u2"));
}

// "No session" that arrives after a refresh stored a newer session of this
// account: that session is not the refused one, so it stays, and so does
// the account; the load fails as any other.
TEST_F(CarteiraStoreConta, AMissingSessionKeepsANewerSessionOfThisAccount)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    const auto t = s.carregar();
    // Same user, different access token. Comparing user ids alone would take this for the refused
    // session and delete it, so the token has to be compared as well.
    guardarSessao(sessao("u1", "ana@example.com", QStringLiteral("acesso-3")));
    api->carteiraR.falhar(ContaErro::Caso::semSessao);
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.modo(), Modo::conta);
    ASSERT_TRUE(temSessao());
    EXPECT_EQ(conta->sessaoGuardada()->tokenAcesso, QStringLiteral("acesso-3"));
    EXPECT_EQ(sinais["desconectado"], 0);
    EXPECT_FALSE(s.carregando());
    // The failure still ends the load and leaves an error, so the user sees a failed load instead
    // of an endless one.
    EXPECT_TRUE(s.erro().has_value());
}

TEST_F(CarteiraStoreConta, DeletingTheAccount)
{
    // The demo refuses: nothing changes.
    auto& demo = demoCarregada();
    // The demo does not refuse by itself: the call reaches its service, and the read-only error of
    // that service is passed on unchanged.
    const auto recusa = demo.excluirConta();
    demos.first()->excluirContaR.falhar(ApiErro::somenteLeitura());
    auto r = esperar(recusa);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erro(), FalhaServico(ApiErro::somenteLeitura()));
    EXPECT_EQ(demo.modo(), Modo::demonstracao);

    // The server keeps one table: signed out anyway, and told so.
    guardarSessao(sessao());
    // Puts a snapshot on disk first, so that its absence after the deletion proves that it was
    // removed.
    cache.gravar(instantaneo());
    auto& s = criar(Modo::conta);
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    const auto t = s.excluirConta();
    // The answer names what the server kept. A list that is not empty turns the result into
    // success with false: the deletion went through, but not completely.
    api->excluirContaR.responder(QStringList { QStringLiteral("proventos") });
    r = esperar(t);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.valor());
    EXPECT_EQ(s.modo(), Modo::semConta);
    EXPECT_FALSE(temSessao());
    EXPECT_FALSE(QFileInfo::exists(cache.arquivo()));
    EXPECT_FALSE(s.temDados());
    EXPECT_EQ(sinais["desconectado"], 1);
    EXPECT_EQ(servidor.contagem("POST", QStringLiteral("/auth/v1/logout")), 1);
}

// The server refuses the deletion's token, and again after a refresh: the
// session is discarded on the way, and the store signs out as a load would,
// instead of staying signed in with nothing left to act with.
TEST_F(CarteiraStoreConta, ADeletionThatLosesTheSessionSignsOut)
{
    auto& s = criar(Modo::semConta);
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), tokenDe("acesso-2"));
    servirConta();
    // Signs in through the store instead of storing a session beforehand, because the DELETE has
    // to pass through the HTTP service with its refresh and retry, which the scripted `api` does
    // not show.
    ASSERT_TRUE(esperar(s.entrar(QStringLiteral("bia@example.com"), QStringLiteral("certa"))));
    ASSERT_EQ(s.modo(), Modo::conta);
    sinais.zerar();

    // Password sign-in and token refresh share this path, so the new answer serves the refresh
    // that follows the first 401.
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), tokenDe("acesso-3"));
    servidor.responder("DELETE", QStringLiteral("/api/account-delete"),
        RespostaTeste::json(401, R"({"error":"invalid_token"})"));
    const auto r = esperar(s.excluirConta());
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.erro().semSessao());
    // Two requests: the first try and one retry with the refreshed token. A second refusal ends
    // it, with no third attempt.
    EXPECT_EQ(servidor.contagem("DELETE", QStringLiteral("/api/account-delete")), 2);
    EXPECT_FALSE(temSessao());
    EXPECT_EQ(s.modo(), Modo::semConta);
    EXPECT_FALSE(s.email());
    EXPECT_FALSE(s.temDados());
    EXPECT_EQ(sinais["desconectado"], 1);
}

// Profile tests and notification preferences

TEST_F(CarteiraStoreConta, AProfileIsIncompleteOnlySignedInAndWithABlankField)
{
    struct Caso {
        Modo modo;
        std::optional<PerfilConta> perfil;
        bool incompleto;
    };
    using Amostras::perfil;
    const QString ana = QStringLiteral("Ana");
    const QString email = QStringLiteral("ana@example.com");
    // Spaces and tabs count as blank, as do an empty and an absent field. A profile that could not
    // be fetched is not called incomplete, because nothing is known about it, and the demo is
    // never incomplete, even with both fields absent.
    const Caso casos[] = {
        { Modo::conta, perfil(ana, email), false },
        { Modo::conta, perfil(QStringLiteral(" \t "), email), true },
        { Modo::conta, perfil(ana, std::nullopt), true },
        { Modo::conta, perfil(ana, QString()), true },
        { Modo::conta, perfil(QStringLiteral("\n"), email), false }, // a line break is not blank
        { Modo::conta, std::nullopt, false },
        { Modo::demonstracao, perfil(std::nullopt, std::nullopt), false },
    };
    for (const Caso& c : casos) {
        // Each case gets a service of its own, so the alert call counted below belongs to this
        // case. The profile arrives with the extras after the load's task has ended, which is why
        // waiting for the task alone would be too early.
        auto servico = std::make_shared<ServicoRoteirizado>(c.modo == Modo::conta);
        servico->respostasPadrao();
        if (c.perfil)
            servico->perfilR.sempre(*c.perfil);
        else
            servico->perfilR.sempre(falha(FalhaServico(ApiErro::http(500))));
        auto& s = criar(c.modo, servico);
        const auto t = s.carregar();
        responderCarga(*servico, carteira({}), proventos({}), noticias({}), metas(1));
        ASSERT_TRUE(esperar(t));
        ASSERT_TRUE(esperarAte([&] { return servico->avisosR.chamadas() == 1; }));
        EXPECT_EQ(s.perfilIncompleto(), c.incompleto);
    }
}

TEST_F(CarteiraStoreConta, InTheDemoAPreferenceChangesOnlyHere)
{
    auto& s = demoCarregada();
    ASSERT_TRUE(esperar(s.salvarPreferencia(Chave::data_com, true)));
    ASSERT_TRUE(s.prefNotificacoes());
    EXPECT_EQ(s.prefNotificacoes()->valores, (QMap<Chave, bool> { { Chave::data_com, true } }));
    // After a change without any loaded settings, the demo offers all ten switches, though the map
    // holds just the one that was set.
    EXPECT_EQ(s.prefNotificacoes()->disponiveis.size(), 10);
    EXPECT_TRUE(demos.first()->prefSalvas.isEmpty());
}

TEST_F(CarteiraStoreConta, AFailedSaveWithNothingLoadedShowsTheDefaultsAndTheError)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    const auto t = s.salvarPreferencia(Chave::proventos, false);
    EXPECT_EQ(s.prefNotificacoes()->valores.value(Chave::proventos), false);
    api->salvarPrefR.falhar(ApiErro::http(500, QStringLiteral("The server is resting.")));
    ASSERT_TRUE(esperar(t));
    ASSERT_TRUE(s.prefNotificacoes());
    // The failed save leaves an empty map, not a stored true. `valor` then supplies the default,
    // which is on for this switch, while a plain lookup in the map could not tell unset from off.
    EXPECT_TRUE(s.prefNotificacoes()->valores.isEmpty());
    EXPECT_TRUE(s.prefNotificacoes()->valor(Chave::proventos));
    EXPECT_EQ(s.erroPrefNotificacoes(), QStringLiteral("The server is resting."));
    EXPECT_EQ(api->prefSalvas, (QList<QMap<Chave, bool>> { { { Chave::proventos, false } } }));
}

// A failed save moves back only its own switch, and not one the user
// changed again since.
TEST_F(CarteiraStoreConta, AFailedSaveRevertsOnlyItsOwnSwitch)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    auto servidorDiz = [](QMap<Chave, bool> valores) {
        PrefNotificacoes p;
        p.valores = valores;
        for (auto c : PrefNotificacoes::Chave::todos())
            p.disponiveis.insert(c);
        return p;
    };
    const auto carga = s.carregarPreferenciasNotificacao();
    // Marks the move of the older local switches as done before the answer is released, so this
    // load only reads and no extra save enters the queue.
    padroes.definirBooleano(QStringLiteral("carteira.avisos.migrouLocais"), true);
    api->prefR.responder(servidorDiz({ { Chave::proventos, true }, { Chave::noticias, true } }));
    ASSERT_TRUE(esperar(carga));

    const auto a = s.salvarPreferencia(Chave::proventos, false);
    const auto b = s.salvarPreferencia(Chave::noticias, false);
    EXPECT_EQ(s.prefNotificacoes()->valores,
        (QMap<Chave, bool> { { Chave::proventos, false }, { Chave::noticias, false } }));
    // `falhar` and `responder` settle the oldest waiting call, here `a`. Its switch returns to
    // true, the value before the save, while `noticias` keeps the false that `b` is still sending.
    api->salvarPrefR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(a));
    EXPECT_EQ(s.prefNotificacoes()->valores,
        (QMap<Chave, bool> { { Chave::proventos, true }, { Chave::noticias, false } }));
    EXPECT_EQ(s.erroPrefNotificacoes(), QStringLiteral("The server didn’t answer. Try again in a moment."));
    api->salvarPrefR.responder(servidorDiz({ { Chave::proventos, true }, { Chave::noticias, false } }));
    ASSERT_TRUE(esperar(b));
    EXPECT_EQ(s.prefNotificacoes()->valores,
        (QMap<Chave, bool> { { Chave::proventos, true }, { Chave::noticias, false } }));

    // The same switch twice: the first save failing leaves the second's value,
    // and an answer that predates the second shows the second's value too.
    const auto primeira = s.salvarPreferencia(Chave::meta, false);
    const auto segunda = s.salvarPreferencia(Chave::meta, true);
    const auto outra = s.salvarPreferencia(Chave::concentracao, false);
    api->salvarPrefR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(primeira));
    EXPECT_EQ(s.prefNotificacoes()->valores.value(Chave::meta), true);
    api->salvarPrefR.responder(servidorDiz({ { Chave::meta, true }, { Chave::noticias, false } }));
    ASSERT_TRUE(esperar(segunda));
    EXPECT_EQ(s.prefNotificacoes()->valores.value(Chave::concentracao), false); // still on its way
    api->salvarPrefR.responder(
        servidorDiz({ { Chave::meta, true }, { Chave::noticias, false }, { Chave::concentracao, false } }));
    ASSERT_TRUE(esperar(outra));
    // `proventos` is no longer in the map: a server answer replaces the held values, and the last
    // two answers do not name it.
    EXPECT_EQ(s.prefNotificacoes()->valores,
        (QMap<Chave, bool> {
            { Chave::meta, true }, { Chave::noticias, false }, { Chave::concentracao, false } }));
}

// Only the newest save of a switch reports: an older one failing after the
// newest was saved leaves no error on screen, the newest failing does.
TEST_F(CarteiraStoreConta, OnlyTheNewestSaveOfASwitchReports)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    PrefNotificacoes salvas;
    salvas.valores = { { Chave::meta, true } };

    const auto antiga = s.salvarPreferencia(Chave::meta, false);
    const auto nova = s.salvarPreferencia(Chave::meta, true);
    // `responderNova` settles the newest waiting call, so the second save finishes before the
    // first. The ASSERT makes sure that a call was really waiting.
    ASSERT_TRUE(api->salvarPrefR.responderNova(salvas));
    ASSERT_TRUE(esperar(nova));
    ASSERT_TRUE(api->salvarPrefR.falhar(ApiErro::http(500)));
    ASSERT_TRUE(esperar(antiga));
    EXPECT_EQ(s.erroPrefNotificacoes(), std::nullopt);
    EXPECT_EQ(s.prefNotificacoes()->valores.value(Chave::meta), true);

    // No newer save exists this time, so the failure is shown and the switch goes back to true,
    // the value saved last.
    const auto falha = s.salvarPreferencia(Chave::meta, false);
    ASSERT_TRUE(api->salvarPrefR.falhar(ApiErro::http(500)));
    ASSERT_TRUE(esperar(falha));
    EXPECT_TRUE(s.erroPrefNotificacoes().has_value());
    EXPECT_EQ(s.prefNotificacoes()->valores.value(Chave::meta), true);
}

TEST_F(CarteiraStoreConta, SignedOutNoPreferenceIsLoaded)
{
    auto& s = criar(Modo::semConta);
    EXPECT_TRUE(esperar(s.carregarPreferenciasNotificacao()));
    EXPECT_EQ(demos.first()->prefR.chamadas(), 0);
    EXPECT_FALSE(s.prefNotificacoes());
    EXPECT_FALSE(s.erroPrefNotificacoes());
}

TEST_F(CarteiraStoreConta, ALoadFailureShowsItsMessageOnlyWhenNothingIsHeld)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    padroes.definirBooleano(QStringLiteral("carteira.avisos.migrouLocais"), true);
    auto t = s.carregarPreferenciasNotificacao();
    api->prefR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.erroPrefNotificacoes(), QStringLiteral("Couldn’t load your notification settings."));

    t = s.carregarPreferenciasNotificacao();
    // Settings without a single value still count as held. The later failure therefore shows no
    // message and leaves them in place.
    api->prefR.responder(PrefNotificacoes {});
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.erroPrefNotificacoes());
    t = s.carregarPreferenciasNotificacao();
    api->prefR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.erroPrefNotificacoes());
    EXPECT_EQ(s.prefNotificacoes(), PrefNotificacoes {});
}

TEST_F(CarteiraStoreConta, TheOlderLocalSwitchesMoveToTheAccountOnce)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    // One old switch is off and the other on. Only the one that is off is sent to the account,
    // under the key `proventos`.
    padroes.definirBooleano(QStringLiteral("carteira.aviso.proventoPago"), false);
    padroes.definirBooleano(QStringLiteral("carteira.aviso.noticiaRelevante"), true);

    // The save fails: silently, and the mark stays unset.
    auto t = s.carregarPreferenciasNotificacao();
    api->prefR.responder(PrefNotificacoes {});
    // Checked without waiting: the save goes out while the answer to the load is being handled, so
    // it is already queued when it is made to fail below.
    ASSERT_EQ(api->prefSalvas, (QList<QMap<Chave, bool>> { { { Chave::proventos, false } } }));
    api->salvarPrefR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.erroPrefNotificacoes());
    EXPECT_FALSE(padroes.contem(QStringLiteral("carteira.avisos.migrouLocais")));

    PrefNotificacoes salvas;
    salvas.valores = { { Chave::proventos, false } };
    t = s.carregarPreferenciasNotificacao();
    // The order matters: the load has to be answered first, since the save it triggers does not
    // exist before that.
    api->prefR.responder(PrefNotificacoes {});
    api->salvarPrefR.responder(salvas);
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.prefNotificacoes(), salvas);
    EXPECT_EQ(padroes.booleano(QStringLiteral("carteira.avisos.migrouLocais")), true);
    // Both old keys go once the save succeeded, including the one that was never sent. After the
    // failed attempt they had to stay, or the second load would have had nothing to move.
    EXPECT_FALSE(padroes.contem(QStringLiteral("carteira.aviso.proventoPago")));
    EXPECT_FALSE(padroes.contem(QStringLiteral("carteira.aviso.noticiaRelevante")));

    t = s.carregarPreferenciasNotificacao();
    api->prefR.responder(salvas);
    ASSERT_TRUE(esperar(t));
    // The failed and the successful save make two; the third load finds the mark and sends
    // nothing.
    EXPECT_EQ(api->prefSalvas.size(), 2);
}

TEST_F(CarteiraStoreConta, APreferenceSaveAnsweredAfterSignOutIsDropped)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    const auto t = s.salvarPreferencia(Chave::proventos, false);
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    ASSERT_TRUE(esperar(s.sair()));
    EXPECT_FALSE(s.prefNotificacoes());
    // By now the settings are cleared. Undoing the switch here would bring back settings of an
    // account that has left, and the error would show to someone signed out.
    api->salvarPrefR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.prefNotificacoes());
    EXPECT_FALSE(s.erroPrefNotificacoes());
}

} // namespace
