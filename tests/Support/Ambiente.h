#pragma once

// Sets the environment that the test program's CMake entry lists
// (dova_add_test ENV), before the Qt application object exists.
void aplicarAmbienteDeTeste();
