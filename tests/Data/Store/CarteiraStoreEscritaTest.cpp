/*
 * Checks what the store changes: alerts, portfolio positions, news read marks and goals, together
 * with the values it derives from them. A signed-in store sends a change to the scripted service
 * and takes over what comes back, while the demo applies it to its own data and sends nothing.
 * Most tests begin with a loaded store, start a change, look at what was recorded as sent, release
 * the answer and then check the store. Answers that come after a sign-out must leave no trace.
 */
#include "FixturaStore.h"
#include "Formato/Privacidade.h"
#include "Formularios/Cadastro.h"
#include "Registros/Movimento.h"

#include <cmath>

namespace {

using Modo = CarteiraStore::Modo;
using Amostras::ativo;
using Amostras::aviso;
using Amostras::carteira;
using Amostras::metas;
using Amostras::noticias;
using Amostras::notificacao;
using Amostras::proventos;
using Alocacao = QMap<QString, qint64>;

// Starts most tests from a store that is loaded and quiet, in either mode, so that they deal only
// with the change they are about.
class CarteiraStoreEscrita : public FixturaStore {
protected:
    // A store of the given mode that has loaded these positions.
    CarteiraStore& carregada(Modo modo, CarteiraResposta c)
    {
        // An account store needs its session stored before it is built; the demo needs none.
        if (modo == Modo::conta)
            guardarSessao(sessao());
        auto& s = criar(modo);
        // The positions have to be answered by the service this store really uses: the account's
        // script, or that of the first demo service.
        auto& servico = modo == Modo::conta ? *api : *demos.first();
        servico.respostasPadrao();
        const auto t = s.carregar();
        responderCarga(servico, c, proventos({}), noticias({}), metas(1));
        EXPECT_TRUE(esperar(t));
        // The extras run on after the load's task has ended. Letting pending events pass before
        // the counters are cleared keeps their signals out of the test's counts.
        passarEventos();
        sinais.zerar();
        return s;
    }
};

// Alerts

TEST_F(CarteiraStoreEscrita, TheUnseenCountIsTheServersWhenItSendsOne)
{
    // An absent `resposta` stands for a server that has no alerts at all, which is different from
    // an empty list: the store then reports alerts as unavailable and announces none.
    struct Caso {
        const char* nome;
        std::optional<AvisosResposta> resposta;
        qint64 naoVistos;
        bool disponiveis;
        int chegaram;
    };
    const QList<AvisoConta> cinco { aviso("1", true), aviso("2", true), aviso("3", false),
        aviso("4", std::nullopt), aviso("5", std::nullopt) };
    // In the first case one alert is marked unseen, yet the server's 3 is used. In the second no
    // count is sent, so the store counts: alert 3 is unseen and alerts 4 and 5 carry no mark,
    // which counts as unseen, giving 3.
    const Caso casos[] = {
        { "the server's count",
            AvisosResposta {
                { aviso("1", true), aviso("2", true), aviso("3", true), aviso("4", true), aviso("5", false) },
                3 },
            3, true, 1 },
        { "counted here", AvisosResposta { cinco, std::nullopt }, 3, true, 1 },
        { "a server without alerts", std::nullopt, 0, false, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& s = carregada(Modo::conta, carteira({}));
        const auto t = s.carregarAvisos();
        // Resetting the script removes the standing answer set up by the helper, so the next call
        // waits for the answer of this case.
        api->avisosR = {};
        ASSERT_TRUE(esperar(t));
        const auto t2 = s.carregarAvisos();
        api->avisosR.responder(c.resposta);
        ASSERT_TRUE(esperar(t2));
        EXPECT_EQ(s.avisosNaoVistos(), c.naoVistos);
        EXPECT_EQ(s.avisosDisponiveis(), c.disponiveis);
        EXPECT_EQ(s.avisos().size(), c.resposta ? c.resposta->avisos.size() : 0);
        EXPECT_EQ(sinais["avisosChegaram"], c.chegaram);
    }
}

TEST_F(CarteiraStoreEscrita, AlertsAnsweredAfterAClearingAreDropped)
{
    auto& s = carregada(Modo::conta, carteira({ "PETR4" }));
    api->avisosR = {};
    const auto t = s.carregarAvisos();
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    ASSERT_TRUE(esperar(s.sair()));
    // The alerts were asked for by the account that has just left. Its task still ends normally,
    // but neither the list nor the count nor the signal may follow.
    api->avisosR.responder(std::optional<AvisosResposta>(AvisosResposta { { aviso("1", false) }, 1 }));
    ASSERT_TRUE(esperar(t));
    EXPECT_TRUE(s.avisos().isEmpty());
    EXPECT_EQ(s.avisosNaoVistos(), 0);
    EXPECT_EQ(sinais["avisosChegaram"], 0);
}

TEST_F(CarteiraStoreEscrita, MarkingAlertsSeen)
{
    auto& s = carregada(Modo::conta, carteira({}));
    // The count of 1 comes from the server; counted here it would be 2, since `b` has no mark. The
    // difference lets the next step mark more alerts than the count holds.
    api->avisosR.sempre(std::optional<AvisosResposta>(
        AvisosResposta { { aviso("a", false), aviso("b", std::nullopt), aviso("c", true) }, 1 }));
    ASSERT_TRUE(esperar(s.carregarAvisos()));
    ASSERT_EQ(s.avisosNaoVistos(), 1);

    // Two marked while the count says 1: it stops at 0, at once.
    auto t = s.marcarAvisosVistos(QStringList { QStringLiteral("a"), QStringLiteral("b") });
    EXPECT_EQ(s.avisosNaoVistos(), 0);
    EXPECT_EQ(s.avisos()[0].visto, true);
    EXPECT_EQ(s.avisos()[1].visto, true);
    ASSERT_EQ(api->marcarAvisosIds.size(), 1);
    EXPECT_EQ(api->marcarAvisosIds[0], (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    // The server's answer without a count leaves it.
    api->marcarAvisosR.responder(std::optional<qint64>());
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.avisosNaoVistos(), 0);

    // Seen already, or unknown: nothing changes and nothing is sent.
    sinais.zerar();
    // `c` is seen and `zz` is not in the list, so after filtering no id is left. Sending an empty
    // request would be pointless, and one without ids would mean every alert.
    ASSERT_TRUE(esperar(s.marcarAvisosVistos(QStringList { QStringLiteral("c"), QStringLiteral("zz") })));
    EXPECT_EQ(api->marcarAvisosIds.size(), 1);
    EXPECT_EQ(sinais["avisosMudou"], 0);

    // All of them, with none unseen: the server is still asked, and its count wins.
    t = s.marcarAvisosVistos(std::nullopt);
    ASSERT_EQ(api->marcarAvisosIds.size(), 2);
    // An absent list means all alerts and is passed on as absent, not spelled out as ids, so the
    // server can include alerts the store does not hold.
    EXPECT_FALSE(api->marcarAvisosIds[1]);
    api->marcarAvisosR.responder(std::optional<qint64>(2));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.avisosNaoVistos(), 2);
}

TEST_F(CarteiraStoreEscrita, TheDemoMarksAlertsOnlyHere)
{
    auto& s = carregada(Modo::demonstracao, carteira({}));
    ASSERT_TRUE(esperar(s.marcarAvisosVistos(std::nullopt)));
    EXPECT_TRUE(demos.first()->marcarAvisosIds.isEmpty());
}

// Derived values

TEST_F(CarteiraStoreEscrita, DerivedValues)
{
    auto& s = carregada(Modo::demonstracao, carteira({ "PETR4", "VALE3" }));
    EXPECT_EQ(s.ativo(QStringLiteral("VALE3"))->ticker, QStringLiteral("VALE3"));
    // The ticker is matched exactly, letter case included, and an absent ticker finds nothing.
    EXPECT_FALSE(s.ativo(QStringLiteral("vale3")));
    EXPECT_FALSE(s.ativo(std::nullopt));

    // An amount of 0 removes the goal, so reading it back gives no value instead of 0.
    ASSERT_TRUE(esperar(s.salvarMetaPatrimonio(0)));
    EXPECT_FALSE(s.metaPatrimonio());
    ASSERT_TRUE(esperar(s.salvarMetaPatrimonio(5000)));
    EXPECT_EQ(s.metaPatrimonio(), 5000);
    EXPECT_FALSE(s.metaAlocacao());
    ASSERT_TRUE(esperar(s.salvarMetaAlocacao(Alocacao { { QStringLiteral("Ações"), 100 } })));
    EXPECT_EQ(s.metaAlocacao(), (Alocacao { { QStringLiteral("Ações"), 100 } }));
}

TEST_F(CarteiraStoreEscrita, TheAnalysisTextFollowsThePortfolioAndTheHiddenValues)
{
    CarteiraResposta c = carteira({ "PETR4" });
    c.ativos[0].valorAtual = 1200;
    auto& s = carregada(Modo::demonstracao, c);
    // The hidden-values setting is shared by the whole process, so the test puts the earlier value
    // back at the end. The checks in between are EXPECT, since a failing ASSERT would leave early
    // and skip that.
    const bool antes = Privacidade::ativo();
    Privacidade::definir(false);
    const QString visivel = s.textoAnaliseIA();
    EXPECT_TRUE(visivel.contains(QStringLiteral("PETR4")));
    EXPECT_TRUE(visivel.contains(QStringLiteral("R$ 1.200")));
    Privacidade::definir(true);
    const QString oculto = s.textoAnaliseIA();
    EXPECT_FALSE(oculto.contains(QStringLiteral("R$ 1.200")));
    // The currency sign stays and the digits become dots, so the text keeps its shape while the
    // amount is gone.
    EXPECT_TRUE(oculto.contains(QStringLiteral("R$ •••")));
    Privacidade::definir(antes);
}

TEST_F(CarteiraStoreEscrita, ASectionShowsItsErrorOnlyWhileEmptyAndIdle)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    auto t = s.carregar();
    // The portfolio's failure alone is enough to end the load; the test releases no answer for
    // dividends, news or goals.
    api->carteiraR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.erroSemCarteira(), QStringLiteral("Couldn’t load your portfolio."));
    // Dividends and news fall back to the portfolio's message.
    EXPECT_EQ(s.erroSemProventos(), QStringLiteral("Couldn’t load your portfolio."));
    EXPECT_EQ(s.erroSemNoticias(), QStringLiteral("Couldn’t load your portfolio."));

