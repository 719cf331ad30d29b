/*
 * Pins down the portfolio and dividend summaries: net worth, invested amount, today's change,
 * money received, allocation, payers and upcoming events. Where the server sends a figure it wins,
 * and the tests then remove it to reach the fallback computed from positions or events. The
 * functions that depend on the date receive now as an argument, so results do not vary with the
 * clock, and days are those of São Paulo. Event amounts are often powers of two, so that a sum
 * tells which events went into it.
 */
#include "Calculos/Resumo.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace ResumoTest {

// The default of 10:00 keeps the instant on the same calendar day in UTC; tests of the day's edges
// pass the hour themselves.
QDateTime sp(int a, int m, int d, int h = 10, int mi = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

CarteiraResposta carteira(const char* texto)
{
    return lerOk<CarteiraResposta>(texto);
}

ProventosResposta proventos(const char* texto)
{
    return lerOk<ProventosResposta>(texto);
}

// An event without a ticker appears as "?" instead of vanishing, so it would still break a
// comparison of lists.
QStringList tickers(const QList<EventoProvento>& eventos)
{
    QStringList t;
    for (const EventoProvento& e : eventos)
        t.append(e.ticker.value_or(QStringLiteral("?")));
    return t;
}

TEST(Resumo, NetWorthAndInvestedTakeTheServerTotalsElseThePositions)
{
    // In the fourth case A is worth 10 × 20 = 200 and B 10 × 25 = 250, while C lacks a quantity
    // and D a price, so both add 0: 450. Only C sends an invested amount, hence 40. In the last
    // case the value sent, 250, wins over 10 × 20.
    struct Caso {
        const char* carteira;
        double patrimonio;
        double aplicado;
    } casos[] = {
        { R"({"ativos": []})", 0, 0 },
        { R"({"ativos": [{"ticker": "A", "valorAtual": 900, "investido": 800}],
             "agregados": {"atual": 1000, "investido": 700}})",
            1000, 700 },
        // Totals without the figure fall back to the positions.
        { R"({"ativos": [{"ticker": "A", "valorAtual": 900, "investido": 800}], "agregados": {}})", 900,
            800 },
        // Quantity × price, else × average price; no quantity is worth nothing.
        { R"({"ativos": [{"ticker": "A", "qtd": 10, "pm": 20},
                        {"ticker": "B", "qtd": 10, "pm": 20, "preco": 25},
                        {"ticker": "C", "pm": 20, "preco": 25, "investido": 40},
                        {"ticker": "D", "qtd": 3}]})",
            450, 40 },
        // The invested amount has no fallback to quantity × average price.
        { R"({"ativos": [{"ticker": "A", "qtd": 10, "pm": 20, "valorAtual": 250}]})", 250, 0 },
    };
    for (const Caso& c : casos) {
        const CarteiraResposta r = carteira(c.carteira);
        EXPECT_DOUBLE_EQ(Resumo::patrimonio(r), c.patrimonio) << c.carteira;
        EXPECT_DOUBLE_EQ(Resumo::aplicado(r), c.aplicado) << c.carteira;
    }
}

