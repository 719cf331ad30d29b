#include "Base/Fuso.h"

#include <limits>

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

std::optional<QDateTime> inicioDoDia(const std::optional<QDate>& dia)
{
    if (!dia)
        return std::nullopt;
    const QDateTime inicio = inicioDoDia(*dia);
    if (!inicio.isValid())
        return std::nullopt;
    return inicio;
}

QDate diaEm(const QDateTime& instante)
{
    return instante.toTimeZone(saoPaulo()).date();
}

std::optional<QDateTime> inicioDoMes(qint64 ano, qint64 mes)
{
    qint64 base = 0;
    if (__builtin_sub_overflow(mes, qint64(1), &base))
        return std::nullopt;
    // Floor division, so month 0 carries into the year before.
    qint64 anos = base / 12;
    if (base % 12 != 0 && base < 0)
        --anos;
    const qint64 mesNoAno = base - anos * 12 + 1;
    qint64 a = 0;
    if (__builtin_add_overflow(ano, anos, &a))
        return std::nullopt;
    if (a <= std::numeric_limits<int>::min() || a > std::numeric_limits<int>::max())
        return std::nullopt;
    // QDate has no year 0: the proleptic year 0 is its year -1 (1 BC).
    if (a <= 0)
        --a;
    const QDate dia(int(a), int(mesNoAno), 1);
    if (!dia.isValid())
        return std::nullopt;
    return inicioDoDia(std::optional<QDate>(dia));
}

} // namespace Fuso
