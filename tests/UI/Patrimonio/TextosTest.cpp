/*
 * Checks the texts, colours and small decisions behind the net worth page: highlights, chart
 * titles and notices, growth breakdown, goal card, return grid and benchmark comparison. Most
 * tests call functions directly with months built by the helpers or with blocks read from JSON,
 * and compare the finished strings, so rounding, signs, arrows and masking are all fixed here.
 * Several tests change one sample step by step, which makes the order of their lines matter. Where
 * cases stand in a table, the rows also show which condition wins when more than one holds.
 */
#include "Patrimonio/CartaoComparacao.h"
#include "Patrimonio/CartaoEvolucao.h"
#include "Patrimonio/CartaoMetaPatrimonio.h"
#include "Patrimonio/InspectorPatrimonio.h"
#include "Patrimonio/PalcoPatrimonio.h"
#include "Patrimonio/TabelaRentabilidade.h"
#include "Tema/CarteiraTheme.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rentabilidade::ChaveMes;

// Reads the literals as UTF-8, which the expected texts need for their arrows, bullets and
// accents.
QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList r;
    for (const char* t : textos)
        r.append(QString::fromUtf8(t));
    return r;
}

// Net worth is set equal to the amount invested, so a month made here shows no gain unless a test
// changes it. The label takes the last two digits of the year: 2025 and 3 give "03/25".
Rentabilidade::Mes mesDe(int ano, int mes, double aplicado = 1000, double aporte = 0)
{
    Rentabilidade::Mes m;
    m.chave = { ano, mes };
    m.aplicado = aplicado;
    m.patrimonio = aplicado;
    m.aporte = aporte;
    m.original.mes = QString::asprintf("%02d/%02d", mes, ano % 100);
    return m;
}

QList<Rentabilidade::Mes> mesesDe(int n)
{
    QList<Rentabilidade::Mes> meses;
    // Months run on from January 2025 and roll over the year: i = 12 gives 2025 + 1 and month 1,
    // January 2026. The amount grows by 1000 a month, so first and last can be told apart.
    for (int i = 0; i < n; ++i)
        meses.append(mesDe(2025 + i / 12, i % 12 + 1, 1000.0 * (i + 1)));
    return meses;
}

BlocoRentabilidade::Destaques destaques()
{
    // Months come in as "2025-03" and must go out as "mar/25". The returns and the average have
    // more digits than the rows show, so the tests also cover rounding.
    return lerOk<BlocoRentabilidade::Destaques>(R"({"meses_com_retorno": 12, "positivos": 9,
        "melhor": {"mes": "2025-03", "retorno": 1.94}, "pior": {"mes": "2025-05", "retorno": -0.79},
        "aporte_medio": 886.83, "maior_aporte": {"mes": "2025-04", "valor": 1500},
        "cadastro": {"mes": "2025-01", "valor": 50000}})");
}

QStringList textos(const QList<InspectorPatrimonio::Item>& itens)
{
    QStringList r;
    for (const auto& i : itens)
        r.append(i.rotulo + QStringLiteral(": ") + i.valor);
    return r;
}

