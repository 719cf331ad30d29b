/*
 * Checks what the dividends and news sections of the inspector choose to show for one asset.
 * ProventosDoAtivo::conteudo turns the position and the event list into figures and two lists, or
 * into nothing; linha formats one event; NoticiasDoAtivo::artigos filters the articles. Most
 * checks work on these plain results, and one builds the section widget to read its labels and
 * tooltips. Time is passed in as a fixed day, so the split between coming and other payments does
 * not depend on the clock.
 */
#include "Inspector/SecoesAtivo.h"

#include "Componentes/LinhaEstatistica.h"
#include "FixturaInspector.h"

namespace SecoesAtivoTest {

// 10 March 2026 is the "today" of these tests; the event dates below are chosen around it.
const QDateTime agora = diaSP(2026, 3, 10);

// Reduces events to their payment dates so that membership and order are compared at once; "-"
// stands for an event without a date.
QStringList dias(const QList<EventoProvento>& eventos)
{
    QStringList r;
    for (const EventoProvento& e : eventos)
        r << e.data_pagto.value_or(QStringLiteral("-"));
    return r;
}

TEST(ProventosDoAtivo, FiguresComeFromThePositionAndYieldOnCostPrefersTheServers)
{
    // 200 units at 3.0 each give the 600 received. Income over cost would be 3 / 30 = 10%, so the
    // 7.25 can only be the server's yield.
    Ativo a = Registro::ativo("PETR4", "Ações", 200, 30, 40);
    a.proventos12m = 3.0;
    a.yoc = 7.25;
    auto c = ProventosDoAtivo::conteudo(a, {}, agora);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->recebido12m, 600);
    EXPECT_EQ(c->yoc, 7.25);

    // Without a quantity: no received amount, the yield from income and cost.
    a.qtd.reset();
    a.yoc.reset();
    c = ProventosDoAtivo::conteudo(a, {}, agora);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->recebido12m);
    EXPECT_EQ(c->yoc, 10);

    // Nothing to say: no section at all.
    Ativo nada = Registro::ativo("XPTO3", "Ações");
    // The one event belongs to another ticker, so it does not count as content for this asset.
    EXPECT_FALSE(
        ProventosDoAtivo::conteudo(nada, { Registro::evento("PETR4", "2026-03-20", "receber", 5) }, agora));
}

// The position's figures are the Portfolio's, at today's quantity: named as
// there, and saying so, so they never pass for what the Dividends page says
// was received.
TEST(ProventosDoAtivo, TheFiguresAreNamedAsOnThePortfolioAndSayTheyAreAtTodaysQuantity)
{
    Ativo a = Registro::ativo("PETR4", "Ações", 200, 30, 40);
    a.proventos12m = 3.0;
    const auto c = ProventosDoAtivo::conteudo(a, {}, agora);
    ASSERT_TRUE(c);
    ProventosDoAtivo secao(*c, agora);
    QStringList rotulos, dicas;
    // The rows are read from the built widget in child order, so the comparisons below also fix
    // the order of the two figures.
    for (const LinhaEstatistica* l : secao.findChildren<LinhaEstatistica*>()) {
        rotulos << l->rotulo();
        dicas << l->toolTip();
    }
    EXPECT_EQ(rotulos, textos({ "Dividends 12m", "Yield on cost" }));
    EXPECT_EQ(dicas,
        textos({ "At today’s quantity: 12-month income per unit × quantity held",
            "At today’s quantity: 12-month income per unit ÷ average price" }));
}

TEST(ProventosDoAtivo, ComingPaymentsFirstThenTheLatestOthersNewestFirst)
{
    const Ativo a = Registro::ativo("PETR4", "Ações");
    const QList<EventoProvento> eventos {
        Registro::evento("petr4", "2026-03-20", "receber", 5), // lower case: still the asset's
        Registro::evento("PETR4", "2026-03-09", "receber", 6), // yesterday: not coming
        Registro::evento("PETR4", "2026-03-17", "pago", 7), // paid, dated next week: among the others, first
        Registro::evento("PETR4", "2026-01-10", "pago", 8),
        Registro::evento("PETR4", nullptr, "pago", 9), // no date: last
        Registro::evento("VALE3", "2026-03-25", "receber", 10),
        Registro::evento(nullptr, "2026-03-25", "receber", 11),
    };
    const auto c = ProventosDoAtivo::conteudo(a, eventos, agora);
    ASSERT_TRUE(c);
    // Three conditions meet here: the asset's own ticker, a payment still to receive and a date
    // not yet past. The payment of 17 March fails the second, that of 9 March the third.
    EXPECT_EQ(dias(c->proximos), QStringList { QStringLiteral("2026-03-20") });
    EXPECT_EQ(dias(c->outros),
        (QStringList { QStringLiteral("2026-03-17"), QStringLiteral("2026-03-09"),
            QStringLiteral("2026-01-10"), QStringLiteral("-") }));
}

