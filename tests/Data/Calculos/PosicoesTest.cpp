/*
 * Checks how a portfolio answer becomes what the positions list shows and exports. An Ativo read
 * from JSON is turned into a LinhaAtivo, which works out value, weight, day change, result and
 * yield against a portfolio total. Posicoes::grupos then filters these rows, gathers them by class
 * and sorts inside each class; classes and detalheClasse add up totals from the same data. The
 * export functions write rows as separated text, which one test reads back with LeitorPlanilha.
 */
#include "Calculos/Posicoes.h"

#include "Formato/Planilha.h"
#include "LeitorPlanilha.h"
#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PosicoesTest {

using namespace ProventosTeste;

Ativo ativo(const char* json)
{
    return lerOk<Ativo>(json);
}

// Builds a portfolio from one JSON text per asset, in the order given. Without atual no aggregates
// are set, and weights are then measured against the sum of the assets' values.
CarteiraResposta carteira(
    std::initializer_list<const char*> ativos, std::optional<double> atual = std::nullopt)
{
    CarteiraResposta c;
    for (const char* a : ativos)
        c.ativos.append(ativo(a));
    // The aggregates are filled by position: atual is the second member and the others stay empty.
    if (atual)
        c.agregados = CarteiraResposta::Agregados { std::nullopt, atual, std::nullopt, std::nullopt };
    return c;
}

// The groups as "class: ticker ticker …" lines.
QStringList resumo(const QList<GrupoClasse>& grupos)
{
    QStringList r;
    for (const GrupoClasse& g : grupos) {
        QStringList t;
        for (const LinhaAtivo& l : g.linhas)
            t.append(l.ticker);
        r.append(g.classe % u": " % t.join(u' '));
    }
    return r;
}

// classe brings variants to one key: a missing class and "Caixa" become "Outros", "ETF" joins
// "ETFs", and "Renda fixa" joins "Renda Fixa". nomeClasse turns that key into the English name and
// returns a class it does not know unchanged.
TEST(Posicoes, ClasseAndItsDisplayName)
{
    struct Caso {
        const char* json;
        const char* classe;
        const char* nome;
    } casos[] = {
        { R"({"ticker":"A"})", "Outros", "Other" },
        { R"({"ticker":"A","classe":""})", "Outros", "Other" },
        { R"({"ticker":"A","classe":"Caixa"})", "Outros", "Other" },
        { R"({"ticker":"A","classe":"ETF"})", "ETFs", "ETFs" },
        { R"({"ticker":"A","classe":"ETFs"})", "ETFs", "ETFs" },
        { R"({"ticker":"A","classe":"Renda fixa"})", "Renda Fixa", "Fixed Income" },
        { R"({"ticker":"A","classe":"Renda Fixa"})", "Renda Fixa", "Fixed Income" },
        { R"({"ticker":"A","classe":"Ações"})", "Ações", "Stocks" },
        { R"({"ticker":"A","classe":"FIIs"})", "FIIs", "REITs" },
        { R"({"ticker":"A","classe":"BDRs"})", "BDRs", "BDRs" },
        { R"({"ticker":"A","classe":"Fundos"})", "Fundos", "Funds" },
        { R"({"ticker":"A","classe":"Cripto"})", "Cripto", "Crypto" },
        { R"({"ticker":"A","classe":"Outros"})", "Outros", "Other" },
        // Exact comparison: other spellings are classes of their own.
        { R"({"ticker":"A","classe":"caixa"})", "caixa", "caixa" },
        { R"({"ticker":"A","classe":"etf"})", "etf", "etf" },
        { R"({"ticker":"A","classe":"renda fixa"})", "renda fixa", "renda fixa" },
        { R"({"ticker":"A","classe":"Ação"})", "Ação", "Ação" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json);
        // The display name is looked up from the normalised class, not from the text in the JSON,
        // which is why "Caixa" ends as "Other".
        const QString classe = Posicoes::classe(ativo(c.json));
        EXPECT_EQ(classe, QString::fromUtf8(c.classe));
        EXPECT_EQ(Posicoes::nomeClasse(classe), QString::fromUtf8(c.nome));
    }
}

