#include "Registros/AssuntoContato.h"

#include "Base/Enumeracao.h"

#include <QCoreApplication>

std::optional<AssuntoContato> AssuntoContato::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<AssuntoContato>(texto);
}

QString AssuntoContato::rawValue() const
{
    switch (m_caso) {
    case duvida:
        return QStringLiteral("Dúvida técnica");
    case conta:
        return QStringLiteral("Problema na conta");
    case sugestao:
        return QStringLiteral("Sugestão");
    case outro:
        return QStringLiteral("Parceria / outro");
    }
    return {};
}

QString AssuntoContato::rotulo() const
{
    switch (m_caso) {
    case duvida:
        return QCoreApplication::translate("AssuntoContato", "Technical question");
    case conta:
        return QCoreApplication::translate("AssuntoContato", "Account problem");
    case sugestao:
        return QCoreApplication::translate("AssuntoContato", "Suggestion");
    case outro:
        return QCoreApplication::translate("AssuntoContato", "Partnership / other");
    }
    return {};
}
