#pragma once

#include "Formularios/Lancamentos.h"
#include "Registros/TodosLancamentos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// Monthly stock sales against the income-tax exemption: spot-market sales of
// stocks up to R$ 20,000.00 in a calendar month are exempt, while day trades
// (a buy and a sell of the same stock on the same day) are always taxed and do
// not use the limit. Days and months are São Paulo days. Pure; never fails.
namespace Isentometro {

// The class names whose sales count, compared exactly.
const QSet<QString>& classesIsentas();

// The transactions of one asset.
struct Entrada {
    QString ticker;
    QString classe; // the asset's class name
    QList<Lancamento> lancamentos;

    bool operator==(const Entrada&) const = default;
};

// The stock sales of one month.
struct Mes {
    QString mes; // "2026-03": the identity of the month
    double vendido = 0; // reais of sales that count toward the limit
    double dayTrade = 0; // reais of sales matched by same-day buys of the ticker

    // The counted sales, in whole cents (halves away from zero), are at most
    // R$ 20,000.00. A month whose amount is no finite number is not exempt.
    bool isento() const;

    bool operator==(const Mes&) const = default;
};

struct Resultado {
    Mes atual; // the current month, present even when all zero
    QList<Mes> meses; // the months of the window with activity, current month first

    bool operator==(const Resultado&) const = default;
};

// The current month and the eleven before it. Months older than that or
// after `hoje` are not reported.
Resultado calcular(const QList<Entrada>& entradas, const QDateTime& hoje);

// Every month with a sale, by month key. Only entries of an exempt class
// count; transactions whose day does not read or whose quantity is not above
// 0 are skipped; entries that share a ticker (any letter case) share its days.
QMap<QString, Mes> porMes(const QList<Entrada>& entradas);

// `quantos` month keys (at least 1) from the month of `ate` backwards.
QStringList meses(const QDateTime& ate, int quantos);

// "2026-03-15": the São Paulo day of `data`.
QString chaveDia(const QDateTime& data);

// The calculator's input from the transactions of every asset: one entry
// per ticker (upper-cased), its transactions in the order received, its
// class by `classe` below. The order of the entries carries no meaning.
QList<Entrada> entradas(const QList<LancamentoComTicker>& lancamentos, const QHash<QString, QString>& conhecidas);

// The class of a ticker: the one `conhecidas` has under the upper-cased
// ticker, else guessed from its form (four letters and 3 to 8: "Ações";
// 32 to 35 or 39: "BDRs"; anything else "Outros").
QString classe(const QString& ticker, const QHash<QString, QString>& conhecidas);

} // namespace Isentometro