TEST(InspectorPatrimonio, TheHighlightsInOrderEachOnlyWithItsData)
{
    const QList<InspectorPatrimonio::Item> itens = InspectorPatrimonio::itens(destaques(), false);
    // Returns are rounded to one decimal and amounts to whole reais: 1.94 becomes 1,9%, 886.83
    // becomes R$ 887. The loss of -0.79 shows as 0,8% without a minus, because the arrow already
    // tells the direction.
    EXPECT_EQ(textos(itens),
        (QStringList { QStringLiteral("Positive months: 9 of 12"), QStringLiteral("Best month: mar/25 · ▲ 1,9%"),
            QStringLiteral("Worst month: mai/25 · ▼ 0,8%"), QStringLiteral("Average contribution: +R$ 887"),
            QStringLiteral("Largest contribution: R$ 1.500 · abr/25"),
            QStringLiteral("Initial registration: R$ 50.000 · jan/25") }));
    EXPECT_EQ(itens.at(1).cor, CarteiraTheme::ganho());
    EXPECT_EQ(itens.at(2).cor, CarteiraTheme::perda());

    // Hidden values mask the amounts only.
    EXPECT_EQ(textos(InspectorPatrimonio::itens(destaques(), true)),
        (QStringList { QStringLiteral("Positive months: 9 of 12"), QStringLiteral("Best month: mar/25 · ▲ 1,9%"),
            QStringLiteral("Worst month: mai/25 · ▼ 0,8%"), QStringLiteral("Average contribution: R$ •••"),
            QStringLiteral("Largest contribution: R$ ••• · abr/25"),
            QStringLiteral("Initial registration: R$ ••• · jan/25") }));

    // Edges: a zero return, a negative or zero average, a month that is no
    // month, a missing count.
    auto d = destaques();
    // Each change removes or alters one row. Without the count the first row goes, "2025-13" drops
    // the worst month, a zero return loses its arrow, and a negative average takes a minus in
    // place of the plus.
    d.positivos.reset();
    d.melhor->retorno = 0;
    d.pior->mes = QStringLiteral("2025-13");
    d.aporte_medio = -150;
    const auto borda = InspectorPatrimonio::itens(d, false);
    EXPECT_EQ(textos(borda),
        (QStringList { QStringLiteral("Best month: mar/25 · 0,0%"), QStringLiteral("Average contribution: −R$ 150"),
            QStringLiteral("Largest contribution: R$ 1.500 · abr/25"),
            QStringLiteral("Initial registration: R$ 50.000 · jan/25") }));
    // With the count row gone, the best month has moved up to index 0 and the average to index 1,
    // which the next check relies on.
    EXPECT_EQ(borda.at(0).cor, CarteiraTheme::mudo());
    d.aporte_medio = 0;
    EXPECT_EQ(InspectorPatrimonio::itens(d, false).at(1).valor, QStringLiteral("+R$ 0"));
    EXPECT_TRUE(InspectorPatrimonio::itens({}, false).isEmpty());
}

