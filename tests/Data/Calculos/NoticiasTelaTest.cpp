/*
 * Checks the texts, ordering and link rule that NoticiasTela supplies for showing news. Summaries,
 * asset rows and articles are read from small JSON snippets, passed to the NoticiasTela functions
 * and compared with the exact wording expected. The wording is English, while month names and some
 * data are Portuguese, so expected texts go through QString::fromUtf8 where accents or the middle
 * dot may occur. The functions that speak of today or yesterday take the current time as an
 * argument, which keeps their results the same on whatever day the tests run.
 */
#include "Calculos/NoticiasTela.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace NoticiasTelaTest {

// Builds a moment from São Paulo wall-clock values, months and days counted from 1. Naming the
// zone keeps the expected hours independent of the zone set on the machine that runs the tests.
QDateTime sp(int a, int m, int d, int h, int mi)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

// Covers defaults and plurals. A missing window reads as 7 days, but a window sent as 0 stays 0.
// Without ativos_com_noticia the number of por_ticker entries stands in, so A and B give 2; when
// it is sent, it wins even over an empty list. Counts of 0 for high impact and material facts drop
// out of the subtitle, and 1200 is written without a thousands separator.
TEST(NoticiasTela, TheSummaryReadsAsAHeadlineAndASubtitle)
{
    struct Caso {
        const char* resumo;
        const char* titulo;
        const char* subtitulo;
    };
    const std::vector<Caso> casos = {
        { "{}", "0 news items about 0 of your assets", "in the last 7 days" },
        { R"({"total": 1, "ativos_com_noticia": 1, "janela_dias": 1})", "1 news item about 1 of your assets",
            "in the last day" },
        { R"({"total": 12, "por_ticker": [{"ticker": "A", "n": 1}, {"ticker": "B", "n": 2}], "alto": 0,
             "fatos_relevantes": 0, "janela_dias": 30})",
            "12 news items about 2 of your assets", "in the last 30 days" },
        { R"({"total": 1200, "ativos_com_noticia": 1, "por_ticker": [], "alto": 3, "fatos_relevantes": 1})",
            "1200 news items about 1 of your assets",
            "in the last 7 days · 3 high impact · 1 material fact" },
        { R"({"total": 0, "alto": 1, "fatos_relevantes": 2, "janela_dias": 0})",
            "0 news items about 0 of your assets", "in the last 0 days · 1 high impact · 2 material facts" },
    };
    for (const Caso& c : casos) {
        const NoticiasResumo r = lerOk<NoticiasResumo>(c.resumo);
        EXPECT_EQ(NoticiasTela::titulo(r), QString::fromUtf8(c.titulo)) << c.resumo;
        EXPECT_EQ(NoticiasTela::subtitulo(r), QString::fromUtf8(c.subtitulo)) << c.resumo;
    }
}

// Rows with neither a subject nor a latest item are dropped before the limit applies: SEM goes
// despite its 50 news items. ITUB4 then leads with 8. Four rows tie at 3, where PETR4 wins by its
// one fact and the others follow by ticker, with capitals before lower case, so abcd3 comes last.
// WEGE3, with 1, falls outside the limit of 5. The unreadable "fatos" of ITUB4 does not cost it
// its row.
TEST(NoticiasTela, TheAssetsWithSomethingToShowByNewsThenFactsThenTicker)
{
    const NoticiasResumo r = lerOk<NoticiasResumo>(R"({"por_ticker": [
        {"ticker": "SEM", "n": 50, "fatos": 9},
        {"ticker": "VALE3", "n": 3, "assunto": "Minério"},
        {"ticker": "PETR4", "n": 3, "fatos": 1, "ultima": {"titulo": "t"}},
        {"ticker": "BBAS3", "n": 3, "assunto": "Lucro"},
        {"ticker": "ITUB4", "n": 8, "fatos": "x", "assunto": "Juros"},
        {"ticker": "abcd3", "n": 3, "assunto": "x"},
        {"ticker": "WEGE3", "n": 1, "ultima": {"titulo": "w"}}
    ]})");
    QStringList ordem;
    for (const auto& l : NoticiasTela::porAtivo(r, 5))
        ordem.append(l.ticker);
    EXPECT_EQ(ordem,
        (QStringList { QStringLiteral("ITUB4"), QStringLiteral("PETR4"), QStringLiteral("BBAS3"),
            QStringLiteral("VALE3"), QStringLiteral("abcd3") }));
    // A limit above the number of rows returns what there is: seven entries less SEM.
    EXPECT_EQ(NoticiasTela::porAtivo(r, 10).size(), 6);
    // A limit of zero or below gives an empty list instead of meaning "no limit".
    EXPECT_TRUE(NoticiasTela::porAtivo(r, 0).isEmpty());
    EXPECT_TRUE(NoticiasTela::porAtivo(r, -1).isEmpty());
    EXPECT_TRUE(NoticiasTela::porAtivo(NoticiasResumo(), 5).isEmpty());
}

