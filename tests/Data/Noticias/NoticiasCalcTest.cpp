/*
 * Checks how articles are grouped into titled sections, by day or by asset, and how the stored
 * grouping choice is read. Articles are sorted newest first and sections placed by their newest
 * article; hoje fixes the present, and days are São Paulo days. resumo reduces sections to titles
 * and ids, so section order and article order are compared at once.
 */
#include "Noticias/NoticiasCalc.h"

#include <gtest/gtest.h>

namespace {

using NoticiasCalc::Agrupamento;

std::optional<QList<QString>> lista(std::initializer_list<const char*> tickers, bool presente = true)
{
    if (!presente)
        return std::nullopt;
    QList<QString> l;
    for (const char* t : tickers)
        l.append(QString::fromUtf8(t));
    return l;
}

Artigo artigo(const char* id, const char* publicado, std::optional<QList<QString>> emCarteira = std::nullopt,
    std::optional<QList<QString>> tickers = std::nullopt)
{
    Artigo a;
    a.id = Json::TextoOuNumero { QString::fromLatin1(id) };
    // A null pointer leaves publicado_em unset, which differs from a text that cannot be read,
    // though both count as undated.
    if (publicado)
        a.publicado_em = QString::fromLatin1(publicado);
    a.tickers_em_carteira = std::move(emCarteira);
    a.tickers = std::move(tickers);
    return a;
}

// Section titles with the ids of their articles, in order.
QList<std::pair<QString, QStringList>> resumo(const QList<NoticiasCalc::Secao>& secoes)
{
    QList<std::pair<QString, QStringList>> r;
    for (const auto& s : secoes) {
        QStringList ids;
        for (const Artigo& a : s.artigos)
            ids.append(a.identificador());
        r.append({ s.titulo, ids });
    }
    return r;
}

// 15:00 in São Paulo on a Thursday.
const QDateTime hoje(QDate(2026, 3, 5), QTime(18, 0), Qt::UTC);

QList<Artigo> feed()
{
    // The articles are out of order so that sorting shows. In UTC a3 falls on 6 March and a4 on 5
    // March, but in São Paulo each belongs to the day before.
    return {
        artigo("a1", "2026-03-05T10:00:00-03:00", lista({ "petr4" })),
        artigo("a2", "2026-03-05T20:00:00-03:00"), // later today
        artigo("a3", "2026-03-06T01:00:00Z", lista({}), lista({ "VALE3" })), // 22:00 the evening before there
        artigo("a4", "2026-03-05T02:30:00.250Z", std::nullopt, lista({ "Market" })), // 23:30 on the 4th
        artigo("a5", "2026-03-07T12:00:00Z", lista({ "PETR4" })), // a later day
        artigo("a6", "2025-12-31T12:00:00Z"),
        artigo("a7", nullptr, std::nullopt, lista({ "VALE3" })),
        artigo("a8", "2026-03-05"), // a day without time reads as no date
        artigo("a9", "2026-03-03T12:00:00Z", lista({ "PETR4" })),
    };
}

TEST(NoticiasCalc, ByDayNewestDayFirstWithUndatedLast)
{
    // Today also takes a2 at 20:00 and a3 at 22:00, both after hoje's 15:00, but a5 on a later
    // date gets its own section. a7 and a8 have no usable time and share 1 jan 0001, which sorts
    // them last, in input order.
    const QList<std::pair<QString, QStringList>> esperado = {
        { u"7 mar"_qs, { u"a5"_qs } },
        { u"Today"_qs, { u"a3"_qs, u"a2"_qs, u"a1"_qs } },
        { u"Yesterday"_qs, { u"a4"_qs } },
        { u"3 mar"_qs, { u"a9"_qs } },
        { u"31 dez 2025"_qs, { u"a6"_qs } },
        { u"1 jan 0001"_qs, { u"a7"_qs, u"a8"_qs } },
    };
    EXPECT_EQ(resumo(NoticiasCalc::agrupar(feed(), Agrupamento::data, hoje)), esperado);
}

// a3's portfolio list is empty, so its section comes from tickers; a2 has neither list and goes to
// Market. The sections follow a5 on 7 March, then a3 at 22:00, a2 at 20:00 and a1 at 10:00 on 5
// March.
TEST(NoticiasCalc, ByAssetSectionsFollowTheirNewestArticle)
{
    // Tickers differing in case are two sections; a ticker spelled as the
    // market title shares that section.
    const QList<std::pair<QString, QStringList>> esperado = {
        { u"PETR4"_qs, { u"a5"_qs, u"a9"_qs } },
        { u"VALE3"_qs, { u"a3"_qs, u"a7"_qs } },
        { u"Market"_qs, { u"a2"_qs, u"a4"_qs, u"a6"_qs, u"a8"_qs } },
        { u"petr4"_qs, { u"a1"_qs } },
    };
    EXPECT_EQ(resumo(NoticiasCalc::agrupar(feed(), Agrupamento::ativo, hoje)), esperado);
}

TEST(NoticiasCalc, EqualDatesKeepTheirInputOrder)
{
    // b1, b2 and b4 are one instant, as 09:00 at -03:00 is 12:00 UTC, so the sort has to be
    // stable.
    const QList<Artigo> artigos = {
        artigo("b1", "2026-03-05T12:00:00Z", lista({ "PETR4" })),
        artigo("b2", "2026-03-05T09:00:00.000-03:00", lista({ "PETR4" })),
        artigo("b3", "2026-03-05T13:00:00Z", lista({ "VALE3" })),
        artigo("b4", "2026-03-05T12:00:00Z", lista({ "PETR4" })),
    };
    EXPECT_EQ(resumo(NoticiasCalc::agrupar(artigos, Agrupamento::data, hoje)),
        (QList<std::pair<QString, QStringList>> {
            { u"Today"_qs, { u"b3"_qs, u"b1"_qs, u"b2"_qs, u"b4"_qs } } }));
    EXPECT_EQ(resumo(NoticiasCalc::agrupar(artigos, Agrupamento::ativo, hoje)),
        (QList<std::pair<QString, QStringList>> {
            { u"VALE3"_qs, { u"b3"_qs } }, { u"PETR4"_qs, { u"b1"_qs, u"b2"_qs, u"b4"_qs } } }));
}

TEST(NoticiasCalc, NothingToGroup)
{
    EXPECT_TRUE(NoticiasCalc::agrupar({}, Agrupamento::data, hoje).isEmpty());
    EXPECT_TRUE(NoticiasCalc::agrupar({}, Agrupamento::ativo, hoje).isEmpty());
}

TEST(NoticiasCalc, StoredChoiceMapsOnlyAtivoToAsset)
{
    // Empty or differently cased text falls back to data, whereas deRawValue gives nullopt for a
    // text it does not know.
    EXPECT_EQ(Agrupamento::daPreferencia(u"ativo"), Agrupamento::ativo);
    EXPECT_EQ(Agrupamento::daPreferencia(u"data"), Agrupamento::data);
    EXPECT_EQ(Agrupamento::daPreferencia(u"Ativo"), Agrupamento::data);
    EXPECT_EQ(Agrupamento::daPreferencia(u""), Agrupamento::data);
    EXPECT_EQ(Agrupamento::deRawValue(u"x"), std::nullopt);
    EXPECT_EQ(Agrupamento(Agrupamento::ativo).rawValue(), u"ativo"_qs);
}

} // namespace