TEST(Resumo, TodaysChangeComesFromTheServerElseFromImpactsAndLiveListedQuotes)
{
    // A position's own change is its value less yesterday's, which is the value divided by 1 +
    // varPct / 100: 1000 at 10% gives 1000 - 1000 / 1.1, about 90.91, not 100. At -100% that
    // divisor is 0 and at -150% it is negative, so those rows add nothing. In the last case A's
    // impact of 7 joins B's 110 - 100 = 10, with B valued at 10 × 11.
    struct Caso {
        const char* carteira;
        bool tem;
        double variacao;
    } casos[] = {
        { R"({"ativos": []})", false, 0 },
        { R"({"ativos": [], "hoje": {"resultado": 12}})", true, 12 },
        { R"({"ativos": [{"ticker": "A", "impactoDia": 5}], "hoje": {"resultado": -3}})", true, -3 },
        // A day result without its amount leaves it to the positions.
        { R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": 10}], "hoje": {"pct": 1}})", true,
            1000 - 1000 / 1.1 },
        { R"({"ativos": [{"ticker": "TD", "classe": "Renda Fixa", "valorAtual": 500, "impactoDia": 5}]})",
            true, 5 },
        // Only listed assets with a live price have a change of their own.
        { R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": 2, "preco_fonte": "fechamento"}]})",
            false, 0 },
        { R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": 2, "preco_fonte": "live"}]})", true,
            1000 - 1000 / 1.02 },
        { R"({"ativos": [{"ticker": "TD", "classe": "Renda fixa", "valorAtual": 1000, "varPct": 2}]})", false,
            0 },
        { R"({"ativos": [{"ticker": "BTC", "classe": "Cripto", "valorAtual": 1000, "varPct": 2}]})", false,
            0 },
        // A wipe-out still counts as a change to show, adding nothing.
        { R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": -100}]})", true, 0 },
        { R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": -150}]})", true, 0 },
        // The impact wins over the percentage of the same position.
        { R"({"ativos": [{"ticker": "A", "valorAtual": 1000, "varPct": 10, "impactoDia": 7},
                        {"ticker": "B", "qtd": 10, "preco": 11, "varPct": 10}]})",
            true, 7 + 110 - 100 },
    };
    for (const Caso& c : casos) {
        const CarteiraResposta r = carteira(c.carteira);
        // Both functions are checked on the same answer because 0 alone is ambiguous: it can be a
        // day without change to show or a change that adds nothing.
        EXPECT_EQ(Resumo::temVariacaoDia(r), c.tem) << c.carteira;
        EXPECT_NEAR(Resumo::variacaoDia(r), c.variacao, 1e-9) << c.carteira;
    }
}

TEST(Resumo, ReceivedOverTwelveMonthsPrefersTheServerSummary)
{
    const QDateTime hoje = sp(2026, 3, 6);
    const char* eventos = R"("eventos": [{"ticker": "A", "valor_total": 10, "data_pagto": "2026-03-01"}])";
    // The amounts 300, 500 and 10 differ so that the result names its source: the twelve-month
    // total first, then the total received, then the sum of the events.
    struct Caso {
        QByteArray resposta;
        double recebido;
    } casos[] = {
        { QByteArray("{") + eventos + R"(, "resumo": {"total_pago_12m": 300, "total_recebido": 500}})", 300 },
        { QByteArray("{") + eventos + R"(, "resumo": {"total_recebido": 500}})", 500 },
        { QByteArray("{") + eventos + R"(, "resumo": {}})", 10 },
        { QByteArray("{") + eventos + "}", 10 },
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Resumo::recebido12m(proventos(c.resposta.constData()), hoje), c.recebido)
            << c.resposta.constData();
}

