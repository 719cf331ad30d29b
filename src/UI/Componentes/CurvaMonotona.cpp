/*
 * Joins points with one cubic Bézier piece per interval, its tangents limited so that the curve
 * stays monotone there; `area` closes the same path down to a base.
 */
#include "Componentes/CurvaMonotona.h"

#include <cmath>

namespace CurvaMonotona {

QPainterPath linha(const QList<QPointF>& p)
{
    QPainterPath caminho;
    const qsizetype n = p.size();
    if (n == 0)
        return caminho;
    caminho.moveTo(p.first());
    if (n == 1)
        return caminho;
    if (n == 2) {
        caminho.lineTo(p.at(1));
        return caminho;
    }
    // Slopes of the intervals, then tangents at the points (Fritsch–Carlson).
    QList<double> d(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double dx = p.at(i + 1).x() - p.at(i).x();
        // Two points at the same x count as flat, avoiding a division by zero.
        d[i] = dx != 0 ? (p.at(i + 1).y() - p.at(i).y()) / dx : 0;
    }
    QList<double> m(n);
    m[0] = d.first();
    m[n - 1] = d.last();
    // A peak, a valley or a flat neighbour gets tangent 0; otherwise slopes 2 and 4 give 3.
    for (qsizetype i = 1; i + 1 < n; ++i)
        m[i] = d.at(i - 1) * d.at(i) <= 0 ? 0 : (d.at(i - 1) + d.at(i)) / 2;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (d.at(i) == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const double a = m.at(i) / d.at(i);
        const double b = m.at(i + 1) / d.at(i);
        const double s = a * a + b * b;
        // Tangents too steep for the interval are scaled back to the circle of radius 3: ratios 4
        // and 3 give s = 25 and t = 0.6, so they become 2.4 and 1.8.
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            m[i] = t * a * d.at(i);
            m[i + 1] = t * b * d.at(i);
        }
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Bézier control points sit a third of the interval along each tangent.
        const double h = (p.at(i + 1).x() - p.at(i).x()) / 3;
        caminho.cubicTo(QPointF(p.at(i).x() + h, p.at(i).y() + m.at(i) * h),
            QPointF(p.at(i + 1).x() - h, p.at(i + 1).y() - m.at(i + 1) * h), p.at(i + 1));
    }
    return caminho;
}

QPainterPath area(const QList<QPointF>& pontos, double base)
{
    QPainterPath caminho = linha(pontos);
    if (pontos.size() < 2)
        return caminho;
    caminho.lineTo(pontos.last().x(), base);
    caminho.lineTo(pontos.first().x(), base);
    caminho.closeSubpath();
    return caminho;
}

} // namespace CurvaMonotona
