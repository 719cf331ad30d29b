#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The subject of a support message: the raw text goes to the server, the
// label is what the user picks from.
class AssuntoContato final {
public:
    enum Caso { duvida, conta, sugestao, outro };

    constexpr AssuntoContato(Caso caso) : m_caso(caso) { }

    static std::optional<AssuntoContato> deRawValue(QStringView texto);
    static constexpr std::array<AssuntoContato, 4> todos() { return { duvida, conta, sugestao, outro }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString rotulo() const;

    friend constexpr bool operator==(AssuntoContato a, AssuntoContato b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(AssuntoContato a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(AssuntoContato a, size_t seed = 0) { return ::qHash(int(a.m_caso), seed); }

private:
    Caso m_caso;
};
