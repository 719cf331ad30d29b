/*
 * Pins down the text, colour, marker and spoken wording that the positions table shows for an
 * asset, and the figures of a weight bar and of a group's subtotal. An Ativo is turned into a row
 * by Carteiras::linha, and the row goes to celula with a Contexto; the subtotal checks gather rows
 * in a GrupoClasse first. The tests share no mutable state, so their order does not matter.
 * Expected strings are compared exactly, down to the comma decimals, arrows and dashes.
 */
#include "ApoioCarteira.h"
#include "Carteira/CelulasPosicoes.h"

#include <gtest/gtest.h>

using namespace CelulasPosicoes;
using C = ColunaPosicao;

namespace {

const QString traco = QStringLiteral("\u2014");

// PETR4: 100 at R$ 10,00, now R$ 12,50, up 2 % today, in a R$ 10.000 portfolio.
Ativo petr4()
{
    // Many expectations follow from these arguments: cost 100 × 10 = 1.000, value 100 × 12,50 =
    // 1.250, gain 250 or 25 %, weight 1.250 / 10.000 = 12,5 %. Changing one of them shifts the
    // figures in several tests.
    return Carteiras::acao("PETR4", 100, 10, 12.5, 2.0);
}

Celula de(const Ativo& a, C coluna, bool oculto = false, Contexto ctx = {})
{
    // The parameter overwrites whatever the given context says about hiding. ctx is a copy, so the
    // caller's object stays as it was.
    ctx.oculto = oculto;
    return celula(Carteiras::linha(a), coluna, ctx);
}

} // namespace

TEST(CelulasPosicoes, EachColumnWritesItsFigureInItsColour)
{
    struct Caso {
        C coluna;
        bool oculto;
        QString texto;
        Tinta tinta;
    };
    // The day's change in reais is measured from the previous value, not from today's: 1.250 −
    // 1.250 / 1,02 = 24,51, shown as R$ 25. The income columns expect their dash in the primary
    // ink, unlike the secondary dash of a fixed income price in the next test.
    const Caso casos[] = {
        { C::classe, false, QStringLiteral("Stocks"), Tinta::secundaria },
        { C::qtd, false, QStringLiteral("100"), Tinta::primaria },
        { C::pm, false, QStringLiteral("R$ 10,00"), Tinta::secundaria },
        { C::preco, false, QStringLiteral("R$ 12,50"), Tinta::primaria },
        { C::valor, false, QStringLiteral("R$ 1.250"), Tinta::primaria },
        { C::peso, false, QStringLiteral("12,5%"), Tinta::secundaria },
        { C::diaPct, false, QStringLiteral("▲ 2,00%"), Tinta::ganho },
        { C::diaReais, false, QStringLiteral("▲ R$ 25"), Tinta::ganho },
        { C::resultado, false, QStringLiteral("▲ R$ 250"), Tinta::ganho },
        { C::resultadoPct, false, QStringLiteral("▲ 25,0%"), Tinta::ganho },
        { C::proventos, false, traco, Tinta::primaria },
        { C::yoc, false, traco, Tinta::primaria },
        // Hidden values hide holdings; a market price, weights and
        // percentages stay.
        { C::qtd, true, QStringLiteral("•••"), Tinta::primaria },
        { C::pm, true, QStringLiteral("R$ •••"), Tinta::secundaria },
        { C::preco, true, QStringLiteral("R$ 12,50"), Tinta::primaria },
        { C::valor, true, QStringLiteral("R$ •••"), Tinta::primaria },
        { C::peso, true, QStringLiteral("12,5%"), Tinta::secundaria },
        { C::diaPct, true, QStringLiteral("▲ 2,00%"), Tinta::ganho },
        { C::diaReais, true, QStringLiteral("▲ R$ •••"), Tinta::ganho },
        { C::resultado, true, QStringLiteral("▲ R$ •••"), Tinta::ganho },
        { C::resultadoPct, true, QStringLiteral("▲ 25,0%"), Tinta::ganho },
    };
    for (const Caso& c : casos) {
        // Names the column and the hidden state on failure, since all the cases share the two
        // expectations below.
        SCOPED_TRACE(ColunasPosicoes::de(c.coluna).id.toStdString() + (c.oculto ? " hidden" : ""));
        const Celula cel = de(petr4(), c.coluna, c.oculto);
        EXPECT_EQ(cel.texto, c.texto);
        EXPECT_EQ(cel.tinta, c.tinta);
    }
    // The appreciation's second line: the percentage without sign, never hidden.
    EXPECT_EQ(de(petr4(), C::resultado, true).segunda, QStringLiteral("25,0%"));
    EXPECT_TRUE(de(petr4(), C::valor).semibold);
    EXPECT_FALSE(de(petr4(), C::qtd).semibold);
}

