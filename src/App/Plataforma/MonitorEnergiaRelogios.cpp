/*
 * Infers a sleep after the fact by polling the gap between two system clocks. A timer calls
 * verificar, which compares the new gap with the last one read and, when it has grown enough,
 * emits both signals back to back.
 */
#include "Plataforma/MonitorEnergiaRelogios.h"

#include <QTimer>

#include <time.h>

namespace {

std::optional<std::chrono::milliseconds> ler(clockid_t relogio)
{
    timespec ts {};
    if (clock_gettime(relogio, &ts) != 0)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

} // namespace

MonitorEnergiaRelogios::Lacuna MonitorEnergiaRelogios::lacunaDoSistema()
{
    return []() -> std::optional<std::chrono::milliseconds> {
        const auto boot = ler(CLOCK_BOOTTIME);
        const auto monotonico = ler(CLOCK_MONOTONIC);
        if (!boot || !monotonico)
            return std::nullopt;
        return *boot - *monotonico;
    };
}

MonitorEnergiaRelogios::MonitorEnergiaRelogios(Lacuna lacuna, QObject* pai)
    : MonitorEnergia(pai), m_lacuna(std::move(lacuna)), m_anterior(m_lacuna()), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalo);
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &MonitorEnergiaRelogios::verificar);
    m_timer->start();
}

MonitorEnergiaRelogios::~MonitorEnergiaRelogios() = default;

void MonitorEnergiaRelogios::verificar()
{
    // A failed reading leaves m_anterior alone, so a sleep is still seen at the next good one.
    const std::optional<std::chrono::milliseconds> agora = m_lacuna();
    if (!agora)
        return;
    // From 1000 ms to 1500 ms is no sleep; from 1000 ms to 61000 ms is one. The first reading has
    // nothing to compare with.
    const bool dormiu = m_anterior && *agora - *m_anterior >= limiar;
    m_anterior = agora;
    if (!dormiu)
        return;
    Q_EMIT vaiDormir();
    Q_EMIT acordou();
}