TEST(InspectorPatrimonio, WhatShowsWithoutHighlightsToSumUp)
{
    // Two kinds of absence are kept apart: a block that came without highlights, and no block at
    // all (nullopt).
    BlocoRentabilidade comDestaques;
    comDestaques.destaques = destaques();
    const BlocoRentabilidade semDestaques;
    struct Caso {
        qsizetype meses;
        std::optional<BlocoRentabilidade> bloco;
        bool carregando;
        std::optional<QString> mensagem;
    };
    // Too few months outrank both the highlights and a missing block: one month gives the history
    // message with either. While loading, "Loading…" shows when there is nothing to display; once
    // loading is over, a missing block with enough months means the return is unavailable.
    const std::vector<Caso> casos = {
        { 2, comDestaques, true, std::nullopt }, // a reload keeps the rows
        { 1, comDestaques, false, QStringLiteral("Not enough history yet.") },
        { 0, std::nullopt, true, QStringLiteral("Loading…") },
        { 3, std::nullopt, false, QStringLiteral("Return isn’t available right now.") },
        { 3, semDestaques, false, QStringLiteral("Not enough history yet.") },
        { 1, std::nullopt, false, QStringLiteral("Not enough history yet.") },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(InspectorPatrimonio::conteudo(mesesDe(int(c.meses)), c.bloco, c.carregando, false).mensagem,
            c.mensagem)
            << c.meses;
    // Highlights with nothing in them: no rows, and no message either.
    BlocoRentabilidade vazio;
    vazio.destaques = BlocoRentabilidade::Destaques {};
    EXPECT_EQ(InspectorPatrimonio::conteudo(mesesDe(2), vazio, false, false), InspectorPatrimonio::Conteudo {});

    // The subtitle spans the first and the last month of the list and ignores gaps between them; a
    // single month makes no span.
    QList<Rentabilidade::Mes> periodo { mesDe(2023, 3), mesDe(2024, 1), mesDe(2025, 2) };
    EXPECT_EQ(InspectorPatrimonio::subtitulo(periodo), QStringLiteral("mar/23 – fev/25"));
    EXPECT_EQ(InspectorPatrimonio::subtitulo(mesesDe(1)), std::nullopt);
}

TEST(PalcoPatrimonio, TheGrowthTitleAndTheNotice)
{
    using P = PeriodoEvolucao;
    // Periods shorter than a year, three and six months, still carry the 12-month title.
    for (const auto& [periodo, titulo] : std::vector<std::pair<P, const char*>> { { P::doze, "Growth in 12 months" },
             { P::tres, "Growth in 12 months" }, { P::seis, "Growth in 12 months" },
             { P::vinteQuatro, "Growth in 24 months" }, { P::trintaSeis, "Growth in 36 months" },
             { P::tudo, "Growth since the start" } })
        EXPECT_EQ(PalcoPatrimonio::titulo(periodo, std::nullopt), QString::fromUtf8(titulo));
    // A breakdown that starts later wins over the period.
    EXPECT_EQ(PalcoPatrimonio::titulo(P::tudo, ChaveMes { 2025, 3 }), QStringLiteral("Growth since mar/25"));

    // The rows fix the order of precedence: loading silences even a failure, a failure counts even
    // with 5 months and a block, and too few months come before a missing block.
    struct Caso {
        bool carregando, falhou;
        qsizetype meses;
        bool bloco;
        std::optional<QString> aviso;
    };
    for (const Caso& c : std::vector<Caso> { { true, true, 0, false, std::nullopt },
             { false, true, 5, true, QStringLiteral("Couldn’t load the chart.") },
             { false, false, 1, true, QStringLiteral("Not enough history yet.") },
             { false, false, 2, false, QStringLiteral("Return isn’t available right now.") },
             { false, false, 2, true, std::nullopt } })
        EXPECT_EQ(PalcoPatrimonio::aviso(c.carregando, c.falhou, c.meses, c.bloco), c.aviso);

    // Segments are numbered from 0, and a period without one gives nullopt rather than a wrong
    // index.
    EXPECT_EQ(PalcoPatrimonio::segmento(P::doze), 0);
    EXPECT_EQ(PalcoPatrimonio::segmento(P::tudo), 3);
    EXPECT_EQ(PalcoPatrimonio::segmento(P::seis), std::nullopt); // a stored 6m matches no segment
}

BlocoRentabilidade::Origem origem(const char* json)
{
    return lerOk<BlocoRentabilidade::Origem>(json);
}

TEST(OrigemCrescimento, TheBarsPartsAndTheLegend)
{
    // The numbers are the three parts of the bar and `legenda` the texts beside it. They are
    // listed separately because the two can disagree, as when a part is drawn but not named.
    struct Caso {
        const char* origem;
        double cadastro, aportes, valorizacao;
        std::vector<const char*> legenda;
    };
    // Net contributions are `aportes` less the registration, unless the JSON brings
    // `aportes_novos`: 60000 - 50000 = 10000 in the first row, 100.5 - 0.5 = 100 in the second.
    // Registration and contributions stop at 0 in the bar, while appreciation keeps its sign, as
    // with -1000.
    const std::vector<Caso> casos = {
        { R"({"cadastro": 50000, "aportes": 60000, "valorizacao": 2500})", 50000, 10000, 2500,
            { "Initial registration R$ 50.000", "Net contributions +R$ 10.000", "Appreciation ▲ R$ 2.500" } },
        // Under R$ 1 of registration draws but is not named.
        { R"({"cadastro": 0.5, "aportes": 100.5, "valorizacao": 0})", 0.5, 100, 0,
            { "Net contributions +R$ 100", "Appreciation R$ 0" } },
        // A negative registration counts 0; the server's net contributions win.
        { R"({"cadastro": -10, "aportes": 700, "aportes_novos": 0, "valorizacao": -1000})", 0, 0, -1000,
            { "Net contributions +R$ 0", "Appreciation ▼ R$ 1.000" } },
        // Negative net contributions: named as they are, no part in the bar.
        { R"({"aportes": -500, "valorizacao": 300})", 0, 0, 300,
            { "Net contributions −R$ 500", "Appreciation ▲ R$ 300" } },
    };
    for (const Caso& c : casos) {
        const BlocoRentabilidade::Origem o = origem(c.origem);
        const QList<ParteBarra> partes = OrigemCrescimento::partes(o);
        // Three parts are expected even when some are 0, in the order registration, contributions,
        // appreciation. The assertion stops the test here, since the `at` calls below need all
        // three.
        ASSERT_EQ(partes.size(), 3);
        EXPECT_EQ(partes.at(0).valor, c.cadastro) << c.origem;
        EXPECT_EQ(partes.at(1).valor, c.aportes) << c.origem;
        EXPECT_EQ(partes.at(2).valor, c.valorizacao) << c.origem;
        QStringList legenda;
        for (const auto& i : OrigemCrescimento::legenda(o, false))
            legenda.append(i.rotulo + u' ' + i.valor);
        QStringList esperada;
        for (const char* t : c.legenda)
            esperada.append(QString::fromUtf8(t));
        EXPECT_EQ(legenda, esperada) << c.origem;
    }
    const auto negativa = OrigemCrescimento::legenda(origem(R"({"aportes": 1, "valorizacao": -5})"), false);
    // Appreciation is the last entry, and a loss colours both its marker and its amount.
    EXPECT_EQ(negativa.last().corValor, CarteiraTheme::corDe(-5, true));
    EXPECT_EQ(negativa.last().cor, CarteiraTheme::corDe(-5, true));

    // Hidden: every amount masked, the appreciation keeps its arrow.
    QStringList oculta;
    for (const auto& i : OrigemCrescimento::legenda(origem(R"({"cadastro": 50000, "aportes": 60000, "valorizacao": -2})"), true))
        oculta.append(i.valor);
    EXPECT_EQ(oculta, (lista({ "R$ •••", "R$ •••", "▼ R$ •••" })));
}

// A null `projecao` leaves the projection unset, which is how a test asks for goals that have been
// saved but not projected.
MetasCarteira metasCom(const char* projecao, std::optional<double> patrimonio = std::nullopt)
{
    MetasCarteira m;
    m.patrimonio = patrimonio;
    if (projecao)
        m.projecao = lerOk<ProjecaoMeta>(projecao);
    return m;
}

TEST(CartaoMetaPatrimonio, TheGoalCardFromTheServersProjection)
{
    using M = CartaoMetaPatrimonio;
    // Contributions of 1000, 2000, 3000 and 4000. With an even count there are two middle values,
    // 2000 and 3000, and their mean is the R$ 2.500 expected further down.
    const QList<Rentabilidade::Mes> doze = [] {
        QList<Rentabilidade::Mes> l;
        for (int i = 0; i < 4; ++i)
            l.append(mesDe(2025, i + 1, 1000, 1000.0 * (i + 1)));
        return l;
    }();
    // Nothing held, a saved goal without projection, neither.
    const M::Modelo nada = M::modelo(std::nullopt, std::nullopt, 1000, {}, false);
    EXPECT_EQ(nada.mensagem, QStringLiteral("The goal isn’t available right now."));
    EXPECT_TRUE(nada.botao);
    // Both this case and the one before lack a projection, but here a goal of 250000 is saved, so
    // the message speaks of history and the button to set a goal is gone.
    const M::Modelo semProjecao = M::modelo(metasCom(nullptr, 250000), 250000, 1000, {}, false);
    EXPECT_EQ(semProjecao.mensagem, QStringLiteral("Not enough history yet."));
    EXPECT_FALSE(semProjecao.botao);
    // Goals were loaded but hold no net worth target, so the button is offered again.
    EXPECT_TRUE(M::modelo(metasCom(nullptr), std::nullopt, 1000, {}, false).botao);

    // A projection toward the user's goal.
    const char* meta = R"({"alvo": 250000, "atual": 89656.91, "progresso": 0.42, "marco_automatico": false,
        "mes_previsto": "2027-03", "meses": 12, "aporte_tipico": 1500})";
    const M::Modelo m = M::modelo(metasCom(meta), std::nullopt, 1000, doze, false);
    EXPECT_EQ(m.mensagem, std::nullopt);
    EXPECT_FALSE(m.botao); // not an automatic milestone: no button, saved goal or not
    EXPECT_EQ(m.alvo, QStringLiteral("R$ 250 mil"));
    // 250000 - 89656.91 leaves 160343.09, shown as R$ 160.343. The projection's own `atual` is
    // used, not the net worth of 1000 passed in, which would have left R$ 249.000.
    EXPECT_EQ(m.restante, QStringLiteral("R$ 160.343 to go"));
    EXPECT_EQ(m.progressoAcessivel, QStringLiteral("42%"));
    EXPECT_EQ(m.previsao, M::Previsao::mes);
    // The forecast month is written with a four-digit year, unlike the short "mar/25" form used
    // for the months of the history.
    EXPECT_EQ(m.textoPrevisao, QStringLiteral("mar/2027"));
    EXPECT_EQ(m.tipico, QStringLiteral("R$ 1.500"));
    EXPECT_EQ(m.media, QStringLiteral("R$ 2.500")); // the two middle months

    // An automatic milestone, with the net worth above it and no `atual`.
    const M::Modelo marco = M::modelo(metasCom(R"({"alvo": 100000, "marco_automatico": true, "meses": 0,
        "progresso": 1.3, "mes_previsto": "2026-01"})"),
        250000, 120000, mesesDe(2), false);
    EXPECT_TRUE(marco.botao);
    // Without `atual` the net worth passed in counts: 120000 is already past 100000, so the
    // remainder stops at 0 instead of going negative.
    EXPECT_EQ(marco.restante, QStringLiteral("next milestone · R$ 0 to go"));
    // Reaching the target outranks the forecast month, although the JSON still carries one.
    EXPECT_EQ(marco.previsao, M::Previsao::alcancada);
    // The spoken progress isn't capped: 1.3 is read as 130%.
    EXPECT_EQ(marco.progressoAcessivel, QStringLiteral("130%"));
    EXPECT_EQ(marco.media, QStringLiteral("—"));
    EXPECT_EQ(marco.tipico, QStringLiteral("—"));

    // No forecast month that reads: the server's notice, else nothing.
    const M::Modelo aviso = M::modelo(metasCom(R"({"alvo": 1000, "mes_previsto": "2027-13", "aviso": "<b>Sem</b> previsão"})"),
        std::nullopt, 0, {}, false);
    // "2027-13" is no month, so the forecast falls back to the notice. Its tags must come through
    // as plain characters, unchanged.
    EXPECT_EQ(aviso.previsao, M::Previsao::aviso);
    EXPECT_EQ(aviso.textoPrevisao, QStringLiteral("<b>Sem</b> previsão"));
    // The JSON has no `progresso`, which counts as 0 rather than as unknown.
    EXPECT_EQ(aviso.progresso, 0);
    EXPECT_EQ(aviso.progressoAcessivel, QStringLiteral("0%"));
    EXPECT_EQ(M::modelo(metasCom(R"({"alvo": 1000})"), std::nullopt, 0, {}, false).previsao, M::Previsao::nenhuma);

    // Hidden: the target stays, the other amounts are masked.
    const M::Modelo oculto = M::modelo(metasCom(meta), std::nullopt, 1000, doze, true);
    EXPECT_EQ(oculto.alvo, QStringLiteral("R$ 250 mil"));
    EXPECT_EQ(oculto.restante, QStringLiteral("R$ ••• to go"));
    EXPECT_EQ(oculto.tipico, QStringLiteral("R$ •••"));
    EXPECT_EQ(oculto.media, QStringLiteral("R$ •••"));
}

