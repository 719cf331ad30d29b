/*
 * Converts an instant to São Paulo time, then checks the weekday and the minute of the day, from
 * 585 to 1095; an invalid instant counts as closed.
 */
#include "Store/Pregao.h"

#include "Base/Fuso.h"

namespace Pregao {

bool aberto(const QDateTime& em)
{
    if (!em.isValid())
        return false;
    const QDateTime local = em.toTimeZone(Fuso::saoPaulo());
    const int diaSemana = local.date().dayOfWeek(); // 1 = Monday … 7 = Sunday
    if (diaSemana < Qt::Monday || diaSemana > Qt::Friday)
        return false;
    const int minuto = local.time().hour() * 60 + local.time().minute();
    return minuto >= 9 * 60 + 45 && minuto <= 18 * 60 + 15;
}

} // namespace Pregao
