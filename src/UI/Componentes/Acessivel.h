#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// What assistive technology is told about a piece when its widget class
// alone does not say it: a role (a link, a heading), a selected state, or
// that it is hidden because the text around it says the same. Set these in
// the piece's constructor, before anything asks for its interface.
namespace Acessivel {

void definirPapel(QWidget* widget, QAccessible::Role papel);
void definirSelecionado(QWidget* widget, bool selecionado);
void ocultar(QWidget* widget);
// The value read after the name (a chart's summary, a figure).
void definirValor(QWidget* widget, const QString& valor);
// Undoes `ocultar`: a piece that became the only reading of a figure.
void mostrar(QWidget* widget);

// What the piece tells (for tests and for pieces that combine others).
bool oculto(const QWidget* widget);

} // namespace Acessivel
