/*
 * Checks the wording, rounding, masking, layout and selection rules behind the payments page by
 * calling class-level functions with plain values and comparing what they return, with no window
 * or widget created. The tests share one fixed clock, so windows, due dates and captions do not
 * depend on the day of the run. Event builders supply the input, and several tests walk a table of
 * cases whose name or values are printed on failure. Where a function takes a flag for hidden
 * amounts, the same input is run both ways to show which parts are masked and which stay readable.
 */
#include "Calculos/ProventosTela.h"
#include "Proventos/BarrasProventos.h"
#include "Proventos/CabecalhoProventos.h"
#include "Proventos/CartaoEventos.h"
#include "Proventos/CartaoPagadores.h"
#include "Proventos/PorClasse.h"
#include "Proventos/ProventosPage.h"
#include "Proventos/TabelaAnual.h"

#include "ProventosTeste.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using namespace ProventosTeste;
using ProventosCalc::Barra;
using Resumo = ProventosResposta::Resumo;

// Monday 16 March 2026, noon in São Paulo.
const QDateTime hoje = utc(2026, 3, 16, 15);

// Takes the event by value, so a builder's result can be changed inline and returned without
// touching another copy.
EventoProvento comTipo(EventoProvento e, const char* tipo)
{
    e.tipo = texto(tipo);
    return e;
}

TEST(TextosProventos, TheFiveFiguresOfTheHeader)
{
    using N = CabecalhoProventos::Numero;
    // Taken from the function for the same clock, so the test checks that the caption is passed
    // through, not how it is worded.
    const QString ir = ProventosTela::legendaIR(hoje);

    // Nothing to show: every figure keeps its label and caption.
    EXPECT_EQ(CabecalhoProventos::numeros({}, {}, hoje, false),
        (QList<N> { { u"Yield on cost"_qs, u"—"_qs, u"received in 12 months ÷ amount invested"_qs, Conceito::yoc },
            { u"To receive"_qs, u"R$ 0,00"_qs, u"0 announced events"_qs, std::nullopt },
            { u"Next payment"_qs, u"—"_qs, u"nothing announced"_qs, std::nullopt },
            { u"Next 12 months"_qs, u"—"_qs, u"server estimate"_qs, Conceito::estimativa },
            { u"Tax withheld on JCP"_qs, u"—"_qs, ir, std::nullopt } }));

    ProventosResposta p;
    // Only the first two count as still to receive: 100 + 50 = 150. OLD3 is unpaid but its date,
    // 13 March, is before today, and PAGO3 is already paid. PETR4 is listed second yet is due
    // first, so the next payment cannot simply be the first in the list.
    p.eventos = { receber("ITSA4", 100, "2026-04-05"), comTipo(receber("PETR4", 50, "2026-03-20"), "JCP"),
        receber("OLD3", 70, "2026-03-13"), evento("PAGO3", 900, "2026-03-02") };
    // The summary is optional and must be given a value before its fields are reached through the
    // arrow.
    p.resumo = Resumo {};
    p.resumo->jcp_ir_12m = 12.5;
    EstimativaProventos::Resultado projecao;
    projecao.total = 2756.4;
    // An empty item is enough: its presence makes the total count as an estimate, while the amount
    // shown comes from the total.
    projecao.itens.append(EstimativaProventos::Item {});
    const QList<N> n = CabecalhoProventos::numeros(p, projecao, hoje, false);
    EXPECT_EQ(n.at(1), (N { u"To receive"_qs, u"R$ 150,00"_qs, u"2 announced events"_qs, std::nullopt }));
    // The soonest payment still to come.
    EXPECT_EQ(n.at(2),
        (N { u"Next payment"_qs, u"R$ 50,00"_qs, ProventosTela::legendaProximo(p.eventos.at(1), hoje), std::nullopt }));
    EXPECT_EQ(n.at(3).valor, u"≈ R$ 2.756"_qs);
    EXPECT_EQ(n.at(4).valor, u"R$ 12,50"_qs);

    // Hidden: every amount, none of the rest.
    const QList<N> oculto = CabecalhoProventos::numeros(p, projecao, hoje, true);
    // Masking keeps the currency sign, and the "≈" of the estimate, so a hidden figure still shows
    // what kind of amount it is. Event counts are not amounts and stay readable.
    EXPECT_EQ(oculto.at(1).valor, u"R$ •••"_qs);
    EXPECT_EQ(oculto.at(1).legenda, u"2 announced events"_qs);
    EXPECT_EQ(oculto.at(2).valor, u"R$ •••"_qs);
    EXPECT_EQ(oculto.at(3).valor, u"≈ R$ •••"_qs);
    EXPECT_EQ(oculto.at(4).valor, u"R$ •••"_qs);

    // A total with no items is no estimate.
    projecao.itens.clear();
    // The total is still 2756.4 here, so the dash comes from the empty item list alone.
    EXPECT_EQ(CabecalhoProventos::numeros(p, projecao, hoje, false).at(3).valor, u"—"_qs);
    // The singular is used for exactly one event; zero takes the plural, as in the empty header
    // above.
    EXPECT_EQ(CabecalhoProventos::eventosAnunciados(1), u"1 announced event"_qs);
}

