/*
 * Picks the greeting from the São Paulo hour, 5 to 11 for morning and 12 to 17 for afternoon, so
 * 04:59 still gives the evening one.
 */
#include "Mercado/Saudacao.h"

#include "Base/Fuso.h"

#include <QCoreApplication>

namespace Saudacao {

QString texto(const std::optional<QString>& nome, const QDateTime& agora)
{
    // The -1 of an invalid time matches neither range and ends as the evening greeting.
    const int hora = agora.isValid() ? agora.toTimeZone(Fuso::saoPaulo()).time().hour() : -1;
    QString saudacao;
    if (hora >= 5 && hora <= 11)
        saudacao = QCoreApplication::translate("Saudacao", "Good morning");
    else if (hora >= 12 && hora <= 17)
        saudacao = QCoreApplication::translate("Saudacao", "Good afternoon");
    else
        saudacao = QCoreApplication::translate("Saudacao", "Good evening");
    if (nome && !nome->isEmpty())
        return saudacao % u", " % *nome; // the name as given, untrimmed
    return saudacao;
}

} // namespace Saudacao
