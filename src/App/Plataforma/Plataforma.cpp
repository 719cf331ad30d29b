#include "Plataforma/Plataforma.h"

#include "Plataforma/MonitorEnergiaLogind.h"
#include "Plataforma/MonitorEnergiaRelogios.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace Plataforma {

std::unique_ptr<MonitorEnergia> monitorEnergia(QObject* pai)
{
    QDBusConnection sistema = QDBusConnection::systemBus();
    if (sistema.isConnected() && sistema.interface()
        && sistema.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value())
        return std::make_unique<MonitorEnergiaLogind>(sistema, pai);
    return std::make_unique<MonitorEnergiaRelogios>(MonitorEnergiaRelogios::lacunaDoSistema(), pai);
}

} // namespace Plataforma