TEST(CelulasPosicoes, FixedIncomeAndOtherHaveNoQuantityOrPriceAndPricesShowCentsBelowTenThousand)
{
    // Both spellings of fixed income must be recognised. The asset does carry a quantity of 1 and
    // prices of 1.000 and 1.050, so the dashes come from its class and not from missing data.
    for (const char* classe : { "Renda Fixa", "Renda fixa", "Outros", "Caixa" }) {
        SCOPED_TRACE(classe);
        const Ativo a = Carteiras::ativo("CDB-BANCO", classe, 1, 1000, 1050);
        EXPECT_EQ(de(a, C::qtd).texto, traco);
        EXPECT_EQ(de(a, C::pm).texto, traco);
        EXPECT_EQ(de(a, C::preco).texto, traco);
        EXPECT_EQ(de(a, C::preco).tinta, Tinta::secundaria);
    }
    // Funds and crypto keep theirs.
    EXPECT_EQ(
        de(Carteiras::ativo("BTC", "Cripto", 0.5, 300000, 350000), C::qtd).texto, QStringLiteral("0,5"));

    struct Caso {
        double valor;
        QString texto;
    };
    // The switch happens at 10.000 itself: 9999.99 keeps its cents and 10000 does not. 35000.5
    // must read R$ 35.000, so rounding it up to 35.001 fails here.
    const Caso precos[] = {
        { 9999.99, QStringLiteral("R$ 9.999,99") },
        { 10000, QStringLiteral("R$ 10.000") },
        { 35000.5, QStringLiteral("R$ 35.000") },
    };
    for (const Caso& c : precos) {
        const Ativo a = Carteiras::acao("BIG11", 1, c.valor, c.valor);
        EXPECT_EQ(de(a, C::pm).texto, c.texto);
        EXPECT_EQ(de(a, C::preco).texto, c.texto);
    }
    // No average price or price: a dash, never R$ 0.
    const Ativo semPm = Carteiras::acao("NOVA3", 10, 0, 0);
    // The quantity is a normal 10 and the asset is a stock, so it is the zero itself that gives
    // the dash.
    EXPECT_EQ(de(semPm, C::pm).texto, traco);
    EXPECT_EQ(de(semPm, C::preco).texto, traco);
}

TEST(CelulasPosicoes, TheAssetMarkerIsTheFirstThatApplies)
{
    // Starts with a closure, a suspected event and two signals at once, then lifts the first two
    // in turn to show which marker comes next. An asset with a single condition would not prove
    // the precedence.
    Ativo tudo = petr4();
    tudo.encerrado = Encerramento { QStringLiteral("incorporacao"), std::nullopt, std::nullopt,
        QStringLiteral("Merged into XPTO3."), std::nullopt };
    tudo.evento_suspeito = true;
    // The medium signal is listed before the high one, so the help text expected below, high one
    // first, passes only if the cell reorders them.
    tudo.sinais
        = QList<Sinal> { { QStringLiteral("queda"), QStringLiteral("media"), QStringLiteral("Fell 12%") },
              { QStringLiteral("minima"), QStringLiteral("alta"), QStringLiteral("At the 52-week low") } };

    Celula c = de(tudo, C::ativo);
    EXPECT_EQ(c.marca, Marca::encerrado);
    EXPECT_EQ(c.etiqueta, QStringLiteral("Closed"));
    EXPECT_EQ(c.ajudaMarca, QStringLiteral("Merged into XPTO3."));

    Ativo revisar = tudo;
    revisar.encerrado = {};
    c = de(revisar, C::ativo);
    EXPECT_EQ(c.marca, Marca::revisar);
    EXPECT_EQ(c.etiqueta, QStringLiteral("Review"));
    EXPECT_EQ(c.ajudaMarca, QStringLiteral("Possible split or reverse split not adjusted."));

    // Kept as is: the signals show again, high ones first.
    Contexto mantido;
    // The asset still has evento_suspeito set; finding its ticker in this list is what silences
    // the review marker.
    mantido.mantidos = { QStringLiteral("PETR4") };
    c = de(revisar, C::ativo, false, mantido);
    EXPECT_EQ(c.marca, Marca::sinalAlto);
    EXPECT_EQ(c.ajudaMarca, QStringLiteral("At the 52-week low\nFell 12%"));

    Ativo sinalBaixo = petr4();
    sinalBaixo.sinais
        = QList<Sinal> { { QStringLiteral("queda"), QStringLiteral("media"), QStringLiteral("Fell 12%") } };
    EXPECT_EQ(de(sinalBaixo, C::ativo).marca, Marca::sinal);
    EXPECT_EQ(de(petr4(), C::ativo).marca, Marca::nenhuma);
}

