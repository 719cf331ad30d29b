/*
 * Covers the way from a notice's route to what the window shows. Avisos::evento picks one dividend
 * event out of a list by id or ticker, and Avisos::abrirRota turns a route into a page, a
 * selection and a context on a NavegacaoJanela. The EventoDaRota tests call the picker directly
 * with hand-made lists; the AbrirRota tests first load a CarteiraStore from scripted answers, then
 * open routes and read the navigation state back. The time is passed in throughout, so the nearest
 * payment does not depend on the day the tests run.
 */
#include "Avisos/RotaAviso.h"

#include "Base/Padroes.h"
#include "Esperar.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"

#include <gtest/gtest.h>

namespace {

using Contexto = NavegacaoJanela::Contexto;
using Destino = AvisoConta::Destino;

// A null argument leaves its field as EventoProvento constructs it, which is how the lists below
// get events without a ticker, a payment date or an id.
EventoProvento evento(const char* ticker, const char* pagto, const char* id = nullptr)
{
    EventoProvento e;
    if (ticker)
        e.ticker = QString::fromUtf8(ticker);
    if (pagto)
        e.data_pagto = QString::fromUtf8(pagto);
    if (id)
        e.evento_id = QString::fromUtf8(id);
    return e;
}

ProventosResposta proventos(QList<EventoProvento> eventos)
{
    ProventosResposta p;
    p.eventos = std::move(eventos);
    return p;
}

// 6 March 2026, 13:00 UTC: São Paulo's 6 March.
const QDateTime agora(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC);

// Keeps absent and empty apart: null gives no value, while "" gives a present but empty text. The
// case tables use both, and expected ids go through here too, so null there means that no event is
// found.
std::optional<QString> texto(const char* t)
{
    return t ? std::optional<QString>(QString::fromUtf8(t)) : std::nullopt;
}

} // namespace

TEST(EventoDaRota, AnExactIdWinsThenTheTickersNearestPayment)
{
    // Seen from 6 March, PETR4's payments lie 55 days back (10 January), 9 days back (25 February)
    // and 14 days ahead (20 March). VALE3 and the event without a ticker pay on the day itself, so
    // a search that forgot to compare tickers would pick one of them and fail.
    const ProventosResposta p = proventos({
        evento("PETR4", "2026-01-10", "PETR4:2026-01-10:div"),
        evento("VALE3", "2026-03-06", "VALE3:2026-03-06:div"),
        evento("petr4", "2026-03-20", "PETR4:2026-03-20:jcp"),
        evento("PETR4", "2026-02-25", "PETR4:2026-02-25:div"),
        evento(nullptr, "2026-03-06", "sem-ticker"),
    });
    struct Caso {
        const char* id;
        const char* ticker;
        const char* esperado; // evento_id, or none
    } casos[] = {
        { "PETR4:2026-01-10:div", nullptr, "PETR4:2026-01-10:div" }, // exact, though far
        { "PETR4:2026-01-10:div", "VALE3", "PETR4:2026-01-10:div" }, // the id before the ticker
        { "PETR4:outro", nullptr, "PETR4:2026-02-25:div" }, // 9 days before beats 14 days after
        { nullptr, "PETR4", "PETR4:2026-02-25:div" },
        { nullptr, "petr4", "PETR4:2026-02-25:div" }, // case-blind
        { "::PETR4:x", nullptr, "PETR4:2026-02-25:div" }, // empty parts dropped
        { ":::", nullptr, nullptr }, { nullptr, "", nullptr },
        { "", nullptr, nullptr }, // an empty id gives the empty ticker
        { nullptr, nullptr, nullptr }, { nullptr, "ITSA4", nullptr },
        { "sem-ticker", nullptr, "sem-ticker" }, // an exact id needs no ticker
    };
    for (const Caso& c : casos) {
        const auto e = Avisos::evento(texto(c.id), texto(c.ticker), p, agora);
        // Null becomes "-" because a std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(c.id ? c.id : "-") + " / " + (c.ticker ? c.ticker : "-"));
        // Presence is settled before the id is compared: a case that wrongly finds or misses an
        // event ends the test here, and cases that rightly find none skip the comparison.
        ASSERT_EQ(e.has_value(), c.esperado != nullptr);
        if (e) {
            EXPECT_EQ(e->evento_id, texto(c.esperado));
        }
    }
}

