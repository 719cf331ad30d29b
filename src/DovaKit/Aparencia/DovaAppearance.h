#pragma once

#include "Base/Enumeracao.h"
#include "Textos/DovaLanguage.h"

#include <QString>

#include <array>
#include <optional>

class Aparencia;
class Padroes;

// The user's choice of appearance: always light, always dark, or as the
// desktop is set. Stored as its raw text under `dova.appearance`.
// Building one from a text is exact: "Dark" and "auto" are none.
class DovaAppearance final : public Enumeracao::ComTexto<DovaAppearance> {
public:
    enum Caso { light, dark, system };
    static constexpr Enumeracao::Tabela<Caso, 3> textos { {
        { light, u"light" },
        { dark, u"dark" },
        { system, u"system" },
    } };
    using ComTexto::ComTexto;

    static QString defaultsKey(); // "dova.appearance"
    static constexpr Caso fallback = system;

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
};
