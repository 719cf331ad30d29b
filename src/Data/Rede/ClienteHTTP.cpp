/*
 * Turns the kind of a transport failure into a translated sentence for the user; the transport's
 * own words in `detalhe` stay out of it.
 */
#include "Rede/ClienteHTTP.h"

#include <QCoreApplication>

QString ErroHTTP::descricao() const
{
    switch (tipo) {
    case Tipo::tempoEsgotado:
        return QCoreApplication::translate("ErroHTTP", "The request timed out.");
    case Tipo::cancelado:
        return QCoreApplication::translate("ErroHTTP", "The request was cancelled.");
    case Tipo::semConexao:
        return QCoreApplication::translate("ErroHTTP", "Couldn’t reach the server. Check your connection.");
    case Tipo::seguranca:
        return QCoreApplication::translate("ErroHTTP", "A secure connection to the server couldn’t be made.");
    // These share the general sentence below. With no default label, a compiler can warn when a
    // new kind is left out.
    case Tipo::respostaInvalida:
    case Tipo::grandeDemais:
    case Tipo::outro:
        break;
    }
    return QCoreApplication::translate("ErroHTTP", "The server didn’t answer. Try again in a moment.");
}
