#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>

// The demo's sample files were recorded at one instant. So that the demo
// portfolio always looks current, every date written in a file moves forward
// by the time passed since then before the file is decoded: a dividend paid
// the day before the recording shows as paid yesterday, the recording's month
// becomes this month, a timestamp keeps its distance from now.
//
// It works on the raw text and knows nothing of the records: every whole JSON
// string (object keys included) that is a timestamp, a day "yyyy-MM-dd", a
// month "yyyy-MM" or a month "MM/yy" moves; a date inside a longer text stays.
// Days and months are São Paulo days and months. Pure functions.
namespace RelogioDemonstracao {

// From the recording instant to now.
struct Deslocamento {
    qint64 dias = 0; // calendar days, not 24-hour blocks
    qint64 meses = 0; // calendar months
    double segundos = 0;

    bool operator==(const Deslocamento&) const = default;
};

// 2026-11-17 22:00:00 UTC, 19:00 in São Paulo.
QDateTime referencia();

// The quoted forms that move, in the order they are tried: a timestamp (group
// 1), a day (2), a month (3), a month and two-digit year (4 and 5).
const QRegularExpression& padrao();

// Counted in São Paulo; an instant that is no date shifts nothing.
Deslocamento deslocamento(const QDateTime& agora);

// The file's bytes re-dated to `agora`; unchanged at the recording instant and
// when they are not UTF-8.
QByteArray ajustar(const QByteArray& dados, const QDateTime& agora);

// Every matched date moved by the shift; a match that reads as no date stays.
QString ajustar(const QString& texto, const Deslocamento& deslocamento);

} // namespace RelogioDemonstracao
