#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>

class QPainter;
class QPointF;

// Small antialiased shapes that rows repeat (class dots, pills): each is
// rasterized once per size, colour and pixel ratio and then only copied,
// since flattening and filling a curve costs far more than a copy. Large
// ones (past 64 × 64 device pixels) are filled directly.
namespace FormaPronta {

// A circle `diametro` across.
void circulo(QPainter& p, const QPointF& topoEsquerda, double diametro, const QColor& cor);
// A rounded rectangle of `tamanho` with corner radius `raio`.
void arredondado(
    QPainter& p, const QPointF& topoEsquerda, const QSizeF& tamanho, double raio, const QColor& cor);

} // namespace FormaPronta
