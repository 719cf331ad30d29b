#include "Formularios/Formulario.h"

#include "Formato/NumeroBR.h"

#include <algorithm>
#include <cmath>

namespace Formulario {

QDateTime limiteDoDia(const QDateTime& hoje, const QTimeZone& zona)
{
    if (!hoje.isValid() || !zona.isValid())
        return hoje;
    const QDate dia = hoje.toTimeZone(zona).date();
    if (!dia.isValid())
        return hoje;
    // The wall-clock moment written as if it were UTC; each offset in force
    // around it gives one candidate instant, valid when the zone agrees.
    const QDateTime relogio(dia, QTime(23, 59, 59), Qt::UTC);
    const int antes = zona.offsetFromUtc(relogio.addSecs(-2 * 86400));
    const int durante = zona.offsetFromUtc(relogio);
    const int depois = zona.offsetFromUtc(relogio.addSecs(2 * 86400));
    std::optional<QDateTime> primeiro;
    for (const int deslocamento : { antes, durante, depois }) {
        const QDateTime candidato = relogio.addSecs(-deslocamento);
        if (zona.offsetFromUtc(candidato) != deslocamento)
            continue;
        if (!primeiro || candidato < *primeiro)
            primeiro = candidato;
    }
    if (primeiro)
        return *primeiro;
    // In a gap: the transition that ends it is the next valid moment.
    const QTimeZone::OffsetData transicao
        = zona.nextTransition(relogio.addSecs(-std::max({ antes, durante, depois })));
    if (transicao.atUtc.isValid())
        return transicao.atUtc;
    return hoje;
}

double numero(QStringView texto)
{
    const double v = NumeroBR::ler(texto).value_or(0);
    return std::isfinite(v) ? v : 0;
}

bool valido(QStringView texto)
{
    const auto v = NumeroBR::ler(texto);
    return v && std::isfinite(*v) && *v > 0;
}

} // namespace Formulario
