#pragma once

#include <QWidget>

// Shows or hides `w` only when that changes something. A child that was never
// hidden already shows with its parent, and showing it again polishes it and
// lays its tree out at once, before the window exists, only for the window
// to lay it out again at its real size.
inline void definirVisivel(QWidget* w, bool visivel)
{
    if (w->isHidden() == visivel)
        w->setVisible(visivel);
}
