#pragma once

#include <QColor>

class QPalette;
class QWidget;

// The two foreground styles of the text around a piece, primary and
// secondary. They travel in the palette (WindowText and PlaceholderText, which
// the theme sets to the `tinta` and `mudo` tokens), so a surface that restyles
// its content, such as the dark stage, sets them once for everything inside.
namespace PrimeiroPlano {

QColor primario(const QPalette& paleta);
QColor secundario(const QPalette& paleta);
QColor primario(const QWidget& widget);
QColor secundario(const QWidget& widget);
// The third style, for what only decorates (a clear button, a disclaimer):
// the secondary style at 60 %.
QColor terciario(const QWidget& widget);

// Sets both styles (in every colour group) on `paleta`.
void definir(QPalette& paleta, const QColor& primario, const QColor& secundario);

// `cor` at `opacidade` (0 to 1) times its own alpha.
QColor comOpacidade(QColor cor, double opacidade);

} // namespace PrimeiroPlano
