/*
 * Converts instants and server month texts into month keys, and keys back into instants, with
 * months read and built through Fuso. Unusable input comes back as {0, 0}, as nothing or as the
 * start of year 1, so callers test values.
 */
#include "Patrimonio/Rentabilidade.h"

#include "Base/Fuso.h"
#include "Base/Texto.h"

namespace Rentabilidade {
namespace {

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
    return Fuso::inicioDoMes(ano, mes).value_or(passadoDistante());
}

std::optional<ChaveMes> chave(const std::optional<QString>& texto)
{
    if (!texto)
        return std::nullopt;
    // Skipping empty pieces also swallows a leading "-": "-2024-03" reads as March 2024, never as
    // a negative year.
    const QList<QStringView> partes = QStringView(*texto).split(u'-', Qt::SkipEmptyParts);
    if (partes.size() < 2)
        return std::nullopt;
    const auto ano = Texto::inteiro(partes[0]);
    const auto mes = Texto::inteiro(partes[1]);
    if (!ano || !mes || *mes < 1 || *mes > 12)
        return std::nullopt;
    return ChaveMes { *ano, *mes };
}

} // namespace Rentabilidade