TEST(Posicoes, RowOfAListedStock)
{
    // With 100 units, the value is 100 × 25 = 2500 and the cost 100 × 20 = 2000. The weight is
    // 2500 of 10000, or 25%; the result is 500, or 25% of the cost; the income is 100 × 1.5 = 150,
    // a yield of 7.5% on the cost. No day amount is sent, so it is derived from varPct.
    const LinhaAtivo l(ativo(R"({"ticker":"PETR4","nome":"Petrobras","classe":"Ações","qtd":100,"pm":20,
        "preco":25,"varPct":2,"preco_fonte":"live","proventos12m":1.5,
        "sinais":[{"tipo":"a","gravidade":"media","texto":"1"},{"tipo":"b","gravidade":"alta","texto":"2"},
                  {"tipo":"c","gravidade":"Alta","texto":"3"},{"tipo":"d","gravidade":"alta","texto":"4"}]})"),
        10000);
    EXPECT_EQ(l.ticker, u"PETR4"_qs);
    EXPECT_EQ(l.nome, u"Petrobras"_qs);
    EXPECT_EQ(l.titulo, u"PETR4"_qs);
    EXPECT_EQ(l.subtitulo, u"Petrobras"_qs);
    EXPECT_EQ(l.classe, u"Ações"_qs);
    EXPECT_DOUBLE_EQ(l.valor, 2500);
    EXPECT_DOUBLE_EQ(l.investido, 2000);
    EXPECT_DOUBLE_EQ(l.peso, 25);
    EXPECT_TRUE(l.temDia);
    EXPECT_DOUBLE_EQ(l.diaPct, 2);
    EXPECT_NEAR(l.diaReais, 49.0196078, 1e-6); // 2500 − 2500 / 1.02
    EXPECT_DOUBLE_EQ(l.resultado, 500);
    EXPECT_DOUBLE_EQ(l.resultadoPct, 25);
    EXPECT_DOUBLE_EQ(l.proventos12m, 150);
    EXPECT_DOUBLE_EQ(l.yoc, 7.5);
    // The comparison of severities is exact: "Alta" with a capital is not moved forward with the
    // "alta" signals. The sort must be stable for signals of equal rank to keep the order
    // received.
    QStringList ordem;
    for (const Sinal& s : l.sinais)
        ordem.append(s.texto);
    EXPECT_EQ(ordem, lista({ "2", "4", "1", "3" })); // "alta" first, otherwise as received
    // A rank, with the most serious lowest: 0 for "alta", 1 for "media" and 2 for a row without
    // signals.
    EXPECT_EQ(l.gravidade(), 0);
    EXPECT_DOUBLE_EQ(l.chaveValorizacao(), 25);
    EXPECT_DOUBLE_EQ(l.chaveHoje(), 2);
}

