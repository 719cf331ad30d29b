/*
 * Reads the monthly evolution answer from JSON and checks which damage is fatal: the series must
 * be sound, while meta and rentabilidade can be lost without failing the rest. Further tests cover
 * writing and equality, and the conversion of a month text into the instant at which that month
 * starts in São Paulo. The last test ties the period choices to their raw texts, labels and order.
 */
#include "Registros/Evolucao.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

TEST(EvolucaoResposta, OnlyTheSeriesCanFailTheAnswer)
{
    // The list itself is required, and each entry must be an object with a text mes. One entry
    // without it fails the answer even when the entry before it is good.
    for (const char* ruim : {
             R"({})",
             R"({"serie": null})",
             R"({"serie": {}})",
             R"({"serie": [{"mes": 3}]})",
             R"({"serie": [{"mes": "03/25"}, {"ganho": 1}]})",
             R"({"serie": [null]})",
             R"([])",
         }) {
        EXPECT_FALSE(Json::ler<EvolucaoResposta>(json(ruim))) << ruim;
    }
    // An empty list is valid, unlike a missing or null one.
    EXPECT_EQ(lerOk<EvolucaoResposta>(R"({"serie": []})"), EvolucaoResposta {});
}

TEST(EvolucaoResposta, BrokenMembersCostOnlyThemselves)
{
    // Inside a month, a wrong type such as ganho "12,5" or a boolean in proventos empties that
    // field alone.
    const auto r = lerOk<EvolucaoResposta>(R"({
        "serie": [{"mes": "03/25", "ganho": "12,5", "aplicado": 1000, "fluxo": 100, "proventos": true,
                   "reavaliacao": 5, "retorno": 1.2, "pelocusto": "nao", "cadastro": true}],
        "meta": {"cotacoes_desde": "2024-01", "meses_com_cotacao": 10.5, "meses_disponiveis": 12,
                 "proventos_incluidos": true, "reavaliados": ["PETR4", 3], "mes_cadastro": "01/24"},
        "rentabilidade": {"acumulado": 12.5}
    })");
    ASSERT_EQ(r.serie.size(), 1);
    const auto& m = r.serie[0];
    EXPECT_EQ(m.mes, u"03/25");
    EXPECT_EQ(m.ganho, std::nullopt);
    EXPECT_EQ(m.aplicado, 1000.0);
    EXPECT_EQ(m.proventos, std::nullopt);
    EXPECT_EQ(m.pelocusto, std::nullopt);
    EXPECT_EQ(m.cadastro, true);
    EXPECT_EQ(m.retorno, 1.2);
    // With aplicado 1000 and no readable ganho the result is 1000: the missing gain changes
    // nothing, and neither fluxo 100 nor reavaliacao 5 enters the sum.
    EXPECT_EQ(m.patrimonio(), 1000.0);
    ASSERT_TRUE(r.meta);
    EXPECT_EQ(r.meta->meses_com_cotacao, std::nullopt);
    EXPECT_EQ(r.meta->meses_disponiveis, 12);
    // The number 3 among the tickers costs the whole list, PETR4 included, not just its own entry.
    EXPECT_EQ(r.meta->reavaliados, std::nullopt);
    EXPECT_EQ(r.meta->mes_cadastro, u"01/24");
    ASSERT_TRUE(r.rentabilidade);
    EXPECT_EQ(r.rentabilidade->acumulado, 12.5);

    // Wrong shapes and nulls both leave the two optional parts empty, and the series next to them
    // must still have its month.
    for (const char* extra : { R"("meta": [], "rentabilidade": 3)", R"("meta": null, "rentabilidade": [])",
             R"("meta": "x", "rentabilidade": "x")" }) {
        const auto s = Json::decodificar<EvolucaoResposta>(
            QByteArray(R"({"serie": [{"mes": "01/26"}], )") + extra + "}");
        ASSERT_TRUE(s) << extra;
        EXPECT_EQ(s->serie.size(), 1) << extra;
        EXPECT_FALSE(s->meta) << extra;
        EXPECT_FALSE(s->rentabilidade) << extra;
    }
}

TEST(EvolucaoResposta, WritesWhatItHoldsAndReadsBackEqual)
{
    EXPECT_EQ(escritoOk(EvolucaoResposta::Mes { QStringLiteral("03/25") }), json(R"({"mes": "03/25"})"));
    EXPECT_EQ(escritoOk(EvolucaoResposta {}), json(R"({"serie": []})"));

    const auto r = lerOk<EvolucaoResposta>(R"({
        "serie": [{"mes": "02/25", "ganho": -50, "aplicado": 1000}, {"mes": "03/25", "ganho": 20, "aplicado": 1100,
                   "fluxo": 100, "proventos": 3.5, "reavaliacao": 1, "retorno": 2.1, "pelocusto": false, "cadastro": false}],
        "meta": {"cotacoes_desde": "2024-01", "meses_com_cotacao": 10, "meses_disponiveis": 12,
                 "proventos_incluidos": true, "reavaliados": ["PETR4"], "mes_cadastro": "01/24"},
        "rentabilidade": {"metodo": "TWR", "curva": [{"mes": "2025-03", "valor": 2.1}]}
    })");
    const auto escrito = Json::codificar(r);
    ASSERT_TRUE(escrito);
    EXPECT_EQ(lerOk<EvolucaoResposta>(escrito->constData()), r);

    EvolucaoResposta outra = r;
    // A change deep inside the curve has to reach the equality of the whole answer.
    outra.rentabilidade->curva[0].valor = 2.2;
    EXPECT_NE(outra, r);
}

