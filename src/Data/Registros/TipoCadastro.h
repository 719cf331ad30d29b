#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

// The registration kind of a position, worked out from the server's class
// name; it decides which derived values and form fields apply.
class TipoCadastro final {
public:
    enum Caso { bolsa, rendaFixa, fundos, outros, cripto };

    constexpr TipoCadastro(Caso caso) : m_caso(caso) {}

    // From a position's `classe`; unknown names are exchange-listed.
    static TipoCadastro deClasse(const std::optional<QString>& classe);
    static std::optional<TipoCadastro> deRawValue(QStringView texto);

    static constexpr std::array<TipoCadastro, 5> todos()
    {
        return {bolsa, rendaFixa, fundos, outros, cripto};
    }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString titulo() const;

    friend constexpr bool operator==(TipoCadastro a, TipoCadastro b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(TipoCadastro a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(TipoCadastro t, size_t seed = 0) { return ::qHash(int(t.m_caso), seed); }

private:
    Caso m_caso;
};