TEST(TextosProventos, TheIncomeGoal)
{
    using T = MetaRenda::Textos;
    struct Caso {
        std::optional<double> media, meta;
        bool oculto;
        // Expected values in order: whether there is a goal, the average, the goal, the fraction
        // reached and its percentage. The fraction is not capped, so 12000 / 1000 stays 12 while
        // its text stops at 999%. Hiding masks both amounts but leaves the fraction and
        // percentage, as 300 of 1000 still reads 30%.
        T textos;
    } casos[] = {
        { 300, 1000, false, { true, u"R$ 300"_qs, u"of R$ 1.000"_qs, 0.3, u"30% of the goal"_qs } },
        // A goal without an average: nothing of it yet.
        { std::nullopt, 1000, false, { true, u"R$ 0"_qs, u"of R$ 1.000"_qs, 0, u"0% of the goal"_qs } },
        // Twelve times the goal reads 999%; the bar fills.
        { 12000, 1000, false, { true, u"R$ 12.000"_qs, u"of R$ 1.000"_qs, 12, u"999% of the goal"_qs } },
        { 300, 1000, true, { true, u"R$ •••"_qs, u"of R$ •••"_qs, 0.3, u"30% of the goal"_qs } },
        // No goal, or none above 0: the average alone.
        { 500, 0, false, { false, u"R$ 500"_qs, {}, 0, {} } },
        { 500, -3, false, { false, u"R$ 500"_qs, {}, 0, {} } },
        { 500, std::nullopt, false, { false, u"R$ 500"_qs, {}, 0, {} } },
        { std::nullopt, std::nullopt, false, { false, u"—"_qs, {}, 0, {} } },
    };
    // A missing average or goal is printed as -1 in the failure message.
    for (const Caso& c : casos)
        EXPECT_EQ(MetaRenda::textos(c.media, c.meta, c.oculto), c.textos)
            << c.media.value_or(-1) << " / " << c.meta.value_or(-1);
}