TEST(EventoDaRota, OnEqualDistancesTheEarlierInTheListWins)
{
    // São Paulo's midnight of 6 March: 20 February and 20 March are both 14 days away.
    const QDateTime meiaNoite(QDate(2026, 3, 6), QTime(3, 0), Qt::UTC);
    // Both calls get the same two events with only their order swapped, so the order alone
    // decides. Midnight matters to the tie: at ten in the morning, the local time of `agora`, 20
    // March would begin 13 days and 14 hours ahead while 20 February began 14 days and 10 hours
    // back, unequal if counted in hours.
    auto e = Avisos::evento(std::nullopt, QStringLiteral("PETR4"),
        proventos({ evento("PETR4", "2026-03-20", "depois"), evento("PETR4", "2026-02-20", "antes") }),
        meiaNoite);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evento_id, QStringLiteral("depois"));
    e = Avisos::evento(std::nullopt, QStringLiteral("PETR4"),
        proventos({ evento("PETR4", "2026-02-20", "antes"), evento("PETR4", "2026-03-20", "depois") }),
        meiaNoite);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evento_id, QStringLiteral("antes"));
}

TEST(EventoDaRota, PaymentDateFallsBackAndUnreadableDatesCountAsTheDistantPast)
{
    EventoProvento semData = evento("ITSA4", nullptr, "sem-data");
    EventoProvento ilegivel = evento("ITSA4", "amanhã", "ilegivel");
    // Has its date under data_pagamento and none under data_pagto. It lies 95 days before 6 March
    // and stands last in its list, so it wins only if that second key is read and the two dateless
    // events rank as farther away.
    EventoProvento segundaChave = evento("ITSA4", nullptr, "segunda-chave");
    segundaChave.data_pagamento = QStringLiteral("2025-12-01");
    // Has neither payment date, only data_com, one day before `agora`. That beats the 95 days of
    // `segundaChave`, again from the last place in the list.
    EventoProvento dataCom = evento("ITSA4", nullptr, "data-com");
    dataCom.data_com = QStringLiteral("2026-03-05");

    auto e = Avisos::evento(
        std::nullopt, QStringLiteral("ITSA4"), proventos({ semData, ilegivel, segundaChave }), agora);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evento_id, QStringLiteral("segunda-chave"));
    e = Avisos::evento(std::nullopt, QStringLiteral("ITSA4"), proventos({ segundaChave, dataCom }), agora);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evento_id, QStringLiteral("data-com"));
    // Without any readable date the first candidate stands.
    e = Avisos::evento(std::nullopt, QStringLiteral("ITSA4"), proventos({ semData, ilegivel }), agora);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evento_id, QStringLiteral("sem-data"));
}

