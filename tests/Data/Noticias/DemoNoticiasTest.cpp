/*
 * Checks how DemoNoticias::filtrar narrows a list of articles by scope, ticker, impact and search
 * words, all of which must hold together. A fixed sample of five articles is filtered once per
 * case and reduced to ids, so both the choice and its order are compared.
 */
#include "Noticias/DemoNoticias.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QList<QString> lista(std::initializer_list<const char*> itens)
{
    QList<QString> saida;
    for (const char* i : itens)
        saida.append(QString::fromUtf8(i));
    return saida;
}

Artigo artigo(const char* id, const char* titulo, std::optional<QList<QString>> tickers,
    std::optional<QList<QString>> emCarteira, std::optional<QString> impacto = std::nullopt)
{
    Artigo a;
    a.id = Json::TextoOuNumero { QString::fromUtf8(id) };
    a.titulo = QString::fromUtf8(titulo);
    a.tickers = std::move(tickers);
    a.tickers_em_carteira = std::move(emCarteira);
    a.impacto = std::move(impacto);
    return a;
}

const QList<Artigo>& amostra()
{
    // wege has an empty portfolio list and copom none, so both fall outside the portfolio scope.
    // itub4 is in lower case to show that article tickers are not normalised, and copom's title
    // holds &#233; to show that references are decoded for the search. Ids must stay unique, since
    // results are compared by id alone.
    static const QList<Artigo> a = {
        artigo("petr", "Petrobras sobe 6% com ALTA DO PETRÓLEO", lista({ "PETR4", "PETR3" }),
            lista({ "PETR4" }), QStringLiteral("Alto")),
        artigo("vale", "Vale comunica aprovação de programa de recompra", lista({ "VALE3" }),
            lista({ "VALE3" }), QStringLiteral("medio")),
        artigo("wege", "WEG compra fabricante de motores nos EUA", lista({ "WEGE3" }), lista({}),
            QStringLiteral("alto")),
        artigo("copom", "Copom mant&#233;m a Selic em 13,75%", std::nullopt, std::nullopt),
        artigo("minusculo", "Itaú anuncia JCP", lista({ "itub4" }), lista({ "itub4" })),
    };
    return a;
}

std::vector<std::string> ids(const FiltroNoticias& f)
{
    std::vector<std::string> saida;
    // Dereferencing id directly holds because artigo sets an id on each sample article.
    for (const Artigo& a : DemoNoticias::filtrar(amostra(), f))
        saida.push_back(a.id->texto.toStdString());
    return saida;
}

TEST(DemoNoticiasTest, TheScopeTickerImpactAndSearchNarrowTheArticlesInOrder)
{
    using E = FiltroNoticias::Escopo;
    struct Caso {
        const char* nome;
        FiltroNoticias filtro;
        std::vector<std::string> ids;
    };
    const auto f = [](E escopo, std::optional<QString> ticker, std::optional<QString> impacto,
                       std::optional<QString> busca) {
        FiltroNoticias r;
        r.escopo = escopo;
        r.ticker = std::move(ticker);
        r.impacto = std::move(impacto);
        r.busca = std::move(busca);
        return r;
    };
    // Only the filter's ticker is trimmed and upper-cased: " \tpetr3 " becomes PETR3, while ITUB4
    // misses itub4. With impact it is the article's side that is lowered, so a filter of Alto
    // matches nothing. In the long search, petrobras, sobe, com, alta and petróleo are the five
    // words that count, so inexistente in sixth place does no harm. vale and petrobras both occur
    // in titles, but not in the same one.
    const std::vector<Caso> casos = {
        { "portfolio scope: a ticker held", f(E::carteira, {}, {}, {}), { "petr", "vale", "minusculo" } },
        { "market scope: everything", f(E::mercado, {}, {}, {}),
            { "petr", "vale", "wege", "copom", "minusculo" } },
        { "a ticker typed loosely", f(E::mercado, QStringLiteral(" \tpetr3 "), {}, {}), { "petr" } },
        { "tickers compare exactly", f(E::mercado, QStringLiteral("ITUB4"), {}, {}), {} },
        { "an empty ticker sets nothing", f(E::mercado, QString(), {}, {}),
            { "petr", "vale", "wege", "copom", "minusculo" } },
        { "the article's impact is lower-cased", f(E::mercado, {}, QStringLiteral("alto"), {}),
            { "petr", "wege" } },
        { "the filter's impact is not", f(E::mercado, {}, QStringLiteral("Alto"), {}), {} },
        { "search ignores case and accents", f(E::mercado, {}, {}, QStringLiteral("alta do petroleo")),
            { "petr" } },
        { "search words need not touch", f(E::mercado, {}, {}, QStringLiteral("  recompra\nVALE ")),
            { "vale" } },
        { "references in titles are read", f(E::mercado, {}, {}, QStringLiteral("mantém selic")),
            { "copom" } },
        { "only the first five words count",
            f(E::mercado, {}, {}, QStringLiteral("petrobras sobe com alta petróleo inexistente palavra")),
            { "petr" } },
        { "every word must be found", f(E::carteira, {}, {}, QStringLiteral("vale petrobras")), {} },
        { "all together",
            f(E::carteira, QStringLiteral("vale3"), QStringLiteral("medio"), QStringLiteral("programa")),
            { "vale" } },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ids(c.filtro), c.ids) << c.nome;
}

} // namespace
