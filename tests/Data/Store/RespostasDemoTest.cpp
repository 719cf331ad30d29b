/*
 * Pins the canned answers of the demo portfolio service: transactions, alerts, indicators, ticker
 * search, price series and movers. Most checks call the static builders with an explicit instant,
 * so the expected dates are fixed. Where the service object itself is tested, it takes its time
 * from a test clock, and esperar turns the returned task into a result to inspect.
 */
#include "Base/Fuso.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "Store/FixtureCarteiraService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace RespostasDemoTest {

// The zone is explicit so that the day boundaries do not depend on the machine running the tests.
QDateTime emSaoPaulo(int ano, int mes, int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Fuso::saoPaulo());
}

// The transaction fields that the tables below compare. The total is not among them and is checked
// on its own.
struct Linha {
    std::string id;
    std::string tipo;
    double qtd;
    double preco;
    std::string data;
};

std::vector<Linha> linhas(const QList<Lancamento>& lancamentos)
{
    std::vector<Linha> saida;
    for (const Lancamento& l : lancamentos)
        saida.push_back({ l.id.toStdString(), l.tipo.toStdString(), l.qtd, l.preco, l.data.toStdString() });
    return saida;
}

// Doubles are compared exactly, so quantities and prices have to come through without any
// arithmetic that changes them. The operator sits in the namespace of Linha so that GoogleTest
// finds it by argument-dependent lookup, also inside std::vector.
bool operator==(const Linha& a, const Linha& b)
{
    return a.id == b.id && a.tipo == b.tipo && a.qtd == b.qtd && a.preco == b.preco && a.data == b.data;
}

// GoogleTest calls this by name to print a row when a comparison fails; without it the message
// would show raw bytes.
void PrintTo(const Linha& l, std::ostream* os)
{
    *os << l.id << " " << l.tipo << " " << l.qtd << " @ " << l.preco << " " << l.data;
}

QStringList nomes(std::initializer_list<const char*> lista)
{
    QStringList saida;
    for (const char* n : lista)
        saida.append(QString::fromUtf8(n));
    return saida;
}

// Builds a position whose name and daily change are fixed: "VALE3" becomes "VALE3 SA" with 1.5.
// The movers test expects exactly these two values, so changing them here breaks it.
Ativo ativo(const char* ticker, std::optional<QString> classe, std::optional<double> preco)
{
    Ativo a;
    a.ticker = QString::fromUtf8(ticker);
    a.nome = a.ticker + QStringLiteral(" SA");
    a.classe = std::move(classe);
    a.preco = preco;
    a.varPct = 1.5;
    return a;
}

TEST(RespostasDemoTest, TransactionsArePlacedInTheMonthsBeforeTodayNewestFirst)
{
    using F = FixtureCarteiraService;
    const QDateTime hoje = emSaoPaulo(2026, 11, 17, 19);

    // The number at the end of an id counts from the oldest row, while the list runs from the
    // newest, so the ids come out descending.
    EXPECT_EQ(linhas(F::lancamentosDemo(QStringLiteral("PETR4"), hoje)),
        (std::vector<Linha> {
            { "demo-PETR4-2", "venda", 150, 38.00, "2026-11-04" },
            { "demo-PETR4-1", "venda", 400, 36.00, "2026-09-08" },
            { "demo-PETR4-0", "compra", 780, 31.50, "2025-10-10" },
        }));
    // Two rows on one day keep the table's order reversed: the sale first.
    EXPECT_EQ(linhas(F::lancamentosDemo(QStringLiteral("MGLU3"), hoje)),
        (std::vector<Linha> {
            { "demo-MGLU3-3", "venda", 200, 9.40, "2026-11-12" },
            { "demo-MGLU3-2", "compra", 200, 9.20, "2026-11-12" },
            { "demo-MGLU3-1", "venda", 1000, 11.00, "2026-04-09" },
            { "demo-MGLU3-0", "compra", 1310, 12.40, "2025-10-17" },
        }));

    // Early in a month this month's rows keep to its sessions up to today;
    // earlier months keep their day, on a session of that month.
    const QList<Lancamento> cedo = F::lancamentosDemo(QStringLiteral("VALE3"), emSaoPaulo(2027, 3, 2, 10));
    // With today on 2 March, the current month's row has to fit into the first two days and lands
    // on the 1st.
    EXPECT_EQ(linhas(cedo),
        (std::vector<Linha> {
            { "demo-VALE3-2", "venda", 50, 62.00, "2027-03-01" },
            { "demo-VALE3-1", "venda", 200, 65.00, "2027-01-21" },
            { "demo-VALE3-0", "compra", 360, 64.20, "2026-02-13" },
        }));
    // Quantity times price of the newest row: 50 × 62.00.
    EXPECT_EQ(cedo.first().total, 3100.0);

    // São Paulo's day decides: 01:00 UTC on the 1st is still the last day before.
    EXPECT_EQ(F::lancamentosDemo(QStringLiteral("ITUB4"), QDateTime(QDate(2026, 12, 1), QTime(1, 0), Qt::UTC))
                  .first()
                  .data,
        QStringLiteral("2026-11-18"));

    // A ticker without rows gives an empty list, and so does a lower-case one: the builder matches
    // case exactly and leaves upper-casing to the service.
    EXPECT_TRUE(F::lancamentosDemo(QStringLiteral("BBAS3"), hoje).isEmpty());
    EXPECT_TRUE(F::lancamentosDemo(QStringLiteral("petr4"), hoje).isEmpty());
}