// A store holding a portfolio, dividends and news, and a navigation state
// on the Portfolio page.
class AbrirRota : public ::testing::Test {
protected:
    // A fatal failure in here, even one from the assertions half-way, makes GoogleTest skip the
    // test body. The tests can therefore use `store` and `navegacao` without checking them for
    // null.
    void SetUp() override
    {
        auto servico = std::make_shared<ServicoRoteirizado>(false);
        servico->respostasPadrao();
        CarteiraResposta c;
        Ativo a;
        a.ticker = QStringLiteral("PETR4");
        a.qtd = 100;
        c.ativos.append(a);
        servico->carteiraR.sempre(c);
        // Five days before and four days after 6 March: the later one is the nearest, and the
        // earlier one is reached only by its exact id.
        servico->proventosR.sempre(proventos({
            evento("PETR4", "2026-03-01", "PETR4:2026-03-01:div"),
            evento("PETR4", "2026-03-10", "PETR4:2026-03-10:jcp"),
        }));
        NoticiasResposta n;
        Artigo artigo;
        artigo.id = Json::TextoOuNumero { QStringLiteral("77") };
        artigo.titulo = QStringLiteral("Fato relevante");
        n.artigos.append(artigo);
        servico->noticiasR.sempre(n);
        servico->metasR.sempre(MetasCarteira {});
        store = std::make_unique<CarteiraStore>(servico, CarteiraStore::Modo::demonstracao, nullptr,
            std::nullopt, padroes, relogio.relogio(), [] { return std::make_shared<ServicoRoteirizado>(); });
        // Loading runs to its end before any route is opened, since routes look up assets, events
        // and articles in what the store already holds.
        ASSERT_TRUE(esperar(store->carregar()));
        ASSERT_EQ(store->carteira().ativos.size(), 1);
        ASSERT_EQ(store->proventos().eventos.size(), 2);
        navegacao = std::make_unique<NavegacaoJanela>(padroes, relogio.relogio());
        navegacao->ir(Pagina::carteira);
        // Set so that the asset test can see a route clear it.
        navegacao->definirFiltroClasse(QStringLiteral("Ações"));
    }

    // Null arguments leave their part of the route absent. The two ids are wrapped as
    // TextoOuNumero, the type the route holds them in, and here they are always texts.
    static AvisoConta::Rota rota(const char* destino, const char* ticker = nullptr,
        const char* eventoId = nullptr, const char* artigoId = nullptr)
    {
        AvisoConta::Rota r;
        r.destino = texto(destino);
        r.ticker = texto(ticker);
        if (eventoId)
            r.evento_id = Json::TextoOuNumero { QString::fromUtf8(eventoId) };
        if (artigoId)
            r.artigo_id = Json::TextoOuNumero { QString::fromUtf8(artigoId) };
        return r;
    }

    // The clock and the preferences are declared before the store and the navigation built from
    // them. Members are destroyed in reverse order, so these two outlast both users.
    RelogioTeste relogio { agora };
    Padroes padroes;
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<NavegacaoJanela> navegacao;
};

TEST_F(AbrirRota, PlainDestinationsOpenTheirPage)
{
    struct Caso {
        std::optional<AvisoConta::Rota> rota;
        Pagina pagina;
    } casos[] = {
        { std::nullopt, Pagina::resumo }, { rota(nullptr), Pagina::resumo },
        { rota("inicio"), Pagina::resumo },
        { rota("Carteira"), Pagina::resumo }, // not a destination: exact text only
        { rota("carteira"), Pagina::carteira }, { rota("patrimonio"), Pagina::patrimonio },
        { rota("composicao"), Pagina::patrimonio }, { rota("ativo"), Pagina::carteira }, // no ticker
    };
    for (const Caso& c : casos) {
        // Each case starts from the news page, which no case expects, so a route that did nothing
        // would fail even where the Portfolio page is the right answer.
        navegacao->ir(Pagina::noticias);
        Avisos::abrirRota(*navegacao, c.rota, *store);
        EXPECT_EQ(navegacao->pagina(), c.pagina)
            << (c.rota && c.rota->destino ? qPrintable(*c.rota->destino) : "-");
        EXPECT_FALSE(navegacao->folha());
    }
}

