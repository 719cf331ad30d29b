/*
 * Supplies the wording that explains each decision filter and gathers the portfolio's signals into
 * groups by type. The table of known signal types serves both: its labels and rules become the
 * lines of the signals explanation, and its order leads the groups. Grouping collects the signals
 * under their type text, adds the types the table lacks, then sorts each group with the help of
 * the position value, which is left out of the result.
 */
#include "Calculos/ExplicaFiltro.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>

namespace ExplicaFiltro {
namespace {

    // Looks the text up under a fixed context, since free functions have no class to take it from.
    // Without a translation the English source comes back.
    QString tr(const char* texto)
    {
        return QCoreApplication::translate("ExplicaFiltro", texto);
    }

    // Fixed income, funds and the rest are listed by name; an asset of the
    // exchange by its ticker.
    QString titulo(const Ativo& a)
    {
        // The comparison is case-sensitive, hence the two spellings of fixed income.
        static const QStringList comNome = { QStringLiteral("Renda Fixa"), QStringLiteral("Renda fixa"),
            QStringLiteral("Fundos"), QStringLiteral("Outros"), QStringLiteral("Caixa") };
        // A name that only repeats the ticker in another case is ignored, so the ticker keeps its
        // own spelling.
        if (a.classe && comNome.contains(*a.classe) && a.nome && !a.nome->isEmpty()
            && a.nome->toUpper() != a.ticker.toUpper())
            return *a.nome;
        return a.ticker;
    }

    // Carries the position value next to the item for sorting only.
    struct ItemComValor {
        ItemSinal item;
        double valor;
    };

} // namespace

// The first field is compared exactly with the type text of a signal, so it must not be translated
// or reworded. The limits in the rules are wording for the reader; the grouping below does not
// check them and takes each signal as it was sent.
QList<TipoSinal> tipos()
{
    return {
        { QStringLiteral("prejuizo_longo"), tr("Long loss"),
            tr("down 15% or more for 6 months or longer (high from 30%)") },
        { QStringLiteral("queda_30d"), tr("Fall in 30 days"),
            tr("price 12% or more below 30 days ago (high from 20%)") },
        { QStringLiteral("minima_52s"), tr("Near the 52-week low"),
            tr("price up to 3% above the lowest close of the year") },
        { QStringLiteral("vencimento_proximo"), tr("Maturity soon"),
            tr("fixed income maturing within 30 days") },
    };
}

Texto texto(FiltroDecisao filtro)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a new case. The return after the switch gives empty texts for a value outside the list.
    switch (filtro.caso()) {
    case FiltroDecisao::caindo:
        return {
            tr("Assets whose price is down in today’s session (or in the last session, before the market "
               "opens)."),
            tr("A fall on a single day is normal noise. Look at how much it weighs in reais: a small drop in "
               "a "
               "large position moves your net worth more than a big drop in a small one."),
            { tr("Day change below zero, from the B3 quote (15-minute delay)."),
                tr("Renda fixa, funds and others have no daily quote and stay out.") }
        };
    case FiltroDecisao::sinais: {
        // The lines come from the table, so a type added there also appears in this explanation,
        // as its label, a colon and its rule.
        QStringList regras;
        for (const TipoSinal& t : tipos())
            regras.append(t.rotulo + u": " + t.regra);
        return { tr("Assets with a fact worth a look: a long loss, a sharp fall in 30 days, a price near the "
                    "52-week low, or a fixed-income maturity coming up."),
            tr("The dot shows the severity: filled is high, hollow is medium. A signal is a fact about price "
               "and "
               "time, not a buy or sell call. Open the asset to see the signal, the chart and the 52-week "
               "range."),
            regras };
    }
    case FiltroDecisao::peso:
        return { tr("Assets that are more than 10% of your net worth."),
            tr("The heavier the position, the more your net worth depends on it. Above 20%, the asset also "
               "goes "
               "to Attention on the Summary."),
            { tr("Weight = position value ÷ net worth, with one decimal place (10.0% is not above 10%).") } };
    case FiltroDecisao::pmPendente:
        return { tr("Assets registered without an average price."),
            tr("Without the average price there is no appreciation, return or yield on cost for the asset, "
               "and "
               "the portfolio totals leave it out of those numbers."),
            { tr("Average price missing or zero. Fix it by editing the asset’s transactions.") } };
    }
    return {};
}

QList<Grupo> porTipo(const CarteiraResposta& carteira)
{
    QMap<QString, QList<ItemComValor>> porTexto;
    for (const Ativo& a : carteira.ativos) {
        if (!a.sinais)
            continue;
        // Worked out once per asset and shared by its signals. An asset with signals of two types
        // appears in two groups; two signals of one type give it two items in that group.
        const double valor = a.valorPosicao();
        for (const Sinal& s : *a.sinais)
            porTexto[s.tipo].append(
                { ItemSinal { a.ticker, titulo(a), s.texto, s.gravidade == u"alta" }, valor });
    }

    const QList<TipoSinal> conhecidos = tipos();
    // The order grows in a copy, so the test for known types still runs against the table alone.
    // An unknown type is shown with its own text as the label and an empty rule.
    QList<TipoSinal> ordem = conhecidos;
    // QMap walks its keys in ascending order.
    for (auto it = porTexto.cbegin(); it != porTexto.cend(); ++it) {
        const bool conhecido = std::any_of(
            conhecidos.cbegin(), conhecidos.cend(), [&](const TipoSinal& t) { return t.tipo == it.key(); });
        if (!conhecido)
            ordem.append({ it.key(), it.key(), QString() });
    }

    QList<Grupo> grupos;
    for (const TipoSinal& tipo : ordem) {
        // A find is used instead of the index operator, which would add an empty entry for each
        // known type without signals.
        const auto it = porTexto.constFind(tipo.tipo);
        if (it == porTexto.cend() || it->isEmpty())
            continue;
        QList<ItemComValor> itens = *it;
        // Severity is compared before value: a high signal on a position of 1,000 comes before a
        // medium one on 50,000. The stable sort leaves equal items in portfolio order.
        std::stable_sort(itens.begin(), itens.end(), [](const ItemComValor& a, const ItemComValor& b) {
            if (a.item.alta != b.item.alta)
                return a.item.alta;
            return a.valor > b.valor;
        });
        Grupo g { tipo, {} };
        g.itens.reserve(itens.size());
        for (const ItemComValor& i : itens)
            g.itens.append(i.item);
        grupos.append(std::move(g));
    }
    return grupos;
}

} // namespace ExplicaFiltro