TEST(EvolucaoResposta, MonthTextGivesTheFirstInstantOfTheMonthInSaoPaulo)
{
    // Text is split at slashes, empty pieces are skipped, and two whole numbers must remain. The
    // year is counted from 2000, so 2025 becomes 4025. Months outside 1 to 12 carry over: 13/25 is
    // January 2026, 00/25 is December 2024, and 25/-1 is month 25 of 1999, which is January 2001.
    struct Caso {
        const char* mes;
        QDate dia; // invalid: no date
    } casos[] = {
        { "03/25", QDate(2025, 3, 1) },
        { "3/25", QDate(2025, 3, 1) },
        { "03//25", QDate(2025, 3, 1) },
        { "/03/25/", QDate(2025, 3, 1) },
        { "+3/+25", QDate(2025, 3, 1) },
        { "03/2025", QDate(4025, 3, 1) },
        { "13/25", QDate(2026, 1, 1) },
        { "00/25", QDate(2024, 12, 1) },
        { "-1/25", QDate(2024, 11, 1) },
        { "25/-1", QDate(2001, 1, 1) },
        { "01/-2000", QDate(-1, 1, 1) }, // year 0 is 1 BC
        { "2025-03", QDate() },
        { "03/25/01", QDate() },
        { "ab/25", QDate() },
        { "03/ 25", QDate() },
        { "", QDate() },
        { "/", QDate() },
        { "03/9223372036854775807", QDate() },
        { "03/9223372036854775808", QDate() },
        { "9223372036854775807/25", QDate() },
        { "-9223372036854775808/25", QDate() },
        { "03/-9223372036854775808", QDate() },
        { "03/99999999999", QDate() },
    };
    // The last rows sit at or past the limits of a 64-bit integer, or far beyond any usable year.
    // They must give no date instead of a wrapped one.
    for (const auto& c : casos) {
        const auto data = (EvolucaoResposta::Mes { QString::fromUtf8(c.mes) }).data();
        if (!c.dia.isValid()) {
            EXPECT_EQ(data, std::nullopt) << c.mes;
            // An invalid dia marks a row that expects no date, so there is no instant to compare.
            continue;
        }
        ASSERT_TRUE(data) << c.mes;
        EXPECT_EQ(*data, Fuso::inicioDoDia(c.dia)) << c.mes;
        // The instant is converted first, so the check holds whatever zone the value itself
        // carries.
        EXPECT_EQ(data->toTimeZone(Fuso::saoPaulo()).time(), QTime(0, 0)) << c.mes;
    }
}

TEST(PeriodoEvolucao, RawValuesLabelsAndOrder)
{
    struct Caso {
        PeriodoEvolucao periodo;
        const char* raw;
        const char* rotulo;
    } casos[] = {
        { PeriodoEvolucao::tres, "3m", "3M" },
        { PeriodoEvolucao::seis, "6m", "6M" },
        { PeriodoEvolucao::doze, "12m", "12M" },
        { PeriodoEvolucao::vinteQuatro, "24m", "24M" },
        { PeriodoEvolucao::trintaSeis, "36m", "36M" },
        { PeriodoEvolucao::tudo, "tudo", "All time" },
    };
    int i = 0;
    for (const auto& c : casos) {
        // The running index makes the table order part of the test, so reordering the choices
        // fails here.
        EXPECT_EQ(PeriodoEvolucao::todos()[i++], c.periodo);
        EXPECT_EQ(c.periodo.rawValue(), QLatin1String(c.raw));
        EXPECT_EQ(c.periodo.id(), QLatin1String(c.raw));
        EXPECT_EQ(c.periodo.rotulo(), QLatin1String(c.rotulo));
        EXPECT_EQ(PeriodoEvolucao::deRawValue(QString::fromLatin1(c.raw)), c.periodo);
    }
    // Raw texts match exactly: a label, another case or a missing suffix gives no period.
    for (const char* outro : { "12M", "Tudo", "12", "" })
        EXPECT_EQ(PeriodoEvolucao::deRawValue(QString::fromLatin1(outro)), std::nullopt) << outro;
}

} // namespace
