/*
 * Keeps a chart's balloon and Qt's tool tip from showing together, and fits the balloon between
 * two bounds.
 */
#include "Componentes/DicaGrafico.h"

#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace DicaGrafico {

void balaoApareceu()
{
    QToolTip::hideText();
}

bool conterAjuda(QEvent* evento, const std::function<bool(QPoint)>& temBalao)
{
    if (evento->type() != QEvent::ToolTip || !temBalao(static_cast<QHelpEvent*>(evento)->pos()))
        return false;
    QToolTip::hideText();
    evento->ignore();
    return true;
}

double esquerdaBalao(double centro, double largura, double minimo, double maximo)
{
    double x = centro - largura / 2;
    x = std::min(x, maximo - largura);
    // Applied last so the left bound wins: 120 wide within 0 to 100 gives -20, then 0.
    return std::max(x, minimo);
}

} // namespace DicaGrafico
