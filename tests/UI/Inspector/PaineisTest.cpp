/*
 * Checks the figures and texts of the inspector panels for classes, months, dividends and the
 * calendar against small hand-made data. Most tests call static functions that turn data into
 * titles, subtitles and lists of labelled values, first with values visible and then hidden. The
 * builders at the top keep the input short, and a lookup by label keeps most checks free of the
 * order of rows. The last two tests open the real column: one follows a click on a payment to its
 * panel, the other takes the dividends request through waiting, failure, retry and success.
 */
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "FixturaInspector.h"
#include "Inspector/PaineisContexto.h"
#include "Inspector/PecasInspector.h"
#include "Patrimonio/RentabilidadeMeses.h"
#include "Tema/CarteiraTheme.h"

#include <QTest>

namespace {

// The first item with the label wins. When there is none, the marker text makes the comparison
// fail with a readable message, and no real value looks like it.
QString valor(const QList<GradeEstatisticas::Item>& itens, const char* rotulo)
{
    for (const auto& i : itens)
        if (i.rotulo == QString::fromUtf8(rotulo))
            return i.valor;
    return QStringLiteral("(none)");
}

const QString oculto = QStringLiteral("R$ \u2022\u2022\u2022");
const QString travessao = QStringLiteral("\u2014");

// The amounts are optional because a missing figure and a zero can read differently: a missing one
// may show a dash or leave out its row.
EvolucaoResposta::Mes mes(const char* texto, std::optional<double> aplicado, std::optional<double> ganho,
    std::optional<double> proventos = std::nullopt)
{
    EvolucaoResposta::Mes m;
    m.mes = QString::fromUtf8(texto);
    m.aplicado = aplicado;
    m.ganho = ganho;
    m.proventos = proventos;
    return m;
}

// The value and the day are what the month's estimate is made from; the type is the same for the
// items built here.
ProjecaoProventosServidor::Item item(const char* ticker, const char* dia, double valor)
{
    ProjecaoProventosServidor::Item i;
    i.ticker = QString::fromUtf8(ticker);
    i.data = QString::fromUtf8(dia);
    i.valor = valor;
    i.tipo = QStringLiteral("Rendimento");
    return i;
}

} // namespace

TEST(InspectorClasse, SumsEveryRowOfTheClassWithHiddenHoldings)
{
    CarteiraResposta c;
    for (int i = 0; i < 7; ++i) {
        // The seven rows cost 100 a unit and are priced from 100 to 106, ten units each. That is
        // 7.000 invested and 7.210 in value: a gain of 210, or 3,0%.
        Ativo a
            = Registro::ativo(QStringLiteral("FII%1").arg(i).toUtf8().constData(), "FIIs", 10, 100, 100 + i);
        a.varPct = 1;
        a.cotacao_fonte = QStringLiteral("live");
        c.ativos.append(a);
    }
    // A holding of another class must stay out of the sums and out of the count.
    c.ativos.append(Registro::ativo("PETR4", "Ações", 100, 10, 10));
    const DetalheClasse d = Posicoes::detalheClasse(c, QStringLiteral("FIIs"));
    ASSERT_TRUE(d.grupo);
    EXPECT_EQ(InspectorClasse::subtitulo(d), QStringLiteral("7 assets"));
    // Five of the seven rows are listed, the most valuable first: FII6 is worth 1.060. The figures
    // below still cover all seven, since five rows would give 5.000 invested.
    EXPECT_EQ(d.maiores.size(), 5);
    EXPECT_EQ(d.maiores.first().ticker, QStringLiteral("FII6"));

    auto itens = InspectorClasse::itens(d, false);
    EXPECT_EQ(valor(itens, "Invested"), QStringLiteral("R$ 7.000"));
    EXPECT_EQ(valor(itens, "Appreciation"), QStringLiteral("+R$ 210 \u00B7 +3,0%"));
    EXPECT_EQ(valor(itens, "Today"), QStringLiteral("+1,00%"));
    EXPECT_EQ(itens[1].cor, CarteiraTheme::ganho());
    EXPECT_EQ(valor(itens, "Dividends 12m"), QStringLiteral("R$ 0"));

    // With values hidden, the money is masked and the percentages stay, even where both share one
    // text.
    itens = InspectorClasse::itens(d, true);
    EXPECT_EQ(valor(itens, "Invested"), oculto);
    EXPECT_EQ(valor(itens, "Appreciation"), QStringLiteral("R$ \u2022\u2022\u2022 \u00B7 +3,0%"));
    EXPECT_EQ(valor(itens, "Dividends 12m"), oculto);
    EXPECT_EQ(valor(itens, "Today"), QStringLiteral("+1,00%"));
    EXPECT_EQ(valor(itens, "Weight"), itens[0].valor);

    // Fixed income has no day change; nothing invested reads as a zero percent.
    CarteiraResposta rf;
    // The cost is zero, so the whole 500 is gain and the percentage has nothing to be divided by.
    Ativo semCusto = Registro::ativo("CDB", "Renda Fixa", 1, 0, 500);
    rf.ativos.append(semCusto);
    const DetalheClasse r = Posicoes::detalheClasse(rf, QStringLiteral("Renda Fixa"));
    itens = InspectorClasse::itens(r, false);
    EXPECT_EQ(valor(itens, "Today"), travessao);
    EXPECT_EQ(valor(itens, "Appreciation"), QStringLiteral("+R$ 500 \u00B7 0,0%"));
    // A class without holdings still gets a subtitle, with a count of zero.
    EXPECT_EQ(InspectorClasse::subtitulo(
                  Posicoes::detalheClasse(rf, QStringLiteral("FIIs"))),
        QStringLiteral("0 assets"));
}

