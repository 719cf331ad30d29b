/*
 * Checks what the payments screen shows: which events are still to receive, the filters and
 * search, captions and dates in words, the tax rate on JCP, the calendar panel, the top payers and
 * the growth badge. The flow is the same throughout: build events or a server summary, call a
 * ProventosTela function with the fixed hoje, and compare tickers, text or figures. Several
 * functions choose between the server's summary and the events, and the tests fix which source
 * wins. Since hoje is in January, the neighbouring year is close, which shows when a caption must
 * name the year.
 */
#include "Calculos/ProventosTela.h"

#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace ProventosTelaTest {

using namespace ProventosTeste;
using ProventosTela::Prazo;
using ProventosTela::Situacao;
using Resumo = ProventosResposta::Resumo;

// 15 January 2025, noon in São Paulo.
const QDateTime hoje = utc(2025, 1, 15, 15);

// Adds the type and the record date to what evento builds. Note the order: here the status comes
// before the payment date, while evento takes the date first. A null pointer leaves the field out.
EventoProvento completo(const char* ticker, const char* tipo, const char* status, const char* pagto,
    const char* com = nullptr, std::optional<double> valor = 10)
{
    EventoProvento e = evento(ticker, valor, pagto, status);
    e.tipo = texto(tipo);
    e.data_com = texto(com);
    return e;
}

TEST(ProventosTela, AReceberAndItsTotal)
{
    // To be listed, an event must be announced, dated today or later and worth more than zero. The
    // two events of today are written in different date formats and must land on the same day, in
    // input order.
    const QList<EventoProvento> eventos = {
        receber("LATER", 5, "2025-02-01"),
        receber("TODAY", 7, "2025-01-15"),
        receber("YESTERDAY", 100, "2025-01-14"),
        receber("ZERO", 0, "2025-01-20"),
        receber("NOVALUE", std::nullopt, "2025-01-20"),
        evento("PAID", 100, "2025-01-20"),
        receber("TODAY2", 3, "15/01/2025"),
        receber("NODATE", 100, nullptr),
    };
    EXPECT_EQ(tickers(ProventosTela::aReceber(eventos, hoje)), lista({ "TODAY", "TODAY2", "LATER" }));
    // Yesterday's announced payment is missing from the list, but its status is still "to
    // receive": the date filters the list and does not turn the event into a paid one.
    EXPECT_EQ(ProventosTela::situacao(eventos[2], hoje), Situacao::aReceber);

    ProventosResposta r;
    r.resumo = Resumo {};
    r.resumo->total_a_receber = 500;
    EXPECT_DOUBLE_EQ(ProventosTela::totalAReceber(r, hoje), 500); // no events: the server's figure
    r.eventos = { evento("PAID", 100, "2025-01-20") };
    // As soon as there are events, they decide. The single paid event leaves nothing to receive,
    // so the total is 0 and the server's 500 is ignored.
    EXPECT_DOUBLE_EQ(ProventosTela::totalAReceber(r, hoje), 0);
    r.eventos = eventos;
    // 7 + 3 + 5, the same three events that aReceber lists.
    EXPECT_DOUBLE_EQ(ProventosTela::totalAReceber(r, hoje), 15);
    EXPECT_DOUBLE_EQ(ProventosTela::totalAReceber(ProventosResposta {}, hoje), 0);
}

