#pragma once

#include "Patrimonio/SerieGrafico.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The price chart's geometry: its vertical domain, the axis marks and where
// everything goes in a given size (the lines are `CurvaMonotona`'s). Pure functions, so
// the chart computes them when its data or size change and only draws.
namespace GeometriaGrafico {

struct Dominio {
    double minimo = 0;
    double maximo = 1;
    bool operator==(const Dominio&) const = default;
};

// From the lowest to the highest value of both series, 8 % of the span
// beyond each end, but at least 0.2 % of the highest value's size; a series
// flat at zero (nothing to take 0.2 % of) gets 1 each way. No values: 0 to 1
// with the same padding.
Dominio dominio(const QList<PontoSerie>& ativo, const QList<PontoSerie>& comparacao);

// Round values (1, 2, 2.5 or 5 times a power of ten) lying within
// [minimo, maximo], lowest first: the step whose count is nearest `alvo`.
QList<double> marcas(double minimo, double maximo, int alvo);
// A value axis label: a signed whole percent in comparison mode ("+5%"),
// else a price with 2 decimals below 100 ("37,50") and none from 100 ("1.234").
QString rotuloValor(double valor, bool comparacao);

// Days (five days and one month) or month starts between the two instants,
// about `alvo` of them, each with its label in the user's locale ("Nov 3",
// "Nov"). São Paulo days.
struct MarcaData {
    QDateTime data;
    QString rotulo;
    bool operator==(const MarcaData&) const = default;
};
QList<MarcaData> marcasData(const QDateTime& inicio, const QDateTime& fim, bool porDia, int alvo);

// The index of the instant nearest to `alvo` in a sorted list (a binary
// search; the earlier of two equally near), -1 for an empty list.
qsizetype maisPerto(const QList<qint64>& instantes, qint64 alvo);

// Where a bubble of `tamanho` goes over the point: centred above it, 6 points
// away, moved sideways to stay inside `limites`; below the point when above
// it would leave the top of `limites`.
QRectF balao(const QSizeF& tamanho, const QPointF& ponto, const QRectF& limites);

// Everything the chart draws, in a box of `tamanho`.
struct Desenho {
    QRectF plot; // where the series go
    Dominio dominio;
    QList<QPointF> ativo; // the drawn asset series' points
    QList<QPointF> comparacao;
    QPainterPath linha; // through the asset points
    QPainterPath area; // under it, down to the plot's bottom
    QPainterPath linhaComparacao;
    std::optional<double> yBase; // the "Start" rule
    struct Rotulo {
        double posicao; // y of a value label, x of a date label
        QString texto;
        bool operator==(const Rotulo&) const = default;
    };
    QList<Rotulo> rotulosValor; // with a grid line each
    QList<Rotulo> rotulosData;
};

// `porDia` labels days; `emPercentual` writes the value axis in percent.
// `fonte` is the labels' font (it sets the axis gutters).
Desenho desenhar(const QSizeF& tamanho, const QList<PontoSerie>& ativo, const QList<PontoSerie>& comparacao,
    bool porDia, bool emPercentual, const QFont& fonte);

// The x of an instant and the instant of an x on a plot spanning the points.
double xDe(const QDateTime& data, const QDateTime& inicio, const QDateTime& fim, const QRectF& plot);
QDateTime dataDe(double x, const QDateTime& inicio, const QDateTime& fim, const QRectF& plot);

} // namespace GeometriaGrafico
