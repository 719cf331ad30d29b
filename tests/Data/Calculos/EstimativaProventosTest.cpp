/*
 * Checks how a dividend projection from the server becomes the app's estimate.
 * EstimativaProventos::doServidor turns the reply into a Resultado with totals, single items, sums
 * per month and sums per asset; doMes and doAtivo then answer questions from that result. Days and
 * months are held as midnight in São Paulo, so the expected values read 03:00 in UTC. The helpers
 * iso and itens turn dates and items into short strings that compare easily.
 */
#include "Calculos/EstimativaProventos.h"

#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace EstimativaProventosTest {

using namespace ProventosTeste;
using Projecao = ProjecaoProventosServidor;

QString iso(const QDateTime& t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QStringLiteral("(invalid)");
}

// The number after "#" is the item's index, which keeps equal tickers apart and shows the
// numbering after filtering.
QStringList itens(const QList<EstimativaProventos::Item>& lista)
{
    QStringList r;
    for (const auto& i : lista)
        r.append(i.ticker % u'#' % QString::number(i.indice));
    return r;
}

TEST(EstimativaProventos, WithoutAProjection)
{
    const EstimativaProventos::Resultado r = EstimativaProventos::doServidor(std::nullopt);
    EXPECT_EQ(r, EstimativaProventos::Resultado {});
    EXPECT_TRUE(r.itens.isEmpty());
    EXPECT_EQ(r.total, 0);
    // Without a projection the start is a valid date in year 1, not an invalid QDateTime.
    EXPECT_EQ(iso(r.inicio), u"0001-01-01T00:00:00Z"_qs);
    EXPECT_TRUE(r.doMes(utc(2026, 3, 10)).isEmpty());
    EXPECT_FALSE(r.doAtivo(u"PETR4"_qs));
}

TEST(EstimativaProventos, Totals)
{
    // The server's own total wins whenever it is present, even at 0. Just when it is absent are
    // the two parts added, 100 + 50 = 150, with a missing part counting as 0.
    struct Caso {
        std::optional<double> total, estimado, anunciado;
        double esperado;
    } casos[] = {
        { std::nullopt, 100, 50, 150 },
        { std::nullopt, std::nullopt, std::nullopt, 0 },
        { 90, 100, 50, 90 },
        { 0, 100, 50, 0 },
    };
    for (const Caso& c : casos) {
        Projecao p;
        p.total_12m = c.total;
        p.estimado = c.estimado;
        p.anunciado = c.anunciado;
        const auto r = EstimativaProventos::doServidor(p);
        EXPECT_EQ(r.total, c.esperado);
        EXPECT_EQ(r.estimado, c.estimado.value_or(0));
        EXPECT_EQ(r.anunciado, c.anunciado.value_or(0));
    }
}

TEST(EstimativaProventos, ItemsLeaveOutAnnouncedAndUnreadableDays)
{
    // VALE3 is left out as announced, but "Anunciado" with a capital does not match and ITSA4
    // stays. BBAS3 goes because "2026-3-5" lacks the two-digit month and day. Indexes are given
    // after this filtering, so HGLG11, sent fifth, has index 2.
    const Projecao p = lerOk<Projecao>(R"({"itens":[
        {"ticker":"petr4","data":"2026-03-15T10:00:00Z","mes":"2026-07","valor":12.5,"valor_cota":0.5,
         "quantidade":25,"tipo":"JCP","origem":"estimado"},
        {"ticker":"VALE3","data":"2026-03-20","valor":99,"origem":"anunciado"},
        {"ticker":"ITSA4","data":"15/03/2026","origem":"Anunciado"},
        {"ticker":"BBAS3","data":"2026-3-5","valor":7},
        {"ticker":"HGLG11","data":"2026-04-01","valor":12.5}
    ]})");
    const auto r = EstimativaProventos::doServidor(p);
    EXPECT_EQ(itens(r.itens), lista({ "PETR4#0", "ITSA4#1", "HGLG11#2" }));
    const EstimativaProventos::Item& petr = r.itens[0];
    // Only the calendar day is kept: 10:00 UTC on 15 March becomes midnight of that day in São
    // Paulo.
    EXPECT_EQ(iso(petr.data), u"2026-03-15T03:00:00Z"_qs);
    EXPECT_EQ(iso(petr.mes), u"2026-03-01T03:00:00Z"_qs); // from the day, not from "mes"
    EXPECT_EQ(petr.valor, 12.5);
    EXPECT_EQ(petr.valorCota, 0.5);
    EXPECT_EQ(petr.quantidade, 25);
    EXPECT_EQ(petr.tipo, u"JCP"_qs);
    EXPECT_EQ(iso(r.itens[1].data), u"2026-03-15T03:00:00Z"_qs);
    EXPECT_EQ(r.itens[1].valor, 0);

    // The month of any day: largest first, equal amounts in the server's order.
    EXPECT_EQ(itens(r.doMes(utc(2026, 3, 31, 20))), lista({ "PETR4#0", "ITSA4#1" }));
    EXPECT_EQ(r.doMes(meiaNoiteSP(2026, 3, 1)), r.doMes(utc(2026, 3, 31, 20)));
    EXPECT_EQ(itens(r.doMes(utc(2026, 4, 1, 2))), lista({ "PETR4#0", "ITSA4#1" })); // still 31 March there
    EXPECT_EQ(itens(r.doMes(utc(2026, 4, 1, 3))), lista({ "HGLG11#2" }));

    const Projecao empate = lerOk<Projecao>(R"({"itens":[
        {"ticker":"A","data":"2026-05-02","valor":5},
        {"ticker":"B","data":"2026-05-01","valor":8},
        {"ticker":"C","data":"2026-05-03","valor":5}
    ]})");
    EXPECT_EQ(itens(EstimativaProventos::doServidor(empate).doMes(meiaNoiteSP(2026, 5, 20))),
        lista({ "B#1", "A#0", "C#2" }));
}

