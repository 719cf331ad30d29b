/*
 * Turns a portfolio response into one Dia, by one of two routes. dia() takes the server's amount
 * and percentage when both came and builds the bars from the server's lines; otherwise it hands
 * the whole response to local(), which derives bars, counts and percentage from the positions.
 * Both routes fill the same struct and doServidor records which one ran. maisPesaram() and
 * escala() then read finished bars without changing them, and DiaRelativo::de() stands apart,
 * sorting an instant into today, yesterday or another day.
 */
#include "Calculos/ResumoDia.h"

#include "Calculos/ResumoApoio.h"

#include <algorithm>
#include <cmath>

using ResumoApoio::chaveDecrescente;

namespace ResumoDia {
namespace {

    // The server's lines that carry an amount, in the server's order; a line
    // without a weight takes the one of the position of the same ticker.
    QList<Barra> barrasDoServidor(const CarteiraResposta& c)
    {
        QList<Barra> barras;
        // c.hoje is dereferenced unchecked here: the caller must have made sure it is set, as
        // dia() does.
        if (!c.hoje->barras)
            return barras;
        for (const HojeCarteira::Linha& l : *c.hoje->barras) {
            if (!l.impactoDia)
                continue;
            std::optional<double> peso = l.peso;
            // The server's own weight wins. If the line has none and no position shares its
            // ticker, the weight stays absent rather than 0.
            if (!peso) {
                const auto a = std::find_if(
                    c.ativos.cbegin(), c.ativos.cend(), [&](const Ativo& a) { return a.ticker == l.ticker; });
                if (a != c.ativos.cend())
                    peso = a->peso;
            }
            barras.append({ l.ticker, *l.impactoDia, l.varPct.value_or(0), peso });
        }
        return barras;
    }

} // namespace

QList<Barra> Dia::maisPesaram(qsizetype n) const
{
    QList<Barra> ordem = barras;
    std::stable_sort(ordem.begin(), ordem.end(), [](const Barra& a, const Barra& b) {
        return chaveDecrescente(std::fabs(a.impacto)) > chaveDecrescente(std::fabs(b.impacto));
    });
    // A negative n gives an empty list, and an n at or above the size leaves every bar in.
    if (n < ordem.size())
        ordem.resize(std::max<qsizetype>(n, 0));
    return ordem;
}

double Dia::escala(const QList<Barra>& barras)
{
    // Starting from 0 makes an empty list, or one with only zero amounts, return 0, so a caller
    // that divides by the scale must handle that.
    double maior = 0;
    for (const Barra& b : barras)
        maior = std::max(maior, std::fabs(b.impacto));
    return maior;
}

std::optional<Dia> dia(const CarteiraResposta& c)
{
    // One half alone is not enough: an amount without a percentage also falls back to the
    // positions, so the two figures come from one source.
    if (!c.hoje || !c.hoje->resultado || !c.hoje->pct)
        return local(c);
    Dia d;
    d.resultado = *c.hoje->resultado;
    d.pct = *c.hoje->pct;
    d.barras = barrasDoServidor(c);
    // Without the server's count, bars are counted by sign; a bar of exactly 0 is in neither
    // count.
    d.subiram = c.hoje->subiram
        ? *c.hoje->subiram
        : std::count_if(d.barras.cbegin(), d.barras.cend(), [](const Barra& b) { return b.impacto > 0; });
    d.cairam = c.hoje->cairam
        ? *c.hoje->cairam
        : std::count_if(d.barras.cbegin(), d.barras.cend(), [](const Barra& b) { return b.impacto < 0; });
    d.doServidor = true;
    return d;
}

std::optional<Dia> local(const CarteiraResposta& c)
{
    // Fixed income, funds or cash moving alone make no day of the exchange.
    if (std::none_of(
            c.ativos.cbegin(), c.ativos.cend(), [](const Ativo& a) { return a.varDia().has_value(); }))
        return std::nullopt;

    // The total must be complete before the next loop, which uses it for the weight of positions
    // that carry none.
    double total = 0;
    for (const Ativo& a : c.ativos)
        total += ResumoApoio::valorPosicao(a);

    Dia d;
    QList<Barra> ganhos, perdas;
    for (const Ativo& a : c.ativos) {
        const double valor = ResumoApoio::valorPosicao(a);
        Barra b { a.ticker, 0, a.varDia().value_or(0), std::nullopt };
        // The position's own amount comes first; else the percentage is applied to its current
        // value: 2,000 at 1.5% gives 30.
        b.impacto = a.impactoDia ? *a.impactoDia : valor * b.varPct / 100;
        if (a.peso)
            b.peso = *a.peso;
        else if (total > 0)
            b.peso = valor / total * 100;
        d.resultado += b.impacto;
        // Moves under half a real stay in the total but get no bar.
        if (b.impacto >= 0.5)
            ganhos.append(b);
        else if (b.impacto <= -0.5)
            perdas.append(b);
    }
    // Yesterday's value is today's less the change: a total of 10,100 with a result of 100 gives
    // 10,000, hence 1%. Nothing or less left for yesterday gives 0% instead of a division by zero.
    const double ontem = total - d.resultado;
    d.pct = ontem > 0 ? d.resultado / ontem * 100 : 0;

    std::stable_sort(
        ganhos.begin(), ganhos.end(), [](const Barra& a, const Barra& b) { return a.impacto > b.impacto; });
    std::stable_sort(
        perdas.begin(), perdas.end(), [](const Barra& a, const Barra& b) { return a.impacto < b.impacto; });
    d.subiram = ganhos.size();
    d.cairam = perdas.size();
    // Gains run from the largest down, then losses from the deepest up: 50, 10, -80, -5.
    d.barras = ganhos + perdas;
    d.doServidor = false;
    return d;
}

DiaRelativo DiaRelativo::de(const QDateTime& instante, const QDateTime& agora, const QTimeZone& calendario)
{
    // Both instants are read in the same zone before their dates are compared, so 23:00 and 01:00
    // two hours later count as different days.
    const QDate dia = instante.toTimeZone(calendario).date();
    const QDate hojeDia = agora.toTimeZone(calendario).date();
    if (dia.isValid() && dia == hojeDia)
        return { hoje, {} };
    if (dia.isValid() && hojeDia.isValid() && dia == hojeDia.addDays(-1))
        return { ontem, {} };
    // An instant without a valid date also ends here, since neither test above can match it.
    return { outro, instante };
}

} // namespace ResumoDia
