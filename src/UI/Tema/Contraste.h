#pragma once

#include <QColor>
#include <QList>

#include <algorithm>
#include <cmath>

// WCAG 2 contrast between two opaque colours (1 to 21): what keeps text
// readable on its background.
namespace Contraste {

// The least contrast body text needs (WCAG AA).
inline constexpr double minimoTexto = 4.5;

inline double luminancia(const QColor& cor)
{
    const auto canal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

inline double razao(const QColor& a, const QColor& b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `cor` (with its alpha) over the opaque `fundo`.
inline QColor sobre(const QColor& cor, const QColor& fundo)
{
    const double a = cor.alphaF();
    const auto mistura = [a](double c, double f) { return int(std::lround((c * a + f * (1 - a)) * 255)); };
    return QColor(mistura(cor.redF(), fundo.redF()), mistura(cor.greenF(), fundo.greenF()),
        mistura(cor.blueF(), fundo.blueF()));
}

// `cor`, moved toward `alvo` (an ink of the scheme) in small steps until it
// reads at `minimo` on every one of `fundos`; `alvo` itself when nothing
// short of it does. Opaque, as text is drawn.
QColor legivel(const QColor& cor, const QColor& alvo, const QList<QColor>& fundos, double minimo = minimoTexto);

} // namespace Contraste
