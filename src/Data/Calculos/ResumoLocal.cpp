/*
 * Supplies net worth, coming payments and payer totals from the records received.
 * proximosDatados() does the filtering and sorting of payments and returns pointers, and
 * proximos() copies the events out of that result. pagadores() instead groups the paid events of
 * the window by ticker in one pass, then sorts and cuts.
 */
#include "Calculos/ResumoLocal.h"

#include "Calculos/CalculosInterno.h"

#include <QHash>

#include <algorithm>

namespace ResumoLocal {

double patrimonio(const CarteiraResposta& carteira)
{
    if (carteira.agregados && carteira.agregados->atual)
        return *carteira.agregados->atual;
    double soma = 0;
    for (const Ativo& a : carteira.ativos)
        soma += a.valorPosicao();
    return soma;
}

QList<Datado> proximosDatados(const QList<EventoProvento>& eventos, const QDateTime& hoje)
{
    QList<Datado> saida;
    // Without a valid today no event can be judged as coming, so the list is empty.
    const QDate diaHoje = CalculosInterno::diaDe(hoje);
    if (!diaHoje.isValid())
        return saida;
    for (const EventoProvento& e : eventos) {
        if (e.status && *e.status == u"pago")
            continue;
        // An event with no payment day is skipped. The pointer refers to the caller's list, which
        // must stay alive and unchanged while the result is used.
        if (const auto dia = ProventosCalc::diaPagamento(e); dia && *dia >= diaHoje)
            saida.append({ *dia, &e });
    }
    std::stable_sort(
        saida.begin(), saida.end(), [](const Datado& a, const Datado& b) { return a.dia < b.dia; });
    return saida;
}

QList<EventoProvento> proximos(const QList<EventoProvento>& eventos, const QDateTime& hoje)
{
    const QList<Datado> datados = proximosDatados(eventos, hoje);
    QList<EventoProvento> saida;
    saida.reserve(datados.size());
    for (const Datado& d : datados)
        saida.append(*d.evento);
    return saida;
}

QList<Pagador> pagadores(const ProventosResposta& proventos, const QDateTime& hoje, qsizetype limite)
{
    static const QString semTicker = QStringLiteral("\u2014");
    QList<Pagador> saida;
    // Maps each ticker to its position in `saida`. A position stays right when the list grows,
    // while a pointer to an element could dangle.
    QHash<QString, qsizetype> indice;
    CalculosInterno::paraCadaPagoNaJanela(
        proventos.eventos, proventos.resumo, hoje, [&](const EventoProvento& e, QDate) {
            const QString& ticker = e.ticker ? *e.ticker : semTicker;
            auto it = indice.constFind(ticker);
            if (it == indice.cend()) {
                // The size is read before the append, so it is the index the new payer is about to
                // take.
                it = indice.insert(ticker, saida.size());
                saida.append({ ticker, 0 });
            }
            saida[*it].valor += e.valor_total.value_or(0);
        });
    std::stable_sort(
        saida.begin(), saida.end(), [](const Pagador& a, const Pagador& b) { return a.valor > b.valor; });
    // The cut comes after sorting, so the largest payers survive it. A negative limit means no
    // cut.
    if (limite >= 0 && saida.size() > limite)
        saida.resize(limite);
    return saida;
}

} // namespace ResumoLocal
