#pragma once

#include <QStringView>

#include <optional>

// Enumerations of the system are small classes with `todos()` (every case in
// order) and `rawValue()` (the case's text); this reads a case back from its
// exact text.
namespace Enumeracao {

template <class E>
std::optional<E> porRawValue(QStringView texto)
{
    for (E e : E::todos())
        if (texto == e.rawValue())
            return e;
    return std::nullopt;
}

} // namespace Enumeracao
