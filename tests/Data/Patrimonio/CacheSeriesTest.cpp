/*
 * Checks a cache of price series whose entries are keyed by session mode, ticker and range. The
 * fake service keeps each request open until the test answers it by its index, so a test decides
 * when and in what order answers arrive, then reads the number of requests made and the entries
 * kept. The clock is fake too, which makes the age of an entry exact. The fixture's tests share
 * one clock, one service and one session source they can change midway; the last test puts a real
 * CarteiraStore in that source's place.
 */
#include "Patrimonio/CacheSeries.h"

#include "Base/Padroes.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "ServicoPatrimonioFalso.h"
#include "Store/CarteiraStore.h"

#include <gtest/gtest.h>

namespace {

// The date is fixed, so two series with the same ticker and close compare equal; the tests tell
// one answer from another by the close.
SerieResposta serie(const char* ticker, double close)
{
    SerieResposta r;
    r.ticker = QString::fromUtf8(ticker);
    r.serie.append({ QStringLiteral("2025-03-14"), close });
    return r;
}

class CacheSeriesTeste : public ::testing::Test {
protected:
    // Tests start in the demo mode without an e-mail, hence the "demonstracao|" at the start of
    // the expected keys until a test changes loja.modo.
    CacheSeriesTeste()
    {
        loja.modo = QStringLiteral("demonstracao");
        loja.email.reset();
        loja.servico = servico;
    }

    // Asks and answers the new request (when one is made) with `resposta`.
    Resultado<SerieResposta, FalhaServico> pedir(
        const QString& ticker, const QString& range, const SerieResposta& resposta)
    {
        // The count before the call tells a hit from a miss. On a hit nothing is sent, `resposta`
        // goes unused and there is no request to answer; on a miss the new request is the last
        // one, at quantos() - 1.
        const qsizetype antes = servico->series.quantos();
        const auto t = cache.serie(ticker, range, loja.fonte());
        if (servico->series.quantos() > antes)
            servico->series.responder(servico->series.quantos() - 1, resposta);
        return esperar(t);
    }

    // Must stay above cache: members are built in declaration order, and cache's initializer calls
    // relogio.
    RelogioTeste relogio;
    std::shared_ptr<ServicoPatrimonioFalso> servico = std::make_shared<ServicoPatrimonioFalso>();
    LojaTeste loja;
    CacheSeries cache { relogio.relogio() };
};

} // namespace

TEST_F(CacheSeriesTeste, ASeriesIsReusedForLessThanHalfAnHour)
{
    const auto primeira = pedir(QStringLiteral("PETR4"), QStringLiteral("6m"), serie("PETR4", 30));
    ASSERT_TRUE(primeira);
    EXPECT_EQ(*primeira, serie("PETR4", 30));
    EXPECT_EQ(servico->series.quantos(), 1);
    EXPECT_EQ(servico->series.args(0).ticker, u"PETR4");
    EXPECT_EQ(servico->series.args(0).range, u"6m");
    EXPECT_EQ(cache.itens().value(QStringLiteral("demonstracao|PETR4|6m")),
        (CacheSeries::Item { serie("PETR4", 30), relogio.agora() }));

    // One second short of 30 minutes (1800 s): the close of 99 offered here is not used and the
    // stored 30 comes back.
    relogio.avancar(1799);
    EXPECT_EQ(*pedir(QStringLiteral("PETR4"), QStringLiteral("6m"), serie("PETR4", 99)), serie("PETR4", 30));
    EXPECT_EQ(servico->series.quantos(), 1);

    // Now the entry is exactly 1800 s old, which already counts as stale: a second request goes
    // out, and its answer replaces both the series and the time.
    relogio.avancar(1);
    EXPECT_EQ(*pedir(QStringLiteral("PETR4"), QStringLiteral("6m"), serie("PETR4", 31)), serie("PETR4", 31));
    EXPECT_EQ(servico->series.quantos(), 2);
    EXPECT_EQ(cache.itens().value(QStringLiteral("demonstracao|PETR4|6m")).guardadoEm, relogio.agora());
}

