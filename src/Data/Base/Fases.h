#pragma once

// For the start-up benchmark only: with DOVA_FASES=1 in the environment the
// program writes "fase <name> <ns>" to its standard output at each step of
// its start, <ns> on the monotonic clock (the one std::chrono::steady_clock
// reads), so the benchmark that started it can place each step against its
// own clock. Without the variable nothing is written. Any thread may mark.
namespace Fases {

bool pedidas();
void marcar(const char* nome);

} // namespace Fases
