/*
 * Reads a portfolio composition from JSON, writes it back and compares the results, through the
 * helpers lerOk, escritoOk and json. The shared body completa feeds both the body test and the
 * round trip, while the other tests use small bodies with one kind of damage each. What they pin
 * is how far a bad value spreads: a row or an optional section is lost, and the record around it
 * still reads. Row identities and the meaning of equality are checked at the end.
 */
#include "Registros/Composicao.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using C = ComposicaoCarteira;

// Some optional members are left out on purpose: the second allocation row has no valor or meta,
// the vencimento bucket has no pct and the IPCA item has no pct. The round trip therefore covers
// absent values as well as present ones.
const char* completa = R"({
    "data": "2026-03-05", "patrimonio": 250000.5,
    "alocacao": {"tem_meta": true, "meta": {"Ações": 50, "Renda Fixa": 50},
                 "linhas": [{"classe": "Ações", "valor": 150000, "atual": 60, "meta": 50, "desvio": 10, "na_meta": false},
                            {"classe": "Renda Fixa", "atual": 40}]},
    "proximo_aporte": {"valor": 1000, "sugestao": [{"classe": "Renda Fixa", "valor": 1000}]},
    "liquidez": {"total": 250000.5, "rapido": {"valor": 150000, "pct": 60}, "vencimento": {"valor": 80000},
                 "depende": {"valor": 20000.5, "pct": 8}},
    "vencimentos": {"meses": 12, "total": 30000,
                    "itens": [{"ticker": "CDB-X", "nome": "CDB Banco X", "data": "2026-09-01", "valor": 30000}]},
    "renda_fixa_indexador": {"total": 100000, "itens": [{"nome": "CDI", "valor": 70000, "pct": 70}, {"nome": "IPCA", "valor": 30000}]},
    "fgc": {"limite": 250000, "teto_global": 1000000, "total_garantido": 90000, "acima_teto_global": false,
            "instituicoes": [{"instituicao": "Banco X", "valor": 240000, "uso": 0.96, "alerta": "perto", "sem_cobertura": 0}]},
    "concentracao": {"itens": [{"ticker": "PETR4", "nome": "Petrobras", "valor": 50000, "peso": 20}],
                     "soma_pct": 20, "maior_pct": 20, "alerta": false, "limiar_pct": 15}
})";

TEST(ComposicaoCarteira, EmptyObjectOrNullBody)
{
    // An absent section stays absent on writing too, so a default record gives an object without
    // keys.
    EXPECT_EQ(lerOk<C>(R"({})"), C {});
    EXPECT_EQ(escritoOk(C {}), json(R"({})"));

    // A body has three outcomes: failure, success without a record, and success with one. The
    // literal null, even with spaces around it, is a success without a record, while an empty
    // body, cut-off JSON or a value that is not an object is a failure.
    struct Caso {
        const char* corpo;
        bool lida;
        bool presente;
    } casos[] = {
        { "null", true, false },
        { " null ", true, false },
        { "{}", true, true },
        { completa, true, true },
        { "[]", false, false },
        { "3", false, false },
        { "\"x\"", false, false },
        { "", false, false },
        { "{", false, false },
    };
    for (const auto& c : casos) {
        const auto r = C::daResposta(QByteArray(c.corpo));
        ASSERT_EQ(r.ok(), c.lida) << c.corpo;
        // The inner optional can be looked at just when the read succeeded, so presente has no
        // bearing on the failing rows.
        if (r) {
            EXPECT_EQ(r->has_value(), c.presente) << c.corpo;
        }
    }
}

