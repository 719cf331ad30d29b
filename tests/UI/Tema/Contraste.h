/*
 * Weighs each colour's linear light into a luminance and compares two as a ratio; alpha is ignored
 * there, so a translucent colour must go through sobre first.
 */
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// WCAG 2 contrast between two opaque colours (1 to 21).
namespace Contraste {

inline double luminancia(const QColor& cor)
{
    // Undoes the sRGB gamma, which is linear near black.
    const auto canal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

inline double razao(const QColor& a, const QColor& b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    // Lighter over darker, so argument order is irrelevant; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `cor` (with its alpha) over the opaque `fundo`.
inline QColor sobre(const QColor& cor, const QColor& fundo)
{
    const double a = cor.alphaF();
    // Rounding absorbs float error: black at alpha 102 over white gives 0.6 * 255 = 153.
    const auto mistura = [a](double c, double f) { return int(std::lround((c * a + f * (1 - a)) * 255)); };
    return QColor(mistura(cor.redF(), fundo.redF()), mistura(cor.greenF(), fundo.greenF()),
        mistura(cor.blueF(), fundo.blueF()));
}

} // namespace Contraste