TEST(TextosProventos, TheBarsWindowLineBalloonAndSpokenSummary)
{
    // The key must match exactly, including case. A missing key, "TRES" and the label-like "3M"
    // fall back to twelve months instead of failing.
    EXPECT_EQ(BarrasProventos::periodo(std::nullopt), ProventosCalc::Periodo::doze);
    EXPECT_EQ(BarrasProventos::periodo(u"tres"_qs), ProventosCalc::Periodo::tres);
    EXPECT_EQ(BarrasProventos::periodo(u"tudo"_qs), ProventosCalc::Periodo::tudo);
    EXPECT_EQ(BarrasProventos::periodo(u"TRES"_qs), ProventosCalc::Periodo::doze);
    EXPECT_EQ(BarrasProventos::periodo(u"3M"_qs), ProventosCalc::Periodo::doze);

    const QString janela = ProventosCalc::rotuloJanela(std::nullopt, hoje);
    EXPECT_EQ(BarrasProventos::linhaJanela(std::nullopt, hoje, false), janela);
    // A summary without a monthly average gives the same line as no summary at all.
    Resumo r;
    EXPECT_EQ(BarrasProventos::linhaJanela(r, hoje, false), janela);
    // The cents are dropped from view: 1234.5 reads 1.234, not 1.235.
    r.media_mensal = 1234.5;
    EXPECT_EQ(BarrasProventos::linhaJanela(r, hoje, false), janela + u" · average of R$ 1.234 a month"_qs);
    EXPECT_EQ(BarrasProventos::linhaJanela(r, hoje, true), janela + u" · average of R$ ••• a month"_qs);

    using L = BarrasProventos::LinhaBalao;
    // The numbers in each bar are the paid, announced and estimated amounts, and the flag in each
    // line marks it bold. "R$ 0,00" appears when all three are zero; an estimate alone gets no
    // zero line above it and is never bold.
    struct Caso {
        Barra barra;
        bool oculto;
        QList<L> linhas;
    } casos[] = {
        { { {}, 10, 0, 0 }, false, { { u"R$ 10,00"_qs, true } } },
        { { {}, 10, 5, 0 }, false, { { u"R$ 10,00"_qs, true }, { u"+ R$ 5,00 announced"_qs, false } } },
        // Nothing paid: the announced amount is the bold line, without "+ ".
        { { {}, 0, 5, 0 }, false, { { u"R$ 5,00 announced"_qs, true } } },
        { { {}, 0, 0, 0 }, false, { { u"R$ 0,00"_qs, true } } },
        { { {}, 0, 0, 7 }, false, { { u"≈ R$ 7,00 estimated"_qs, false } } },
        { { {}, 0, 5, 7 }, false, { { u"R$ 5,00 announced"_qs, true }, { u"≈ R$ 7,00 estimated"_qs, false } } },
        { { {}, 10, 5, 7 }, true,
            { { u"R$ •••"_qs, true }, { u"+ R$ ••• announced"_qs, false }, { u"≈ R$ ••• estimated"_qs, false } } },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BarrasProventos::balao(c.barra, c.oculto), c.linhas) << c.barra.pago << c.barra.aReceber;
    EXPECT_EQ(BarrasProventos::mesPorExtenso(meiaNoiteSP(2026, 11, 1)), u"novembro de 2026"_qs);

    // Eleven months of 100 and a last one of 134 add up to 1234 paid. Each bar also has 40
    // announced, which the spoken summary leaves out.
    QList<Barra> doze;
    for (int m = 1; m <= 12; ++m)
        doze.append({ meiaNoiteSP(2025, m, 1), m == 12 ? 1234 - 11 * 100.0 : 100, 40, 0 });
    EXPECT_EQ(BarrasProventos::valorAcessivel(doze, false), u"12 months, R$ 1.234 paid"_qs);
    // One month with an estimate is enough to add the estimated part, which is absent while the
    // sum is zero.
    doze[3].estimado = 456;
    EXPECT_EQ(BarrasProventos::valorAcessivel(doze, false), u"12 months, R$ 1.234 paid, R$ 456 estimated"_qs);
    EXPECT_EQ(BarrasProventos::valorAcessivel(doze, true), u"12 months, R$ ••• paid, R$ ••• estimated"_qs);
    EXPECT_EQ(BarrasProventos::valorAcessivel({}, false), u"0 months, R$ 0 paid"_qs);
}

