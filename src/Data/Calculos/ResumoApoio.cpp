/*
 * Gives the summaries one place to reach the position and dividend calculators, repacking their
 * windows and class totals into this namespace's own types. Only rounding and the sort key are
 * worked out here, and both give NaN a defined result.
 */
#include "Calculos/ResumoApoio.h"

#include "Base/Fuso.h"
#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"

#include <cmath>
#include <limits>

namespace ResumoApoio {

// The rules themselves live with the position and dividend calculators.

double valorPosicao(const Ativo& a)
{
    return a.valorPosicao();
}

std::optional<QDateTime> dataPagamento(const EventoProvento& e)
{
    return Fuso::inicioDoDia(ProventosCalc::diaPagamento(e));
}

QDateTime inicioDoMes(const QDateTime& instante)
{
    return ProventosCalc::inicioDoMes(instante);
}

Janela janela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    const ProventosCalc::Janela j = ProventosCalc::janela(resumo, hoje);
    return { j.inicio, j.fim };
}

QList<EventoProvento> pagosNaJanela(const ProventosResposta& p, const QDateTime& hoje)
{
    return ProventosCalc::pagosNaJanela(p, hoje);
}

QList<TotalClasse> classes(const CarteiraResposta& c)
{
    QList<TotalClasse> lista;
    for (const ::TotalClasse& t : Posicoes::classes(c))
        lista.append({ t.classe, t.valor, t.peso });
    return lista;
}

int inteiroArredondado(double pct)
{
    // Must come first: NaN fails both range tests below and would reach the conversion to int,
    // which is undefined for it.
    if (std::isnan(pct))
        return 0;
    const double r = std::round(pct);
    // The limits are compared as doubles before converting, so infinity stops at them too.
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

double chaveDecrescente(double v)
{
    // NaN compares false with everything, which a sort cannot order; minus infinity puts it after
    // every finite value.
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

} // namespace ResumoApoio
