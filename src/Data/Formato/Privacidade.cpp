/*
 * Keeps the switch in one atomic flag, off until definir turns it on.
 */
#include "Formato/Privacidade.h"

#include <atomic>

namespace Privacidade {
namespace {

    std::atomic<bool> g_ativo { false };

} // namespace

bool ativo()
{
    return g_ativo.load();
}

void definir(bool valor)
{
    g_ativo.store(valor);
}

} // namespace Privacidade