    // During a load nothing is shown, although the old message is still held.
    t = s.carregar();
    // The message is kept in `erro` during the new load, and the section getters hide it. Code
    // that needs to know what to show should therefore ask those getters and not `erro`.
    EXPECT_TRUE(s.erro());
    EXPECT_FALSE(s.erroSemCarteira());
    EXPECT_FALSE(s.erroSemProventos());
    api->carteiraR.responder(carteira({ "PETR4" }));
    // This time the portfolio succeeds and the dividends fail, so the dividends show their own
    // message and no longer the portfolio's. The news are empty too, but without an error.
    api->proventosR.falhar(ApiErro::http(500));
    api->noticiasR.responder(noticias({}));
    api->metasR.responder(metas(1));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.erroSemCarteira());
    EXPECT_EQ(s.erroSemProventos(), QStringLiteral("Couldn’t load your dividends."));
    EXPECT_FALSE(s.erroSemNoticias());
}

// Portfolio writes

TEST_F(CarteiraStoreEscrita, AddingInTheDemoReplacesAHeldTickerAndGoesLast)
{
    auto& s = criar(Modo::demonstracao);
    auto& demo = *demos.first();
    auto t = s.carregar();
    CarteiraResposta inicial = carteira({ "PETR4", "VALE3", "ITSA4" });
    inicial.agregados = CarteiraResposta::Agregados { 100, 120, 20, 20 };
    responderCarga(demo, inicial, proventos({}), noticias({}), metas(1));
    ASSERT_TRUE(esperar(t));

    Cadastro c(relogio.agora());
    // `VALE3` is already held, in the middle of three. Adding it takes the old entry out and
    // appends the new one, so the list stays at three with `VALE3` last.
    c.ticker = QStringLiteral("VALE3");
    const auto r = esperar(s.adicionar(c));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.valor(), QStringLiteral("VALE3"));
    QStringList tickers;
    for (const Ativo& a : s.carteira().ativos)
        tickers.append(a.ticker);
    EXPECT_EQ(
        tickers, (QStringList { QStringLiteral("PETR4"), QStringLiteral("ITSA4"), QStringLiteral("VALE3") }));
    // The totals came with the loaded portfolio and no longer fit the changed positions, so they
    // are dropped instead of being kept out of date.
    EXPECT_FALSE(s.carteira().agregados);
    EXPECT_TRUE(demo.escritas.isEmpty());
}

