/*
 * Turns the server's dividend projection, in which many fields may be absent, into a result with
 * plain defaults, and answers lookups on it by month and by asset. Months pass through one
 * conversion to their first instant, so an item's month, the keys of the monthly map and a month
 * asked for can be compared for equality. Tickers are upper-cased both when stored and when looked
 * up.
 */
#include "Calculos/EstimativaProventos.h"

#include "Calculos/CalculosInterno.h"
#include "Calculos/ProventosCalc.h"
#include "Formato/Formato.h"

#include <algorithm>

namespace EstimativaProventos {

QDateTime passadoDistante()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

std::optional<QDateTime> mes(const QString& texto)
{
    // Seven characters are taken as year and month, so "2026-03" is read as "2026-03-01"; other
    // lengths are parsed as they come.
    const auto data = Formato::dataISO(texto.size() == 7 ? texto + u"-01" : texto);
    if (!data)
        return std::nullopt;
    return ProventosCalc::inicioDoMes(*data);
}

Resultado doServidor(const std::optional<ProjecaoProventosServidor>& projecao)
{
    Resultado r;
    if (!projecao)
        return r;
    r.estimado = projecao->estimado.value_or(0);
    r.anunciado = projecao->anunciado.value_or(0);
    // A total that was sent wins, even a zero one. Without it, 80 estimated and 20 announced give
    // 100.
    r.total = projecao->total_12m ? *projecao->total_12m : r.estimado + r.anunciado;
    if (projecao->inicio)
        if (const auto inicio = mes(*projecao->inicio))
            r.inicio = *inicio;

    if (projecao->itens) {
        for (const auto& i : *projecao->itens) {
            // An item without an origin is kept as an estimate.
            if (i.origem && *i.origem == u"anunciado")
                continue;
            // The month follows from the day; the item's own month text is not read.
            const auto data = Formato::dataISO(i.data);
            if (!data)
                continue;
            // The size is read before the append, so indices have no gaps: if the first of three
            // items is skipped, the others get 0 and 1.
            r.itens.append({ i.ticker.toUpper(), *data, ProventosCalc::inicioDoMes(*data),
                i.valor.value_or(0), i.valor_cota, i.quantidade, i.tipo, r.itens.size() });
        }
    }
    if (projecao->meses) {
        for (const auto& m : *projecao->meses) {
            const auto chave = mes(m.mes);
            // Written as a negation so that NaN is dropped too. Passing this test also proves that
            // the amount is present, which the dereference below relies on.
            if (!chave || !(m.estimado.value_or(0) > 0))
                continue;
            // Entries that fall in the same month add up, starting from zero.
            r.porMes[*chave] += *m.estimado;
        }
    }
    if (projecao->por_ativo) {
        // No sign check: a zero or negative amount is kept (and doAtivo
        // answers nothing for it).
        for (const auto& a : *projecao->por_ativo) {
            const double valor = a.total ? *a.total : a.estimado.value_or(0) + a.anunciado.value_or(0);
            r.esperadoPorAtivo[a.ticker.toUpper()] += valor;
        }
    }
    return r;
}

QList<Item> Resultado::doMes(const QDateTime& data) const
{
    const QDateTime alvo = ProventosCalc::inicioDoMes(data);
    QList<Item> saida;
    for (const Item& i : itens)
        if (i.mes == alvo)
            saida.append(i);
    std::stable_sort(
        saida.begin(), saida.end(), [](const Item& a, const Item& b) { return a.valor > b.valor; });
    return saida;
}

std::optional<double> Resultado::doAtivo(const QString& ticker) const
{
    const auto it = esperadoPorAtivo.constFind(ticker.toUpper());
    if (it == esperadoPorAtivo.cend() || !(*it > 0))
        return std::nullopt;
    return *it;
}

} // namespace EstimativaProventos
