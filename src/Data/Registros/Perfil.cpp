#include "Registros/Perfil.h"

std::optional<QString> PerfilConta::primeiroNome() const
{
    if (!nome)
        return std::nullopt;
    // Only U+0020 splits: a tab or another space character stays in the word.
    const QStringList partes = nome->split(u' ', Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return std::nullopt;
    return partes.first();
}
