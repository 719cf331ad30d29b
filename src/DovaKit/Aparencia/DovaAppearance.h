#pragma once

#include "Textos/DovaLanguage.h"

#include <QString>

#include <array>
#include <optional>

class Aparencia;
class Padroes;

// The user's choice of appearance: always light, always dark, or as the
// desktop is set. Stored as its raw text under `dova.appearance`.
class DovaAppearance final {
public:
    enum Caso { light, dark, system };

    constexpr DovaAppearance(Caso caso) : m_caso(caso) { }

    static QString defaultsKey(); // "dova.appearance"
    static constexpr Caso fallback = system;

    // Exactly "light", "dark" or "system": "Dark" and "auto" are none.
    static std::optional<DovaAppearance> deRawValue(QStringView texto);
    static constexpr std::array<DovaAppearance, 3> todos() { return { light, dark, system }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;

    // The appearance the choice forces (true: dark), or none to follow the
    // desktop.
    std::optional<bool> escuroForcado() const;

    // What is stored; `system` when nothing usable is (absent, misspelt, not
    // a text). A foreign value is left untouched.
    static DovaAppearance stored(const Padroes& padroes);
    void store(Padroes& padroes) const;
    // Makes the choice the application's appearance, at once.
    void apply(Aparencia& aparencia) const;
    static void applyStored(const Padroes& padroes, Aparencia& aparencia);

    // "Light", "Dark", "Auto" in the kit's language.
    QString title(DovaLanguage lingua) const;

    friend constexpr bool operator==(DovaAppearance a, DovaAppearance b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(DovaAppearance a, Caso b) { return a.m_caso == b; }

private:
    Caso m_caso;
};
