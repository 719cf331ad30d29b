#pragma once

#include <optional>

// How one amount goal changes when the goals are saved: set to a value, left
// as it is on the server, or removed.
class MudancaPatrimonio final {
public:
    enum class Caso { definir, manter, remover };

    static MudancaPatrimonio definir(double valor) { return MudancaPatrimonio(Caso::definir, valor); }
    static MudancaPatrimonio manter() { return MudancaPatrimonio(Caso::manter, 0); }
    static MudancaPatrimonio remover() { return MudancaPatrimonio(Caso::remover, 0); }

    Caso caso() const { return m_caso; }
    // The amount of `definir`; empty for the other cases.
    std::optional<double> valor() const
    {
        return m_caso == Caso::definir ? std::optional<double>(m_valor) : std::nullopt;
    }

    // Same case and, for `definir`, numerically equal amounts (NaN equals nothing).
    friend bool operator==(const MudancaPatrimonio& a, const MudancaPatrimonio& b)
    {
        if (a.m_caso != b.m_caso)
            return false;
        return a.m_caso != Caso::definir || a.m_valor == b.m_valor;
    }

private:
    MudancaPatrimonio(Caso caso, double valor) : m_caso(caso), m_valor(valor) { }

    Caso m_caso;
    double m_valor;
};
