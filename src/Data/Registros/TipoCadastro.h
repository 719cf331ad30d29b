#pragma once

#include "Base/Enumeracao.h"

#include <QString>

#include <optional>

// The registration kind of a position, worked out from the server's class
// name; it decides which derived values and form fields apply.
class TipoCadastro final : public Enumeracao::ComTexto<TipoCadastro> {
public:
    enum Caso { bolsa, rendaFixa, fundos, outros, cripto };
    static constexpr Enumeracao::Tabela<Caso, 5> textos { {
        { bolsa, u"bolsa" },
        { rendaFixa, u"rendaFixa" },
        { fundos, u"fundos" },
        { outros, u"outros" },
        { cripto, u"cripto" },
    } };
    using ComTexto::ComTexto;

    // From a position's `classe`; unknown names are exchange-listed.
    static TipoCadastro deClasse(const std::optional<QString>& classe);

    QString id() const { return rawValue(); }
    QString titulo() const;
};