TEST(TextosProventos, TheSplitByClass)
{
    const auto classe = [](const char* nome, double valor, const char* data = "2026-02-10") {
        EventoProvento e = evento("X", valor, data);
        e.classe = texto(nome);
        return e;
    };
    using I = PorClasse::Item;
    // The input has the smaller class first, so this also checks the order by amount, largest
    // first. Shares are of the sum: 600 / 1000 gives 60%.
    EXPECT_EQ(PorClasse::itens({ classe("FIIs", 400), classe("Ações", 600) }, std::nullopt, hoje),
        (QList<I> { { u"Ações"_qs, u"Stocks"_qs, 600, u"60%"_qs }, { u"FIIs"_qs, u"REITs"_qs, 400, u"40%"_qs } }));
    // Each share is rounded on its own; an unknown class keeps its name.
    const QList<I> tercos
        = PorClasse::itens({ classe("Ação", 100), classe("FII", 100), classe("Tesouro", 100) }, std::nullopt, hoje);
    ASSERT_EQ(tercos.size(), 3);
    // Three equal shares read 33% each and add up to 99%; the missing point is not handed to any
    // class.
    for (const I& i : tercos)
        EXPECT_EQ(i.parte, u"33%"_qs);
    // The amounts are equal, so the test looks for the name anywhere rather than relying on an
    // order among ties.
    EXPECT_TRUE(std::any_of(tercos.cbegin(), tercos.cend(), [](const I& i) { return i.nome == u"Tesouro"_qs; }));
    // Nothing positive in the window: every share is "—".
    const QList<I> zero = PorClasse::itens({ classe("Ações", 0), classe("FIIs", -5) }, std::nullopt, hoje);
    // Classes with a zero or negative amount are still listed. The size is asserted first because
    // the reads below need both entries.
    ASSERT_EQ(zero.size(), 2);
    EXPECT_EQ(zero.at(0).parte, u"—"_qs);
    EXPECT_EQ(zero.at(1).parte, u"—"_qs);
    // Only the paid events of the window count.
    EXPECT_TRUE(PorClasse::itens({ classe("Ações", 10, "2024-01-10") }, std::nullopt, hoje).isEmpty());

    // One row while the bar keeps 120 points; else the legend under it.
    const auto largo = PorClasse::dispor(60 + 18 + 120 + 18 + 100 + 14 + 80, 60, { 100, 80 }, 20);
    EXPECT_TRUE(largo.largo);
    EXPECT_EQ(largo.barra, QRectF(78, 0, 120, 20));
    EXPECT_EQ(largo.entradas, (QList<QRectF> { QRectF(216, 0, 100, 20), QRectF(330, 0, 80, 20) }));
    // One point less would leave the bar 119, so the legend moves below: 20 of row plus a gap of
    // 10 puts it at 30, and its own 20 makes the height 50.
    const auto estreito = PorClasse::dispor(60 + 18 + 120 + 18 + 100 + 14 + 79, 60, { 100, 80 }, 20);
    EXPECT_FALSE(estreito.largo);
    EXPECT_EQ(estreito.barra.top(), 0);
    EXPECT_EQ(estreito.entradas.first().topLeft(), QPointF(0, 30));
    EXPECT_EQ(estreito.altura, 50);
    // No legend: the bar takes the rest of the row.
    EXPECT_EQ(PorClasse::dispor(300, 60, {}, 20).barra, QRectF(78, 0, 222, 20));
}

TEST(TextosProventos, PayersShownAndTheirButton)
{
    QList<ProventosTela::Pagador> seis;
    for (const char* t : { "A", "B", "C", "D", "E", "F" })
        seis.append({ QString::fromLatin1(t), 1, std::nullopt, std::nullopt });
    // Five payers fit without a button; the sixth brings it in. Its count is of the whole list,
    // not of the rows left out.
    EXPECT_EQ(CartaoPagadores::visiveis(seis.first(5), false).size(), 5);
    EXPECT_EQ(CartaoPagadores::tituloBotao(5, false), std::nullopt);
    EXPECT_EQ(CartaoPagadores::visiveis(seis, false).size(), 5);
    EXPECT_EQ(CartaoPagadores::tituloBotao(6, false), u"See all (6)"_qs);
    EXPECT_EQ(CartaoPagadores::visiveis(seis, true).size(), 6);
    EXPECT_EQ(CartaoPagadores::tituloBotao(6, true), u"Show fewer"_qs);
}

