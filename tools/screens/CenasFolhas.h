#pragma once

#include "Cena.h"

#include <QList>

// The sheets: each empty, filled and with its error, the import's screens
// and the goals' tabs, one with hidden values.
QList<Cena> cenasFolhas();
