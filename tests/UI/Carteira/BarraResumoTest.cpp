/*
 * Checks the texts and choices behind the Portfolio page's summary row without building a widget.
 * BarraResumo::figuras turns a portfolio, an optional class filter, the stored set of collapsed
 * groups, the time and the hidden flag into ready texts and values; BarraResumo::arranjo picks a
 * layout from widths alone. Several tests share the portfolio of comAgregados, whose two positions
 * are worth only 2.350 against a server total of 250.315, so a figure taken from the wrong source
 * shows at once.
 */
#include "Carteira/BarraResumo.h"

#include "ApoioCarteira.h"

#include <gtest/gtest.h>

namespace {

// Noon of 6 March in São Paulo, a Friday, which gives the day's label "Today".
const QDateTime agora(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC);

// Net worth 250.315, invested 262.660 and the server's day: up 1.234 and 0,56 %.
CarteiraResposta comAgregados(std::optional<double> resultado = 1234, std::optional<double> pct = 0.56)
{
    CarteiraResposta c = Carteiras::de(
        { Carteiras::acao("PETR4", 100, 10, 12.5, 2.0), Carteiras::ativo("HGLG11", "FIIs", 10, 100, 110) });
    // Invested comes first, net worth second. Swapping them would turn the loss of 12.345 into a
    // gain.
    c.agregados = CarteiraResposta::Agregados { 262660, 250315, std::nullopt, std::nullopt };
    HojeCarteira hoje;
    if (resultado)
        hoje.resultado = *resultado;
    if (pct)
        hoje.pct = *pct;
    // The day is set even when both of its figures are left out.
    c.hoje = hoje;
    return c;
}

BarraResumo::Figuras figuras(const CarteiraResposta& c, std::optional<QString> filtro = std::nullopt,
    const QString& recolhidos = {}, bool oculto = false)
{
    return BarraResumo::figuras(c, filtro, recolhidos, agora, oculto);
}

} // namespace

TEST(BarraResumo, FiguresOfTheWholePortfolio)
{
    BarraResumo::Figuras f = figuras(comAgregados());
    EXPECT_EQ(f.rotuloPatrimonio, QStringLiteral("Net worth"));
    EXPECT_EQ(f.patrimonio, QStringLiteral("R$ 250.315,00"));
    EXPECT_EQ(f.rotuloHoje, QStringLiteral("Today"));
    EXPECT_EQ(f.hoje, QStringLiteral("▲ R$ 1.234 · 0,56%"));
    EXPECT_EQ(f.valorHoje, 1234);
    // 250.315 − 262.660 = −12.345, and 12.345 / 262.660 is 4,7 %. The arrow carries the sign in
    // the text, so the amount is written without one, while valorResultado keeps it. Today's
    // percent has two decimals, this one has one.
    EXPECT_EQ(f.resultado, QStringLiteral("▼ R$ 12.345 · 4,7%"));
    EXPECT_EQ(f.valorResultado, -12345);
    EXPECT_FALSE(f.chipFiltro.has_value());

    // Hidden values: amounts only.
    f = figuras(comAgregados(), std::nullopt, {}, true);
    // Arrows and percentages survive hiding, so the direction of a change can still be read.
    EXPECT_EQ(f.patrimonio, QStringLiteral("R$ •••"));
    EXPECT_EQ(f.hoje, QStringLiteral("▲ R$ ••• · 0,56%"));
    EXPECT_EQ(f.resultado, QStringLiteral("▼ R$ ••• · 4,7%"));
}

TEST(BarraResumo, ArrowsAndDashesAtTheEdges)
{
    struct Caso {
        const char* nome;
        CarteiraResposta carteira;
        QString hoje;
        QString resultado;
    };
    CarteiraResposta semInvestido = comAgregados();
    // With nothing invested there is no base for a percentage, so only the gain of 500 − 0 is
    // written.
    semInvestido.agregados = CarteiraResposta::Agregados { 0, 500, std::nullopt, std::nullopt };
    // This portfolio has neither server totals nor a day, so the result comes from the position
    // itself: 1.000 now less 900 invested is 100, and 100 / 900 is 11,1 %.
    Ativo cdb = Carteiras::ativo("CDB", "Renda Fixa", 1, 900, 1000);
    cdb.investido = 900;
    CarteiraResposta semDia = Carteiras::de({ cdb });
    const Caso casos[] = {
        { "no change in reais: the percent gives the arrow", comAgregados(0, 0.3),
            QStringLiteral("▲ R$ 0 · 0,30%"), QStringLiteral("▼ R$ 12.345 · 4,7%") },
        { "no change at all: no arrow", comAgregados(0, 0), QStringLiteral("R$ 0 · 0,00%"),
            QStringLiteral("▼ R$ 12.345 · 4,7%") },
        { "nothing invested: the amount alone", semInvestido, QStringLiteral("▲ R$ 1.234 · 0,56%"),
            QStringLiteral("▲ R$ 500") },
        { "no day figures", semDia, QStringLiteral("\u2014"), QStringLiteral("▲ R$ 100 · 11,1%") },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const BarraResumo::Figuras f = figuras(c.carteira);
        EXPECT_EQ(f.hoje, c.hoje);
        EXPECT_EQ(f.resultado, c.resultado);
        // The day's labels come from the trading day even without figures.
        EXPECT_EQ(f.rotuloHoje, QStringLiteral("Today"));
        EXPECT_EQ(f.ajudaHoje, QStringLiteral("Today"));
    }
}

