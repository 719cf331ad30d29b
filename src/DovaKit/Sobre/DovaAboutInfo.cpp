/*
 * Derives the About box's texts and links from the plain fields of the struct, in the language
 * passed to each call. The links are built through url, which falls back to the site's base
 * address when a path gives something unacceptable, so a link is not left malformed by its path.
 */
#include "Sobre/DovaAboutInfo.h"

#include "DovaKitConfig.h"
#include "Enderecos/DovaAbridor.h"
#include "Textos/DovaKitText.h"

#include <QCoreApplication>

QList<DovaAboutInfo::Link> DovaAboutInfo::links(DovaLanguage lingua) const
{
    return {
        { DovaKitStrings::text(DovaKitText::website, lingua), QStringLiteral("globe"), url(u'/' + slug) },
        { DovaKitStrings::text(DovaKitText::support, lingua), QStringLiteral("questionmark.circle"),
            url(QStringLiteral("/suporte")) },
        { DovaKitStrings::text(DovaKitText::privacy, lingua), QStringLiteral("hand.raised"),
            url(QStringLiteral("/privacidade")) },
        { DovaKitStrings::text(DovaKitText::terms, lingua), QStringLiteral("doc.text"),
            url(QStringLiteral("/termos")) },
    };
}

QUrl DovaAboutInfo::url(const QString& caminho)
{
    return url(DovaKitConfig::siteBase(), caminho);
}

QUrl DovaAboutInfo::url(const QUrl& base, const QString& caminho)
{
    // The path is appended as text, not resolved as a relative link, so any path in the base is
    // kept. StrictMode makes a malformed result invalid instead of repairing it.
    const QUrl endereco(base.toString(QUrl::FullyEncoded) + caminho, QUrl::StrictMode);
    // A path never takes the link to another host, port or account.
    const bool mesmoSite = endereco.scheme() == base.scheme() && endereco.host() == base.host()
        && endereco.port() == base.port() && endereco.userInfo().isEmpty();
    // With a base that has no port or path, ":81/x" would change the port, so the comparison fails
    // and the base is returned.
    return DovaEnderecos::ehEnderecoWeb(endereco) && mesmoSite ? endereco : base;
}

QString DovaAboutInfo::versionLine(DovaLanguage lingua) const
{
    return DovaKitStrings::text(DovaKitText::version, { version }, lingua);
}

QString DovaAboutInfo::creditLine(DovaLanguage lingua) const
{
    return DovaKitStrings::text(DovaKitText::credit, { upstreamName, upstreamYear, upstreamAuthor }, lingua);
}

QString DovaAboutInfo::signatureLine(DovaLanguage lingua)
{
    return DovaKitStrings::text(DovaKitText::signature, lingua);
}

bool DovaAboutInfo::temCredito() const
{
    // One filled field is enough for the credit to count as present.
    return !upstreamName.isEmpty() || !upstreamYear.isEmpty() || !upstreamAuthor.isEmpty();
}

QString DovaAboutInfo::bundleVersion()
{
    const QString versao = QCoreApplication::applicationVersion();
    return versao.isEmpty() ? QStringLiteral("\u2014") : versao;
}
