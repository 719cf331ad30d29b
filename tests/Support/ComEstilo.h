#pragma once

#include "Tema/EstiloAplicacao.h"

#include <QApplication>

// The application's style for the length of a test (UI tests).
class ComEstilo {
public:
    ComEstilo() { QApplication::setStyle(new EstiloAplicacao); }
    ~ComEstilo() { QApplication::setStyle(QStringLiteral("Fusion")); }
    ComEstilo(const ComEstilo&) = delete;
    ComEstilo& operator=(const ComEstilo&) = delete;
};
