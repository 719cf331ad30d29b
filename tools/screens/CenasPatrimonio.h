#pragma once

#include "Cena.h"

#include <QList>

// The Net worth page in the demo (each period, hidden values, a month
// selected, a narrow window), its inspector panel, and its cards at the
// edges of their data and in their loading, error and empty states.
QList<Cena> cenasPatrimonio();
