#pragma once

#include <memory>

class MonitorEnergia;
class QObject;

namespace Plataforma {

// logind on the system bus when it answers; otherwise wakes seen from the
// clocks. Never fails.
std::unique_ptr<MonitorEnergia> monitorEnergia(QObject* pai = nullptr);

} // namespace Plataforma
