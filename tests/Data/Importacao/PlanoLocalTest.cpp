/*
 * Checks the plan that an import would carry out against a local portfolio, without writing
 * anything. Each case builds a preview and a list of holdings with the small helpers, runs
 * PlanoImportacao::local, and compares the resulting items with ones worked out by hand. One test
 * covers single lines, another shows how repeated tickers build on each other, and the last checks
 * that ResultadoImportacao::simular turns the same kind of plan into counts and skip details. The
 * tests share only the helpers and the short enum names, so they can run in any order.
 */
#include "Importacao/Importacao.h"
#include "Impressao.h"
#include "Registros/Ativo.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace PlanoLocalTest {

using E = PlanoImportacao::Efeito;
using Item = PlanoImportacao::Item;
using Linha = PreviaImportacao::Linha;

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

Ativo acao(const char* ticker, double qtd, double pm)
{
    return Ativo { .ticker = q(ticker), .classe = q("Ações"), .qtd = qtd, .pm = pm };
}

// The tipo inside rf decides how a line is merged: a "CDB" is treated as one position whose pm is
// its whole value, while a "Tesouro Selic" is counted in units with an average price.
Ativo titulo(const char* ticker, const char* tipo, double qtd, double pm)
{
    return Ativo { .ticker = q(ticker),
        .classe = q("Renda Fixa"),
        .qtd = qtd,
        .pm = pm,
        .rf = Ativo::RendaFixa { .tipo = q(tipo) } };
}

// Leaves classe unset, so the plan has to take the kind of asset from the holding when there is
// one. That is why this helper can also target a held CDB.
Linha linha(const char* ticker, double qtd, double pm)
{
    return Linha { .ticker = q(ticker), .qtd = qtd, .pm = pm };
}

// Quantity is fixed at 1, so pm carries the full value of the position. With tesouro set, the same
// 1 is a real unit: 2 units at 100 plus 1 at 400 gives 3 at 200.
Linha linhaRF(const char* ticker, double pm, bool tesouro = false)
{
    return Linha { .ticker = q(ticker), .classe = q("Renda Fixa"), .qtd = 1, .pm = pm, .tesouro = tesouro };
}

constexpr auto merge = ModoImportacao::merge;
constexpr auto replace = ModoImportacao::replace;
constexpr auto somar = QuantidadeImportacao::somar;
constexpr auto definir = QuantidadeImportacao::definir;