TEST(CelulasPosicoes, SpokenFormsOfTheAssetAndAppreciationCells)
{
    // Fixed income leads with the asset's name in place of the ticker. The stock further down
    // leads with the ticker and puts the name on the second line.
    Ativo a = Carteiras::ativo("TESOURO-IPCA-2035", "Renda Fixa", 1, 5000, 5400);
    a.nome = QStringLiteral("Tesouro IPCA+ 2035");
    a.sinais = QList<Sinal> { { QStringLiteral("vencimento"), QStringLiteral("media"),
        QStringLiteral("Matures soon") } };
    Celula c = de(a, C::ativo);
    EXPECT_EQ(c.texto, QStringLiteral("Tesouro IPCA+ 2035"));
    EXPECT_EQ(c.acessivel, QStringLiteral("Tesouro IPCA+ 2035, Fixed Income, Matures soon"));
    // No day change: the value ends with the dash.
    EXPECT_EQ(c.acessivelValor, QStringLiteral("value R$ 5.400, today —"));
    // Hiding must reach the spoken value too, or a screen reader would read out what the table
    // conceals.
    EXPECT_EQ(de(a, C::ativo, true).acessivelValor, QStringLiteral("value R$ •••, today —"));
    EXPECT_EQ(de(a, C::diaPct).texto, traco);
    EXPECT_EQ(de(a, C::diaPct).tinta, Tinta::secundaria);

    Ativo acao = petr4();
    acao.nome = QStringLiteral("Petrobras PN");
    c = de(acao, C::ativo);
    EXPECT_EQ(c.segunda, QStringLiteral("Petrobras PN"));
    EXPECT_EQ(c.acessivel, QStringLiteral("PETR4, Petrobras PN, Stocks"));
    EXPECT_EQ(c.acessivelValor, QStringLiteral("value R$ 1.250, today +2,00%"));

    EXPECT_EQ(de(acao, C::resultado).acessivel, QStringLiteral("up R$ 250, +25,0%"));
    // The loss is 100 × (8 − 10) = −200 on a cost of 1.000, or −20 %. The word "down" gives the
    // direction, so the amount has no sign, while the percentage keeps a typographic minus, not a
    // hyphen.
    Ativo perda = Carteiras::acao("MGLU3", 100, 10, 8);
    EXPECT_EQ(de(perda, C::resultado).acessivel, QStringLiteral("down R$ 200, −20,0%"));
    EXPECT_EQ(de(perda, C::resultado).tinta, Tinta::perda);
}

