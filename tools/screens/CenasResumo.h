#pragma once

#include "Cena.h"

#include <QList>

// The Overview page and its inspector panel in the states that look
// different (demo, hidden values, the market scope, a narrow page, the
// first load), and the tray popover over the demo with hidden values and
// while its first load runs.
QList<Cena> cenasResumo();
