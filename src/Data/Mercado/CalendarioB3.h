#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTimeZone>

// The days the B3 exchange trades: Monday to Friday except the national and
// exchange holidays, by the same rules every year. Days, weekdays and
// boundaries are São Paulo's, whatever the user's own zone. (The trading
// hours within a day are the automatic refresh's business, not this one's.)
namespace CalendarioB3 {

// The exchange time zone, America/Sao_Paulo.
const QTimeZone& fuso();

// Easter Sunday of a Gregorian year (invalid before 1583).
QDate pascoa(int ano);

// The weekdays of a year on which the exchange does not trade, in order.
QList<QDate> feriados(int ano);

bool ehFeriado(QDate dia);
bool ehPregao(QDate dia);

// The last trading day on or before `dia`, and the first on or after it; not
// valid for a day that is not.
QDate pregaoAte(QDate dia);
QDate pregaoDesde(QDate dia);

// The start (00:00 São Paulo) of the last trading day on or before the
// São Paulo day of `instante`.
QDateTime ultimoPregaoAte(const QDateTime& instante);

// The start of the last trading day strictly before that day.
QDateTime pregaoAnterior(const QDateTime& instante);

} // namespace CalendarioB3
