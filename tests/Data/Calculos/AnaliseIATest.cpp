/*
 * Checks the prompt text that AnaliseIA writes from a portfolio, its dividends and its news. The
 * helper textoDe parses the JSON replies, hands them to AnaliseIA::contexto with a fixed clock,
 * and turns the resulting context into text with AnaliseIA::texto. Three JSON constants feed both
 * the full-prompt test and the test with hidden amounts, so changing a number in them means
 * changing the expected lines of both. The remaining tests bring small inputs of their own for the
 * empty portfolio, the limit of forty positions, the labels and the weights.
 */
#include "Calculos/AnaliseIA.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fixed moment keeps the expected text stable: the first prompt line prints it as 10/03/2026,
// and the 12-month dividend window ends at it. An event paid on 2025-06-01 is therefore inside the
// window and one paid on 2024-01-01 outside.
QDateTime agora()
{
    return QDateTime(QDate(2026, 3, 10), QTime(10, 0), Fuso::saoPaulo());
}

// The positions add up to exactly 100000, the same as "atual", so a weight in percent is the value
// divided by 1000. Two positions have no "valorAtual": FUNDO1 is worth 10 × 5000 = 50000, because
// the price goes before the average price of 1, and LCI1, which has no price either, is worth 3 ×
// 10 = 30 at its average price.
const char* const carteiraJson = R"({
    "agregados": {"atual": 100000, "investido": 80000},
    "ativos": [
        {"ticker": "PETR4", "nome": "Petrobras", "classe": "Ações", "valorAtual": 7960,
         "lucroAbs": 1200, "lucroPct": 17.65, "varPct": 1.234, "preco_fonte": "live"},
        {"ticker": "VALE3", "nome": "vale3", "classe": "Ações", "valorAtual": 12340,
         "lucroAbs": -300, "varPct": -0.5, "preco_fonte": "fechamento"},
        {"ticker": "CDB-XP-2027", "classe": "Renda Fixa", "valorAtual": 40, "varPct": 2,
         "rf": {"tipo": " CDB ", "emissor": "Banco XP\t"}},
        {"ticker": "FUNDO1", "nome": "Fundo Verde", "classe": "Fundos", "qtd": 10, "preco": 5000, "pm": 1},
        {"ticker": "BTC", "nome": "Bitcoin", "classe": "Cripto", "valorAtual": 29630, "varPct": 3},
        {"ticker": "CAIXA", "classe": "Caixa", "valorAtual": 0, "lucroAbs": 0},
        {"ticker": "LCI1", "nome": "lci1", "classe": "Renda fixa", "qtd": 3, "pm": 10, "rf": {"tipo": " "}}
    ]})";

// The summary's 1234.56 differs on purpose from the events in the window, which add up to 1550.4,
// so the expected R$ 1.235 can only come from the summary. Payers are summed per ticker: A has 300
// + 200 = 500, the second amount being dated by "data_com" alone. D counts although it has no
// status, Z does not because it is still to be received, and Y is too old. F, with 50, is the
// sixth payer and falls off the list of five.
const char* const proventosJson = R"({
    "resumo": {"total_pago_12m": 1234.56},
    "eventos": [
        {"ticker": "F", "valor_total": 50, "status": "pago", "data_pagto": "2026-03-01"},
        {"ticker": "A", "valor_total": 300, "status": "pago", "data_pagto": "2026-02-01"},
        {"ticker": "B", "valor_total": 400, "status": "pago", "data_pagto": "2025-06-01"},
        {"ticker": "C", "valor_total": 300.4, "status": "pago", "data_pagto": "2026-01-10"},
        {"ticker": "D", "valor_total": 200, "data_pagto": "2025-09-01"},
        {"ticker": "E", "valor_total": 100, "status": "pago", "data_pagto": "2025-12-01"},
        {"ticker": "A", "valor_total": 200, "status": "pago", "data_com": "2025-11-01"},
        {"ticker": "Z", "valor_total": 9999, "status": "receber", "data_pagto": "2026-02-01"},
        {"ticker": "Y", "valor_total": 8888, "status": "pago", "data_pagto": "2024-01-01"}
    ]})";