TEST(CartaoEvolucao, TheChartAreaAndTheNotes)
{
    using A = CartaoEvolucao::Area;
    // The arguments are the number of months and whether a load is running. The spinner needs both
    // no months and a load; from two months on the chart stays, even during a reload.
    EXPECT_EQ(CartaoEvolucao::area(0, true), A::progresso);
    EXPECT_EQ(CartaoEvolucao::area(1, true), A::texto); // one month while loading: no spinner
    EXPECT_EQ(CartaoEvolucao::area(0, false), A::texto);
    EXPECT_EQ(CartaoEvolucao::area(2, true), A::grafico);
    EXPECT_EQ(CartaoEvolucao::textoArea(true), QStringLiteral("Couldn’t load the chart."));
    EXPECT_EQ(CartaoEvolucao::textoVeioMenos(5), QStringLiteral("Showing the 5 months available."));

    // This month is reused down to the balloon checks: first its revaluation changes, then a
    // return is added.
    Rentabilidade::Mes m = mesDe(2025, 3, 120000);
    m.reavaliacao = 2500;
    EXPECT_EQ(CartaoEvolucao::notaReavaliacao(m, false),
        QStringLiteral("In mar/25, fixed income and funds go from cost to their current value. That change (+R$ 2.500) isn’t counted as the month’s return."));
    m.reavaliacao = -2500;
    // The sign sits before the currency and is the typographic minus, not a hyphen; masking drops
    // the sign along with the amount.
    EXPECT_TRUE(CartaoEvolucao::notaReavaliacao(m, false).contains(QStringLiteral("(−R$ 2.500)")));
    EXPECT_TRUE(CartaoEvolucao::notaReavaliacao(m, true).contains(QStringLiteral("(R$ •••)")));
    EXPECT_EQ(CartaoEvolucao::notaCusto(m),
        QStringLiteral("Through mar/25, stocks, REITs and ETFs are shown at cost (no price history yet), with no monthly return."));

    // The balloon: three lines without a return, the amounts hidden when asked.
    EXPECT_EQ(CartaoEvolucao::balao(m, false),
        (lista({ "março de 2025", "Net worth R$ 120.000", "Invested R$ 120.000" })));
    // A return adds a fourth line, with two decimals where the highlights have one. It stays
    // readable when amounts are hidden, since a percentage reveals no amount.
    m.retorno = -0.79;
    EXPECT_EQ(CartaoEvolucao::balao(m, true),
        (lista({ "março de 2025", "Net worth R$ •••", "Invested R$ •••", "▼ 0,79%" })));

    // The summary runs from the first month's net worth to the last one's and ends with the last
    // amount invested. The last two figures agree because the helper sets net worth equal to the
    // amount invested.
    EXPECT_EQ(CartaoEvolucao::resumoAcessivel(mesesDe(3), false),
        QStringLiteral("from R$ 1.000 to R$ 3.000; invested R$ 3.000"));
    EXPECT_EQ(CartaoEvolucao::resumoAcessivel({}, false), QString());
}

