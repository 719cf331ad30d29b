/*
 * Prints a named step with its time in nanoseconds, only when DOVA_FASES is exactly "1".
 */
#include "Base/Fases.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fases {

bool pedidas()
{
    // The environment is read once, at the first call; later changes to it have no effect.
    static const bool pedidas = [] {
        const char* valor = std::getenv("DOVA_FASES");
        return valor && std::strcmp(valor, "1") == 0;
    }();
    return pedidas;
}

void marcar(const char* nome)
{
    if (!pedidas())
        return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::printf("fase %s %lld\n", nome, static_cast<long long>(ns));
    // Standard output sent to a pipe is buffered in blocks, so without this the lines would arrive
    // late.
    std::fflush(stdout);
}

} // namespace Fases
