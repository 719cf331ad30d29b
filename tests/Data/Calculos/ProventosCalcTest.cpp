/*
 * Checks the arithmetic over dividend-like payment events: the window of dates that counts, what
 * was paid in it, yield on cost, monthly bars, sums by class, the yearly table and its CSV, the
 * calendar and the view of one asset. The tests share the fixed instant hoje and pass it in
 * wherever the result depends on the current day, so the outcome does not move with the clock.
 * Events come from the evento and receber builders, go through a ProventosCalc function, and the
 * result is usually reduced to tickers or text for comparison. Days and months are São Paulo's,
 * hence the midnights at 03:00 UTC.
 */
#include "Calculos/ProventosCalc.h"

#include "Base/Fuso.h"
#include "Calculos/ProventosTela.h"
#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace ProventosCalcTest {

using namespace ProventosTeste;
using ProventosCalc::Periodo;
using Resumo = ProventosResposta::Resumo;

// Instants compared as UTC text, so a failure reads plainly.
QString iso(const QDateTime& t)
{
    // An invalid QDateTime would format to an empty text, so it gets a visible marker instead.
    return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QStringLiteral("(invalid)");
}

// 15 March 2025, noon in São Paulo.
const QDateTime hoje = utc(2025, 3, 15, 15);

// Builds a summary in which nothing but the window is set. The bounds go in as raw text, so a case
// can pass slashes, a time, an impossible day or a null pointer for a missing end, and leave the
// reading to the code under test.
Resumo comJanela(const char* inicio, const char* fim)
{
    Resumo r;
    r.janela = Resumo::Janela { texto(inicio), texto(fim) };
    return r;
}

TEST(ProventosCalc, InicioDoMesIsTheSaoPauloMonth)
{
    // Noon on 15 March goes back to midnight on 1 March in São Paulo, which is 03:00 in UTC.
    EXPECT_EQ(iso(ProventosCalc::inicioDoMes(hoje)), u"2025-03-01T03:00:00Z"_qs);
    // 22:00 on 31 March in São Paulo is already April in UTC.
    EXPECT_EQ(iso(ProventosCalc::inicioDoMes(utc(2025, 4, 1, 1))), u"2025-03-01T03:00:00Z"_qs);
    // An invalid instant comes back as an invalid instant, not as some default month.
    EXPECT_FALSE(ProventosCalc::inicioDoMes(QDateTime()).isValid());
}

