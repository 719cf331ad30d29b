/*
 * Checks the explanations shown for the portfolio's filters and the grouping of assets by signal.
 * ExplicaFiltro::texto gives the fixed wording of a filter, while porTipo walks through the
 * assets' signals and returns one group per signal type, each with its sorted items. The helpers
 * build a portfolio from a JSON list of assets and reduce groups to short string lists, so that a
 * test can compare a whole order at once.
 */
#include "Calculos/ExplicaFiltro.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using Filtro = FiltroDecisao;
using ExplicaFiltro::ItemSinal;

CarteiraResposta carteira(const char* ativos)
{
    const QByteArray texto = QByteArray(R"({"ativos": )") + ativos + "}";
    return lerOk<CarteiraResposta>(texto.constData());
}

QStringList tiposDe(const QList<ExplicaFiltro::Grupo>& grupos)
{
    QStringList saida;
    for (const auto& g : grupos)
        saida.append(g.tipo.tipo);
    return saida;
}

// A "!" marks an item of high severity, so one list shows both the order and the flag.
QStringList tickers(const ExplicaFiltro::Grupo& g)
{
    QStringList saida;
    for (const auto& i : g.itens)
        saida.append(i.ticker + (i.alta ? QStringLiteral("!") : QString()));
    return saida;
}

} // namespace

TEST(ExplicaFiltro, TextsOfEachFilter)
{
    const auto sinais = ExplicaFiltro::texto(Filtro::sinais);
    // Each rule here is a signal's label and its condition joined by a colon. porTipo returns the
    // same two pieces separately in TipoSinal, so a changed threshold has to be changed in both
    // expectations.
    EXPECT_EQ(sinais.regras,
        (QStringList { QStringLiteral("Long loss: down 15% or more for 6 months or longer (high from 30%)"),
            QStringLiteral("Fall in 30 days: price 12% or more below 30 days ago (high from 20%)"),
            QStringLiteral("Near the 52-week low: price up to 3% above the lowest close of the year"),
            QStringLiteral("Maturity soon: fixed income maturing within 30 days") }));
    EXPECT_TRUE(sinais.oQueE.startsWith(u"Assets with a fact worth a look"));

    const auto caindo = ExplicaFiltro::texto(Filtro::caindo);
    EXPECT_EQ(caindo.oQueE,
        QString::fromUtf8(
            "Assets whose price is down in today’s session (or in the last session, before the market "
            "opens)."));
    EXPECT_EQ(caindo.regras,
        (QStringList { QStringLiteral("Day change below zero, from the B3 quote (15-minute delay)."),
            QStringLiteral("Renda fixa, funds and others have no daily quote and stay out.") }));
    EXPECT_EQ(ExplicaFiltro::texto(Filtro::peso).regras,
        (QStringList { QString::fromUtf8(
            "Weight = position value ÷ net worth, with one decimal place (10.0% is not above 10%).") }));
    EXPECT_EQ(ExplicaFiltro::texto(Filtro::pmPendente).regras,
        (QStringList { QString::fromUtf8(
            "Average price missing or zero. Fix it by editing the asset’s transactions.") }));
    EXPECT_EQ(ExplicaFiltro::texto(Filtro::pmPendente).comoLer,
        QStringLiteral(
            "Without the average price there is no appreciation, return or yield on cost for the asset, "
            "and the portfolio totals leave it out of those numbers."));
}

TEST(ExplicaFiltro, NoSignalsNoGroups)
{
    EXPECT_TRUE(ExplicaFiltro::porTipo({}).isEmpty());
    // An absent list, an empty list and a text in place of the list all count as no signals.
    EXPECT_TRUE(ExplicaFiltro::porTipo(carteira(R"([{"ticker": "PETR4"}, {"ticker": "VALE3", "sinais": []},
        {"ticker": "ITUB4", "sinais": "x"}])"))
                    .isEmpty());

    const auto grupos = ExplicaFiltro::porTipo(carteira(R"([
        {"ticker": "PETR4", "sinais": [{"tipo": "queda_30d", "gravidade": "media", "texto": "−14% em 30 dias"}]}
    ])"));
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(grupos[0].tipo,
        (ExplicaFiltro::TipoSinal { QStringLiteral("queda_30d"), QStringLiteral("Fall in 30 days"),
            QStringLiteral("price 12% or more below 30 days ago (high from 20%)") }));
    // The fields are ticker, title, text and the high-severity flag; "media" leaves the flag
    // false.
    EXPECT_EQ(grupos[0].itens,
        (QList<ItemSinal> { { QStringLiteral("PETR4"), QStringLiteral("PETR4"),
            QString::fromUtf8("−14% em 30 dias"), false } }));
}