// Each case leaves out or zeroes some field to show which figure takes its place. A total of zero
// or below gives a weight of 0 instead of a division. Without an average price the cost is 0, so
// the result is the whole value and its percentage stays 0.
TEST(Posicoes, RowFallbacks)
{
    // The sort keys use infinity for "no figure", which places such rows last in ascending order.
    // It appears in chaveValorizacao when the average price is missing or 0, and in chaveHoje when
    // the row has no day change.
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* json;
        double total;
        double valor, investido, peso, diaPct, diaReais;
        // Tells a day change of 0 from none at all. F1 has an impact but no percentage, so its day
        // counts and its key is 0, not infinity.
        bool temDia;
        double resultado, resultadoPct, proventos12m, yoc;
        const char* titulo;
        int gravidade;
        double chaveValorizacao, chaveHoje;
    } casos[] = {
        // Valued at the average price without a price; without a quantity at 0.
        { R"({"ticker":"A","qtd":10,"pm":20})", 400, 200, 200, 50, 0, 0, false, 0, 0, 0, 0, "A", 2, 0, inf },
        { R"({"ticker":"A","pm":20,"preco":25})", 400, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, "A", 2, 0, inf },
        // A closing price has no change of its own today: no day cells.
        { R"({"ticker":"A","classe":"Ações","qtd":10,"preco":5,"varPct":-3,"preco_fonte":"fechamento"})", 100,
            50, 0, 50, 0, 0, false, 50, 0, 0, 0, "A", 2, inf, inf },
        // Fixed income with today's impact: shown with the server's percentage.
        { R"({"ticker":"CDB1","nome":"CDB Banco X","classe":"Renda Fixa","investido":1000,"valorAtual":1100,
            "varPct":0.05,"impactoDia":0.55,"sinais":[{"tipo":"v","gravidade":"media","texto":"t"}]})",
            2200, 1100, 1000, 50, 0.05, 0.55, true, 100, 10, 0, 0, "CDB Banco X", 1, inf, 0.05 },
        { R"({"ticker":"F1","classe":"Fundos","valorAtual":10,"impactoDia":-1})", 0, 10, 0, 0, 0, -1, true,
            10, 0, 0, 0, "F1", 2, inf, 0 },
        // Server values of 0 are used as sent, not recomputed.
        { R"({"ticker":"A","qtd":10,"pm":20,"preco":30,"lucroAbs":0,"lucroPct":0,"yoc":0,"proventos12m":2})",
            -5, 300, 200, 0, 0, 0, false, 0, 0, 20, 0, "A", 2, 0, inf },
        // No yield without an average price.
        { R"({"ticker":"A","qtd":10,"preco":30,"proventos12m":2})", 300, 300, 0, 100, 0, 0, false, 300, 0, 20,
            0, "A", 2, inf, inf },
        { R"({"ticker":"A","qtd":10,"pm":0,"preco":30,"proventos12m":2})", 300, 300, 0, 100, 0, 0, false, 300,
            0, 20, 0, "A", 2, inf, inf },
        // A name that only repeats the ticker is no name.
        { R"({"ticker":"XYZ","nome":"xyz","classe":"Outros","valorAtual":5})", 5, 5, 0, 100, 0, 0, false, 5,
            0, 0, 0, "XYZ", 2, inf, inf },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json);
        // The total comes from the table, not from the asset: 200 of 400 gives the first case its
        // weight of 50.
        const LinhaAtivo l(ativo(c.json), c.total);
        EXPECT_DOUBLE_EQ(l.valor, c.valor);
        EXPECT_DOUBLE_EQ(l.investido, c.investido);
        EXPECT_DOUBLE_EQ(l.peso, c.peso);
        EXPECT_DOUBLE_EQ(l.diaPct, c.diaPct);
        EXPECT_DOUBLE_EQ(l.diaReais, c.diaReais);
        EXPECT_EQ(l.temDia, c.temDia);
        EXPECT_DOUBLE_EQ(l.resultado, c.resultado);
        EXPECT_DOUBLE_EQ(l.resultadoPct, c.resultadoPct);
        EXPECT_DOUBLE_EQ(l.proventos12m, c.proventos12m);
        EXPECT_DOUBLE_EQ(l.yoc, c.yoc);
        EXPECT_EQ(l.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(l.gravidade(), c.gravidade);
        // EXPECT_EQ compares exactly, so an expected infinity is matched by infinity alone.
        EXPECT_EQ(l.chaveValorizacao(), c.chaveValorizacao);
        EXPECT_EQ(l.chaveHoje(), c.chaveHoje);
    }
    const LinhaAtivo rf(ativo(R"({"ticker":"CDB1","nome":"CDB Banco X","classe":"Renda Fixa"})"), 1);
    EXPECT_EQ(rf.nome, u"CDB Banco X"_qs);
    EXPECT_EQ(rf.subtitulo, QString()); // only listed and crypto positions show it
}

