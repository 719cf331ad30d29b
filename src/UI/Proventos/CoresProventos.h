#pragma once

#include "Tema/CorHex.h"

#include <QColor>

// The colours of the dividend charts: one green, fainter for what is
// announced and fainter still for what is only estimated. The same in light
// and dark.
namespace CoresProventos {

inline constexpr CorHex base { 0x1ED9A8, 255 };

inline QColor recebido()
{
    return base.cor();
}

inline QColor anunciado()
{
    QColor c = base.cor();
    c.setAlphaF(0.6f);
    return c;
}

inline QColor estimado()
{
    QColor c = base.cor();
    c.setAlphaF(0.3f);
    return c;
}

} // namespace CoresProventos
