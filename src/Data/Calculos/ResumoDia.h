#pragma once

#include "Registros/Carteira.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The day behind the Summary page: how much the portfolio moved today, how
// many positions rose and fell, and one bar per position that moved, from the
// server's own day result or, without one, from the positions. The attention
// items are in ResumoDiaAtencao.h, the goal and allocation in ResumoDiaMeta.h.
namespace ResumoDia {

// One position's bar in the day chart; its identity is the ticker.
struct Barra {
    QString ticker;
    double impacto = 0; // reais added to today's change
    double varPct = 0; // today's change in percent, 0 when unknown
    std::optional<double> peso; // percent of the portfolio

    const QString& id() const { return ticker; }
    bool operator==(const Barra&) const = default;
};

struct Dia {
    double resultado = 0; // reais
    double pct = 0; // percent of yesterday's value
    qint64 subiram = 0;
    qint64 cairam = 0;
    QList<Barra> barras; // display order
    bool doServidor = false;

    bool operator==(const Dia&) const = default;

    // The bars by size of their amount, largest first, at most n of them;
    // bars of equal size keep their order.
    QList<Barra> maisPesaram(qsizetype n) const;
    // The largest amount of the bars, without sign: the chart's full length.
    static double escala(const QList<Barra>& barras);
};

// The server's day result when it carries both the amount and the percentage,
// else the one computed from the positions; absent when there is none.
std::optional<Dia> dia(const CarteiraResposta& c);

// The day result from the positions alone: absent without positions or when
// no listed position has a change of its own today.
std::optional<Dia> local(const CarteiraResposta& c);

// Which day an instant belongs to, seen in the user's zone: the market line
// says "today", "yesterday" or the date.
struct DiaRelativo {
    enum Caso { outro, hoje, ontem };

    Caso caso = outro;
    QDateTime instante; // only for `outro`

    static DiaRelativo de(const QDateTime& instante, const QDateTime& agora, const QTimeZone& calendario);

    friend bool operator==(const DiaRelativo& a, const DiaRelativo& b)
    {
        return a.caso == b.caso && (a.caso != outro || a.instante == b.instante);
    }
};

} // namespace ResumoDia
