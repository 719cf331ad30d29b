#include "Menu/Compartilhar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolTip>
#include <QWidget>

namespace Compartilhar {

QString textoCopiado()
{
    return QStringLiteral("Copied");
}

void analiseIA(const QString& texto, QWidget* ancora)
{
    if (!ancora) {
        analiseIA(texto, QCursor::pos());
        return;
    }
    QGuiApplication::clipboard()->setText(texto);
    // Below the anchor, as a popover would be.
    const QPoint abaixo = ancora->mapToGlobal(QPoint(ancora->width() / 2, ancora->height()));
    QToolTip::showText(abaixo, textoCopiado(), ancora);
}

void analiseIA(const QString& texto, const QPoint& pontoGlobal)
{
    QGuiApplication::clipboard()->setText(texto);
    QToolTip::showText(pontoGlobal, textoCopiado());
}

} // namespace Compartilhar