TEST(TextosProventos, TheEventsWindowFollowsTheSelectedEvent)
{
    using P = ProventosTela::Prazo;
    EXPECT_EQ(CartaoEventos::prazo(std::nullopt), P::esteMes);
    EXPECT_EQ(CartaoEventos::prazo(u"dias90"_qs), P::dias90);
    EXPECT_EQ(CartaoEventos::prazo(u"semana"_qs), P::esteMes);

    const EventoProvento pago75 = evento("A", 1, "2025-12-31"); // 75 days ago, paid
    const EventoProvento pago45 = evento("B", 1, "2026-01-30"); // 45 days ago
    const EventoProvento receber75 = receber("C", 1, "2026-05-30"); // in 75 days
    const EventoProvento esteMes = receber("D", 1, "2026-03-27");
    // An event without a date falls in no window, which leaves the selection where it was.
    const EventoProvento semData = receber("E", 1, nullptr);
    struct Caso {
        const char* nome;
        P atual;
        EventoProvento evento;
        P alvo;
    } casos[] = {
        // The first window that holds it, not "Paid", which also does.
        { "paid 75 days ago", P::esteMes, pago75, P::dias90 },
        { "paid 45 days ago", P::esteMes, pago45, P::dias60 },
        { "held by the current window", P::pagos, pago45, P::pagos },
        { "due in 75 days", P::dias60, receber75, P::dias90 },
        { "later this month", P::esteMes, esteMes, P::esteMes },
        { "no window holds it", P::dias60, semData, P::dias60 },
    };
    // The current window wins if it holds the event, so the payment of 45 days ago stays under the
    // paid one although the 60-day window holds it too. Otherwise the windows reach both ways from
    // today: 75 days back and 75 days ahead both lead to the 90-day one.
    for (const Caso& c : casos)
        EXPECT_EQ(CartaoEventos::prazoPara(c.atual, c.evento, hoje), c.alvo) << c.nome;
}