// The values add up to 1000 and no aggregates are set, so a weight in percent is the value divided
// by ten: VALE3, at 400, weighs 40%. The classes are interleaved, some use the variant spellings
// that classe normalises, and two are names of the user's own.
const CarteiraResposta misturada = carteira({
    R"({"ticker":"HGLG11","classe":"FIIs","valorAtual":300})",
    R"({"ticker":"MEU","classe":"Minha classe","valorAtual":10})",
    R"({"ticker":"PETR4","nome":"Petrobras","classe":"Ações","valorAtual":100,"pm":10})",
    R"({"ticker":"CAIXA","classe":"Caixa","valorAtual":50})",
    R"({"ticker":"BOVA11","classe":"ETF","valorAtual":40})",
    R"({"ticker":"VALE3","classe":"Ações","valorAtual":400,"pm":10})",
    R"({"ticker":"OUTRA","classe":"Alguma","valorAtual":1})",
    R"({"ticker":"BTC","classe":"Cripto","valorAtual":99,"pm":0})",
    R"({"ticker":"TESOURO","nome":"Tesouro IPCA+ 2035","classe":"Renda fixa","valorAtual":0})",
});

// Known classes come first in a fixed order, followed by the others alphabetically: "Alguma"
// precedes "Minha classe" although it comes later in the answer. Classes without assets get no
// group, but TESOURO is listed even at a value of 0. An empty comparator list leaves PETR4 before
// VALE3, as received.
TEST(Posicoes, GruposInClassOrderKeepingTheAnswersOrder)
{
    EXPECT_EQ(resumo(Posicoes::grupos(misturada, std::nullopt, QString(), std::nullopt, {})),
        lista({ "Ações: PETR4 VALE3", "FIIs: HGLG11", "ETFs: BOVA11", "Renda Fixa: TESOURO", "Cripto: BTC",
            "Outros: CAIXA", "Alguma: OUTRA", "Minha classe: MEU" }));
}

// The class, the search and the decision filter narrow the rows together, and a group left without
// rows disappears. The class must match exactly, accents included. The search trims its text,
// ignores case and looks inside both ticker and name: "petrobras" finds a name, "11" two tickers.
TEST(Posicoes, GruposFilterByClassSearchAndDecision)
{
    const QList<GrupoClasse> acoes = Posicoes::grupos(misturada, u"Ações"_qs, QString(), std::nullopt, {});
    EXPECT_EQ(resumo(acoes), lista({ "Ações: PETR4 VALE3" }));
    // Weights stay against the whole portfolio (1000).
    EXPECT_DOUBLE_EQ(acoes[0].linhas[1].peso, 40);
    EXPECT_TRUE(Posicoes::grupos(misturada, u"Acoes"_qs, QString(), std::nullopt, {}).isEmpty());
    EXPECT_EQ(resumo(Posicoes::grupos(misturada, std::nullopt, u"  petrobras "_qs, std::nullopt, {})),
        lista({ "Ações: PETR4" }));
    EXPECT_EQ(resumo(Posicoes::grupos(misturada, std::nullopt, u"11"_qs, std::nullopt, {})),
        lista({ "FIIs: HGLG11", "ETFs: BOVA11" }));
    // The weight filter keeps heavy positions: VALE3 at 40% and HGLG11 at 30% stay, while PETR4 at
    // 10% does not.
    EXPECT_EQ(resumo(Posicoes::grupos(misturada, std::nullopt, QString(), FiltroDecisao::peso, {})),
        lista({ "Ações: VALE3", "FIIs: HGLG11" }));
    // Each condition alone has matches, but VALE3 is not in "FIIs", so nothing is left.
    EXPECT_EQ(resumo(Posicoes::grupos(misturada, u"FIIs"_qs, u"vale"_qs, std::nullopt, {})), QStringList());
}