// Of the twelve articles, two have no usable title and "Mercado sobe" has no ticker, which leaves
// nine. The prompt takes the first eight, so "Notícia 11" is cut. The held tickers go before the
// general ones (PETR4, not XXX), and an empty held list falls back to the general one, as with
// VALE3.
const char* const noticiasJson = R"({"artigos": [
    {"titulo": "Petrobras aprova dividendos", "tickers": ["XXX"], "tickers_em_carteira": ["PETR4"],
     "raw": {"fonte": "infomoney"}},
    {"titulo": "Vale &amp; BHP", "tickers": ["VALE3"], "tickers_em_carteira": []},
    {"titulo": "Mercado sobe"},
    {"titulo": "", "tickers": ["ITUB4"]},
    {"tickers": ["ITUB4"]},
    {"titulo": "Notícia 5", "tickers_em_carteira": ["BBAS3"], "fonte": "Valor"},
    {"titulo": "Notícia 6", "tickers": ["T6"]},
    {"titulo": "Notícia 7", "tickers": ["T7"]},
    {"titulo": "Notícia 8", "tickers": ["T8"]},
    {"titulo": "Notícia 9", "tickers": ["T9"]},
    {"titulo": "Notícia 10", "tickers": ["T10"]},
    {"titulo": "Notícia 11", "tickers": ["T11"]}
]})";

// An absent reply stays an empty optional and is not the same as a reply with empty lists: with
// "eventos": [] the prompt still has a 12-month line of R$ 0, while std::nullopt leaves that line
// out.
QString textoDe(const char* carteira, std::optional<const char*> proventos,
    std::optional<const char*> noticias, bool oculto)
{
    std::optional<ProventosResposta> p;
    if (proventos)
        p = lerOk<ProventosResposta>(*proventos);
    std::optional<NoticiasResposta> n;
    if (noticias)
        n = lerOk<NoticiasResposta>(*noticias);
    return AnaliseIA::texto(AnaliseIA::contexto(lerOk<CarteiraResposta>(carteira), p, n, agora(), oculto));
}

TEST(AnaliseIA, ThePortfolioItsDividendsAndItsNewsAsOnePrompt)
{
    // Positions go by value, largest first. Weights have one decimal, dropped when it is zero:
    // 7.96 becomes 8%, 12.34 becomes 12,3% and 0.04 becomes 0%. Class shares are whole numbers, so
    // 29.63 gives 30% and 7.96 + 12.34 = 20.3 gives 20%. Classes are grouped by their exact
    // spelling, hence separate lines for "Renda Fixa" and "Renda fixa". The day's change appears
    // just for PETR4, whose price is "live"; VALE3 has a closing price and BTC names no source. A
    // gain without a percentage, as in VALE3, shows the amount alone.
    const QString esperado = QStringLiteral(
        "Minha carteira de investimentos em 10/03/2026 (dados da Dova Carteira).\n"
        "Sou investidor pessoa física no Brasil. Analise a carteira abaixo: diversificação, concentração, "
        "renda passiva, riscos e o que eu deveria acompanhar. Explique em linguagem simples.\n"
        "\n"
        "## Resumo\n"
        "- Patrimônio: R$ 100.000\n"
        "- Aplicado: R$ 80.000\n"
        "- Valorização: +R$ 20.000 (+25,0%)\n"
        "- Proventos em 12 meses: R$ 1.235\n"
        "\n"
        "## Posições (7)\n"
        "- Fundo Verde · Fundos · 50% da carteira · R$ 50.000\n"
        "- BTC (Bitcoin) · Cripto · 29,6% da carteira · R$ 29.630\n"
        "- VALE3 · Ações · 12,3% da carteira · R$ 12.340 · valorização −R$ 300\n"
        "- PETR4 (Petrobras) · Ações · 8% da carteira · R$ 7.960 · valorização +R$ 1.200 (+17,7%) · hoje "
        "+1,2%\n"
        "- CDB Banco XP · Renda Fixa · 0% da carteira · R$ 40\n"
        "- Renda Fixa · Renda fixa · 0% da carteira · R$ 30\n"
        "- Outros · Caixa · 0% da carteira · R$ 0 · valorização +R$ 0\n"
        "\n"
        "## Alocação por classe\n"
        "- Fundos: 50%\n"
        "- Cripto: 30%\n"
        "- Ações: 20%\n"
        "- Renda Fixa: 0%\n"
        "- Renda fixa: 0%\n"
        "- Caixa: 0%\n"
        "\n"
        "## Maiores pagadores de proventos (12 meses)\n"
        "- A: R$ 500\n"
        "- B: R$ 400\n"
        "- C: R$ 300\n"
        "- D: R$ 200\n"
        "- E: R$ 100\n"
        "\n"
        "## Notícias recentes dos meus ativos\n"
        "- PETR4: Petrobras aprova dividendos (InfoMoney)\n"
        "- VALE3: Vale & BHP\n"
        "- BBAS3: Notícia 5 (Valor)\n"
        "- T6: Notícia 6\n"
        "- T7: Notícia 7\n"
        "- T8: Notícia 8\n"
        "- T9: Notícia 9\n"
        "- T10: Notícia 10\n"
        "\n"
        "Lembre que isto é para eu entender a minha carteira, não uma recomendação de compra ou venda.");
    EXPECT_EQ(textoDe(carteiraJson, proventosJson, noticiasJson, false), esperado);
}

