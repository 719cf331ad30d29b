#pragma once

#include <QRectF>

class QPainter;
class QWidget;

// What a clickable row draws under its content: the selection (a rounded
// rectangle of `selecao`) when it is the chosen row, and, while the row has
// the keyboard focus, the focus ring just inside its edge.
namespace FundoLinha {

void pintar(QPainter& p, const QWidget& linha, const QRectF& area, double raio, bool selecionada);

} // namespace FundoLinha
