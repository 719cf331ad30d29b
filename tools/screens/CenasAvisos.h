#pragma once

#include "Cena.h"

// The first-run introduction's three steps in the onboarding card, and the
// kit's onboarding pieces.
QList<Cena> cenasAvisos();