TEST(Resumo, TwelveMonthWindowRunsFromElevenMonthsBackToTheEndOfToday)
{
    // Seen from 6 March 2026 the window runs from 1 April 2025 to the end of that day, so ANTES
    // and AMANHA fall out. Only the exact text "receber" excludes an event, which is why OUTRO
    // counts. The day is the first date present among data_pagto, data_pagamento and data_com;
    // CURTO has an unreadable first one and is dropped, although its second is good.
    const ProventosResposta p = proventos(R"({"eventos": [
        {"ticker": "ANTES", "valor_total": 1, "data_pagto": "2025-03-31"},
        {"ticker": "INICIO", "valor_total": 2, "data_pagto": "2025-04-01"},
        {"ticker": "BARRA", "valor_total": 4, "data_pagto": "06/03/2026"},
        {"ticker": "HOJE", "valor_total": 8, "data_pagto": "2026-03-06"},
        {"ticker": "AMANHA", "valor_total": 16, "data_pagto": "2026-03-07"},
        {"ticker": "ARECEBER", "valor_total": 32, "status": "receber", "data_pagto": "2026-03-01"},
        {"ticker": "OUTRO", "valor_total": 64, "status": "Receber", "data_pagto": "2026-03-01"},
        {"ticker": "SEMVALOR", "data_pagto": "2026-03-01"},
        {"ticker": "CURTO", "valor_total": 128, "data_pagto": "2026-3-1", "data_pagamento": "2026-03-01"},
        {"ticker": "SEGUNDA", "valor_total": 256, "data_pagamento": "2026-03-02"},
        {"ticker": "DATACOM", "valor_total": 512, "data_com": "2026-03-02"}
    ]})");
    // 23:59 in São Paulo is already the next day in UTC: still today.
    for (const QDateTime& hoje : { sp(2026, 3, 6, 0, 0), sp(2026, 3, 6, 23, 59) })
        EXPECT_DOUBLE_EQ(Resumo::recebido12m(p, hoje), 2 + 4 + 8 + 64 + 256 + 512)
            << hoje.toString(Qt::ISODate).toStdString();

    // The first of the month of São Paulo: 1 March 01:00 UTC is still February there.
    const ProventosResposta limite = proventos(R"({"eventos": [
        {"ticker": "A", "valor_total": 1, "data_pagto": "2025-02-28"},
        {"ticker": "B", "valor_total": 2, "data_pagto": "2025-03-01"},
        {"ticker": "C", "valor_total": 4, "data_pagto": "2026-03-01"}
    ]})");
    // This instant is 28 February 22:00 in São Paulo, so the window runs from 1 March 2025 to 28
    // February 2026 and holds only B. Taking the day in UTC would move it a month and give 4 from
    // C instead.
    EXPECT_DOUBLE_EQ(Resumo::recebido12m(limite, QDateTime(QDate(2026, 3, 1), QTime(1, 0), Qt::UTC)), 2);
    // Across a year: from 1 February of the year before.
    EXPECT_DOUBLE_EQ(Resumo::recebido12m(proventos(R"({"eventos": [
        {"ticker": "A", "valor_total": 1, "data_pagto": "2025-01-31"},
        {"ticker": "B", "valor_total": 2, "data_pagto": "2025-02-01"}
    ]})"),
                         sp(2026, 1, 15)),
        2);
}

TEST(Resumo, ServerWindowIsUsedOnlyWhenBothDaysReadInOrder)
{
    const char* eventos = R"("eventos": [
        {"ticker": "A", "valor_total": 1, "data_pagto": "2025-01-09"},
        {"ticker": "B", "valor_total": 2, "data_pagto": "2025-01-10"},
        {"ticker": "C", "valor_total": 4, "data_pagto": "2025-12-31"},
        {"ticker": "D", "valor_total": 8, "data_pagto": "2026-01-01"},
        {"ticker": "E", "valor_total": 16, "data_pagto": "2026-03-06"}
    ])";
    // Both ends are included: 10 January and 31 December count in the first case, and a window of
    // a single day still holds C. Slashed days and a time after the day are accepted. A reversed
    // window, a day that does not exist or a missing end gives the default one, from 1 April 2025
    // to 6 March 2026, which holds C, D and E: 28.
    struct Caso {
        const char* janela;
        double recebido;
    } casos[] = {
        { R"({"inicio": "2025-01-10", "fim": "2025-12-31"})", 2 + 4 },
        { R"({"inicio": "10/01/2025", "fim": "31/12/2025T00:00"})", 2 + 4 },
        { R"({"inicio": "2025-12-31", "fim": "2025-12-31"})", 4 },
        // Otherwise the window of the last twelve months.
        { R"({"inicio": "2026-01-01", "fim": "2025-12-31"})", 4 + 8 + 16 },
        { R"({"inicio": "2025-01-10", "fim": "2025-02-30"})", 4 + 8 + 16 },
        { R"({"inicio": "2025-01-10"})", 4 + 8 + 16 },
    };
    for (const Caso& c : casos) {
        const QByteArray texto = QByteArray("{") + eventos + R"(, "resumo": {"janela": )" + c.janela + "}}";
        const ProventosResposta p = proventos(texto.constData());
        EXPECT_DOUBLE_EQ(Resumo::recebido12m(p, sp(2026, 3, 6)), c.recebido) << c.janela;
        // The payers must use the same window as the total, so their lines add up to it. No case
        // has more than three payers, so no line is cut from the sum.
        double soma = 0;
        for (const Resumo::Pagador& l : Resumo::pagadores(p, sp(2026, 3, 6)))
            soma += l.valor;
        EXPECT_DOUBLE_EQ(soma, c.recebido) << c.janela;
    }
}

