/*
 * Checks how share sales are added up by month and held against the R$ 20,000 exemption limit.
 * Transactions are grouped by ticker and given a class, porMes splits the sales of a day into
 * ordinary sales and day trade, and calcular picks out the current month and the months of a
 * twelve-month window. The tests follow that path step by step with small builders for
 * transactions and entries, then cover São Paulo day boundaries and the reading of a page of
 * transactions.
 */
#include "Calculos/Isentometro.h"

#include "Base/Fuso.h"
#include "Registros/TodosLancamentos.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Isentometro {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Mes. In the test namespace it would not be found, and a failed comparison would not show the
// values this way.
void PrintTo(const Mes& m, std::ostream* os)
{
    *os << m.mes.toStdString() << " vendido " << m.vendido << " dayTrade " << m.dayTrade;
}

} // namespace Isentometro

namespace IsentometroTest {

using Isentometro::Entrada;
using Isentometro::Mes;

// Builds a moment in the São Paulo zone explicitly, so the results do not depend on the time zone
// of the machine running the tests.
QDateTime sp(int a, int m, int d, int h = 10, int mi = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

// The price has a default because it plays no part in the sums: a buy only contributes its
// quantity, which may cover sales of the same day.
Lancamento compra(const char* data, double qtd, double preco = 10)
{
    return { QStringLiteral("c"), QStringLiteral("compra"), qtd, preco, std::nullopt, QString::fromUtf8(data),
        std::nullopt };
}

// Without a total the sale is worth quantity × price; a given total replaces that product.
Lancamento venda(const char* data, double qtd, double preco, std::optional<double> total = std::nullopt)
{
    return { QStringLiteral("v"), QStringLiteral("venda"), qtd, preco, total, QString::fromUtf8(data),
        std::nullopt };
}

// The default class is one that counts towards the limit; another class is passed to show that the
// entry is ignored.
Entrada acao(const char* ticker, QList<Lancamento> lancamentos, const char* classe = "Ações")
{
    return { QString::fromUtf8(ticker), QString::fromUtf8(classe), std::move(lancamentos) };
}

TEST(Isentometro, ClassOfATickerFromTheKnownClassesElseFromItsForm)
{
    // Both entries contradict what the form alone would give: a suffix of 11 leads to "Outros" and
    // a suffix of 3 to "Ações".
    const QHash<QString, QString> conhecidas { { QStringLiteral("HGLG11"), QStringLiteral("FIIs") },
        { QStringLiteral("XPTO3"), QStringLiteral("Renda Fixa") } };
    // By form, four letters followed by 3, 4 or 8 give "Ações" here, and by 34 or 39 "BDRs". Other
    // numbers such as 11 or 36, no number, a leading digit or a trailing letter fall back to
    // "Outros".
    const std::vector<std::pair<const char*, const char*>> casos = {
        { "PETR4", "Ações" },
        { "petr4", "Ações" },
        { "VALE3", "Ações" },
        { "TAEE11", "Outros" },
        { "KLBN8", "Ações" },
        { "AAPL34", "BDRs" },
        { "ROXO39", "BDRs" },
        { "MSFT36", "Outros" },
        { "PETR", "Outros" },
        { "1ABC3", "Outros" },
        { "PETR4F", "Outros" },
        { "ÇÃOB3", "Ações" }, // letters beyond ASCII are letters
        { "hglg11", "FIIs" }, // found under the upper-cased ticker
        { "XPTO3", "Renda Fixa" }, // the known class whatever the suffix
        { "", "Outros" },
    };
    for (const auto& [ticker, classe] : casos)
        EXPECT_EQ(Isentometro::classe(QString::fromUtf8(ticker), conhecidas), QString::fromUtf8(classe))
            << ticker;
}

TEST(Isentometro, TransactionsOfAllAssetsGroupedByUpperCasedTicker)
{
    const auto com = [](const char* ticker, Lancamento l) { return LancamentoComTicker { QString::fromUtf8(ticker), l }; };
    const QHash<QString, QString> conhecidas { { QStringLiteral("PETR4"), QStringLiteral("Outros") } };
    // "petr4" and "PETR4" must end up in one entry, otherwise the buy and the sale of one share
    // would be kept apart.
    const QList<Entrada> e = Isentometro::entradas({ com("petr4", compra("2026-03-02", 10)),
                                                       com("VALE3", venda("2026-03-03", 5, 60)),
                                                       com("PETR4", venda("2026-03-04", 10, 40)) },
        conhecidas);
    ASSERT_EQ(e.size(), 2);
    // Entries are looked up by ticker, so their order in the result is not part of what is tested.
    const auto petr = std::find_if(e.cbegin(), e.cend(), [](const Entrada& x) { return x.ticker == u"PETR4"; });
    ASSERT_NE(petr, e.cend());
    // The known class wins over the ticker's form; the order received stays.
    EXPECT_EQ(petr->classe, QStringLiteral("Outros"));
    ASSERT_EQ(petr->lancamentos.size(), 2);
    EXPECT_EQ(petr->lancamentos.at(0).data, QStringLiteral("2026-03-02"));
    EXPECT_EQ(petr->lancamentos.at(1).data, QStringLiteral("2026-03-04"));
    const auto vale = std::find_if(e.cbegin(), e.cend(), [](const Entrada& x) { return x.ticker == u"VALE3"; });
    ASSERT_NE(vale, e.cend());
    EXPECT_EQ(vale->classe, QStringLiteral("Ações"));
    // Known classes only label tickers that have transactions; they add no entries of their own.
    EXPECT_TRUE(Isentometro::entradas({}, conhecidas).isEmpty());
}

// For each ticker and day, the quantity sold is covered up to the quantity bought, and the value
// of the sales is split in that proportion. With 40 bought and 100 sold at 30, 40/100 of 3000 is
// day trade (1200) and 1800 remains as ordinary sales. The order of the transactions within the
// day does not matter.
TEST(Isentometro, ASaleCoveredBySameDayBuysOfTheTickerIsDayTrade)
{
    struct Caso {
        const char* nome;
        QList<Entrada> entradas;
        double vendido;
        double dayTrade;
    };
    // Of the eight transactions in the last case only the final sale counts, so all 3000 stays
    // ordinary. Reading dates leniently would change that: 30 February 2026 rolled over to 2 March
    // would cover the sale and turn it into day trade. In the case with totals, 300 is taken as
    // given and 10 × 25.5 adds 255, which makes 555.
    const std::vector<Caso> casos = {
        { "buy 100, sell 100", { acao("PETR4", { compra("2026-03-02", 100), venda("2026-03-02", 100, 30) }) },
            0, 3000 },
        { "buy 40, sell 100", { acao("PETR4", { venda("2026-03-02", 100, 30), compra("2026-03-02", 40) }) },
            1800, 1200 },
        { "buy 150, sell 100", { acao("PETR4", { compra("2026-03-02", 150), venda("2026-03-02", 100, 30) }) },
            0, 3000 },
        { "sale, then a buy the next day",
            { acao("PETR4", { venda("2026-03-02", 100, 30), compra("2026-03-03", 100) }) }, 3000, 0 },
        { "buy of one ticker, sale of another",
            { acao("PETR4", { compra("2026-03-02", 100) }), acao("VALE3", { venda("2026-03-02", 100, 30) }) },
            3000, 0 },
        { "entries of one ticker in any letter case share its days",
            { acao("petr4", { compra("2026-03-02", 100) }), acao("PETR4", { venda("2026-03-02", 100, 30) }) },
            0, 3000 },
        { "the total wins over quantity × price",
            { acao("PETR4", { venda("2026-03-02", 10, 25.5, 300), venda("2026-03-03", 10, 25.5) }) }, 555,
            0 },
        { "any other kind is a buy, \"venda\" only when exact",
            { acao("PETR4",
                { venda("2026-03-02", 100, 30),
                    Lancamento { QStringLiteral("x"), QStringLiteral("Venda"), 100, 30, std::nullopt,
                        QStringLiteral("2026-03-02"), std::nullopt } }) },
            0, 3000 },
        { "\"Ação\" counts too; day in dd/MM/yyyy",
            { acao("BBAS3", { venda("02/03/2026", 10, 20) }, "Ação") }, 200, 0 },
        { "other classes never count, not even as buys",
            { acao("AAPL34", { venda("2026-03-02", 10, 20) }, "BDRs"),
                acao("PETR4", { compra("2026-03-02", 100) }, "Outros"),
                acao("PETR4", { venda("2026-03-02", 100, 30) }),
                acao("VALE3", { venda("2026-03-02", 1, 1) }, "ações") },
            3000, 0 },
        { "unreadable days and quantities not above 0 are skipped",
            { acao("PETR4",
                { compra("2026-3-2", 100), compra("2026-02-30", 100), compra("2026-03-02", 0),
                    compra("2026-03-02", -5), compra("2026-03-02", std::nan("")), venda("2026-03-02", 0, 10),
                    venda("2026-03", 10, 10), venda("2026-03-02T15:00:00Z", 100, 30) }) },
            3000, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto meses = Isentometro::porMes(c.entradas);
        // This has to be an ASSERT, since first() below needs a map that is not empty.
        ASSERT_EQ(meses.keys(), QStringList { QStringLiteral("2026-03") });
        const Mes& m = meses.first();
        EXPECT_EQ(m.mes, QStringLiteral("2026-03"));
        EXPECT_NEAR(m.vendido, c.vendido, 1e-9);
        EXPECT_NEAR(m.dayTrade, c.dayTrade, 1e-9);
    }

    EXPECT_TRUE(Isentometro::porMes({}).isEmpty());
    // Days with buys only add no month.
    EXPECT_TRUE(Isentometro::porMes({ acao("PETR4", { compra("2026-03-02", 100) }) }).isEmpty());
}

TEST(Isentometro, AMonthIsExemptUpToTwentyThousandReaisInWholeCents)
{
    // The sum is rounded to cents before it is compared, so the limit itself is still exempt.
    // 1e300 does not fit in a 64-bit count of cents, and infinity and NaN have no such count; all
    // three must come out as not exempt.
    const std::vector<std::pair<double, bool>> casos = {
        { 0, true },
        { 19999.99, true },
        { 20000.00, true },
        { 20000.004, true }, // 2,000,000 cents
        { 20000.005, false }, // rounds to 2,000,001 cents
        { 20000.01, false },
        { 1e300, false },
        { std::numeric_limits<double>::infinity(), false },
        { std::numeric_limits<double>::quiet_NaN(), false },
    };
    for (const auto& [vendido, isento] : casos) {
        EXPECT_EQ((Mes { QStringLiteral("2026-03"), vendido, 0 }).isento(), isento) << vendido;
        // Day trades play no part.
        EXPECT_EQ((Mes { QStringLiteral("2026-03"), vendido, 50000 }).isento(), isento) << vendido;
    }
}

TEST(Isentometro, TheYearOfMonthsAgainstTheLimit)
{
    // Seen from 10 March 2026 the window runs from April 2025 to March 2026. February passes the
    // limit by one cent only when both tickers are added together, so the limit applies to the
    // month and not to each ticker. The BDR sale would add another R$ 30,000 to February if its
    // class counted.
    const QList<Entrada> entradas = {
        acao("PETR4",
            {
                // March: R$ 20,000.00 of sales exactly, beside a day trade.
                venda("2026-03-09", 1000, 20),
                // February: R$ 18,000.00 here and R$ 2,000.01 of ITSA4 below.
                venda("2026-02-27", 900, 20),
                // January: 1,050 sold for R$ 21,000.00 with 50 bought that day,
                // so R$ 20,000.00 counts and R$ 1,000.00 is day trade.
                compra("2026-01-15", 50, 19),
                venda("2026-01-15", 1050, 20, 21000),
                // December: buys only.
                compra("2025-12-01", 10),
                // November: less than half a cent.
                venda("2025-11-03", 1, 0.003),
                // April 2025 is the oldest month of the window.
                venda("2025-04-01", 1, 20000.01),
                // Outside the window on both sides.
                venda("2025-03-31", 1, 1000),
                venda("2026-04-01", 1, 1000),
            }),
        acao("VALE3", { compra("2026-03-09", 10), venda("2026-03-09", 10, 50) }),
        acao("ITSA4", { venda("2026-02-02", 1, 2000.01) }),
        acao("AAPL34", { venda("2026-02-02", 100, 300) }, "BDRs"),
    };

    // March has 1000 × 20 of PETR4 as ordinary sales, while the 10 VALE3 sold at 50 are fully
    // covered by that day's buy and give the 500 of day trade.
    const Isentometro::Resultado r = Isentometro::calcular(entradas, sp(2026, 3, 10));
    EXPECT_EQ(r.atual.mes, QStringLiteral("2026-03"));
    EXPECT_DOUBLE_EQ(r.atual.vendido, 20000);
    EXPECT_DOUBLE_EQ(r.atual.dayTrade, 500);

    struct Esperado {
        const char* mes;
        double vendido;
        double dayTrade;
        bool isento;
    };
    // Newest month first, and only months with something to show: December has no sales, and
    // November's 0.003 rounds to zero cents.
    const std::vector<Esperado> esperados = {
        { "2026-03", 20000, 500, true },
        { "2026-02", 20000.01, 0, false },
        { "2026-01", 20000, 1000, true },
        { "2025-04", 20000.01, 0, false },
    };
    // Stops the test on a different length, so that at() below stays within the list.
    ASSERT_EQ(r.meses.size(), qsizetype(esperados.size()));
    for (size_t i = 0; i < esperados.size(); ++i) {
        const Mes& m = r.meses.at(qsizetype(i));
        SCOPED_TRACE(esperados[i].mes);
        EXPECT_EQ(m.mes, QString::fromUtf8(esperados[i].mes));
        EXPECT_NEAR(m.vendido, esperados[i].vendido, 1e-9);
        EXPECT_NEAR(m.dayTrade, esperados[i].dayTrade, 1e-9);
        EXPECT_EQ(m.isento(), esperados[i].isento);
    }
    EXPECT_EQ(r.atual, r.meses.front());

    // A quiet current month is still there, with zeros, and not in the list.
    const Isentometro::Resultado maio = Isentometro::calcular(entradas, sp(2026, 5, 31, 23, 59));
    // 23:59 on 31 May in São Paulo is already 1 June in UTC, so the current month must be taken
    // from São Paulo time.
    EXPECT_EQ(maio.atual, (Mes { QStringLiteral("2026-05"), 0, 0 }));
    QStringList chaves;
    for (const Mes& m : maio.meses)
        chaves.append(m.mes);
    // The window has moved to June 2025 through May 2026: the April 2026 sale, too late for the
    // first call, now comes in, and April 2025 drops out.
    EXPECT_EQ(chaves,
        (QStringList { QStringLiteral("2026-04"), QStringLiteral("2026-03"), QStringLiteral("2026-02"),
            QStringLiteral("2026-01") }));

    // Without any entries the current month is still filled in with its key and zeros.
    const Isentometro::Resultado vazio = Isentometro::calcular({}, sp(2026, 3, 10));
    EXPECT_EQ(vazio.atual, (Mes { QStringLiteral("2026-03"), 0, 0 }));
    EXPECT_TRUE(vazio.meses.isEmpty());
}

TEST(Isentometro, DaysAndMonthsAreSaoPauloDays)
{
    // 02:59 UTC on 1 March is still 28 February in São Paulo.
    EXPECT_EQ(Isentometro::chaveDia(QDateTime(QDate(2026, 3, 1), QTime(2, 59), Qt::UTC)),
        QStringLiteral("2026-02-28"));
    // 03:00 UTC is midnight in São Paulo, the first moment that belongs to the new day.
    EXPECT_EQ(Isentometro::chaveDia(QDateTime(QDate(2026, 3, 1), QTime(3, 0), Qt::UTC)),
        QStringLiteral("2026-03-01"));

    // The count includes the month of the given moment, and the list runs backwards across the
    // turn of the year. Twelve months from March 2026 end at April 2025, the same window that
    // calcular uses above.
    EXPECT_EQ(Isentometro::meses(sp(2026, 3, 10), 12),
        (QStringList { QStringLiteral("2026-03"), QStringLiteral("2026-02"), QStringLiteral("2026-01"),
            QStringLiteral("2025-12"), QStringLiteral("2025-11"), QStringLiteral("2025-10"),
            QStringLiteral("2025-09"), QStringLiteral("2025-08"), QStringLiteral("2025-07"),
            QStringLiteral("2025-06"), QStringLiteral("2025-05"), QStringLiteral("2025-04") }));
    // This moment is 23:00 on 28 February in São Paulo, so the list starts with February although
    // the UTC date is in March.
    EXPECT_EQ(Isentometro::meses(QDateTime(QDate(2026, 3, 1), QTime(2, 0), Qt::UTC), 2),
        (QStringList { QStringLiteral("2026-02"), QStringLiteral("2026-01") }));
    // A count of zero or less still gives the current month, so the list is not empty.
    EXPECT_EQ(Isentometro::meses(sp(2026, 3, 31), 0), QStringList { QStringLiteral("2026-03") });
    EXPECT_EQ(Isentometro::meses(sp(2026, 3, 31), -4), QStringList { QStringLiteral("2026-03") });

    // A sale late on the last evening of February (São Paulo) belongs to February.
    const auto meses = Isentometro::porMes({ acao("PETR4", { venda("2026-02-28T23:30:00-03:00", 1, 10) }) });
    // The same moment is 02:30 on 1 March in UTC; grouping by the UTC date would put the sale in
    // 2026-03.
    EXPECT_EQ(meses.keys(), QStringList { QStringLiteral("2026-02") });
}

// An optional member may be absent but not of the wrong type: a total given as text fails the
// page, while a page whose transaction has no total is read. The kind must be a string, so leaving
// it out and setting it to null both fail.
TEST(Isentometro, APageOfAllTransactionsIsReadStrictly)
{
    // Broken members fail the whole page; missing ticker, quantity or price
    // only drop the transaction.
    const std::vector<std::pair<const char*, bool>> casos = {
        { R"({"lancamentos":[{"id":"1","ticker":"PETR4","qtd":1,"preco":2,"data":"2026-01-02"}]})", false },
        { R"({"lancamentos":[{"id":"1","ticker":4,"tipo":"venda","qtd":1,"preco":2,"data":"2026-01-02"}]})",
            false },
        { R"({"lancamentos":[{"id":"1","ticker":"A","tipo":"venda","qtd":1,"preco":2,"total":"2","data":"x"}]})",
            false },
        { R"({"lancamentos":[{"id":"1","ticker":"A","tipo":"venda","qtd":1,"preco":2,"data":"x","observacao":1}]})",
            false },
        { R"({"lancamentos":[{"id":"1","ticker":"A","tipo":null,"qtd":1,"preco":2,"data":"x"}]})", false },
        { R"({"lancamentos":[{"id":"1","ticker":"A","tipo":"venda","qtd":1,"preco":2,"data":"x"}],"tem_mais":1})",
            false },
        { R"({"lancamentos":[{"id":"1","ticker":null,"tipo":"venda","qtd":null,"preco":2,"data":"x"}]})",
            true },
        { R"({"lancamentos":[],"tem_mais":false,"proximo_offset":null})", true },
    };
    for (const auto& [texto, le] : casos)
        EXPECT_EQ(Json::decodificar<TodosLancamentosResposta>(QByteArray(texto)).ok(), le) << texto;
}

} // namespace IsentometroTest
