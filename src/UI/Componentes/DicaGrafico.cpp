#include "Componentes/DicaGrafico.h"

#include <QHelpEvent>
#include <QToolTip>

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

} // namespace DicaGrafico
