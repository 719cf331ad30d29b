#pragma once

#include <QDateTime>
#include <QStringView>
#include <QTimeZone>

// What the forms share: the last moment a typed date may fall on, and the
// reading of typed amounts.
namespace Formulario {

// `hoje`'s day at 23:59:59 in `zona` (the user's own by default). When clocks
// go back over that moment it is the first of the two; when it falls in a
// gap, the first moment after the gap; `hoje` itself when the day has no such
// time at all. A date is in the future when it is later than this.
QDateTime limiteDoDia(const QDateTime& hoje, const QTimeZone& zona = QTimeZone::systemTimeZone());

// The typed amount, or 0 when the text holds no number. Always finite, so a
// request body never carries NaN or infinity.
double numero(QStringView texto);

// The typed amount reads and is above 0.
bool valido(QStringView texto);

} // namespace Formulario