// The rows refer to the portfolio's own records, and two rows are the same
// when their assets are, wherever the records live.
TEST(Posicoes, RowsShareThePortfoliosAssetRecordsAndCompareByTheirContent)
{
    const CarteiraResposta c = misturada;
    const QList<GrupoClasse> grupos = Posicoes::grupos(c, std::nullopt, QString(), std::nullopt, {});
    // Counts the rows visited. Without the check after the loop, an empty result from grupos would
    // pass unnoticed.
    qsizetype vistas = 0;
    for (const GrupoClasse& g : grupos)
        for (const LinhaAtivo& l : g.linhas) {
            // The ticker identifies the record, which works because no ticker repeats in this
            // portfolio. The check that follows then asks whether the row refers to that very
            // record, not to an equal copy.
            const auto it = std::find_if(c.ativos.cbegin(), c.ativos.cend(),
                [&](const Ativo& a) { return a.ticker == l.ticker; });
            ASSERT_NE(it, c.ativos.cend());
            EXPECT_TRUE(l.ativo.mesmo(*it)) << l.ticker.toStdString();
            ++vistas;
        }
    EXPECT_EQ(vistas, c.ativos.size());

    // Equal content, other records: equal rows. A renamed asset: another row.
    const Ativo& petr = c.ativos.first();
    // A row can be made from a list and an index, or from a single asset. Both get the total of
    // 1000 here, so their derived figures agree and the rows can be compared.
    const LinhaAtivo daCarteira(c.ativos, 0, 1000);
    EXPECT_EQ(LinhaAtivo(petr, 1000), daCarteira);
    // The copy is changed, not the portfolio's record. Ticker and figures stay the same, so the
    // name alone makes the rows differ.
    Ativo renomeado = petr;
    renomeado.nome = QStringLiteral("Outro nome");
    const LinhaAtivo outra(renomeado, 1000);
    EXPECT_NE(outra, daCarteira);
    EXPECT_EQ(outra.nome, QStringLiteral("Outro nome"));
    EXPECT_EQ(outra.ativo->nome, QStringLiteral("Outro nome"));
    // An empty row reads an empty asset.
    EXPECT_TRUE(LinhaAtivo().ativo->ticker.isEmpty());
}

// The comparators order rows within a class and leave the sequence of the classes alone. Reversed
// by value, VALE3 with 400 passes PETR4 with 100.
TEST(Posicoes, GruposSortInsideEachGroup)
{
    const QList<ComparadorLinha> porValor = { { ChaveLinha::valor, SentidoOrdem::reversa } };
    EXPECT_EQ(resumo(Posicoes::grupos(misturada, std::nullopt, QString(), std::nullopt, porValor)).first(),
        u"Ações: VALE3 PETR4"_qs);

    // Ties fall to the next comparator, then to the answer's order.
    const CarteiraResposta c = carteira({
        R"({"ticker":"C","classe":"Ações","valorAtual":10,"qtd":1})",
        R"({"ticker":"A","classe":"Ações","valorAtual":10,"qtd":2})",
        R"({"ticker":"B","classe":"Ações","valorAtual":20,"qtd":1})",
        R"({"ticker":"D","classe":"Ações","valorAtual":10,"qtd":1})",
    });
    // A, C and D tie at 10, and B with 20 goes last. The quantity, reversed, puts A with 2 ahead;
    // C and D tie on both keys and keep the order of the answer, so the sort has to be stable.
    EXPECT_EQ(
        resumo(Posicoes::grupos(c, std::nullopt, QString(), std::nullopt,
            { { ChaveLinha::valor, SentidoOrdem::direta }, { ChaveLinha::qtd, SentidoOrdem::reversa } })),
        lista({ "Ações: A C D B" }));
}

