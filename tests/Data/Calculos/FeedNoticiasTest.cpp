#include "Calculos/FeedNoticias.h"

#include "Esperar.h"
#include "ServicoNoticiasFalso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

Artigo artigo(const char* id, const char* titulo = "t")
{
    Artigo a;
    a.id = Json::TextoOuNumero { QString::fromUtf8(id) };
    a.titulo = QString::fromUtf8(titulo);
    return a;
}

QList<Artigo> artigos(std::initializer_list<const char*> ids)
{
    QList<Artigo> lista;
    for (const char* id : ids)
        lista.append(artigo(id));
    return lista;
}

NoticiasResposta resposta(QList<Artigo> lista, std::optional<qint64> total)
{
    NoticiasResposta r;
    r.artigos = std::move(lista);
    r.total = total;
    return r;
}

QStringList ids(const QList<Artigo>& lista)
{
    QStringList saida;
    for (const Artigo& a : lista)
        saida.append(a.identificador());
    return saida;
}

QStringList ids(std::initializer_list<const char*> lista)
{
    QStringList saida;
    for (const char* id : lista)
        saida.append(QString::fromUtf8(id));
    return saida;
}

FiltroNoticias comTicker(const char* ticker)
{
    FiltroNoticias f;
    f.ticker = QString::fromUtf8(ticker);
    return f;
}

FiltroNoticias mercado()
{
    FiltroNoticias f;
    f.escopo = FiltroNoticias::Escopo::mercado;
    return f;
}

// Counts each change signal of the feed.
struct Sinais {
    std::map<std::string, int> n;

    explicit Sinais(FeedNoticias& feed)
    {
        QObject::connect(&feed, &FeedNoticias::filtroMudou, [this] { ++n["filtro"]; });
        QObject::connect(&feed, &FeedNoticias::consultadasMudou, [this] { ++n["consultadas"]; });
        QObject::connect(&feed, &FeedNoticias::extrasMudou, [this] { ++n["extras"]; });
        QObject::connect(&feed, &FeedNoticias::totalMudou, [this] { ++n["total"]; });
        QObject::connect(&feed, &FeedNoticias::carregandoMudou, [this] { ++n["carregando"]; });
        QObject::connect(&feed, &FeedNoticias::erroMudou, [this] { ++n["erro"]; });
    }

    std::map<std::string, int> tirar() { return std::exchange(n, {}); }
};

using Contagem = std::map<std::string, int>;

// The store's own news: page 1 of the default query.
const NoticiasResposta daCarteira = resposta(artigos({ "a", "b" }), 5);

TEST(FeedNoticias, TheDefaultQueryShowsTheStoresNewsWithoutAsking)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;
    EXPECT_TRUE(feed.padrao());
    EXPECT_EQ(feed.filtro(), FiltroNoticias());
    EXPECT_EQ(feed.filtro().limite, 20);
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b" }));
    EXPECT_TRUE(feed.temMais(daCarteira));
    // Without a total from the store no further page is offered.
    EXPECT_FALSE(feed.temMais(resposta(artigos({ "a" }), std::nullopt)));
    EXPECT_FALSE(feed.temMais(resposta(artigos({ "a", "b" }), 2)));

    // Tags, page and limit do not make a query; an empty ticker does, an
    // empty search does not.
    FiltroNoticias f;
    f.tags = { QStringLiteral("dividendos") };
    f.pagina = 4;
    f.limite = 10;
    f.busca = QString();
    Sinais sinais(feed);
    feed.aplicar(f, servico);
    EXPECT_TRUE(feed.padrao());
    EXPECT_EQ(servico.quantos(), 0);
    EXPECT_EQ(feed.filtro().pagina, 1);
    EXPECT_EQ(feed.filtro().limite, 10);
    EXPECT_EQ(sinais.tirar(), (Contagem { { "filtro", 1 } }));

    // The same query again changes nothing and says so to nobody.
    feed.aplicar(f, servico);
    EXPECT_EQ(sinais.tirar(), Contagem());

    feed.aplicar(comTicker(""), servico);
    EXPECT_FALSE(feed.padrao());
    ASSERT_EQ(servico.quantos(), 1);
    EXPECT_EQ(servico.filtro(0).ticker, QString());
}