TEST(TabelaRentabilidade, TheGridsCellsFromTheYearsAndTheMonthsHeld)
{
    // A value's position in `meses` is its month, with January at 0. The -2.25 lies exactly
    // halfway between two roundings, and the ▼ 2,3% expected below settles that it goes away from
    // zero.
    const auto anos = lerOk<QList<BlocoRentabilidade::Ano>>(
        R"([{"ano": 2025, "meses": [null, 1.5, 0, -2.25], "total": 3.1}, {"ano": 2026, "meses": [0.5], "total": null}])");
    // Held: February and March 2025; the selection is March.
    QList<Rentabilidade::Mes> meses { mesDe(2025, 2, 1000, 1500), mesDe(2025, 3, 1000, 0) };
    // The selected month is passed by its label, in the same "03/25" form that the helper writes.
    const auto linhas = GradeRentabilidade::montar(anos, meses, QStringLiteral("03/25"), false);
    ASSERT_EQ(linhas.size(), 2);
    const auto& a = linhas.at(0).celulas;
    // The row is filled up to twelve cells although the JSON lists only four values; the assertion
    // guards the `at` calls that follow.
    ASSERT_EQ(a.size(), 12);
    EXPECT_EQ(a.at(0).texto, QStringLiteral("·")); // a null month
    EXPECT_FALSE(a.at(0).valor);
    EXPECT_EQ(a.at(1).texto, QStringLiteral("▲ 1,5%"));
    EXPECT_TRUE(a.at(1).carregado);
    EXPECT_FALSE(a.at(1).selecionado);
    // The tip's amount comes from the month held, here 1500, and not from the yearly block, which
    // has only returns.
    EXPECT_EQ(a.at(1).dica, QStringLiteral("Contribution in the month: +R$ 1.500"));
    EXPECT_EQ(a.at(1).acessivel, QStringLiteral("fev/25: up 1,5%"));
    EXPECT_EQ(a.at(2).texto, QStringLiteral("0,0%")); // zero: no triangle
    EXPECT_TRUE(a.at(2).selecionado);
    // A month held with no contribution still gets a tip, with +R$ 0; the empty tip is kept for
    // months that aren't held.
    EXPECT_EQ(a.at(2).dica, QStringLiteral("Contribution in the month: +R$ 0"));
    // A value without a month held: shown, no tip, never selected.
    EXPECT_EQ(a.at(3).texto, QStringLiteral("▼ 2,3%"));
    EXPECT_FALSE(a.at(3).carregado);
    EXPECT_TRUE(a.at(3).dica.isEmpty());
    EXPECT_EQ(a.at(4).texto, QStringLiteral("·")); // after the list's end
    EXPECT_EQ(linhas.at(0).textoTotal, QStringLiteral("▲ 3,1%"));
    EXPECT_EQ(linhas.at(0).acessivelTotal, QStringLiteral("2025: up 3,1%"));
    // A null total shows a dash and leaves the accessible text empty, so a screen reader isn't
    // given a figure that doesn't exist.
    EXPECT_EQ(linhas.at(1).textoTotal, QStringLiteral("—"));
    EXPECT_TRUE(linhas.at(1).acessivelTotal.isEmpty());

    EXPECT_EQ(GradeRentabilidade::dica(-200, false), QStringLiteral("Contribution in the month: −R$ 200"));
    EXPECT_EQ(GradeRentabilidade::dica(1500, true), QStringLiteral("Contribution in the month: R$ •••"));
    EXPECT_EQ(GradeRentabilidade::cabecalhoMes(3), QStringLiteral("mar"));
}

