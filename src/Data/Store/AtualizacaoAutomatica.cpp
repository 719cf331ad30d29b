#include "Store/AtualizacaoAutomatica.h"

#include "Store/MonitorEnergia.h"
#include "Store/Pregao.h"

#include <QTimer>

AtualizacaoAutomatica::AtualizacaoAutomatica(
    Relogio relogio, UltimaCarga atualizadoEm, Carregar carregar, MonitorEnergia& energia, QObject* pai)
    : QObject(pai), m_relogio(std::move(relogio)), m_atualizadoEm(std::move(atualizadoEm)),
      m_carregar(std::move(carregar)), m_energia(energia)
{
}

AtualizacaoAutomatica::~AtualizacaoAutomatica() = default;

void AtualizacaoAutomatica::iniciar()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(intervalo);
    // A few seconds either way do not matter; coarse timers let the system batch wake-ups.
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &AtualizacaoAutomatica::verificar);
    m_timer->start();
    connect(&m_energia, &MonitorEnergia::acordou, this, &AtualizacaoAutomatica::acordou);
}

void AtualizacaoAutomatica::verificar()
{
    const QDateTime agora = m_relogio();
    if (!Pregao::aberto(agora))
        return;
    const std::optional<QDateTime> ultima = m_atualizadoEm();
    if (ultima && ultima->isValid() && ultima->secsTo(agora) < idadeMaxima.count())
        return;
    m_carregar();
}

void AtualizacaoAutomatica::acordou()
{
    // Whatever the hour and the age of the data: the network may have been
    // down for hours. The wait lets it come back first.
    QTimer::singleShot(m_espera, Qt::PreciseTimer, this, [this] { m_carregar(); });
}
