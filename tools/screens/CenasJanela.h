#pragma once

#include "Cena.h"

#include <QList>

// The main window: signed out, and in the demo on each page (with the
// Portfolio page once more under a decision filter), and the sign-in
// invitation in its compact and full forms.
QList<Cena> cenasJanela();
