/*
 * Enforces a length limit by cutting the text in place instead of refusing it, so validate always
 * answers Acceptable after pulling the cursor back inside what remains.
 */
#include "Componentes/LimiteCaracteres.h"

#include "Base/Texto.h"

#include <algorithm>

LimiteCaracteres::LimiteCaracteres(qsizetype limite, QObject* pai)
    : QValidator(pai), m_limite(std::max<qsizetype>(0, limite))
{
}

QValidator::State LimiteCaracteres::validate(QString& texto, int& posicao) const
{
    fixup(texto);
    posicao = std::min(posicao, int(texto.size()));
    return Acceptable;
}

void LimiteCaracteres::fixup(QString& texto) const
{
    texto = Texto::cortado(texto, m_limite);
}
