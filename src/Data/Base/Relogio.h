#pragma once

#include <QDateTime>

#include <functional>

// The current instant, as every part of the system that reads the time asks
// for it: stores, calculators' callers, refresh rules. Tests pass a clock they
// move; production passes `Relogio::sistema()`.
using Relogio = std::function<QDateTime()>;

namespace Relogios {

// The machine's clock, in UTC.
Relogio sistema();

} // namespace Relogios
