#include "Plataforma/MonitorEnergiaLogind.h"

#include <QDBusAbstractInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

// Typed, so the signal connects by member pointer.
class ProxyLogind final : public QDBusAbstractInterface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProxyLogind)

public:
    ProxyLogind(const QDBusConnection& barramento, QObject* pai)
        : QDBusAbstractInterface(QStringLiteral("org.freedesktop.login1"),
            QStringLiteral("/org/freedesktop/login1"), "org.freedesktop.login1.Manager", barramento, pai)
    {
    }

Q_SIGNALS:
    void PrepareForSleep(bool comecando);
};

MonitorEnergiaLogind::MonitorEnergiaLogind(const QDBusConnection& barramento, QObject* pai)
    : MonitorEnergia(pai), m_logind(new ProxyLogind(barramento, this)), m_soltar(new QTimer(this))
{
    m_soltar->setSingleShot(true);
    connect(m_soltar, &QTimer::timeout, this, &MonitorEnergiaLogind::soltarInibidor);
    connect(m_logind, &ProxyLogind::PrepareForSleep, this, &MonitorEnergiaLogind::prepararSono);
    pedirInibidor();
}

MonitorEnergiaLogind::~MonitorEnergiaLogind() = default;

void MonitorEnergiaLogind::pedirInibidor()
{
    const int pedido = ++m_pedido;
    QDBusPendingCall chamada = m_logind->asyncCall(QStringLiteral("Inhibit"), QStringLiteral("sleep"),
        QStringLiteral("DovaCarteira"),
        QStringLiteral("Locks the portfolio window before the computer sleeps"), QStringLiteral("delay"));
    auto* espera = new QDBusPendingCallWatcher(chamada, this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, pedido](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> resposta = *w;
        // A sleep began before the answer came: this one is no longer wanted.
        if (pedido != m_pedido || resposta.isError() || !resposta.value().isValid())
            return;
        m_inibidor = resposta.value();
        Q_EMIT inibidorMudou();
    });
}

void MonitorEnergiaLogind::soltarInibidor()
{
    ++m_pedido;
    if (!m_inibidor.isValid())
        return;
    m_inibidor = QDBusUnixFileDescriptor();
    Q_EMIT inibidorMudou();
}

void MonitorEnergiaLogind::prepararSono(bool comecando)
{
    if (comecando) {
        Q_EMIT vaiDormir();
        // The lock is set; the window redraws on the next turns of the event loop.
        m_soltar->start(m_espera);
        return;
    }
    // A wake that came before the release keeps the inhibitor for the next sleep.
    m_soltar->stop();
    Q_EMIT acordou();
    if (!m_inibidor.isValid())
        pedirInibidor();
}

#include "MonitorEnergiaLogind.moc"