TEST(EstimativaProventos, Months)
{
    // Just "estimado" feeds the monthly sums; the 999s would show up if another field did. The two
    // March entries add up to 10 + 5 = 15. Zero, negative and missing amounts create no entry, and
    // neither does a month that cannot be read.
    const Projecao p = lerOk<Projecao>(R"({"inicio":"2026-02","meses":[
        {"mes":"2026-03","estimado":10,"valor":999,"anunciado":999},
        {"mes":"2026-03-20","estimado":5},
        {"mes":"2026-04","estimado":0},
        {"mes":"2026-05","estimado":-3},
        {"mes":"2026-06"},
        {"mes":"junho","estimado":4},
        {"mes":"15/07/2026","estimado":2}
    ]})");
    const auto r = EstimativaProventos::doServidor(p);
    EXPECT_EQ(iso(r.inicio), u"2026-02-01T03:00:00Z"_qs);
    QStringList meses;
    for (auto it = r.porMes.cbegin(); it != r.porMes.cend(); ++it)
        meses.append(iso(it.key()) % u'=' % QString::number(it.value()));
    EXPECT_EQ(meses, lista({ "2026-03-01T03:00:00Z=15", "2026-07-01T03:00:00Z=2" }));

    Projecao ruim;
    ruim.inicio = u"fevereiro"_qs;
    EXPECT_EQ(iso(EstimativaProventos::doServidor(ruim).inicio), u"0001-01-01T00:00:00Z"_qs);
}

TEST(EstimativaProventos, Mes)
{
    // A year and month, an ISO date and a day-first date with slashes are all accepted, and each
    // gives the first of its month.
    EXPECT_EQ(iso(*EstimativaProventos::mes(u"2026-03"_qs)), u"2026-03-01T03:00:00Z"_qs);
    EXPECT_EQ(iso(*EstimativaProventos::mes(u"2026-03-31T23:00:00Z"_qs)), u"2026-03-01T03:00:00Z"_qs);
    EXPECT_EQ(iso(*EstimativaProventos::mes(u"31/12/2026"_qs)), u"2026-12-01T03:00:00Z"_qs);
    EXPECT_FALSE(EstimativaProventos::mes(u"2026-3"_qs));
    EXPECT_FALSE(EstimativaProventos::mes(u"2026-13"_qs));
    EXPECT_FALSE(EstimativaProventos::mes(QString()));
}

TEST(EstimativaProventos, Assets)
{
    // Tickers are joined in upper case. For PETR4 the first entry gives 30 and the second gives
    // its total of 5, which goes before its estimate of 100, so the sum is 35. VALE3 has no total
    // and gets 10 + 2.5.
    const Projecao p = lerOk<Projecao>(R"({"por_ativo":[
        {"ticker":"petr4","estimado":30},
        {"ticker":"PETR4","total":5,"estimado":100},
        {"ticker":"VALE3","estimado":10,"anunciado":2.5},
        {"ticker":"NEG3","total":-4},
        {"ticker":"ZERO3"}
    ]})");
    const auto r = EstimativaProventos::doServidor(p);
    EXPECT_EQ(r.esperadoPorAtivo.value(u"PETR4"_qs), 35);
    EXPECT_EQ(r.esperadoPorAtivo.value(u"NEG3"_qs), -4); // stored as sent
    EXPECT_TRUE(r.esperadoPorAtivo.contains(u"ZERO3"_qs));
    EXPECT_EQ(r.doAtivo(u"petr4"_qs), 35);
    EXPECT_EQ(r.doAtivo(u"VALE3"_qs), 12.5);
    // doAtivo gives no value for a negative or zero sum, so a caller cannot tell these assets from
    // ITSA4, which is not in the projection. Read esperadoPorAtivo to see the difference.
    EXPECT_FALSE(r.doAtivo(u"NEG3"_qs));
    EXPECT_FALSE(r.doAtivo(u"ZERO3"_qs));
    EXPECT_FALSE(r.doAtivo(u"ITSA4"_qs));
}

} // namespace EstimativaProventosTest
