/*
 * Turns the month text of a net-worth series into a date, and a period into its translated label.
 */
#include "Registros/Evolucao.h"

#include "Base/Fuso.h"
#include "Base/Texto.h"

#include <QCoreApplication>

std::optional<QDateTime> EvolucaoResposta::Mes::data() const
{
    // Empty parts are skipped, so 03//25 still gives two. The views point into mes and copy
    // nothing.
    const QList<QStringView> partes = QStringView(mes).split(u'/', Qt::SkipEmptyParts);
    if (partes.size() != 2)
        return std::nullopt;
    const auto numeroMes = Texto::inteiro(partes[0]);
    const auto doisDigitos = Texto::inteiro(partes[1]);
    if (!numeroMes || !doisDigitos)
        return std::nullopt;
    qint64 ano = 0;
    // 03/25 becomes month 3 of 2025. The checked addition rejects a number near the top of the
    // qint64 range, where a plain sum would overflow.
    if (__builtin_add_overflow(*doisDigitos, qint64(2000), &ano))
        return std::nullopt;
    return Fuso::inicioDoMes(ano, *numeroMes);
}

QString PeriodoEvolucao::rotulo() const
{
    switch (caso()) {
    case tres:
        return QCoreApplication::translate("PeriodoEvolucao", "3M");
    case seis:
        return QCoreApplication::translate("PeriodoEvolucao", "6M");
    case doze:
        return QCoreApplication::translate("PeriodoEvolucao", "12M");
    case vinteQuatro:
        return QCoreApplication::translate("PeriodoEvolucao", "24M");
    case trintaSeis:
        return QCoreApplication::translate("PeriodoEvolucao", "36M");
    case tudo:
        return QCoreApplication::translate("PeriodoEvolucao", "All time");
    }
    return {};
}
