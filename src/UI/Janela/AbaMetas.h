/*
 * Wraps a plain enum in a small value class, so a tab works in a switch and carries its text form.
 */
#pragma once

#include <QString>

#include <array>
#include <optional>

// The tabs of the goals sheet, which the goals sheet opens on.
class AbaMetas final {
public:
    enum Caso { patrimonio, alocacao, renda };

    constexpr AbaMetas(Caso caso) : m_caso(caso) { }
    static std::optional<AbaMetas> deRawValue(QStringView texto);
    static constexpr std::array<AbaMetas, 3> todos() { return { patrimonio, alocacao, renda }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;

    friend constexpr bool operator==(AbaMetas a, AbaMetas b) { return a.m_caso == b.m_caso; }
    // Without this overload, `aba == AbaMetas::renda` would be ambiguous between the comparison
    // above and the built-in enum one.
    friend constexpr bool operator==(AbaMetas a, Caso b) { return a.m_caso == b; }

private:
    Caso m_caso;
};
