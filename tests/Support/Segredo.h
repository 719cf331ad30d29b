#pragma once

#include "Conta/Sessao.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Compares tokens and passwords without ever printing them.
::testing::AssertionResult mesmoSegredo(const QString& obtido, const QString& esperado);

// Sessions print without their tokens.
void PrintTo(const Sessao& s, std::ostream* os);