TEST(CelulasPosicoes, WeightBarsScaleToTheHeaviestPositionWithATwoPointFloor)
{
    struct Caso {
        double peso;
        double maximo;
        double barra;
    };
    // The bar is weight / maximum × 44, held between 2 and 44: 25 of 40 gives 27,5; 0,5 of 50
    // would give 0,44 and is raised to 2; 60 of 50 would give 52,8 and is cut to 44.
    const Caso casos[] = {
        { 50, 50, 44 },
        { 25, 50, 22 },
        { 25, 40, 27.5 }, // the heaviest is filtered out: no bar is full
        { 0, 50, 2 },
        { 0.5, 50, 2 },
        { 60, 50, 44 },
    };
    for (const Caso& c : casos) {
        LinhaAtivo l = Carteiras::linha(petr4());
        // Replaces the weight that linha worked out, so the bar depends on the case alone.
        l.peso = c.peso;
        Contexto ctx;
        ctx.pesoMaximo = c.maximo;
        EXPECT_DOUBLE_EQ(celula(l, C::peso, ctx).barra, c.barra) << c.peso << " of " << c.maximo;
    }

    const QList<GrupoClasse> vazio;
    // The maximum divides the weights, so it must not be zero: no groups give 1, and a group whose
    // heaviest weight is 0 gives 0,01.
    EXPECT_EQ(pesoMaximo(vazio), 1);
    // The second argument is the portfolio's total: the same 1.250 weighs 12,5 % of the default
    // 10.000 and 25 % of 5.000, and the larger wins.
    GrupoClasse g { QStringLiteral("Ações"), { Carteiras::linha(petr4()), Carteiras::linha(petr4(), 5000) } };
    EXPECT_DOUBLE_EQ(pesoMaximo({ g }), 25);
    g.linhas = { Carteiras::linha(Carteiras::acao("ZERO3", 0, 1, 1)) };
    EXPECT_DOUBLE_EQ(pesoMaximo({ g }), 0.01);
}

TEST(CelulasPosicoes, SubtotalRowsSumTheirGroup)
{
    // 1.250 up 24,51 and 800 up nothing today, against R$ 1.800 invested.
    GrupoClasse g { QStringLiteral("Ações"),
        { Carteiras::linha(petr4()), Carteiras::linha(Carteiras::acao("VALE3", 100, 8, 8, 0.0)) } };
    // The value is 1.250 + 800 = 2.050, or 20,5 % of 10.000, and the appreciation is 2.050 − 1.800
    // = 250.
    Subtotal s = subtotal(g, false, false);
    EXPECT_EQ(s.nome, QStringLiteral("Stocks"));
    EXPECT_EQ(s.contagem, QStringLiteral("2"));
    EXPECT_EQ(s.valor, QStringLiteral("R$ 2.050"));
    EXPECT_EQ(s.peso, QStringLiteral("20,5%"));
    EXPECT_TRUE(s.temDia);
    // 24,51 / (2.050 − 24,51) = 1,21 %.
    EXPECT_EQ(s.hoje, QStringLiteral("▲ 1,21%"));
    EXPECT_EQ(s.resultado, QStringLiteral("▲ R$ 250"));
    EXPECT_EQ(s.acessivelValor, QStringLiteral("expanded"));
    EXPECT_EQ(s.acessivel,
        QStringLiteral(
            "Stocks, 2 assets, R$ 2.050, 20,5% of the portfolio, today up 1,21%, appreciation up R$ 250"));
    EXPECT_EQ(s.ajuda, QStringLiteral("Hide the assets (Ctrl-click: all groups)"));

    // Both flags change together here. Masked amounts keep their arrow, and the day's percentage
    // stays readable.
    s = subtotal(g, true, true);
    EXPECT_EQ(s.valor, QStringLiteral("R$ •••"));
    EXPECT_EQ(s.resultado, QStringLiteral("▲ R$ •••"));
    EXPECT_EQ(s.hoje, QStringLiteral("▲ 1,21%"));
    EXPECT_EQ(s.acessivelValor, QStringLiteral("collapsed"));
    EXPECT_EQ(s.ajuda, QStringLiteral("Show the assets (Ctrl-click: all groups)"));

    // No day change in the group: a dash, and nothing about today spoken.
    GrupoClasse rf { QStringLiteral("Renda Fixa"),
        { Carteiras::linha(Carteiras::ativo("CDB", "Renda Fixa", 1, 900, 1000)) } };
    s = subtotal(rf, false, false);
    EXPECT_FALSE(s.temDia);
    EXPECT_EQ(s.hoje, traco);
    EXPECT_EQ(s.acessivel.indexOf(QStringLiteral("today")), -1);

    // A day change as large as the value leaves no base: 0.
    LinhaAtivo tudoHoje = Carteiras::linha(petr4());
    // The divisor would be 1.250 − 1.250 = 0. The text expected for this case has no arrow either.
    tudoHoje.diaReais = tudoHoje.valor;
    s = subtotal({ QStringLiteral("Ações"), { tudoHoje } }, false, false);
    EXPECT_EQ(s.hoje, QStringLiteral("0,00%"));
}