// The filter drops MMMM3, which has no signals. Of the rest, ZZZZ3 and BBBB3 have a high signal
// and come before AAAA3; the requested ordering decides between those two. The most serious signal
// counts, not the first: ZZZZ3 lists a medium one before its high one.
TEST(Posicoes, SignalsFilterPutsHighSeverityFirstWithinTheOrdering)
{
    const CarteiraResposta c = carteira({
        R"({"ticker":"AAAA3","nome":"Alfa","classe":"Ações","valorAtual":1,
            "sinais":[{"tipo":"t","gravidade":"media","texto":"x"}]})",
        R"({"ticker":"ZZZZ3","nome":"Zeta","classe":"Ações","valorAtual":1,
            "sinais":[{"tipo":"t","gravidade":"media","texto":"x"},{"tipo":"t","gravidade":"alta","texto":"y"}]})",
        R"({"ticker":"MMMM3","classe":"Ações","valorAtual":1})",
        R"({"ticker":"BBBB3","classe":"Ações","valorAtual":1,
            "sinais":[{"tipo":"t","gravidade":"alta","texto":"x"}]})",
    });
    const QList<ComparadorLinha> porNome = { { ChaveLinha::titulo, SentidoOrdem::direta } };
    EXPECT_EQ(resumo(Posicoes::grupos(c, std::nullopt, QString(), FiltroDecisao::sinais, porNome)),
        lista({ "Ações: BBBB3 ZZZZ3 AAAA3" }));
    // Without the filter the ordering alone decides.
    EXPECT_EQ(resumo(Posicoes::grupos(c, std::nullopt, QString(), std::nullopt, porNome)),
        lista({ "Ações: AAAA3 BBBB3 MMMM3 ZZZZ3" }));
}

// Classes come in the same order as the groups, with the sum of their assets and its share of the
// total. Ações adds 100 and 400, giving 500 of 1000, or 50%. A class worth 0 is still listed.
TEST(Posicoes, ClassesTotalsAndWeights)
{
    QStringList r;
    for (const TotalClasse& t : Posicoes::classes(misturada))
        r.append(t.classe % u'=' % QString::number(t.valor) % u'/' % QString::number(t.peso));
    EXPECT_EQ(r,
        lista({ "Ações=500/50", "FIIs=300/30", "ETFs=40/4", "Renda Fixa=0/0", "Cripto=99/9.9", "Outros=50/5",
            "Alguma=1/0.1", "Minha classe=10/1" }));

    // The server's total weighs the classes; none or a negative one gives 0.
    const auto comAtual
        = Posicoes::classes(carteira({ R"({"ticker":"A","classe":"FIIs","valorAtual":100})" }, 400));
    ASSERT_EQ(comAtual.size(), 1);
    EXPECT_DOUBLE_EQ(comAtual[0].peso, 25);
    // The same asset with a negative total: the class remains and its weight falls to 0.
    const auto negativo = Posicoes::classes(carteira({ R"({"ticker":"A","valorAtual":100})" }, -1));
    EXPECT_DOUBLE_EQ(negativo[0].peso, 0);
    EXPECT_TRUE(Posicoes::classes(CarteiraResposta {}).isEmpty());
}

