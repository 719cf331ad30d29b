/*
 * Keeps the two text styles in palette roles, so widgets that inherit the palette follow them. The
 * third style has no role: it is worked out from the secondary one at each call.
 */
#include "Componentes/PrimeiroPlano.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace PrimeiroPlano {

QColor primario(const QPalette& paleta)
{
    return paleta.color(QPalette::WindowText);
}

QColor secundario(const QPalette& paleta)
{
    return paleta.color(QPalette::PlaceholderText);
}

QColor primario(const QWidget& widget)
{
    return primario(widget.palette());
}

QColor secundario(const QWidget& widget)
{
    return secundario(widget.palette());
}

QColor terciario(const QWidget& widget)
{
    return comOpacidade(secundario(widget), 0.6);
}

void definir(QPalette& paleta, const QColor& primario, const QColor& secundario)
{
    for (QPalette::ColorRole papel : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        paleta.setColor(papel, primario);
    paleta.setColor(QPalette::PlaceholderText, secundario);
}

QColor comOpacidade(QColor cor, double opacidade)
{
    // `std::clamp` would let NaN through, so a non-finite opacity leaves the colour unchanged. An
    // alpha of 0.5 at opacity 0.6 gives 0.3.
    if (!std::isfinite(opacidade))
        opacidade = 1;
    cor.setAlphaF(cor.alphaF() * float(std::clamp(opacidade, 0.0, 1.0)));
    return cor;
}

} // namespace PrimeiroPlano
