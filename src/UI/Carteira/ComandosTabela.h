#pragma once

#include "Calculos/Posicoes.h"
#include "Registros/Ativo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The rules of the positions table's commands, apart from the widgets: which
// items its context menu offers for the rows a click applies to, which rows a
// copy takes, and what a click on a class subtotal row stores.
namespace ComandosTabela {

enum class Acao { comprar, vender, editar, mostrarInspector, copiar, remover };

// One menu entry; without an action it is a separator.
struct ItemMenu {
    std::optional<Acao> acao;
    QString texto;
    bool destrutivo = false;
    bool operator==(const ItemMenu&) const = default;
};

using BuscaAtivo = std::function<std::optional<Ativo>(const QString& ticker)>;

// The context menu for the tickers a click applies to: for one position
// still in the portfolio, "Buy…" and "Sell…" (exchange assets) or "Edit…",
// then "Show in Inspector" and a separator; for any rows, "Copy Row" or
// "Copy N Rows"; for one row, a separator and "Remove…". No rows: no items.
QList<ItemMenu> menu(const QSet<QString>& tickers, const BuscaAtivo& ativo);

// The rows of `grupos` whose ticker is in `tickers`, group after group in
// display order (rows of collapsed groups included).
QList<LinhaAtivo> linhasCopia(const QList<GrupoClasse>& grupos, const QSet<QString>& tickers);

// The collapsed-groups text after a click on the subtotal row of `classe`:
// alone, that group toggles; with the all-groups modifier, an open group
// collapses every group shown (`mostradas`) and a collapsed one opens all.
QString alternarGrupos(
    const QString& classe, bool todos, bool recolhido, const QStringList& mostradas, const QString& texto);

} // namespace ComandosTabela
