#pragma once

#include "Cena.h"

#include <QList>

// The shared interface components, each family on a sheet of its own.
QList<Cena> cenasComponentes();