TEST(InspectorMesEvolucao, TitlesAndFiguresOfAMonth)
{
    struct Titulo {
        const char* texto;
        const char* esperado;
    };
    // A readable month becomes its Portuguese name and a full year. Text that is not a month, the
    // empty one included, comes back as it was.
    const Titulo titulos[] = { { "03/26", "Março de 2026" }, { "12/25", "Dezembro de 2025" },
        { "01/26", "Janeiro de 2026" }, { "13/2x", "13/2x" }, { "", "" } };
    for (const Titulo& t : titulos)
        EXPECT_EQ(InspectorMesEvolucao::titulo(mes(t.texto, 1, 1)), QString::fromUtf8(t.esperado)) << t.texto;

    // The second argument is the amount invested a month earlier, so the contributions are 10.000
    // - 12.000 = -2.000. The gain is measured against the present amount: 1.500 / 10.000 = 15,0%.
    // Dividends of 120,7 are rounded to 121.
    auto itens = InspectorMesEvolucao::itens(mes("03/26", 10000, 1500, 120.7), 12000, 0.87, {}, false);
    EXPECT_EQ(valor(itens, "Invested"), QStringLiteral("R$ 10.000"));
    EXPECT_EQ(valor(itens, "Gain"), QStringLiteral("+R$ 1.500"));
    EXPECT_EQ(valor(itens, "Gain %"), QStringLiteral("+15,0%"));
    // Sales above purchases: the money text with its minus, no "+".
    EXPECT_EQ(valor(itens, "Contributions in the month"), QStringLiteral("\u2212R$ 2.000"));
    EXPECT_EQ(valor(itens, "Dividends received"), QStringLiteral("R$ 121"));
    EXPECT_EQ(valor(itens, "Return in the month"), QStringLiteral("\u25B2 0,87%"));

    // The first month, no dividends, no return: dashes and fewer rows.
    itens = InspectorMesEvolucao::itens(
        mes("03/26", std::nullopt, std::nullopt), std::nullopt, std::nullopt, {}, false);
    // Missing dividends and a missing return remove their rows, while missing contributions keep
    // theirs with a dash, as there is no earlier month to compare with.
    EXPECT_EQ(itens.size(), 4);
    EXPECT_EQ(valor(itens, "Invested"), QStringLiteral("R$ 0"));
    EXPECT_EQ(valor(itens, "Gain"), QStringLiteral("+R$ 0"));
    // A missing gain reads as zero and takes the muted colour, neither that of a gain nor that of
    // a loss, although its text has a plus.
    EXPECT_EQ(itens[1].cor, CarteiraTheme::mudo());
    EXPECT_EQ(valor(itens, "Gain %"), travessao);
    EXPECT_EQ(valor(itens, "Contributions in the month"), travessao);

    // Hidden values: money hides, percentages stay; the index rows come last.
    const QList<MesesPatrimonio::LinhaIndice> indices { { QStringLiteral("CDI in the month"),
        QStringLiteral("+0,56%"), QStringLiteral("tinta") } };
    // A loss of 500 on 10.000 gives -5,0%. The sign stays visible in the percentage and the colour
    // even when the money is masked.
    itens = InspectorMesEvolucao::itens(mes("03/26", 10000, -500, 30), 9000, -1.2, indices, true);
    EXPECT_EQ(valor(itens, "Gain"), oculto);
    EXPECT_EQ(valor(itens, "Contributions in the month"), oculto);
    EXPECT_EQ(valor(itens, "Dividends received"), oculto);
    EXPECT_EQ(valor(itens, "Gain %"), QStringLiteral("\u22125,0%"));
    EXPECT_EQ(itens[1].cor, CarteiraTheme::perda());
    EXPECT_EQ(itens.last().rotulo, QStringLiteral("CDI in the month"));
    EXPECT_EQ(itens.last().cor, CarteiraTheme::tinta());
}

