/*
 * Hands a URL to the desktop once the web address check passes; a refused one gives false without
 * reaching QDesktopServices.
 */
#include "Enderecos/DovaAbridor.h"

#include <QDesktopServices>

namespace DovaEnderecos {

bool ehEnderecoWeb(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme();
    return esquema == u"https" || esquema == u"http";
}

DovaAbridor sistema()
{
    return [](const QUrl& url) { return ehEnderecoWeb(url) && QDesktopServices::openUrl(url); };
}

} // namespace DovaEnderecos
