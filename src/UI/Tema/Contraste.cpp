/*
 * Blends a colour toward an ink in twentieths and returns the first blend that reads on all the
 * backgrounds.
 */
#include "Tema/Contraste.h"

namespace Contraste {

QColor legivel(const QColor& cor, const QColor& alvo, const QList<QColor>& fundos, double minimo)
{
    const auto le = [&](const QColor& c) {
        return std::all_of(fundos.cbegin(), fundos.cend(), [&](const QColor& f) { return razao(c, f) >= minimo; });
    };
    constexpr int passos = 20;
    // Step 0 tests the colour itself; step 19, at 0.95, is the last before the target, which is
    // returned without a test.
    for (int i = 0; i < passos; ++i) {
        const double t = double(i) / passos;
        const auto mistura = [t](double a, double b) { return a + (b - a) * t; };
        const QColor c = QColor::fromRgbF(float(mistura(cor.redF(), alvo.redF())),
            float(mistura(cor.greenF(), alvo.greenF())), float(mistura(cor.blueF(), alvo.blueF())));
        if (le(c))
            return c;
    }
    QColor fim = alvo;
    fim.setAlpha(255);
    return fim;
}

} // namespace Contraste