TEST_F(CarteiraStoreEscrita, AFormWithAProblemAddsNothing)
{
    auto& s = carregada(Modo::conta, carteira({ "PETR4" }));
    Cadastro c(relogio.agora());
    // A ticker of blanks is a problem in the form. The result is a success without a ticker, not
    // an error, so a caller has to look at the value to know whether something was added.
    c.ticker = QStringLiteral("  ");
    const auto r = esperar(s.adicionar(c));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.valor());
    EXPECT_TRUE(api->escritas.isEmpty());
    EXPECT_EQ(sinais["carteiraMudou"], 0);
}

TEST_F(CarteiraStoreEscrita, AServerWriteReloadsAndAFailedOneChangesNothing)
{
    auto& s = carregada(Modo::conta, carteira({ "PETR4" }));
    Cadastro c(relogio.agora());
    c.ticker = QStringLiteral("VALE3");

    auto t = s.adicionar(c);
    // Checked before any waiting: the write is handed to the service within the call itself.
    EXPECT_EQ(api->escritas, QStringList { QStringLiteral("adicionar VALE3") });
    api->escritaR.responder(Vazio {});
    // The sheet waits for the reload to publish.
    ASSERT_TRUE(esperarAte([&] { return api->carteiraR.esperando() == 1; }));
    EXPECT_FALSE(t.concluida());
    // The new position comes from this second load and not from the form. If the task ended
    // earlier, the caller would go on with a list that lacks it.
    responderCarga(*api, carteira({ "PETR4", "VALE3" }), proventos({}), noticias({}), metas(1));
    const auto r = esperar(t);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.valor(), QStringLiteral("VALE3"));
    EXPECT_EQ(s.carteira(), carteira({ "PETR4", "VALE3" }));

    const auto falha = s.remover(QStringLiteral("PETR4"));
    api->escritaR.falhar(ApiErro::http(400, QStringLiteral("Not allowed.")));
    const auto rf = esperar(falha);
    ASSERT_FALSE(rf);
    EXPECT_EQ(rf.erro().descricao(), QStringLiteral("Not allowed."));
    // The two calls are the first load and the reload after the successful write. The refused
    // removal causes no further load.
    EXPECT_EQ(api->carteiraR.chamadas(), 2);
    EXPECT_EQ(s.carteira(), carteira({ "PETR4", "VALE3" }));
}

