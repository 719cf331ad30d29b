/*
 * Pins how the JSON of the return block and of the monthly indices is read, written back and
 * turned into chart points and monthly values. Most cases push a literal through lerOk and compare
 * the decoded members; some encode the result and read it again to show that nothing is lost.
 * Damage is contained by degrees: a bad optional member reads as nullopt, a bad curve point or
 * year is dropped, and a root that is not an object fails the read. Month texts are parsed
 * leniently by Bloco::pontos but looked up in the indices by one exact spelling.
 */
#include "Patrimonio/BlocoRentabilidade.h"
#include "Patrimonio/IndicesMensais.h"
#include "Patrimonio/Rentabilidade.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using Bloco = BlocoRentabilidade;
using Rentabilidade::ChaveMes;
using Rentabilidade::Ponto;

TEST(BlocoRentabilidade, EmptyObjectIsAnEmptyBlockAndOnlyANonObjectFails)
{
    const auto b = lerOk<Bloco>(R"({})");
    EXPECT_EQ(b, Bloco {});
    // The two lists are written even when empty, while an optional without a value leaves no key,
    // so these two keys are the whole output.
    EXPECT_EQ(escritoOk(b), json(R"({"curva": [], "anos": []})"));
    // A null root fails like any other non-object, although a null member, such as "ate" in the
    // next test, does not fail the block around it.
    for (const char* ruim : { R"([])", R"(3)", R"("x")", R"(null)" })
        EXPECT_FALSE(Json::ler<Bloco>(json(ruim))) << ruim;
}

TEST(BlocoRentabilidade, BrokenMembersAndItemsCostOnlyThemselves)
{
    // One literal carries faults at every depth beside good neighbours, so a fault that spreads
    // further than it should shows up as a lost good value.
    const auto b = lerOk<Bloco>(R"({
        "metodo": 3, "acumulado": "12%", "desde": "2025-01", "ate": null,
        "curva": [{"mes": "2025-01", "valor": 1}, {"mes": "2025-02"}, {"mes": 202503, "valor": 2}, null,
                  {"mes": "2025-04", "valor": 3}],
        "anos": [{"ano": 2024, "meses": [1.2, null, -0.5], "total": 0.7}, {"meses": [1]},
                 {"ano": 2025.5}, {"ano": 2025, "meses": [1.0, "x"], "total": 1.0}, {"ano": 2026, "total": "x"}],
        "origem": {"aportes": 1000, "proventos": 10},
        "destaques": {"melhor": {"mes": "2025-03", "retorno": "3%"}, "pior": {"mes": "2025-02", "retorno": -1},
                      "aporte_medio": 500, "positivos": 1.5, "maior_aporte": {"mes": "2025-01"},
                      "cadastro": {"mes": "2024-12", "valor": 900}},
        "indices": {"pct_cdi": "112", "janela": {"desde": 2025}, "fontes": {"cdi": "BCB", "ipca": 1},
                    "cdi": {"acumulado": 10.5}, "ipca": {"mensal": {"2025-01": 0.4, "2025-02": "x"},
                    "curva": [{"mes": "2025-01", "valor": 0.4}, {"valor": 1}]}, "ibov": [], "atualizado_em": "hoje"}
    })");
    // No conversion is tried in either direction: the number 3 does not become a text, and "12%"
    // is not read as 12.
    EXPECT_EQ(b.metodo, std::nullopt);
    EXPECT_EQ(b.acumulado, std::nullopt);
    EXPECT_EQ(b.desde, u"2025-01");
    // Five items go in and two come out, in their order: the second has no valor, the third has a
    // number as mes and the fourth is null.
    EXPECT_EQ(b.curva,
        (QList<Bloco::PontoMes> { { QStringLiteral("2025-01"), 1 }, { QStringLiteral("2025-04"), 3 } }));

    // Five items give three years. {"meses": [1]} has no ano and 2025.5 is not a whole number, so
    // both go; the last item loses only its total, because ano is enough to keep it.
    ASSERT_EQ(b.anos.size(), 3);
    EXPECT_EQ(b.anos[0].id(), 2024);
    // A null month stays as an empty slot instead of being removed. That keeps the later values in
    // place: -0.5 is still the third month.
    EXPECT_EQ(b.anos[0].meses, (QList<std::optional<double>> { 1.2, std::nullopt, -0.5 }));
    EXPECT_EQ(b.anos[1].ano, 2025);
    // Unlike null, the text "x" costs the whole month list, the good 1.0 included, while ano and
    // total of the same year survive.
    EXPECT_TRUE(b.anos[1].meses.isEmpty());
    EXPECT_EQ(b.anos[1].total, 1.0);
    EXPECT_EQ(b.anos[2].ano, 2026);
    EXPECT_EQ(b.anos[2].total, std::nullopt);

    EXPECT_EQ(b.origem, std::nullopt); // no "valorizacao"
    ASSERT_TRUE(b.destaques);
    // The small records are kept or lost whole: "3%" as retorno empties melhor altogether and does
    // not leave its month behind without a return.
    EXPECT_EQ(b.destaques->melhor, std::nullopt);
    EXPECT_EQ(b.destaques->pior, (Bloco::MesRetorno { QStringLiteral("2025-02"), -1.0 }));
    EXPECT_EQ(b.destaques->aporte_medio, 500.0);
    // 1.5 is not a count, and it is neither rounded nor cut to 1.
    EXPECT_EQ(b.destaques->positivos, std::nullopt);
    // A MesValor needs both parts, so a month without valor gives nothing, whereas cadastro below
    // has both and is read.
    EXPECT_EQ(b.destaques->maior_aporte, std::nullopt);
    EXPECT_EQ(b.destaques->cadastro, (Bloco::MesValor { QStringLiteral("2024-12"), 900 }));

    ASSERT_TRUE(b.indices);
    EXPECT_EQ(b.indices->pct_cdi, std::nullopt);
    EXPECT_EQ(b.indices->janela, std::nullopt);
    // One value that is not a text, the 1 of ipca, drops the whole map along with its good cdi
    // entry.
    EXPECT_EQ(b.indices->fontes, std::nullopt);
    EXPECT_EQ(b.indices->atualizado_em, u"hoje");
    ASSERT_TRUE(b.indices->cdi);
    EXPECT_EQ(b.indices->cdi->acumulado, 10.5);
    ASSERT_TRUE(b.indices->ipca);
    // Within one index the two forms differ: the mensal map falls whole because of its "x", while
    // the curva list drops only the point without mes and keeps the other.
    EXPECT_EQ(b.indices->ipca->mensal, std::nullopt);
    EXPECT_EQ(b.indices->ipca->curva.size(), 1);
    EXPECT_EQ(b.indices->ibov, std::nullopt);
    // The addresses are compared, not the values: indice() must hand out the member itself, since
    // a copy or another index with equal content would pass a plain comparison.
    EXPECT_EQ(&b.indices->indice(IndicesMensais::Nome::ipca), &b.indices->ipca);
}

