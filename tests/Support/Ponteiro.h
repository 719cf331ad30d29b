#pragma once

// The pointer over a widget, as a test drives it.

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include <optional>

// The pointer moving to `ponto` (no button held).
inline void moverPonteiro(QWidget& w, QPointF ponto)
{
    QMouseEvent m(QEvent::MouseMove, ponto, w.mapToGlobal(ponto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &m);
}

// The pointer resting at `ponto` long enough for a tooltip: its text when
// one shows.
inline std::optional<QString> dicaEm(QWidget& w, QPointF ponto)
{
    QToolTip::hideText();
    QHelpEvent e(QEvent::ToolTip, ponto.toPoint(), w.mapToGlobal(ponto.toPoint()));
    QApplication::sendEvent(&w, &e);
    return QToolTip::isVisible() ? std::optional<QString>(QToolTip::text()) : std::nullopt;
}
