/*
 * Builds drafts of whole percents per class, from a saved goal or from today's values, and splits
 * the allocation classes into two lists for display. Both builders drop entries that are not above
 * 0, so an absent class stands for 0.
 */
#include "Store/RascunhoAlocacao.h"

#include "Store/CarteiraStore.h"

#include <QList>

#include <algorithm>
#include <cmath>

RascunhoAlocacao::RascunhoAlocacao(const std::optional<QMap<QString, qint64>>& meta)
{
    if (!meta)
        return;
    for (auto it = meta->cbegin(); it != meta->cend(); ++it)
        if (*it > 0)
            valores.insert(it.key(), *it);
}

// A draft taken from a saved goal may add up to something other than 100.
qint64 RascunhoAlocacao::soma() const
{
    qint64 total = 0;
    for (qint64 v : valores)
        total += v;
    return total;
}

// Three classes worth 10 each have shares of 33.33: the floors add up to 99, and the one missing
// point goes to the first name, giving 34, 33 and 33.
RascunhoAlocacao RascunhoAlocacao::deHoje(const QMap<QString, double>& hoje)
{
    struct Parte {
        QString classe;
        qint64 base;
        double resto;
    };
    double total = 0;
    for (double v : hoje)
        if (v > 0)
            total += v;
    RascunhoAlocacao r;
    // An infinite total would turn the shares into 0 or NaN.
    if (!(total > 0) || !std::isfinite(total))
        return r;

    QList<Parte> partes;
    qint64 somaBases = 0;
    for (auto it = hoje.cbegin(); it != hoje.cend(); ++it) {
        if (!(*it > 0))
            continue;
        // A share lies in [0, 100]: its floor always fits.
        const double parte = *it / total * 100;
        const double piso = std::floor(parte);
        partes.append({ it.key(), qint64(piso), parte - piso });
        somaBases += qint64(piso);
    }
    // The largest fraction lost to the floor comes first, as the missing points go to the front of
    // the list.
    std::sort(partes.begin(), partes.end(), [](const Parte& a, const Parte& b) {
        if (a.resto != b.resto)
            return a.resto > b.resto;
        return a.classe < b.classe;
    });
    // Each class gets one extra point at most; the lower bound guards against rounding that brings
    // the floors above 100.
    const qint64 faltam = std::max<qint64>(0, 100 - somaBases);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const qint64 valor = partes[i].base + (i < faltam ? 1 : 0);
        // A share below 1 that wins no extra point is left out.
        if (valor > 0)
            r.valores.insert(partes[i].classe, valor);
    }
    return r;
}

RascunhoAlocacao::Classes RascunhoAlocacao::classes(
    const QMap<QString, double>& hoje, const QMap<QString, qint64>& meta)
{
    const QStringList& todas = CarteiraStore::classesAlocacao();
    // A value that is no number counts as 0, so the order stays a strict one.
    auto valor = [&hoje](const QString& classe) {
        const double v = hoje.value(classe, 0);
        return v > 0 && std::isfinite(v) ? v : 0.0;
    };
    Classes c;
    for (const QString& classe : todas) {
        if (valor(classe) > 0 || meta.value(classe, 0) > 0)
            c.principais.append(classe);
        else
            c.outras.append(classe);
    }
    std::sort(c.principais.begin(), c.principais.end(), [&](const QString& a, const QString& b) {
        const double va = valor(a);
        const double vb = valor(b);
        if (va != vb)
            return va > vb;
        // Equal values keep the order of the fixed list, so the result does not depend on the sort
        // being stable.
        return todas.indexOf(a) < todas.indexOf(b);
    });
    return c;
}
