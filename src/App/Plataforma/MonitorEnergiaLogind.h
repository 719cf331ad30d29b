#pragma once

#include "Store/MonitorEnergia.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <chrono>

class ProxyLogind;
class QTimer;

// Sleep and wake from systemd-logind (`PrepareForSleep` of
// org.freedesktop.login1.Manager). It holds a delay inhibitor, so the
// machine waits until the window has locked and redrawn; the inhibitor is
// released a moment after `vaiDormir` and taken again at the wake. Without
// the inhibitor (logind refused it) the signals still arrive.
class MonitorEnergiaLogind final : public MonitorEnergia {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonitorEnergiaLogind)

public:
    // The time the screen gets to redraw before the machine may sleep.
    static constexpr std::chrono::milliseconds esperaPadrao { 300 };

    // `barramento`: the system bus in the program; a private bus in tests.
    explicit MonitorEnergiaLogind(const QDBusConnection& barramento, QObject* pai = nullptr);
    ~MonitorEnergiaLogind() override;

    // Whether a delay inhibitor is held now.
    bool segurandoSono() const { return m_inibidor.isValid(); }
    void definirEsperaAntesDeDormir(std::chrono::milliseconds espera) { m_espera = espera; }

Q_SIGNALS:
    // The inhibitor was taken or released (tests wait for it).
    void inibidorMudou();

private:
    void pedirInibidor();
    void soltarInibidor();
    void prepararSono(bool comecando);

    ProxyLogind* m_logind;
    QTimer* m_soltar;
    QDBusUnixFileDescriptor m_inibidor;
    std::chrono::milliseconds m_espera = esperaPadrao;
    int m_pedido = 0; // the inhibitor request whose answer is awaited
};
