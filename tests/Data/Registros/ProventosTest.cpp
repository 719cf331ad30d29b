/*
 * Reads the dividend answer from JSON, checks what its damage costs, and pins the identity of its
 * events. A broken event or summary fails the whole answer, while a broken projection is dropped
 * alone. Events have no required key, so their identity is joined from several fields, and the
 * answer numbers those that would otherwise collide. The tests follow that numbering through
 * reading, writing and reading again.
 */
#include "Registros/Proventos.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

namespace ProventosTest {

// Hands back the read result itself, so that a test can expect a failure.
Json::Lido<ProventosResposta> ler(const char* texto)
{
    return Json::decodificar<ProventosResposta>(QByteArray(texto));
}

// The first two events agree in each part of their identity and differ in evento_id and the gross
// amounts, so reading must number the second. The first event's figures fit together: 82.35 gross
// less 12.35 tax is 70. Short entries such as MXRF11 in por_ativo cover absent members.
const char* completo = R"({
    "eventos": [
        {"ticker": "ITSA4", "tipo": "JCP", "classe": "Ação", "valor_cota": 0.35, "valor_total": 70,
         "status": "pago", "data_pagto": "2026-03-02", "data_com": "2026-02-20", "pagamento_estimado": false,
         "yoc_evento": 0.4, "qtd_posicao": 200, "valor_cota_bruto": 0.41, "valor_bruto": 82.35,
         "ir_retido": 12.35, "evento_id": "e1"},
        {"ticker": "ITSA4", "tipo": "JCP", "classe": "Ação", "valor_cota": 0.35, "valor_total": 70,
         "status": "pago", "data_pagto": "2026-03-02", "data_com": "2026-02-20", "evento_id": "e2"},
        {"ticker": "MXRF11", "tipo": "Rendimento", "status": "receber", "data_pagamento": "2026-04-15",
         "valor_cota": 0.1, "valor_total": 12.5, "pagamento_estimado": true}
    ],
    "resumo": {
        "total_pago_12m": 1500.5, "total_recebido": 1400, "total_a_receber": 100.5, "media_mensal": 125,
        "jcp_ir_12m": 30.2, "nota_jcp": "JCP tem IR de 15%", "janela": {"inicio": "2025-04-01", "fim": "2026-03-31"},
        "total_pago_12m_anterior": 1200,
        "por_ativo": [{"ticker": "ITSA4", "pago_12m": 800, "investido": 10000, "yoc": 8}, {"ticker": "MXRF11"}]
    },
    "projecao": {
        "total_12m": 1800, "estimado": 1300, "anunciado": 500, "inicio": "2026-04", "aviso": "Estimativa",
        "meses": [{"mes": "2026-04", "valor": 150, "estimado": 100, "anunciado": 50}, {"mes": "2026-05"}],
        "itens": [{"ticker": "ITSA4", "data": "2026-04-30", "mes": "2026-04", "valor": 60, "valor_cota": 0.3,
                   "quantidade": 200, "tipo": "JCP", "origem": "anunciado"}],
        "por_ativo": [{"ticker": "ITSA4", "total": 700, "estimado": 500, "anunciado": 200}]
    }
})";

TEST(ProventosResposta, BrokenEventOrSummaryFailsTheAnswer)
{
    // Damage at any depth counts, down to a numeric inicio in janela or a por_ativo row without
    // its ticker. Null is refused as the body, although it is accepted for eventos and resumo.
    for (const char* ruim : {
             R"([])",
             R"(null)",
             R"("eventos")",
             R"({"eventos": {}})",
             R"({"eventos": [null]})",
             R"({"eventos": [7]})",
             R"({"eventos": ["ITSA4"]})",
             R"({"eventos": [{"ticker": "ITSA4", "valor_total": "70"}]})",
             R"({"eventos": [{"pagamento_estimado": "sim"}]})",
             R"({"eventos": [{"ocorrencia": 1.5}]})",
             R"({"resumo": []})",
             R"({"resumo": {"media_mensal": "125"}})",
             R"({"resumo": {"janela": {"inicio": 2025}}})",
             R"({"resumo": {"por_ativo": [{"pago_12m": 1}]}})",
             R"({"resumo": {"por_ativo": {}}})",
         }) {
        EXPECT_FALSE(ler(ruim)) << ruim;
    }
}

TEST(ProventosResposta, BrokenProjectionCostsOnlyItself)
{
    // The rows inside the projection are strict: a month without mes, an item with just a ticker
    // or a por_ativo row without one costs the whole projection.
    for (const char* projecao : {
             R"("x")",
             R"([])",
             R"({"total_12m": "x"})",
             R"({"meses": [{"valor": 1}]})",
             R"({"itens": [{"ticker": "ITSA4"}]})",
             R"({"itens": [{"ticker": "ITSA4", "data": "2026-04-30", "valor": "60"}]})",
             R"({"por_ativo": [{"total": 1}]})",
             R"({"meses": {}})",
         }) {
        // The projection is wrapped with a sound event and summary, which must come through
        // unchanged.
        const QByteArray corpo
            = QByteArray(R"({"eventos": [{"ticker": "ITSA4"}], "resumo": {"total_pago_12m": 5},
            "projecao": )")
            + projecao + "}";
        const auto r = Json::decodificar<ProventosResposta>(corpo);
        ASSERT_TRUE(r) << projecao;
        EXPECT_FALSE(r->projecao) << projecao;
        EXPECT_EQ(r->eventos.size(), 1) << projecao;
        ASSERT_TRUE(r->resumo) << projecao;
        EXPECT_EQ(r->resumo->total_pago_12m, 5.0) << projecao;
    }
}