TEST(ComposicaoCarteira, BrokenFieldsAndItemsCostOnlyThemselves)
{
    // Each section holds at least one wrong value, so a single read shows whether damage in one
    // section leaks into its neighbours.
    const auto c = lerOk<C>(R"({
        "data": 20260305, "patrimonio": "250.000",
        "alocacao": {"tem_meta": 1, "meta": {"Ações": 50, "FIIs": "50"},
                     "linhas": [{"classe": "Ações", "atual": 60}, {"classe": "FIIs"}, null, {"classe": "RF", "atual": 40, "na_meta": "sim"},
                                {"classe": "Cripto", "atual": 0}]},
        "proximo_aporte": {"valor": "mil", "sugestao": {"classe": "RF", "valor": 1}},
        "liquidez": {"total": 1, "rapido": {"pct": 60}},
        "vencimentos": {"meses": 12.5, "total": 30000, "itens": [{"ticker": "CDB-X", "data": "2026-09-01", "valor": 1},
                                                                  {"ticker": "CDB-Y", "valor": 2}]},
        "renda_fixa_indexador": [],
        "fgc": {"limite": 250000, "instituicoes": [{"instituicao": "Banco X", "valor": 1, "alerta": "cuidado"},
                                                    {"instituicao": "Banco Y"}]},
        "concentracao": {"itens": [{"ticker": "PETR4", "peso": 20}, {"ticker": "VALE3", "peso": "10"}], "alerta": "nao"}
    })");
    EXPECT_EQ(c.data, std::nullopt);
    EXPECT_EQ(c.patrimonio, std::nullopt);

    ASSERT_TRUE(c.alocacao);
    EXPECT_EQ(c.alocacao->tem_meta, std::nullopt);
    // One percentage sent as text costs the whole map, so the valid 50 for Ações goes with it.
    EXPECT_EQ(c.alocacao->meta, std::nullopt);
    // Three of the five rows go: FIIs has no atual, the null is not an object, and RF has text in
    // na_meta. An atual of 0 is still a value, so Cripto stays, and the survivors keep their
    // order.
    ASSERT_EQ(c.alocacao->linhas.size(), 2);
    EXPECT_EQ(c.alocacao->linhas[0].id(), u"Ações");
    EXPECT_EQ(c.alocacao->linhas[1].id(), u"Cripto");

    ASSERT_TRUE(c.proximo_aporte);
    EXPECT_EQ(c.proximo_aporte->valor, std::nullopt);
    // The suggestion came as an object instead of a list. It reads as an empty list, and the
    // section itself survives.
    EXPECT_TRUE(c.proximo_aporte->sugestao.isEmpty());

    // The bucket rapido lacks its valor, which takes the whole section down although total is
    // valid.
    EXPECT_EQ(c.liquidez, std::nullopt);

    ASSERT_TRUE(c.vencimentos);
    // A month count must be whole, so 12.5 is treated as missing while total beside it is kept.
    EXPECT_EQ(c.vencimentos->meses, std::nullopt);
    EXPECT_EQ(c.vencimentos->total, 30000.0);
    // CDB-Y has no data and is dropped.
    ASSERT_EQ(c.vencimentos->itens.size(), 1);

    EXPECT_EQ(c.renda_fixa_indexador, std::nullopt);

    ASSERT_TRUE(c.fgc);
    // Banco Y has no valor and is dropped. The unfamiliar alert text of Banco X is no error: it is
    // kept as it came.
    ASSERT_EQ(c.fgc->instituicoes.size(), 1);
    EXPECT_EQ(c.fgc->instituicoes[0].alerta, u"cuidado");
    EXPECT_EQ(c.fgc->limite, 250000.0);

    ASSERT_TRUE(c.concentracao);
    ASSERT_EQ(c.concentracao->itens.size(), 1);
    EXPECT_EQ(c.concentracao->alerta, std::nullopt);
}