// Adding averages the price by quantity and rounds it to four places: (100 × 10 + 50 × 20) / 150
// gives 13.3333. Without a price in the line, the held one stays. A non-Treasury title keeps
// quantity 1 and adds values instead, 10000 + 2000 = 12000, and a stock line for 7 units at 50 on
// a CDB worth 100 ends at 1 and 150.
TEST(PlanoLocal, OneLineAgainstOneHolding)
{
    struct Caso {
        const char* nome;
        QList<Ativo> carteira;
        Linha linha;
        ModoImportacao modo;
        QuantidadeImportacao quantidade;
        // Expected values run ticker, effect, quantity before and after, price before and after,
        // then the flags for missing price and missing rate. An ignored line still repeats the
        // held numbers as its "after" state.
        Item item;
    } casos[] = {
        { "add with price", { acao("PETR4", 100, 10) }, linha("PETR4", 50, 20), merge, somar,
            { q("PETR4"), E::soma, 100, 150, 10, 13.3333, false, false } },
        { "add without price", { acao("PETR4", 100, 10) }, linha("PETR4", 50, 0), merge, somar,
            { q("PETR4"), E::soma, 100, 150, 10, 10, false, false } },
        { "add nothing is unchanged", { acao("PETR4", 100, 10) }, linha("PETR4", 0, 0), merge, somar,
            { q("PETR4"), E::igual, 100, 100, 10, 10, false, false } },
        { "add rounds the held price", { acao("PETR4", 100, 10.123456) }, linha("PETR4", 0, 0), merge, somar,
            { q("PETR4"), E::soma, 100, 100, 10.123456, 10.1235, false, false } },
        { "add to nothing held", { acao("PETR4", 0, 0) }, linha("PETR4", -5, 3), merge, somar,
            { q("PETR4"), E::soma, 0, -5, 0, 0, true, false } },
        { "set same quantity without price", { acao("PETR4", 100, 10) }, linha("PETR4", 100, 0), merge,
            definir, { q("PETR4"), E::igual, 100, 100, 10, 10, false, false } },
        { "set keeps the held price", { acao("PETR4", 100, 10) }, linha("PETR4", 80, 0), merge, definir,
            { q("PETR4"), E::ajuste, 100, 80, 10, 10, false, false } },
        { "set over nothing held has no price", { acao("PETR4", 0, 10) }, linha("PETR4", 80, 0), merge,
            definir, { q("PETR4"), E::ajuste, 0, 80, 10, 0, true, false } },
        { "set with the file's price", { acao("PETR4", 100, 10) }, linha("PETR4", 80, 12.34567), merge,
            definir, { q("PETR4"), E::ajuste, 100, 80, 10, 12.3457, false, false } },
        { "set without quantity is ignored", { acao("PETR4", 100, 10) }, linha("PETR4", 0, 5), merge, definir,
            { q("PETR4"), E::ignorado, 100, 100, 10, 10, false, false } },
        { "tiny price change is no change", { acao("PETR4", 100, 10) }, linha("PETR4", 100, 10.0000004),
            merge, definir, { q("PETR4"), E::igual, 100, 100, 10, 10, false, false } },
        { "held CDB adds values", { titulo("CDB-X", "CDB", 1, 10000) }, linhaRF("CDB-X", 2000), merge, somar,
            { q("CDB-X"), E::soma, 1, 1, 10000, 12000, false, false } },
        { "held CDB set to the file's value", { titulo("CDB-X", "CDB", 1, 10000) }, linhaRF("CDB-X", 2000),
            merge, definir, { q("CDB-X"), E::ajuste, 1, 1, 10000, 2000, false, false } },
        { "held CDB set without value", { titulo("CDB-X", "CDB", 1, 10000) }, linhaRF("CDB-X", 0), merge,
            definir, { q("CDB-X"), E::igual, 1, 1, 10000, 10000, false, false } },
        { "held Treasury merges as units", { titulo("TD-SELIC", "Tesouro Selic", 2, 100) },
            linhaRF("TD-SELIC", 400, true), merge, somar,
            { q("TD-SELIC"), E::soma, 2, 3, 100, 200, false, false } },
        { "Treasury kind in any case", { titulo("TD-SELIC", "TESOURO SELIC", 2, 100) },
            linha("TD-SELIC", 2, 0), merge, somar, { q("TD-SELIC"), E::soma, 2, 4, 100, 100, false, false } },
        { "stock line on a held CDB is fixed income", { titulo("CDB-X", "CDB", 1, 100) },
            linha("CDB-X", 7, 50), merge, somar, { q("CDB-X"), E::soma, 1, 1, 100, 150, false, false } },
        { "replace does not look at the portfolio", { acao("PETR4", 100, 10) }, linha("PETR4", 5, 0), replace,
            definir, { q("PETR4"), E::novo, 0, 5, 0, 0, true, false } },
        { "new stock without quantity", {}, linha("PETR4", 0, 7), merge, somar,
            { q("PETR4"), E::novo, 0, 0, 0, 7, false, false } },
        { "new fixed income without quantity", {},
            Linha { .ticker = q("CDB-Y"), .classe = q("Renda Fixa"), .qtd = 0, .pm = 0, .semTaxa = true },
            merge, somar, { q("CDB-Y"), E::novo, 0, 1, 0, 0, true, true } },
        { "new Treasury without quantity", {},
            Linha { .ticker = q("TD-X"), .classe = q("Renda Fixa"), .tesouro = true }, merge, somar,
            { q("TD-X"), E::novo, 0, 0, 0, 0, true, false } },
    };
    for (const Caso& c : casos) {
        // The second, empty list holds the lines the reader had already dropped; these cases have
        // none, so the plan's single item can come only from c.linha.
        const PreviaImportacao previa { { c.linha }, {} };
        const PlanoImportacao plano = PlanoImportacao::local(previa, c.carteira, c.modo, c.quantidade);
        EXPECT_FALSE(plano.doServidor);
        // Must be an ASSERT, because itens[0] is read next. It leaves the whole test on failure,
        // so later cases are not run.
        ASSERT_EQ(plano.itens.size(), 1) << c.nome;
        const Item& i = plano.itens[0];
        EXPECT_EQ(i.ticker, c.item.ticker) << c.nome;
        // The effect depends on whether anything changed after rounding. Adding 0 to a holding
        // priced 10 is igual, but adding 0 to one priced 10.123456 is soma, since the price
        // becomes 10.1235. A file price of 10.0000004 against 10 is igual.
        EXPECT_EQ(i.efeito, c.item.efeito) << c.nome;
        EXPECT_DOUBLE_EQ(i.qtdAntes, c.item.qtdAntes) << c.nome;
        // Setting with a line quantity of 0 leaves a stock at its 100 units, while a new fixed
        // income line without quantity becomes 1. A new Treasury line stays at 0, because its
        // quantity means units.
        EXPECT_DOUBLE_EQ(i.qtdDepois, c.item.qtdDepois) << c.nome;
        EXPECT_DOUBLE_EQ(i.pmAntes, c.item.pmAntes) << c.nome;
        // EXPECT_DOUBLE_EQ tolerates only a few units in the last place, so 13.3333 matches a
        // price really rounded to four places and not the raw quotient.
        EXPECT_DOUBLE_EQ(i.pmDepois, c.item.pmDepois) << c.nome;
        // The flag follows the final price: it is true in the cases where pmDepois is 0, even if
        // the holding had a price before. Setting 80 units over a holding of 0 units at 10
        // discards that 10 and raises the flag.
        EXPECT_EQ(i.semPM, c.item.semPM) << c.nome;
        EXPECT_EQ(i.semTaxa, c.item.semTaxa) << c.nome;
    }
}

