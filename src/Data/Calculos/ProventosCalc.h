#pragma once

#include "Base/Enumeracao.h"
#include "Registros/Proventos.h"

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

// The dividend figures of the Dividends page, its inspectors and the
// summaries: the 12-month window, monthly bars, yield on cost, the year table
// and its CSV text, calendars. Months and days are São Paulo ones. An event
// whose status is exactly "receber" is still to be received; every other
// event counts as paid. Pure functions: the pages call them on every render.
namespace ProventosCalc {

// The chart's period; its raw value is kept in the defaults.
class Periodo final : public Enumeracao::ComTexto<Periodo> {
public:
    enum Caso { tres, seis, doze, tudo };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { tres, u"tres" },
        { seis, u"seis" },
        { doze, u"doze" },
        { tudo, u"tudo" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    QString rotulo() const;
};

// A closed interval of instants, both ends included.
struct Janela {
    QDateTime inicio;
    QDateTime fim;

    bool operator==(const Janela&) const = default;
};

// One month of the dividends chart.
struct Barra {
    QDateTime mes; // first instant of the month
    double pago = 0;
    double aReceber = 0;
    double estimado = 0;

    const QDateTime& id() const { return mes; }
    bool operator==(const Barra&) const = default;
};

struct SomaClasse {
    QString classe;
    double valor = 0;

    bool operator==(const SomaClasse&) const = default;
};

// One ticker's row of the year table.
struct LinhaAnual {
    QString ticker; // "—" for events without one
    std::array<double, 12> meses {}; // January first

    double total() const;
    const QString& id() const { return ticker; }
    bool operator==(const LinhaAnual&) const = default;
};

struct TabelaAnual {
    QList<LinhaAnual> linhas;
    std::array<double, 12> totaisMes {};

    bool operator==(const TabelaAnual&) const = default;
};

struct DiaCalendario {
    QDateTime dia; // start of the São Paulo day
    QList<EventoProvento> eventos;

    bool operator==(const DiaCalendario&) const = default;
};

// The dividends of one asset, for its inspector.
struct ProventosDoAtivo {
    QList<EventoProvento> pagos; // newest first, undated last
    QList<EventoProvento> proximos; // soonest first
    double total12m = 0;
    std::optional<double> yoc;

    bool operator==(const ProventosDoAtivo&) const = default;
};

// Events with a payment date still to come, per its status.
bool aReceber(const EventoProvento& evento);

// The payment day: the first present of data_pagto, data_pagamento, data_com,
// read as a day; only that first present text is read.
std::optional<QDate> diaPagamento(const EventoProvento& evento);

// The first instant of the instant's São Paulo month (the instant itself
// when it is not valid).
QDateTime inicioDoMes(const QDateTime& instante);

// The server's window when it reads, else the current month and the eleven
// before it up to 23:59:59 of today.
Janela janela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

// The paid events of the window, in the answer's order.
QList<EventoProvento> pagosNaJanela(const ProventosResposta& resposta, const QDateTime& hoje);

// "abr/24 to mar/25".
QString rotuloJanela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

// The window's yield on cost, weighted by what each ticker paid; nothing when
// no event with a yield paid anything.
std::optional<double> yieldOnCost(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

// One bar per month from the period's first month to the last month with
// something announced or estimated inside the horizon (600 bars at most).
// `estimados` maps a month's first instant to its estimated amount.
QList<Barra> barras(const QList<EventoProvento>& eventos, Periodo periodo,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje,
    const QMap<QDateTime, double>& estimados);

// The window's paid amounts per class, largest first.
QList<SomaClasse> porClasse(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

// The years of paid events, newest first; this year alone when there is none
// (nothing then for an invalid `hoje`).
QList<int> anos(const QList<EventoProvento>& eventos, const QDateTime& hoje);

// The paid amounts of the year per ticker and month, largest rows first.
TabelaAnual tabelaAnual(const QList<EventoProvento>& eventos, int ano);

// The year the table shows and exports: `ano` when `anos` holds it (or is
// empty), else the newest of `anos`.
int anoMostrado(const QList<int>& anos, int ano);

// The year table as ";"-separated lines, each ended by "\n" (no byte-order
// mark: the saving page adds it). Text cells are quoted when they hold ";",
// a quote or a line break, and kept from reading as a formula.
QString csvAnual(const QList<EventoProvento>& eventos, int ano, bool oculto);

// "proventos-2025.csv".
QString nomeCsvAnual(int ano);

// The first `limite` coming payments grouped by their São Paulo day.
QList<DiaCalendario> calendario(const QList<EventoProvento>& eventos, const QDateTime& hoje, int limite);

ProventosDoAtivo doAtivo(const QList<EventoProvento>& eventos, const QString& ticker,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

// Every event of the instant's month, paid or not, largest first.
QList<EventoProvento> doMes(const QList<EventoProvento>& eventos, const QDateTime& mes);

} // namespace ProventosCalc
