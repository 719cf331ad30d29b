#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

// The six pages of the main window, in the sidebar's order.
class Pagina final {
public:
    enum Caso { resumo, carteira, patrimonio, proventos, noticias, avisos };

    constexpr Pagina(Caso caso) : m_caso(caso) { }

    // Exact and case-sensitive: "Resumo" and "summary" are no page.
    static std::optional<Pagina> deRawValue(QStringView texto);
    static constexpr std::array<Pagina, 6> todos()
    {
        return { resumo, carteira, patrimonio, proventos, noticias, avisos };
    }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The window title: "Overview", "Portfolio", "Net Worth", "Dividends",
    // "News", "Alerts".
    QString titulo() const;
    // The name of the page's sidebar symbol.
    QString simbolo() const;

    friend constexpr bool operator==(Pagina a, Pagina b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(Pagina a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(Pagina p, size_t seed = 0) { return ::qHash(int(p.m_caso), seed); }

private:
    Caso m_caso;
};
