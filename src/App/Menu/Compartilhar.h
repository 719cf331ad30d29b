#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Sharing the AI-analysis text: it goes to the clipboard as plain text, and a
// short "Copied" note appears where the command was given (under the anchor
// widget, or at the given point on the screen). There is no sharing picker
// on this platform: the user pastes it into the assistant of their choice.
namespace Compartilhar {

QString textoCopiado(); // "Copied"

void analiseIA(const QString& texto, QWidget* ancora);
void analiseIA(const QString& texto, const QPoint& pontoGlobal);

} // namespace Compartilhar
