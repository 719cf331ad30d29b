#include "Rede/ClienteHTTPQt.h"
#include "Conta/EntrarComProvedor.h"

#include "Esperar.h"
#include "Segredo.h"
#include "ServidorHTTPTeste.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString callback = QStringLiteral("dovacarteira://auth-callback");

TEST(PKCE, VerifierAndChallengeAreBase64urlOfTheRightLength)
{
    static const QRegularExpression alfabeto(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const PKCE a = PKCE::novo();
    const PKCE b = PKCE::novo();
    EXPECT_NE(a.verificador, b.verificador);
    for (const PKCE& p : {a, b}) {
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

TEST(EntrarComProvedor, TheAuthorizeUrlNamesProviderCallbackAndChallengeInOrder)
{
    const QUrl url = EntrarComProvedor::urlAutorizacao(QUrl(QStringLiteral("https://proj.example")), Provedor::google,
                                                       QStringLiteral("desafio-1"));
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("proj.example"));
    EXPECT_EQ(url.path(), QStringLiteral("/auth/v1/authorize"));
    EXPECT_EQ(url.query(QUrl::FullyDecoded),
              QStringLiteral("provider=google&redirect_to=dovacarteira://auth-callback&code_challenge=desafio-1"
                             "&code_challenge_method=s256"));
}

TEST(EntrarComProvedor, TheCodeOrTheProvidersErrorComesFromTheCallback)
{
    const QString cancelado = QStringLiteral("Sign in was cancelled.");
    struct Caso {
        const char* url;
        std::optional<QString> codigo;
        QString mensagem;
    };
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
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url);
        const auto r = EntrarComProvedor::codigo(QUrl(QString::fromLatin1(c.url)));
        ASSERT_EQ(r.ok(), c.codigo.has_value());
        if (r.ok()) {
            EXPECT_EQ(r.valor(), *c.codigo);
        } else {
            EXPECT_EQ(r.erro(), ContaErro::servidor(400, c.mensagem));
        }
    }
}

class FluxoTest : public ::testing::Test {
protected:
    FluxoTest()
        : conta(Ambiente{servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste")}, cliente,
                std::make_unique<GuardaSessaoMemoria>()),
          fluxo(conta, [this](const QUrl& url) {
              abertas.append(url);
              return navegadorAbre;
          })
    {
        servidor.responder("POST", QStringLiteral("/auth/v1/token"),
                           RespostaTeste::json(200, R"({"access_token":"t","refresh_token":"r","expires_in":3600})"));
    }

    QString desafioAberto() const
    {
        const QUrl url = abertas.last();
        for (const QString& item : url.query(QUrl::FullyDecoded).split(u'&'))
            if (item.startsWith(QLatin1String("code_challenge=")))
                return item.mid(15);
        return {};
    }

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

    auto tarefa = fluxo.entrar(Provedor::apple);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas.first().toString().contains(QLatin1String("provider=apple")));
    EXPECT_TRUE(fluxo.aguardandoCallback());

    // Other addresses of the scheme are no callback.
    EXPECT_FALSE(fluxo.receberCallback(QUrl(QStringLiteral("dovacarteira://elsewhere?code=x"))));
    EXPECT_FALSE(fluxo.receberCallback(QUrl(QStringLiteral("https://auth-callback?code=x"))));

    EXPECT_TRUE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=c0de"))));
    EXPECT_FALSE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=second"))));
    const auto r = esperar(tarefa);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(conta.sessaoGuardada(), r.valor());
    EXPECT_FALSE(fluxo.emAndamento());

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
        navegadorAbre = fim != Fim::navegadorNaoAbre;
        QList<bool> mudou;
        auto conexao = QObject::connect(&fluxo, &EntrarComProvedor::emAndamentoMudou,
                                        [&](bool emAndamento) { mudou.append(emAndamento); });
        auto tarefa = fluxo.entrar(Provedor::google);
        Tarefa<Sessao, FalhaConta> outra;
        switch (fim) {
        case Fim::cancela:
            fluxo.cancelar();
            break;
        case Fim::erroDoProvedor:
            EXPECT_TRUE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?error_description=Denied"))));
            break;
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
        if (fim == Fim::novoFluxo) {
            EXPECT_TRUE(fluxo.aguardandoCallback());
            fluxo.cancelar();
        }
        EXPECT_FALSE(fluxo.emAndamento());
        EXPECT_FALSE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=late"))));
        EXPECT_GE(mudou.size(), 2);
        EXPECT_FALSE(mudou.last());
        QObject::disconnect(conexao);
    }
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    EXPECT_FALSE(conta.sessaoGuardada());
}

TEST_F(FluxoTest, CancellingDuringTheExchangeStoresNothing)
{
    RespostaTeste retida = RespostaTeste::json(200, R"({"access_token":"t","refresh_token":"r"})");
    retida.retida = true;
    servidor.responder("POST", QStringLiteral("/auth/v1/token"), retida);
    auto tarefa = fluxo.entrar(Provedor::google);
    ASSERT_TRUE(fluxo.receberCallback(QUrl(callback + QStringLiteral("?code=x"))));
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    EXPECT_FALSE(fluxo.abrirNovamente());
    fluxo.cancelar();
    EXPECT_TRUE(esperar(tarefa).erro().cancelada());
    servidor.liberar();
    passarEventos();
    EXPECT_FALSE(conta.sessaoGuardada());
}

} // namespace