// Writes a number with a decimal comma and no thousands separator. The second argument is the most
// decimals allowed, not a fixed count: 7 stays "7" and 1234.5 loses no digit and gains no zero.
// NaN and infinity become "0", so that the cell still holds a number.
TEST(Posicoes, NumeroPlanilha)
{
    struct Caso {
        double valor;
        int casas;
        const char* texto;
    } casos[] = {
        { 1234.5, 2, "1234,5" },
        { 1234.567, 2, "1234,57" },
        { 7, 2, "7" },
        { -0.5, 2, "-0,5" },
        { 0.125, 2, "0,12" }, // ties to even
        { 0.135, 2, "0,14" },
        { 1e6, 2, "1000000" },
        { 0.123456789, 8, "0,12345679" },
        { 100, 8, "100" },
        { std::nan(""), 2, "0" },
        { std::numeric_limits<double>::infinity(), 2, "0" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Posicoes::numeroPlanilha(c.valor, c.casas), QString::fromUtf8(c.texto)) << c.valor;
}

// An export starts with the header of 14 columns, and the line break comes before each row, so an
// empty list gives the header alone. The second argument masks what reveals the size of the
// position: quantity, average price, value and the amounts in reais. The market price and the
// percentages stay readable.
TEST(Posicoes, TextoTabulado)
{
    const QString cabecalho
        = u"Ticker\tName\tClass\tQty.\tAvg. price\tPrice\tValue\tWeight %\tDay %\tDay R$\t"
          "Appreciation R$\tAppreciation %\tDividends 12m\tYield on cost %"_qs;
    EXPECT_EQ(Posicoes::textoTabulado({}, false), cabecalho);
    EXPECT_EQ(Posicoes::textoTabulado({}, true), cabecalho);

    // The value is 100.5 × 25.125 = 2525.0625, written 2525,06, and the weight is 25.125% of
    // 10050. The price, the weight and the 25.625% appreciation are exact ties, which round to the
    // even digit: 25,12, 25,12 and 25,62. The tab and line break in the name force quotes around
    // that cell.
    const LinhaAtivo acao(ativo(R"({"ticker":"PETR4","nome":"Petro\tbras\nS.A.","classe":"Ações","qtd":100.5,
        "pm":20,"preco":25.125,"varPct":-1.5,"impactoDia":-38.25,"preco_fonte":"live","proventos12m":1.5})"),
        10050);
    // Priced at the close, so the varPct sent is ignored and both day cells are empty, even in the
    // masked copy. Missing income, by contrast, is written as 0.
    const LinhaAtivo semDia(ativo(R"({"ticker":"HGLG11","classe":"FIIs","qtd":10,"pm":100,"preco":110,
        "preco_fonte":"fechamento","varPct":1})"),
        10050);
    EXPECT_EQ(Posicoes::textoTabulado({ acao, semDia }, false),
        cabecalho
            + u"\nPETR4\t\"Petro\tbras\n"
              u"S.A.\"\tStocks\t100,5\t20\t25,12\t2525,06\t25,12\t-1,5\t-38,25\t515,06\t25,62\t"
              "150,75\t7,5"
              "\nHGLG11\t\tREITs\t10\t100\t110\t1100\t10,95\t\t\t100\t10\t0\t0"_qs);
    EXPECT_EQ(Posicoes::textoTabulado({ acao, semDia }, true),
        cabecalho
            + u"\nPETR4\t\"Petro\tbras\n"
              u"S.A.\"\tStocks\t•••\t•••\t25,12\t•••\t25,12\t-1,5\t•••\t•••\t25,62\t•••\t7,5"
              "\nHGLG11\t\tREITs\t•••\t•••\t110\t•••\t10,95\t\t\t•••\t10\t•••\t0"_qs);
}

// Tickers and names from the server, read back as a spreadsheet reads the
// tab-separated copy and the ";" file: each stays whole in its own cell, a
// row stays one row, nothing runs as a formula, and the program's own
// negative figures stay numbers.
TEST(Posicoes, ExportedRowsReadBackWhole)
{
    // Covers text that begins with a quote or holds one, text that starts like a formula, also
    // after a space or a tab, both separators and a line break inside a cell, and "A=B", where the
    // sign is not at the start.
    const char* const textos[] = { "\"=1+1\"", "\"Petro", "\"a;b\" c", "=HYPERLINK(\"x\")", "+1", "-2\t3",
        "@SUM(A1)", " =1+1", "\t-1", "a;b", "Petro\nbras", "A=B" };
    // Worth 180 against a cost of 200, the row has an appreciation of -10%. Its negative cells
    // must come through without the mark given to formula-like text.
    const LinhaAtivo base(ativo(R"({"ticker":"PETR4","classe":"Ações","qtd":10,"pm":20,"preco":18,
        "varPct":-1.5,"impactoDia":-3,"preco_fonte":"live"})"),
        180);
    // The tab goes through textoTabulado and the semicolon through textoSeparado, so both ways out
    // face the same texts.
    for (const QChar sep : { QChar(u'\t'), QChar(u';') }) {
        for (const char* bruto : textos) {
            const QString texto = QString::fromUtf8(bruto);
            SCOPED_TRACE(texto.toStdString() + (sep == u';' ? " in the file" : " in the copy"));
            // Overwrites the ticker and name of a finished row; its class and figures remain those
            // of the base.
            LinhaAtivo l = base;
            l.ticker = texto;
            l.nome = texto;
            // A plain second row shows whether a stray quote or line break in the first one spills
            // over into the next.
            LinhaAtivo outra = base;
            outra.ticker = QStringLiteral("VALE3");
            const QString saida = sep == u'\t' ? Posicoes::textoTabulado({ l, outra }, false)
                                               : Posicoes::textoSeparado({ l, outra }, false, sep);
            const QList<QStringList> linhas = LeitorPlanilha::ler(saida, sep);
            // The header and two rows. The counts of lines and cells are asserted, since the
            // checks below index into them and would read out of range after a wrong split.
            ASSERT_EQ(linhas.size(), 3);
            for (const QStringList& linha : linhas)
                ASSERT_EQ(linha.size(), 14);
            // Text that looks like a formula is expected back with an apostrophe in front, other
            // text unchanged.
            const QString lido = Planilha::pareceFormula(texto) ? u'\'' + texto : texto;
            EXPECT_EQ(linhas[1][0], lido);
            EXPECT_EQ(linhas[1][1], lido);
            EXPECT_EQ(linhas[2][0], QStringLiteral("VALE3"));
            // The twelfth column, the appreciation in percent, keeps its minus sign and gets no
            // apostrophe.
            EXPECT_EQ(linhas[1][11], QStringLiteral("-10"));
            for (const QStringList& linha : linhas)
                for (qsizetype i : { 0, 1, 2 })
                    EXPECT_FALSE(Planilha::pareceFormula(linha[i])) << linha[i].toStdString();
        }
    }
}

