#include "Rede/Ambiente.h"
#include "Conta/GuardaSessao.h"
#include "Conta/Sessao.h"

#include "Segredo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace SessaoTest {

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

TEST(Sessao, StoredFormRoundTripsAndLeavesAbsentFieldsOut)
{
    const std::vector<Sessao> casos = {
        {QStringLiteral("a.b.c"), QStringLiteral("r1"), utc("2026-03-10T12:00:00.250Z"), QStringLiteral("u-1"),
         QStringLiteral("ana@example.com")},
        {QStringLiteral("a.b.c"), QStringLiteral("r2"), utc("2001-01-01T00:00:00Z"), std::nullopt, std::nullopt},
        {QStringLiteral("x"), QStringLiteral("y"), utc("1999-12-31T23:59:59.5Z"), std::nullopt,
         QStringLiteral("b@c.d")},
    };
    for (const Sessao& s : casos) {
        const QByteArray forma = s.formaGuardada();
        const QJsonObject o = QJsonDocument::fromJson(forma).object();
        EXPECT_EQ(o.contains(QLatin1String("usuarioID")), s.usuarioID.has_value());
        EXPECT_EQ(o.contains(QLatin1String("email")), s.email.has_value());
        EXPECT_TRUE(o.value(QLatin1String("expiraEm")).isDouble());
        EXPECT_EQ(Sessao::daFormaGuardada(forma), s);
    }
}

TEST(Sessao, StoredFormCountsSecondsFrom2001AndRefusesBadRequiredKeys)
{
    struct Caso {
        const char* json;
        std::optional<QDateTime> expira; // empty: the session does not read
    };
    const std::vector<Caso> casos = {
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":0})", utc("2001-01-01T00:00:00Z")},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":86400.5})", utc("2001-01-02T00:00:00.5Z")},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":-1})", utc("2000-12-31T23:59:59Z")},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":0,"usuarioID":null,"email":null,"x":1})",
         utc("2001-01-01T00:00:00Z")},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":"0"})", std::nullopt},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r"})", std::nullopt},
        {R"({"tokenAcesso":"t","expiraEm":0})", std::nullopt},
        {R"({"tokenAcesso":1,"tokenRenovacao":"r","expiraEm":0})", std::nullopt},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":0,"email":5})", std::nullopt},
        {R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":1e300})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        const auto s = Sessao::daFormaGuardada(QByteArray(c.json));
        ASSERT_EQ(s.has_value(), c.expira.has_value());
        if (s) {
            EXPECT_EQ(s->expiraEm, *c.expira);
            EXPECT_FALSE(s->usuarioID.has_value());
        }
    }
}

QString token(const QByteArray& claims, bool urlSafe = true)
{
    auto opcoes = urlSafe ? QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                          : QByteArray::Base64Encoding;
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(claims.toBase64(opcoes))
        + QStringLiteral(".assinatura");
}

