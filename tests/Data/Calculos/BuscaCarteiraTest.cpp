/*
 * Checks the portfolio's text search and the rule for which class groups start collapsed.
 * BuscaCarteira::texto joins a row's fields into one folded string, casa matches the words of a
 * query against a row, and dobrar is tested alone for case and accents. One share and one bond,
 * built once, serve both search tests.
 */
#include "Calculos/BuscaCarteira.h"

#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using ProventosTeste::lista;

LinhaAtivo linha(const char* json)
{
    return LinhaAtivo(lerOk<Ativo>(json), 100);
}

const LinhaAtivo petrobras = linha(R"({"ticker":"PETR4","nome":"Petróleo Brasileiro","classe":"Ações"})");
const LinhaAtivo tesouro = linha(R"({"ticker":"TD-IPCA35","nome":"Tesouro IPCA+ 2035","classe":"Renda fixa",
    "rf":{"tipo":"Tesouro IPCA+","emissor":"Tesouro Nacional","indexador":"IPCA"}})");

TEST(BuscaCarteira, TextoJoinsTheFieldsFolded)
{
    // Besides ticker, name and class as sent, the text holds a title (petr4 again for the share,
    // the name again for the bond) and the class in Portuguese and English. That is why "stocks"
    // finds a share.
    EXPECT_EQ(BuscaCarteira::texto(petrobras), u"petr4 petroleo brasileiro petr4 acoes acoes stocks"_qs);
    EXPECT_EQ(BuscaCarteira::texto(tesouro),
        u"td-ipca35 tesouro ipca+ 2035 tesouro ipca+ 2035 renda fixa renda fixa fixed income tesouro ipca+ "
        "tesouro nacional ipca"_qs);
    // Absent and empty fields leave no double blank.
    EXPECT_EQ(BuscaCarteira::texto(linha(R"({"ticker":"X","nome":"","classe":""})")), u"x x outros other"_qs);
}

TEST(BuscaCarteira, Casa)
{
    // Each word of the query must occur somewhere in the text, in whatever order, and part of a
    // word is enough: "petro" is found in "petroleo". One missing word, as in "acoes vale",
    // rejects the row. A blank query accepts both rows.
    struct Caso {
        const char* busca;
        bool petr, tesouro;
    } casos[] = {
        { "", true, true },
        { " \t\n ", true, true },
        { "acoes petro", true, false },
        { "PETRO  AÇÕES", true, false },
        { "petróleo", true, false },
        { "stocks", true, false },
        { "tesouro ipca", false, true },
        { "ipca tesouro", false, true },
        { "nacional", false, true },
        { "fixed", false, true },
        { "acoes vale", false, false },
        { "petr4x", false, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.busca);
        EXPECT_EQ(BuscaCarteira::casa(petrobras, QString::fromUtf8(c.busca)), c.petr);
        EXPECT_EQ(BuscaCarteira::casa(tesouro, QString::fromUtf8(c.busca)), c.tesouro);
    }
}

TEST(BuscaCarteira, DobrarIgnoresCaseAndAccentsInAnyWriting)
{
    EXPECT_EQ(BuscaCarteira::dobrar(u"Ações"), u"acoes"_qs);
    EXPECT_EQ(BuscaCarteira::dobrar(u"ACOES"), u"acoes"_qs);
    // A decomposed "ç" (c + combining cedilla) folds the same way.
    EXPECT_EQ(BuscaCarteira::dobrar(QString::fromUtf8("AC\xCC\xA7O\xCC\x83"
                                                      "ES")),
        u"acoes"_qs);
    EXPECT_EQ(BuscaCarteira::dobrar(u"ÉÊÍ Ü"), u"eei u"_qs);
}

CarteiraResposta comPosicoes(int n)
{
    // This order differs from the expected one, so the test shows that groups do not simply follow
    // their first appearance.
    static const char* const classes[] = { "Cripto", "Ações", "FIIs", "Renda fixa" };
    CarteiraResposta c;
    for (int i = 0; i < n; ++i) {
        Ativo a;
        a.ticker = QString::number(i);
        a.classe = QString::fromUtf8(classes[i % 4]);
        c.ativos.append(a);
    }
    return c;
}

TEST(BuscaCarteira, GroupsStartCollapsedFromSixteenPositions)
{
    EXPECT_TRUE(BuscaCarteira::recolhidosIniciais(CarteiraResposta {}).isEmpty());
    EXPECT_TRUE(BuscaCarteira::recolhidosIniciais(comPosicoes(15)).isEmpty());
    EXPECT_EQ(BuscaCarteira::recolhidosIniciais(comPosicoes(16)),
        lista({ "Ações", "FIIs", "Renda Fixa", "Cripto" }));
}

} // namespace