// A month of sales at a gain: the invested amount drops by the cost sold
// (R$ 8.900), the contributions are what the sales brought in (R$ 18.000),
// the same figure the returns table gives for the month.
TEST(InspectorMesEvolucao, ContributionsArePurchasesMinusSalesWhenTheMonthHasThem)
{
    EvolucaoResposta::Mes m = mes("09/26", 83364.29, 12000.02, 744.15);
    // Without this field the contributions would be the difference between the two invested
    // amounts, 83.364,29 - 92.264,29 = -8.900. With it, that difference is not used.
    m.fluxo = -18000;
    const auto itens = InspectorMesEvolucao::itens(m, 92264.29, std::nullopt, {}, false);
    EXPECT_EQ(valor(itens, "Contributions in the month"), QStringLiteral("\u2212R$ 18.000"));
    // Both months are passed because the table is built from a series, and the month under test is
    // its last one.
    const QList<Rentabilidade::Mes> meses = Rentabilidade::meses({ mes("08/26", 92264.29, 20343.16), m });
    EXPECT_EQ(meses.last().aporte, -18000);
    EXPECT_EQ(InspectorMesEvolucao::nota(), QStringLiteral("Contributions are purchases minus sales in the month."));
}

TEST(DetalheEvento, JcpShowsItsGrossTaxAndNetOthersTheirPerShareAndTotal)
{
    // The numbers agree with one another: 200 x 1,05 = 210 gross, less 36,75 of tax leaves 173,25,
    // which is 200 x 0,86625. The rate in the label comes from the amounts: 36,75 / 210 = 17,5%.
    EventoProvento e = Registro::evento("ITUB4", "2026-04-30", "receber", 173.25, "jcp");
    e.data_com = QStringLiteral("2026-03-15");
    e.qtd_posicao = 200;
    e.valor_cota_bruto = 1.05;
    e.valor_cota = 0.86625;
    e.valor_bruto = 210;
    e.ir_retido = 36.75;
    auto itens = DetalheEvento::itens(e, false);
    QStringList rotulos;
    for (const auto& i : itens)
        rotulos << i.rotulo;
    // The whole list is compared because the order matters here: the row of the tax is read by its
    // position further down.
    EXPECT_EQ(rotulos,
        (textos({ "Type", "Payment", "Record date", "Quantity", "Gross per share", "Net per share", "Gross",
            "Income tax (17,5%)", "Net" })));
    EXPECT_EQ(valor(itens, "Type"), QStringLiteral("jcp"));
    EXPECT_EQ(valor(itens, "Payment"), QStringLiteral("30/04/2026"));
    EXPECT_EQ(valor(itens, "Net per share"), QStringLiteral("R$ 0,87"));
    EXPECT_EQ(valor(itens, "Income tax (17,5%)"), QStringLiteral("\u2212R$ 36,75"));
    EXPECT_EQ(itens[7].cor, CarteiraTheme::mudo());

    // A whole rate has no decimals; without withholding, by the year: a dash.
    e.ir_retido = 31.5;
    // 31,5 / 210 is exactly 15%. The row is read by index, since its label changes with the rate.
    EXPECT_EQ(DetalheEvento::itens(e, false)[7].rotulo, QStringLiteral("Income tax (15%)"));
    e.ir_retido.reset();
    itens = DetalheEvento::itens(e, true);
    // The row stays in its place without a withheld amount; only its value becomes a dash.
    EXPECT_EQ(itens[7].valor, travessao);
    // Per-share amounts stay visible; the position's amounts hide.
    EXPECT_EQ(valor(itens, "Gross per share"), QStringLiteral("R$ 1,05"));
    EXPECT_EQ(valor(itens, "Gross"), oculto);
    EXPECT_EQ(valor(itens, "Net"), oculto);
    EXPECT_EQ(valor(itens, "Quantity"), QStringLiteral("\u2022\u2022\u2022"));

    // Any other type: per share and total; a zero per-share amount is a dash,
    // a large one has no cents; an unreadable payment date is not replaced.
    EventoProvento d = Registro::evento("PETR4", "soon", "pago", 50);
    // This second date is readable, yet the row for the payment must show a dash and not borrow
    // it.
    d.data_pagamento = QStringLiteral("2026-04-30");
    d.valor_cota = 0;
    itens = DetalheEvento::itens(d, false);
    // Other types have fewer rows than the nine above, because gross, tax and net give way to one
    // amount per share and one total.
    EXPECT_EQ(itens.size(), 6);
    EXPECT_EQ(valor(itens, "Payment"), travessao);
    EXPECT_EQ(valor(itens, "Per share"), travessao);
    EXPECT_EQ(valor(itens, "Total"), QStringLiteral("R$ 50,00"));
    // The cents go from 10.000 upwards, so 9.999,99 keeps them.
    EXPECT_EQ(DetalheEvento::porCota(12500), QStringLiteral("R$ 12.500"));
    EXPECT_EQ(DetalheEvento::porCota(9999.99), QStringLiteral("R$ 9.999,99"));
}

