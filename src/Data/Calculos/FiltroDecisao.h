#pragma once

#include "Base/Enumeracao.h"
#include "Registros/Carteira.h"

#include <QHash>
#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

struct LinhaAtivo;

// The four decision filters of the positions list; the active one's raw
// value travels in the window's navigation state.
class FiltroDecisao final : public Enumeracao::ComTexto<FiltroDecisao> {
public:
    enum Caso { caindo, sinais, peso, pmPendente };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { caindo, u"caindo" },
        { sinais, u"sinais" },
        { peso, u"peso" },
        { pmPendente, u"pmPendente" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    QString titulo() const;

    // Whether the filter keeps the row.
    bool passa(const LinhaAtivo& linha) const;

    // How many positions each filter keeps (every filter present).
    static QHash<FiltroDecisao, qsizetype> contagens(const CarteiraResposta& carteira);
};
