#pragma once

#include "Base/Enumeracao.h"
#include "Registros/Serie.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The periods of the asset price chart. Only five days and the year to date
// are cut here; the others show the whole range the chart fetched ("1m" for
// five days and one month, "3m", "6m", "1y" for the year to date and one year).
class PeriodoGrafico final : public Enumeracao::ComTexto<PeriodoGrafico> {
public:
    enum Caso { cincoDias, umMes, tresMeses, seisMeses, ano, umAno };
    static constexpr Enumeracao::Tabela<Caso, 6> textos { {
        { cincoDias, u"cincoDias" },
        { umMes, u"umMes" },
        { tresMeses, u"tresMeses" },
        { seisMeses, u"seisMeses" },
        { ano, u"ano" },
        { umAno, u"umAno" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    // "5D", "1M", "3M", "6M", "YTD", "1Y".
    QString rotulo() const;
};

// One point of the price chart: a trading day (00:00 in São Paulo, also its
// identity) and the close in reais, or a percent once rebased.
struct PontoSerie {
    QDateTime data;
    double valor = 0;

    bool operator==(const PontoSerie&) const = default;
};

// Chart points from a price series, and the changes read off them.
namespace Serie {

// The points of the period, oldest first: days that do not read, closes
// missing or not above 0, and weekend days are dropped; two points of one day
// both stay. Five days keeps the last five points; the year to date the
// points from 1 January of `hoje`'s São Paulo year.
QList<PontoSerie> pontos(const SerieResposta& resposta, PeriodoGrafico periodo, const QDateTime& hoje);

// The point nearest in time to `de`; the earlier one on a tie.
std::optional<PontoSerie> maisPerto(const QDateTime& de, const QList<PontoSerie>& em);

// From the first point to the last: in the points' unit and in percent of the
// first.
struct Variacao {
    double abs = 0;
    double pct = 0;

    bool operator==(const Variacao&) const = default;
};

// Nothing for no points or a first value not above 0.
std::optional<Variacao> variacao(const QList<PontoSerie>& pontos);

// Each value as a percent change from the first point's; empty for no points
// or a first value not above 0.
QList<PontoSerie> emPercentual(const QList<PontoSerie>& pontos);

} // namespace Serie
