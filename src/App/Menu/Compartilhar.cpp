/*
 * Hands the text and a point on the screen to `NotaBreve::copiar`; an anchor widget becomes the
 * point four pixels below its bottom centre, no anchor the mouse position.
 */
#include "Menu/Compartilhar.h"

#include "Componentes/NotaBreve.h"

#include <QCursor>
#include <QWidget>

namespace Compartilhar {

QString textoCopiado()
{
    return NotaBreve::textoCopiado();
}

void analiseIA(const QString& texto, QWidget* ancora)
{
    if (!ancora) {
        analiseIA(texto, QCursor::pos());
        return;
    }
    // Below the anchor, as a popover would be.
    NotaBreve::copiar(texto, ancora->mapToGlobal(QPoint(ancora->width() / 2, ancora->height() + 4)));
}

void analiseIA(const QString& texto, const QPoint& pontoGlobal)
{
    NotaBreve::copiar(texto, pontoGlobal);
}

} // namespace Compartilhar
