#pragma once

#include "Cena.h"

#include <QList>

// The inspector column in each of its views and states, over the demo data
// (or a scripted portfolio for states the demo does not reach).
QList<Cena> cenasInspector();
