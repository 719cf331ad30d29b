#pragma once

#include "Base/Enumeracao.h"
#include "Calculos/Posicoes.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The orderings of the positions sort menu. Their raw values are kept in the
// Portfolio page's defaults.
class OrdemCarteira final : public Enumeracao::ComTexto<OrdemCarteira> {
public:
    enum Caso { peso, valorizacao, hoje, nome };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { peso, u"peso" },
        { valorizacao, u"valorizacao" },
        { hoje, u"hoje" },
        { nome, u"nome" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    QString titulo() const;

    // The sort descriptors it installs in the table.
    QList<ComparadorLinha> comparadores() const;

    // The ordering whose first descriptor has the key and direction of the
    // table's first one; nothing when none has.
    static std::optional<OrdemCarteira> atual(const QList<ComparadorLinha>& comparadores);
};