TEST(Resumo, AllocationKeepsEveryClassTextAndSharesOfTheServerTotal)
{
    // Shares are of the server's 1000, not of the 754.9 the positions add up to, so they need not
    // reach 100. Ações joins 335 + 100 = 435, and 43.5 rounds to 44. A position without a class
    // goes under Outros. Class texts are compared exactly, which keeps "Renda fixa" and "Renda
    // Fixa" apart, and lines run from the largest value to the smallest.
    const CarteiraResposta r = carteira(R"({"agregados": {"atual": 1000}, "ativos": [
        {"ticker": "A", "classe": "Ações", "valorAtual": 335},
        {"ticker": "B", "classe": "FIIs", "valorAtual": 24.9},
        {"ticker": "C", "classe": "Caixa", "valorAtual": 100},
        {"ticker": "D", "valorAtual": 200},
        {"ticker": "E", "classe": "", "valorAtual": 5},
        {"ticker": "F", "classe": "Renda fixa", "valorAtual": 0},
        {"ticker": "G", "classe": "Ações", "valorAtual": 100},
        {"ticker": "H", "classe": "Renda Fixa", "valorAtual": -10}
    ]})");
    EXPECT_EQ(Resumo::alocacao(r),
        (QList<Resumo::LinhaAlocacao> {
            { QStringLiteral("Ações"), 44, 435 },
            { QStringLiteral("Outros"), 20, 200 },
            { QStringLiteral("Caixa"), 10, 100 },
            { QStringLiteral("FIIs"), 2, 24.9 },
            { QString(), 1, 5 },
            { QStringLiteral("Renda fixa"), 0, 0 },
            { QStringLiteral("Renda Fixa"), -1, -10 },
        }));
}

TEST(Resumo, AllocationRoundsHalvesAwayFromZeroAndGuardsItsTotal)
{
    // In the first case the positions add up to 1000, so 33.5 becomes 34 and 2.49 becomes 2. A
    // total of 0, from 50 - 50, or below 0 gives shares of 0 instead of a division. With 1e-300
    // the share is about 1e302, far beyond an int; converting that directly would be undefined, so
    // it is clamped first.
    struct Caso {
        const char* carteira;
        QList<int> pcts;
    } casos[] = {
        { R"({"ativos": [{"ticker": "A", "classe": "X", "valorAtual": 640.1},
                        {"ticker": "B", "classe": "Y", "valorAtual": 335},
                        {"ticker": "C", "classe": "Z", "valorAtual": 24.9}]})",
            { 64, 34, 2 } },
        { R"({"ativos": [{"ticker": "A", "classe": "X", "valorAtual": 50}, {"ticker": "B", "classe": "Y", "valorAtual": -50}]})",
            { 0, 0 } },
        { R"({"agregados": {"atual": -100}, "ativos": [{"ticker": "A", "valorAtual": 50}]})", { 0 } },
        // Shares of a tiny net worth stop at the ends of the whole numbers.
        { R"({"agregados": {"atual": 1e-300}, "ativos": [{"ticker": "A", "classe": "X", "valorAtual": 1},
                                                       {"ticker": "B", "classe": "Y", "valorAtual": -1}]})",
            { std::numeric_limits<int>::max(), std::numeric_limits<int>::min() } },
    };
    for (const Caso& c : casos) {
        QList<int> pcts;
        for (const Resumo::LinhaAlocacao& l : Resumo::alocacao(carteira(c.carteira)))
            pcts.append(l.pct);
        EXPECT_EQ(pcts, c.pcts) << c.carteira;
    }
}

