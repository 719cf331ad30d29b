/*
 * Checks what the positions table offers and does for selected rows: the context menu, the rows to
 * copy and the stored list of collapsed groups. The functions under test get all they need as
 * arguments, including a lookup from ticker to asset, so no table or window is created. Selections
 * are sets of tickers and may name assets that the portfolio no longer holds.
 */
#include "ApoioCarteira.h"
#include "Carteira/ComandosTabela.h"

#include <gtest/gtest.h>

using namespace ComandosTabela;

namespace {

// An item without an action reads as a dash, which is how separators appear in the expected lists.
QStringList textos(const QList<ItemMenu>& itens)
{
    QStringList r;
    for (const ItemMenu& i : itens)
        r.append(i.acao ? i.texto : QStringLiteral("—"));
    return r;
}

BuscaAtivo carteira(const CarteiraResposta& c)
{
    // Captures the portfolio by value, so the lookup stays valid after the argument is gone. An
    // unknown ticker gives nullopt, which leads to the short menu for a vanished asset.
    return [c](const QString& t) -> std::optional<Ativo> {
        for (const Ativo& a : c.ativos)
            if (a.ticker == t)
                return a;
        return std::nullopt;
    };
}

} // namespace

TEST(ComandosTabela, TheMenuDependsOnTheRowsAndTheirKind)
{
    const CarteiraResposta c
        = Carteiras::de({ Carteiras::acao("PETR4", 1, 1, 1), Carteiras::ativo("HGLG11", "FIIs", 1, 1, 1),
            Carteiras::ativo("CDB", "Renda Fixa", 1, 1, 1), Carteiras::ativo("FUNDO", "Fundos", 1, 1, 1),
            Carteiras::ativo("BTC", "Cripto", 1, 1, 1), Carteiras::ativo("CAIXA", "Caixa", 1, 1, 1) });
    // Stocks and FIIs get buy and sell; the other four classes tried here get a single edit item
    // in their place.
    const QStringList bolsa
        = Carteiras::textos({ "Buy…", "Sell…", "Show in Inspector", "—", "Copy Row", "—", "Remove…" });
    const QStringList outro
        = Carteiras::textos({ "Edit…", "Show in Inspector", "—", "Copy Row", "—", "Remove…" });
    struct Caso {
        QSet<QString> tickers;
        QStringList itens;
    };
    const Caso casos[] = {
        { Carteiras::conjunto({ "PETR4" }), bolsa },
        { Carteiras::conjunto({ "HGLG11" }), bolsa },
        { Carteiras::conjunto({ "CDB" }), outro },
        { Carteiras::conjunto({ "FUNDO" }), outro },
        { Carteiras::conjunto({ "BTC" }), outro },
        { Carteiras::conjunto({ "CAIXA" }), outro },
        // Gone from the portfolio: only copy and remove.
        { Carteiras::conjunto({ "SUMIU3" }), Carteiras::textos({ "Copy Row", "—", "Remove…" }) },
        { Carteiras::conjunto({ "PETR4", "CDB", "BTC" }), Carteiras::textos({ "Copy 3 Rows" }) },
        { {}, {} },
    };
    for (const Caso& caso : casos) {
        const QList<ItemMenu> itens = menu(caso.tickers, carteira(c));
        EXPECT_EQ(textos(itens), caso.itens)
            << QStringList(caso.tickers.cbegin(), caso.tickers.cend()).join(u',').toStdString();
        // Separators are covered as well: having no action, they must not be marked destructive.
        for (const ItemMenu& i : itens)
            EXPECT_EQ(i.destrutivo, i.acao == Acao::remover);
    }
    // The texts alone would not notice two swapped actions, so the first two are checked by their
    // action.
    const QList<ItemMenu> itens = menu({ QStringLiteral("PETR4") }, carteira(c));
    EXPECT_EQ(itens[0].acao, Acao::comprar);
    EXPECT_EQ(itens[1].acao, Acao::vender);
}

TEST(ComandosTabela, CopiedRowsFollowTheDisplayOrderNotTheSelection)
{
    const GrupoClasse acoes { QStringLiteral("Ações"),
        { Carteiras::linha(Carteiras::acao("VALE3", 1, 1, 1)),
            Carteiras::linha(Carteiras::acao("ITUB4", 1, 1, 1)) } };
    const GrupoClasse fiis { QStringLiteral("FIIs"),
        { Carteiras::linha(Carteiras::ativo("HGLG11", "FIIs", 1, 1, 1)) } };
    // A set has no order of its own, so the order must come from walking the groups and their
    // rows. SUMIU3 is in no group and is skipped without an error.
    const QList<LinhaAtivo> linhas
        = linhasCopia({ acoes, fiis }, Carteiras::conjunto({ "HGLG11", "VALE3", "ITUB4", "SUMIU3" }));
    QStringList tickers;
    for (const LinhaAtivo& l : linhas)
        tickers.append(l.ticker);
    EXPECT_EQ(tickers, Carteiras::textos({ "VALE3", "ITUB4", "HGLG11" }));
    EXPECT_TRUE(linhasCopia({ acoes }, {}).isEmpty());
}

TEST(ComandosTabela, AClickOnASubtotalRowStoresTheCollapsedGroups)
{
    // The display order differs from the alphabetical order of the stored lists, so a result that
    // merely followed the display would fail.
    const QStringList mostradas { QStringLiteral("FIIs"), QStringLiteral("Ações"), QStringLiteral("Cripto") };
    struct Caso {
        const char* nome;
        QString classe;
        bool todos;
        bool recolhido;
        QString antes;
        QString depois;
    };
    const Caso casos[] = {
        { "a collapsed group opens alone", QStringLiteral("FIIs"), false, true, QStringLiteral("Ações,FIIs"),
            QStringLiteral("Ações") },
        { "an open group closes alone", QStringLiteral("Cripto"), false, false, QStringLiteral("Ações"),
            QStringLiteral("Ações,Cripto") },
        { "all: an open group closes the groups shown, and no other", QStringLiteral("FIIs"), true, false,
            QStringLiteral("Outros"), QStringLiteral("Ações,Cripto,FIIs") },
        { "all: a collapsed group opens every group", QStringLiteral("Ações"), true, true,
            QStringLiteral("Ações,FIIs"), QString() },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(alternarGrupos(c.classe, c.todos, c.recolhido, mostradas, c.antes), c.depois) << c.nome;
}
