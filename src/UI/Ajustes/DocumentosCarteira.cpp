/*
 * Supplies the program's terms and privacy addresses and swaps them into a list of links, matched
 * by path.
 */
#include "Ajustes/DocumentosCarteira.h"

namespace DocumentosCarteira {

QUrl termos()
{
    static const QUrl endereco = DovaAboutInfo::url(QStringLiteral("/carteira/termos"));
    return endereco;
}

QUrl privacidade()
{
    static const QUrl endereco = DovaAboutInfo::url(QStringLiteral("/carteira/privacidade"));
    return endereco;
}

QList<DovaAboutInfo::Link> links(QList<DovaAboutInfo::Link> links)
{
    for (DovaAboutInfo::Link& link : links) {
        // The match is exact: "/termos" is replaced, "/termos/" is not, and an unmatched link
        // keeps its address and place.
        const QString caminho = link.url.path(QUrl::FullyEncoded);
        if (caminho == u"/privacidade")
            link.url = privacidade();
        else if (caminho == u"/termos")
            link.url = termos();
    }
    return links;
}

} // namespace DocumentosCarteira
