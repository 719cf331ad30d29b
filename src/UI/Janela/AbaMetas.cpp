/*
 * Gives each goals tab its text form, and reads a tab back from text through the shared
 * enumeration helper.
 */
#include "Janela/AbaMetas.h"

#include "Base/Enumeracao.h"

std::optional<AbaMetas> AbaMetas::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<AbaMetas>(texto);
}

QString AbaMetas::rawValue() const
{
    switch (m_caso) {
    case patrimonio:
        return QStringLiteral("patrimonio");
    case alocacao:
        return QStringLiteral("alocacao");
    case renda:
        return QStringLiteral("renda");
    }
    return {};
}
