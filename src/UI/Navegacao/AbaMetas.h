#pragma once

#include "Base/Enumeracao.h"

// The tabs of the goals sheet, which the goals sheet opens on.
class AbaMetas final : public Enumeracao::ComTexto<AbaMetas> {
public:
    enum Caso { patrimonio, alocacao, renda };
    static constexpr Enumeracao::Tabela<Caso, 3> textos { {
        { patrimonio, u"patrimonio" },
        { alocacao, u"alocacao" },
        { renda, u"renda" },
    } };
    using ComTexto::ComTexto;
};
