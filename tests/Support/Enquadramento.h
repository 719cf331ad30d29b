#pragma once

// Whether a tree of widgets holds at the size it was given: nothing reaches
// outside the part of its parent that shows, no scroll area that cannot
// scroll sideways holds something wider than itself, no text is cut without
// "…" and no widget is laid out narrower than it can be drawn. Each check
// gives one line per fault, naming the widget by its class, object name and
// named ancestors, so that a sweep over many sizes reads as a list.

#include <QStringList>

class QWidget;

namespace Enquadramento {

// The widget, its class and object name, then its nearest named ancestors.
QString descrever(const QWidget* w);

// Visible widgets under `raiz` that reach outside their parent's rectangle
// by more than `folga` pixels. What a scroll area holds may run past its
// viewport along the direction it scrolls (the content of one that does
// not scroll sideways is the next check's).
QStringList foraDoPai(const QWidget& raiz, int folga = 0);

// Scroll areas under `raiz` (itself included) that do not scroll sideways
// while what they hold is wider than their viewport, or can be no narrower
// than that.
QStringList transbordos(const QWidget& raiz);

// One-line labels whose text is wider than their room and does not end in
// "…", and widgets laid out narrower than their minimum (their minimum size
// hint, or their size hint when their policy does not let them shrink): a
// text or a control in such a widget is cut.
QStringList cortados(const QWidget& raiz);

// The three checks above.
QStringList faltas(const QWidget& raiz);

// The same list with repeated lines folded into one, counted, so that a
// sweep of many sizes stays readable; `rotulo` heads each line.
QStringList resumir(const QList<std::pair<QString, QStringList>>& porRotulo);

} // namespace Enquadramento
