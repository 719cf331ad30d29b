#pragma once

#include "Cena.h"

// The window on the Alerts and News pages, in the states a user meets.
QList<Cena> cenasNoticias();
