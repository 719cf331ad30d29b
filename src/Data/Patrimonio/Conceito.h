#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

// The figures the inspector can explain; a label or statistic holds one to
// become explainable.
class Conceito final {
public:
    enum Caso { rentabilidade, pctCDI, crescimento, cadastro, aporteTipico, projecao, yoc, estimativa };

    constexpr Conceito(Caso caso) : m_caso(caso) { }
    static std::optional<Conceito> deRawValue(QStringView texto);
    static constexpr std::array<Conceito, 8> todos()
    {
        return { rentabilidade, pctCDI, crescimento, cadastro, aporteTipico, projecao, yoc, estimativa };
    }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;
    QString id() const { return rawValue(); }

    friend constexpr bool operator==(Conceito a, Conceito b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(Conceito a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(Conceito c, size_t seed = 0) { return ::qHash(int(c.m_caso), seed); }

private:
    Caso m_caso;
};
