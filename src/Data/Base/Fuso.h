#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

// São Paulo time: every day, month and trading hour of the system is counted
// in this zone, whatever the machine's own zone is.
namespace Fuso {

// The one shared zone, created on first use (needs the tzdata package).
const QTimeZone& saoPaulo();

// The first instant of a São Paulo day. Some historical days had no 00:00
// (the clock jumped to 01:00), so this is not QDateTime(dia, 00:00).
QDateTime inicioDoDia(QDate dia);
// The same for a day that may be missing; nothing when there is no such
// instant.
std::optional<QDateTime> inicioDoDia(const std::optional<QDate>& dia);

// The São Paulo calendar day of an instant.
QDate diaEm(const QDateTime& instante);

// The first instant of a month counted the calendar's way: month 13 is January
// of the next year, month 0 December of the one before. `ano` is proleptic
// (year 0 exists). Nothing when the month falls outside what QDate holds.
std::optional<QDateTime> inicioDoMes(qint64 ano, qint64 mes);

} // namespace Fuso