TEST_F(AbrirRota, AnAssetOpensWhenHeldAndOnlyThePortfolioOtherwise)
{
    bool inspector = false;
    QObject::connect(navegacao.get(), &NavegacaoJanela::inspectorPedido, [&] { inspector = true; });
    Avisos::abrirRota(*navegacao, rota("ativo", "petr4"), *store);
    EXPECT_EQ(navegacao->pagina(), Pagina::carteira);
    // The route says "petr4" and the selection holds "PETR4": the match ignores case, and the
    // lower-case text of the route does not reach the selection.
    EXPECT_EQ(navegacao->selecao(), QSet<QString> { QStringLiteral("PETR4") });
    EXPECT_FALSE(navegacao->filtroClasse()); // filters cleared
    EXPECT_TRUE(inspector);

    // The first route left PETR4 selected. Emptying the selection and leaving the page make the
    // second half show its own effect: VALE3 is not held, so the page opens and nothing gets
    // selected.
    navegacao->definirSelecao({});
    navegacao->definirFiltroClasse(QStringLiteral("FIIs"));
    navegacao->ir(Pagina::resumo);
    Avisos::abrirRota(*navegacao, rota("ativo", "VALE3"), *store);
    EXPECT_EQ(navegacao->pagina(), Pagina::carteira);
    EXPECT_TRUE(navegacao->selecao().isEmpty());
}

TEST_F(AbrirRota, ADividendSelectsItsEventOrTheTickersDividends)
{
    // The id names PETR4 but no event has it: PETR4's nearest payment (4 days ahead).
    Avisos::abrirRota(*navegacao, rota("proventos", nullptr, "PETR4:2025:x"), *store);
    EXPECT_EQ(navegacao->pagina(), Pagina::proventos);
    // The context and its kind are asserted before being dereferenced, because a route may leave
    // no context or one of another kind.
    ASSERT_TRUE(navegacao->contexto());
    ASSERT_TRUE(navegacao->contexto()->como<Contexto::Evento>());
    EXPECT_EQ(navegacao->contexto()->como<Contexto::Evento>()->evento.evento_id,
        QStringLiteral("PETR4:2026-03-10:jcp"));

    // An exact id beats nearness: 1 March is five days away, 10 March only four.
    Avisos::abrirRota(*navegacao, rota("proventos", nullptr, "PETR4:2026-03-01:div"), *store);
    EXPECT_EQ(navegacao->contexto()->como<Contexto::Evento>()->evento.evento_id,
        QStringLiteral("PETR4:2026-03-01:div"));

    // A ticker without events: its dividends context, upper-cased.
    Avisos::abrirRota(*navegacao, rota("proventos", "itsa4"), *store);
    EXPECT_EQ(navegacao->contexto(), Contexto::proventosAtivo(QStringLiteral("ITSA4")));

    // No ticker and no event: the page only, the context as it was.
    navegacao->selecionar(std::nullopt);
    // The id begins with ITSA4, but that only serves the search for an event. Unlike the explicit
    // ticker above, it does not open the ticker's dividends context.
    Avisos::abrirRota(*navegacao, rota("proventos", nullptr, "ITSA4:2026"), *store);
    EXPECT_EQ(navegacao->pagina(), Pagina::proventos);
    EXPECT_FALSE(navegacao->contexto());
}

TEST_F(AbrirRota, NewsSelectsALoadedArticleAndLeavesTheSelectionOtherwise)
{
    Avisos::abrirRota(*navegacao, rota("noticias", nullptr, nullptr, "77"), *store);
    EXPECT_EQ(navegacao->pagina(), Pagina::noticias);
    ASSERT_TRUE(navegacao->contexto());
    EXPECT_EQ(
        navegacao->contexto()->como<Contexto::Noticia>()->artigo.titulo, QStringLiteral("Fato relevante"));

    // No loaded article has the id 78. The context still holds article 77 from the route above, so
    // this half relies on the first one having run.
    Avisos::abrirRota(*navegacao, rota("noticias", nullptr, nullptr, "78"), *store);
    EXPECT_EQ(navegacao->pagina(), Pagina::noticias);
    ASSERT_TRUE(navegacao->contexto()); // unchanged
    EXPECT_EQ(
        navegacao->contexto()->como<Contexto::Noticia>()->artigo.titulo, QStringLiteral("Fato relevante"));
}
