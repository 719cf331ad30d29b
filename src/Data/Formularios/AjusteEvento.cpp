#include "Formularios/AjusteEvento.h"

#include "Formato/NumeroBR.h"

#include <algorithm>
#include <cmath>

namespace {

// The proposal as a whole number, when the ratio gives one that fits.
std::optional<qint64> proposta(double razao)
{
    // Halves away from zero.
    const double n = std::max(2.0, std::round(razao));
    // 2^63 is the first double that does not fit.
    if (!(n < 9223372036854775808.0))
        return std::nullopt;
    return qint64(n);
}

} // namespace

AjusteEvento::AjusteEvento(QString ticker_, std::optional<double> razao)
    : ticker(std::move(ticker_)), proporcao(QStringLiteral("2"))
{
    // No ratio, NaN, or one too large to round into a whole number: the
    // default proposal.
    if (!razao || std::isnan(*razao))
        return;
    const double r = *razao;
    if (r >= 1) {
        if (auto n = proposta(r))
            proporcao = QString::number(*n);
        return;
    }
    // At most 1 / 0.0001 = 10000: a zero or negative ratio gives 10000.
    tipo = Tipo::grupamento;
    proporcao = QString::number(*proposta(1 / std::max(r, 0.0001)));
}

std::optional<double> AjusteEvento::fator() const
{
    const std::optional<double> n = NumeroBR::ler(proporcao);
    if (!n || !(*n > 1))
        return std::nullopt;
    return tipo == Tipo::desdobramento ? *n : 1 / *n;
}

std::optional<double> AjusteEvento::novaQuantidade(double quantidade) const
{
    if (auto f = fator())
        return quantidade * *f;
    return std::nullopt;
}

std::optional<double> AjusteEvento::novoPM(double precoMedio) const
{
    if (auto f = fator())
        return precoMedio / *f;
    return std::nullopt;
}