TEST(TextoRetorno, TheOneLineOfAReturnCardWithNothingToDraw)
{
    // The first argument, loading, wins over the rest. After it, a true second flag gives the
    // history text even with 5 months, and fewer than 2 months gives it without the flag. Only the
    // last row gets past both.
    EXPECT_EQ(TextoRetorno::semDados(true, true, 5), QStringLiteral("Loading…"));
    EXPECT_EQ(TextoRetorno::semDados(false, true, 5), QStringLiteral("Not enough history yet."));
    EXPECT_EQ(TextoRetorno::semDados(false, false, 1), QStringLiteral("Not enough history yet."));
    EXPECT_EQ(TextoRetorno::semDados(false, false, 2), QStringLiteral("Return isn’t available right now."));
}

QList<Rentabilidade::Ponto> curva(std::initializer_list<std::pair<ChaveMes, double>> pontos)
{
    QList<Rentabilidade::Ponto> c;
    for (const auto& [k, v] : pontos)
        c.append({ k, v });
    return c;
}

TEST(CartaoComparacao, TheLegendRowsAndTheNotes)
{
    // The portfolio's curve is also the reference for the other rows: they name their own months
    // only when these differ from March to June.
    const auto carteira = curva({ { { 2025, 3 }, 1 }, { { 2025, 6 }, 4.5 } });
    const CartaoComparacao::Linha suaCarteira { QStringLiteral("carteira"), QStringLiteral("Your portfolio"), carteira,
        {}, 2.5, {} };
    const auto item = CartaoComparacao::itemLegenda(suaCarteira, carteira, 112, false);
    EXPECT_EQ(item.sublinha, QStringLiteral("112% of CDI"));
    // The value is the curve's last point, 4.5, not its first and not the 2.5 given with the row.
    EXPECT_EQ(item.valor, QStringLiteral("▲ 4,5%"));
    EXPECT_EQ(CartaoComparacao::itemLegenda(suaCarteira, carteira, std::nullopt, false).sublinha, std::nullopt);

    CartaoComparacao::Linha cdi { QStringLiteral("cdi"), QStringLiteral("CDI"),
        curva({ { { 2025, 3 }, 0.9 }, { { 2025, 6 }, 3 } }), {}, 1.6, {} };
    EXPECT_EQ(CartaoComparacao::itemLegenda(cdi, carteira, 112, false).sublinha, std::nullopt); // same months
    // Starting in April instead of March is enough for the row to name its span. The last point of
    // 0 shows no arrow.
    cdi.pontos = curva({ { { 2025, 4 }, 0.9 }, { { 2025, 6 }, 0 } });
    const auto tarde = CartaoComparacao::itemLegenda(cdi, carteira, 112, false);
    EXPECT_EQ(tarde.sublinha, QStringLiteral("abr/25 to jun/25"));
    EXPECT_EQ(tarde.valor, QStringLiteral("0,0%"));
    // An empty curve has two readings, told apart by the last argument: still loading, or
    // unavailable. The CDI row stays empty from here on, which the accessible text below needs in
    // order to leave it out.
    cdi.pontos.clear();
    EXPECT_EQ(CartaoComparacao::itemLegenda(cdi, carteira, 112, true).sublinha, QStringLiteral("Loading…"));
    const auto sem = CartaoComparacao::itemLegenda(cdi, carteira, 112, false);
    EXPECT_EQ(sem.sublinha, QStringLiteral("unavailable"));
    EXPECT_EQ(sem.valor, std::nullopt);

    // Only curves with points speak, with two decimals.
    const QList<CartaoComparacao::Linha> linhas { suaCarteira, cdi,
        { QStringLiteral("ipca"), QStringLiteral("IPCA"), curva({ { { 2025, 6 }, -0.5 } }), {}, 1.6, {} } };
    EXPECT_EQ(CartaoComparacao::valorAcessivel(linhas), QStringLiteral("Your portfolio up 4,50%; IPCA down 0,50%"));

    // The partial CDI month only when it is the curve's last.
    const auto cdiAteJunho = curva({ { { 2025, 5 }, 1 }, { { 2025, 6 }, 2 } });
    // Wraps the given object as the `meta.parciais` of an index answer, so each check below spells
    // out only the part that varies.
    const auto indices = [](const char* parciais) {
        return std::optional(lerOk<IndicesMensais>(QString::fromUtf8(R"({"meta": {"parciais": %1}})").arg(QString::fromUtf8(parciais)).toUtf8()));
    };
    EXPECT_EQ(CartaoComparacao::mesParcialDoCDI(indices(R"({"cdi": "2025-06"})"), cdiAteJunho), (ChaveMes { 2025, 6 }));
    // May is on the curve but June is its last month, so nothing is marked as partial. An
    // unreadable month, a missing entry and missing indices end the same way.
    EXPECT_EQ(CartaoComparacao::mesParcialDoCDI(indices(R"({"cdi": "2025-05"})"), cdiAteJunho), std::nullopt);
    EXPECT_EQ(CartaoComparacao::mesParcialDoCDI(indices(R"({"cdi": "junho"})"), cdiAteJunho), std::nullopt);
    EXPECT_EQ(CartaoComparacao::mesParcialDoCDI(indices(R"({})"), cdiAteJunho), std::nullopt);
    EXPECT_EQ(CartaoComparacao::mesParcialDoCDI(std::nullopt, cdiAteJunho), std::nullopt);
    EXPECT_EQ(CartaoComparacao::notaParcial({ 2025, 6 }),
        QStringLiteral("The CDI for jun/25 is partial: the Banco Central updates it every business day."));
    // Only the difference is fixed here: the flag must change the sources note, whatever its
    // wording.
    EXPECT_NE(CartaoComparacao::notaFontes(true), CartaoComparacao::notaFontes(false));
    // Axis labels carry a sign in both directions and no decimals, again with the typographic
    // minus.
    EXPECT_EQ(CartaoComparacao::rotuloValor(10), QStringLiteral("+10%"));
    EXPECT_EQ(CartaoComparacao::rotuloValor(-5), QStringLiteral("−5%"));
}

} // namespace