TEST(ExplicaFiltro, KnownTypesFirstThenTheOthersByTheirText)
{
    const auto grupos = ExplicaFiltro::porTipo(carteira(R"([
        {"ticker": "A", "sinais": [{"tipo": "zeta", "gravidade": "alta", "texto": "z"},
                                   {"tipo": "vencimento_proximo", "gravidade": "media", "texto": "v"}]},
        {"ticker": "B", "sinais": [{"tipo": "alfa", "gravidade": "media", "texto": "a"},
                                   {"tipo": "prejuizo_longo", "gravidade": "alta", "texto": "p"}]}
    ])"));
    // Known types keep the order of the rules in the signals filter, whatever order the assets
    // bring them in. Unknown types follow alphabetically, and the high severity of "zeta" does not
    // move its group ahead.
    EXPECT_EQ(tiposDe(grupos),
        (QStringList { QStringLiteral("prejuizo_longo"), QStringLiteral("vencimento_proximo"),
            QStringLiteral("alfa"), QStringLiteral("zeta") }));
    // An unknown type still gets a group: its code serves as the label and the rule stays empty.
    EXPECT_EQ(grupos[2].tipo,
        (ExplicaFiltro::TipoSinal { QStringLiteral("alfa"), QStringLiteral("alfa"), QString() }));
    EXPECT_EQ(grupos[3].tipo.rotulo, u"zeta");
    EXPECT_TRUE(grupos[3].tipo.regra.isEmpty());
}

TEST(ExplicaFiltro, HighSeverityFirstThenTheLargerPosition)
{
    // PEQUENO leads with a value of just 100 because severity goes before size. The rest go by
    // value: PELOPRECO has 10 × 60 = 600, its price going before its average price; PELOPM has 10
    // × 50 = 500 at its average price; IGUAL also has 5 × 100 = 500 and stays behind it in
    // portfolio order. SEMVALOR has nothing to compute from and comes last. "ALTA" in capitals
    // does not count as high.
    const auto grupos = ExplicaFiltro::porTipo(carteira(R"([
        {"ticker": "GRANDE", "valorAtual": 90000, "sinais": [{"tipo": "minima_52s", "gravidade": "media", "texto": ""}]},
        {"ticker": "PEQUENO", "valorAtual": 100, "sinais": [{"tipo": "minima_52s", "gravidade": "alta", "texto": ""}]},
        {"ticker": "SEMVALOR", "sinais": [{"tipo": "minima_52s", "gravidade": "media", "texto": ""}]},
        {"ticker": "PELOPM", "qtd": 10, "pm": 50, "sinais": [{"tipo": "minima_52s", "gravidade": "media", "texto": ""}]},
        {"ticker": "PELOPRECO", "qtd": 10, "preco": 60, "pm": 1,
         "sinais": [{"tipo": "minima_52s", "gravidade": "media", "texto": "1"},
                    {"tipo": "minima_52s", "gravidade": "media", "texto": "2"}]},
        {"ticker": "IGUAL", "qtd": 5, "preco": 100, "sinais": [{"tipo": "minima_52s", "gravidade": "ALTA", "texto": ""}]}
    ])"));
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(tickers(grupos[0]),
        (QStringList { QStringLiteral("PEQUENO!"), QStringLiteral("GRANDE"), QStringLiteral("PELOPRECO"),
            QStringLiteral("PELOPRECO"), QStringLiteral("PELOPM"), QStringLiteral("IGUAL"),
            QStringLiteral("SEMVALOR") }));
    // Two signals of one type on the same asset stay two items, in the order sent.
    EXPECT_EQ(grupos[0].itens[2].texto, u"1");
    EXPECT_EQ(grupos[0].itens[3].texto, u"2");
}

TEST(ExplicaFiltro, FixedIncomeFundsAndOthersAreListedByName)
{
    // Names are used for fixed income, funds, cash and others, in the two spellings "Renda Fixa"
    // and "Renda fixa". The ticker is shown when the name is empty or differs from it just in
    // case, as with LCA1. It is also shown for shares, for a missing class and for "RENDA FIXA" in
    // capitals, which is not recognised.
    auto c = carteira(R"([
        {"ticker": "CDB-X", "nome": "CDB Banco X 2027", "classe": "Renda Fixa"},
        {"ticker": "LCA1", "nome": "lca1", "classe": "Renda fixa"},
        {"ticker": "FUNDO", "nome": "Fundo Verde", "classe": "Fundos"},
        {"ticker": "CAIXA", "nome": "Conta corrente", "classe": "Caixa"},
        {"ticker": "OUT", "nome": "", "classe": "Outros"},
        {"ticker": "PETR4", "nome": "Petrobras", "classe": "Ações"},
        {"ticker": "TESOURO", "nome": "Tesouro IPCA", "classe": "RENDA FIXA"},
        {"ticker": "SEMCLASSE", "nome": "Sem classe"}
    ])");
    // Each asset gets the same signal and none has a value, so nothing separates them in the sort
    // and the titles come out in the order of the list above.
    for (Ativo& a : c.ativos)
        a.sinais
            = QList<Sinal> { { QStringLiteral("vencimento_proximo"), QStringLiteral("media"), QString() } };
    const auto com = ExplicaFiltro::porTipo(c);
    ASSERT_EQ(com.size(), 1);
    QStringList titulos;
    for (const auto& i : com[0].itens)
        titulos.append(i.titulo);
    EXPECT_EQ(titulos,
        (QStringList { QStringLiteral("CDB Banco X 2027"), QStringLiteral("LCA1"),
            QStringLiteral("Fundo Verde"), QStringLiteral("Conta corrente"), QStringLiteral("OUT"),
            QStringLiteral("PETR4"), QStringLiteral("TESOURO"), QStringLiteral("SEMCLASSE") }));
}