TEST(FeedNoticias, AQueryLoadsItsFirstPageAndKeepsTheOldListMeanwhile)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;
    Sinais sinais(feed);

    FiltroNoticias petr = comTicker("PETR4");
    petr.pagina = 3;
    petr.limite = 30;
    feed.aplicar(petr, servico);
    ASSERT_EQ(servico.quantos(), 1);
    FiltroNoticias enviado = petr;
    enviado.pagina = 1;
    EXPECT_EQ(servico.filtro(0), enviado);
    EXPECT_EQ(feed.filtro(), enviado);
    EXPECT_TRUE(feed.carregando());
    EXPECT_EQ(feed.consultadas(), std::nullopt);
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b" }));
    EXPECT_EQ(sinais.tirar(), (Contagem { { "filtro", 1 }, { "carregando", 1 } }));

    // A further page is refused while page 1 loads.
    feed.carregarMais(daCarteira, servico);
    EXPECT_EQ(servico.quantos(), 1);

    servico.responder(0, resposta(artigos({ "p1", "p2", "p1" }), 7));
    EXPECT_FALSE(feed.carregando());
    EXPECT_FALSE(feed.erro());
    EXPECT_EQ(feed.total(), 7);
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "p1", "p2" }));
    EXPECT_TRUE(feed.temMais(daCarteira));
    EXPECT_EQ(sinais.tirar(), (Contagem { { "consultadas", 1 }, { "total", 1 }, { "carregando", 1 } }));

    // A second query shows the first one's page 1 until its answer comes.
    feed.aplicar(mercado(), servico);
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "p1", "p2" }));
    EXPECT_EQ(feed.total(), std::nullopt);
    // Without a total of its own a query offers no further page.
    servico.responder(1, resposta(artigos({ "m1" }), std::nullopt));
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "m1" }));
    EXPECT_FALSE(feed.temMais(daCarteira));
}

TEST(FeedNoticias, LateAnswersOfAnOlderQueryAreDropped)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;
    Sinais sinais(feed);

    feed.aplicar(mercado(), servico); // 0
    feed.aplicar(comTicker("PETR4"), servico); // 1
    sinais.tirar();

    // The old answer arrives first: nothing changes, the newer request still loads.
    servico.responder(0, resposta(artigos({ "velho" }), 50));
    EXPECT_TRUE(feed.carregando());
    EXPECT_EQ(feed.consultadas(), std::nullopt);
    EXPECT_EQ(feed.total(), std::nullopt);
    EXPECT_EQ(sinais.tirar(), Contagem());

    servico.responder(1, resposta(artigos({ "novo" }), 1));
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "novo" }));

    // The old query's failure, arriving after a newer answer, is dropped too.
    feed.aplicar(mercado(), servico); // 2
    feed.aplicar(comTicker("VALE3"), servico); // 3
    servico.responder(3, resposta(artigos({ "vale" }), 1));
    sinais.tirar();
    servico.falhar(2);
    EXPECT_FALSE(feed.erro());
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "vale" }));
    EXPECT_EQ(sinais.tirar(), Contagem());

    // Going back to the default query while one is in flight: no request, the
    // store's news at once, and the late answer is dropped.
    feed.aplicar(comTicker("ITUB4"), servico); // 4
    feed.aplicar(FiltroNoticias(), servico);
    EXPECT_EQ(servico.quantos(), 5);
    EXPECT_FALSE(feed.carregando());
    EXPECT_EQ(feed.consultadas(), std::nullopt);
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b" }));
    sinais.tirar();
    servico.responder(4, resposta(artigos({ "itub" }), 1));
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b" }));
    EXPECT_EQ(sinais.tirar(), Contagem());
}

