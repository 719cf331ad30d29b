#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

// The kit's symbols: small line drawings of our own (SVG files in the kit's
// resources), named as the interface names them ("globe", "gearshape",
// "arrow.up.right"). They are drawn in a colour given at each use, so they
// follow the text colour of the appearance.
namespace DovaSymbol {

// Every symbol the kit carries, sorted.
QStringList nomes();
bool existe(const QString& nome);

// The symbol in `cor`, fitted into a square of `lado` device-independent
// pixels and sharp at `escala` (the device pixel ratio). Cached, so drawing
// it at each paint costs a lookup. A name the kit does not carry gives an
// empty pixmap.
QPixmap pixmap(const QString& nome, const QColor& cor, int lado, qreal escala);

// Reads the drawing of one symbol not read yet, so that its first use only
// draws it; false once every symbol has been read.
bool lerAdiante();

// Reads every drawing not read yet. On any thread once the application object
// exists (the drawings then belong to its thread), beside the interface's own
// reads.
void lerTodos();

// Draws the symbol centred in `area` (its shorter side).
void desenhar(QPainter& p, const QString& nome, const QColor& cor, const QRectF& area);

// An icon of the symbol in one colour (for menus and actions).
QIcon icone(const QString& nome, const QColor& cor, int lado = 16);

// An icon that draws the symbol in the application palette's `papel` colour,
// read at each paint, so toolbars and menus follow a change of appearance;
// disabled, in the disabled colour of that role; selected (a highlighted
// menu item), in the highlighted text's colour.
QIcon iconeDaPaleta(const QString& nome, QPalette::ColorRole papel = QPalette::ButtonText);

} // namespace DovaSymbol
