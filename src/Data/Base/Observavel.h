#pragma once

#include <utility>

// Stores publish a change only when a value really changed: each setter goes
// through this and emits its signal only when it answers true.
namespace Observavel {

template <class T, class U>
bool atribuir(T& campo, U&& valor)
{
    if (campo == valor)
        return false;
    campo = std::forward<U>(valor);
    return true;
}

} // namespace Observavel
