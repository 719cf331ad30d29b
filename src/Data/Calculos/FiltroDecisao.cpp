#include "Calculos/FiltroDecisao.h"

#include "Base/Enumeracao.h"

std::optional<FiltroDecisao> FiltroDecisao::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<FiltroDecisao>(texto);
}

QString FiltroDecisao::rawValue() const
{
    switch (m_caso) {
    case caindo:
        return QStringLiteral("caindo");
    case sinais:
        return QStringLiteral("sinais");
    case peso:
        return QStringLiteral("peso");
    case pmPendente:
        return QStringLiteral("pmPendente");
    }
    return {};
}