TEST(FeedNoticias, AFailedFirstPageEmptiesTheListUntilTheNextQuery)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;
    Sinais sinais(feed);

    feed.aplicar(comTicker("PETR4"), servico);
    servico.responder(0, resposta(artigos({ "p1" }), 3));
    feed.carregarMais(daCarteira, servico);
    servico.responder(1, resposta(artigos({ "p2" }), 3));
    ASSERT_EQ(ids(feed.artigos(daCarteira)), ids({ "p1", "p2" }));

    feed.aplicar(comTicker("VALE3"), servico);
    // The old extra pages go at once; page 1 stays until the answer.
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "p1" }));
    sinais.tirar();
    servico.pedidos.at(2).promessa.tarefa().cancelar();
    EXPECT_TRUE(feed.erro());
    EXPECT_FALSE(feed.carregando());
    EXPECT_EQ(feed.consultadas(), QList<Artigo>());
    EXPECT_TRUE(feed.artigos(daCarteira).isEmpty());
    EXPECT_FALSE(feed.temMais(daCarteira));
    EXPECT_EQ(sinais.tirar(), (Contagem { { "consultadas", 1 }, { "carregando", 1 }, { "erro", 1 } }));

    // Nothing further to load; the next query clears the error.
    feed.carregarMais(daCarteira, servico);
    EXPECT_EQ(servico.quantos(), 3);
    feed.buscar(QStringLiteral("lucro"), servico);
    EXPECT_FALSE(feed.erro());
    EXPECT_EQ(servico.filtro(3).ticker, QStringLiteral("VALE3"));
    EXPECT_EQ(servico.filtro(3).busca, QStringLiteral("lucro"));
}

TEST(FeedNoticias, FurtherPagesFollowThePageShownAndEndWhenNothingNewComes)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;
    Sinais sinais(feed);

    // The store's articles are page 1 of the default query.
    feed.carregarMais(daCarteira, servico);
    ASSERT_EQ(servico.quantos(), 1);
    EXPECT_EQ(servico.filtro(0).pagina, 2);
    EXPECT_EQ(servico.filtro(0).escopo, FiltroNoticias::Escopo::carteira);
    EXPECT_TRUE(feed.carregando());
    // Never two pages at once.
    feed.carregarMais(daCarteira, servico);
    EXPECT_EQ(servico.quantos(), 1);
    sinais.tirar();

    // The same article as on page 1 shows once, at its first place.
    servico.responder(0, resposta(artigos({ "c", "a", "d" }), 6));
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b", "c", "d" }));
    EXPECT_EQ(feed.total(), 6);
    EXPECT_FALSE(feed.carregando());
    EXPECT_TRUE(feed.temMais(daCarteira));
    EXPECT_EQ(sinais.tirar(), (Contagem { { "extras", 1 }, { "total", 1 }, { "carregando", 1 } }));

    // A failed page changes nothing but the loading flag; the user asks again.
    feed.carregarMais(daCarteira, servico);
    EXPECT_EQ(servico.filtro(1).pagina, 3);
    servico.falhar(1);
    EXPECT_FALSE(feed.erro());
    EXPECT_FALSE(feed.carregando());
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b", "c", "d" }));
    EXPECT_EQ(sinais.tirar(), (Contagem { { "carregando", 2 } }));

    // A page of articles already shown ends the paging at the count shown.
    feed.carregarMais(daCarteira, servico);
    EXPECT_EQ(servico.filtro(2).pagina, 3);
    servico.responder(2, resposta(artigos({ "b", "d" }), 6));
    EXPECT_EQ(feed.total(), 4);
    EXPECT_FALSE(feed.temMais(daCarteira));
    feed.carregarMais(daCarteira, servico);
    EXPECT_EQ(servico.quantos(), 3);
}

