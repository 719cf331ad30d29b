#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A value or an error. Errors are values in this code base: every reader,
// form and service answers with one of these instead of throwing.
// (std::expected would do, but clang 14 cannot compile libstdc++'s.)

template <class E>
struct Falha {
    E erro;
};

template <class E>
Falha<std::decay_t<E>> falha(E&& erro)
{
    return {std::forward<E>(erro)};
}

template <class T, class E>
class [[nodiscard]] Resultado {
public:
    using Valor = T;
    using Erro = E;

    Resultado(const T& valor) : m_estado(std::in_place_index<0>, valor) {}
    Resultado(T&& valor) : m_estado(std::in_place_index<0>, std::move(valor)) {}
    template <class U>
        requires std::is_constructible_v<E, U&&>
    Resultado(Falha<U> f) : m_estado(std::in_place_index<1>, std::move(f.erro))
    {
    }

    bool ok() const { return m_estado.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& valor() & { return std::get<0>(m_estado); }
    const T& valor() const& { return std::get<0>(m_estado); }
    T&& valor() && { return std::get<0>(std::move(m_estado)); }
    T& operator*() & { return valor(); }
    const T& operator*() const& { return valor(); }
    T&& operator*() && { return std::move(*this).valor(); }
    T* operator->() { return &valor(); }
    const T* operator->() const { return &valor(); }

    const E& erro() const& { return std::get<1>(m_estado); }
    E&& erro() && { return std::get<1>(std::move(m_estado)); }

    template <class U>
    T valorOu(U&& alternativa) const&
    {
        return ok() ? valor() : static_cast<T>(std::forward<U>(alternativa));
    }

    bool operator==(const Resultado&) const = default;

private:
    std::variant<T, E> m_estado;
};

// Success without a value.
struct Vazio {
    bool operator==(const Vazio&) const = default;
};

template <class E>
using Status = Resultado<Vazio, E>;