TEST(ProventosDoAtivo, ListsThreeComingAndFourOthersOrSixOthersWithoutComing)
{
    const Ativo a = Registro::ativo("PETR4", "Ações");
    QList<EventoProvento> passados;
    // The month is padded to two digits, giving 2025-01-15 to 2025-08-15. The temporary byte array
    // lives until the call ends, so the pointer is valid throughout it.
    for (int m = 1; m <= 8; ++m)
        passados.append(Registro::evento("PETR4",
            QStringLiteral("2025-%1-15").arg(m, 2, 10, QLatin1Char('0')).toUtf8().constData(), "pago", m));
    QList<EventoProvento> eventos = passados;
    // Five coming payments, 20 to 24 March, against a limit of three.
    for (int d = 20; d <= 24; ++d)
        eventos.append(Registro::evento(
            "PETR4", QStringLiteral("2026-03-%1").arg(d).toUtf8().constData(), "receber", d));
    auto c = ProventosDoAtivo::conteudo(a, eventos, agora);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->proximos.size(), 3);
    EXPECT_EQ(c->outros.size(), 4);
    c = ProventosDoAtivo::conteudo(a, passados, agora);
    EXPECT_TRUE(c->proximos.isEmpty());
    // With no coming payments the list of others grows from four to six. Of the eight, newest
    // first, August leads.
    EXPECT_EQ(c->outros.size(), 6);
    EXPECT_EQ(c->outros.first().data_pagto, QStringLiteral("2025-08-15"));
}

TEST(ProventosDoAtivo, RowsNameTheTypeAmountAndDateWithTheHiddenAndEstimatedForms)
{
    EventoProvento e = Registro::evento("PETR4", "2026-03-20", "receber", 1234.5);
    e.pagamento_estimado = true;
    auto l = ProventosDoAtivo::linha(e, true, agora, false);
    EXPECT_EQ(l.tipo, QStringLiteral("DIVIDENDO \u00B7 to receive"));
    EXPECT_EQ(l.valor, QStringLiteral("R$ 1.234,50"));
    // The year is left out for a date in the current year and written for another one, as in the
    // December 2025 row below.
    EXPECT_EQ(l.data, QStringLiteral("20 mar"));
    EXPECT_TRUE(l.estimada);

    // The last argument leaves the event without a type, which reads as a dash. With the amount
    // missing as well, the hidden form still shows the mask, not a dash.
    e = Registro::evento("PETR4", "2025-12-20", "pago", 3, nullptr);
    e.valor_total.reset();
    l = ProventosDoAtivo::linha(e, false, agora, true);
    EXPECT_EQ(l.tipo, QStringLiteral("\u2014"));
    EXPECT_EQ(l.valor, QStringLiteral("R$ \u2022\u2022\u2022"));
    EXPECT_EQ(l.data, QStringLiteral("20 dez 2025"));
    EXPECT_FALSE(l.estimada);

    // A payment date present but unreadable is not replaced by the record date.
    e.data_pagto = QStringLiteral("soon");
    e.data_com = QStringLiteral("2026-03-01");
    EXPECT_EQ(ProventosDoAtivo::linha(e, false, agora, false).data, QStringLiteral("\u2014"));
}

TEST(NoticiasDoAtivo, ArticlesNamingTheAssetInEitherListAtMostFive)
{
    QList<Artigo> todos;
    // All twelve match: odd ones through tickers, in lower case, even ones through
    // tickers_em_carteira. The limit of five therefore decides the result.
    for (int i = 0; i < 12; ++i) {
        Artigo a;
        a.titulo = QStringLiteral("n%1").arg(i);
        if (i % 2)
            a.tickers = QList<QString> { QStringLiteral("petr4") };
        else
            a.tickers_em_carteira = QList<QString> { QStringLiteral("VALE3"), QStringLiteral("PETR4") };
        todos.append(a);
    }
    Artigo outro;
    outro.tickers = QList<QString> { QStringLiteral("VALE3") };
    // Placed first and naming only VALE3, this article must be skipped without using up one of the
    // five places, so n0 leads.
    todos.prepend(outro);
    const QList<Artigo> r = NoticiasDoAtivo::artigos(QStringLiteral("PETR4"), todos);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r.first().titulo, QStringLiteral("n0"));
    EXPECT_EQ(r.last().titulo, QStringLiteral("n4"));
    EXPECT_TRUE(NoticiasDoAtivo::artigos(QStringLiteral("ITUB4"), todos).isEmpty());
}

} // namespace SecoesAtivoTest
