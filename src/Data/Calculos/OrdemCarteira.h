#pragma once

#include "Calculos/Posicoes.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The orderings of the positions sort menu. Their raw values are kept in the
// Portfolio page's defaults.
class OrdemCarteira final {
public:
    enum Caso { peso, valorizacao, hoje, nome };

    constexpr OrdemCarteira(Caso caso) : m_caso(caso) { }
    static std::optional<OrdemCarteira> deRawValue(QStringView texto);
    static constexpr std::array<OrdemCarteira, 4> todos() { return { peso, valorizacao, hoje, nome }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString titulo() const;

    // The sort descriptors it installs in the table.
    QList<ComparadorLinha> comparadores() const;

    // The ordering whose first descriptor has the key and direction of the
    // table's first one; nothing when none has.
    static std::optional<OrdemCarteira> atual(const QList<ComparadorLinha>& comparadores);

    friend constexpr bool operator==(OrdemCarteira a, OrdemCarteira b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(OrdemCarteira a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(OrdemCarteira o, size_t seed = 0) { return ::qHash(int(o.m_caso), seed); }

private:
    Caso m_caso;
};
