#include "Rede/ClienteHTTPQt.h"
#include "Conta/EntrarComProvedor.h"

#include "Esperar.h"
#include "Segredo.h"
#include "ServidorHTTPTeste.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Carries no state, so on its own it stands for a callback that does not belong to a running flow.
const QString callback = QStringLiteral("dovacarteira://auth-callback");

TEST(PKCE, VerifierAndChallengeAreBase64urlOfTheRightLength)
{
    // The base64url alphabet without padding: no plus, slash or equals sign, so the values need no
    // escaping inside an address.
    static const QRegularExpression alfabeto(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const PKCE a = PKCE::novo();
    const PKCE b = PKCE::novo();
    EXPECT_NE(a.verificador, b.verificador);
    for (const PKCE& p : {a, b}) {
        // Unpadded base64 holds 6 bits per character: 64 random bytes are 512 bits and need 86
        // characters, and the 32 bytes of a SHA-256 digest need 43.
        EXPECT_EQ(p.verificador.size(), 86);
        EXPECT_EQ(p.desafio.size(), 43);
        EXPECT_TRUE(alfabeto.match(p.verificador).hasMatch());
        EXPECT_TRUE(alfabeto.match(p.desafio).hasMatch());
        EXPECT_EQ(p.desafio, PKCE::calcularDesafio(p.verificador));
    }
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(PKCE::calcularDesafio(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(EntrarComProvedor, TheAuthorizeUrlNamesProviderCallbackWithItsStateAndChallengeInOrder)
{
    const QUrl url = EntrarComProvedor::urlAutorizacao(QUrl(QStringLiteral("https://proj.example")), Provedor::google,
                                                       QStringLiteral("desafio-1"), QStringLiteral("estado-1"));
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("proj.example"));
    EXPECT_EQ(url.path(), QStringLiteral("/auth/v1/authorize"));
    // Compared in decoded form as one string, which fixes the order of the items as well as their
    // values.
    EXPECT_EQ(url.query(QUrl::FullyDecoded),
              QStringLiteral("provider=google&redirect_to=dovacarteira://auth-callback?state=estado-1"
                             "&code_challenge=desafio-1&code_challenge_method=s256"));
    // The callback address travels whole, as one item.
    EXPECT_TRUE(url.query(QUrl::FullyEncoded).contains(QLatin1String("auth-callback%3Fstate%3Destado-1&")));
}

TEST(EntrarComProvedor, TheCodeOrTheProvidersErrorComesFromTheCallback)
{
    const QString cancelado = QStringLiteral("Sign in was cancelled.");
    struct Caso {
        const char* url;
        std::optional<QString> codigo;
        QString mensagem;
    };
    // A code wins over an error wherever it stands. The first code counts, even when it is empty,
    // so a second one is not used in its place. Without a code the provider's description becomes
    // the message, and a missing or blank one becomes the cancelled text. Control characters turn
    // into spaces, and a blank first line does not let the next line through.
    const std::vector<Caso> casos = {
        {"dovacarteira://auth-callback?code=abc123", QStringLiteral("abc123"), {}},
        {"dovacarteira://auth-callback?code=a%2Bb%20c&state=x", QStringLiteral("a+b c"), {}},
        {"dovacarteira://auth-callback?error_description=nope&code=abc", QStringLiteral("abc"), {}},
        {"dovacarteira://auth-callback?code=first&code=second", QStringLiteral("first"), {}},
        {"dovacarteira://auth-callback?code=&code=second", std::nullopt, cancelado},
        {"dovacarteira://auth-callback?code=", std::nullopt, cancelado},
        {"dovacarteira://auth-callback", std::nullopt, cancelado},
        {"dovacarteira://auth-callback?error=access_denied&error_description=User%20said%20no", std::nullopt,
         QStringLiteral("User said no")},
        {"dovacarteira://auth-callback?error_description=", std::nullopt, cancelado},
        {"dovacarteira://auth-callback?error_description", std::nullopt, cancelado},
        {"dovacarteira://auth-callback?error_description=%3Cb%3Ebold%3C%2Fb%3E", std::nullopt,
         QStringLiteral("<b>bold</b>")},
        // Someone else's words: one short line.
        {"dovacarteira://auth-callback?error_description=First%20line%0ASecond%20line", std::nullopt,
         QStringLiteral("First line")},
        {"dovacarteira://auth-callback?error_description=%20%0D%0AHidden", std::nullopt, cancelado},
        {"dovacarteira://auth-callback?error_description=a%09b%07c", std::nullopt, QStringLiteral("a b c")},
    };
    // Far longer than the limit, and mostly made of a letter that takes two bytes in UTF-8, so
    // cutting by encoded length would give a different result.
    const QString longa = QString(20, u'x') + QString(16 * 1024, u'é');
    const auto cortada = EntrarComProvedor::codigo(
        QUrl(QStringLiteral("dovacarteira://auth-callback?error_description=")
            + QString::fromLatin1(QUrl::toPercentEncoding(longa))));
    ASSERT_FALSE(cortada.ok());
    ASSERT_TRUE(cortada.erro().mensagem);
    // The ellipsis counts towards the limit: one character less is kept, and the total is exactly
    // limiteMensagem.
    EXPECT_EQ(*cortada.erro().mensagem, longa.left(EntrarComProvedor::limiteMensagem - 1) + u'…');

    for (const auto& c : casos) {
        SCOPED_TRACE(c.url);
        const auto r = EntrarComProvedor::codigo(QUrl(QString::fromLatin1(c.url)));
        ASSERT_EQ(r.ok(), c.codigo.has_value());
        if (r.ok()) {
            EXPECT_EQ(r.valor(), *c.codigo);
        } else {
            // No HTTP answer is involved here. The callback's error is reported with a fixed
            // status of 400, so callers handle it like a server error.
            EXPECT_EQ(r.erro(), ContaErro::servidor(400, c.mensagem));
        }
    }
}

// The flow is declared last, after the service, the address list and the flag that it uses, so
// those are still alive when it is destroyed.
class FluxoTest : public ::testing::Test {
protected:
    FluxoTest()
        : conta(Ambiente{servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste")}, cliente,
                std::make_unique<GuardaSessaoMemoria>()),
          fluxo(conta, [this](const QUrl& url) {
              // The address is recorded before the result is returned, so it is in the list even
              // when the browser is said not to open. The flag is read at the time of the call and
              // can be changed between flows.
              abertas.append(url);
              return navegadorAbre;
          })
    {
        // A default answer for the code exchange. A test can set another for the same path.
        servidor.responder("POST", QStringLiteral("/auth/v1/token"),
                           RespostaTeste::json(200, R"({"access_token":"t","refresh_token":"r","expires_in":3600})"));
    }

    QString itemAberto(const QString& nome) const
    {
        // Reads the most recently opened address, so after a second entrar the helpers describe
        // the newer flow. At least one flow must have been started, since the list may not be
        // empty here.
        return QUrlQuery(abertas.last()).queryItemValue(nome, QUrl::FullyDecoded);
    }
    QString desafioAberto() const { return itemAberto(QStringLiteral("code_challenge")); }
    // The callback address the browser was sent to come back to.
    QString retorno() const { return itemAberto(QStringLiteral("redirect_to")); }

    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    ContaService conta;
    QList<QUrl> abertas;
    bool navegadorAbre = true;
    EntrarComProvedor fluxo;
};

TEST_F(FluxoTest, TheCallbackOfTheFlowInProgressIsExchangedOnce)
{
    // No flow yet: a stray callback is left alone.
    EXPECT_FALSE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=stray"))));

    // The browser is asked within the call itself: the address is checked on the next line, before
    // any events are processed.
    auto tarefa = fluxo.entrar(Provedor::apple);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas.first().toString().contains(QLatin1String("provider=apple")));
    EXPECT_TRUE(fluxo.aguardandoCallback());

    // Other addresses of the scheme are no callback.
    EXPECT_FALSE(fluxo.receberCallback(QUrl(QStringLiteral("dovacarteira://elsewhere?code=x"))));
    // The host alone is not enough; the scheme has to match too.
    EXPECT_FALSE(fluxo.receberCallback(QUrl(QStringLiteral("https://auth-callback?code=x"))));

    // A code without the flow's state could be anyone's.
    EXPECT_FALSE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=c0de"))));
    // A rejected callback leaves the flow waiting, so a stray address cannot end someone's
    // sign-in.
    EXPECT_TRUE(fluxo.aguardandoCallback());
    // The return address already has its state as the first query item, so the code is added with
    // an ampersand.
    EXPECT_TRUE(fluxo.receberCallback(QUrl(retorno() + QStringLiteral("&code=c0de"))));
    // The state works once. After an accepted callback the flow no longer waits, and the second
    // code is turned away even though its state is right.
    EXPECT_FALSE(fluxo.receberCallback(QUrl(retorno() + QStringLiteral("&code=second"))));
    const auto r = esperar(tarefa);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(conta.sessaoGuardada(), r.valor());
    EXPECT_FALSE(fluxo.emAndamento());

    // One request in total: neither the stray codes nor the second one reached the server.
    ASSERT_EQ(servidor.pedidos().size(), 1);
    const PedidoGravado p = servidor.pedidos().first();
    EXPECT_EQ(p.item(QStringLiteral("grant_type")), QStringLiteral("pkce"));
    EXPECT_EQ(p.json().value(QLatin1String("auth_code")).toString(), QStringLiteral("c0de"));
    // The verifier sent is the one whose challenge the browser got.
    EXPECT_EQ(PKCE::calcularDesafio(p.json().value(QLatin1String("code_verifier")).toString()), desafioAberto());
}

TEST_F(FluxoTest, EveryWayAFlowEndsWithoutASession)
{
    enum class Fim { cancela, erroDoProvedor, navegadorNaoAbre, novoFluxo };
    for (Fim fim : {Fim::cancela, Fim::erroDoProvedor, Fim::navegadorNaoAbre, Fim::novoFluxo}) {
        SCOPED_TRACE(int(fim));
        // Has to be set before entrar, because the browser is opened during that call.
        navegadorAbre = fim != Fim::navegadorNaoAbre;
        QList<bool> mudou;
        auto conexao = QObject::connect(&fluxo, &EntrarComProvedor::emAndamentoMudou,
                                        [&](bool emAndamento) { mudou.append(emAndamento); });
        auto tarefa = fluxo.entrar(Provedor::google);
        // Keeps the second flow's task for the round that starts one; in the other rounds it stays
        // unused.
        Tarefa<Sessao, FalhaConta> outra;
        switch (fim) {
        case Fim::cancela:
            fluxo.cancelar();
            break;
        case Fim::erroDoProvedor:
            EXPECT_TRUE(fluxo.receberCallback(QUrl(retorno() + QStringLiteral("&error_description=Denied"))));
            break;
        // Nothing more to do, since the refused browser already ends the flow inside entrar.
        case Fim::navegadorNaoAbre:
            break;
        case Fim::novoFluxo:
            outra = fluxo.entrar(Provedor::apple);
            break;
        }
        const auto r = esperar(tarefa);
        ASSERT_FALSE(r.ok());
        switch (fim) {
        case Fim::cancela:
        // Replacing a flow looks to its caller just like cancelling it.
        case Fim::novoFluxo:
            EXPECT_TRUE(r.erro().cancelada());
            break;
        case Fim::erroDoProvedor:
            EXPECT_EQ(r.erro(), FalhaConta(ContaErro::servidor(400, QStringLiteral("Denied"))));
            break;
        case Fim::navegadorNaoAbre:
            EXPECT_EQ(r.erro(), FalhaConta(ErroNavegador{}));
            break;
        }
        // The second flow is still waiting at this point. It is cancelled so that the checks below
        // and the next round find nothing in progress.
        if (fim == Fim::novoFluxo) {
            EXPECT_TRUE(fluxo.aguardandoCallback());
            fluxo.cancelar();
        }
        EXPECT_FALSE(fluxo.emAndamento());
        EXPECT_FALSE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=late"))));
        // One change to running and one back make two. The lower bound leaves room for the changes
        // a second flow may add.
        EXPECT_GE(mudou.size(), 2);
        EXPECT_FALSE(mudou.last());
        // The handler writes to a list that belongs to this round. Left connected, the next
        // round's signals would reach a list that no longer exists.
        QObject::disconnect(conexao);
    }
    // None of these endings gets as far as the code exchange.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    EXPECT_FALSE(conta.sessaoGuardada());
}

// Any web page can open the callback address: an error without the flow's
// state, or anything naming another state, leaves the flow waiting.
TEST_F(FluxoTest, OnlyTheFlowsOwnStateEndsItWithAnError)
{
    auto tarefa = fluxo.entrar(Provedor::google);
    // Kept as a copy before the second flow starts, because retorno will then give the newer
    // address.
    const QString proprio = retorno();
    ASSERT_TRUE(proprio.startsWith(callback + QStringLiteral("?state=")));
    // Skips the 7 characters of "?state=". What remains is 43 characters long, enough for 32 bytes
    // in unpadded base64url.
    const QString estado = proprio.mid(callback.size() + 7);
    EXPECT_EQ(estado.size(), 43);

    auto outraVez = fluxo.entrar(Provedor::google);
    EXPECT_NE(retorno(), proprio);
    ASSERT_TRUE(esperar(tarefa).erro().cancelada());

    // Addresses that must not touch the waiting flow: no state, an empty one, one from the
    // replaced flow or an invented one. A code is refused on the same terms as an error.
    const QString alheias[] = {
        callback + QStringLiteral("?error_description=") + QString(16 * 1024, u'x'),
        callback + QStringLiteral("?error=access_denied"),
        proprio + QStringLiteral("&error_description=Denied"), // the earlier flow's
        callback + QStringLiteral("?state=&error_description=Denied"),
        callback + QStringLiteral("?state=") + estado.toLower() + QStringLiteral("&code=c0de"),
        callback + QStringLiteral("?code=c0de&state=outro"),
    };
    for (const QString& alheia : alheias) {
        // The first address is over 16000 characters long, so the trace shows just its beginning.
        SCOPED_TRACE(alheia.left(80).toStdString());
        EXPECT_FALSE(fluxo.receberCallback(QUrl(alheia)));
        EXPECT_TRUE(fluxo.aguardandoCallback());
    }
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    // The same kind of error is accepted once it carries the current state, which also shows that
    // the flow survived all the refused addresses.
    EXPECT_TRUE(fluxo.receberCallback(QUrl(retorno() + QStringLiteral("&error_description=Denied"))));
    const auto r = esperar(outraVez);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), FalhaConta(ContaErro::servidor(400, QStringLiteral("Denied"))));
}

TEST_F(FluxoTest, TheCodeComesBackWithTheFlowsState)
{
    auto tarefa = fluxo.entrar(Provedor::google);
    ASSERT_TRUE(fluxo.receberCallback(QUrl(retorno() + QStringLiteral("&code=c0de"))));
    ASSERT_TRUE(esperar(tarefa).ok());
    // The code is sent by itself, without the state that came back next to it.
    EXPECT_EQ(servidor.pedidos().last().json().value(QLatin1String("auth_code")).toString(), QStringLiteral("c0de"));
}

TEST_F(FluxoTest, CancellingDuringTheExchangeStoresNothing)
{
    // Takes the place of the fixture's answer and is held, so the exchange is still open when the
    // flow is cancelled.
    RespostaTeste retida = RespostaTeste::json(200, R"({"access_token":"t","refresh_token":"r"})");
    retida.retida = true;
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), retida);
    auto tarefa = fluxo.entrar(Provedor::google);
    ASSERT_TRUE(fluxo.receberCallback(QUrl(retorno() + QStringLiteral("&code=x"))));
    // Waits until the exchange has reached the server. Cancelling earlier would test a flow whose
    // request might not have been sent.
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    // The callback has already been taken, so there is no browser page left to reopen.
    EXPECT_FALSE(fluxo.abrirNovamente());
    fluxo.cancelar();
    EXPECT_TRUE(esperar(tarefa).erro().cancelada());
    // The answer with valid tokens is let through after the cancellation and its events are
    // processed, so that a session stored by mistake would show in the check below.
    servidor.liberar();
    passarEventos();
    EXPECT_FALSE(conta.sessaoGuardada());
}

} // namespace