TEST(ProventosCalc, JanelaAndItsLabel)
{
    // The fallback window runs from the first day of the month eleven months before the current
    // one to the last second of today: with hoje on 15 March 2025 that is 1 April 2024 to 15 March
    // 2025. The server's window replaces it only when both ends can be read and the start is not
    // after the end. One bad end discards the pair, so a good start of 2024-02-01 is not combined
    // with today's end.
    struct Caso {
        const char* nome;
        // Absent differs from a summary that is present but has no window; both must lead to the
        // fallback.
        std::optional<Resumo> resumo;
        const char* inicio;
        // The end is inclusive to the second. A server end of 2025-12-31T10:00:00Z loses its time
        // of day and becomes 23:59:59 in São Paulo, 02:59:59 UTC on the next day.
        const char* fim;
        const char* rotulo;
    } casos[] = {
        { "no summary", std::nullopt, "2024-04-01T03:00:00Z", "2025-03-16T02:59:59Z", "abr/24 to mar/25" },
        { "summary without window", Resumo {}, "2024-04-01T03:00:00Z", "2025-03-16T02:59:59Z",
            "abr/24 to mar/25" },
        { "server window", comJanela("2024-02-01", "2025-01-31"), "2024-02-01T03:00:00Z",
            "2025-02-01T02:59:59Z", "fev/24 to jan/25" },
        { "server window, slashes and a time", comJanela("01/01/2025", "2025-12-31T10:00:00Z"),
            "2025-01-01T03:00:00Z", "2026-01-01T02:59:59Z", "jan/25 to dez/25" },
        { "start after end", comJanela("2025-02-01", "2025-01-31"), "2024-04-01T03:00:00Z",
            "2025-03-16T02:59:59Z", "abr/24 to mar/25" },
        { "end missing", comJanela("2024-02-01", nullptr), "2024-04-01T03:00:00Z", "2025-03-16T02:59:59Z",
            "abr/24 to mar/25" },
        { "end unreadable", comJanela("2024-02-01", "2025-02-30"), "2024-04-01T03:00:00Z",
            "2025-03-16T02:59:59Z", "abr/24 to mar/25" },
        { "one-day window", comJanela("2025-01-31", "2025-01-31"), "2025-01-31T03:00:00Z",
            "2025-02-01T02:59:59Z", "jan/25 to jan/25" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ProventosCalc::Janela j = ProventosCalc::janela(c.resumo, hoje);
        // The window and its label are computed by separate calls from the same summary and
        // instant. Checking them side by side keeps the label from naming months that the sums do
        // not cover.
        EXPECT_EQ(iso(j.inicio), QString::fromLatin1(c.inicio));
        EXPECT_EQ(iso(j.fim), QString::fromLatin1(c.fim));
        EXPECT_EQ(ProventosCalc::rotuloJanela(c.resumo, hoje), QString::fromUtf8(c.rotulo));
    }
}

TEST(ProventosCalc, PagosNaJanelaBoundsStatusAndDates)
{
    // The payment date may sit in one of several fields. A field that is present but unreadable,
    // such as "2024-12", ends the lookup, so SHORT is dropped although its data_pagamento holds a
    // good date inside the window.
    ProventosResposta r;
    EventoProvento curto = evento("SHORT", 1, "2024-12");
    curto.data_pagamento = u"2024-12-31"_qs; // not read: the first present field decides
    // With no first date, the lookup goes on to the other fields: an event with data_com alone, or
    // with data_pagamento alone, still counts.
    EventoProvento soCom = evento("COM", 1, nullptr);
    soCom.data_com = u"2024-06-10"_qs;
    EventoProvento soPagamento = evento("PAGAMENTO", 1, nullptr);
    soPagamento.data_pagamento = u"2024-06-10"_qs;
    // The pairs LAST/AFTER and FIRST/BEFORE sit one day apart on either side of the window's two
    // ends. Status works by exclusion: "receber" is left out, while "estimado" and a missing
    // status count as paid.
    r.eventos = {
        evento("LAST", 1, "2025-03-15"),
        evento("AFTER", 1, "2025-03-16"),
        evento("FIRST", 1, "2024-04-01"),
        evento("BEFORE", 1, "2024-03-31"),
        receber("RECEBER", 1, "2025-01-10"),
        evento("OTHER", 1, "2025-01-10", "estimado"),
        evento("NOSTATUS", 1, "2025-01-10", nullptr),
        evento("SLASHES", 1, "31/12/2024"),
        evento("WITHTIME", 1, "2024-12-31T23:30:00-03:00"),
        curto,
        soCom,
        soPagamento,
        evento("NODATE", 1, nullptr),
    };
    // The result keeps the order of the input; nothing is sorted by date here.
    EXPECT_EQ(tickers(ProventosCalc::pagosNaJanela(r, hoje)),
        lista({ "LAST", "FIRST", "OTHER", "NOSTATUS", "SLASHES", "WITHTIME", "COM", "PAGAMENTO" }));
}

TEST(ProventosCalc, YieldOnCostWeightsEachTickerByWhatItPaid)
{
    // Builds an event that carries its own yield. The defaults place it inside the window and mark
    // it as paid, so a case spells out a date or status only when that is what it tests.
    auto comYoc = [](const char* ticker, double yoc, std::optional<double> valor,
                      const char* data = "2025-01-10", const char* status = "pago") {
        EventoProvento e = evento(ticker, valor, data, status);
        e.yoc_evento = yoc;
        return e;
    };
    // A ticker's yields are added up first, then the tickers are averaged with the amount paid as
    // weight. In the two-ticker case A has 0.5 + 0.7 = 1.2 on 40 paid and B has 2 on 10, so the
    // result is (1.2 × 40 + 2 × 10) / 50 = 1.36. An event without a yield adds no weight either,
    // otherwise the 1000 paid by B would pull the 1.2 down. When the weights do not add up to more
    // than zero there is no result, rather than a zero.
    struct Caso {
        const char* nome;
        QList<EventoProvento> eventos;
        std::optional<double> esperado;
    } casos[] = {
        { "one ticker", { comYoc("A", 0.5, 10), comYoc("A", 0.7, 30) }, 1.2 },
        { "two tickers", { comYoc("A", 0.5, 10), comYoc("A", 0.7, 30), comYoc("B", 2, 10) }, 1.36 },
        { "events without a yield take no part",
            { comYoc("A", 0.5, 10), comYoc("A", 0.7, 30), evento("B", 1000, "2025-01-10") }, 1.2 },
        { "outside the window or to receive",
            { comYoc("A", 1, 10), comYoc("B", 9, 10, "2024-01-10"),
                comYoc("C", 9, 10, "2025-03-10", "receber") },
            1.0 },
        { "rounded to two places", { comYoc("A", 1.23456, 10) }, 1.23 },
        { "nothing paid", { comYoc("A", 1, 0), comYoc("B", 1, std::nullopt) }, std::nullopt },
        { "negative sum", { comYoc("A", 1, -5) }, std::nullopt },
        { "no events", {}, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto y = ProventosCalc::yieldOnCost(c.eventos, std::nullopt, hoje);
        // Presence is compared first, and as an assertion, so that the dereference of both
        // optionals below is reached only when both hold a value.
        ASSERT_EQ(y.has_value(), c.esperado.has_value());
        if (y) {
            EXPECT_DOUBLE_EQ(*y, *c.esperado);
        }
    }
}

// One expected bar: the first instant of its month as UTC text and the three amounts stacked in
// it.
struct BarraEsperada {
    const char* mes;
    double pago, aReceber, estimado;
};

// Compares bars with their expectations in order, months included, so a missing empty month fails
// as well as a wrong amount. An ASSERT leaves this function alone, not the test that called it.
void esperarBarras(const QList<ProventosCalc::Barra>& barras, std::initializer_list<BarraEsperada> esperadas)
{
    // The sizes must agree before the loop, which indexes barras by the position in esperadas.
    ASSERT_EQ(barras.size(), qsizetype(esperadas.size()));
    qsizetype i = 0;
    for (const BarraEsperada& e : esperadas) {
        SCOPED_TRACE(e.mes);
        EXPECT_EQ(iso(barras[i].mes), QString::fromLatin1(e.mes));
        EXPECT_DOUBLE_EQ(barras[i].pago, e.pago);
        EXPECT_DOUBLE_EQ(barras[i].aReceber, e.aReceber);
        EXPECT_DOUBLE_EQ(barras[i].estimado, e.estimado);
        ++i;
    }
}

TEST(ProventosCalc, BarrasThreeMonthsAndTheAnnouncedHorizon)
{
    // Three months means the current one and the two before it, here January to March. OLD falls
    // one day before the first bar and its 99 must show up nowhere.
    const QList<EventoProvento> base = {
        evento("A", 10, "2025-01-05"),
        evento("B", 5, "2025-03-01"),
        receber("C", 7, "2025-03-20"),
        evento("OLD", 99, "2024-12-31"),
    };
    esperarBarras(ProventosCalc::barras(base, Periodo::tres, std::nullopt, hoje, {}),
        {
            { "2025-01-01T03:00:00Z", 10, 0, 0 },
            { "2025-02-01T03:00:00Z", 0, 0, 0 },
            { "2025-03-01T03:00:00Z", 5, 7, 0 },
        });

    // An announced payment in May stretches the chart to May. April has no event but still gets a
    // bar of zeros, since the months must be continuous.
    QList<EventoProvento> maio = base;
    maio.append(receber("D", 4, "2025-05-10"));
    esperarBarras(ProventosCalc::barras(maio, Periodo::tres, std::nullopt, hoje, {}),
        {
            { "2025-01-01T03:00:00Z", 10, 0, 0 },
            { "2025-02-01T03:00:00Z", 0, 0, 0 },
            { "2025-03-01T03:00:00Z", 5, 7, 0 },
            { "2025-04-01T03:00:00Z", 0, 0, 0 },
            { "2025-05-01T03:00:00Z", 0, 4, 0 },
        });

    // Beyond the three-month horizon: no bar, and its amount is in none.
    QList<EventoProvento> julho = base;
    // With no estimates the horizon is three months after March, so June would be the last month
    // possible and July is too late.
    julho.append(receber("E", 4, "2025-07-10"));
    esperarBarras(ProventosCalc::barras(julho, Periodo::tres, std::nullopt, hoje, {}),
        {
            { "2025-01-01T03:00:00Z", 10, 0, 0 },
            { "2025-02-01T03:00:00Z", 0, 0, 0 },
            { "2025-03-01T03:00:00Z", 5, 7, 0 },
        });
}

TEST(ProventosCalc, BarrasTwelveMonthsWithEstimates)
{
    // The map goes from the first instant of a month in São Paulo to the amount estimated for it.
    // Its entries probe the two limits, the current month and the horizon, and the rule that a
    // zero does not lengthen the chart.
    QMap<QDateTime, double> estimados;
    estimados.insert(meiaNoiteSP(2025, 12, 1), 30); // extends the chart to December
    estimados.insert(meiaNoiteSP(2026, 1, 1), 0); // zero: adds nothing, extends nothing
    estimados.insert(meiaNoiteSP(2024, 12, 1), 50); // past month: adds nothing
    estimados.insert(meiaNoiteSP(2025, 3, 1), 8); // the current month counts
    estimados.insert(meiaNoiteSP(2026, 6, 1), 70); // beyond the horizon (March 2026)
    // The twelve months start in April 2024, so A lands in the first bar while B, one day earlier,
    // is in none.
    const QList<EventoProvento> eventos = { evento("A", 10, "2024-04-01"), evento("B", 2, "2024-03-31") };

    const QList<ProventosCalc::Barra> b
        = ProventosCalc::barras(eventos, Periodo::doze, std::nullopt, hoje, estimados);
    // Twelve months up to March 2025 plus the nine that the December estimate adds make 21. This
    // has to hold before the fixed indexes below are used: counting from April 2024 as 0, index 8
    // is December 2024 and index 11 is March 2025.
    ASSERT_EQ(b.size(), 21); // April 2024 to December 2025
    EXPECT_EQ(iso(b.first().mes), u"2024-04-01T03:00:00Z"_qs);
    EXPECT_DOUBLE_EQ(b.first().pago, 10);
    EXPECT_EQ(iso(b[8].mes), u"2024-12-01T03:00:00Z"_qs);
    EXPECT_DOUBLE_EQ(b[8].estimado, 0);
    EXPECT_EQ(iso(b[11].mes), u"2025-03-01T03:00:00Z"_qs);
    EXPECT_DOUBLE_EQ(b[11].estimado, 8);
    EXPECT_EQ(iso(b.last().mes), u"2025-12-01T03:00:00Z"_qs);
    EXPECT_DOUBLE_EQ(b.last().estimado, 30);

    // Only the zero estimate after this month: the chart ends at March.
    QMap<QDateTime, double> zero;
    zero.insert(meiaNoiteSP(2025, 6, 1), 0);
    EXPECT_EQ(ProventosCalc::barras(eventos, Periodo::doze, std::nullopt, hoje, zero).size(), 12);

    // The server's window sets the first month.
    const auto servidor
        = ProventosCalc::barras({}, Periodo::doze, comJanela("2024-10-15", "2025-03-14"), hoje, {});
    // The window starts on 15 October, but bars are whole months, so the first is October 2024.
    // The last is still the current month, which gives six bars.
    ASSERT_EQ(servidor.size(), 6);
    EXPECT_EQ(iso(servidor.first().mes), u"2024-10-01T03:00:00Z"_qs);
}

// The server estimates the twelve months after the current one; the longer
// periods draw all of them, so the bars add up to the estimate's total.
TEST(ProventosCalc, BarrasDrawEveryMonthOfTheEstimate)
{
    // Fills April 2025 to March 2026 with 10, 20 and so on up to 120, 780 in total. Distinct
    // amounts make a dropped or shifted month change the sum or the last bar.
    QMap<QDateTime, double> estimados;
    double total = 0;
    for (int i = 1; i <= 12; ++i) {
        const QDate mes = QDate(2025, 3, 1).addMonths(i);
        estimados.insert(meiaNoiteSP(mes.year(), mes.month(), 1), 10 * i);
        total += 10 * i;
    }
    // Both long periods must reach the twelfth month after the current one. The payment on 16
    // March 2026 is more than a year after hoje and still counts, because the horizon is measured
    // in months and not in days.
    for (Periodo periodo : { Periodo::doze, Periodo::tudo }) {
        SCOPED_TRACE(periodo.rawValue().toStdString());
        const QList<ProventosCalc::Barra> b = ProventosCalc::barras(
            { evento("A", 1, "2024-06-10"), receber("B", 4, "2026-03-16") }, periodo, std::nullopt, hoje, estimados);
        ASSERT_FALSE(b.isEmpty());
        EXPECT_EQ(iso(b.last().mes), u"2026-03-01T03:00:00Z"_qs);
        EXPECT_DOUBLE_EQ(b.last().estimado, 120);
        EXPECT_DOUBLE_EQ(b.last().aReceber, 4);
        double desenhado = 0;
        // Adds up what is drawn: an estimate left without a bar would make this fall short of the
        // total.
        for (const ProventosCalc::Barra& barra : b)
            desenhado += barra.estimado;
        EXPECT_DOUBLE_EQ(desenhado, total);
    }
}

TEST(ProventosCalc, BarrasHorizonFollowsThePeriodAndTheEstimates)
{
    // Six months with estimates: announced payments up to September count.
    QMap<QDateTime, double> estimados;
    // One estimate in April is enough to widen the horizon from three months to the period's six,
    // which ends in September.
    estimados.insert(meiaNoiteSP(2025, 4, 1), 1);
    const QList<EventoProvento> eventos = { receber("A", 1, "2025-09-30"), receber("B", 1, "2025-10-01") };
    const auto seis = ProventosCalc::barras(eventos, Periodo::seis, std::nullopt, hoje, estimados);
    // Six months back to October 2024 and six ahead. B, on 1 October 2025, misses the horizon by
    // one day, so the last bar holds A alone.
    ASSERT_EQ(seis.size(), 12); // October 2024 … September 2025
    EXPECT_EQ(iso(seis.first().mes), u"2024-10-01T03:00:00Z"_qs);
    EXPECT_DOUBLE_EQ(seis.last().aReceber, 1);
    // Without estimates the horizon is three months, whatever the period.
    EXPECT_EQ(ProventosCalc::barras(eventos, Periodo::seis, std::nullopt, hoje, {}).size(), 6);
}

TEST(ProventosCalc, BarrasAllHistory)
{
    // No dated event and no estimate: the current month alone.
    esperarBarras(ProventosCalc::barras({ evento("A", 1, nullptr) }, Periodo::tudo, std::nullopt, hoje, {}),
        { { "2025-03-01T03:00:00Z", 0, 0, 0 } });

    // From the month of the earliest payment, announced ones included.
    const auto b = ProventosCalc::barras({ evento("A", 1, "2025-02-10"), receber("B", 2, "2024-12-24") },
        Periodo::tudo, std::nullopt, hoje, {});
    // The announced payment of December 2024 is earlier than the paid one and sets the start. The
    // chart then runs on to the current month, although March has no event.
    esperarBarras(b,
        {
            { "2024-12-01T03:00:00Z", 0, 2, 0 },
            { "2025-01-01T03:00:00Z", 0, 0, 0 },
            { "2025-02-01T03:00:00Z", 1, 0, 0 },
            { "2025-03-01T03:00:00Z", 0, 0, 0 },
        });

    // A bogus old date: only the 600 oldest months get a bar.
    const auto longa
        = ProventosCalc::barras({ evento("A", 1, "1900-01-15") }, Periodo::tudo, std::nullopt, hoje, {});
    // The cap cuts at the recent end: 600 months from January 1900 end in December 1949, so the
    // chart does not reach the current month.
    ASSERT_EQ(longa.size(), 600);
    EXPECT_DOUBLE_EQ(longa.first().pago, 1);
    EXPECT_EQ(Fuso::diaEm(longa.last().mes), QDate(1949, 12, 1));
}

TEST(ProventosCalc, PorClasseMergesSingularAndPlural)
{
    // Every event made here falls inside the window, so the class and the amount are what sets
    // them apart.
    auto comClasse = [](const char* classe, double valor) {
        EventoProvento e = evento("X", valor, "2025-01-10");
        e.classe = texto(classe);
        return e;
    };
    // Singular and plural share one sum under the plural name, and an event with no class joins
    // the shares: 10 + 5 + 1 = 16 for "Ações", 7 + 20 = 27 for "FIIs". "acoes" stays apart, so the
    // match does not fold accents or case. The FII of 31 December 2024 would be inside the
    // fallback window; it is the server's window that keeps its 100 out.
    const QList<ProventosCalc::SomaClasse> r = ProventosCalc::porClasse(
        {
            comClasse("Ação", 10), comClasse("Ações", 5), comClasse(nullptr, 1), comClasse("FII", 7),
            comClasse("FIIs", 20), comClasse("ETF", 3), comClasse("", 2), comClasse("acoes", 4),
            evento("FII", 100, "2024-12-31"), // outside the window
        },
        comJanela("2025-01-01", "2025-12-31"), hoje);
    // Joining name and amount into one text checks the sums and their order, largest first, in one
    // comparison.
    QStringList somas;
    for (const auto& c : r)
        somas.append(c.classe % u'=' % QString::number(c.valor));
    EXPECT_EQ(somas, lista({ "FIIs=27", "Ações=16", "acoes=4", "ETF=3", "=2" }));
}

TEST(ProventosCalc, PeriodoRawValues)
{
    // Raw values are matched exactly: another case or the visible label "12M" gives nothing, so
    // labels can be reworded without touching the raw values.
    EXPECT_EQ(Periodo::deRawValue(u"doze"), Periodo(Periodo::doze));
    EXPECT_EQ(Periodo::deRawValue(u"tudo"), Periodo(Periodo::tudo));
    EXPECT_FALSE(Periodo::deRawValue(u"DOZE"));
    EXPECT_FALSE(Periodo::deRawValue(u"12M"));
    EXPECT_FALSE(Periodo::deRawValue(u""));
    QStringList rotulos;
    for (Periodo p : Periodo::todos())
        rotulos.append(p.rotulo());
    EXPECT_EQ(rotulos, lista({ "3M", "6M", "12M", "All" }));
}

TEST(ProventosCalc, Anos)
{
    // The current year is offered even when no payment falls in it, so the list is not empty.
    EXPECT_EQ(ProventosCalc::anos({}, hoje), QList<int> { 2025 });
    // Announced and undated events give no year.
    EXPECT_EQ(ProventosCalc::anos({ receber("A", 1, "2026-01-01"), evento("B", 1, nullptr) }, hoje),
        QList<int> { 2025 });
    // Years come out once and newest first: two payments in 2023 give one entry, and the date with
    // slashes is read as 1 February 2025. The parentheses around the expected list keep the macro
    // from splitting it at its commas.
    EXPECT_EQ(ProventosCalc::anos(
                  { evento("A", 1, "2023-05-01"), evento("B", 1, "01/02/2025"), evento("C", 1, "2024-12-31"),
                      evento("D", 1, "2023-01-01"), receber("E", 1, "2026-01-01") },
                  hoje),
        (QList<int> { 2025, 2024, 2023 }));

    // The year shown: the chosen one when offered, else the newest offered.
    struct Caso {
        QList<int> anos;
        int escolhido;
        int mostrado;
    };
    // A choice that is not offered gives way to the first entry, the newest. With nothing offered
    // the choice itself stands.
    for (const Caso& c : { Caso { { 2026, 2025, 2023 }, 2025, 2025 }, Caso { { 2026, 2025 }, 2024, 2026 },
             Caso { {}, 2024, 2024 }, Caso { { 2023 }, 2026, 2023 } })
        EXPECT_EQ(ProventosCalc::anoMostrado(c.anos, c.escolhido), c.mostrado);
    EXPECT_EQ(ProventosCalc::nomeCsvAnual(2025), u"proventos-2025.csv"_qs);
}

TEST(ProventosCalc, TabelaAnual)
{
    // A year without payments gives no rows, but the twelve monthly totals are there, as zeros.
    const ProventosCalc::TabelaAnual vazia = ProventosCalc::tabelaAnual({}, 2025);
    EXPECT_TRUE(vazia.linhas.isEmpty());
    EXPECT_EQ(vazia.totaisMes, (std::array<double, 12> {}));

    // BBB3, b and AAA3 (60 + 40) each total 100, which forces the tie to be settled by ticker. The
    // last three events must be ignored: one is still to receive, two belong to the neighbouring
    // years.
    const QList<EventoProvento> eventos = {
        evento("BBB3", 100, "2025-02-10"),
        evento("b", 100, "2025-03-10"), // small letters after capitals
        evento("AAA3", 60, "2025-01-10"),
        evento("AAA3", 40, "2025-12-31"),
        evento("CCC3", 150, "2025-06-01"),
        evento(nullptr, 5, "2025-06-02"),
        receber("CCC3", 1000, "2025-07-01"),
        evento("CCC3", 1000, "2024-12-31"),
        evento("ZZZ3", 2, "2026-01-01"),
    };
    const ProventosCalc::TabelaAnual t = ProventosCalc::tabelaAnual(eventos, 2025);
    QStringList ordem;
    for (const auto& l : t.linhas)
        ordem.append(l.ticker);
    // Rows go from the largest yearly total to the smallest. The payment without a ticker gets a
    // row of its own under a dash instead of being lost, so the monthly totals still match the
    // rows.
    EXPECT_EQ(ordem, lista({ "CCC3", "AAA3", "BBB3", "b", "—" }));
    EXPECT_EQ(t.linhas[1].meses, (std::array<double, 12> { 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40 }));
    EXPECT_EQ(t.linhas[4].meses, (std::array<double, 12> { 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0 }));
    // June is 150 + 5 = 155: the dash row takes part in the totals.
    EXPECT_EQ(t.totaisMes, (std::array<double, 12> { 60, 100, 100, 0, 0, 155, 0, 0, 0, 0, 0, 40 }));
}

TEST(ProventosCalc, CsvAnual)
{
    // Even without payments the header and a total row are written. Adjacent literals are joined
    // before the suffix applies, so the expected text is a single QString.
    EXPECT_EQ(ProventosCalc::csvAnual({}, 2025, false),
        u"Asset;jan;fev;mar;abr;mai;jun;jul;ago;set;out;nov;dez;Total\n"
        "Total;0;0;0;0;0;0;0;0;0;0;0;0;0\n"_qs);

    // The amounts probe the number format. 0.1 + 0.2 is not exactly 0.3 in binary and must still
    // be written 0,3, and the exact tie 0.125 becomes 0,12. The last ticker contains the column
    // separator and line breaks, so it has to be quoted.
    const QList<EventoProvento> eventos = {
        evento("PETR4", 1000, "2025-01-10"),
        evento("ITSA4", 0.1, "2025-02-10"),
        evento("ITSA4", 0.2, "2025-02-20"),
        evento("BAD;TICK\nER\r", 0.125, "2025-03-10"),
    };
    EXPECT_EQ(ProventosCalc::csvAnual(eventos, 2025, false),
        u"Asset;jan;fev;mar;abr;mai;jun;jul;ago;set;out;nov;dez;Total\n"
        "PETR4;1000;0;0;0;0;0;0;0;0;0;0;0;1000\n"
        "ITSA4;0;0,3;0;0;0;0;0;0;0;0;0;0;0,3\n"
        "\"BAD;TICK\nER\r\";0;0;0,12;0;0;0;0;0;0;0;0;0;0,12\n"
        "Total;1000;0,3;0,12;0;0;0;0;0;0;0;0;0;1000,42\n"_qs);

    // A text cell stays one cell, and one that a spreadsheet would run as a
    // formula is kept as text; the first character that is not blank decides.
    struct Caso {
        // A cell whose first non-blank character is =, +, - or @ gets a leading apostrophe and is
        // quoted; quotes inside are doubled. So =HYPERLINK("x") gains the apostrophe, has its two
        // inner quotes doubled, and is wrapped in quotes. In "=1+1" with its own quotes the first
        // character is a quote, so it is doubled and wrapped but gets no apostrophe.
        const char* ticker;
        const char* celula;
    } casos[] = {
        { "PETR4", "PETR4" },
        { "A\"B", "\"A\"\"B\"" },
        { "\"", "\"\"\"\"" },
        { "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"" },
        { "+1", "\"'+1\"" },
        { "-2+3", "\"'-2+3\"" },
        { "@SUM(A1)", "\"'@SUM(A1)\"" },
        { "A=B", "A=B" },
        { "A\u2028B", "\"A\u2028B\"" },
        { " =1+1", "\"' =1+1\"" },
        { "\t+1", "\"'\t+1\"" },
        { "\"=1+1\"", "\"\"\"=1+1\"\"\"" },
        { "\"Petro", "\"\"\"Petro\"" },
    };
    for (const Caso& c : casos) {
        const QString csv = ProventosCalc::csvAnual({ evento(c.ticker, 1, "2025-01-10") }, 2025, false);
        // Takes the line after the header and cuts what follows the ticker: twelve months and the
        // total, each a semicolon and one digit, are 13 × 2 = 26 characters. This works because
        // the amount is 1 and no ticker in the table contains a line feed.
        EXPECT_EQ(csv.section(u'\n', 1, 1).chopped(26), QString::fromUtf8(c.celula)) << c.ticker;
    }

    // With values hidden, zeros and totals are masked too, so the file does not even show in which
    // months something was paid. The ticker stays.
    EXPECT_EQ(ProventosCalc::csvAnual({ evento("PETR4", 1000, "2025-01-10") }, 2025, true),
        u"Asset;jan;fev;mar;abr;mai;jun;jul;ago;set;out;nov;dez;Total\n"
        "PETR4;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••\n"
        "Total;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••;•••\n"_qs);
}

TEST(ProventosCalc, CalendarioGroupsComingPaymentsBySaoPauloDay)
{
    const QList<EventoProvento> eventos = {
        receber("A", 1, "2025-03-20"),
        receber("B", 1, "2025-03-20"),
        evento("PAGO", 1, "2025-03-25"), // paid: not coming
        receber("C", 1, "2025-03-15"), // today
        receber("D", 1, "2025-03-20"),
        receber("E", 1, "2025-03-20"),
        receber("PAST", 1, "2025-03-14"),
        evento("NOSTATUS", 1, "2025-04-01", nullptr),
    };
    // Five announced payments fall on or after today, one more than the limit. They are taken by
    // day and then in input order, so C comes first and E, the last of 20 March, is cut. Today
    // counts as coming; yesterday does not.
    const auto dias = ProventosCalc::calendario(eventos, hoje, 4);
    ASSERT_EQ(dias.size(), 2);
    EXPECT_EQ(iso(dias[0].dia), u"2025-03-15T03:00:00Z"_qs);
    EXPECT_EQ(tickers(dias[0].eventos), lista({ "C" }));
    EXPECT_EQ(iso(dias[1].dia), u"2025-03-20T03:00:00Z"_qs);
    EXPECT_EQ(tickers(dias[1].eventos), lista({ "A", "B", "D" }));

    // The limit counts events, not days.
    const QList<EventoProvento> mesmoDia = { receber("A", 1, "2025-04-01"), receber("B", 1, "2025-04-01"),
        receber("C", 1, "2025-04-01"), receber("D", 1, "2025-04-01") };
    const auto tres = ProventosCalc::calendario(mesmoDia, hoje, 3);
    ASSERT_EQ(tres.size(), 1);
    EXPECT_EQ(tickers(tres[0].eventos), lista({ "A", "B", "C" }));
    // A limit of zero or below gives an empty calendar instead of meaning "no limit".
    EXPECT_TRUE(ProventosCalc::calendario(mesmoDia, hoje, 0).isEmpty());
    EXPECT_TRUE(ProventosCalc::calendario(mesmoDia, hoje, -1).isEmpty());
}

TEST(ProventosCalc, DoAtivo)
{
    // The events are out of order and mix letter cases on purpose: the ticker must match
    // regardless of case, and the sorting must come from doAtivo. The amounts differ so that they
    // can identify events whose tickers look alike.
    EventoProvento semData = evento("petr4", 3, nullptr);
    EventoProvento comYoc = evento("PETR4", 10, "2025-01-10");
    comYoc.yoc_evento = 0.4;
    EventoProvento comYoc2 = evento("PETR4", 20, "2024-06-10");
    comYoc2.yoc_evento = 0.6;
    EventoProvento antigoComYoc = evento("PETR4", 50, "2023-06-10");
    antigoComYoc.yoc_evento = 9;
    const QList<EventoProvento> eventos = {
        semData,
        comYoc2,
        antigoComYoc,
        comYoc,
        receber("Petr4", 7, "2025-04-10"),
        receber("PETR4", 8, "2025-03-20"),
        evento("VALE3", 100, "2025-01-10"),
    };
    const ProventosCalc::ProventosDoAtivo r
        = ProventosCalc::doAtivo(eventos, u"petr4"_qs, std::nullopt, hoje);
    // Paid events come newest first, with the undated one at the end.
    EXPECT_EQ(tickers(r.pagos), lista({ "PETR4", "PETR4", "PETR4", "petr4" }));
    EXPECT_EQ(r.pagos[0].valor_total, 10);
    EXPECT_EQ(r.pagos[1].valor_total, 20);
    EXPECT_EQ(r.pagos[2].valor_total, 50);
    ASSERT_EQ(r.proximos.size(), 2);
    // Coming events run the other way, nearest first: 20 March before 10 April.
    EXPECT_EQ(r.proximos[0].valor_total, 8);
    EXPECT_EQ(r.proximos[1].valor_total, 7);
    EXPECT_DOUBLE_EQ(r.total12m, 30); // older and undated payments are outside the window
    ASSERT_TRUE(r.yoc);
    // 0.4 + 0.6 from the two payments inside the window; the 9 from 2023 stays out, as its amount
    // does in the total.
    EXPECT_DOUBLE_EQ(*r.yoc, 1.0);

    const auto semYoc
        = ProventosCalc::doAtivo({ evento("ITSA4", 5, "2025-01-10") }, u"ITSA4"_qs, std::nullopt, hoje);
    EXPECT_DOUBLE_EQ(semYoc.total12m, 5);
    // Without yields the result is absent, not zero, while the total is still computed.
    EXPECT_FALSE(semYoc.yoc);
    const auto nada = ProventosCalc::doAtivo(eventos, u"XPTO11"_qs, std::nullopt, hoje);
    // An unknown ticker gives an empty result equal to a default-built one.
    EXPECT_EQ(nada, ProventosCalc::ProventosDoAtivo {});
}

// With the server's per-asset figures, the asset's yield on cost is the one
// Top payers lists for it (what it paid ÷ what it cost), not the sum of its
// payments' own yields; an asset the list leaves out has none.
TEST(ProventosCalc, DoAtivoTakesTheYieldOnCostTopPayersShows)
{
    EventoProvento a = evento("PETR4", 300, "2025-01-10");
    a.yoc_evento = 5.5;
    EventoProvento b = evento("PETR4", 247, "2024-10-10");
    b.yoc_evento = 6.25;
    EventoProvento c = evento("VALE3", 40, "2024-10-10");
    c.yoc_evento = 1;
    const QList<EventoProvento> eventos = { a, b, c };
    Resumo resumo = comJanela("2024-04-01", "2025-03-15");
    // The first row follows from 547 / 2894.18 = 18.9 %, and 547 is also the sum of the two
    // payments, 300 + 247. Its ticker is in small letters to check that the match ignores case.
    resumo.por_ativo = QList<Resumo::PorAtivo> {
        { u"petr4"_qs, 547, 2894.18, 18.9 },
        { u"VALE3"_qs, 0, 100, 40 }, // nothing paid: Top payers leaves it out
    };
    ProventosResposta resposta;
    resposta.eventos = eventos;
    resposta.resumo = resumo;

    const auto petr4 = ProventosCalc::doAtivo(eventos, u"PETR4"_qs, resumo, hoje);
    EXPECT_DOUBLE_EQ(petr4.total12m, 547);
    ASSERT_TRUE(petr4.yoc);
    EXPECT_DOUBLE_EQ(*petr4.yoc, 18.9);
    // The two functions live in separate modules but show the same asset, so their figures are
    // compared with each other and not just with constants.
    const QList<ProventosTela::Pagador> pagadores = ProventosTela::pagadores(resposta, hoje);
    ASSERT_EQ(pagadores.size(), 1);
    EXPECT_EQ(pagadores.first().yoc, petr4.yoc);
    EXPECT_DOUBLE_EQ(pagadores.first().pago, petr4.total12m);
    // VALE3 has a payment with a yield inside the window, yet the result is absent: once the list
    // is there, the events are not used as a substitute.
    EXPECT_FALSE(ProventosCalc::doAtivo(eventos, u"VALE3"_qs, resumo, hoje).yoc);

    // Without the list, its payments' yields add up as before.
    const auto semLista = ProventosCalc::doAtivo(eventos, u"PETR4"_qs, comJanela("2024-04-01", "2025-03-15"), hoje);
    ASSERT_TRUE(semLista.yoc);
    // 5.5 + 6.25, the sum of the two payments' own yields.
    EXPECT_DOUBLE_EQ(*semLista.yoc, 11.75);
}

TEST(ProventosCalc, DoMesTakesTheWholeMonthLargestFirst)
{
    const QList<EventoProvento> eventos = {
        evento("A", 5, "2025-02-01"),
        receber("B", 9, "2025-02-28"),
        evento("C", 5, "2025-02-14"),
        evento("D", std::nullopt, "2025-02-10"),
        evento("E", 50, "2025-03-01"),
        evento("F", 50, "2025-01-31"),
    };
    // Paid and announced events are listed together. A and C tie at 5 and stay in date order, and
    // D, which has no amount, is kept at the end rather than dropped.
    EXPECT_EQ(tickers(ProventosCalc::doMes(eventos, utc(2025, 2, 15, 20))), lista({ "B", "A", "C", "D" }));
    // 23:00 on 31 January in São Paulo is February in UTC: still January.
    EXPECT_EQ(tickers(ProventosCalc::doMes(eventos, utc(2025, 2, 1, 2))), lista({ "F" }));
}

} // namespace ProventosCalcTest