TEST_F(CarteiraStoreEscrita, APurchaseOrSaleAppliedHere)
{
    auto movimento = [](Movimento::Tipo tipo, double q, double preco) {
        Movimento m;
        m.ticker = QStringLiteral("PETR4");
        m.tipo = tipo;
        m.quantidade = q;
        m.preco = preco;
        return m;
    };
    struct Caso {
        const char* nome;
        Ativo antes;
        Movimento movimento;
        double qtd, pm, preco, valorAtual, investido, lucroAbs, lucroPct;
    };
    // A purchase weighs the average: (100 × 10 + 100 × 14) / 200 = 12, and the known price stays
    // 12, not 14. A sale keeps the average: 60 left are worth 720 against 600 invested, a profit
    // of 120 or 20 percent. Selling 150 of 100 stops at 0, and the profit is 0 percent instead of
    // a division by zero. With the price absent, or 0 as in the last case, the price of the
    // movement is used.
    const Caso casos[] = {
        { "a purchase", ativo("PETR4", 100, 10, 12), movimento(Movimento::Tipo::compra, 100, 14), 200, 12, 12,
            2400, 2400, 0, 0 },
        { "a sale of more than held", ativo("PETR4", 100, 10, 12), movimento(Movimento::Tipo::venda, 150, 13),
            0, 10, 12, 0, 0, 0, 0 },
        { "a sale", ativo("PETR4", 100, 10, 12), movimento(Movimento::Tipo::venda, 40, 13), 60, 10, 12, 720,
            600, 120, 20 },
        { "a purchase without price", ativo("PETR4", 100, 10, std::nullopt),
            movimento(Movimento::Tipo::compra, 100, 14), 200, 12, 14, 2800, 2400, 400, 400.0 / 2400 * 100 },
        { "a first purchase", ativo("PETR4", std::nullopt, std::nullopt, 0),
            movimento(Movimento::Tipo::compra, 10, 5), 10, 5, 5, 50, 50, 0, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Ativo a = CarteiraStore::aplicando(c.movimento, c.antes);
        // Each figure has to be present in the result, even for the first purchase, which starts
        // without a quantity and an average price.
        EXPECT_DOUBLE_EQ(*a.qtd, c.qtd);
        EXPECT_DOUBLE_EQ(*a.pm, c.pm);
        EXPECT_DOUBLE_EQ(*a.preco, c.preco);
        EXPECT_DOUBLE_EQ(*a.valorAtual, c.valorAtual);
        EXPECT_DOUBLE_EQ(*a.investido, c.investido);
        EXPECT_DOUBLE_EQ(*a.lucroAbs, c.lucroAbs);
        EXPECT_DOUBLE_EQ(*a.lucroPct, c.lucroPct);
        EXPECT_EQ(a.ticker, QStringLiteral("PETR4"));
    }
    // A sale keeps an absent average price absent.
    EXPECT_FALSE(
        CarteiraStore::aplicando(movimento(Movimento::Tipo::venda, 1, 1), ativo("PETR4", 5, std::nullopt, 2))
            .pm);
}

TEST_F(CarteiraStoreEscrita, TheDemoRegistersRemovesAndAdjustsHere)
{
    CarteiraResposta inicial = carteira({ "PETR4", "VALE3" });
    inicial.ativos[0].pm = 30;
    // The flag on this position is what produces the one event warning expected below.
    inicial.ativos[0].evento_suspeito = true;
    auto& s = carregada(Modo::demonstracao, inicial);
    ASSERT_EQ(s.avisosEvento().size(), 1);

    Movimento m;
    m.ticker = QStringLiteral("VALE3");
    // No type is set, so the default applies, which is a purchase: 100 held and 100 bought make
    // 200.
    m.quantidade = 100;
    m.preco = 14;
    ASSERT_TRUE(esperar(s.registrar(m)));
    EXPECT_EQ(s.ativo(QStringLiteral("VALE3"))->qtd, 200);
    // A movement for a ticker that is not held ends without an error and creates no position.
    m.ticker = QStringLiteral("NONE3");
    ASSERT_TRUE(esperar(s.registrar(m)));
    EXPECT_EQ(s.carteira().ativos.size(), 2);

    // A factor of 0 changes nothing; a split by 2 halves the average price.
    sinais.zerar();
    ASSERT_TRUE(esperar(s.ajustarEvento(QStringLiteral("PETR4"), 0)));
    EXPECT_EQ(sinais["carteiraMudou"], 0);
    ASSERT_TRUE(esperar(s.ajustarEvento(QStringLiteral("PETR4"), 2)));
    // The factor multiplies the quantity and divides the average price, 100 to 200 and 30 to 15,
    // so the amount invested stays at 3000. Adjusting also clears the flag, and the warning
    // disappears with it.
    EXPECT_EQ(s.ativo(QStringLiteral("PETR4"))->qtd, 200);
    EXPECT_EQ(s.ativo(QStringLiteral("PETR4"))->pm, 15);
    EXPECT_EQ(s.ativo(QStringLiteral("PETR4"))->evento_suspeito, false);
    EXPECT_TRUE(s.avisosEvento().isEmpty());

    ASSERT_TRUE(esperar(s.remover(QStringLiteral("PETR4"))));
    // Removing a ticker that is not held also succeeds and takes nothing away.
    ASSERT_TRUE(esperar(s.remover(QStringLiteral("NONE3"))));
    ASSERT_EQ(s.carteira().ativos.size(), 1);
    EXPECT_EQ(s.carteira().ativos[0].ticker, QStringLiteral("VALE3"));
    EXPECT_TRUE(demos.first()->escritas.isEmpty());
}

// The demo keeps the server's rule: a sale on the day of a purchase undoes
// it, so neither moves the average price (held 100 at R$ 45,23, bought 100 at
// R$ 39,59 and sold 100 the same day: 100 at R$ 45,23 again).
TEST_F(CarteiraStoreEscrita, TheDemoLeavesADayTradeOutOfTheAveragePrice)
{
    CarteiraResposta inicial = carteira({ "PETR4" });
    inicial.ativos[0].pm = 45.23;
    auto& s = carregada(Modo::demonstracao, inicial);
    const QDateTime dia(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC);
    Movimento m { QStringLiteral("PETR4"), Movimento::Tipo::compra, 100, 39.59, dia };
    ASSERT_TRUE(esperar(s.registrar(m)));
    EXPECT_EQ(s.ativo(QStringLiteral("PETR4"))->qtd, 200);
    // With only the purchase known, the average is the usual weighted one: (100 × 45.23 + 100 ×
    // 39.59) / 200 = 42.41. The sale below has to take this back, so the demo must still know the
    // day's purchase at that point.
    EXPECT_NEAR(*s.ativo(QStringLiteral("PETR4"))->pm, 42.41, 1e-9);

    m.tipo = Movimento::Tipo::venda;
    // The sale price differs from both earlier prices and must not show up in the average.
    // Afterwards 100 × 45.23 = 4523 is invested again.
    m.preco = 41;
    ASSERT_TRUE(esperar(s.registrar(m)));
    EXPECT_EQ(s.ativo(QStringLiteral("PETR4"))->qtd, 100);
    EXPECT_NEAR(*s.ativo(QStringLiteral("PETR4"))->pm, 45.23, 1e-9);
    EXPECT_NEAR(*s.ativo(QStringLiteral("PETR4"))->investido, 4523, 1e-6);

    // A sale of another day keeps the average.
    m.data = dia.addDays(1);
    // The next day has no purchase to undo, so this is an ordinary sale: the quantity falls from
    // 100 to 60 and the average stays.
    m.quantidade = 40;
    ASSERT_TRUE(esperar(s.registrar(m)));
    EXPECT_EQ(s.ativo(QStringLiteral("PETR4"))->qtd, 60);
    EXPECT_NEAR(*s.ativo(QStringLiteral("PETR4"))->pm, 45.23, 1e-9);
}

TEST_F(CarteiraStoreEscrita, TheDemoEditsAFundsQuota)
{
    CarteiraResposta inicial = carteira({ "FUNDO-X" });
    inicial.ativos[0].classe = QStringLiteral("Fundos");
    inicial.ativos[0].qtd = 10;
    auto& s = carregada(Modo::demonstracao, inicial);

    EdicaoCadastro e(inicial.ativos[0], relogio.agora());
    e.nome = QStringLiteral("Fundo Renda");
    // The quota is typed with a dot for thousands and a comma for decimals and is read as 1234.56.
    // The position's value follows from it: 10 × 1234.56 = 12345.6.
    e.cota = QStringLiteral("1.234,56");
    ASSERT_FALSE(e.problema());
    ASSERT_TRUE(esperar(s.editar(e)));
    const auto a = *s.ativo(QStringLiteral("FUNDO-X"));
    EXPECT_EQ(a.nome, QStringLiteral("Fundo Renda"));
    EXPECT_DOUBLE_EQ(*a.preco, 1234.56);
    EXPECT_NEAR(*a.valorAtual, 12345.6, 1e-9);
}

// News read marks and the news summary

TEST_F(CarteiraStoreEscrita, MarkingNewsReadStopsAfterTwentyRounds)
{
    auto& s = carregada(Modo::conta, carteira({}));
    // The service keeps returning the same two unread items however often they are marked. Without
    // a limit on the rounds the call would never end.
    api->naoLidasR.sempre(QList { notificacao("1", "art-1"), notificacao("2") });
    api->marcarLidasR.sempre(Vazio {});
    const auto r = esperar(s.marcarNoticiasLidas());
    ASSERT_TRUE(r);
    // The result is a set of articles, so twenty rounds still give one entry. The second item
    // names no article and adds nothing, but its id is sent for marking all the same.
    EXPECT_EQ(r.valor(), QSet<QString> { QStringLiteral("art-1") });
    EXPECT_EQ(api->naoLidasR.chamadas(), 20 + 1); // and the one of the load's extras
    EXPECT_EQ(api->marcarLidasIds.size(), 20);
    EXPECT_EQ(api->marcarLidasIds[0], (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
}

TEST_F(CarteiraStoreEscrita, WithNothingUnreadNothingIsMarked)
{
    auto& s = carregada(Modo::conta, carteira({}));
    // Takes away the standing answer so that the test can give this fetch an empty list. An empty
    // list ends the call before any mark is sent.
    api->naoLidasR = {};
    const auto t = s.marcarNoticiasLidas();
    api->naoLidasR.responder(QList<NotificacoesResposta::Notificacao> {});
    const auto r = esperar(t);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.valor().isEmpty());
    EXPECT_TRUE(api->marcarLidasIds.isEmpty());
    EXPECT_TRUE(s.naoLidas().isEmpty());
}

// Only what the server accepted leaves the unread list.
TEST_F(CarteiraStoreEscrita, OnlyTheNewsTheServerMarkedLeaveTheUnreadList)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);
    api->respostasPadrao();
    // Set after the defaults, which it has to override, and before the load, whose extras fetch
    // this list. The usual helper would load too early for that.
    api->naoLidasR.sempre(
        QList { notificacao("1", "art-1"), notificacao("2", "art-2"), notificacao("3", "art-3") });
    auto t = s.carregar();
    responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(1));
    ASSERT_TRUE(esperar(t));
    ASSERT_TRUE(esperarAte([&] { return s.naoLidas().size() == 3; }));

    api->naoLidasR = {};
    const auto marcar = s.marcarNoticiasLidas();
    // The answers follow the rounds: fetch, mark, fetch, mark. The first round is accepted and the
    // second refused, which stops the loop.
    api->naoLidasR.responder(QList { notificacao("1", "art-1") });
    api->marcarLidasR.responder(Vazio {});
    api->naoLidasR.responder(QList { notificacao("2", "art-2"), notificacao("3", "art-3") });
    api->marcarLidasR.falhar(ApiErro::http(500));
    const auto r = esperar(marcar);
    // A refusal in a later round is not reported as a failure; the result lists what was marked
    // until then. Items 2 and 3 stay unread because the server did not take them.
    ASSERT_TRUE(r);
    EXPECT_EQ(r.valor(), QSet<QString> { QStringLiteral("art-1") });
    ASSERT_EQ(s.naoLidas().size(), 2);
    EXPECT_EQ(s.naoLidas()[0].id.texto, QStringLiteral("2"));
    EXPECT_EQ(s.naoLidas()[1].id.texto, QStringLiteral("3"));

    // A fetch that fails marks nothing and keeps the list.
    const auto outra = s.marcarNoticiasLidas();
    api->naoLidasR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(outra));
    EXPECT_EQ(s.naoLidas().size(), 2);
}