TEST(InspectorProventosAtivo, TitleSubtitleAndFiguresFollowWhetherTheAssetIsHeld)
{
    // Without a held asset there is no name to show, so the ticker is the title and the subtitle
    // is the general word.
    EXPECT_EQ(
        InspectorProventosAtivo::titulo(QStringLiteral("XPTO3"), std::nullopt), QStringLiteral("XPTO3"));
    EXPECT_EQ(InspectorProventosAtivo::subtitulo(std::nullopt), QStringLiteral("Dividends"));
    // For fixed income the name takes the place of the ticker in the title, so the subtitle does
    // not repeat it.
    Ativo rf = Registro::ativo("CDB-X", "Renda Fixa");
    rf.nome = QStringLiteral("CDB Banco X");
    EXPECT_EQ(InspectorProventosAtivo::titulo(QStringLiteral("CDB-X"), rf), QStringLiteral("CDB Banco X"));
    EXPECT_EQ(InspectorProventosAtivo::subtitulo(rf), QStringLiteral("Dividends"));
    Ativo acao = Registro::ativo("PETR4", "Ações");
    // A name that differs from the ticker only in case adds nothing, so the subtitle falls back to
    // the general word. A real name, as set further down, is used.
    acao.nome = QStringLiteral("petr4");
    EXPECT_EQ(InspectorProventosAtivo::titulo(QStringLiteral("PETR4"), acao), QStringLiteral("PETR4"));
    EXPECT_EQ(InspectorProventosAtivo::subtitulo(acao), QStringLiteral("Dividends"));
    acao.nome = QStringLiteral("Petrobras PN");
    EXPECT_EQ(InspectorProventosAtivo::subtitulo(acao), QStringLiteral("Petrobras PN"));

    ProventosCalc::ProventosDoAtivo f;
    for (int i = 0; i < 30; ++i)
        f.pagos.append(Registro::evento("PETR4", "2026-01-10", "pago", 1));
    // The number of payments comes from the paid events themselves. Dividend yield and quantity
    // belong to the asset, so without one they are dashes, and so is a yield on cost that was not
    // calculated.
    auto itens = InspectorProventosAtivo::itens(f, std::nullopt, false);
    EXPECT_EQ(valor(itens, "Payments"), QStringLiteral("30"));
    EXPECT_EQ(valor(itens, "Yield on cost (received)"), travessao);
    EXPECT_EQ(valor(itens, "Dividend yield"), travessao);
    EXPECT_EQ(valor(itens, "Quantity"), travessao);
    acao.dy = 13.8;
    f.yoc = 6.374;
    // Hiding values masks the quantity but not the two rates, which say nothing about the size of
    // the position.
    itens = InspectorProventosAtivo::itens(f, acao, true);
    EXPECT_EQ(valor(itens, "Yield on cost (received)"), QStringLiteral("6,37%"));
    EXPECT_EQ(valor(itens, "Dividend yield"), QStringLiteral("13,80%"));
    EXPECT_EQ(valor(itens, "Quantity"), QStringLiteral("\u2022\u2022\u2022"));
}

