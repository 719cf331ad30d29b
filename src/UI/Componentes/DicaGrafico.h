#pragma once

#include <QPoint>

#include <functional>

class QEvent;

// A chart with a balloon of its own for the item under the pointer shows one
// tip at a time: the balloon, or the widget's help tag where no balloon
// shows.
namespace DicaGrafico {

// When a balloon appears: the help tag on screen goes.
void balaoApareceu();
// For the chart's `event`: true (the event taken, no tag shown) for a help
// tag asked at a point where `temBalao` says a balloon shows.
bool conterAjuda(QEvent* evento, const std::function<bool(QPoint)>& temBalao);
// The left edge of a balloon `largura` wide centred on `centro`, moved right
// or left to stay within [minimo, maximo] (at `minimo` when it cannot fit).
double esquerdaBalao(double centro, double largura, double minimo, double maximo);

} // namespace DicaGrafico