// Complements the case-sensitive builder above: here "petr4" must find the three PETR4 rows, and
// the answer carries the upper-cased ticker.
TEST(RespostasDemoTest, TheServiceAsksForTransactionsByTheUpperCasedTicker)
{
    RelogioTeste relogio(emSaoPaulo(2026, 11, 17, 19));
    FixtureCarteiraService demo(relogio.relogio(), QStringLiteral("/nao/existe"));
    const auto r = esperar(demo.lancamentos(QStringLiteral("petr4")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ticker, QStringLiteral("PETR4"));
    EXPECT_FALSE(r->posicao);
    EXPECT_EQ(r->lancamentos.size(), 3);

    // An unknown ticker is still a successful answer, only with no transactions.
    const auto outro = esperar(demo.lancamentos(QStringLiteral("HGLG11")));
    ASSERT_TRUE(outro);
    EXPECT_TRUE(outro->lancamentos.isEmpty());
}

// The ages counted back from 22:00 UTC are 1, 5, 27, 30 and 76 hours, newest first. The builder is
// checked first, then the service that cuts its list to a limit.
TEST(RespostasDemoTest, AlertsAreAgedFromTheClockAndTwoAreUnseen)
{
    const QDateTime agora(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC);
    const QList<AvisoConta> avisos = FixtureCarteiraService::avisosDemo(agora);
    ASSERT_EQ(avisos.size(), 5);

    const AvisoConta& primeiro = avisos.at(0);
    EXPECT_EQ(primeiro.id, QStringLiteral("demo-1"));
    EXPECT_EQ(primeiro.tipo, QStringLiteral("fechamento"));
    EXPECT_EQ(primeiro.corpo,
        QStringLiteral("Sua carteira subiu 2,1% hoje (+R$ 1.840,20). Maior alta: PETR4 +6,2%."));
    // Only the first and fifth members of the route are set; the comparison also makes sure that
    // the others stay empty.
    EXPECT_EQ(primeiro.rota,
        (AvisoConta::Rota { QStringLiteral("carteira"), {}, {}, {}, QStringLiteral("hoje"), {} }));
    EXPECT_EQ(primeiro.criado_em, QStringLiteral("2026-11-17T21:00:00Z"));
    EXPECT_EQ(primeiro.liberado_em, QStringLiteral("2026-11-17T21:00:00Z"));

    const std::vector<std::pair<const char*, const char*>> criados = {
        { "demo-2", "2026-11-17T17:00:00Z" },
        { "demo-3", "2026-11-16T19:00:00Z" },
        { "demo-4", "2026-11-16T16:00:00Z" },
        { "demo-5", "2026-11-14T18:00:00Z" },
    };
    // The table starts at the second alert, hence the index shifted by one.
    for (size_t i = 0; i < criados.size(); ++i) {
        EXPECT_EQ(avisos.at(qsizetype(i) + 1).id, QString::fromUtf8(criados[i].first));
        EXPECT_EQ(avisos.at(qsizetype(i) + 1).criado_em, QString::fromUtf8(criados[i].second));
    }
    EXPECT_EQ(avisos.at(3).rota->ticker, QStringLiteral("TESOURO-SELIC-2029"));
    EXPECT_EQ(avisos.at(3).rota->pagina(), AvisoConta::Destino::ativo);
    EXPECT_EQ(avisos.at(4).rota->pagina(), AvisoConta::Destino::inicio);
    for (const AvisoConta& a : avisos) {
        EXPECT_EQ(a.entregue, true);
        EXPECT_TRUE(a.corpo_sem_valores);
        EXPECT_TRUE(a.grupoConhecido()) << a.grupo.toStdString();
    }

    RelogioTeste relogio(agora);
    FixtureCarteiraService demo(relogio.relogio(), QStringLiteral("/nao/existe"));
    struct Caso {
        qint64 limite;
        qsizetype avisos;
    };
    // A limit above the five alerts returns them all; zero and negative limits return none, yet
    // still as an answer with a value and not as a failure.
    for (const Caso c : { Caso { 3, 3 }, Caso { 50, 5 }, Caso { 0, 0 }, Caso { -1, 0 } }) {
        SCOPED_TRACE(c.limite);
        const auto r = esperar(demo.avisos(c.limite));
        ASSERT_TRUE(r && *r);
        EXPECT_EQ((*r)->avisos.size(), c.avisos);
        // The unseen count covers the whole list and not the cut one, so it stays 2 even when no
        // alert is returned.
        EXPECT_EQ((*r)->nao_vistos, 2);
    }
    const auto tres = esperar(demo.avisos(3));
    // The cut drops the oldest alerts: demo-1 to demo-3 remain.
    EXPECT_EQ((*tres)->avisos.last().id, QStringLiteral("demo-3"));
}

TEST(RespostasDemoTest, MarketIndicatorsAreFixedAndTheYieldShowsAWeekLate)
{
    const QDateTime agora(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC);
    const Mercado m = FixtureCarteiraService::mercadoDemo(agora);
    EXPECT_EQ(m.selic, 13.75);
    EXPECT_EQ(m.ipca12m, 4.6);
    EXPECT_EQ(m.dolar, 5.65);
    EXPECT_EQ(m.ifixDY, 11.5);
    EXPECT_EQ(m.ibovAno, 7.7);
    EXPECT_FALSE(m.dataPregao);
    // Four indicators are dated one hour before the clock and the fund yield seven days before it,
    // so one answer shows both the fresh and the late state.
    const QDateTime umaHora(QDate(2026, 11, 17), QTime(21, 0), Qt::UTC);
    EXPECT_EQ(m.atualizados,
        (QMap<QString, QDateTime> {
            { QStringLiteral("selic_atual"), umaHora },
            { QStringLiteral("ipca_12m"), umaHora },
            { QStringLiteral("usd_brl"), umaHora },
            { QStringLiteral("ibov_acum_2026"), umaHora },
            { QStringLiteral("ifix_dy_12m"), QDateTime(QDate(2026, 11, 10), QTime(22, 0), Qt::UTC) },
        }));
    EXPECT_TRUE(m.atrasado(QStringLiteral("ifix_dy_12m"), Fuso::saoPaulo()));
    EXPECT_FALSE(m.atrasado(QStringLiteral("selic_atual"), Fuso::saoPaulo()));
}

// Case and accents are ignored on both sides: "itau" has no accent, while "ITAÚ UNI" has one and
// is in capitals. The expected order is part of the check.
TEST(RespostasDemoTest, TickerSearchIgnoresCaseAndAccents)
{
    const auto tickers = [](const char* busca) {
        QStringList saida;
        for (const TickerSugestao& s : FixtureCarteiraService::sugestoesDemo(QString::fromUtf8(busca))) {
            EXPECT_FALSE(s.tipo);
            saida.append(s.ticker);
        }
        return saida;
    };
    EXPECT_EQ(tickers("itau"), nomes({ "ITUB4", "ITSA4", "ITUB3" }));
    EXPECT_EQ(tickers("ITAÚ UNI"), nomes({ "ITUB4", "ITUB3" }));
    EXPECT_EQ(tickers("petr"), nomes({ "PETR4", "PETR3" }));
    EXPECT_EQ(tickers("fii"), nomes({ "MXRF11", "IRDM11" }));
    EXPECT_EQ(tickers("recebiveis"), nomes({ "IRDM11" }));
    // The leading space belongs to the term. No ticker contains it, so these matches come from
    // other text of the suggestion.
    EXPECT_EQ(tickers(" on"), nomes({ "PETR3", "VALE3", "WEGE3", "ITUB3" }));
    // An empty search suggests nothing, rather than everything.
    EXPECT_TRUE(tickers("").isEmpty());
    EXPECT_TRUE(tickers("bbas").isEmpty());
}

// The last point is the position's price rounded to cents, 40.384 to 40.38, and the earlier days
// are derived from it. The portfolio also holds a zero price and a missing one, for the cases
// without a series at the end.
TEST(RespostasDemoTest, APriceSeriesWalksBackFromThePositionsPrice)
{
    CarteiraResposta carteira;
    carteira.ativos = { ativo("PETR4", QStringLiteral("Ações"), 40.384), ativo("ZERO3", std::nullopt, 0.0),
        ativo("SEMP3", std::nullopt, std::nullopt) };
    const QDateTime agora(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC);
    using F = FixtureCarteiraService;

    struct Caso {
        const char* range;
        qsizetype pontos;
        const char* primeiro;
    };
    // There is one point per calendar day, today included, so 30 points ending on 17 November
    // start 29 days earlier, on 19 October. Five years gives the same 365 points as one year.
    for (const Caso& c :
        { Caso { "1m", 30, "2026-10-19" }, Caso { "3m", 90, "2026-08-20" }, Caso { "6m", 180, "2026-05-22" },
            Caso { "1y", 365, "2025-11-18" }, Caso { "5y", 365, "2025-11-18" } }) {
        SCOPED_TRACE(c.range);
        const SerieResposta s
            = F::serieDemo(carteira, QStringLiteral("PETR4"), QString::fromUtf8(c.range), agora);
        EXPECT_EQ(s.ticker, QStringLiteral("PETR4"));
        ASSERT_EQ(s.serie.size(), c.pontos);
        EXPECT_EQ(s.serie.first().data, QString::fromUtf8(c.primeiro));
        EXPECT_EQ(s.serie.last().data, QStringLiteral("2026-11-17"));
        EXPECT_EQ(s.serie.last().close, 40.38);
        for (qsizetype i = 1; i < s.serie.size(); ++i) {
            const double a = *s.serie.at(i - 1).close;
            const double b = *s.serie.at(i).close;
            // Under 1.5 % a day, give or take the rounding to cents.
            ASSERT_LT(std::abs(b / a - 1), 0.0155) << i;
            // Rounding to cents again must change nothing, which shows that each close is already
            // in whole cents.
            ASSERT_EQ(std::round(b * 100) / 100, b);
        }
    }
    // The same walk for the same ticker; another ticker walks elsewhere.
    const SerieResposta a = F::serieDemo(carteira, QStringLiteral("PETR4"), QStringLiteral("3m"), agora);
    EXPECT_EQ(a, F::serieDemo(carteira, QStringLiteral("PETR4"), QStringLiteral("3m"), agora));
    const SerieResposta ano = F::serieDemo(carteira, QStringLiteral("PETR4"), QStringLiteral("1y"), agora);
    // 365 − 275 = 90, so the last 90 points of the year equal the three-month series. A longer
    // range only adds older days and leaves the recent ones as they were.
    EXPECT_EQ(ano.serie.mid(275), a.serie);

    // In turn: not in the portfolio, wrong case, price zero, no price. Each gives an answer with
    // neither ticker nor points.
    for (const char* semSerie : { "VALE3", "petr4", "ZERO3", "SEMP3" }) {
        SCOPED_TRACE(semSerie);
        const SerieResposta s
            = F::serieDemo(carteira, QString::fromUtf8(semSerie), QStringLiteral("1m"), agora);
        EXPECT_FALSE(s.ticker);
        EXPECT_TRUE(s.serie.isEmpty());
    }
}

// Fixed income, funds, others, cash and crypto are left out, also when the class is spelled "Renda
// fixa". A position without a class stays in. The result keeps the portfolio's order and is not
// sorted by change.
TEST(RespostasDemoTest, MarketMoversAreTheListedPositionsInOrder)
{
    CarteiraResposta carteira;
    carteira.ativos = { ativo("TESOURO-SELIC-2029", QStringLiteral("Renda Fixa"), 16000.0),
        ativo("VALE3", QStringLiteral("Ações"), 63.45), ativo("CDB-X", QStringLiteral("Renda fixa"), 1.0),
        ativo("SEMCLASSE3", std::nullopt, 10.0), ativo("FND-X", QStringLiteral("Fundos"), 1.5),
        ativo("OUT-X", QStringLiteral("Outros"), 1.0), ativo("CAIXA", QStringLiteral("Caixa"), 1.0),
        ativo("BTC", QStringLiteral("Cripto"), 500000.0), ativo("MXRF11", QStringLiteral("FIIs"), 9.81),
        ativo("BOVA11", QStringLiteral("ETFs"), 131.2) };
    const TopMovimentosResposta r = FixtureCarteiraService::movimentosDemo(carteira);
    QStringList tickers;
    for (const auto& m : r.tickers)
        tickers.append(m.ticker);
    EXPECT_EQ(tickers, nomes({ "VALE3", "SEMCLASSE3", "MXRF11", "BOVA11" }));
    // Name, change and price are taken from the position unchanged.
    EXPECT_EQ(r.tickers.first(),
        (TopMovimentosResposta::Movimentacao {
            QStringLiteral("VALE3"), QStringLiteral("VALE3 SA"), 1.5, 63.45 }));
    EXPECT_FALSE(r.updated_at);
    EXPECT_FALSE(r.stale);
}

} // namespace RespostasDemoTest
