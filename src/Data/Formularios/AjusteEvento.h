#pragma once

#include "Base/Enumeracao.h"

#include <QString>

#include <optional>

// The split / reverse-split sheet's form: the kind of event and its
// proportion as typed. An unusable proportion has no factor; there is no
// message of its own.
struct AjusteEvento {
    class Tipo final : public Enumeracao::ComTexto<Tipo> {
    public:
        enum Caso {
            desdobramento, // split: each share becomes N
            grupamento, // reverse split: N shares become one
        };
        static constexpr Enumeracao::Tabela<Caso, 2> textos { {
            { desdobramento, u"desdobramento" },
            { grupamento, u"grupamento" },
        } };
        using ComTexto::ComTexto;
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