TEST_F(CarteiraStoreEscrita, TheNewsSummary)
{
    auto& s = carregada(Modo::conta, carteira({}));
    NoticiasResumo resumo;
    resumo.janela_dias = 7;
    auto t = s.carregarResumoNoticias(7);
    EXPECT_EQ(api->resumoDias, QList<qint64> { 7 });
    api->resumoR.responder(std::optional<NoticiasResumo>(resumo));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.resumoNoticias(), resumo);

    // A failure clears it.
    t = s.carregarResumoNoticias(7);
    // A summary is not kept after a failed refresh, unlike the unread list above, which survives a
    // failed fetch.
    api->resumoR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.resumoNoticias());

    // An answer that arrives after sign-out is not shown; signed out, no call.
    t = s.carregarResumoNoticias(7);
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    ASSERT_TRUE(esperar(s.sair()));
    api->resumoR.responder(std::optional<NoticiasResumo>(resumo));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.resumoNoticias());
    ASSERT_TRUE(esperar(s.carregarResumoNoticias(7)));
    // After the sign-out the store has a newer demo service, hence `last`. That one must not be
    // asked for a summary either.
    EXPECT_EQ(demos.last()->resumoDias.size(), 0);
}

// Goals

TEST_F(CarteiraStoreEscrita, AnAmountGoalNotAboveZeroIsRemoved)
{
    auto& s = carregada(Modo::conta, carteira({}));
    // Zero, no value and a negative amount all mean removal, so each has to be sent as an explicit
    // removal and not as a goal of that amount.
    for (std::optional<double> valor :
        { std::optional<double>(0), std::optional<double>(), std::optional<double>(-5) }) {
        const auto t = s.salvarMetaPatrimonio(valor);
        api->salvarMetasR.responder(metas(std::nullopt));
        ASSERT_TRUE(esperar(t));
        const auto& enviado = api->metasSalvas.last();
        EXPECT_EQ(enviado.patrimonio, MudancaPatrimonio::remover());
        // A save names only its own goal and tells the server to keep the other amount. An absent
        // allocation likewise means no change.
        EXPECT_EQ(enviado.renda, MudancaPatrimonio::manter());
        EXPECT_FALSE(enviado.alocacao);
    }
    const auto t = s.salvarMetaRenda(3500);
    api->salvarMetasR.responder(metas(std::nullopt));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(api->metasSalvas.last().renda, MudancaPatrimonio::definir(3500));
    EXPECT_EQ(api->metasSalvas.last().patrimonio, MudancaPatrimonio::manter());
    // The store shows what the server answered and not what was sent: 3500 was saved, but the
    // scripted answer holds no such goal.
    EXPECT_EQ(s.metas(), metas(std::nullopt));
}

