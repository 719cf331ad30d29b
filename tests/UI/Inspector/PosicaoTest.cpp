/*
 * Compares the texts the inspector shows for one asset with fixed expected strings: its statistics
 * rows, its fundamentals and the condition for its notice. The tests build an Ativo, adjust its
 * fields, call a static function of InspectorAtivo and look at the returned values, so no widget
 * is made. Texts are found by row label, but colours are read by index, so a change in the row
 * order breaks those checks too.
 */
#include "FixturaInspector.h"
#include "Inspector/InspectorAtivo.h"
#include "Tema/CarteiraTheme.h"

namespace PosicaoTest {

QStringList rotulos(const QList<GradeEstatisticas::Item>& itens)
{
    QStringList r;
    for (const auto& i : itens)
        r << i.rotulo;
    return r;
}

// Takes the first row with that label. A missing row gives "(none)", which differs from the dash
// of a row without data, so a failure tells the two cases apart.
QString valor(const QList<GradeEstatisticas::Item>& itens, const char* rotulo)
{
    for (const auto& i : itens)
        if (i.rotulo == QString::fromUtf8(rotulo))
            return i.valor;
    return QStringLiteral("(none)");
}

const QString hidden = QStringLiteral("R$ \u2022\u2022\u2022");

TEST(EstatisticasAtivo, EachKindHasItsRowsInOrder)
{
    struct Caso {
        const char* classe;
        std::initializer_list<const char*> rotulos;
    };
    // The label lists live as long as this array, because aggregate initialisation extends the
    // life of their backing arrays. A Caso copied to an outer scope would keep a dangling list.
    const Caso casos[] = {
        { "Ações", { "Quantity", "Avg. price", "Invested", "Value", "Appreciation", "Weight in portfolio" } },
        { "Cripto",
            { "Quantity", "Avg. price", "Invested", "Value", "Appreciation", "Weight in portfolio" } },
        { "Renda Fixa",
            { "Type", "Issuer", "Index", "Rate", "Maturity", "Invested", "Value", "Appreciation", "vs. CDI",
                "Weight", "At maturity", "Days to maturity" } },
        { "Fundos",
            { "Type", "Bought on", "Shares", "Share price paid", "Share price now", "Invested", "Value",
                "Appreciation", "Weight" } },
        { "Caixa", { "Bought on", "Interest", "Invested", "Value", "Appreciation", "Weight" } },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(rotulos(InspectorAtivo::estatisticas(Registro::ativo("X", c.classe), 1000, false)),
            textos(c.rotulos))
            << c.classe;
}

TEST(EstatisticasAtivo, FixedIncomeRowsReadTheirBlockAndSayDailyLiquidityWithoutMaturity)
{
    // One unit bought at 1000 and now priced at 1100: the value of 1100 in a total of 2200 gives
    // the 50,0% weight below, and the gain of 100 on 1000 gives 10,0%.
    Ativo a = Registro::ativo("CDB-X", "Renda Fixa", 1, 1000, 1100);
    // No block at all: dashes, but the maturity reads as daily liquidity.
    auto itens = InspectorAtivo::estatisticas(a, 2200, false);
    for (const char* r : { "Type", "Issuer", "Index", "Rate", "vs. CDI", "At maturity", "Days to maturity" })
        EXPECT_EQ(valor(itens, r), QStringLiteral("\u2014")) << r;
    EXPECT_EQ(valor(itens, "Maturity"), QStringLiteral("Daily liquidity"));
    EXPECT_EQ(valor(itens, "Weight"), QStringLiteral("50,0%"));

    Ativo::RendaFixa rf;
    rf.tipo = QStringLiteral("CDB");
    rf.emissor = QStringLiteral("Banco Inter");
    rf.indexador = QStringLiteral("cdi");
    rf.taxa = 110;
    rf.vencimento = QStringLiteral("2027-08-15");
    rf.vs_cdi_pct = -1.5;
    rf.dias_para_vencer = 522;
    // The projected amount loses its cents on the row: 1350.4 reads as R$ 1.350.
    rf.projetado = Ativo::RendaFixa::Projetado { 1350.4, std::nullopt };
    a.rf = rf;
    itens = InspectorAtivo::estatisticas(a, 2200, false);
    // A lower-case index is still the CDI: no decimals, the index as sent.
    EXPECT_EQ(valor(itens, "Rate"), QStringLiteral("110% cdi"));
    EXPECT_EQ(valor(itens, "Maturity"), QStringLiteral("15/08/2027"));
    EXPECT_EQ(valor(itens, "vs. CDI"), QStringLiteral("\u22121,50%"));
    // Index 8 is "vs. CDI", the ninth fixed income row. The negative -1.5 takes the loss colour.
    EXPECT_EQ(itens[8].cor, CarteiraTheme::perda());
    EXPECT_EQ(valor(itens, "At maturity"), QStringLiteral("R$ 1.350"));
    EXPECT_EQ(valor(itens, "Days to maturity"), QStringLiteral("522"));
    EXPECT_EQ(valor(itens, "Appreciation"), QStringLiteral("\u25B2 R$ 100 \u00B7 10,0%"));

    // With an index other than the CDI the rate is a yearly one with two decimals, and the index
    // row gains a plus sign. A maturity that is no date reads the same as none.
    rf.indexador = QStringLiteral("IPCA");
    rf.taxa = 12.5;
    rf.vencimento = QStringLiteral("someday");
    a.rf = rf;
    itens = InspectorAtivo::estatisticas(a, 2200, false);
    EXPECT_EQ(valor(itens, "Rate"), QStringLiteral("12,50% a.a."));
    EXPECT_EQ(valor(itens, "Index"), QStringLiteral("IPCA +"));
    EXPECT_EQ(valor(itens, "Maturity"), QStringLiteral("Daily liquidity"));
}

TEST(EstatisticasAtivo, ListedRowsHideHoldingsButNotWeightOrPercentages)
{
    struct Caso {
        double pm;
        const char* preco;
    };
    // Cents only below R$ 10.000; no average price is a dash.
    const Caso casos[] = { { 12345.67, "R$ 12.346" }, { 9999.99, "R$ 9.999,99" }, { 0, "\u2014" } };
    for (const Caso& c : casos)
        EXPECT_EQ(
            valor(InspectorAtivo::estatisticas(Registro::ativo("X", "Ações", 10, c.pm, 10), 1000, false),
                "Avg. price"),
            QString::fromUtf8(c.preco))
            << c.pm;

    // The stored result is a loss although the price of 40 is above the cost of 30, so the row
    // must read lucroAbs and lucroPct. The weight is 100 × 40 = 4000 of 8000.
    Ativo a = Registro::ativo("PETR4", "Ações", 100, 30, 40);
    a.lucroAbs = -250;
    a.lucroPct = -6.25;
    const auto itens = InspectorAtivo::estatisticas(a, 8000, true);
    EXPECT_EQ(valor(itens, "Quantity"), QStringLiteral("\u2022\u2022\u2022"));
    EXPECT_EQ(valor(itens, "Avg. price"), hidden);
    EXPECT_EQ(valor(itens, "Invested"), hidden);
    EXPECT_EQ(valor(itens, "Value"), hidden);
    // The arrow carries the sign, so the percentage has none: -6.25 shows as 6,3%. Only the amount
    // is masked.
    EXPECT_EQ(valor(itens, "Appreciation"), QStringLiteral("\u25BC R$ \u2022\u2022\u2022 \u00B7 6,3%"));
    EXPECT_EQ(itens[4].cor, CarteiraTheme::perda());
    EXPECT_EQ(valor(itens, "Weight in portfolio"), QStringLiteral("50,0%"));
}

TEST(EstatisticasAtivo, FundamentalsKeepWhatTheServerSentAndTheNoticeWhatTheUserDidNotKeep)
{
    Ativo a = Registro::ativo("PETR4", "Ações");
    EXPECT_TRUE(InspectorAtivo::fundamentos(a).isEmpty());
    a.pl = 4.1;
    a.dy = 13.8;
    a.roe = 27.44;
    const QList<InspectorAtivo::Fundamento> f = InspectorAtivo::fundamentos(a);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0], (InspectorAtivo::Fundamento { QStringLiteral("P/E"), QStringLiteral("4,10") }));
    EXPECT_EQ(
        f[1], (InspectorAtivo::Fundamento { QStringLiteral("Dividend yield"), QStringLiteral("13,80%") }));
    // ROE is rounded to one decimal, 27.44 to 27,4%, while the dividend yield above keeps two.
    EXPECT_EQ(f[2], (InspectorAtivo::Fundamento { QStringLiteral("ROE"), QStringLiteral("27,4%") }));

    EXPECT_FALSE(InspectorAtivo::mostraAviso(a, QString()));
    // The notice needs both the suspicious event and a ticker absent from the comma-separated
    // list. PETR3 in that list does not silence PETR4.
    a.evento_suspeito = true;
    EXPECT_TRUE(InspectorAtivo::mostraAviso(a, QString()));
    EXPECT_TRUE(InspectorAtivo::mostraAviso(a, QStringLiteral("PETR3,VALE3")));
    EXPECT_FALSE(InspectorAtivo::mostraAviso(a, QStringLiteral("ITUB4,PETR4")));
}

} // namespace PosicaoTest
