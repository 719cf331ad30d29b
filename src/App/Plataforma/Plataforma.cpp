#include "Plataforma/Plataforma.h"

#include "Plataforma/MonitorEnergiaLogind.h"
#include "Plataforma/MonitorEnergiaRelogios.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

namespace {

// Passes on what the platform's monitor reports, once it is made.
class MonitorRepassado final : public MonitorEnergia {
public:
    MonitorRepassado(int esperaMs, QObject* pai) : MonitorEnergia(pai)
    {
        QTimer::singleShot(esperaMs, this, [this] {
            m_real = Plataforma::monitorEnergia();
            // Directly: a backend that holds the sleep back waits for every
            // handler, ours included.
            connect(m_real.get(), &MonitorEnergia::vaiDormir, this, &MonitorEnergia::vaiDormir);
            connect(m_real.get(), &MonitorEnergia::acordou, this, &MonitorEnergia::acordou);
        });
    }

private:
    std::unique_ptr<MonitorEnergia> m_real;
};

} // namespace

namespace Plataforma {

std::unique_ptr<MonitorEnergia> monitorEnergia(QObject* pai)
{
    QDBusConnection sistema = QDBusConnection::systemBus();
    if (sistema.isConnected() && sistema.interface()
        && sistema.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value())
        return std::make_unique<MonitorEnergiaLogind>(sistema, pai);
    return std::make_unique<MonitorEnergiaRelogios>(MonitorEnergiaRelogios::lacunaDoSistema(), pai);
}

std::unique_ptr<MonitorEnergia> monitorEnergiaAdiado(int esperaMs, QObject* pai)
{
    return std::make_unique<MonitorRepassado>(esperaMs, pai);
}

} // namespace Plataforma
