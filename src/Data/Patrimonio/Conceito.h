#pragma once

#include "Base/Enumeracao.h"

#include <QString>

// The figures the inspector can explain; a label or statistic holds one to
// become explainable.
class Conceito final : public Enumeracao::ComTexto<Conceito> {
public:
    enum Caso { rentabilidade, pctCDI, crescimento, cadastro, aporteTipico, projecao, yoc, estimativa };
    static constexpr Enumeracao::Tabela<Caso, 8> textos { {
        { rentabilidade, u"rentabilidade" },
        { pctCDI, u"pctCDI" },
        { crescimento, u"crescimento" },
        { cadastro, u"cadastro" },
        { aporteTipico, u"aporteTipico" },
        { projecao, u"projecao" },
        { yoc, u"yoc" },
        { estimativa, u"estimativa" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
};