TEST_F(CacheSeriesTeste, KeyIsModeTickerAsGivenAndRange)
{
    // The ticker keeps its case, so "petr4" and "PETR4" below become two entries with a request
    // each.
    EXPECT_EQ(CacheSeries::chave(QStringLiteral("conta"), QStringLiteral("petr4"), QStringLiteral("1y")),
        u"conta|petr4|1y");
    (void)pedir(QStringLiteral("PETR4"), QStringLiteral("6m"), serie("PETR4", 1));
    (void)pedir(QStringLiteral("petr4"), QStringLiteral("6m"), serie("PETR4", 2));
    (void)pedir(QStringLiteral("PETR4"), QStringLiteral("1y"), serie("PETR4", 3));
    // Same ticker and range as the first request, but the mode is part of the key, so the demo's
    // entry does not serve the account and a fourth request is made.
    loja.modo = QStringLiteral("conta");
    (void)pedir(QStringLiteral("PETR4"), QStringLiteral("6m"), serie("PETR4", 4));
    EXPECT_EQ(servico->series.quantos(), 4);
    EXPECT_EQ(cache.itens().size(), 4);
    EXPECT_TRUE(cache.itens().contains(QStringLiteral("conta|PETR4|6m")));
    EXPECT_TRUE(cache.itens().contains(QStringLiteral("demonstracao|petr4|6m")));
}

TEST_F(CacheSeriesTeste, EmptiedCacheFetchesAgain)
{
    (void)pedir(QStringLiteral("VALE3"), QStringLiteral("3m"), serie("VALE3", 60));
    // 60 s is well within the half hour, so the second request can come only from the emptying,
    // not from age.
    relogio.avancar(60);
    cache.esvaziar();
    EXPECT_TRUE(cache.itens().isEmpty());
    EXPECT_EQ(*pedir(QStringLiteral("VALE3"), QStringLiteral("3m"), serie("VALE3", 61)), serie("VALE3", 61));
    EXPECT_EQ(servico->series.quantos(), 2);
}

TEST_F(CacheSeriesTeste, AFailureReachesTheCallerAndLeavesTheStaleEntry)
{
    (void)pedir(QStringLiteral("VALE3"), QStringLiteral("3m"), serie("VALE3", 60));
    const CacheSeries::Item antigo = cache.itens().value(QStringLiteral("demonstracao|VALE3|3m"));
    // Past the 1800 s limit, so the next call makes request 1. It is made without pedir(), which
    // can only answer with a series.
    relogio.avancar(3600);
    const auto t = cache.serie(QStringLiteral("VALE3"), QStringLiteral("3m"), loja.fonte());
    servico->series.falhar(1, ApiErro::http(502, std::nullopt, std::nullopt));
    const auto r = esperar(t);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.erro().ehStatus({ 502 }));
    // The failed fetch neither removes the old entry nor renews its time; a renewed guardadoEm
    // would make the old series pass as fresh.
    EXPECT_EQ(cache.itens().value(QStringLiteral("demonstracao|VALE3|3m")), antigo);

    // Still stale: the next request asks the server again.
    (void)cache.serie(QStringLiteral("VALE3"), QStringLiteral("3m"), loja.fonte());
    EXPECT_EQ(servico->series.quantos(), 3);
}

TEST_F(CacheSeriesTeste, OfTwoOverlappingFetchesTheLastToArriveStays)
{
    // Neither call finds an entry, and a request under way is not shared, so each call sends its
    // own.
    const auto a = cache.serie(QStringLiteral("ITUB4"), QStringLiteral("1m"), loja.fonte());
    const auto b = cache.serie(QStringLiteral("ITUB4"), QStringLiteral("1m"), loja.fonte());
    ASSERT_EQ(servico->series.quantos(), 2);
    // The second request is answered first, with close 2, and the first one 5 s later, with close
    // 1. Each caller gets the answer to its own request, while the entry holds close 1 with the
    // later time.
    servico->series.responder(1, serie("ITUB4", 2));
    relogio.avancar(5);
    servico->series.responder(0, serie("ITUB4", 1));
    EXPECT_EQ(*esperar(a), serie("ITUB4", 1));
    EXPECT_EQ(*esperar(b), serie("ITUB4", 2));
    EXPECT_EQ(cache.itens().value(QStringLiteral("demonstracao|ITUB4|1m")),
        (CacheSeries::Item { serie("ITUB4", 1), relogio.agora() }));
}

