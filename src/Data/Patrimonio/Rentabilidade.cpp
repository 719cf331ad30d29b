#include "Patrimonio/Rentabilidade.h"

#include "Base/Fuso.h"

#include <limits>

namespace Rentabilidade {
namespace {

    // Decimal digits with an optional sign; nothing beyond the 64-bit range.
    std::optional<qint64> inteiro(QStringView texto)
    {
        bool negativo = false;
        if (texto.startsWith(u'+') || texto.startsWith(u'-')) {
            negativo = texto.front() == u'-';
            texto = texto.mid(1);
        }
        if (texto.isEmpty())
            return std::nullopt;
        // Accumulated downwards so the smallest value fits too.
        constexpr qint64 menor = std::numeric_limits<qint64>::min();
        qint64 n = 0;
        for (QChar c : texto) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            const int d = c.unicode() - u'0';
            if (n < (menor + d) / 10)
                return std::nullopt;
            n = n * 10 - d;
        }
        if (!negativo) {
            if (n == menor)
                return std::nullopt;
            n = -n;
        }
        return n;
    }

    qint64 divisaoInteira(qint64 a, qint64 b)
    {
        const qint64 q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }

    QDateTime passadoDistante()
    {
        return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    }

} // namespace

ChaveMes ChaveMes::de(const QDateTime& instante)
{
    if (!instante.isValid())
        return {};
    const QDate dia = Fuso::diaEm(instante);
    if (!dia.isValid())
        return {};
    // QDate has no year 0: its year -1 is the proleptic year 0.
    const qint64 ano = dia.year() < 0 ? qint64(dia.year()) + 1 : qint64(dia.year());
    return { ano, dia.month() };
}

QDateTime ChaveMes::data() const
{
    qint64 base = 0;
    if (__builtin_sub_overflow(mes, qint64(1), &base))
        return passadoDistante();
    const qint64 anos = divisaoInteira(base, 12);
    const qint64 mesNoAno = base - anos * 12 + 1;
    qint64 a = 0;
    if (__builtin_add_overflow(ano, anos, &a))
        return passadoDistante();
    if (a <= std::numeric_limits<int>::min() || a > std::numeric_limits<int>::max())
        return passadoDistante();
    if (a <= 0)
        --a;
    const QDate dia(int(a), int(mesNoAno), 1);
    if (!dia.isValid())
        return passadoDistante();
    const QDateTime inicio = Fuso::inicioDoDia(dia);
    return inicio.isValid() ? inicio : passadoDistante();
}

std::optional<ChaveMes> chave(const std::optional<QString>& texto)
{
    if (!texto)
        return std::nullopt;
    const QList<QStringView> partes = QStringView(*texto).split(u'-', Qt::SkipEmptyParts);
    if (partes.size() < 2)
        return std::nullopt;
    const auto ano = inteiro(partes[0]);
    const auto mes = inteiro(partes[1]);
    if (!ano || !mes || *mes < 1 || *mes > 12)
        return std::nullopt;
    return ChaveMes { *ano, *mes };
}

} // namespace Rentabilidade