TEST(InspectorMesProventos, TotalsPaidAnnouncedAndEstimatedOfTheMonth)
{
    const QDateTime marco = diaSP(2026, 3, 10);
    ProventosResposta p;
    // Four events fall in March and the one in April must not count. Just the "receber" status
    // counts as announced, 100; the paid one, the unknown status and the missing one all count as
    // paid: 50 + 25 + 10 = 85.
    p.eventos = { Registro::evento("PETR4", "2026-03-20", "receber", 100),
        Registro::evento("VALE3", "2026-03-05", "pago", 50),
        Registro::evento("ITUB4", "2026-03-06", "outro", 25),
        Registro::evento("BBAS3", "2026-03-07", nullptr, 10),
        Registro::evento("TAEE11", "2026-04-01", "receber", 999) };
    InspectorMesProventos::Valores v = InspectorMesProventos::valores(p, marco);
    EXPECT_EQ(v.eventos.size(), 4);
    EXPECT_EQ(v.eventos.first().ticker, QStringLiteral("PETR4")); // largest first
    EXPECT_EQ(v.anunciado, 100); // only "receber" exactly
    EXPECT_EQ(v.pago, 85);
    // The total of the month joins both parts, 100 + 85, because both belong to events that exist
    // and are not estimates.
    EXPECT_EQ(InspectorMesProventos::total(v, false), QStringLiteral("R$ 185,00"));

    // A month of estimates alone shows "≈" and the estimate.
    ProjecaoProventosServidor projecao;
    // Two of the items fall in May and add up to 42,1 + 22 = 64,1; the June one must stay out. The
    // sum is compared with a tolerance because these decimals have no exact binary form.
    projecao.itens = QList<ProjecaoProventosServidor::Item> { item("MXRF11", "2026-05-15", 42.1),
        item("HGLG11", "2026-05-15", 22), item("KNCR11", "2026-06-15", 9) };
    p.projecao = projecao;
    v = InspectorMesProventos::valores(p, diaSP(2026, 5, 2));
    EXPECT_TRUE(v.eventos.isEmpty());
    EXPECT_EQ(v.estimativa.size(), 2);
    EXPECT_NEAR(v.estimado, 64.1, 1e-9);
    EXPECT_EQ(InspectorMesProventos::total(v, false), QStringLiteral("\u2248 R$ 64,10"));
    EXPECT_EQ(InspectorMesProventos::total(v, true), QStringLiteral("\u2248 R$ \u2022\u2022\u2022"));
    // An empty month: the money text of zero.
    v = InspectorMesProventos::valores(p, diaSP(2026, 8, 2));
    EXPECT_EQ(InspectorMesProventos::total(v, false), QStringLiteral("R$ 0,00"));
}