// A series asked for in the demo that arrives after signing in is handed to
// its caller but not kept: the new session starts with an empty cache.
TEST_F(CacheSeriesTeste, ASeriesFetchedAcrossASessionChangeIsNotKept)
{
    const auto t = cache.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), loja.fonte());
    loja.modo = QStringLiteral("conta");
    loja.email = QStringLiteral("ana@exemplo.com.br");
    cache.esvaziar();
    servico->series.responder(0, serie("PETR4", 30));
    EXPECT_EQ(*esperar(t), serie("PETR4", 30));
    EXPECT_TRUE(cache.itens().isEmpty());

    // Signing out of one account into another keeps the mode's name: only the
    // emptying tells the sessions apart.
    const auto u = cache.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), loja.fonte());
    loja.email = QStringLiteral("bia@exemplo.com.br");
    cache.esvaziar();
    // Index 1, because esvaziar() empties the cache and not the fake's list of requests, which
    // runs on through the test.
    servico->series.responder(1, serie("PETR4", 31));
    EXPECT_TRUE(esperar(u));
    EXPECT_TRUE(cache.itens().isEmpty());

    // A mode that changed while the cache was not emptied keeps nothing either.
    const auto v = cache.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), loja.fonte());
    loja.modo = QStringLiteral("semConta");
    servico->series.responder(2, serie("PETR4", 32));
    EXPECT_TRUE(esperar(v));
    EXPECT_TRUE(cache.itens().isEmpty());
}

TEST_F(CacheSeriesTeste, CancellingTheRequestCancelsTheFetchAndKeepsNothing)
{
    const auto t = cache.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), loja.fonte());
    // The cancellation reaches the service's own request, and the caller gets a failure marked as
    // cancelled rather than an ordinary error.
    t.cancelar();
    EXPECT_TRUE(servico->series.cancelado(0));
    const auto r = esperar(t);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.erro().cancelada());
    EXPECT_TRUE(cache.itens().isEmpty());
}

// Following the portfolio store: its mode names the entries, its service
// answers, and opening the demo empties the cache.
TEST(CacheSeriesDaStore, EmptiesItselfWhenTheStoresSessionChanges)
{
    RelogioTeste relogio;
    Padroes padroes;
    const auto inicial = std::make_shared<ServicoPatrimonioFalso>();
    const auto demo = std::make_shared<ServicoPatrimonioFalso>();
    // The store starts on `inicial` and takes `demo` from the factory when the demo opens; two
    // separate fakes show which service was asked.
    CarteiraStore store(inicial, CarteiraStore::Modo::semConta, nullptr, std::nullopt, padroes,
        relogio.relogio(), [demo] { return demo; });
    CacheSeries cache(relogio.relogio());
    cache.acompanhar(store);

    const auto t = cache.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), store);
    inicial->series.responder(0, serie("PETR4", 30));
    EXPECT_TRUE(esperar(t));
    EXPECT_TRUE(cache.itens().contains(QStringLiteral("semConta|PETR4|6m")));

    const auto u = cache.serie(QStringLiteral("VALE3"), QStringLiteral("6m"), store);
    (void)store.verDemonstracao();
    // Read before request 1 is answered: the cache is already empty when verDemonstracao()
    // returns.
    EXPECT_TRUE(cache.itens().isEmpty());
    inicial->series.responder(1, serie("VALE3", 60));
    EXPECT_TRUE(esperar(u));
    EXPECT_TRUE(cache.itens().isEmpty());

    const auto v = cache.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), store);
    ASSERT_EQ(demo->series.quantos(), 1);
    demo->series.responder(0, serie("PETR4", 31));
    EXPECT_TRUE(esperar(v));
    // Comparing the whole list of keys also shows that the entry of the signed-out session is
    // gone, not just that the demo's was added.
    EXPECT_EQ(cache.itens().keys(), QList<QString> { QStringLiteral("demonstracao|PETR4|6m") });
}
