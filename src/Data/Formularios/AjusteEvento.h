#pragma once

#include <QString>

#include <array>
#include <optional>

// The split / reverse-split sheet's form: the kind of event and its
// proportion as typed. An unusable proportion has no factor; there is no
// message of its own.
struct AjusteEvento {
    class Tipo final {
    public:
        enum Caso {
            desdobramento, // split: each share becomes N
            grupamento, // reverse split: N shares become one
        };

        constexpr Tipo(Caso caso) : m_caso(caso) { }
        static std::optional<Tipo> deRawValue(QStringView texto);
        static constexpr std::array<Tipo, 2> todos() { return { desdobramento, grupamento }; }

        constexpr Caso caso() const { return m_caso; }
        constexpr operator Caso() const { return m_caso; }
        QString rawValue() const;

        friend constexpr bool operator==(Tipo a, Tipo b) { return a.m_caso == b.m_caso; }
        friend constexpr bool operator==(Tipo a, Caso b) { return a.m_caso == b; }

    private:
        Caso m_caso;
    };

    QString ticker;
    Tipo tipo = Tipo::desdobramento;
    QString proporcao; // N of "N for 1" or "1 for N", as typed

    // Proposes the kind and proportion from the position's suggested ratio
    // (new quantity per old quantity); a split of 2 without one.
    AjusteEvento(QString ticker, std::optional<double> razao);

    bool operator==(const AjusteEvento&) const = default;

    // What the quantity is multiplied by; nothing unless the proportion reads
    // as a number above 1.
    std::optional<double> fator() const;
    std::optional<double> novaQuantidade(double quantidade) const;
    std::optional<double> novoPM(double precoMedio) const;
};

size_t qHash(AjusteEvento::Tipo tipo, size_t seed = 0);