// The plan must carry a running state from line to line, not compare each line with the original
// portfolio. A held ticker that no line mentions, ITSA4 here, yields no item.
TEST(PlanoLocal, RepeatedTickersWorkOnTheStateLeftBefore)
{
    const PreviaImportacao previa { { linha("PETR4", 10, 10), linha("PETR4", 10, 20), linha("VALE3", 1, 0) },
        {} };
    const QList<Ativo> carteira { acao("VALE3", 5, 50), acao("ITSA4", 1, 1) };

    // The first PETR4 line opens 10 at 10, and the second starts from there: (10 × 10 + 10 × 20) /
    // 20 = 15. VALE3 goes from 5 to 6 and keeps its price of 50, since its line has none.
    const auto soma = PlanoImportacao::local(previa, carteira, merge, somar);
    EXPECT_EQ(soma.itens,
        (QList<Item> { { q("PETR4"), E::novo, 0, 10, 0, 10, false, false },
            { q("PETR4"), E::soma, 10, 20, 10, 15, false, false },
            { q("VALE3"), E::soma, 5, 6, 50, 50, false, false } }));

    // When replacing, the first line for a ticker wins and the second is marked duplicado with its
    // numbers unchanged at 10 and 10. VALE3 starts from 0 although 5 are held, so it also loses
    // the price of 50.
    const auto troca = PlanoImportacao::local(previa, carteira, replace, somar);
    EXPECT_EQ(troca.itens,
        (QList<Item> { { q("PETR4"), E::novo, 0, 10, 0, 10, false, false },
            { q("PETR4"), E::duplicado, 10, 10, 10, 10, false, false },
            { q("VALE3"), E::novo, 0, 1, 0, 0, true, false } }));
}

TEST(PlanoLocal, SimulatedResultCountsThePlan)
{
    // One line the reader had already refused; it must reach the result's skip list ahead of those
    // the plan refuses.
    const QList<LinhaIgnorada> doArquivo { { q("B3SA3"), q("Invalid format") } };
    const PreviaImportacao previa { { linha("PETR4", 10, 0), linha("PETR4", 5, 0), linha("VALE3", 0, 0),
                                        linha("ITSA4", 3, 0), linha("WEGE3", 1, 10) },
        doArquivo };
    const QList<Ativo> carteira { acao("VALE3", 5, 50), acao("ITSA4", 3, 7), acao("WEGE3", 2, 10) };

    // Setting quantities gives one item of each kind: PETR4 is new, then adjusted from 10 to 5;
    // VALE3 has no quantity and is ignored; ITSA4 already holds 3; WEGE3 drops from 2 to 1.
    const auto definirR = ResultadoImportacao::simular(previa, carteira, merge, definir);
    ResultadoImportacao esperado;
    esperado.imported = 1; // PETR4
    esperado.ajustados = 2; // PETR4 again, WEGE3
    esperado.sem_mudanca = 1; // ITSA4
    // One from the file plus VALE3 from the plan.
    esperado.skipped = 2;
    esperado.skipped_details = { doArquivo[0], { q("VALE3"), q("No quantity in the file") } };
    esperado.requires_pm_input = 2; // both PETR4 items end without price
    // Counts the five preview lines, the ignored VALE3 included, but not the line refused by the
    // reader.
    esperado.total_processado = 5;
    esperado.mode = q("merge");
    esperado.simulado = true;
    EXPECT_EQ(definirR, esperado);

    // Four distinct tickers count as imported, VALE3 with quantity 0 among them, and the repeated
    // PETR4 is skipped. replaced is the number of holdings in the portfolio, 3, not the number of
    // tickers that match.
    const auto trocaR = ResultadoImportacao::simular(previa, carteira, replace, somar);
    EXPECT_EQ(trocaR.imported, 4);
    EXPECT_EQ(trocaR.replaced, 3);
    EXPECT_EQ(trocaR.skipped_details,
        (QList<LinhaIgnorada> { doArquivo[0], { q("PETR4"), q("Duplicated in the file") } }));
    EXPECT_EQ(trocaR.mode, q("replace"));

    // With no usable lines, replacing still reports the 3 holdings as replaced and passes on the
    // file's skipped line. The other counters keep their defaults.
    const auto vazio
        = ResultadoImportacao::simular(PreviaImportacao { {}, doArquivo }, carteira, replace, somar);
    ResultadoImportacao soContagens;
    soContagens.replaced = 3;
    soContagens.skipped = 1;
    soContagens.skipped_details = doArquivo;
    soContagens.mode = q("replace");
    soContagens.simulado = true;
    EXPECT_EQ(vazio, soContagens);
    EXPECT_TRUE(PlanoImportacao::local({}, carteira, merge, somar).itens.isEmpty());
}

} // namespace PlanoLocalTest
