#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// The interface's own symbols: SVG files in the program's resources, drawn in
// one colour (the text colour around them, or a token), so they follow the
// appearance like text does. Tinted pictures are made once per symbol, size,
// colour and pixel ratio and kept.
namespace Simbolo {

enum class Nome {
    aviso, // a warning triangle, outlined
    avisoCheio, // a warning triangle, filled
    fechar, // a cross
    cadeado, // a closed lock
    info, // an "i" in a circle
    setaSobe, // an arrow up and to the right
    setaDesce, // an arrow down and to the right
    pizza, // a pie chart
};

// Its file in the resources (":/simbolos/aviso.svg").
QString arquivo(Nome nome);

// The symbol in `cor`, `lado` device-independent pixels square, sharp at
// `razao` device pixels per pixel (the picture is tagged with it).
QPixmap pixmap(Nome nome, const QColor& cor, double lado, qreal razao);
// The same as an icon, for buttons.
QIcon icone(Nome nome, const QColor& cor, double lado, qreal razao);
// Draws the symbol in `cor` filling the square `onde`.
void desenhar(QPainter& p, Nome nome, const QRectF& onde, const QColor& cor);

} // namespace Simbolo
