/*
 * Turns the build's site address into one checked URL, which the host name is read from, and holds
 * the developer texts.
 */
#include "DovaKitConfig.h"

#include <QtGlobal>

#ifndef DOVA_SITE_URL
#define DOVA_SITE_URL "https://dovacarteira.com.br"
#endif

namespace DovaKitConfig {

QUrl siteBase()
{
    static const QUrl base = [] {
        QString texto = QStringLiteral(DOVA_SITE_URL);
        while (texto.endsWith(u'/'))
            texto.chop(1);
        const QUrl url(texto, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
            qFatal("DOVA_SITE_URL is not a web address");
        return url;
    }();
    return base;
}

QString dominioWeb()
{
    return siteBase().host();
}

QString nomeDesenvolvedor()
{
    return QStringLiteral("Hollin");
}

QString arrobaDesenvolvedor()
{
    return QStringLiteral("hollin");
}

} // namespace DovaKitConfig
