#pragma once

#include "Base/Enumeracao.h"

#include <QString>

// The subject of a support message: the raw text goes to the server, the
// label is what the user picks from.
class AssuntoContato final : public Enumeracao::ComTexto<AssuntoContato> {
public:
    enum Caso { duvida, conta, sugestao, outro };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { duvida, u"Dúvida técnica" },
        { conta, u"Problema na conta" },
        { sugestao, u"Sugestão" },
        { outro, u"Parceria / outro" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    QString rotulo() const;
};