TEST(ComposicaoCarteira, LiquidityFailsWithItsBucketButANullBucketIsOnlyEmpty)
{
    // Here lida says whether the liquidity section survives, and rapido whether its bucket holds a
    // value. A null bucket counts as absent, but a bucket of the wrong shape or without valor
    // fails the section.
    struct Caso {
        const char* liquidez;
        bool lida;
        bool rapido;
    } casos[] = {
        { R"({"rapido": {"valor": 1}})", true, true },
        { R"({"rapido": null, "vencimento": {"valor": 1}})", true, false },
        { R"({"rapido": {"pct": 60}})", false, false },
        { R"({"rapido": {"valor": 1, "pct": "60"}})", false, false },
        { R"({"rapido": [], "total": 1})", false, false },
        { R"({"total": "1"})", false, false },
        { R"([])", false, false },
    };
    for (const auto& c : casos) {
        // The fragment is spliced in behind a sound patrimonio, so the 5 read back proves that the
        // loss stops at the section.
        const auto r
            = Json::decodificar<C>(QByteArray(R"({"patrimonio": 5, "liquidez": )") + c.liquidez + "}");
        ASSERT_TRUE(r) << c.liquidez;
        EXPECT_EQ(r->patrimonio, 5.0) << c.liquidez;
        EXPECT_EQ(r->liquidez.has_value(), c.lida) << c.liquidez;
        if (r->liquidez) {
            EXPECT_EQ(r->liquidez->rapido.has_value(), c.rapido) << c.liquidez;
        }
    }
}

TEST(ComposicaoCarteira, RoundTripEqualityAndIdentities)
{
    const auto c = lerOk<C>(completa);
    const auto escrito = Json::codificar(c);
    ASSERT_TRUE(escrito);
    EXPECT_EQ(lerOk<C>(escrito->constData()), c);
    // The second row was read with just two members, and exactly those two are written: absent
    // optionals leave no key, not even a null.
    const QJsonObject linha
        = escritoOk(c).toObject().value(u"alocacao").toObject().value(u"linhas").toArray().at(1).toObject();
    EXPECT_EQ(linha, json(R"({"classe": "Renda Fixa", "atual": 40})").toObject());

    // The goal map compares as a map; rows compare in order.
    const auto mesmaMeta = lerOk<C>(R"({"alocacao": {"meta": {"Renda Fixa": 50, "Ações": 50}}})");
    EXPECT_EQ(mesmaMeta.alocacao->meta, c.alocacao->meta);
    C invertida = c;
    // Both rows are still there with the same content, so only their order can make the records
    // differ.
    std::swap(invertida.alocacao->linhas[0], invertida.alocacao->linhas[1]);
    EXPECT_NE(invertida, c);

    using Item = C::Vencimentos::Item;
    // The identity is the ticker followed directly by the date. Items a and b differ in name and
    // value yet share it, while d has another due date and so another identity.
    const Item a { QStringLiteral("CDB-X"), std::nullopt, QStringLiteral("2026-09-01"), 1 };
    const Item b { QStringLiteral("CDB-X"), QStringLiteral("outro nome"), QStringLiteral("2026-09-01"), 2 };
    const Item d { QStringLiteral("CDB-X"), std::nullopt, QStringLiteral("2027-09-01"), 1 };
    EXPECT_EQ(a.id(), u"CDB-X2026-09-01");
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a.id(), d.id());
    EXPECT_EQ(c.renda_fixa_indexador->itens[1].id(), u"IPCA");
    EXPECT_EQ(c.fgc->instituicoes[0].id(), u"Banco X");
    EXPECT_EQ(c.concentracao->itens[0].id(), u"PETR4");
    EXPECT_EQ(c.proximo_aporte->sugestao[0].id(), u"Renda Fixa");
}

TEST(ComposicaoCarteira, NextContributionReadsOnItsOwn)
{
    // The RF suggestion has no valor and is dropped, leaving one entry.
    const auto p = lerOk<C::ProximoAporte>(
        R"({"valor": 500, "sugestao": [{"classe": "FIIs", "valor": 500}, {"classe": "RF"}]})");
    EXPECT_EQ(p.valor, 500.0);
    EXPECT_EQ(p.sugestao, (QList<C::ProximoAporte::Sugestao> { { QStringLiteral("FIIs"), 500 } }));
    // The list is written even when empty, whereas the absent valor leaves no key.
    EXPECT_EQ(escritoOk(C::ProximoAporte {}), json(R"({"sugestao": []})"));
}

} // namespace