TEST(AnaliseIA, HiddenValuesHideEveryAmountAndKeepThePercentages)
{
    const QStringList linhas = textoDe(carteiraJson, proventosJson, noticiasJson, true).split(u'\n');
    // The sign is hidden together with the amount: "+R$ 20.000 (+25,0%)" becomes "R$ •••
    // (+25,0%)". Weights, class shares and percentage changes stay readable.
    for (const char* linha : {
             "- Patrimônio: R$ •••",
             "- Aplicado: R$ •••",
             "- Valorização: R$ ••• (+25,0%)",
             "- Proventos em 12 meses: R$ •••",
             "- VALE3 · Ações · 12,3% da carteira · R$ ••• · valorização R$ •••",
             "- PETR4 (Petrobras) · Ações · 8% da carteira · R$ ••• · valorização R$ ••• (+17,7%) · hoje "
             "+1,2%",
             "- Cripto: 30%",
             "- A: R$ •••",
             "- E: R$ •••",
         })
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(linha))) << linha;
    // These prefixes would catch amounts such as 100.000, 29.630 or 50.000 in whichever section
    // they appeared, including lines not listed above.
    for (const QString& l : linhas)
        EXPECT_FALSE(l.contains(u"R$ 1") || l.contains(u"R$ 2") || l.contains(u"R$ 5")) << l.toStdString();
}

TEST(AnaliseIA, AnEmptyPortfolioGivesTheTotalOnly)
{
    // With no "agregados" the total is the sum of no positions, 0. The invested amount, the gain,
    // the positions and the allocation have nothing to show and leave no empty headings.
    EXPECT_EQ(textoDe(R"({"ativos": []})", std::nullopt, std::nullopt, false),
        QStringLiteral(
            "Minha carteira de investimentos em 10/03/2026 (dados da Dova Carteira).\n"
            "Sou investidor pessoa física no Brasil. Analise a carteira abaixo: diversificação, "
            "concentração, renda passiva, riscos e o que eu deveria acompanhar. Explique em linguagem "
            "simples.\n"
            "\n"
            "## Resumo\n"
            "- Patrimônio: R$ 0\n"
            "\n"
            "Lembre que isto é para eu entender a minha carteira, não uma recomendação de compra ou "
            "venda."));

    // Dividends without payers in the window still give the 12-month figure;
    // news without a usable article give no section.
    const QString t = textoDe(R"({"ativos": [], "agregados": {"investido": 0}})", R"({"eventos": []})",
        R"({"artigos": [{"titulo": "x"}]})", false);
    EXPECT_TRUE(t.contains(u"\n- Proventos em 12 meses: R$ 0\n"));
    EXPECT_FALSE(t.contains(u"## Maiores pagadores"));
    // The article has a title but names no ticker, so it cannot be tied to an asset.
    EXPECT_FALSE(t.contains(u"## Notícias"));
    // An invested amount of 0 drops the line, just as an absent one does above.
    EXPECT_FALSE(t.contains(u"Aplicado"));
}