TEST(Sessao, ProvidersComeFromTheTokensAppMetadata)
{
    using S = QSet<QString>;
    struct Caso {
        QString token;
        S esperado;
    };
    const std::vector<Caso> casos = {
        {token(R"({"app_metadata":{"provider":"apple"}})"), S{QStringLiteral("apple")}},
        {token(R"({"app_metadata":{"providers":["google","apple"],"provider":"google"}})"),
         S{QStringLiteral("google"), QStringLiteral("apple")}},
        {token(R"({"app_metadata":{"providers":["apple",1]}})"), S{}},
        {token(R"({"app_metadata":{"providers":["apple",1],"provider":"email"}})"), S{QStringLiteral("email")}},
        {token(R"({"app_metadata":"apple"})"), S{}},
        {token(R"({"sub":"x"})"), S{}},
        {token(R"([1])"), S{}},
        {QStringLiteral("a.b.c.d"), S{}},
        {QStringLiteral("a..b"), S{}},
        {QStringLiteral("a.%%%%.c"), S{}},
        {QStringLiteral("a.b\u00e9cd.c"), S{}},
        {QString(), S{}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Sessao::provedores(c.token), c.esperado) << "case " << (&c - casos.data());
}

TEST(Sessao, TheMiddlePieceIsPaddedAndReadInEitherAlphabet)
{
    // Claims whose Base64 holds "+" and "/" and needs padding.
    const QByteArray claims = R"({"app_metadata":{"provider":"apple"},"n":"??>>~~"})";
    ASSERT_TRUE(claims.toBase64().contains('+') || claims.toBase64().contains('/'));
    EXPECT_EQ(Sessao::provedores(token(claims, true)), QSet<QString>{QStringLiteral("apple")});
    EXPECT_EQ(Sessao::provedores(token(claims, false)), QSet<QString>{QStringLiteral("apple")});
}

TEST(GuardaSessaoMemoria, KeepsReplacesAndDeletes)
{
    GuardaSessaoMemoria guarda;
    EXPECT_FALSE(guarda.ler());
    const Sessao a{QStringLiteral("a"), QStringLiteral("ra"), utc("2026-01-01T00:00:00Z"), {}, {}};
    const Sessao b{QStringLiteral("b"), QStringLiteral("rb"), utc("2026-01-02T00:00:00Z"), {}, {}};
    EXPECT_TRUE(guarda.gravar(a).concluida());
    guarda.gravar(b);
    EXPECT_EQ(guarda.ler(), b);
    guarda.apagar();
    guarda.apagar();
    EXPECT_FALSE(guarda.ler());
}

TEST(Ambiente, ProductionIsHostOnlyHttpsWithAPublishableKey)
{
    const Ambiente& p = Ambiente::producao();
    for (const QUrl& url : {p.api, p.supabase}) {
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_FALSE(url.host().isEmpty());
        EXPECT_TRUE(url.path().isEmpty());
    }
    EXPECT_EQ(p.chave.size(), 46);
    EXPECT_TRUE(p.chave.startsWith(QLatin1String("sb_publishable_")));
    EXPECT_EQ(Ambiente::paginaConfirmacao().path(), QStringLiteral("/carteira"));
}

TEST(Ambiente, EqualityHostNameAndUrlBuilding)
{
    const Ambiente a{QUrl(QStringLiteral("https://api.x")), QUrl(QStringLiteral("https://proj.y")),
                     QStringLiteral("k1")};
    Ambiente b = a;
    b.chave = QStringLiteral("k2");
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.nomeDoHost(), QStringLiteral("proj.y"));

    const Ambiente semHost{{}, QUrl(QStringLiteral("file:///tmp/x")), {}};
    EXPECT_EQ(semHost.nomeDoHost(), QStringLiteral("file:///tmp/x"));
    const Ambiente idn{{}, QUrl(QStringLiteral("https://ação.example")), {}};
    EXPECT_EQ(idn.nomeDoHost(), QStringLiteral("xn--ao-siap.example"));

    for (const char* base : {"https://h", "https://h/", "https://h/base/"}) {
        const QUrl url = EnderecoURL::anexar(QUrl(QString::fromLatin1(base)), QStringLiteral("api/carteira-get"));
        EXPECT_TRUE(url.toString().endsWith(QLatin1String("/api/carteira-get"))) << base;
        EXPECT_FALSE(url.toString().contains(QLatin1String("//api"))) << base;
    }
    const QUrl semConsulta = EnderecoURL::comConsulta(QUrl(QStringLiteral("https://h/p")), {});
    EXPECT_EQ(semConsulta.toString(), QStringLiteral("https://h/p"));

    // Delimiters inside values never read as delimiters.
    const QList<std::pair<QString, QString>> itens = {
        {QStringLiteral("q"), QStringLiteral("a+b&c=d#e f")},
        {QStringLiteral("redirect_to"), QStringLiteral("dovacarteira://auth-callback")},
        {QStringLiteral("vazio"), QString()},
    };
    const QUrl com = EnderecoURL::comConsulta(QUrl(QStringLiteral("https://h/p")), itens);
    const QString texto = QString::fromLatin1(com.toEncoded());
    EXPECT_TRUE(texto.contains(QLatin1String("redirect_to=dovacarteira://auth-callback"))) << texto.toStdString();
    QList<std::pair<QString, QString>> lidos;
    for (const QString& item : com.query(QUrl::FullyEncoded).split(u'&')) {
        const auto partes = item.split(u'=');
        lidos.append({QUrl::fromPercentEncoding(partes.at(0).toLatin1()),
                      QUrl::fromPercentEncoding(partes.at(1).toLatin1())});
    }
    EXPECT_EQ(lidos, itens);
}

} // namespace SessaoTest
