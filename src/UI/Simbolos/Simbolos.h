#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// The interface's symbols: small single-colour drawings named after what they
// show ("chart.pie", "plus.circle", "arrow.clockwise"), kept as SVG files in
// the program's resources (":/Simbolos/<name>.svg"). They are drawn in one
// colour that the caller picks (a colour token, the text colour), so they
// follow the appearance like text does. Where the desktop's icon theme has a
// standard icon for the same thing, that icon is drawn instead, in the same
// colour.
namespace Simbolos {

// Whether a symbol of that name exists (in the theme or the resources).
bool existe(const QString& nome);

// Paints the symbol centred in `area`, as large as the area's shorter side.
// An unknown name paints nothing.
void desenhar(QPainter& pintor, const QRectF& area, const QString& nome, const QColor& cor);

// The symbol `lado` device-independent pixels square, for a screen of pixel
// ratio `dpr`. An unknown name gives a transparent image.
QPixmap imagem(const QString& nome, const QColor& cor, int lado, qreal dpr = 1.0);

// An icon that draws the symbol in the application palette's `papel` colour,
// read at every paint (so it follows a change of appearance); disabled, in
// the disabled colour of that role.
QIcon icone(const QString& nome, QPalette::ColorRole papel = QPalette::ButtonText);

} // namespace Simbolos
