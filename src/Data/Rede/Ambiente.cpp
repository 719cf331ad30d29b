/*
 * Turns build settings, or a loopback address given at run time, into the URLs that requests start
 * from. A build setting goes through urlDaBuild(), which ends the program rather than return an
 * unusable URL, while a bad run-time address only yields an empty result. The EnderecoURL
 * functions work on a copy of the URL they are given, so a shared base keeps its value.
 */
#include "Rede/Ambiente.h"

#include <QtGlobal>

// Deployment settings, given by the build (see src/Data/CMakeLists.txt).
#ifndef DOVA_API_URL
#define DOVA_API_URL "https://api.dovacarteira.com.br"
#endif
#ifndef DOVA_SUPABASE_URL
#define DOVA_SUPABASE_URL "https://dovacarteira.supabase.co"
#endif
#ifndef DOVA_SUPABASE_CHAVE
#define DOVA_SUPABASE_CHAVE "sb_publishable_0000000000000000000000000000000"
#endif
#ifndef DOVA_SITE_URL
#define DOVA_SITE_URL "https://dovacarteira.com.br"
#endif

namespace {

QUrl urlDaBuild(const char* texto)
{
    // Strict parsing still accepts a relative text such as "carteira" as valid, so scheme and host
    // are checked on their own.
    const QUrl url(QString::fromUtf8(texto), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        qFatal("The build carries an address that is no valid URL");
    return url;
}

} // namespace

const Ambiente& Ambiente::producao()
{
    static const Ambiente ambiente{
        urlDaBuild(DOVA_API_URL),
        urlDaBuild(DOVA_SUPABASE_URL),
        QStringLiteral(DOVA_SUPABASE_CHAVE),
    };
    return ambiente;
}

std::optional<Ambiente> Ambiente::local(const QString& endereco)
{
    const QUrl url(endereco, QUrl::StrictMode);
    const QString caminho = url.path();
    // port() is -1 when the address names none, so an address without a port is refused too.
    if (!url.isValid() || url.scheme() != u"http" || url.host() != u"127.0.0.1" || url.port() <= 0
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || !(caminho.isEmpty() || caminho == u"/"))
        return std::nullopt;
    // Built anew from the port alone, so the spellings with and without a final "/" give equal
    // values.
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(QStringLiteral("127.0.0.1"));
    base.setPort(url.port());
    return Ambiente { base, base, producao().chave };
}

QUrl Ambiente::paginaConfirmacao()
{
    static const QUrl pagina = EnderecoURL::anexar(urlDaBuild(DOVA_SITE_URL), QStringLiteral("carteira"));
    return pagina;
}

QString Ambiente::nomeDoHost() const
{
    const QString host = supabase.host(QUrl::FullyEncoded);
    if (!host.isEmpty())
        return host;
    return supabase.toString(QUrl::FullyEncoded);
}

namespace EnderecoURL {

QUrl anexar(const QUrl& base, const QString& caminho)
{
    QUrl url = base;
    QString atual = base.path(QUrl::FullyDecoded);
    // Base path "/v1/" with caminho "/a/b" gives "/v1/a/b". The path is set as decoded text, so a
    // "%" in caminho stands for itself and starts no escape.
    while (atual.endsWith(u'/'))
        atual.chop(1);
    QString resto = caminho;
    while (resto.startsWith(u'/'))
        resto.remove(0, 1);
    url.setPath(atual + u'/' + resto, QUrl::DecodedMode);
    return url;
}

QUrl comConsulta(QUrl url, const QList<std::pair<QString, QString>>& itens)
{
    if (itens.isEmpty()) {
        // A null string removes the query; an empty one would leave a bare "?".
        url.setQuery(QString());
        return url;
    }
    // Everything but the unreserved characters and ":" "/" is escaped: "+",
    // "&", "=" and "#" inside a value must never read as delimiters.
    const QByteArray livres = ":/";
    QByteArray consulta;
    for (const auto& [nome, valor] : itens) {
        if (!consulta.isEmpty())
            consulta += '&';
        // The pair ("q", "a+b&c") becomes "q=a%2Bb%26c".
        consulta += QUrl::toPercentEncoding(nome, livres) + '=' + QUrl::toPercentEncoding(valor, livres);
    }
    url.setQuery(QString::fromLatin1(consulta), QUrl::StrictMode);
    return url;
}

} // namespace EnderecoURL