TEST(ProventosResposta, EmptyAnswerAndNullEventsReadAsNoEvents)
{
    // Null and absent events both become an empty list, and that list is written even when empty.
    for (const char* vazio : { R"({})", R"({"eventos": null})", R"({"eventos": [], "resumo": null})" }) {
        const auto r = lerOk<ProventosResposta>(vazio);
        EXPECT_EQ(r, ProventosResposta {}) << vazio;
        EXPECT_EQ(escritoOk(r), json(R"({"eventos": []})")) << vazio;
    }
}

TEST(ProventosResposta, FullAnswerRoundTripsWithItsNumbering)
{
    const auto r = lerOk<ProventosResposta>(completo);
    ASSERT_EQ(r.eventos.size(), 3);
    // The second event repeats the first one's identity and gets 1, though the JSON carried no
    // number.
    EXPECT_EQ(r.eventos[1].ocorrencia, 1);
    ASSERT_TRUE(r.projecao);
    ASSERT_TRUE(r.projecao->meses);
    EXPECT_EQ(r.projecao->meses->size(), 2);
    ASSERT_TRUE(r.resumo && r.resumo->por_ativo);
    EXPECT_EQ(r.resumo->por_ativo->at(1).id(), u"MXRF11");

    const auto escrito = Json::codificar(r);
    ASSERT_TRUE(escrito);
    EXPECT_EQ(lerOk<ProventosResposta>(escrito->constData()), r);
    // The number is written out as well. Reading replaces it, but the same events in the same
    // order get the same numbers, so the round trip stays equal.
    EXPECT_EQ(escritoOk(r).toObject().value(u"eventos").toArray().at(1).toObject().value(u"ocorrencia"), 1);

    ProventosResposta outro = r;
    // This field is not part of the identity, yet equality has to notice it.
    outro.eventos[0].yoc_evento = 0.41;
    EXPECT_NE(outro, r);
}

TEST(EventoProvento, IdentityJoinsItsPartsAndNumbersRepeats)
{
    // The parts are ticker, payment date, data_com, tipo, status, valor_cota and valor_total. The
    // payment date is data_pagto, else data_pagamento, else data_com, which is why C appears twice
    // in one row. A missing ticker gives "?", a missing amount 0.0, and whole amounts keep one
    // decimal, as in 70.0. The suffix "#3" appears for a positive ocorrencia, not for 0 or -2.
    struct Caso {
        const char* evento;
        const char* id;
    } casos[] = {
        { R"({"ticker": "T", "tipo": "JCP", "status": "pago", "data_pagto": "P", "data_com": "C",
              "valor_cota": 0.35, "valor_total": 70})",
            "T|P|C|JCP|pago|0.35|70.0" },
        { R"({"ticker": "T", "data_pagamento": "Q", "data_com": "C"})", "T|Q|C|||0.0|0.0" },
        { R"({"ticker": "T", "data_pagto": "P", "data_pagamento": "Q"})", "T|P||||0.0|0.0" },
        { R"({"ticker": "T", "data_com": "C"})", "T|C|C|||0.0|0.0" },
        { R"({"valor_total": 1234.5})", "?|||||0.0|1234.5" },
        { R"({"ticker": "T", "valor_cota": 0.1, "valor_total": 1e20})", "T|||||0.1|1e+20" },
        { R"({"ticker": "T", "ocorrencia": 3})", "T|||||0.0|0.0#3" },
        { R"({"ticker": "T", "ocorrencia": 0})", "T|||||0.0|0.0" },
        { R"({"ticker": "T", "ocorrencia": -2})", "T|||||0.0|0.0" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(lerOk<EventoProvento>(c.evento).id(), QString::fromUtf8(c.id)) << c.evento;
}

TEST(EventoProvento, AnswerNumbersEventsThatShareAnIdentity)
{
    // Differences outside the identity (evento_id, classe, gross amounts) do not
    // separate events; numbers that came with the JSON are replaced.
    const auto r = lerOk<ProventosResposta>(R"({"eventos": [
        {"ticker": "T", "tipo": "JCP", "valor_total": 70, "evento_id": "a", "ocorrencia": 5},
        {"ticker": "U", "ocorrencia": 2},
        {"ticker": "T", "tipo": "JCP", "valor_total": 70, "evento_id": "b", "classe": "Ação"},
        {"ticker": "T", "tipo": "JCP", "valor_total": 70, "evento_id": "c", "valor_bruto": 82},
        {"ticker": "T", "tipo": "JCP", "valor_total": 70.01}
    ]})");
    ASSERT_EQ(r.eventos.size(), 5);
    const QString base = QStringLiteral("T|||JCP||0.0|70.0");
    // The first event of an identity has no number, so its 5 is removed, as is the 2 on the lone
    // U. The two repeats get 1 and 2, and 70.01 is another amount and so another identity.
    const std::optional<qint64> esperadas[] = { std::nullopt, std::nullopt, 1, 2, std::nullopt };
    const QString ids[] = { base, QStringLiteral("U|||||0.0|0.0"), base + u"#1", base + u"#2",
        QStringLiteral("T|||JCP||0.0|70.01") };
    QSet<QString> vistos;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.eventos[i].ocorrencia, esperadas[i]) << i;
        EXPECT_EQ(r.eventos[i].id(), ids[i]) << i;
        vistos.insert(r.eventos[i].id());
    }
    // Numbering exists to make ids unique within the answer: five events, five ids.
    EXPECT_EQ(vistos.size(), 5);
    EXPECT_EQ(r.eventos[0].evento_id, u"a");
    // Numbering a numbered list must change nothing, which holds because old numbers do not count
    // as part of the identity.
    EXPECT_EQ(ProventosResposta::numerar(r.eventos), r.eventos);
}

} // namespace ProventosTest
