/*
 * Builds the heading for the day's movers, naming a date only when the data is marked stale and
 * its day can be read.
 */
#include "Mercado/TopMovimentos.h"

#include "Base/DataISO.h"
#include "Formato/Formato.h"

#include <QCoreApplication>

std::optional<QString> TopMovimentosResposta::rotulo(const QDateTime& agora) const
{
    // An absent `stale` also differs from true, so it counts as today's data.
    if (stale != true)
        return QCoreApplication::translate("TopMovimentosResposta", "Market today");
    if (!updated_at)
        return std::nullopt;
    // An ISO 8601 time, else at least its leading day.
    auto quando = DataISO::ler(*updated_at);
    if (!quando)
        quando = Formato::dataISO(*updated_at);
    if (!quando)
        return std::nullopt;
    return QCoreApplication::translate("TopMovimentosResposta", "Market on %1")
        .arg(Formato::diaMes(*quando, agora));
}