TEST(BarraResumo, AClassFilterShowsThatClassOrTheWholePortfolioUnderItsName)
{
    // REITs: 1.100 now against 1.000 invested, no day figures.
    BarraResumo::Figuras f = figuras(comAgregados(), QStringLiteral("FIIs"));
    EXPECT_EQ(f.rotuloPatrimonio, QStringLiteral("REITs"));
    EXPECT_EQ(f.patrimonio, QStringLiteral("R$ 1.100,00"));
    EXPECT_EQ(f.hoje, QStringLiteral("\u2014"));
    EXPECT_EQ(f.resultado, QStringLiteral("▲ R$ 100 · 10,0%"));
    EXPECT_EQ(f.chipFiltro, QStringLiteral("REITs"));
    EXPECT_TRUE(f.alocacao.isEmpty());

    // A class the portfolio does not hold: the whole portfolio's figures.
    f = figuras(comAgregados(), QStringLiteral("BDRs"), QStringLiteral("Ações,FIIs"));
    EXPECT_EQ(f.rotuloPatrimonio, QStringLiteral("BDRs"));
    EXPECT_EQ(f.patrimonio, QStringLiteral("R$ 250.315,00"));
    EXPECT_EQ(f.botaoGrupos, QStringLiteral("Collapse all"));
}

TEST(BarraResumo, TheGroupsButtonFollowsTheStoredSet)
{
    struct Caso {
        std::optional<QString> filtro;
        QString recolhidos;
        bool todos;
    };
    // The set is stored as comma-separated text. Its order does not matter, and empty parts and
    // classes not held, such as Cripto, are ignored; without a filter, every held class must be in
    // it for the button to turn to "Expand all".
    const Caso casos[] = {
        { std::nullopt, QString(), false },
        { std::nullopt, QStringLiteral("Ações"), false },
        { std::nullopt, QStringLiteral("Ações,FIIs"), true },
        { std::nullopt, QStringLiteral(",FIIs,Ações,Cripto"), true },
        // Filtered: only the class shown counts.
        { QStringLiteral("FIIs"), QStringLiteral("FIIs"), true },
        { QStringLiteral("Ações"), QStringLiteral("FIIs"), false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recolhidos.toStdString());
        const BarraResumo::Figuras f = figuras(comAgregados(), c.filtro, c.recolhidos);
        EXPECT_EQ(f.todosRecolhidos, c.todos);
        EXPECT_EQ(f.botaoGrupos, c.todos ? QStringLiteral("Expand all") : QStringLiteral("Collapse all"));
        EXPECT_EQ(f.ajudaGrupos,
            c.todos ? QStringLiteral("Show the assets of every class")
                    : QStringLiteral("Show only the class totals"));
        // Collapsing always takes every class of the portfolio.
        EXPECT_EQ(f.todasClasses, Carteiras::textos({ "Ações", "FIIs" }));
    }
}

TEST(BarraResumo, TheAllocationBarNeedsTwoClassesAndNoFilter)
{
    // 1.250 of stocks and 1.100 of REITs: 53 % and 47 %.
    const CarteiraResposta duas = Carteiras::de({ Carteiras::acao("PETR4", 100, 10, 12.5),
        Carteiras::ativo("HGLG11", "FIIs", 10, 100, 110), Carteiras::ativo("XPTO", "Classe nova", 0, 0, 0) });
    BarraResumo::Figuras f = figuras(duas);
    // The class worth nothing still gets its entry, in third place. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(f.alocacao.size(), 3);
    EXPECT_EQ(f.alocacao[0].id, QStringLiteral("Ações"));
    EXPECT_EQ(f.alocacao[0].valor, 1250);
    // A class missing from the colour table is grey.
    EXPECT_EQ(f.alocacao[2].cor.claro, QColor(0x98, 0x98, 0x9D));
    // The same shares are written twice, separated by dots in one text and by commas in the other.
    EXPECT_EQ(f.ajudaAlocacao, QStringLiteral("Stocks 53% · REITs 47% · Classe nova 0%"));
    EXPECT_EQ(f.valorAlocacao, QStringLiteral("Stocks 53%, REITs 47%, Classe nova 0%"));

    // A single class leaves nothing to compare, so the bar is empty.
    f = figuras(Carteiras::de({ Carteiras::acao("PETR4", 100, 10, 12.5) }));
    EXPECT_TRUE(f.alocacao.isEmpty());
}

TEST(BarraResumo, TheFiguresRowTakesTheFirstArrangementThatFits)
{
    // Net worth 200, today 150, appreciation 150, right-hand part 180:
    // wide needs 200 + 150 + 150 + 8 + 180 + 4 × 36 = 832; medium
    // 150 + 150 + 180 + 3 × 24 = 552.
    struct Caso {
        double largura;
        BarraResumo::Arranjo arranjo;
    };
    // The limits are inclusive: a row that needs exactly 832 or 552 still fits, and one unit less
    // falls to the next arrangement.
    const Caso casos[] = {
        { 1200, BarraResumo::Arranjo::largo },
        { 832, BarraResumo::Arranjo::largo },
        { 831, BarraResumo::Arranjo::medio },
        { 552, BarraResumo::Arranjo::medio },
        { 551, BarraResumo::Arranjo::estreito },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BarraResumo::arranjo(c.largura, 200, 150, 150, 180), c.arranjo) << c.largura;
    // A net worth wider than the rest decides the medium arrangement alone.
    EXPECT_EQ(BarraResumo::arranjo(600, 601, 10, 10, 10), BarraResumo::Arranjo::estreito);
}
