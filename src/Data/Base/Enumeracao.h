#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <utility>

// Enumerations with raw texts. Each one states its cases and their texts once,
// in a table that lists every case in declaration order; the rest comes from
// `ComTexto`:
//
//     class Escopo final : public Enumeracao::ComTexto<Escopo> {
//     public:
//         enum Caso { carteira, mercado };
//         static constexpr Enumeracao::Tabela<Caso, 2> textos { {
//             { carteira, u"carteira" },
//             { mercado, u"mercado" },
//         } };
//         using ComTexto::ComTexto;
//     };
//
// gives `Escopo(Caso)`, `caso()` and the implicit conversion to `Caso` (so
// `switch` works), `rawValue()`, `deRawValue(text)` (exact and
// case-sensitive), `todos()` (every case in order), `==` with another value or
// a case, and `qHash`. A table out of order, or with a text twice, does not
// compile (a case missing at the end of the table is not caught: its
// `rawValue()` is empty). A class may add members of its own (titles, labels).
namespace Enumeracao {

template <class Caso> struct Texto {
    Caso caso;
    QStringView texto;
};

template <class Caso, std::size_t N> using Tabela = std::array<Texto<Caso>, N>;

constexpr bool mesmoTexto(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Every case at its own position (case i in row i), no empty text and no
// text twice.
template <class Caso, std::size_t N> constexpr bool tabelaValida(const Tabela<Caso, N>& tabela)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(tabela[i].caso) != i || tabela[i].texto.isEmpty())
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (mesmoTexto(tabela[j].texto, tabela[i].texto))
                return false;
    }
    return true;
}

// `D` derives from `ComTexto<D>` and declares `Caso` and `textos`. Members
// that name `D`'s own types are templates or deduce their types, so they are
// only looked at once `D` is complete.
template <class D> class ComTexto {
public:
    template <class C, class DD = D>
    requires std::same_as<C, typename DD::Caso>
    constexpr ComTexto(C caso) : m_indice(static_cast<int>(caso))
    {
        static_assert(tabelaValida(DD::textos), "the table lists every case once, in declaration order");
    }

    constexpr auto caso() const { return static_cast<typename D::Caso>(m_indice); }
    constexpr operator auto() const { return caso(); }

    // The case's text; a static string, nothing is copied.
    QString rawValue() const
    {
        if (m_indice < 0 || std::size_t(m_indice) >= D::textos.size())
            return {};
        const QStringView t = D::textos[std::size_t(m_indice)].texto;
        return QString::fromRawData(reinterpret_cast<const QChar*>(t.utf16()), t.size());
    }

    static std::optional<D> deRawValue(QStringView texto)
    {
        for (const auto& linha : D::textos)
            if (linha.texto == texto)
                return D(linha.caso);
        return std::nullopt;
    }

    static constexpr auto todos()
    {
        return []<std::size_t... I>(std::index_sequence<I...>)
        {
            return std::array<D, sizeof...(I)> { D(D::textos[I].caso)... };
        }
        (std::make_index_sequence<D::textos.size()>());
    }

    friend constexpr bool operator==(ComTexto a, ComTexto b) { return a.m_indice == b.m_indice; }

    template <class C, class DD = D>
    requires std::same_as<C, typename DD::Caso>
    friend constexpr bool operator==(ComTexto a, C b) { return a.m_indice == static_cast<int>(b); }

    friend size_t qHash(ComTexto a, size_t seed = 0) { return ::qHash(a.m_indice, seed); }

private:
    int m_indice;
};

// Reads a case back from its exact text, for any class with `todos()` and
// `rawValue()`.
template <class E> std::optional<E> porRawValue(QStringView texto)
{
    for (E e : E::todos())
        if (texto == e.rawValue())
            return e;
    return std::nullopt;
}

} // namespace Enumeracao