TEST(InspectorCalendario, GroupsThisMonthNextMonthAndLaterYearsInSaoPauloTime)
{
    // Reduces the groups to texts of title and count, such as "Abril:1", so that one comparison
    // checks the titles, their order and the number of events.
    const auto grupos = [](const QList<const char*>& dias, const QDateTime& hoje) {
        QList<EventoProvento> eventos;
        for (const char* d : dias)
            eventos.append(Registro::evento("PETR4", d, "receber", 1));
        QStringList r;
        for (const InspectorCalendario::Grupo& g : InspectorCalendario::agrupar(eventos, hoje))
            r << g.titulo + u':' + QString::number(g.eventos.size());
        return r;
    };
    // The present month and the next have groups of their own, named by month. What comes later is
    // grouped by year, so June falls under 2026 although that is the present year.
    EXPECT_EQ(grupos({ "2026-03-20", "2026-04-02", "2026-06-10", "2027-01-15" }, diaSP(2026, 3, 10)),
        (textos({ "Março:1", "Abril:1", "2026:1", "2027:1" })));
    // Across the year's end.
    EXPECT_EQ(grupos({ "2026-12-20", "2027-01-02", "2027-03-10" }, diaSP(2026, 12, 10)),
        (textos({ "Dezembro:1", "Janeiro:1", "2027:1" })));
    // Two months of one later year share a group; an earlier month and an
    // unreadable date fall in this month.
    EXPECT_EQ(grupos({ "2026-02-20", "2026-03-20", "never", "2026-07-01", "2026-08-01" }, diaSP(2026, 3, 10)),
        (textos({ "Março:3", "2026:2" })));
    // 31 March 23:30 in São Paulo is still March there (already April in UTC).
    const QDateTime fimDeMarco(QDate(2026, 4, 1), QTime(2, 30), Qt::UTC);
    // Read in UTC, the present month would be April. The March event would then count as an
    // earlier one and join it, giving a single group, "Abril:2".
    EXPECT_EQ(grupos({ "2026-03-31", "2026-04-01" }, fimDeMarco), (textos({ "Março:1", "Abril:1" })));

    QList<EventoProvento> eventos { Registro::evento("PETR4", "2026-03-20", "receber", 100.5),
        Registro::evento("VALE3", "2026-03-05", "pago", 50) };
    // The payment already made is left out of both the count and the amount.
    EXPECT_EQ(InspectorCalendario::subtitulo(eventos, diaSP(2026, 3, 10), false),
        QStringLiteral("1 announced \u00B7 R$ 100,50 to receive"));
    // The number of payments stays visible with values hidden; just the money is masked.
    EXPECT_EQ(InspectorCalendario::subtitulo({}, diaSP(2026, 3, 10), true),
        QStringLiteral("0 announced \u00B7 R$ \u2022\u2022\u2022 to receive"));
}

TEST(LinhaCalendario, NamesTheEventItsStatusAndItsDatesInWords)
{
    // The type arrives as a long text in capitals and is shown in its short form.
    EventoProvento e
        = Registro::evento("ITUB4", "2026-04-30", "receber", 173.25, "JUROS SOBRE CAPITAL PROPRIO");
    e.data_com = QStringLiteral("2026-03-15");
    e.pagamento_estimado = true;
    LinhaCalendario::Textos t = LinhaCalendario::textos(e, diaSP(2026, 3, 10), false);
    EXPECT_EQ(t.ticker, QStringLiteral("ITUB4"));
    EXPECT_EQ(t.tipo, QStringLiteral("JCP"));
    EXPECT_EQ(t.valor, QStringLiteral("R$ 173,25"));
    EXPECT_EQ(t.situacao, ProventosTela::Situacao::aReceber);
    // The words of each date are joined by non-breaking spaces. The one ordinary space, before
    // "pays", is the only place where the text can wrap, so a date is not split across lines.
    EXPECT_EQ(t.datas,
        QStringLiteral(
            "record\u00A0date\u00A015\u00A0de\u00A0mar\u00E7o\u00A0\u00B7 pays\u00A030\u00A0de\u00A0abril"));
    EXPECT_TRUE(t.estimada);

    ListaCalendario lista({ e }, diaSP(2026, 3, 10), 0);
    EXPECT_EQ(lista.descricaoLinha(0), QStringLiteral("Estimated date"));
    // Narrow, the dates take a second line and never more.
    lista.resize(200, lista.heightForWidth(200));
    lista.show();
    EXPECT_EQ(lista.linhasDatas(0).size(), 2);
    EXPECT_GT(lista.heightForWidth(200), lista.heightForWidth(900));

    // A row must survive an event that lacks ticker, status and type: the ticker becomes a dash,
    // the type stays empty, and a missing status reads as paid.
    e = Registro::evento(nullptr, "2026-03-02", nullptr, 10, nullptr);
    t = LinhaCalendario::textos(e, diaSP(2026, 3, 10), true);
    EXPECT_EQ(t.ticker, travessao);
    EXPECT_EQ(t.tipo, QString());
    EXPECT_EQ(t.valor, oculto);
    EXPECT_EQ(t.situacao, ProventosTela::Situacao::pago);
    EXPECT_FALSE(t.estimada);
}