// The parts come in a fixed order: news, material facts, high impact, subject. The news count is
// written even when it is 0, while the other counts disappear at 0. "High impact" has no plural
// form, unlike the two before it.
TEST(NoticiasTela, TheCaptionOfAnAsset)
{
    const std::vector<std::pair<const char*, const char*>> casos = {
        { R"({"ticker": "A", "n": 1})", "1 news item" },
        { R"({"ticker": "A", "n": 0, "fatos": 0, "alto": 0, "assunto": ""})", "0 news items" },
        { R"({"ticker": "A", "n": 3, "fatos": 1, "alto": 2, "assunto": "Dividendos"})",
            "3 news items · 1 material fact · 2 high impact · Dividendos" },
        { R"({"ticker": "A", "n": 1000, "fatos": 2, "alto": 1})",
            "1000 news items · 2 material facts · 1 high impact" },
        { R"({"ticker": "A", "n": 2, "assunto": "Fusão"})", "2 news items · Fusão" },
    };
    for (const auto& [linha, legenda] : casos)
        EXPECT_EQ(
            NoticiasTela::legendaAtivo(lerOk<NoticiasResumo::PorTicker>(linha)), QString::fromUtf8(legenda))
            << linha;
}

// Two things must hold: the article counts as a filing and its link leads to a document. The
// source or the category may mark the filing, in either case of letters, and a .pdf link with no
// source given also passes. The document is recognised by the end of the path, ignoring case, a
// closing slash and the query, so "?f=a.pdf" does not count. The plain url serves when
// url_canonica is absent.
TEST(NoticiasTela, OnlyARegulatorFilingWithADocumentLinkOpensAsPDF)
{
    const std::vector<std::pair<const char*, bool>> casos = {
        { R"({"raw": {"fonte": "CVM"}, "url_canonica": "https://cvm.example/x/documento-cvm"})", true },
        { R"({"categoria": "cvm", "url": "https://cvm.example/a/Relatorio.PDF?x=1"})", true },
        { R"({"url_canonica": "https://ri.example/fato.pdf"})", true },
        { R"({"raw": {"fonte": "cvm"}, "url_canonica": "https://cvm.example/a/doc.pdf/"})", true },
        // A filing whose link is an ordinary page.
        { R"({"raw": {"fonte": "cvm"}, "url_canonica": "https://cvm.example/noticia"})", false },
        { R"({"raw": {"fonte": "cvm"}, "url_canonica": "https://cvm.example/documento-cvm-2"})", false },
        { R"({"raw": {"fonte": "cvm"}, "url_canonica": "https://cvm.example/x?f=a.pdf"})", false },
        // No link to open.
        { R"({"raw": {"fonte": "cvm"}, "url_canonica": "ftp://cvm.example/a.pdf"})", false },
        { R"({"raw": {"fonte": "cvm"}})", false },
        // Not a filing.
        { R"({"raw": {"fonte": "infomoney"}, "url_canonica": "https://x.example/documento-cvm"})", false },
    };
    for (const auto& [artigo, pdf] : casos)
        EXPECT_EQ(NoticiasTela::abrePDF(lerOk<Artigo>(artigo)), pdf) << artigo;
}

// Hours are written without a leading zero and minutes with two digits. The day words compare São
// Paulo calendar dates, not elapsed hours.
TEST(NoticiasTela, TimesReadInSaoPauloRelativeToNow)
{
    // Ten minutes past midnight, so that a moment less than an hour earlier already belongs to
    // yesterday.
    const QDateTime agora = sp(2026, 3, 10, 0, 10);
    EXPECT_EQ(NoticiasTela::hora(sp(2026, 3, 10, 9, 5)), QStringLiteral("9h05"));
    // 17:30 UTC is 14:30 in São Paulo, three hours behind.
    EXPECT_EQ(
        NoticiasTela::hora(QDateTime(QDate(2026, 3, 10), QTime(17, 30), Qt::UTC)), QStringLiteral("14h30"));
    EXPECT_EQ(NoticiasTela::hora(sp(2026, 3, 10, 0, 0)), QStringLiteral("0h00"));

    EXPECT_EQ(NoticiasTela::quando(sp(2026, 3, 10, 0, 5), agora), QStringLiteral("today 0h05"));
    // 23h30 of the day before, seen at 0h10: the UTC day is already the same.
    EXPECT_EQ(NoticiasTela::quando(QDateTime(QDate(2026, 3, 10), QTime(2, 30), Qt::UTC), agora),
        QStringLiteral("yesterday 23h30"));
    // Beyond yesterday the date is written out. A future day gets its date too, and the year
    // appears when it differs from that of "now".
    EXPECT_EQ(NoticiasTela::quando(sp(2026, 3, 8, 23, 59), agora), QStringLiteral("8 mar 23h59"));
    EXPECT_EQ(NoticiasTela::quando(sp(2026, 3, 11, 8, 0), agora), QStringLiteral("11 mar 8h00"));
    EXPECT_EQ(NoticiasTela::quando(sp(2025, 12, 31, 18, 40), agora), QStringLiteral("31 dez 2025 18h40"));
    // Across a month's end.
    EXPECT_EQ(NoticiasTela::quando(sp(2026, 2, 28, 22, 0), sp(2026, 3, 1, 8, 0)),
        QStringLiteral("yesterday 22h00"));
}

// Joins the source and the time, leaving out whichever is missing together with its separator. A
// known source code gets its display name ("infomoney" becomes "InfoMoney") and a free-form one is
// trimmed. Times with a Z, with fractions of a second or with an offset are read; "ontem" and
// "10/03/2026" are not, and then the source stands alone or the line is empty.
TEST(NoticiasTela, SourceAndTimeOfAnArticle)
{
    const QDateTime agora = sp(2026, 3, 10, 12, 0);
    struct Caso {
        const char* artigo;
        // Asks for the hour without the day: the second case is from the day before "now" and
        // still reads just 9h05.
        bool soHora;
        const char* linha;
    };
    const std::vector<Caso> casos = {
        { R"({"raw": {"fonte": "infomoney"}, "publicado_em": "2026-03-10T12:05:00Z"})", false,
            "InfoMoney · today 9h05" },
        { R"({"raw": {"fonte": "infomoney"}, "publicado_em": "2026-03-09T12:05:00.250Z"})", true,
            "InfoMoney · 9h05" },
        { R"({"fonte": " Valor ", "publicado_em": "2026-03-01T12:05:00-03:00"})", false,
            "Valor · 1 mar 12h05" },
        { R"({"publicado_em": "2026-03-09T21:00:00Z"})", false, "yesterday 18h00" },
        { R"({"raw": {"fonte": "cvm"}, "publicado_em": "ontem"})", false, "CVM" },
        { R"({"publicado_em": "10/03/2026"})", false, "" },
        { "{}", true, "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            NoticiasTela::fonteEHora(lerOk<Artigo>(c.artigo), c.soHora, agora), QString::fromUtf8(c.linha))
            << c.artigo;
}

} // namespace NoticiasTelaTest
