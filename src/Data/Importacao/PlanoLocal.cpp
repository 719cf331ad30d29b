/*
 * Plans an import without changing the portfolio, and sums the plan up as a simulated result. The
 * planner keeps a table of holdings by ticker, filled from the portfolio only in merge mode, and
 * runs the preview rows through it in order. Every new or changed holding is written back, so a
 * ticker repeated in the file is compared with what earlier rows left, not with the portfolio. The
 * simulation then turns each planned effect into a counter or a skipped entry.
 */
#include "Importacao/Importacao.h"
#include "Registros/Ativo.h"

#include <QCoreApplication>

#include <cmath>

namespace {

struct Posse {
    double qtd = 0;
    double pm = 0;
    bool rendaFixa = false; // held as quantity 1 at the position's value
};

double arredondado4(double x)
{
    // A huge value can overflow to infinity when multiplied, in which case the input is returned
    // unrounded.
    const double r = std::round(x * 10000.0) / 10000.0;
    return std::isfinite(r) ? r : x;
}

} // namespace

PlanoImportacao PlanoImportacao::local(const PreviaImportacao& previa, const QList<Ativo>& carteira,
    ModoImportacao modo, QuantidadeImportacao quantidade)
{
    QHash<QString, Posse> tabela;
    if (modo == ModoImportacao::merge) {
        for (const Ativo& a : carteira) {
            // Fixed income with no type recorded counts as such; only a type containing "tesouro",
            // in any case, keeps its real quantity.
            const bool rf = a.classe == u"Renda Fixa"
                && !(a.rf && a.rf->tipo ? *a.rf->tipo : QString())
                        .contains(QStringLiteral("tesouro"), Qt::CaseInsensitive);
            tabela.insert(a.ticker, Posse { a.qtd.value_or(0), a.pm.value_or(0), rf });
        }
    }
    const bool definir = modo == ModoImportacao::merge && quantidade == QuantidadeImportacao::definir;

    PlanoImportacao plano;
    plano.itens.reserve(previa.linhas.size());
    for (const PreviaImportacao::Linha& l : previa.linhas) {
        const bool linhaRF = l.classe == u"Renda Fixa" && !l.tesouro;
        const auto achado = tabela.find(l.ticker);
        if (achado == tabela.end()) {
            // A fixed-income row without a quantity becomes one unit; any other row is planned
            // with 0.
            const double qtd = l.qtd > 0 ? l.qtd : (linhaRF ? 1 : 0);
            plano.itens.append({ l.ticker, Efeito::novo, 0, qtd, 0, l.pm, l.pm == 0, l.semTaxa });
            tabela.insert(l.ticker, Posse { qtd, l.pm, linhaRF });
            continue;
        }
        // A copy, because the table entry is overwritten at the end of the pass.
        const Posse antes = *achado;
        const Item semMudanca { l.ticker, Efeito::igual, antes.qtd, antes.qtd, antes.pm, antes.pm, false,
            false };
        // The table started empty, so a match here means an earlier row of the file, and that
        // first row wins.
        if (modo == ModoImportacao::replace) {
            Item i = semMudanca;
            i.efeito = Efeito::duplicado;
            plano.itens.append(i);
            continue;
        }

        const bool rf = linhaRF || antes.rendaFixa;
        double qtd = 0;
        double pm = 0;
        Efeito efeito = Efeito::soma;
        if (rf) {
            // With pm holding the whole value, 1000 held plus 500 in the file gives 1 at 1500 when
            // adding.
            qtd = 1;
            if (definir) {
                pm = l.pm > 0 ? l.pm : antes.pm;
                efeito = Efeito::ajuste;
            } else {
                pm = l.pm + antes.pm; // values add up
            }
        } else if (definir) {
            if (!(l.qtd > 0)) {
                Item i = semMudanca;
                i.efeito = Efeito::ignorado;
                plano.itens.append(i);
                continue;
            }
            qtd = l.qtd;
            // Without a price in the file, the held one survives only if there was a quantity
            // behind it.
            pm = l.pm > 0 ? l.pm : (antes.qtd > 0 ? antes.pm : 0);
            efeito = Efeito::ajuste;
        } else {
            qtd = l.qtd + antes.qtd;
            const double p = l.pm > 0 ? l.pm : antes.pm;
            // Average weighted by quantity: 10 held at 20 plus 5 at 26 gives 330 / 15 = 22. A row
            // without a price uses the held one, leaving the average unchanged.
            pm = qtd > 0 ? (l.qtd * p + antes.pm * antes.qtd) / qtd : antes.pm;
        }
        pm = arredondado4(pm);

        // Tolerances absorb floating-point noise, and pm is compared after rounding.
        if (std::abs(qtd - antes.qtd) < 1e-9 && std::abs(pm - antes.pm) < 1e-6) {
            plano.itens.append(semMudanca);
            continue;
        }
        plano.itens.append({ l.ticker, efeito, antes.qtd, qtd, antes.pm, pm, pm == 0, l.semTaxa });
        *achado = Posse { qtd, pm, rf };
    }
    return plano;
}

ResultadoImportacao ResultadoImportacao::simular(const PreviaImportacao& previa, const QList<Ativo>& carteira,
    ModoImportacao modo, QuantidadeImportacao quantidade)
{
    using E = PlanoImportacao::Efeito;
    const PlanoImportacao plano = PlanoImportacao::local(previa, carteira, modo, quantidade);

    ResultadoImportacao r;
    QList<LinhaIgnorada> deixados;
    for (const PlanoImportacao::Item& i : plano.itens) {
        switch (i.efeito) {
        case E::novo:
            ++r.imported;
            break;
        case E::soma:
            ++r.merged;
            break;
        case E::ajuste:
            ++r.ajustados;
            break;
        case E::igual:
            ++r.sem_mudanca;
            break;
        case E::duplicado:
            deixados.append(
                { i.ticker, QCoreApplication::translate("ResultadoImportacao", "Duplicated in the file") });
            break;
        case E::ignorado:
            deixados.append(
                { i.ticker, QCoreApplication::translate("ResultadoImportacao", "No quantity in the file") });
            break;
        }
        if (i.semPM)
            ++r.requires_pm_input;
    }
    // Replacing discards the whole portfolio, whatever the file holds.
    r.replaced = modo == ModoImportacao::replace ? carteira.size() : 0;
    r.skipped_details = previa.ignoradas + deixados;
    r.skipped = r.skipped_details.size();
    r.total_processado = previa.linhas.size();
    r.mode = rawValue(modo);
    r.simulado = true;
    return r;
}
