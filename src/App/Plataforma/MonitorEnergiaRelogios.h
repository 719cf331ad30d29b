#pragma once

#include "Store/MonitorEnergia.h"

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

// Wakes seen from the clocks, where no logind answers: the boot-time clock
// runs on while the machine sleeps and the monotonic clock does not, so a
// growing gap between them means the machine slept. A sleep is known only
// after the wake, so `vaiDormir` comes right before `acordou`.
class MonitorEnergiaRelogios final : public MonitorEnergia {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonitorEnergiaRelogios)

public:
    // Boot-time minus monotonic clock, or nothing when it cannot be read.
    using Lacuna = std::function<std::optional<std::chrono::milliseconds>()>;

    static constexpr std::chrono::seconds intervalo { 5 };
    // Gaps smaller than this are clock noise, not a sleep.
    static constexpr std::chrono::seconds limiar { 2 };

    static Lacuna lacunaDoSistema();

    explicit MonitorEnergiaRelogios(Lacuna lacuna = lacunaDoSistema(), QObject* pai = nullptr);
    ~MonitorEnergiaRelogios() override;

    // What each tick does.
    void verificar();

private:
    Lacuna m_lacuna;
    std::optional<std::chrono::milliseconds> m_anterior;
    QTimer* m_timer;
};
