/*
 * Gives each support subject its label, translated on every call so that it follows the translator
 * installed at that moment.
 */
#include "Registros/AssuntoContato.h"

#include <QCoreApplication>

QString AssuntoContato::rotulo() const
{
    switch (caso()) {
    case duvida:
        return QCoreApplication::translate("AssuntoContato", "Technical question");
    case conta:
        return QCoreApplication::translate("AssuntoContato", "Account problem");
    case sugestao:
        return QCoreApplication::translate("AssuntoContato", "Suggestion");
    case outro:
        return QCoreApplication::translate("AssuntoContato", "Partnership / other");
    }
    // Reached only by a value outside the enum.
    return {};
}
