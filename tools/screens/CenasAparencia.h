#pragma once

#include "Cena.h"

#include <QList>

// The look every window shares: buttons of each kind side by side, menus
// with sections, icons and check marks, a tooltip and the "Copied" note, and
// the introduction's first step on a desktop without a tray.
QList<Cena> cenasAparencia();