TEST(BlocoRentabilidade, StrictPartsFailAsAWhole)
{
    // The rows show what origem demands: aportes and valorizacao must be numbers, and the other
    // members may be absent but not of the wrong type. A numeric "desde" therefore loses the two
    // good amounts as well.
    struct Caso {
        const char* origem;
        bool lida;
    } casos[] = {
        { R"({"aportes": 1000, "valorizacao": 200})", true },
        { R"({"aportes": 1000, "valorizacao": 200, "desde": "2025-01", "proventos": 30, "proventos_da_serie": true,
              "crescimento": 1230, "cadastro": 900, "aportes_novos": 100})",
            true },
        { R"({"valorizacao": 200})", false },
        { R"({"aportes": 1000, "valorizacao": null})", false },
        { R"({"aportes": 1000, "valorizacao": 200, "desde": 202501})", false },
        { R"({"aportes": 1000, "valorizacao": 200, "proventos_da_serie": 1})", false },
    };
    for (const auto& c : casos) {
        // The origem text is spliced in beside a valid destaques, so each row checks two things:
        // whether origem was read, and that its failure leaves both the block and its sibling
        // standing.
        const auto b = Json::decodificar<Bloco>(
            QByteArray(R"({"destaques": {"aporte_medio": 1}, "origem": )") + c.origem + "}");
        ASSERT_TRUE(b) << c.origem;
        EXPECT_EQ(b->origem.has_value(), c.lida) << c.origem;
        EXPECT_TRUE(b->destaques) << c.origem;
    }
}

