#include "Base/Fuso.h"

namespace Fuso {

const QTimeZone& saoPaulo()
{
    static const QTimeZone zona(QByteArrayLiteral("America/Sao_Paulo"));
    // Without tzdata every date of the system would be silently wrong.
    Q_ASSERT_X(zona.isValid(), "Fuso", "America/Sao_Paulo unknown: install tzdata");
    return zona;
}

QDateTime inicioDoDia(QDate dia)
{
    return dia.startOfDay(saoPaulo());
}

QDate diaEm(const QDateTime& instante)
{
    return instante.toTimeZone(saoPaulo()).date();
}

} // namespace Fuso
