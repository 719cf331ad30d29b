#pragma once

#include "Registros/Carteira.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <limits>

// The headline figures of the portfolio: net worth, invested amount, today's
// change, dividends received over 12 months, allocation by class, the payer
// ranking and the upcoming dividend events. Each money figure is the server's
// own aggregate when the answer carries it, else computed from the positions
// or the events. Pure; recomputed on every render.
namespace Resumo {

struct LinhaAlocacao {
    QString classe;
    int pct = 0; // whole percent of the net worth
    double valor = 0;

    bool operator==(const LinhaAlocacao&) const = default;
};

struct Pagador {
    QString ticker;
    double valor = 0;

    bool operator==(const Pagador&) const = default;
};

double patrimonio(const CarteiraResposta& c);
double aplicado(const CarteiraResposta& c);

// Whether today's change can be shown at all (the tray shows a dash when not).
bool temVariacaoDia(const CarteiraResposta& c);
double variacaoDia(const CarteiraResposta& c);

double recebido12m(const ProventosResposta& p, const QDateTime& hoje);

// One row per class text exactly as received (no class is "Outros"), largest
// value first; nothing is dropped.
QList<LinhaAlocacao> alocacao(const CarteiraResposta& c);

// Paid dividends of the 12-month window summed per ticker ("—" without one),
// largest first, at most `limite` rows.
QList<Pagador> pagadores(const ProventosResposta& p, const QDateTime& hoje,
    qsizetype limite = std::numeric_limits<qsizetype>::max());

// Events not yet paid whose payment day is today or later (São Paulo), by
// payment day; events of one day keep the answer's order.
QList<EventoProvento> proximos(const ProventosResposta& p, const QDateTime& hoje);

} // namespace Resumo
