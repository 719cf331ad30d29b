/*
 * Reads the goals record from JSON and separates fatal damage from local damage. A wrong
 * patrimonio, alocacao or atualizado_em fails the record, while a broken renda_mensal or projecao
 * is dropped alone. An empty record and a full one are also written and compared.
 */
#include "Registros/Metas.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

TEST(MetasCarteira, EmptyObjectIsNoGoalsAndWritesOnlyTheAllocation)
{
    // Null and absent members read alike. The allocation is a plain map, not an optional, so it is
    // written even when empty.
    for (const char* vazio : { R"({})", R"({"patrimonio": null, "alocacao": null, "projecao": null})" }) {
        const auto m = lerOk<MetasCarteira>(vazio);
        EXPECT_EQ(m, MetasCarteira::vazia()) << vazio;
        EXPECT_EQ(escritoOk(m), json(R"({"alocacao": {}})")) << vazio;
    }
}

TEST(MetasCarteira, OnlyGoalAllocationAndUpdateTimeCanFailTheRecord)
{
    // Percentages must be whole numbers: 60.5 and 39.5 add up to 100 and still fail the record.
    for (const char* ruim : {
             R"([])",
             R"({"patrimonio": "100000"})",
             R"({"alocacao": {"Ações": 60.5, "FIIs": 39.5}})",
             R"({"alocacao": {"Ações": "60"}})",
             R"({"alocacao": [60, 40]})",
             R"({"atualizado_em": 1767225600})",
         }) {
        EXPECT_FALSE(Json::ler<MetasCarteira>(json(ruim))) << ruim;
    }
}

TEST(MetasCarteira, BrokenIncomeGoalOrProjectionCostsOnlyItself)
{
    // The flags say which of the two optional parts survives. One bad member drops the whole
    // projection, even beside a valid alvo, and a part that was not sent is simply absent.
    struct Caso {
        const char* extra;
        bool renda;
        bool projecao;
    } casos[] = {
        { R"("renda_mensal": 3000, "projecao": {"meses": 12})", true, true },
        { R"("renda_mensal": "3.000")", false, false },
        { R"("renda_mensal": {}, "projecao": {"alvo": 1e6})", false, true },
        { R"("projecao": {"meses": 12.5})", false, false },
        { R"("projecao": {"marco_automatico": "sim", "alvo": 1e6})", false, false },
        { R"("projecao": "longe")", false, false },
    };
    for (const auto& c : casos) {
        // The update time is just "x" here: it is kept as text, with no check that it is a date.
        const QByteArray corpo
            = QByteArray(
                  R"({"patrimonio": 1000000, "alocacao": {"Ações": 60, "FIIs": 40}, "atualizado_em": "x", )")
            + c.extra + "}";
        const auto m = Json::decodificar<MetasCarteira>(corpo);
        ASSERT_TRUE(m) << c.extra;
        EXPECT_EQ(m->patrimonio, 1000000.0) << c.extra;
        EXPECT_EQ(m->alocacao,
            (QMap<QString, qint64> { { QStringLiteral("Ações"), 60 }, { QStringLiteral("FIIs"), 40 } }))
            << c.extra;
        EXPECT_EQ(m->atualizado_em, u"x") << c.extra;
        EXPECT_EQ(m->renda_mensal.has_value(), c.renda) << c.extra;
        EXPECT_EQ(m->projecao.has_value(), c.projecao) << c.extra;
    }
}

TEST(MetasCarteira, FullRecordRoundTrips)
{
    const auto m = lerOk<MetasCarteira>(R"({
        "patrimonio": 1000000, "alocacao": {"Ações": 50, "Renda Fixa": 30, "FIIs": 20}, "renda_mensal": 5000,
        "atualizado_em": "2026-03-01T12:00:00Z",
        "projecao": {"alvo": 1000000, "atual": 412345.67, "progresso": 0.41, "marco_automatico": false,
                     "mes_previsto": "2031-07", "meses": 64, "aporte_tipico": 3500, "rentabilidade_12m": 11.2,
                     "aviso": "Projeção simples"}
    })");
    ASSERT_TRUE(m.projecao);
    EXPECT_EQ(m.projecao->meses, 64);
    const auto escrito = Json::codificar(m);
    ASSERT_TRUE(escrito);
    EXPECT_EQ(lerOk<MetasCarteira>(escrito->constData()), m);

    MetasCarteira outra = m;
    // One point of difference in a single class must make the records unequal.
    outra.alocacao[QStringLiteral("FIIs")] = 21;
    EXPECT_NE(outra, m);
}

} // namespace
