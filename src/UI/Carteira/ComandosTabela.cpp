/*
 * Decides what the positions table's commands offer, copy and store, without touching a widget.
 * Each function works only from its arguments and keeps no state, so the caller supplies the
 * clicked tickers, the groups and the stored text, and acts on what comes back.
 */
#include "Carteira/ComandosTabela.h"

#include "Carteira/Traducao.h"
#include "Store/NomesGuardados.h"

namespace ComandosTabela {

QList<ItemMenu> menu(const QSet<QString>& tickers, const BuscaAtivo& buscar)
{
    QList<ItemMenu> itens;
    if (tickers.isEmpty())
        return itens;
    // The set is dereferenced only when it holds exactly one ticker.
    const std::optional<QString> unico
        = tickers.size() == 1 ? std::optional<QString>(*tickers.cbegin()) : std::nullopt;
    if (unico) {
        // An empty `buscar` is not called, since calling an empty std::function throws. Without an
        // asset the menu is just the copy entry, a separator and the removal.
        if (const std::optional<Ativo> ativo = buscar ? buscar(*unico) : std::nullopt) {
            if (ativo->tipoCadastro() == TipoCadastro::bolsa) {
                itens.append({ Acao::comprar, trCarteira("Buy…") });
                itens.append({ Acao::vender, trCarteira("Sell…") });
            } else {
                itens.append({ Acao::editar, trCarteira("Edit…") });
            }
            itens.append({ Acao::mostrarInspector, trCarteira("Show in Inspector") });
            itens.append({ std::nullopt, QString() });
        }
    }
    itens.append(
        { Acao::copiar, unico ? trCarteira("Copy Row") : trCarteira("Copy %1 Rows").arg(tickers.size()) });
    if (unico) {
        itens.append({ std::nullopt, QString() });
        itens.append({ Acao::remover, trCarteira("Remove…"), true });
    }
    return itens;
}

QList<LinhaAtivo> linhasCopia(const QList<GrupoClasse>& grupos, const QSet<QString>& tickers)
{
    QList<LinhaAtivo> linhas;
    // Walking the groups, not the set, gives a stable order, because a QSet has none.
    for (const GrupoClasse& g : grupos)
        for (const LinhaAtivo& l : g.linhas)
            if (tickers.contains(l.ticker))
                linhas.append(l);
    return linhas;
}

QString alternarGrupos(
    const QString& classe, bool todos, bool recolhido, const QStringList& mostradas, const QString& texto)
{
    if (!todos)
        return GruposRecolhidos::alternar(classe, texto);
    return recolhido ? GruposRecolhidos::todos({}) : GruposRecolhidos::todos(mostradas);
}

} // namespace ComandosTabela