TEST_F(CarteiraStoreEscrita, AFailedGoalSaveLeavesTheGoals)
{
    auto& s = carregada(Modo::conta, carteira({}));
    const auto t = s.salvarMetaPatrimonio(1e6);
    api->salvarMetasR.falhar(ApiErro::http(
        400, ApiErro::mensagemDoCodigo(u"patrimonio_invalido"), QStringLiteral("patrimonio_invalido")));
    const auto r = esperar(t);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erro().descricao(), QStringLiteral("Enter a goal between R$ 1 and R$ 1 trillion."));
    // The goals are those of the first load. The new amount is not shown ahead of the answer, so
    // there is nothing to take back when the save fails.
    EXPECT_EQ(s.metas(), metas(1));
}

TEST_F(CarteiraStoreEscrita, TheDemoChangesGoalsHere)
{
    auto& s = criar(Modo::demonstracao);
    // Nothing has been loaded here, so there are no goals to change yet. The demo begins with an
    // empty set and fills in the one field.
    ASSERT_TRUE(esperar(s.salvarMetaRenda(5000)));
    MetasCarteira esperado = MetasCarteira::vazia();
    esperado.renda_mensal = 5000;
    EXPECT_EQ(s.metas(), esperado);
    ASSERT_TRUE(esperar(
        s.salvarMetaAlocacao(Alocacao { { QStringLiteral("FIIs"), 100 }, { QStringLiteral("ETFs"), 0 } })));
    // A class with a share of 0 is left out of the stored goal, and the income goal set before is
    // kept.
    EXPECT_EQ(s.metas()->alocacao, (Alocacao { { QStringLiteral("FIIs"), 100 } }));
    EXPECT_EQ(s.metas()->renda_mensal, 5000);
    EXPECT_TRUE(demos.first()->metasSalvas.isEmpty());
}

