#pragma once

#include "Cena.h"

#include <QList>

// The kit's settings window (with sample panes built from the kit's
// components), its About pane, and a sheet of the components' states.
QList<Cena> cenasAjustes();
