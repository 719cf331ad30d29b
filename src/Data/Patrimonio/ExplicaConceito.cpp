/*
 * Builds the explanation of a figure from fixed wording chosen by concept and one optional passage
 * made from the user's own numbers. The entry point picks the fixed strings, reads the privacy
 * switch once and passes the numbers on with a writer that formats money under that switch. The
 * fixed wording is kept as untranslated literals and translated on each call, so it follows the
 * translators installed at that moment. No figure is calculated here; a missing number drops its
 * clause or the whole passage.
 */
#include "Patrimonio/ExplicaConceito.h"

#include "Formato/Formato.h"
#include "Formato/Privacidade.h"

#include <QCoreApplication>
#include <QStringList>

namespace ExplicaConceito {
namespace {

    // The context name must stay the one given to QT_TRANSLATE_NOOP below. Under another name the
    // lookup finds no translation and Qt returns the English source text.
    QString tr(const char* texto)
    {
        return QCoreApplication::translate("ExplicaConceito", texto);
    }

    // Plain pointers to string literals, which live as long as the program, so copying a value
    // copies no text. They hold source text and must pass through tr() before they are shown.
    struct Fixos {
        const char* titulo;
        const char* oQueE;
        const char* comoLer;
        const char* regra;
    };

    // QT_TRANSLATE_NOOP only marks a literal for extraction and gives it back unchanged, so
    // nothing is translated here. The strings fill Fixos by position; swapping two still compiles
    // and puts them in the wrong fields.
    Fixos fixos(Conceito conceito)
    {
        switch (conceito.caso()) {
        // The formula in numbers: a month that goes from 1,000 to 1,150 with 100 contributed gives
        // (1,150 − 1,000 − 100) ÷ (1,000 + 50), about 4.76%.
        case Conceito::rentabilidade:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Return"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "How much each real invested earned in the period, without counting the money you put in "
                    "or "
                    "took out."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Compare it with CDI and IPCA over the same months. Low return with large growth means "
                    "you "
                    "contributed a lot; high return with little growth means the money worked but you added "
                    "little."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Modified Dietz, month by month, compounded: (end − start − contributions) ÷ (start + "
                    "half of "
                    "the month’s contributions). Months valued at cost (no B3 quote) and the registration "
                    "month "
                    "stay out.") };
        // In numbers: a return of 6% against a CDI of 5% over the same months reads as 120%, and a
        // return of 4% as 80%.
        case Conceito::pctCDI:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Return against CDI"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Your return divided by the CDI over the same months. 100% means you matched the CDI."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Over short periods stocks and REITs swing a lot and the percentage jumps; look at 24M "
                    "and All "
                    "to judge. Below 100% for years means the risk didn’t pay off against fixed income."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "CDI from the Central Bank, compounded month by month in the same window as the return. "
                    "Shown "
                    "only when the CDI covers the whole window.") };
        // In numbers: going from 10,000 to 11,500 is a growth of 1,500, even when 1,400 of it was
        // contributed and only 100 is appreciation.
        case Conceito::crescimento:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Net worth growth"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "How much your net worth changed in the period, in reais: registration, contributions "
                    "and "
                    "appreciation together."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Growth is not return: it counts the money you put in. To know if the money worked, look "
                    "at "
                    "Return and Appreciation."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Net worth at the end of the period − net worth at the end of the month before it. "
                    "Dividends "
                    "received are shown apart.") };
        case Conceito::cadastro:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Initial registration"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "What you already had when you started using the app, entered in your first month."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "It isn’t a new contribution: that money already existed. That’s why it stays out of the "
                    "contribution average, the largest contribution and the return."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "The month of your first transaction. What you bought before using the app and entered "
                    "then "
                    "counts as registration.") };
        // Median against average in numbers: contributions of 500, 500 and 5,000 have a median of
        // 500 and an average of 2,000, so one large month moves only the average.
        case Conceito::aporteTipico:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Typical contribution month"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "The typical month is the median of your monthly contributions in the last 12 months; "
                    "the "
                    "average is the plain average of the same months."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "The goal projection uses the typical month, so one exceptional month doesn’t inflate "
                    "the "
                    "forecast."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Closed months of the last 12, without the registration month. Contribution = purchases "
                    "− "
                    "sales in the month.") };
        case Conceito::projecao:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "At the current pace"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "When you reach the goal if you keep contributing your typical month and the portfolio "
                    "keeps "
                    "the return of the last 12 months."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "It’s an estimate, not a promise: it moves every month with your contributions and the "
                    "market."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Calculated on the server from the 12-month series, without the registration month. "
                    "Recalculated with each contribution and quote.") };
        // In numbers: 100 units bought at an average of 10 that paid 80 in 12 months yield 80 ÷
        // 1,000, or 8% on cost, whatever today's price is.
        case Conceito::yoc:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Yield on cost"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Dividends received in 12 months divided by what you paid for the assets (the average "
                    "price), "
                    "not by today’s price."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "It’s different from the market dividend yield (DY), which uses today’s price. An asset "
                    "bought "
                    "long ago can show a high yield on cost with a normal DY. Use yield on cost to follow "
                    "your "
                    "income; use DY to compare assets."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Per asset: dividends paid in the last 12 months ÷ (quantity × average price). The "
                    "portfolio "
                    "figure weighs each asset by the amount invested. “On cost” in Top payers is the same "
                    "calculation per asset.") };
        // The replacement rule in numbers: an asset that paid 50 last March and has 60 announced
        // for the coming March counts 60 for that month, not 110.
        case Conceito::estimativa:
            return { QT_TRANSLATE_NOOP("ExplicaConceito", "Estimate (≈)"),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "What your assets should pay in the next 12 months if they repeat what they paid in the "
                    "last "
                    "12, plus what is already announced."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Announced amounts are firm (B3 published them); the rest is an estimate. Companies "
                    "change "
                    "dividends with profit, so take it as a rough guide."),
                QT_TRANSLATE_NOOP("ExplicaConceito",
                    "Each asset repeats the payments of the last 12 months with today’s quantity, in the "
                    "same "
                    "months. An announced event replaces the estimate for its month.") };
        }
        // Reached only by a value outside the cases above; the four pointers are then null.
        return {};
    }

    // How the user's numbers are written.
    class Escrita {
    public:
        // The switch is taken once as a value, so the amounts of one explanation are written
        // alike, all shown or all hidden.
        explicit Escrita(bool oculto) : m_oculto(oculto) { }

        QString dinheiro(double v) const { return Formato::dinheiro(v, false, m_oculto); }
        // "+" before 0 and above; no sign at all when hidden.
        QString dinheiroComSinal(double v) const
        {
            // Returns before the sign is looked at; a plus in front of a hidden amount would still
            // tell that it is not negative.
            if (m_oculto)
                return Formato::dinheiro(v, false, true);
            // Only the plus is written here. A negative amount goes to the formatter with its own
            // sign.
            return (v >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(v, false, false);
        }
        // The last argument asks for the sign, so 0.87 is written "+0,87%". Returns use this form;
        // the two below leave the sign out.
        static QString pct2(double v) { return Formato::percentual(v, 2, true); }
        static QString pct0(double v) { return Formato::percentual(v, 0, false); }
        static QString pct1(double v) { return Formato::percentual(v, 1, false); }

    private:
        bool m_oculto;
    };

    // Each case first checks the numbers its sentence cannot do without and returns nothing when
    // one is absent. Numbers that only enrich the sentence are tested later and just leave their
    // clause out.
    std::optional<QString> seuNumero(Conceito conceito, const NumerosConceito& n, const Escrita& e)
    {
        switch (conceito.caso()) {
        case Conceito::rentabilidade: {
            if (!n.retorno)
                return std::nullopt;
            QString s = n.periodo ? tr("%1 in %2.").arg(e.pct2(*n.retorno), *n.periodo) : e.pct2(*n.retorno);
            // The sentence says that the net worth grew and that part of the growth was put in, so
            // both amounts must be above 0. With a loss or with net withdrawals it would be false.
            if (n.crescimento && n.aportes && *n.crescimento > 0 && *n.aportes > 0)
                s += u' '
                    + tr("Your net worth grew %1, but %2 of that is money you put in: return only measures "
                         "what the "
                         "money already invested earned.")
                          .arg(e.dinheiro(*n.crescimento), e.dinheiro(*n.aportes));
            return s;
        }
        case Conceito::pctCDI:
            // The three numbers are quoted in one sentence, so a single missing one drops the
            // passage.
            if (!n.pctCDI || !n.retorno || !n.cdi)
                return std::nullopt;
            return tr("%1 of CDI: your %2 against CDI %3 in the same months.")
                .arg(e.pct0(*n.pctCDI), e.pct2(*n.retorno), e.pct2(*n.cdi));
        case Conceito::crescimento: {
            if (!n.crescimento)
                return std::nullopt;
            QStringList partes;
            // A registration below 1 real is left out of the sum, so 0.40 adds no term.
            if (n.cadastro && *n.cadastro >= 1)
                partes.append(tr("registration %1").arg(e.dinheiro(*n.cadastro)));
            if (n.aportes)
                partes.append(tr("contributions %1").arg(e.dinheiroComSinal(*n.aportes)));
            if (n.valorizacao)
                partes.append(tr("appreciation %1").arg(e.dinheiroComSinal(*n.valorizacao)));
            QString s = e.dinheiro(*n.crescimento);
            // With all parts known this reads like "1,500 = registration 1,000 + contributions
            // +400 + appreciation +100." Without any part the amount stands alone, with no equals
            // sign and no full stop.
            if (!partes.isEmpty())
                s += u" = " + partes.join(u" + ") + u'.';
            if (n.patrimonioInicial && n.patrimonio)
                s += u' '
                    + tr("From %1 to %2.").arg(e.dinheiro(*n.patrimonioInicial), e.dinheiro(*n.patrimonio));
            return s;
        }
        case Conceito::cadastro:
            // Written as a negated comparison so that NaN is refused together with amounts below 1
            // real.
            if (!n.cadastro || !(*n.cadastro >= 1))
                return std::nullopt;
            if (n.cadastroMes)
                return tr("%1 registered in %2.").arg(e.dinheiro(*n.cadastro), *n.cadastroMes);
            return e.dinheiro(*n.cadastro);
        case Conceito::aporteTipico: {
            if (!n.aporteTipico)
                return std::nullopt;
            // Only the typical month is required; an unknown average is printed as a dash.
            QString s = tr("Typical month %1 · average %2.")
                            .arg(e.dinheiro(*n.aporteTipico),
                                n.aporteMedio ? e.dinheiro(*n.aporteMedio) : QStringLiteral("—"));
            // The note needs an average more than one and a half times the typical month. With a
            // typical month of 1,000, an average of 1,600 adds it and one of exactly 1,500 does
            // not.
            if (n.aporteMedio && *n.aporteMedio > 1.5 * *n.aporteTipico)
                s += u' '
                    + tr("The average is much higher because of a few big months; the typical month is what "
                         "you "
                         "usually put in.");
            return s;
        }
        case Conceito::projecao: {
            if (!n.mesPrevisto || !n.aporteTipico)
                return std::nullopt;
            // Starts with a space because it is inserted right after "a month". When the return is
            // unknown the empty text closes the gap without a trace.
            const QString retorno = n.rentabilidade12m
                ? tr(" and return of %1 in 12 months").arg(e.pct2(*n.rentabilidade12m))
                : QString();
            // The three texts go into a single arg() call, which replaces all the markers in one
            // pass. With chained calls, a "%" inside the formatted return could be taken for a
            // marker.
            QString s = tr("Contributing %1 a month%2, you get there in %3")
                            .arg(e.dinheiro(*n.aporteTipico), retorno, *n.mesPrevisto);
            // The sentence has no full stop yet: it comes either with the number of months or
            // alone.
            if (n.mesesAteMeta)
                s += tr(" (%1 months).").arg(*n.mesesAteMeta);
            else
                s += u'.';
            return s;
        }
        case Conceito::yoc:
            if (!n.yoc)
                return std::nullopt;
            return tr("%1 on your cost.").arg(e.pct1(*n.yoc));
        case Conceito::estimativa: {
            if (!n.estimativaTotal)
                return std::nullopt;
            QString s = tr("≈ %1 in 12 months").arg(e.dinheiro(*n.estimativaTotal));
            // The split is shown only when both parts are known; one part alone would not explain
            // the total.
            if (n.estimativaAnunciado && n.estimativaEstimado)
                s += u": "
                    + tr("%1 announced + %2 estimated")
                          .arg(e.dinheiro(*n.estimativaAnunciado), e.dinheiro(*n.estimativaEstimado));
            return s + u'.';
        }
        }
        // Reached only by a value outside the cases above.
        return std::nullopt;
    }

} // namespace

Texto texto(Conceito conceito, const NumerosConceito& numeros)
{
    const Fixos f = fixos(conceito);
    const Escrita escrita(Privacidade::ativo());
    // The fields are filled by position. The user's passage comes back already translated, so it
    // alone does not go through tr() here; its absence is kept as an absent value, not as an empty
    // text.
    return { tr(f.titulo), tr(f.oQueE), seuNumero(conceito, numeros, escrita), tr(f.comoLer), tr(f.regra) };
}

} // namespace ExplicaConceito
