#pragma once

#include "Cena.h"

// The Dividends page in its states: the demo in each window of the bars and
// of the events, with values hidden, narrow, with a month selected and its
// balloon, and loading, failed and without dividends.
QList<Cena> cenasProventos();