TEST(BlocoRentabilidade, FullBlockRoundTripsWithItsEmptyMonths)
{
    const auto b = lerOk<Bloco>(R"({
        "metodo": "TWR", "acumulado": 12.5, "desde": "2025-01", "ate": "2025-12",
        "curva": [{"mes": "2025-01", "valor": 1}],
        "anos": [{"ano": 2025, "meses": [1.2, null, -0.5], "total": 0.7}, {"ano": 2026}],
        "origem": {"aportes": 1000, "valorizacao": 200, "proventos_da_serie": false},
        "destaques": {"meses_com_retorno": 12, "positivos": 8, "melhor": {"mes": "2025-03", "retorno": 3},
                      "pior": {"mes": "2025-02"}, "maior_aporte": {"mes": "2025-01", "valor": 5000}},
        "indices": {"janela": {"desde": "2025-01"}, "pct_cdi": 112, "fontes": {"cdi": "BCB"},
                    "cdi": {"mensal": {"2025-01": 1.01}, "curva": [{"mes": "2025-01", "valor": 1.01}], "acumulado": 1.01}}
    })");
    const QJsonValue escrito = escritoOk(b);
    // The null slot is written back as null, and the year read without meses gets an empty list.
    // Its missing total, by contrast, gets no key.
    EXPECT_EQ(escrito.toObject().value(u"anos"),
        json(R"([{"ano": 2025, "meses": [1.2, null, -0.5], "total": 0.7}, {"ano": 2026, "meses": []}])"));
    EXPECT_EQ(escrito.toObject()
                  .value(u"indices")
                  .toObject()
                  .value(u"cdi")
                  .toObject()
                  .value(u"curva")
                  .toArray()
                  .size(),
        1);
    EXPECT_FALSE(escrito.toObject().contains(u"ipca"));
    // The comparison is between decoded values, not texts, because the written JSON differs from
    // the input: 2026 has gained its "meses".
    EXPECT_EQ(lerOk<Bloco>(Json::codificar(b)->constData()), b);

    // Clearing an optional must remove its key, not write null, and must count in the equality
    // that the round trip above relies on.
    Bloco sem = b;
    sem.origem.reset();
    EXPECT_FALSE(escritoOk(sem).toObject().contains(u"origem"));
    EXPECT_NE(sem, b);
}

TEST(BlocoRentabilidade, MonthCurveBecomesChartPoints)
{
    // Each row sends one month text through pontos() and expects its key, or no point at all.
    // Accepted are a month without its zero, a doubled hyphen, plus signs and a trailing day,
    // which is ignored. Spaces, non-ASCII digits and months outside 1 to 12 are refused. The year
    // is bounded by 64 bits alone: 9223372036854775807 passes, and one more overflows and drops
    // the point.
    struct Caso {
        const char* mes;
        std::optional<ChaveMes> chave;
    } casos[] = {
        { "2024-03", ChaveMes { 2024, 3 } },
        { "2024-3", ChaveMes { 2024, 3 } },
        { "2024-03-15", ChaveMes { 2024, 3 } },
        { "2024--03", ChaveMes { 2024, 3 } },
        { "+2024-+12", ChaveMes { 2024, 12 } },
        { "0-1", ChaveMes { 0, 1 } },
        { "9223372036854775807-01", ChaveMes { 9223372036854775807LL, 1 } },
        { "9223372036854775808-01", std::nullopt },
        { "2024-99999999999999999999", std::nullopt },
        { "2024-13", std::nullopt },
        { "2024-00", std::nullopt },
        { "2024", std::nullopt },
        { "abc-01", std::nullopt },
        { "2024- 3", std::nullopt },
        { "2024-3 ", std::nullopt },
        { "2024-٣", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : casos) {
        const auto pontos = Bloco::pontos({ { QString::fromUtf8(c.mes), 1.5 } });
        if (c.chave) {
            EXPECT_EQ(pontos, (QList<Ponto> { { *c.chave, 1.5 } })) << c.mes;
        } else {
            EXPECT_TRUE(pontos.isEmpty()) << c.mes;
        }
    }
    EXPECT_TRUE(Bloco::pontos({}).isEmpty());
    // The points keep the order given, and a repeated month is not merged: May, January and May
    // again come out as three points, with only "x" missing.
    EXPECT_EQ(Bloco::pontos({ { QStringLiteral("2024-05"), 2 }, { QStringLiteral("x"), 9 },
                  { QStringLiteral("2024-01"), 1 }, { QStringLiteral("2024-05"), 3 } }),
        (QList<Ponto> { { { 2024, 5 }, 2 }, { { 2024, 1 }, 1 }, { { 2024, 5 }, 3 } }));
}

TEST(IndicesMensais, MembersReadOnTheirOwn)
{
    EXPECT_EQ(lerOk<IndicesMensais>(R"({})"), IndicesMensais {});
    EXPECT_EQ(escritoOk(IndicesMensais {}), json(R"({})"));
    for (const char* ruim : { R"([])", R"(null)", R"(1)" })
        EXPECT_FALSE(Json::ler<IndicesMensais>(json(ruim))) << ruim;

    const auto r = lerOk<IndicesMensais>(R"({
        "cdi": {"2025-01": 1.01, "2025-02": "x"}, "ipca": {"2025-01": 0.16}, "ibov": [1, 2],
        "meta": {"desde": "2025-01", "ate": "2025-03", "parciais": {"cdi": "2025-03"}, "atualizado_em": "ontem",
                 "vencido": "sim"}
    })");
    // A single text among the months costs cdi its whole map, its good January included. The other
    // two indices are judged separately: ipca is read and the array in ibov is refused.
    EXPECT_EQ(r.cdi, std::nullopt);
    EXPECT_EQ(r.ipca, (QMap<QString, double> { { QStringLiteral("2025-01"), 0.16 } }));
    EXPECT_EQ(r.ibov, std::nullopt);
    ASSERT_TRUE(r.meta);
    // Inside meta the members also fail one by one: "sim" is not a boolean, yet the dates and
    // parciais beside it are kept.
    EXPECT_EQ(r.meta->vencido, std::nullopt);
    EXPECT_EQ(r.meta->ate, u"2025-03");
    EXPECT_EQ(
        r.meta->parciais, (QMap<QString, QString> { { QStringLiteral("cdi"), QStringLiteral("2025-03") } }));
    EXPECT_EQ(lerOk<IndicesMensais>(Json::codificar(r)->constData()), r);

    // A meta of the wrong type is lost without failing the root, and a number among the parciais
    // loses that map without losing meta.
    EXPECT_FALSE(lerOk<IndicesMensais>(R"({"meta": []})").meta);
    EXPECT_FALSE(lerOk<IndicesMensais>(R"({"meta": {"parciais": {"cdi": 3}}})").meta->parciais);
}

