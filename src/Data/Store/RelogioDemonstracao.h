#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>

// The demo's sample files were recorded at one instant, after the close of a
// B3 session. So that the demo portfolio always looks current, every date
// written in a file moves before the file is decoded, by one rule for every
// file, so that what one file says of a month agrees with what another says:
//
// - the recording's session becomes the demo's market day, the last B3
//   session at or before today (São Paulo), and its month the market day's;
// - a day of the recording's month keeps its distance in sessions from the
//   recording's session, counted from the market day and held inside that
//   month; a day of another month keeps its month's distance and its day of
//   the month, moved to a session of that month. So every day lands on a
//   session, what was past stays past, and a month's days stay together;
// - a month "yyyy-MM" or "MM/yy" moves by the months between the two;
// - a timestamp keeps its exact distance from now.
//
// It works on the raw text and knows nothing of the records: every whole JSON
// string (object keys included) that is a timestamp, a day "yyyy-MM-dd", a
// month "yyyy-MM" or "MM/yy" moves; a date inside a longer text stays. Pure
// functions.
namespace RelogioDemonstracao {

// From the recording instant to now.
struct Deslocamento {
    QDate pregao; // the market day; not valid: no day or month moves
    qint64 meses = 0; // calendar months from the recording's month to the market day's
    double segundos = 0;

    // Nothing moves: no session since the recording's, and no time passed.
    bool nulo() const;

    bool operator==(const Deslocamento&) const = default;
};

// 2026-11-17 22:00:00 UTC, 19:00 in São Paulo, after that day's close.
QDateTime referencia();

// The recording's session, 2026-11-17.
QDate diaReferencia();

// The quoted forms that move, in the order they are tried: a timestamp (group
// 1), a day (2), a month (3), a month and two-digit year (4 and 5).
const QRegularExpression& padrao();

// An instant that is no date shifts nothing.
Deslocamento deslocamento(const QDateTime& agora);

// Where the rule puts a day of the recording; the day itself while the market
// day is still the recording's session, not valid when it leaves the calendar.
QDate moverDia(QDate dia, const Deslocamento& deslocamento);

// The file's bytes re-dated to `agora`; unchanged at the recording instant and
// when they are not UTF-8.
QByteArray ajustar(const QByteArray& dados, const QDateTime& agora);

// Every matched date moved by the shift; a match that reads as no date stays.
QString ajustar(const QString& texto, const Deslocamento& deslocamento);

} // namespace RelogioDemonstracao
