/*
 * Tests the price series, the ticker suggestions and the change of a net worth goal. The two
 * answers are read as a whole, so one malformed entry fails them, with a single tolerance: a
 * series point without a closing price is left out. The remaining tests separate identity from
 * equality for suggestions and compare the three cases of a change.
 */
#include "Registros/MudancaPatrimonio.h"
#include "Registros/Serie.h"
#include "Registros/Tickers.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Ponto = SerieResposta::Ponto;

TEST(SerieResposta, PointsWithoutACloseAreDroppedInOrder)
{
    // A close that is null or absent drops its point, so four points become two, still in their
    // order. A null ticker or serie reads like a missing one.
    struct Caso {
        const char* json;
        std::optional<QString> ticker;
        QList<Ponto> pontos;
    } casos[] = {
        { R"({})", std::nullopt, {} },
        { R"({"ticker": null, "serie": null})", std::nullopt, {} },
        { R"({"ticker": "PETR4", "serie": []})", QStringLiteral("PETR4"), {} },
        { R"({"serie": [{"data": "2026-03-02", "close": 38.1}, {"data": "2026-03-03", "close": null},
                        {"data": "2026-03-04", "close": 38}, {"data": "2026-03-05"}]})",
            std::nullopt,
            { { QStringLiteral("2026-03-02"), 38.1 }, { QStringLiteral("2026-03-04"), 38.0 } } },
    };
    for (const auto& c : casos) {
        const auto s = lerOk<SerieResposta>(c.json);
        EXPECT_EQ(s.ticker, c.ticker) << c.json;
        EXPECT_EQ(s.serie, c.pontos) << c.json;
    }
}

TEST(SerieResposta, OneBrokenPointFailsTheWholeSeries)
{
    // Unlike a missing close, a close of the wrong type is fatal, and so is a point without a text
    // data.
    for (const char* ruim : {
             R"([])",
             R"({"ticker": 5})",
             R"({"serie": {}})",
             R"({"serie": [null]})",
             R"({"serie": [{"data": "2026-03-02", "close": "38,1"}]})",
             R"({"serie": [{"close": 38.1}]})",
             R"({"serie": [{"data": 20260302, "close": 38.1}]})",
         }) {
        EXPECT_FALSE(Json::ler<SerieResposta>(json(ruim))) << ruim;
    }
}

TEST(TickersResposta, SuggestionsReadAsAWhole)
{
    const auto r = lerOk<TickersResposta>(
        R"({"stocks": [{"ticker": "PETR4", "nome": "Petrobras", "tipo": "stock"}, {"ticker": "HGLG11"}]})");
    ASSERT_EQ(r.stocks.size(), 2);
    EXPECT_EQ(r.stocks[0],
        (TickerSugestao { QStringLiteral("PETR4"), QStringLiteral("Petrobras"), QStringLiteral("stock") }));
    // With just a ticker sent, nome and tipo stay absent.
    EXPECT_EQ(r.stocks[1], (TickerSugestao { QStringLiteral("HGLG11") }));
    EXPECT_TRUE(lerOk<TickersResposta>(R"({"stocks": []})").stocks.isEmpty());

    // The list is required, and a numeric nome in the second entry fails the valid first one too.
    for (const char* ruim : {
             R"({})",
             R"({"stocks": null})",
             R"({"stocks": {}})",
             R"({"stocks": [{"nome": "Sem ticker"}]})",
             R"({"stocks": [{"ticker": "PETR4"}, {"ticker": "VALE3", "nome": 3}]})",
         }) {
        EXPECT_FALSE(Json::ler<TickersResposta>(json(ruim))) << ruim;
    }
}

TEST(TickerSugestao, SameTickerIsOneIdentityButNotOneValue)
{
    // Both share the ticker and therefore the id, but equality also looks at the name.
    const TickerSugestao a { QStringLiteral("PETR4"), QStringLiteral("Petrobras PN") };
    const TickerSugestao b { QStringLiteral("PETR4"), QStringLiteral("Petrobras") };
    const TickerSugestao semNome { QStringLiteral("PETR4") };
    // An empty name is a value, so it differs from no name at all.
    const TickerSugestao nomeVazio { QStringLiteral("PETR4"), QString() };
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    EXPECT_NE(semNome, nomeVazio);
    // The set works on whole values, not on ids: of five entries only the repeated a collapses,
    // leaving four.
    EXPECT_EQ(QSet<TickerSugestao>({ a, b, semNome, nomeVazio, a }).size(), 4);
}

TEST(MudancaPatrimonio, EqualOnlyInTheSameCaseWithEqualAmounts)
{
    using M = MudancaPatrimonio;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A goal set to 0 is neither kept nor removed, so the case counts as well as the amount. NaN
    // is unequal to itself, which carries over to two changes that hold it.
    struct Caso {
        M a;
        M b;
        bool iguais;
    } casos[] = {
        { M::definir(10), M::definir(10), true },
        { M::definir(10), M::definir(10.5), false },
        { M::definir(0), M::manter(), false },
        { M::definir(0), M::remover(), false },
        { M::definir(nan), M::definir(nan), false },
        { M::manter(), M::manter(), true },
        { M::manter(), M::remover(), false },
        { M::remover(), M::remover(), true },
    };
    // Each pair is compared in both directions to show that equality is symmetric.
    for (const auto& c : casos) {
        EXPECT_EQ(c.a == c.b, c.iguais);
        EXPECT_EQ(c.b == c.a, c.iguais);
    }
    EXPECT_EQ(M::definir(2.5).valor(), 2.5);
    // Keeping the goal carries no amount, which is what tells it apart from setting 0.
    EXPECT_EQ(M::manter().valor(), std::nullopt);
    EXPECT_EQ(M::remover().caso(), M::Caso::remover);
}

} // namespace