TEST(Resumo, PayersSumPaidEventsPerTickerAsReceived)
{
    const ProventosResposta p = proventos(R"({"eventos": [
        {"ticker": "PETR4", "valor_total": 10, "data_pagto": "2026-01-10"},
        {"ticker": "petr4", "valor_total": 4, "data_pagto": "2026-01-10"},
        {"valor_total": 7, "data_pagto": "2026-02-10"},
        {"ticker": "VALE3", "valor_total": 12, "data_pagto": "2026-02-10"},
        {"ticker": "PETR4", "valor_total": 5, "status": "pago", "data_pagto": "2026-02-11"},
        {"ticker": "VALE3", "status": "pago", "data_pagto": "2026-02-11"},
        {"ticker": "ITUB4", "valor_total": 99, "status": "receber", "data_pagto": "2026-02-11"},
        {"ticker": "BBAS3", "valor_total": 99, "data_pagto": "2024-02-11"}
    ]})");
    const QDateTime hoje = sp(2026, 3, 6);
    // Largest sum first. PETR4 is 10 + 5 = 15 and petr4 stays a payer of its own; VALE3's event
    // without an amount adds nothing. The event without a ticker is listed under a dash, ITUB4 is
    // still to be received, and BBAS3 lies before the window.
    EXPECT_EQ(Resumo::pagadores(p, hoje),
        (QList<Resumo::Pagador> {
            { QStringLiteral("PETR4"), 15 },
            { QStringLiteral("VALE3"), 12 },
            { QStringLiteral("\u2014"), 7 },
            { QStringLiteral("petr4"), 4 },
        }));
    EXPECT_EQ(Resumo::pagadores(p, hoje, 2).size(), 2);
    // A limit of zero or less gives an empty list, not an unlimited one.
    EXPECT_TRUE(Resumo::pagadores(p, hoje, 0).isEmpty());
    EXPECT_TRUE(Resumo::pagadores(p, hoje, -1).isEmpty());
}

TEST(Resumo, UpcomingEventsFromTheStartOfTodayByPaymentDay)
{
    // Only the exact text "pago" removes an event, so "Pago" stays, even with a day in 2027. CURTO
    // is dropped because its first date is unreadable and the second is not tried; NENHUMA has no
    // date. BARRAS and COM share 15 March and keep the answer's order.
    const ProventosResposta p = proventos(R"({"eventos": [
        {"ticker": "PAGO", "status": "pago", "data_pagto": "2026-04-01"},
        {"ticker": "ONTEM", "data_pagto": "2026-03-05"},
        {"ticker": "BARRAS", "data_pagto": "15/03/2026"},
        {"ticker": "HOJE", "status": "receber", "data_pagto": "2026-03-06"},
        {"ticker": "CURTO", "data_pagto": "2026-03", "data_pagamento": "2026-03-20"},
        {"ticker": "SEGUNDA", "data_pagamento": "2026-03-10"},
        {"ticker": "COM", "data_com": "2026-03-15"},
        {"ticker": "PAGOMINUSCULO", "status": "Pago", "data_pagto": "2027-01-01"},
        {"ticker": "NENHUMA"}
    ]})");
    const QStringList esperado { QStringLiteral("HOJE"), QStringLiteral("SEGUNDA"), QStringLiteral("BARRAS"),
        QStringLiteral("COM"), QStringLiteral("PAGOMINUSCULO") };
    // Midnight and 23:59 give the same list: days are compared, not instants, so HOJE remains
    // until the day ends.
    EXPECT_EQ(tickers(Resumo::proximos(p, sp(2026, 3, 6, 0, 0))), esperado);
    EXPECT_EQ(tickers(Resumo::proximos(p, sp(2026, 3, 6, 23, 59))), esperado);
    EXPECT_EQ(tickers(Resumo::proximos(p, sp(2026, 3, 7, 0, 0))).first(), QStringLiteral("SEGUNDA"));
}

} // namespace ResumoTest
