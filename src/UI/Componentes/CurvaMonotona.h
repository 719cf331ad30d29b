#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// The smooth line the charts draw through their points: a cubic curve that
// never overshoots between two points (monotone in each interval, so a
// series that only rises is drawn only rising). Points must come in
// increasing x; one point gives a path that only moves there.
namespace CurvaMonotona {

// The line from the first point to the last.
QPainterPath linha(const QList<QPointF>& pontos);
// The line closed down to `base` (an area under it).
QPainterPath area(const QList<QPointF>& pontos, double base);

} // namespace CurvaMonotona
