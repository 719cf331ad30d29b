/*
 * Holds only construction and destruction; no signal is emitted here.
 */
#include "Store/MonitorEnergia.h"

MonitorEnergia::MonitorEnergia(QObject* pai) : QObject(pai)
{
}

MonitorEnergia::~MonitorEnergia() = default;