TEST(FeedNoticias, AFurtherPageOfAnOlderQueryIsDroppedAndLeavesTheLoadingFlagToTheNewOne)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;

    feed.carregarMais(daCarteira, servico); // 0: page 2 of the default query
    feed.aplicar(comTicker("PETR4"), servico); // 1
    servico.responder(0, resposta(artigos({ "x", "y" }), 9));
    EXPECT_TRUE(feed.carregando());
    EXPECT_TRUE(feed.extras().isEmpty());
    EXPECT_EQ(feed.total(), std::nullopt);

    servico.responder(1, resposta(artigos({ "p1" }), 2));
    feed.carregarMais(daCarteira, servico);
    // Page 2 of the new query: the counter started again.
    EXPECT_EQ(servico.filtro(2).pagina, 2);
    EXPECT_EQ(servico.filtro(2).ticker, QStringLiteral("PETR4"));
}

TEST(FeedNoticias, SearchTextIsTrimmedAndTheSameTextAsksNothing)
{
    FeedNoticias feed;
    ServicoNoticiasFalso servico;

    feed.buscar(QStringLiteral("  \n"), servico);
    EXPECT_EQ(servico.quantos(), 0);
    EXPECT_EQ(feed.filtro(), FiltroNoticias());

    feed.buscar(QStringLiteral("  dividendos\n"), servico);
    ASSERT_EQ(servico.quantos(), 1);
    EXPECT_EQ(servico.filtro(0).busca, QStringLiteral("dividendos"));
    feed.buscar(QStringLiteral("\tdividendos  "), servico);
    EXPECT_EQ(servico.quantos(), 1);

    // Clearing the search of an otherwise default query: the store's news, no request.
    feed.buscar(QString(), servico);
    EXPECT_EQ(servico.quantos(), 1);
    EXPECT_EQ(feed.filtro().busca, std::nullopt);
    EXPECT_TRUE(feed.padrao());
    EXPECT_FALSE(feed.carregando());
    EXPECT_EQ(ids(feed.artigos(daCarteira)), ids({ "a", "b" }));

    // Clearing it in another scope asks again, without the text.
    feed.aplicar(mercado(), servico);
    feed.buscar(QStringLiteral("juros"), servico);
    feed.buscar(QString(), servico);
    ASSERT_EQ(servico.quantos(), 4);
    EXPECT_EQ(servico.filtro(3).escopo, FiltroNoticias::Escopo::mercado);
    EXPECT_EQ(servico.filtro(3).busca, std::nullopt);
}

TEST(FeedNoticias, AnAnswerAfterTheFeedIsGoneIsIgnored)
{
    ServicoNoticiasFalso servico;
    {
        FeedNoticias feed;
        feed.aplicar(comTicker("PETR4"), servico);
    }
    servico.responder(0, resposta(artigos({ "p1" }), 1));
    passarEventos();
}

Artigo demo(const char* titulo, std::optional<QStringList> tickers, std::optional<QStringList> naCarteira,
    std::optional<const char*> impacto = std::nullopt)
{
    Artigo a;
    a.titulo = QString::fromUtf8(titulo);
    a.tickers = tickers;
    a.tickers_em_carteira = naCarteira;
    if (impacto)
        a.impacto = QString::fromUtf8(*impacto);
    return a;
}