TEST(TextosProventos, YearTableCellsAndColumns)
{
    // A month cell is blank unless its amount is above zero, and 0.4 is, so it reads "0". A total
    // is always written. Hiding keeps blank months blank, but masks a total even when it is zero.
    struct Caso {
        double valor;
        bool total, oculto;
        const char* texto;
    } casos[] = {
        { 1234.5, false, false, "1.234" },
        { 0.4, false, false, "0" },
        { 0, false, false, "" },
        { -3, false, false, "" },
        { 0, true, false, "0" },
        { 12, false, true, "•••" },
        { 0, false, true, "" },
        { 0, true, true, "•••" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GradeAnual::celula(c.valor, c.total, c.oculto), QString::fromUtf8(c.texto)) << c.valor;

    // Text widths for twelve months and the total. The result has one more column in front, so
    // width 3 here belongs to column 4 there, and width 12 to column 13.
    std::array<double, 13> naturais {};
    naturais.fill(30);
    naturais[3] = 60;
    naturais[12] = 50;
    // Fixed: the least widths whatever the texts.
    const auto fixa = GradeAnual::colunas(naturais, 2000, false);
    EXPECT_EQ(fixa[0], 92);
    EXPECT_EQ(fixa[1], 46);
    EXPECT_EQ(fixa[4], 46);
    EXPECT_EQ(fixa[13], 70);
    // Flexible: wide enough for its texts, and the rest shared.
    const auto justa = GradeAnual::colunas(naturais, 0, true);
    EXPECT_EQ(justa[4], 60);
    EXPECT_EQ(justa[1], 46);
    const double soma = 92 + 11 * 46 + 60 + 70;
    // The spare 130 is split evenly over the thirteen columns after the first, 10 each; the first
    // keeps its 92.
    const auto larga = GradeAnual::colunas(naturais, soma + 130, true);
    EXPECT_DOUBLE_EQ(larga[0], 92);
    EXPECT_DOUBLE_EQ(larga[1], 56);
    EXPECT_DOUBLE_EQ(larga[4], 70);
    EXPECT_DOUBLE_EQ(larga[13], 80);
    EXPECT_EQ(GradeAnual::meses().front(), u"jan"_qs);
    EXPECT_EQ(GradeAnual::meses().back(), u"dez"_qs);
}

TEST(TextosProventos, TheArrowKeysRule)
{
    using C = ContextoInspector;
    const QStringList pagadores { u"A"_qs, u"B"_qs, u"C"_qs };
    const C mes = C::mesProventos(meiaNoiteSP(2026, 12, 1));
    // Steps stop at both ends of the payer list instead of wrapping. A selection that is not a
    // listed payer, such as "Z" or the lower-case "a", counts as none: forward starts at the first
    // payer and back at the last. A selected month ignores the payers and moves by calendar month.
    struct Caso {
        const char* nome;
        std::optional<C> atual;
        QStringList pagadores;
        int passo;
        std::optional<C> novo;
    } casos[] = {
        { "forward from nothing", std::nullopt, pagadores, 1, C::proventosAtivo(u"A"_qs) },
        { "back from nothing", std::nullopt, pagadores, -1, C::proventosAtivo(u"C"_qs) },
        { "next payer", C::proventosAtivo(u"A"_qs), pagadores, 1, C::proventosAtivo(u"B"_qs) },
        { "past the last", C::proventosAtivo(u"C"_qs), pagadores, 1, C::proventosAtivo(u"C"_qs) },
        { "before the first", C::proventosAtivo(u"A"_qs), pagadores, -1, C::proventosAtivo(u"A"_qs) },
        { "a ticker not listed", C::proventosAtivo(u"Z"_qs), pagadores, -1, C::proventosAtivo(u"C"_qs) },
        { "tickers compared exactly", C::proventosAtivo(u"a"_qs), pagadores, 1, C::proventosAtivo(u"A"_qs) },
        { "an event counts as nothing", C::evento(evento("B", 1, "2026-01-01")), pagadores, 1,
            C::proventosAtivo(u"A"_qs) },
        { "a concept counts as nothing", C::conceito(Conceito::yoc), pagadores, -1, C::proventosAtivo(u"C"_qs) },
        { "no payers", std::nullopt, {}, 1, std::nullopt },
        // Months go on past the data, across the year.
        { "next month", mes, {}, 1, C::mesProventos(meiaNoiteSP(2027, 1, 1)) },
        { "previous month", mes, pagadores, -1, C::mesProventos(meiaNoiteSP(2026, 11, 1)) },
    };
    for (const Caso& c : casos) {
        const std::optional<C> novo = ProventosPage::mover(c.atual, c.pagadores, c.passo);
        // Must stop the test on a mismatch, because the code below reads both optionals once the
        // result is known to hold a value.
        ASSERT_EQ(novo.has_value(), c.novo.has_value()) << c.nome;
        if (!novo)
            continue;
        // Months are compared by their instant in UTC, after checking that the result is a month
        // too, since the pointer is read on the next line.
        if (const auto* m = c.novo->como<C::MesProventos>()) {
            ASSERT_TRUE(novo->como<C::MesProventos>()) << c.nome;
            EXPECT_EQ(novo->como<C::MesProventos>()->data.toUTC(), m->data.toUTC()) << c.nome;
        } else {
            EXPECT_EQ(*novo, *c.novo) << c.nome;
        }
    }
}

} // namespace