TEST_F(FixturaInspector, AMonthOfOnlyAnnouncedPaymentsShowsNothingPaidAndRowsSelectTheirEvent)
{
    // This payment is the larger but also the later of the two, so the order of the rows checked
    // below can come from the amount and not from the date.
    const EventoProvento a = Registro::evento("PETR4", "2026-04-20", "receber", 100, "JCP");
    const EventoProvento b = Registro::evento("VALE3", "2026-04-02", "receber", 50);
    ProventosResposta p;
    p.eventos = { a, b };
    carregar(Amostras::carteira({ "PETR4" }), p);
    navegacao.ir(Pagina::proventos);
    navegacao.selecionar(ContextoInspector::mesProventos(diaSP(2026, 4, 1)));
    InspectorJanela& col = abrirColuna();
    auto* painel = qobject_cast<InspectorMesProventos*>(col.vista());
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->rotuloTitulo()->text(), QStringLiteral("Abril de 2026"));
    EXPECT_EQ(painel->rotuloSubtitulo()->text(), QStringLiteral("2 payments"));
    const QStringList textos = textosVisiveis(painel);
    // 100 + 50 is shown twice, once as the month's total and once in the line that splits it into
    // paid and announced.
    EXPECT_TRUE(textos.contains(QStringLiteral("R$ 150,00")));
    EXPECT_TRUE(textos.contains(QStringLiteral("R$ 0,00 paid \u00B7 R$ 150,00 announced")));
    EXPECT_EQ(achar(painel, QStringLiteral("inspector.estimativa")), nullptr);

    // Rows list the largest first and select the event itself.
    auto* linhas = achar<ListaCalendario>(painel, QStringLiteral("inspector.eventos"));
    ASSERT_NE(linhas, nullptr);
    ASSERT_EQ(linhas->quantidade(), 2);
    EXPECT_TRUE(linhas->textoLinha(0).startsWith(QStringLiteral("PETR4")));
    EXPECT_TRUE(linhas->textoLinha(1).startsWith(QStringLiteral("VALE3")));
    // The list draws its rows within one widget, so the click is aimed at the middle of the row's
    // rectangle and not at a child button.
    QTest::mouseClick(linhas, Qt::LeftButton, {}, linhas->retangulo(0).center().toPoint());
    EXPECT_EQ(navegacao.contexto(), ContextoInspector::evento(a));
    // The panel is waited for, since the column may change its view after the click returns. The
    // view is then read again, as the earlier pointer belongs to the month's panel.
    ESPERAR_QUE(qobject_cast<InspectorProventosAtivo*>(col.vista()));
    EXPECT_NE(achar(col.vista(), QStringLiteral("inspector.evento")), nullptr);
}

TEST_F(FixturaInspector, DividendPanelsShowSkeletonsWhileLoadingAndTheErrorWithItsRetry)
{
    // The dividends are left without an answer, so their request stays pending until the test
    // decides, while the other requests are answered from the start.
    api->proventosR = {};
    api->carteiraR.sempre(Amostras::carteira({ "PETR4" }));
    api->noticiasR.sempre(NoticiasResposta {});
    api->metasR.sempre(MetasCarteira {});
    // The store is replaced and starts loading before the column opens, so the panel is built
    // while the dividends are still on their way.
    store = std::make_unique<CarteiraStore>(api, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes,
        relogio.relogio(), [this] { return api; });
    store->carregar();
    navegacao.ir(Pagina::proventos);
    InspectorJanela& col = abrirColuna();
    auto* calendario = qobject_cast<InspectorCalendario*>(col.vista());
    ASSERT_NE(calendario, nullptr);
    ESPERAR_QUE(calendario->findChild<EsqueletoLinhas*>());
    api->proventosR.falhar(ApiErro::http(500, std::nullopt, std::nullopt));
    ESPERAR_QUE(calendario->findChild<ErroCarregamento*>());
    // The count is taken just before the click, so the check sees the requests caused by the retry
    // and not those of the first load. One click must cause exactly one.
    const int pedidos = api->proventosR.chamadas();
    calendario->findChild<ErroCarregamento*>()->botaoTentar()->click();
    EXPECT_EQ(api->proventosR.chamadas(), pedidos + 1);
    api->proventosR.responder(Amostras::proventos({ "PETR4" }));
    // Both have to be gone: an error left beside the loaded rows, or a skeleton that never ends,
    // would fail here.
    ESPERAR_QUE(!calendario->findChild<ErroCarregamento*>() && !calendario->findChild<EsqueletoLinhas*>());
}
