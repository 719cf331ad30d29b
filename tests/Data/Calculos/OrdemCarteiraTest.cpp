/*
 * Checks the orderings offered for the portfolio list. An OrdemCarteira yields a list of
 * comparators, which Posicoes::grupos applies to the rows, and OrdemCarteira::atual goes the other
 * way, from comparators back to the ordering they stand for. The raw values and titles are checked
 * as well, with a round trip through both conversions.
 */
#include "Calculos/OrdemCarteira.h"

#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace OrdemCarteiraTest {

using ProventosTeste::lista;

// Sorts through Posicoes::grupos, as the comparators take effect inside a group, and then joins
// the groups. The result reads as one sorted list because the portfolio below has a single class.
QStringList ordenar(const CarteiraResposta& c, OrdemCarteira o)
{
    QStringList t;
    for (const GrupoClasse& g : Posicoes::grupos(c, std::nullopt, QString(), std::nullopt, o.comparadores()))
        for (const LinhaAtivo& l : g.linhas)
            t.append(l.ticker);
    return t;
}

// The rows differ where the orderings need it: NOPM has no average price, just FII2 and LIVE have
// a change today, and the names mix upper and lower case and numbers of one and two digits.
const CarteiraResposta carteira = lerOk<CarteiraResposta>(R"({"ativos":[
    {"ticker":"FII10","nome":"Fundo 10","classe":"Fundos","valorAtual":100,"pm":10,"lucroPct":-5},
    {"ticker":"NOPM","nome":"fundo 2","classe":"Fundos","valorAtual":300,"lucroPct":-50},
    {"ticker":"FII2","nome":"Fundo 2b","classe":"Fundos","valorAtual":200,"pm":10,"lucroPct":7,"impactoDia":-2,
     "varPct":-1.5},
    {"ticker":"LIVE","nome":"Fundo 1","classe":"Fundos","valorAtual":50,"pm":10,"lucroPct":-10,"impactoDia":1,
     "varPct":0.5}
]})");

// Weight runs from the largest down, while appreciation and today run from the lowest figure up.
// By appreciation that gives -10, -5 and 7, then NOPM, although its -50 is the lowest. By name the
// order is "Fundo 1", "fundo 2", "Fundo 2b", "Fundo 10"; a plain text comparison would put 10
// before 2.
TEST(OrdemCarteira, EachOrderingSortsAsItsMenuSays)
{
    EXPECT_EQ(ordenar(carteira, OrdemCarteira::peso), lista({ "NOPM", "FII2", "FII10", "LIVE" }));
    // Without an average price last, whatever its return.
    EXPECT_EQ(ordenar(carteira, OrdemCarteira::valorizacao), lista({ "LIVE", "FII10", "FII2", "NOPM" }));
    // The largest fall first, rows without a change last in their order.
    EXPECT_EQ(ordenar(carteira, OrdemCarteira::hoje), lista({ "FII2", "LIVE", "FII10", "NOPM" }));
    // Case ignored, runs of digits by value: "Fundo 2" and "fundo 2" tie.
    EXPECT_EQ(ordenar(carteira, OrdemCarteira::nome), lista({ "LIVE", "NOPM", "FII2", "FII10" }));
}

// Both the key and the direction of the first comparator must match; later ones are ignored. The
// raw return is not the appreciation ordering, since it lacks the rule that puts rows without an
// average price last.
TEST(OrdemCarteira, AtualRecognisesTheFirstDescriptor)
{
    struct Caso {
        const char* nome;
        QList<ComparadorLinha> comparadores;
        std::optional<OrdemCarteira> esperado;
    } casos[] = {
        { "empty", {}, std::nullopt },
        { "today", OrdemCarteira(OrdemCarteira::hoje).comparadores(), OrdemCarteira::hoje },
        { "weight", { { ChaveLinha::peso, SentidoOrdem::reversa } }, OrdemCarteira::peso },
        { "weight forward", { { ChaveLinha::peso, SentidoOrdem::direta } }, std::nullopt },
        { "name, then anything", { { ChaveLinha::titulo, SentidoOrdem::direta }, { ChaveLinha::valor } },
            OrdemCarteira::nome },
        { "name reversed", { { ChaveLinha::titulo, SentidoOrdem::reversa } }, std::nullopt },
        { "only the first counts", { { ChaveLinha::valor }, { ChaveLinha::peso, SentidoOrdem::reversa } },
            std::nullopt },
        { "appreciation", { { ChaveLinha::chaveValorizacao, SentidoOrdem::direta } },
            OrdemCarteira::valorizacao },
        { "raw return", { { ChaveLinha::resultadoPct, SentidoOrdem::direta } }, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(OrdemCarteira::atual(c.comparadores), c.esperado);
    }
}

TEST(OrdemCarteira, RawValuesAndTitles)
{
    QStringList raw, titulos;
    // Each ordering must survive both round trips, by raw value and by comparators. An ordering
    // whose first comparator equalled that of another would fail here.
    for (OrdemCarteira o : OrdemCarteira::todos()) {
        raw.append(o.rawValue());
        titulos.append(o.titulo());
        EXPECT_EQ(OrdemCarteira::deRawValue(o.rawValue()), o);
        EXPECT_EQ(OrdemCarteira::atual(o.comparadores()), o);
    }
    EXPECT_EQ(raw, lista({ "peso", "valorizacao", "hoje", "nome" }));
    EXPECT_EQ(titulos, lista({ "Weight", "Appreciation", "Today", "Name" }));
    // The match is exact, so a capital letter is enough to make the value unknown.
    EXPECT_FALSE(OrdemCarteira::deRawValue(u"Peso"));
    EXPECT_FALSE(OrdemCarteira::deRawValue(u""));
}

} // namespace OrdemCarteiraTest
