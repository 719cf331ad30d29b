#pragma once

#include "Cena.h"

#include <QList>

// The Portfolio page in the window, in each state that looks different:
// groups open, hidden values, searched, nothing found, a class filter, rows
// selected and sorted by a column, corporate-event notices, empty, loading,
// failed, and a narrow window.
QList<Cena> cenasCarteira();
