/*
 * Wraps either a page or a decision filter in one comparable, hashable value, so that both kinds
 * of sidebar row can be handled alike; callers get the content back through the two optional
 * accessors, exactly one of which is filled.
 */
#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Navegacao/Pagina.h"

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>

// One row of the sidebar: a page, or a decision filter of the Portfolio page.
class ItemBarra final {
public:
    static ItemBarra pagina(Pagina p) { return ItemBarra(p); }
    static ItemBarra filtro(FiltroDecisao f) { return ItemBarra(f); }

    std::optional<Pagina> comoPagina() const
    {
        if (const auto* p = std::get_if<Pagina>(&m_valor))
            return *p;
        return std::nullopt;
    }
    std::optional<FiltroDecisao> comoFiltro() const
    {
        if (const auto* f = std::get_if<FiltroDecisao>(&m_valor))
            return *f;
        return std::nullopt;
    }

    // "pagina.resumo", "filtro.peso": the row's object name.
    QString id() const
    {
        if (const auto p = comoPagina())
            return QStringLiteral("pagina.") + p->rawValue();
        // Not a page means a filter, so the optional can be read unchecked.
        return QStringLiteral("filtro.") + comoFiltro()->rawValue();
    }

    bool operator==(const ItemBarra&) const = default;
    friend size_t qHash(const ItemBarra& i, size_t semente = 0)
    {
        const auto p = i.comoPagina();
        // The leading 0 or 1 feeds the kind into the hash, so a page and a filter with the same
        // raw value are not hashed alike.
        return qHashMulti(semente, p ? 0 : 1, p ? p->rawValue() : i.comoFiltro()->rawValue());
    }

private:
    explicit ItemBarra(std::variant<Pagina, FiltroDecisao> valor) : m_valor(valor) { }
    std::variant<Pagina, FiltroDecisao> m_valor;
};
