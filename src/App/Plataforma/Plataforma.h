#pragma once

#include <memory>

class MonitorEnergia;
class QObject;

namespace Plataforma {

// logind on the system bus when it answers; otherwise wakes seen from the
// clocks. Never fails.
std::unique_ptr<MonitorEnergia> monitorEnergia(QObject* pai = nullptr);

// The same, found `esperaMs` after the event loop starts and reported from
// then on: finding it waits on the system bus (a connection and a question),
// which the start's first frame need not wait for. Until then nothing is
// reported (the window lock starts watching on a later turn anyway).
std::unique_ptr<MonitorEnergia> monitorEnergiaAdiado(int esperaMs, QObject* pai = nullptr);

} // namespace Plataforma