// The class's "Dividends 12m" is the total of its rows' own figure: today's
// quantity times the twelve months' income per unit, whatever was received.
TEST(Posicoes, DetalheClasse)
{
    const CarteiraResposta c = carteira({
        R"({"ticker":"A1","classe":"FIIs","valorAtual":10,"qtd":10,"proventos12m":0.5})",
        R"({"ticker":"a2","classe":"FIIs","valorAtual":60,"qtd":4,"proventos12m":1.25})",
        R"({"ticker":"A3","classe":"FIIs","valorAtual":30})",
        R"({"ticker":"A4","classe":"FIIs","valorAtual":50,"proventos12m":9})",
        R"({"ticker":"A5","classe":"FIIs","valorAtual":40})",
        R"({"ticker":"A6","classe":"FIIs","valorAtual":20})",
        R"({"ticker":"PETR4","classe":"Ações","valorAtual":1000,"qtd":100,"proventos12m":2})",
    });
    // The group's rows run from the highest value down, from a2 with 60 to A1 with 10, whatever
    // their order in the answer.
    const DetalheClasse d = Posicoes::detalheClasse(c, u"FIIs"_qs);
    // The group is optional and is dereferenced below, so the test must stop here if it is
    // missing.
    ASSERT_TRUE(d.grupo);
    EXPECT_EQ(resumo({ *d.grupo }), lista({ "FIIs: a2 A4 A5 A3 A6 A1" }));
    QStringList maiores;
    for (const LinhaAtivo& l : d.maiores)
        maiores.append(l.ticker);
    // The five largest rows of the group. A1, the sixth, drops out here, yet its income still
    // counts in the class total below.
    EXPECT_EQ(maiores, lista({ "a2", "A4", "A5", "A3", "A6" }));
    // 10 × 0,50 + 4 × 1,25; A4 holds no quantity and counts nothing.
    EXPECT_DOUBLE_EQ(d.proventos12m, 10);
    // Adds the rows' own figures to tie the total to what the list shows. PETR4 belongs to another
    // class, so its 200 must not appear.
    double linhas = 0;
    for (const LinhaAtivo& l : d.grupo->linhas)
        linhas += l.proventos12m;
    EXPECT_DOUBLE_EQ(d.proventos12m, linhas);

    // A class without assets gives no group, an empty list and a total of 0 instead of a failure.
    const DetalheClasse vazio = Posicoes::detalheClasse(c, u"Cripto"_qs);
    EXPECT_FALSE(vazio.grupo);
    EXPECT_TRUE(vazio.maiores.isEmpty());
    EXPECT_DOUBLE_EQ(vazio.proventos12m, 0);
}

} // namespace PosicoesTest