TEST(DemoNoticias, TheSampleArticlesAreFilteredLikeTheServerDoes)
{
    const QList<Artigo> lista = {
        demo("Petrobras anuncia DIVIDENDOS extraordinários", QStringList { QStringLiteral("PETR4") },
            QStringList { QStringLiteral("PETR4") }, "Alto"),
        demo("Vale &amp; a mineração em alta", QStringList { QStringLiteral("VALE3") }, QStringList(),
            "medio"),
        demo("Ibovespa fecha em queda", std::nullopt, std::nullopt),
        demo("Itaú: lucro cresce", QStringList { QStringLiteral("itub4") },
            QStringList { QStringLiteral("BBDC4") }, "alto"),
        demo("Ação da Petrobras sobe", QStringList(), QStringList { QStringLiteral("PETR4") }),
    };
    const auto titulos = [&](const FiltroNoticias& f) {
        QStringList t;
        for (const Artigo& a : DemoNoticias::filtrar(lista, f))
            t.append(a.titulo.value_or(QString()).left(12));
        return t;
    };
    const auto filtro = [](FiltroNoticias::Escopo escopo, std::optional<const char*> ticker,
                            std::optional<const char*> busca, std::optional<const char*> impacto) {
        FiltroNoticias f;
        f.escopo = escopo;
        if (ticker)
            f.ticker = QString::fromUtf8(*ticker);
        if (busca)
            f.busca = QString::fromUtf8(*busca);
        if (impacto)
            f.impacto = QString::fromUtf8(*impacto);
        f.pagina = 9; // paging is the demo service's own
        f.limite = 1;
        return f;
    };
    const auto carteira = FiltroNoticias::Escopo::carteira;
    const auto mercadoTodo = FiltroNoticias::Escopo::mercado;

    struct Caso {
        FiltroNoticias filtro;
        QStringList titulos;
    };
    const std::vector<Caso> casos = {
        // The held assets' scope needs a held ticker; the market takes all.
        { filtro(carteira, {}, {}, {}),
            { QStringLiteral("Petrobras an"), QStringLiteral("Itaú: lucro "),
                QStringLiteral("Ação da Petr") } },
        { filtro(mercadoTodo, {}, {}, {}),
            { QStringLiteral("Petrobras an"), QStringLiteral("Vale &amp; a"), QStringLiteral("Ibovespa fec"),
                QStringLiteral("Itaú: lucro "), QStringLiteral("Ação da Petr") } },
        // A ticker typed in lower case with spaces finds the upper-case one in
        // either list; a list holding it in lower case does not match.
        { filtro(mercadoTodo, " petr4\t", {}, {}),
            { QStringLiteral("Petrobras an"), QStringLiteral("Ação da Petr") } },
        { filtro(mercadoTodo, "itub4", {}, {}), {} },
        { filtro(mercadoTodo, "bbdc4", {}, {}), { QStringLiteral("Itaú: lucro ") } },
        { filtro(mercadoTodo, " ", {}, {}),
            { QStringLiteral("Petrobras an"), QStringLiteral("Vale &amp; a"), QStringLiteral("Ibovespa fec"),
                QStringLiteral("Itaú: lucro "), QStringLiteral("Ação da Petr") } },
        // The article's impact is lower-cased, the query's is not.
        { filtro(mercadoTodo, {}, {}, "alto"),
            { QStringLiteral("Petrobras an"), QStringLiteral("Itaú: lucro ") } },
        { filtro(mercadoTodo, {}, {}, "Alto"), {} },
        { filtro(mercadoTodo, {}, {}, ""),
            { QStringLiteral("Petrobras an"), QStringLiteral("Vale &amp; a"), QStringLiteral("Ibovespa fec"),
                QStringLiteral("Itaú: lucro "), QStringLiteral("Ação da Petr") } },
        // Words fold case and accents on both sides, in the decoded title.
        { filtro(mercadoTodo, {}, "EXTRAORDINARIOS dividendos", {}), { QStringLiteral("Petrobras an") } },
        { filtro(mercadoTodo, {}, "ACAO da", {}), { QStringLiteral("Ação da Petr") } },
        { filtro(mercadoTodo, {}, "itau", {}), { QStringLiteral("Itaú: lucro ") } },
        { filtro(mercadoTodo, {}, "& mineração", {}), { QStringLiteral("Vale &amp; a") } },
        { filtro(mercadoTodo, {}, "amp", {}), {} },
        { filtro(mercadoTodo, {}, "petro bras", {}),
            { QStringLiteral("Petrobras an"), QStringLiteral("Ação da Petr") } },
        // Only the first five words count.
        { filtro(mercadoTodo, {}, "petrobras anuncia dividendos extraordinarios petrobras nada nada", {}),
            { QStringLiteral("Petrobras an") } },
        { filtro(mercadoTodo, {}, "petrobras anuncia dividendos extraordinarios nada", {}), {} },
        { filtro(carteira, "PETR4", "sobe", {}), { QStringLiteral("Ação da Petr") } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro.busca.value_or(c.filtro.ticker.value_or(c.filtro.impacto.value_or(QString())))
                         .toStdString());
        EXPECT_EQ(titulos(c.filtro), c.titulos);
    }
}

} // namespace
