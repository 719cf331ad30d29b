/*
 * Derives the support phone, chat and mail addresses from two build macros, with defaults when the
 * build sets none, and wraps a web opener so that the mail address goes to the desktop's handler.
 */
#include "Ajustes/ContatoSuporte.h"

#include "Ajustes/Telefone.h"

#include <QDesktopServices>

#ifndef DOVA_SUPORTE_TELEFONE
#define DOVA_SUPORTE_TELEFONE "44999990000"
#endif
#ifndef DOVA_SUPORTE_EMAIL
#define DOVA_SUPORTE_EMAIL "suporte@dovacarteira.com.br"
#endif

namespace ContatoSuporte {

QString telefone()
{
    return Telefone::mascara(QStringLiteral(DOVA_SUPORTE_TELEFONE));
}

QUrl whatsapp()
{
    // Built on the first call and reused; the number is reduced to digits and follows the 55
    // prefix.
    static const QUrl endereco(
        QStringLiteral("https://wa.me/55") + Telefone::numeros(QStringLiteral(DOVA_SUPORTE_TELEFONE)),
        QUrl::StrictMode);
    return endereco;
}

QString email()
{
    return QStringLiteral(DOVA_SUPORTE_EMAIL);
}

QUrl mailto()
{
    static const QUrl endereco(QStringLiteral("mailto:") + email(), QUrl::StrictMode);
    return endereco;
}

DovaAbridor abridor(DovaAbridor web)
{
    return [web = std::move(web)](const QUrl& url) {
        // Only this one address, which the build wrote, goes to the mail program.
        if (url == mailto())
            return QDesktopServices::openUrl(url);
        // An empty opener gives false here, where calling it would throw.
        return web && web(url);
    };
}

} // namespace ContatoSuporte
