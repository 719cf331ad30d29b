/*
 * Checks the four decision filters over portfolio rows: which rows a filter lets through, how many
 * rows each one counts in a portfolio response, and the raw values and titles. The first test
 * fills a LinhaAtivo by hand, so it pins down the conditions alone. The counting test starts from
 * JSON, so the weight, signals and day change derived from the response are covered too.
 */
#include "Calculos/FiltroDecisao.h"

#include "Calculos/Posicoes.h"
#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ProventosTeste::lista;

TEST(FiltroDecisao, Passa)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nome;
        bool temDia;
        double diaPct, peso, pm;
        int sinais;
        bool caindo, comSinais, pesoAcima, pmPendente;
    } casos[] = {
        { "falling", true, -0.01, 5, 10, 0, true, false, false, false },
        { "flat today", true, 0, 5, 10, 0, false, false, false, false },
        { "no change to show, negative number", false, -2, 5, 10, 0, false, false, false, false },
        { "with a signal", true, 1, 5, 10, 1, false, true, false, false },
        { "weight 10.04 reads 10,0", true, 1, 10.04, 10, 0, false, false, false, false },
        { "weight 10.0", true, 1, 10.0, 10, 0, false, false, false, false },
        { "weight 10.05 reads 10,1", true, 1, 10.05, 10, 0, false, false, true, false },
        { "weight infinite", true, 1, inf, 10, 0, false, false, true, false },
        { "weight NaN", true, 1, std::nan(""), 10, 0, false, false, false, false },
        { "no average price", true, 1, 5, 0, 0, false, false, false, true },
        { "negative average price", true, 1, 5, -1, 0, false, false, false, true },
        { "NaN average price", true, 1, 5, std::nan(""), 0, false, false, false, true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaAtivo l;
        // A negative diaPct counts as falling only while temDia is set: the row with -2 and no day
        // change to show must not pass.
        l.temDia = c.temDia;
        l.diaPct = c.diaPct;
        l.peso = c.peso;
        l.pm = c.pm;
        for (int i = 0; i < c.sinais; ++i)
            l.sinais.append(Sinal { u"t"_qs, u"baixa"_qs, u"x"_qs });
        // The four filters are asked about the same row, so a case also shows that a value meant
        // for one filter does not trigger another.
        EXPECT_EQ(FiltroDecisao(FiltroDecisao::caindo).passa(l), c.caindo);
        EXPECT_EQ(FiltroDecisao(FiltroDecisao::sinais).passa(l), c.comSinais);
        EXPECT_EQ(FiltroDecisao(FiltroDecisao::peso).passa(l), c.pesoAcima);
        EXPECT_EQ(FiltroDecisao(FiltroDecisao::pmPendente).passa(l), c.pmPendente);
    }
}

// Builds the expected result with all four keys present. QHash equality compares keys as well as
// values, so a filter without matches must be returned with 0 and not left out.
QHash<FiltroDecisao, qsizetype> contagens(qsizetype caindo, qsizetype sinais, qsizetype peso, qsizetype pm)
{
    return { { FiltroDecisao::caindo, caindo }, { FiltroDecisao::sinais, sinais },
        { FiltroDecisao::peso, peso }, { FiltroDecisao::pmPendente, pm } };
}

TEST(FiltroDecisao, Contagens)
{
    EXPECT_EQ(FiltroDecisao::contagens(CarteiraResposta {}), contagens(0, 0, 0, 0));

    // The values add up to 1000, so the weights are 50, 10.04 and 39.96 percent. B has a varPct of
    // -2 but does not count as falling, with "fechamento" as its price source where A has "live".
    CarteiraResposta c = lerOk<CarteiraResposta>(R"({"ativos":[
        {"ticker":"A","classe":"Ações","valorAtual":500,"pm":10,"varPct":-1,"preco_fonte":"live",
         "sinais":[{"tipo":"t","gravidade":"alta","texto":"x"}]},
        {"ticker":"B","classe":"Ações","valorAtual":100.4,"varPct":-2,"preco_fonte":"fechamento"},
        {"ticker":"C","classe":"Renda Fixa","valorAtual":399.6,"pm":1,"impactoDia":-3,"varPct":-0.1}
    ]})");
    // A counts for three filters; B weighs 10,04%, which reads 10,0: only its
    // missing average price counts; C falls and weighs 39,96%.
    EXPECT_EQ(FiltroDecisao::contagens(c), contagens(2, 1, 2, 1));

    // A net worth of 0 or less weighs every row 0.
    c.agregados = CarteiraResposta::Agregados { std::nullopt, 0.0, std::nullopt, std::nullopt };
    // Only the weight count drops, from 2 to 0; the other three do not depend on the net worth.
    EXPECT_EQ(FiltroDecisao::contagens(c), contagens(2, 1, 0, 1));
}

TEST(FiltroDecisao, RawValuesAndTitles)
{
    QStringList raw, titulos;
    for (FiltroDecisao f : FiltroDecisao::todos()) {
        raw.append(f.rawValue());
        titulos.append(f.titulo());
        EXPECT_EQ(FiltroDecisao::deRawValue(f.rawValue()), f);
    }
    EXPECT_EQ(raw, lista({ "caindo", "sinais", "peso", "pmPendente" }));
    EXPECT_EQ(
        titulos, lista({ "Falling today", "With signals", "Weight above 10%", "Average price missing" }));
    // The lookup is case-sensitive: "peso" is a raw value and "Peso" is not.
    EXPECT_FALSE(FiltroDecisao::deRawValue(u"Peso"));
    EXPECT_FALSE(FiltroDecisao::deRawValue(u"pmpendente"));
}

} // namespace
