/*
 * Prepares price points for the chart and measures change along them. `pontos` filters, sorts and
 * then cuts the response to the period; the other functions work on a list in that order, and both
 * change calculations take its first point as the base. Cutting a list therefore changes the
 * percentages computed from it.
 */
#include "Patrimonio/SerieGrafico.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

QString PeriodoGrafico::rotulo() const
{
    switch (caso()) {
    case cincoDias:
        return QCoreApplication::translate("PeriodoGrafico", "5D");
    case umMes:
        return QCoreApplication::translate("PeriodoGrafico", "1M");
    case tresMeses:
        return QCoreApplication::translate("PeriodoGrafico", "3M");
    case seisMeses:
        return QCoreApplication::translate("PeriodoGrafico", "6M");
    case ano:
        return QCoreApplication::translate("PeriodoGrafico", "YTD");
    case umAno:
        return QCoreApplication::translate("PeriodoGrafico", "1Y");
    }
    return {};
}

namespace Serie {

QList<PontoSerie> pontos(const SerieResposta& resposta, PeriodoGrafico periodo, const QDateTime& hoje)
{
    QList<PontoSerie> saida;
    saida.reserve(resposta.serie.size());
    for (const SerieResposta::Ponto& p : resposta.serie) {
        // The same day reader as every other day text of the system.
        const auto dia = Formato::dataISO(p.data);
        // Written as !(x > 0) so that a NaN close is dropped too; x <= 0 would let it through.
        if (!dia || !p.close || !(*p.close > 0))
            continue;
        const int semana = Fuso::diaEm(*dia).dayOfWeek();
        if (semana == Qt::Saturday || semana == Qt::Sunday)
            continue;
        saida.append({ *dia, *p.close });
    }
    // The cuts and the change calculations need oldest first. Being stable, the sort leaves points
    // of one day in the order received.
    std::stable_sort(
        saida.begin(), saida.end(), [](const PontoSerie& a, const PontoSerie& b) { return a.data < b.data; });

    switch (periodo.caso()) {
    case PeriodoGrafico::cincoDias:
        // Counts points, not calendar days: of 8 points, those at indexes 3 to 7 stay, even across
        // a gap.
        if (saida.size() > 5)
            saida = saida.mid(saida.size() - 5);
        break;
    case PeriodoGrafico::ano: {
        const QDate diaHoje = hoje.isValid() ? Fuso::diaEm(hoje) : QDate();
        QDateTime limite = diaHoje.isValid() ? Fuso::inicioDoDia(QDate(diaHoje.year(), 1, 1)) : QDateTime();
        if (!limite.isValid())
            limite = hoje;
        saida.removeIf([&](const PontoSerie& p) { return p.data < limite; });
        break;
    }
    case PeriodoGrafico::umMes:
    case PeriodoGrafico::tresMeses:
    case PeriodoGrafico::seisMeses:
    case PeriodoGrafico::umAno:
        break;
    }
    return saida;
}

std::optional<PontoSerie> maisPerto(const QDateTime& de, const QList<PontoSerie>& em)
{
    if (em.isEmpty())
        return std::nullopt;
    const auto distancia = [&](const PontoSerie& p) { return std::abs(double(de.msecsTo(p.data))); };
    qsizetype melhor = 0;
    double menor = distancia(em[0]);
    for (qsizetype i = 1; i < em.size(); ++i) {
        const double d = distancia(em[i]);
        // The strict comparison keeps the first of two equal distances, which is the earlier point
        // only when the list is oldest first.
        if (d < menor) {
            menor = d;
            melhor = i;
        }
    }
    return em[melhor];
}

std::optional<Variacao> variacao(const QList<PontoSerie>& pontos)
{
    // The first value is the divisor below, so it must be above 0. Values from 20 to 25 give 5 and
    // 25%; a single point gives 0 and 0%.
    if (pontos.isEmpty() || !(pontos.first().valor > 0))
        return std::nullopt;
    const double primeiro = pontos.first().valor;
    const double abs = pontos.last().valor - primeiro;
    return Variacao { abs, abs / primeiro * 100 };
}

QList<PontoSerie> emPercentual(const QList<PontoSerie>& pontos)
{
    if (pontos.isEmpty() || !(pontos.first().valor > 0))
        return {};
    const double primeiro = pontos.first().valor;
    QList<PontoSerie> saida;
    saida.reserve(pontos.size());
    // Values 20, 22 and 19 become 0, 10 and -5. The result starts at 0, so passing it to
    // `variacao` or back here yields nothing.
    for (const PontoSerie& p : pontos)
        saida.append({ p.data, (p.valor - primeiro) / primeiro * 100 });
    return saida;
}

} // namespace Serie