TEST(IndicesMensais, ValueOfAMonthWithItsPartialMark)
{
    // The keys are picked to test the exact lookup. "2025-3" with its 7 must never answer for
    // March 2025, whose text is "2025-03"; year 5 is found under "0005-03" and year 12345 under
    // its five digits.
    const auto r = lerOk<IndicesMensais>(R"({
        "cdi": {"2025-02": 1.0, "2025-03": 0.9, "2025-3": 7, "12345-03": 5, "0005-03": 6},
        "ipca": {"2025-03": 0.5},
        "ibov": {"2025-03": -2.1},
        "meta": {"parciais": {"cdi": "2025-03", "ipca": "2025-04", "ibov": "2025-3"}}
    })");
    using N = IndicesMensais::Nome;
    using V = IndicesMensais::Valor;
    // The flag is true only when the index's own mark equals the month's text. The mark of cdi
    // matches March; that of ipca names April, and that of ibov lacks the zero, so both give
    // false. A mark without a value, as for ipca in April, still gives nullopt.
    struct Caso {
        N nome;
        ChaveMes mes;
        std::optional<V> valor;
    } casos[] = {
        { N::cdi, { 2025, 3 }, V { 0.9, true } },
        { N::cdi, { 2025, 2 }, V { 1.0, false } },
        { N::ipca, { 2025, 3 }, V { 0.5, false } },
        { N::ibov, { 2025, 3 }, V { -2.1, false } },
        { N::ipca, { 2025, 4 }, std::nullopt },
        { N::cdi, { 2025, 4 }, std::nullopt },
        { N::cdi, { 12345, 3 }, V { 5, false } },
        { N::cdi, { 5, 3 }, V { 6, false } },
    };
    for (const auto& c : casos)
        EXPECT_EQ(r.valor(c.nome, c.mes), c.valor)
            << c.nome.texto().toStdString() << " " << c.mes.ano << "-" << c.mes.mes;

    // Without meta there are no marks, so the value is found with its flag false; an index that is
    // absent gives nullopt, not a zero.
    const auto soCdi = lerOk<IndicesMensais>(R"({"cdi": {"2025-03": 0.9}})");
    EXPECT_EQ(soCdi.valor(N::cdi, { 2025, 3 }), (V { 0.9, false }));
    EXPECT_EQ(soCdi.valor(N::ipca, { 2025, 3 }), std::nullopt);
    EXPECT_EQ(soCdi.valor(N::ibov, { 2025, 3 }), std::nullopt);
    for (N n : N::todos())
        EXPECT_EQ(IndicesMensais {}.valor(n, { 2025, 3 }), std::nullopt);

    EXPECT_EQ(IndicesMensais::textoMes({ 2025, 3 }), u"2025-03");
    // The four places of the year include the minus sign, so -5 becomes "-005" and not "-0005".
    EXPECT_EQ(IndicesMensais::textoMes({ -5, 3 }), u"-005-03");
}

} // namespace

namespace {

TEST(Rentabilidade, MonthKeysOrderByYearThenMonth)
{
    using Rentabilidade::ChaveMes;
    // December has the larger month number but the earlier year, so comparing months first would
    // turn this round.
    EXPECT_LT((ChaveMes{2025, 12}), (ChaveMes{2026, 1}));
    EXPECT_LT((ChaveMes{2026, 1}), (ChaveMes{2026, 2}));
    // QMap sorts by the key's operator<, so the first key is the earliest month although it was
    // inserted second.
    QMap<ChaveMes, double> mapa{{{2026, 2}, 2.0}, {{2025, 12}, 1.0}};
    EXPECT_EQ(mapa.firstKey(), (ChaveMes{2025, 12}));
    EXPECT_EQ((Rentabilidade::Ponto{{2026, 1}, 1.5}), (Rentabilidade::Ponto{{2026, 1}, 1.5}));
}

} // namespace
