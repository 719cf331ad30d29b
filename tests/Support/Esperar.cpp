/*
 * Drives the Qt event loop by hand for tests.
 */
#include "Esperar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

bool esperarAte(const std::function<bool()>& condicao, int limiteMs)
{
    QDeadlineTimer prazo(limiteMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero limit.
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void passarEventos()
{
    // Repeated, because handling one event may post another.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
