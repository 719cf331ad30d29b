#pragma once

#include "Cena.h"

#include <QList>

// The application's own windows: the tray icon's looks, the tray menu, the
// popover signed out and with the demo, and the main menu's five menus.
QList<Cena> cenasApp();
