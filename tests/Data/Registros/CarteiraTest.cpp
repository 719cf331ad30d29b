/*
 * Checks the whole portfolio answer, from raw bytes to CarteiraResposta and back to JSON. The
 * positions, the totals, the profile and the update time are strict, and a wrong type in them
 * refuses the answer. The day's result and the quote details are lenient and lose only the part
 * that can't be read. The last test sends a full answer both ways and compares it as JSON and as a
 * value.
 */
#include "Registros/Carteira.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

// Starts from bytes and returns the result unchecked, so text that isn't JSON fails through the
// same path as a wrong field.
Json::Lido<CarteiraResposta> ler(const char* texto)
{
    return Json::decodificar<CarteiraResposta>(QByteArray(texto));
}

TEST(CarteiraResposta, EmptyPortfolioReadsAndWritesBackTheSame)
{
    const CarteiraResposta c = lerOk<CarteiraResposta>(R"({"ativos": []})");
    EXPECT_EQ(c, CarteiraResposta{});
    EXPECT_EQ(escritoOk(c), json(R"({"ativos": []})"));
}

TEST(CarteiraResposta, AnswerFailsOnlyForItsRequiredAndOptionalFields)
{
    // Positions aren't skipped one by one: a single entry without a ticker, or with a quoted qtd,
    // refuses the answer even though PETR4 beside it is fine.
    for (const char* ruim : {
             R"({})",
             R"({"ativos": null})",
             R"({"ativos": {}})",
             R"({"ativos": [], "agregados": {"atual": "12"}})",
             R"({"ativos": [], "agregados": []})",
             R"({"ativos": [], "perfilCarteira": {"descricao": 3}})",
             R"({"ativos": [], "_atualizado_em": 5})",
             R"({"ativos": [{"ticker": "PETR4"}, {"nome": "sem ticker"}]})",
             R"({"ativos": [{"ticker": "PETR4", "qtd": "10"}]})",
             R"([])",
             R"(null)",
             R"(not json)",
         }) {
        EXPECT_FALSE(ler(ruim)) << ruim;
    }
}

TEST(CarteiraResposta, DayResultAndQuotesOnlyEmptyThemselves)
{
    // The quoted pct empties that one field, and hoje itself stays.
    const CarteiraResposta a = lerOk<CarteiraResposta>(R"({"ativos": [], "hoje": {"pct": "12"}})");
    ASSERT_TRUE(a.hoje);
    EXPECT_FALSE(a.hoje->pct);

    // A bar without a ticker empties the whole barras list, while maiores next to it keeps its
    // entry: the loss stops at the list.
    const CarteiraResposta b =
        lerOk<CarteiraResposta>(R"({"ativos": [], "hoje": {"barras": [{"varPct": 1.0}], "maiores": [{"ticker": "X"}]}})");
    ASSERT_TRUE(b.hoje);
    EXPECT_FALSE(b.hoje->barras);
    ASSERT_TRUE(b.hoje->maiores);
    EXPECT_EQ(b.hoje->maiores->size(), 1);

    EXPECT_FALSE(lerOk<CarteiraResposta>(R"({"ativos": [], "cotacoes": 7})").cotacoes);
    EXPECT_FALSE(lerOk<CarteiraResposta>(R"({"ativos": [], "hoje": "x"})").hoje);

    const CarteiraResposta c = lerOk<CarteiraResposta>(
        R"({"ativos": [], "cotacoes": {"fonte": 1, "estado": "pregao", "data_pregao": "2026-03-05"}})");
    ASSERT_TRUE(c.cotacoes);
    EXPECT_FALSE(c.cotacoes->fonte);
    EXPECT_EQ(c.cotacoes->estado, u"pregao");
    EXPECT_EQ(c.cotacoes->data_pregao, u"2026-03-05");
}

TEST(CarteiraResposta, UpdatedAtIsReadOnlyUnderItsExactKey)
{
    // The leading underscore belongs to the key. The plain spelling is ignored without an error,
    // so a renamed key would show up only as a missing time.
    EXPECT_FALSE(lerOk<CarteiraResposta>(R"({"ativos": [], "atualizado_em": "x"})")._atualizado_em);
    EXPECT_EQ(lerOk<CarteiraResposta>(R"({"ativos": [], "_atualizado_em": "x"})")._atualizado_em, u"x");
}

TEST(CarteiraResposta, FullAnswerRoundTrips)
{
    // Zero, false and the empty maiores list are here on purpose: they are present values and must
    // be written back, not dropped as if absent.
    const char* texto = R"({
        "ativos": [
            {"ticker": "PETR4", "nome": "Petrobras PN", "classe": "Ações", "qtd": 100, "pm": 30.5,
             "preco": 38.12, "valorAtual": 3812, "varPct": -1.25, "preco_fonte": "live",
             "impactoDia": -48.2, "sinais": [{"tipo": "queda", "gravidade": "alta", "texto": "Caiu"}],
             "faixa_52s": {"minima": 29, "maxima": 42.5}},
            {"ticker": "TESOURO-IPCA-2035", "classe": "Renda Fixa",
             "rf": {"tipo": "Tesouro", "indexador": "IPCA", "taxa": 6.1, "dias_para_vencer": 3200,
                    "projetado": {"valor": 25000.75}}}
        ],
        "agregados": {"investido": 23050, "atual": 27812.3, "lucroAbs": 4762.3, "lucroPct": 20.66},
        "perfilCarteira": {"renda": 40, "descricao": "Equilibrada"},
        "_atualizado_em": "2026-03-05T14:30:00Z",
        "hoje": {"resultado": -48.2, "pct": -0.17, "patrimonio_ontem": 27860.5, "neutro": false,
                 "subiram": 0, "cairam": 1,
                 "barras": [{"ticker": "PETR4", "varPct": -1.25, "impactoDia": -48.2, "peso": 13.7}],
                 "maiores": []},
        "cotacoes": {"fonte": "b3", "cotado_em": "2026-03-05T14:29:00Z", "data_pregao": "2026-03-05",
                     "estado": "pregao"}
    })";
    const CarteiraResposta c = lerOk<CarteiraResposta>(texto);
    // The size is asserted first because the checks below index into the list.
    ASSERT_EQ(c.ativos.size(), 2);
    EXPECT_EQ(c.agregados->atual, 27812.3);
    EXPECT_EQ(c.hoje->barras->at(0).peso, 13.7);
    EXPECT_EQ(c.ativos[1].rf->dias_para_vencer, 3200);

    const QJsonValue escrito = escritoOk(c);
    EXPECT_EQ(escrito, json(texto));
    // The JSON comparison alone would miss a field that is lost when the written form is read
    // again.
    EXPECT_EQ(Json::ler<CarteiraResposta>(escrito).valor(), c);

    // A price change alone makes a different answer.
    CarteiraResposta outra = c;
    outra.ativos[0].preco = 38.13;
    EXPECT_NE(outra, c);
}

} // namespace