TEST(AnaliseIA, AtMostFortyPositionsByWeight)
{
    // Exactly at the limit, one above it and several above it.
    for (const int n : { 40, 41, 45 }) {
        QString json = QStringLiteral(R"({"ativos": [)");
        // The last position gets 1000 and the others 1 each, so the heaviest one has to move from
        // the end to the front.
        for (int i = 0; i < n; ++i)
            json += QStringLiteral(R"(%1{"ticker": "P%2", "classe": "Ações", "valorAtual": %3})")
                        .arg(i ? QStringLiteral(",") : QString())
                        .arg(i)
                        .arg(i == n - 1 ? 1000 : 1);
        json += QStringLiteral("]}");
        const QStringList linhas
            = textoDe(json.toUtf8().constData(), std::nullopt, std::nullopt, false).split(u'\n');
        SCOPED_TRACE(n);
        // The heading counts all n positions, not just the forty that are listed.
        const qsizetype cabecalho = linhas.indexOf(QStringLiteral("## Posições (%1)").arg(n));
        ASSERT_GE(cabecalho, 0);
        // The largest comes first; equal weights keep the portfolio's order.
        EXPECT_TRUE(linhas.at(cabecalho + 1).startsWith(QStringLiteral("- P%1 · ").arg(n - 1)));
        EXPECT_TRUE(linhas.at(cabecalho + 2).startsWith(u"- P0 · "));
        // P(n-1) comes first and P0 to P38 are the other 39, so this line is the fortieth and last
        // position shown.
        EXPECT_TRUE(linhas.at(cabecalho + 40).startsWith(u"- P38 · "));
        // With 40 positions the blank line before the next section follows at once. With 41 the
        // closing line counts 1 left out, with 45 it counts 5.
        if (n == 40)
            EXPECT_EQ(linhas.at(cabecalho + 41), QString());
        else
            EXPECT_EQ(
                linhas.at(cabecalho + 41), QStringLiteral("- … e mais %1 posições menores").arg(n - 40));
    }
}

TEST(AnaliseIA, LabelsAndWeights)
{
    struct Caso {
        const char* ativo;
        const char* rotulo;
    };
    // Without a class, or with one like Cripto, the label is the ticker. For fixed income, funds,
    // cash and others it is the name, unless that is empty or equals the ticker apart from case
    // ("x1" for X1). Next come the trimmed type and issuer, and when those are blank too, a
    // general label: "Renda Fixa" or "Outros".
    const std::vector<Caso> casos = {
        { R"({"ticker": "PETR4", "nome": "Petrobras"})", "PETR4" },
        { R"({"ticker": "ETH", "nome": "Ethereum", "classe": "Cripto"})", "ETH" },
        { R"({"ticker": "TESOURO", "nome": "Tesouro IPCA+ 2035", "classe": "Renda Fixa"})",
            "Tesouro IPCA+ 2035" },
        { R"({"ticker": "X1", "nome": "x1", "classe": "Fundos", "rf": {"emissor": " Banco Y "}})",
            "Banco Y" },
        { R"({"ticker": "X1", "nome": "", "classe": "Outros", "rf": {"tipo": "\t", "emissor": ""}})",
            "Outros" },
        { R"({"ticker": "X1", "classe": "Caixa"})", "Outros" },
        { R"({"ticker": "X1", "classe": "Renda fixa"})", "Renda Fixa" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AnaliseIA::rotulo(lerOk<Ativo>(c.ativo)), QString::fromUtf8(c.rotulo)) << c.ativo;

    // A server total above the sum of the positions: weights of that total.
    const auto ctx = AnaliseIA::contexto(lerOk<CarteiraResposta>(R"({"agregados": {"atual": 1000}, "ativos": [
            {"ticker": "A", "valorAtual": 79.6}, {"ticker": "B", "valorAtual": 123.4},
            {"ticker": "C", "valorAtual": 0.4}, {"ticker": "D", "valorAtual": 0.6}]})"),
        std::nullopt, std::nullopt, agora(), false);
    ASSERT_EQ(ctx.posicoes.size(), 4);
    // The context keeps the unrounded weight, 79.6 / 1000 × 100; rounding to 8% happens when the
    // text is written.
    EXPECT_DOUBLE_EQ(ctx.posicoes.at(0).peso, 7.96);
    const QString t = AnaliseIA::texto(ctx);
    EXPECT_TRUE(t.contains(u"- A · 8% da carteira · R$ 80\n"));
    EXPECT_TRUE(t.contains(u"- B · 12,3% da carteira · R$ 123\n"));
    // C and D lie on either side of the rounding limits: 0.04% becomes 0% and R$ 0.4 becomes 0,
    // while 0.06% becomes 0,1% and R$ 0.6 becomes 1.
    EXPECT_TRUE(t.contains(u"- C · 0% da carteira · R$ 0\n"));
    EXPECT_TRUE(t.contains(u"- D · 0,1% da carteira · R$ 1\n"));
    // Without a total no weight.
    const auto zero
        = AnaliseIA::contexto(lerOk<CarteiraResposta>(R"({"ativos": [{"ticker": "A", "valorAtual": 5}],
        "agregados": {"atual": 0}})"),
            std::nullopt, std::nullopt, agora(), false);
    // The 0 sent by the server is not replaced by the sum of 5, which would give a weight of 100,
    // and it is not used as a divisor.
    EXPECT_EQ(zero.posicoes.at(0).peso, 0);
}

} // namespace