TEST(ProventosTela, LegendaProximo)
{
    // The caption joins ticker, type and date; a missing or blank part disappears together with
    // its separator. The year is written only when it is not that of hoje, so February 2026 has
    // one and March 2025 does not.
    struct Caso {
        EventoProvento evento;
        const char* texto;
    } casos[] = {
        { completo("PETR4", "dividendo", "receber", "2025-01-20"), "PETR4 · Dividend · 20 jan" },
        { completo("ITSA4", "JCP", "receber", "2026-02-05"), "ITSA4 · JCP · 5 fev 2026" },
        { completo(nullptr, nullptr, "receber", "2025-03-01"), "1 mar" },
        { completo("", "  ", "receber", "2025-03-01"), "1 mar" },
        { completo("HGLG11", "rendimento", "receber", nullptr), "HGLG11 · Fund income" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ProventosTela::legendaProximo(c.evento, hoje), QString::fromUtf8(c.texto));
}

TEST(ProventosTela, Contem)
{
    // Both day ranges reach backwards and forwards and include their last day: 60 days from 15
    // January 2025 are 16 November 2024 and 16 March 2025, and one day more is outside. The paid
    // filter ignores the date and leaves out "receber", so an event with neither status nor date
    // passes it, although situacao calls such an event "to receive".
    struct Caso {
        const char* nome;
        EventoProvento evento;
        bool esteMes, dias60, dias90, pagos;
    } casos[] = {
        { "first day of the month", evento("A", 1, "2025-01-01"), true, true, true, true },
        { "last day of the month, announced", receber("A", 1, "2025-01-31"), true, true, true, false },
        { "60 days before", evento("A", 1, "2024-11-16"), false, true, true, true },
        { "61 days before", evento("A", 1, "2024-11-15"), false, false, true, true },
        { "60 days after", receber("A", 1, "2025-03-16"), false, true, true, false },
        { "61 days after", receber("A", 1, "2025-03-17"), false, false, true, false },
        { "90 days before", evento("A", 1, "2024-10-17"), false, false, true, true },
        { "91 days before", evento("A", 1, "2024-10-16"), false, false, false, true },
        { "same month last year", evento("A", 1, "2024-01-15"), false, false, false, true },
        { "no status, no date", evento("A", 1, nullptr, nullptr), false, false, false, true },
        { "announced without a date", receber("A", 1, nullptr), false, false, false, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ProventosTela::contem(Prazo::esteMes, c.evento, hoje), c.esteMes);
        EXPECT_EQ(ProventosTela::contem(Prazo::dias60, c.evento, hoje), c.dias60);
        EXPECT_EQ(ProventosTela::contem(Prazo::dias90, c.evento, hoje), c.dias90);
        EXPECT_EQ(ProventosTela::contem(Prazo::pagos, c.evento, hoje), c.pagos);
    }
}

TEST(ProventosTela, EventosFilterSearchAndOrder)
{
    // The two PETR4 events differ in that one has no date. VALE3 carries "petr" as its type and a
    // record date earlier than its payment date, to show that neither the search nor the order
    // uses those fields.
    const QList<EventoProvento> eventos = {
        completo("PETR4", "Dividendo", "pago", "2025-01-05"),
        completo("petr3", "JCP", "pago", "2025-01-10"),
        completo("VALE3", "petr", "pago", "2025-01-12", "2025-01-02"), // the type is not searched
        completo("PETR4", "JCP", "pago", nullptr),
        completo("ITUB4", "JCP", "pago", "2025-01-10"),
        completo("SANB11", "JCP", "receber", "2025-01-20"),
    };
    // The search text is trimmed and compared without regard to case. Newest comes first, and the
    // undated event goes last.
    EXPECT_EQ(tickers(ProventosTela::eventos(eventos, Prazo::pagos, hoje, u" petr\t"_qs)),
        lista({ "petr3", "PETR4", "PETR4" }));
    // A search of nothing but blanks filters nothing. petr3 and ITUB4 share a day and keep their
    // input order.
    EXPECT_EQ(tickers(ProventosTela::eventos(eventos, Prazo::pagos, hoje, u"  "_qs)),
        lista({ "VALE3", "petr3", "ITUB4", "PETR4", "PETR4" }));
    // The month filter lets the announced SANB11 in and drops the undated PETR4.
    EXPECT_EQ(tickers(ProventosTela::eventos(eventos, Prazo::esteMes, hoje, QString())),
        lista({ "SANB11", "VALE3", "petr3", "ITUB4", "PETR4" }));
    // Dates are not searched either: typing a year finds nothing.
    EXPECT_TRUE(ProventosTela::eventos(eventos, Prazo::esteMes, hoje, u"2025"_qs).isEmpty());
}

TEST(ProventosTela, TipoPorExtenso)
{
    // Blanks around the type, its case and the plural make no difference for known types. An
    // unknown type is kept in its own language with a capital first letter and the rest in small
    // letters, so "SUBSCRIÇÃO" becomes "Subscrição".
    struct Caso {
        const char* tipo;
        const char* texto;
    } casos[] = {
        { "JCP", "JCP" },
        { "jcp", "JCP" },
        { "Juros sobre capital próprio", "JCP" },
        { "dividendo", "Dividend" },
        { "DIVIDENDOS", "Dividend" },
        { "  rendimentos\t", "Fund income" },
        { "Rendimento", "Fund income" },
        { "Amortização", "Amortization" },
        { "bonificação", "Bonus" },
        { "restituição de capital", "Restituição de capital" },
        { "SUBSCRIÇÃO", "Subscrição" },
        { "", "" },
        { " \t", "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ProventosTela::tipoPorExtenso(QString::fromUtf8(c.tipo)), QString::fromUtf8(c.texto))
            << c.tipo;
}

TEST(ProventosTela, Situacao)
{
    // An explicit "pago" or "receber" beats the date, as the 2030 and 2020 rows show. Otherwise
    // the date decides: before today is paid, while today or no date at all is to receive. The
    // "PAGO" row has a past date, which alone would give the same answer.
    struct Caso {
        EventoProvento evento;
        Situacao esperada;
    } casos[] = {
        { evento("A", 1, "2030-01-01", "pago"), Situacao::pago },
        { evento("A", 1, "2020-01-01", "receber"), Situacao::aReceber },
        { evento("A", 1, "2025-01-14", nullptr), Situacao::pago },
        { evento("A", 1, "2025-01-15", "estimado"), Situacao::aReceber },
        { evento("A", 1, nullptr, nullptr), Situacao::aReceber },
        { evento("A", 1, "2025-01-14", "PAGO"), Situacao::pago },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ProventosTela::situacao(c.evento, hoje), c.esperada)
            << c.evento.data_pagto.value_or(u"-"_qs).toStdString();
    // The enumerator is wrapped in a Situacao object because the label is a method of that type.
    EXPECT_EQ(Situacao(Situacao::pago).rotulo(), u"Paid"_qs);
    EXPECT_EQ(Situacao(Situacao::aReceber).rotulo(), u"To receive"_qs);
}

TEST(ProventosTela, DatasPorExtensoAndSemPartir)
{
    // A paid event shows its payment date alone, even when a record date is known; an announced
    // one shows both. A record date that cannot be read is left out without a trace in the text.
    EXPECT_EQ(ProventosTela::datasPorExtenso(completo("A", "JCP", "pago", nullptr), hoje), QString());
    EXPECT_EQ(ProventosTela::datasPorExtenso(completo("A", "JCP", "pago", "2024-12-30", "2024-12-01"), hoje),
        u"paid on 30 de dezembro de 2024"_qs);
    // Announced with only the record date: the payment date falls back to it.
    EXPECT_EQ(ProventosTela::datasPorExtenso(completo("A", "JCP", "receber", nullptr, "2025-02-10"), hoje),
        u"record date 10 de fevereiro · pays 10 de fevereiro"_qs);
    EXPECT_EQ(ProventosTela::datasPorExtenso(completo("A", "JCP", "receber", "2025-03-01", "bad"), hoje),
        u"pays 1 de março"_qs);

    // Spaces inside a part become non-breaking, and so does the one before the dot. The ordinary
    // space after the dot is the one place where the line may wrap, so a date is not torn apart.
    EXPECT_EQ(ProventosTela::semPartir(u"record date 10 de fevereiro · pays 1 de março"_qs),
        QString::fromUtf8("record\u00A0date\u00A010\u00A0de\u00A0fevereiro\u00A0\u00B7 "
                          "pays\u00A01\u00A0de\u00A0mar\u00E7o"));
    EXPECT_EQ(ProventosTela::semPartir(u"paid on 5 de janeiro"_qs),
        QString::fromUtf8("paid\u00A0on\u00A05\u00A0de\u00A0janeiro"));
    EXPECT_EQ(ProventosTela::semPartir(QString()), QString());
}

TEST(ProventosTela, DetalheEvento)
{
    // With no withheld amount on the event, the 15% comes from the year of the record date, 2024.
    EventoProvento jcp = completo("ITSA4", "JCP", "pago", "2025-01-10", "2024-12-30");
    EXPECT_EQ(
        ProventosTela::detalheEvento(jcp, hoje), u"record date 30 dez 2024 · paid 10 jan · net of 15%"_qs);
    // The status alone now changes "paid" to "pays", although the date is already past. The rate
    // comes from the amounts: 17.4 of 100 goes to the nearest half point and is written 17,5.
    jcp.status = u"receber"_qs;
    jcp.valor_bruto = 100;
    jcp.ir_retido = 17.4;
    EXPECT_EQ(
        ProventosTela::detalheEvento(jcp, hoje), u"record date 30 dez 2024 · pays 10 jan · net of 17,5%"_qs);
    // Without a status, the past date makes it paid. A dividend gets no tax part.
    EXPECT_EQ(ProventosTela::detalheEvento(completo("PETR4", "Dividendo", nullptr, "2025-01-10"), hoje),
        u"paid 10 jan"_qs);
    EXPECT_EQ(
        ProventosTela::detalheEvento(completo("PETR4", "Dividendo", nullptr, nullptr), hoje), QString());
}

TEST(ProventosTela, AliquotaJCP)
{
    // The withheld share comes first, rounded to half points: 16.24 doubled is 32.48, which rounds
    // to 32 and gives 16; 16.25 doubled is 32.5, which rounds to 33 and gives 16.5. With nothing
    // withheld the year decides, taken from the record date and then from the payment date: 15 up
    // to 2025, 17.5 in 2026. The type must be exactly "JCP" in either case, stricter than
    // tipoPorExtenso, which also accepts the written-out name.
    struct Caso {
        const char* nome;
        const char* tipo;
        std::optional<double> bruto, ir;
        const char* com;
        const char* pagto;
        std::optional<double> esperada;
    } casos[] = {
        { "withheld 15 of 100", "JCP", 100, 15, nullptr, nullptr, 15.0 },
        { "17.4 of 100 to the half point", "JCP", 100, 17.4, nullptr, nullptr, 17.5 },
        { "16.24 of 100", "JCP", 100, 16.24, nullptr, nullptr, 16.0 },
        { "16.25 of 100: half away from zero", "JCP", 100, 16.25, nullptr, nullptr, 16.5 },
        { "nothing withheld: record date year", "JCP", 100, 0, "2025-12-30", "2026-01-15", 15.0 },
        { "no record date: payment year", "JCP", 100, 0, nullptr, "2026-01-15", 17.5 },
        { "unreadable record date: payment year", "jcp", std::nullopt, std::nullopt, "2025-13-01",
            "2026-01-15", 17.5 },
        { "lower case counts", "jcp", std::nullopt, std::nullopt, "2024-05-01", nullptr, 15.0 },
        { "written out gets no rate", "Juros sobre capital próprio", 100, 15, nullptr, nullptr,
            std::nullopt },
        { "blanks around get no rate", " JCP", 100, 15, nullptr, nullptr, std::nullopt },
        { "dividends", "Dividendo", 100, 15, nullptr, nullptr, std::nullopt },
        { "no type", nullptr, 100, 15, nullptr, nullptr, std::nullopt },
        { "no dates", "JCP", std::nullopt, std::nullopt, nullptr, nullptr, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EventoProvento e = completo("A", c.tipo, "pago", c.pagto, c.com);
        e.valor_bruto = c.bruto;
        e.ir_retido = c.ir;
        // Comparing the optionals directly is exact, which is fine here because multiples of 0.5
        // have an exact binary form.
        EXPECT_EQ(ProventosTela::aliquotaJCP(e), c.esperada);
    }
}

TEST(ProventosTela, LegendaIR)
{
    // 23:59 on 31 December 2025 in São Paulo is already 2026 in UTC.
    EXPECT_EQ(ProventosTela::legendaIR(utc(2026, 1, 1, 2, 59)), u"15% withheld at source"_qs);
    // One minute later it is midnight in São Paulo and the new rate applies.
    EXPECT_EQ(ProventosTela::legendaIR(utc(2026, 1, 1, 3, 0)), u"17.5% since 2026"_qs);
}

TEST(ProventosTela, CalendarioPainel)
{
    // The panel joins two lists: what was paid this month before today, oldest first, and then
    // what is coming from today on. TODAYPAID is in neither, being paid but not before today, and
    // ZERO is dropped for having no amount.
    const QList<EventoProvento> eventos = {
        evento("PAID10", 1, "2025-01-10"),
        evento("PAID02", 1, "2025-01-02"),
        evento("NOSTATUS", 1, "2025-01-03", nullptr), // dated before today: paid
        evento("ZERO", 0, "2025-01-04"),
        evento("LASTMONTH", 1, "2024-12-31"),
        receber("LATE", 1, "2025-01-05"), // announced, still waiting: neither part
        evento("TODAYPAID", 1, "2025-01-15"),
        receber("SOON", 1, "2025-01-20"),
        receber("TODAY", 1, "2025-01-15"),
        receber("LATER", 1, "2025-02-20"),
    };
    // "TODAYPAID" is "pago" and so not coming; the limit cuts the coming ones only.
    EXPECT_EQ(tickers(ProventosTela::calendarioPainel(eventos, hoje, 2)),
        lista({ "PAID02", "NOSTATUS", "PAID10", "TODAY", "SOON" }));
    // With a limit of zero the paid part remains whole.
    EXPECT_EQ(tickers(ProventosTela::calendarioPainel(eventos, hoje, 0)),
        lista({ "PAID02", "NOSTATUS", "PAID10" }));
}

TEST(ProventosTela, PagadoresFromTheServerSummary)
{
    // ZZZ has the largest payment of the test but must not appear: rows in the server's summary
    // take the place of the events.
    ProventosResposta r;
    r.eventos = { evento("ZZZ", 999, "2025-01-10") };
    r.resumo = Resumo {};
    r.resumo->por_ativo = QList<Resumo::PorAtivo> {
        { u"ABC3"_qs, 300, std::nullopt, 5.5 },
        { u"aaa4"_qs, 300, std::nullopt, std::nullopt },
        { u"NADA3"_qs, 0, std::nullopt, 1 },
        { u"SEM3"_qs, std::nullopt, std::nullopt, 1 },
    };
    // Tickers are put in capitals, which also settles the tie at 300 in favour of AAA4. Rows with
    // a zero or missing amount are dropped. Without a server total, the share is taken over the
    // listed rows: 300 of 600 is 50 %.
    const QList<ProventosTela::Pagador> esperado = {
        { u"AAA4"_qs, 300, 50, std::nullopt },
        { u"ABC3"_qs, 300, 50, 5.5 },
    };
    EXPECT_EQ(ProventosTela::pagadores(r, hoje), esperado);

    r.resumo->total_pago_12m = 1200;
    // When the server gives its own total, that is the base: 300 of 1200.
    EXPECT_EQ(ProventosTela::pagadores(r, hoje)[0].pctTotal, 25);

    // Server rows none of which paid: no row, and no fallback to the events.
    r.resumo->por_ativo = QList<Resumo::PorAtivo> { { u"NADA3"_qs, 0, std::nullopt, 1 } };
    EXPECT_TRUE(ProventosTela::pagadores(r, hoje).isEmpty());
}

TEST(ProventosTela, PagadoresFromTheEvents)
{
    ProventosResposta r;
    // The four payments inside the window add up to 65: BBB3 has 10 + 20, AAA3 has 30, and 5 has
    // no ticker and goes under a dash. OLD3 is too old and CCC3 is not yet paid.
    r.eventos = {
        evento("BBB3", 10, "2025-01-10"),
        evento("AAA3", 30, "2024-12-10"),
        evento("BBB3", 20, "2024-11-10"),
        evento(nullptr, 5, "2024-11-10"),
        evento("OLD3", 500, "2023-11-10"),
        receber("CCC3", 500, "2025-01-20"),
    };
    const QList<ProventosTela::Pagador> esperado = {
        { u"AAA3"_qs, 30, 30.0 / 65 * 100, std::nullopt },
        { u"BBB3"_qs, 30, 30.0 / 65 * 100, std::nullopt },
        { u"—"_qs, 5, 5.0 / 65 * 100, std::nullopt },
    };
    EXPECT_EQ(ProventosTela::pagadores(r, hoje), esperado);
    r.resumo = Resumo {};
    // An empty list counts as no list. This differs from a list with rows that paid nothing, which
    // leaves the result empty.
    r.resumo->por_ativo = QList<Resumo::PorAtivo> {}; // empty: the events decide
    EXPECT_EQ(ProventosTela::pagadores(r, hoje).size(), 3);
    EXPECT_TRUE(ProventosTela::pagadores(ProventosResposta {}, hoje).isEmpty());
}

TEST(ProventosTela, SeloCrescimento)
{
    // Sets just the two totals that the badge compares; leaving one out stands for a server that
    // did not send it.
    auto resumo = [](std::optional<double> atual, std::optional<double> anterior) {
        Resumo r;
        r.total_pago_12m = atual;
        r.total_pago_12m_anterior = anterior;
        return std::optional<Resumo>(r);
    };
    // (1125 − 1000) / 1000 is 12.5 %. The text rounds it to 13, while the value keeps the
    // fraction.
    const auto alta = ProventosTela::seloCrescimento(resumo(1125, 1000), false);
    ASSERT_TRUE(alta);
    EXPECT_EQ(alta->texto, u"▲ 13% over the previous 12 months (R$ 1.000)"_qs);
    EXPECT_DOUBLE_EQ(alta->valor, 12.5);

    // The direction is in the arrow, so the text has no minus sign although the value is −20.
    // Hiding values masks the amount and leaves the percentage visible.
    const auto baixa = ProventosTela::seloCrescimento(resumo(800, 1000), true);
    ASSERT_TRUE(baixa);
    EXPECT_EQ(baixa->texto, u"▼ 20% over the previous 12 months (R$ •••)"_qs);
    EXPECT_DOUBLE_EQ(baixa->valor, -20);

    // No change gets neither arrow.
    const auto igual = ProventosTela::seloCrescimento(resumo(1000, 1000), false);
    ASSERT_TRUE(igual);
    EXPECT_EQ(igual->texto, u"0% over the previous 12 months (R$ 1.000)"_qs);
    EXPECT_DOUBLE_EQ(igual->valor, 0);

    // There is no badge without both totals, nor when the earlier one is zero or negative, since a
    // percentage over it would be undefined or misleading.
    EXPECT_FALSE(ProventosTela::seloCrescimento(std::nullopt, false));
    EXPECT_FALSE(ProventosTela::seloCrescimento(resumo(std::nullopt, 1000), false));
    EXPECT_FALSE(ProventosTela::seloCrescimento(resumo(1000, std::nullopt), false));
    EXPECT_FALSE(ProventosTela::seloCrescimento(resumo(1000, 0), false));
    EXPECT_FALSE(ProventosTela::seloCrescimento(resumo(1000, -5), false));
}

TEST(ProventosTela, PrazoRawValuesAndLabels)
{
    QStringList raw, rotulos;
    for (Prazo p : Prazo::todos()) {
        raw.append(p.rawValue());
        rotulos.append(p.rotulo());
        // Each raw value must lead back to the entry it came from, so a stored one can be
        // restored.
        EXPECT_EQ(Prazo::deRawValue(p.rawValue()), p);
    }
    EXPECT_EQ(raw, lista({ "esteMes", "dias60", "dias90", "pagos" }));
    EXPECT_EQ(rotulos, lista({ "This month", "60 days", "90 days", "Paid" }));
    // The match is exact, so a different capital letter finds nothing.
    EXPECT_FALSE(Prazo::deRawValue(u"EsteMes"));
}

} // namespace ProventosTelaTest
