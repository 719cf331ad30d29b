/*
 * Computes the summary figures from one portfolio or dividend answer, with nothing kept between
 * calls. The money totals first look for the server's aggregate and add up positions or events
 * only when it is absent. The two groupings collect rows through a hash of positions, then sort
 * them largest first with a key that puts NaN last. Allocation percentages rest on patrimonio, so
 * they follow whichever source that total came from.
 */
#include "Calculos/Resumo.h"

#include "Base/Fuso.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/ResumoApoio.h"

#include <QHash>

#include <algorithm>
#include <utility>

using ResumoApoio::chaveDecrescente;
using ResumoApoio::valorPosicao;

namespace Resumo {

double patrimonio(const CarteiraResposta& c)
{
    // Presence decides, not size: an aggregate of 0 is returned as it is.
    if (c.agregados && c.agregados->atual)
        return *c.agregados->atual;
    double total = 0;
    for (const Ativo& a : c.ativos)
        total += valorPosicao(a);
    return total;
}

double aplicado(const CarteiraResposta& c)
{
    if (c.agregados && c.agregados->investido)
        return *c.agregados->investido;
    double total = 0;
    for (const Ativo& a : c.ativos)
        total += a.investido.value_or(0);
    return total;
}

bool temVariacaoDia(const CarteiraResposta& c)
{
    if (c.hoje && c.hoje->resultado)
        return true;
    // The size of the change does not matter: a stock at −100 % still moved.
    return std::any_of(c.ativos.cbegin(), c.ativos.cend(),
        [](const Ativo& a) { return a.impactoDia.has_value() || a.varDia().has_value(); });
}

double variacaoDia(const CarteiraResposta& c)
{
    if (c.hoje && c.hoje->resultado)
        return *c.hoje->resultado;
    double total = 0;
    // The position's own impact in money comes first; the change is worked out from the position
    // only when that is missing.
    for (const Ativo& a : c.ativos)
        total += a.impactoDia ? *a.impactoDia : a.variacaoDiaReais();
    return total;
}

double recebido12m(const ProventosResposta& p, const QDateTime& hoje)
{
    if (p.resumo) {
        if (p.resumo->total_pago_12m)
            return *p.resumo->total_pago_12m;
        // Second choice, tried before the events are added up.
        if (p.resumo->total_recebido)
            return *p.resumo->total_recebido;
    }
    double total = 0;
    for (const EventoProvento& e : ResumoApoio::pagosNaJanela(p, hoje))
        total += e.valor_total.value_or(0);
    return total;
}

QList<LinhaAlocacao> alocacao(const CarteiraResposta& c)
{
    QList<LinhaAlocacao> linhas;
    // Holds row numbers, not pointers, because appending may move the rows in memory. The number
    // is taken before the append, when the size equals the new row's position.
    QHash<QString, qsizetype> indice;
    for (const Ativo& a : c.ativos) {
        // The class text exactly as received: "Caixa" and "" are classes of their own.
        const QString chave = a.classe.value_or(QStringLiteral("Outros"));
        auto it = indice.constFind(chave);
        if (it == indice.cend()) {
            it = indice.insert(chave, linhas.size());
            linhas.append({ chave, 0, 0 });
        }
        linhas[*it].valor += valorPosicao(a);
    }
    // The divisor may be the server's total and each share is rounded by itself, so the column
    // need not add up to 100: three equal classes give 33 each. With a total of 0 or less the
    // shares stay 0.
    const double total = patrimonio(c);
    if (total > 0) {
        for (LinhaAlocacao& l : linhas)
            l.pct = ResumoApoio::inteiroArredondado(l.valor / total * 100);
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaAlocacao& a, const LinhaAlocacao& b) {
        return chaveDecrescente(a.valor) > chaveDecrescente(b.valor);
    });
    return linhas;
}

QList<Pagador> pagadores(const ProventosResposta& p, const QDateTime& hoje, qsizetype limite)
{
    QList<Pagador> linhas;
    QHash<QString, qsizetype> indice;
    for (const EventoProvento& e : ResumoApoio::pagosNaJanela(p, hoje)) {
        // Events without a ticker are gathered in one row under a dash.
        const QString chave = e.ticker.value_or(QStringLiteral("\u2014"));
        auto it = indice.constFind(chave);
        if (it == indice.cend()) {
            it = indice.insert(chave, linhas.size());
            linhas.append({ chave, 0 });
        }
        linhas[*it].valor += e.valor_total.value_or(0);
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Pagador& a, const Pagador& b) {
        return chaveDecrescente(a.valor) > chaveDecrescente(b.valor);
    });
    // Cut only after the sort, so the largest payers remain. A negative limit is raised to 0 and
    // gives an empty list.
    if (limite < linhas.size())
        linhas.resize(std::max<qsizetype>(limite, 0));
    return linhas;
}

QList<EventoProvento> proximos(const ProventosResposta& p, const QDateTime& hoje)
{
    // Compared as São Paulo days: the calendars run this over every event on
    // each render, and forming an instant per event would cost more than the rest.
    const QDate diaHoje = hoje.isValid() ? Fuso::diaEm(hoje) : QDate();
    if (!diaHoje.isValid())
        return {};
    // Borrows events from `p.eventos`; they are copied only once filtered and sorted.
    struct Datado {
        QDate dia;
        const EventoProvento* evento;
    };
    QList<Datado> comData;
    for (const EventoProvento& e : p.eventos) {
        // Only "pago" is excluded, so an event without a status still counts when its day is today
        // or later.
        if (e.status == u"pago")
            continue;
        const auto dia = ProventosCalc::diaPagamento(e);
        if (dia && *dia >= diaHoje)
            comData.append({ *dia, &e });
    }
    std::stable_sort(
        comData.begin(), comData.end(), [](const Datado& a, const Datado& b) { return a.dia < b.dia; });
    QList<EventoProvento> lista;
    lista.reserve(comData.size());
    for (const Datado& d : std::as_const(comData))
        lista.append(*d.evento);
    return lista;
}

} // namespace Resumo