TEST_F(CarteiraStoreEscrita, TheAllocationGoalIsCheckedBeforeItIsSent)
{
    struct Caso {
        const char* nome;
        Alocacao entrada;
        std::optional<Alocacao> saida;
        const char* codigo;
        const char* mensagem;
    };
    const QString acoes = QStringLiteral("Ações");
    const QString fiis = QStringLiteral("FIIs");
    // The checks run in a fixed order: classes, values, sum. 120 and -20 add up to 100 and still
    // fail on the values; with an unknown class beside the same numbers, the class is reported. 60
    // and 30 give 90 and fail on the sum. An empty goal passes without having to reach 100,
    // because it means removal.
    const Caso casos[] = {
        { "valid, zeros dropped", { { acoes, 60 }, { fiis, 40 }, { QStringLiteral("Cripto"), 0 } },
            Alocacao { { acoes, 60 }, { fiis, 40 } }, nullptr, nullptr },
        { "empty", {}, Alocacao {}, nullptr, nullptr },
        { "an unknown class", { { acoes, 60 }, { QStringLiteral("Caixa"), 40 } }, std::nullopt,
            "alocacao_classe_invalida", "Check the allocation goal and try again." },
        { "a class in other letters", { { QStringLiteral("ações"), 100 } }, std::nullopt,
            "alocacao_classe_invalida", "Check the allocation goal and try again." },
        { "values before the sum", { { acoes, 120 }, { fiis, -20 } }, std::nullopt, "alocacao_valor_invalido",
            "Check the allocation goal and try again." },
        { "classes before values", { { acoes, 120 }, { QStringLiteral("Caixa"), -20 } }, std::nullopt,
            "alocacao_classe_invalida", "Check the allocation goal and try again." },
        { "a short sum", { { acoes, 60 }, { fiis, 30 } }, std::nullopt, "alocacao_soma",
            "The allocation goal has to add up to 100 percent." },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = CarteiraStore::validarAlocacao(c.entrada);
        ASSERT_EQ(r.ok(), c.saida.has_value());
        // The code and the message are compared only for a refused goal; in the accepted cases
        // both are null and must not be read.
        if (r) {
            EXPECT_EQ(r.valor(), *c.saida);
        } else {
            EXPECT_EQ(
                r.erro(), ApiErro::http(400, QString::fromUtf8(c.mensagem), QString::fromLatin1(c.codigo)));
        }
    }

    auto& s = carregada(Modo::conta, carteira({}));
    // The same check guards the save: 60 alone is refused before the service is called, so no
    // request is recorded.
    const auto recusada = esperar(s.salvarMetaAlocacao(Alocacao { { acoes, 60 } }));
    ASSERT_FALSE(recusada);
    EXPECT_EQ(
        recusada.erro().descricao(), QStringLiteral("The allocation goal has to add up to 100 percent."));
    EXPECT_TRUE(api->metasSalvas.isEmpty());

    // Removing the goal sends an empty map and keeps the amount goals.
    const auto t = s.salvarMetaAlocacao(std::nullopt);
    ASSERT_EQ(api->metasSalvas.size(), 1);
    // An empty map removes the allocation, while an absent one would leave it as it is. The two
    // must not be mixed up when a change is built.
    EXPECT_EQ(api->metasSalvas[0].alocacao, Alocacao {});
    EXPECT_EQ(api->metasSalvas[0].patrimonio, MudancaPatrimonio::manter());
    EXPECT_EQ(api->metasSalvas[0].renda, MudancaPatrimonio::manter());
    api->salvarMetasR.responder(metas(1));
    ASSERT_TRUE(esperar(t));
}

TEST_F(CarteiraStoreEscrita, AGoalAnsweredAfterSignOutIsNotShown)
{
    auto& s = carregada(Modo::conta, carteira({}));
    const auto t = s.salvarMetaPatrimonio(9000);
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    ASSERT_TRUE(esperar(s.sair()));
    // The answer holds a valid goal, but for an account that has left. The task ends with success,
    // and the store still shows no goals.
    api->salvarMetasR.responder(metas(9000));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(s.metas());
}

} // namespace
