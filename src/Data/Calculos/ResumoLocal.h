#pragma once

#include "Registros/Carteira.h"
#include "Registros/Proventos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The portfolio and dividend totals that the position and dividend
// calculators rest on: net worth, the coming payments, the payers of the
// 12-month window.
namespace ResumoLocal {

// `agregados.atual` when the server sent it, else the sum of the positions'
// values.
double patrimonio(const CarteiraResposta& carteira);

struct Datado {
    QDate dia;
    const EventoProvento* evento; // into the list given
};

// The events not "pago" whose payment day is today or later, soonest first
// (one day keeps the given order).
QList<Datado> proximosDatados(const QList<EventoProvento>& eventos, const QDateTime& hoje);
QList<EventoProvento> proximos(const QList<EventoProvento>& eventos, const QDateTime& hoje);

struct Pagador {
    QString ticker;
    double valor = 0;

    bool operator==(const Pagador&) const = default;
};

// What each ticker paid in the window ("—" without a ticker), largest first,
// the first `limite`.
QList<Pagador> pagadores(const ProventosResposta& proventos, const QDateTime& hoje, qsizetype limite);

} // namespace ResumoLocal
