/*
 * Checks the news data: reading and writing answers and summaries, what an article derives from
 * its fields, and the query a filter produces. Articles are parsed from short JSON texts, so a
 * case depends on the fields it names, and a missing field stays distinct from an empty one.
 * Display source, main ticker, identity and link each follow a chain of fallbacks, shown by
 * leaving out or spoiling the preferred field. Texts are compared by Unicode equivalence, which
 * carries over to the identity computed from content.
 */
#include "Noticias/Noticias.h"

#include "TesteJson.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

Artigo artigo(const char* texto)
{
    return lerOk<Artigo>(texto);
}

using Itens = QList<std::pair<QString, QString>>;

std::pair<QString, QString> item(const char* nome, const QString& valor)
{
    return { QString::fromLatin1(nome), valor };
}

TEST(NoticiasResposta, BrokenArticleOrMissingListFailsTheWholeAnswer)
{
    // One bad ticker in the second article rejects the answer even though the first is fine. An id
    // may be text or a whole number, so 1.5, true and {} fail. raw has to be an object whose
    // fonte, if given, is text.
    for (const char* ruim : {
             R"({})",
             R"({"artigos": null})",
             R"({"artigos": {}})",
             R"({"artigos": [{"fato_relevante": "sim"}]})",
             R"({"artigos": [{}, {"tickers": ["PETR4", 4]}]})",
             R"({"artigos": [{"id": 1.5}]})",
             R"({"artigos": [{"id": true}]})",
             R"({"artigos": [{"id": {}}]})",
             R"({"artigos": [{"raw": "infomoney"}]})",
             R"({"artigos": [{"raw": {"fonte": 3}}]})",
             R"({"artigos": [{"titulo": 3}]})",
             R"({"artigos": [null]})",
             R"({"artigos": [], "total": 2.5})",
             R"({"artigos": [], "tickers_carteira": "PETR4"})",
         }) {
        EXPECT_FALSE(Json::ler<NoticiasResposta>(json(ruim))) << ruim;
    }
}

TEST(NoticiasResposta, ArticleWithoutKeysReadsAndAnswerWritesOnlyWhatItHolds)
{
    // artigos is written even when empty, because reading requires it; unset article fields leave
    // no trace.
    const auto r = lerOk<NoticiasResposta>(R"({"artigos": [{}]})");
    ASSERT_EQ(r.artigos.size(), 1);
    EXPECT_EQ(r.artigos[0], Artigo {});
    EXPECT_EQ(escritoOk(r), json(R"({"artigos": [{}]})"));
    EXPECT_EQ(escritoOk(NoticiasResposta {}), json(R"({"artigos": []})"));
}

TEST(NoticiasResposta, EveryFieldRoundTripsAndANumericIdComesBackAsText)
{
    // The id is 2^53 + 1, the first whole number a double cannot hold, so reading it through a
    // double would change its last digit to 2. The keys url and fonte land in urlServidor and
    // fonteServidor, apart from the values that linkParaAbrir and fonte derive.
    const auto r = lerOk<NoticiasResposta>(R"({
        "artigos": [{
            "id": 9007199254740993, "titulo": "Petrobras anuncia", "tickers": ["PETR4", "PETR3"],
            "tickers_em_carteira": ["PETR4"], "tags": ["dividendos"], "categoria": "cvm", "impacto": "alto",
            "sentimento": "positivo", "publicado_em": "2026-03-05T14:30:00Z", "url_canonica": "https://x.com/a",
            "descricao": "a &amp; b", "raw": {"fonte": "cvm"}, "url": "https://y.com/b", "fonte": "CVM",
            "fato_relevante": true
        }],
        "total": 40, "tickers_carteira": ["PETR4", "VALE3"], "escopo": "carteira"
    })");
    ASSERT_EQ(r.artigos.size(), 1);
    const Artigo& a = r.artigos[0];
    EXPECT_EQ(a.id->texto, u"9007199254740993");
    EXPECT_EQ(a.urlServidor, u"https://y.com/b");
    EXPECT_EQ(a.fonteServidor, u"CVM");
    EXPECT_EQ(a.fato_relevante, true);

    const QJsonValue escrito = escritoOk(r);
    EXPECT_EQ(escrito[u"artigos"][0][u"id"], QJsonValue(u"9007199254740993"_qs));
    EXPECT_EQ(escrito[u"total"], QJsonValue(40));
    // Equality survives the change of the id from number to text because ids compare by their
    // text.
    EXPECT_EQ(Json::ler<NoticiasResposta>(escrito).valor(), r);
}

TEST(NoticiasResposta, EmptyRawBlockIsWrittenAsEmptyObject)
{
    const Artigo a = artigo(R"({"raw": {}})");
    ASSERT_TRUE(a.raw);
    EXPECT_EQ(escritoOk(a), json(R"({"raw": {}})"));
}

TEST(NoticiasResumo, LenientLineFieldsCostOnlyThemselves)
{
    // In a line's optional fields a wrong type clears that field and leaves the rest: PETR4 loses
    // fatos "1", assunto 5 and an ultima without titulo, but keeps alto 2. What was dropped does
    // not reappear when the summary is written.
    const auto r = lerOk<NoticiasResumo>(R"({
        "janela_dias": 7,
        "por_ticker": [
            {"ticker": "PETR4", "n": 3, "fatos": "1", "alto": 2, "assunto": 5, "ultima": {"publicado_em": "x"}},
            {"ticker": "VALE3", "n": 1, "ultima": {"titulo": "Vale sobe", "publicado_em": "2026-03-05T10:00:00Z"}}
        ]
    })");
    ASSERT_TRUE(r.por_ticker);
    ASSERT_EQ(r.por_ticker->size(), 2);
    const auto& petr = r.por_ticker->at(0);
    EXPECT_FALSE(petr.fatos);
    EXPECT_EQ(petr.alto, qint64(2));
    EXPECT_FALSE(petr.assunto);
    EXPECT_FALSE(petr.ultima); // a latest item without headline
    EXPECT_EQ(r.por_ticker->at(1).ultima->titulo, u"Vale sobe");

    // Lenient fields are written as their plain values, only when present.
    EXPECT_EQ(escritoOk(r), json(R"({
        "janela_dias": 7,
        "por_ticker": [
            {"ticker": "PETR4", "n": 3, "alto": 2},
            {"ticker": "VALE3", "n": 1, "ultima": {"titulo": "Vale sobe", "publicado_em": "2026-03-05T10:00:00Z"}}
        ]
    })"));
}

TEST(NoticiasResumo, CountsLinesAndAttentionArticlesFailTheSummary)
{
    // ticker and n are required in a line, so a missing or mistyped one fails the whole summary,
    // as does a mistyped total. No top-level key is required, which is why {} reads below.
    for (const char* ruim : {
             R"({"total": "3"})",
             R"({"alto": 1.5})",
             R"({"por_ticker": [{"n": 1}]})",
             R"({"por_ticker": [{"ticker": "PETR4"}]})",
             R"({"por_ticker": [{"ticker": "PETR4", "n": "1"}]})",
             R"({"atencao": [{"fato_relevante": 1}]})",
             R"({"gerado_em": 20260305})",
         }) {
        EXPECT_FALSE(Json::ler<NoticiasResumo>(json(ruim))) << ruim;
    }
    EXPECT_EQ(lerOk<NoticiasResumo>("{}"), NoticiasResumo {});
    EXPECT_EQ(escritoOk(NoticiasResumo {}), json("{}"));
}

// Equality follows canonical equivalence, in list elements as well as single texts, so the
// one-unit and two-unit forms of é match while a plain e does not. Presence still counts: an empty
// title or tag list differs from a missing one.
TEST(Artigo, TextsCompareAsUnicodeText)
{
    // "é" precomposed and as "e" + combining acute accent.
    const Artigo composto = artigo("{\"titulo\": \"Caf\u00e9\", \"tickers\": [\"\u00c9\"]}");
    const Artigo decomposto = artigo("{\"titulo\": \"Cafe\u0301\", \"tickers\": [\"E\u0301\"]}");
    EXPECT_EQ(composto, decomposto);
    EXPECT_NE(composto, artigo(R"({"titulo": "Cafe", "tickers": ["E"]})"));
    EXPECT_NE(artigo(R"({"titulo": ""})"), artigo("{}"));
    EXPECT_EQ(artigo(R"({"id": 42})"), artigo(R"({"id": "42"})"));
    EXPECT_NE(artigo(R"({"tags": []})"), artigo("{}"));

    // The filter follows the same rule for busca, so another normal form of the same words is no
    // change, but another page is.
    FiltroNoticias a, b;
    a.busca = QStringLiteral("a\u00e7\u00e3o");
    b.busca = QStringLiteral("ac\u0327a\u0303o");
    EXPECT_EQ(a, b);
    b.pagina = 2;
    EXPECT_NE(a, b);
}

TEST(Artigo, MainTickerPrefersThePortfolioList)
{
    // An empty portfolio list falls through to tickers, and the first entry is returned untouched,
    // spaces and case included.
    const struct {
        const char* json;
        std::optional<QString> esperado;
    } casos[] = {
        { R"({"tickers_em_carteira": ["VALE3"], "tickers": ["PETR4"]})", u"VALE3"_qs },
        { R"({"tickers_em_carteira": [], "tickers": ["PETR4", "VALE3"]})", u"PETR4"_qs },
        { R"({"tickers": [" petr4 "]})", u" petr4 "_qs },
        { R"({"tickers": []})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(artigo(c.json).tickerPrincipal(), c.esperado) << c.json;
}

TEST(Artigo, DisplaySource)
{
    // fonte comes first, trimmed of spaces and tabs but not line breaks, and a blank one gives way
    // to raw.fonte. Known sources get a set spelling whatever their case; others are capitalised
    // word by word, as in Valor Economico. The leading space in " infomoney" keeps it from being
    // recognised, hence Infomoney and not InfoMoney. The category supplies a name for cvm but not
    // for mercado.
    const struct {
        const char* json;
        std::optional<QString> esperado;
    } casos[] = {
        { R"({"fonte": "  Valor\t", "raw": {"fonte": "suno"}})", u"Valor"_qs },
        { R"({"fonte": " \t ", "raw": {"fonte": "suno"}})", u"Suno"_qs },
        { R"({"fonte": "\nValor"})", u"\nValor"_qs },
        { R"({"raw": {"fonte": "InfoMoney"}})", u"InfoMoney"_qs },
        { R"({"raw": {"fonte": "INFOMONEY"}})", u"InfoMoney"_qs },
        { R"({"raw": {"fonte": "moneytimes"}})", u"Money Times"_qs },
        { R"({"raw": {"fonte": "braziljournal"}})", u"Brazil Journal"_qs },
        { R"({"raw": {"fonte": "VALOR ECONOMICO"}})", u"Valor Economico"_qs },
        { R"({"raw": {"fonte": " infomoney"}})", u" Infomoney"_qs },
        { R"({"raw": {"fonte": ""}, "categoria": "cvm"})", u"CVM"_qs },
        { R"({"raw": {}, "categoria": "CVM"})", u"CVM"_qs },
        { R"({"categoria": "mercado"})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(artigo(c.json).fonte(), c.esperado) << c.json;
}

TEST(Artigo, RegulatorFiling)
{
    // One sign is enough, ignoring case: raw.fonte, categoria or the canonical link. The same PDF
    // under url does not count, and stray spaces break the match, as in " cvm" and "doc.pdf ".
    const struct {
        const char* json;
        bool esperado;
    } casos[] = {
        { R"({"raw": {"fonte": "CVM"}})", true },
        { R"({"categoria": "Cvm"})", true },
        { R"({"url_canonica": "https://cvm.gov.br/doc.PDF"})", true },
        { R"({"url": "https://cvm.gov.br/doc.pdf"})", false },
        { R"({"raw": {"fonte": " cvm"}})", false },
        { R"({"url_canonica": "https://x.com/doc.pdf "})", false },
        { R"({})", false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(artigo(c.json).ehCVM(), c.esperado) << c.json;
}

TEST(Artigo, PublicationInstantNeedsAFullTimestamp)
{
    const QDateTime esperado(QDate(2026, 3, 5), QTime(17, 30), Qt::UTC);
    // Both accepted forms name one instant, 14:30 at -03:00 being 17:30 UTC. Nothing is trimmed,
    // so a leading space is enough to refuse the text.
    const struct {
        const char* json;
        std::optional<QDateTime> esperado;
    } casos[] = {
        { R"({"publicado_em": "2026-03-05T17:30:00Z"})", esperado },
        { R"({"publicado_em": "2026-03-05T14:30:00.000-03:00"})", esperado },
        { R"({"publicado_em": "2026-03-05"})", std::nullopt },
        { R"({"publicado_em": " 2026-03-05T17:30:00Z"})", std::nullopt },
        { R"({"publicado_em": "ontem"})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(artigo(c.json).publicadoEm(), c.esperado) << c.json;
}

TEST(Artigo, IdentityTextTakesIdThenLinkThenTitle)
{
    // A present id wins even when it is empty, so the second row gives "" and not the link. url
    // takes no part: the last row passes over it for the title.
    const struct {
        const char* json;
        QString esperado;
    } casos[] = {
        { R"({"id": 7, "url_canonica": "https://x", "titulo": "T"})", u"7"_qs },
        { R"({"id": "", "url_canonica": "https://x"})", u""_qs },
        { R"({"url_canonica": "https://x", "titulo": "T"})", u"https://x"_qs },
        { R"({"titulo": "T", "url": "https://y"})", u"T"_qs },
    };
    for (const auto& c : casos)
        EXPECT_EQ(artigo(c.json).identificador(), c.esperado) << c.json;
}

TEST(Artigo, IdentityWithoutIdLinkOrTitleIsStableAndFollowsTheContent)
{
    const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // Parsing {} again below shows that the fallback depends on content alone and not on the
    // object or a random value.
    const Artigo vazio = artigo("{}");
    const QString id = vazio.identificador();
    EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(vazio.identificador(), id);
    EXPECT_EQ(artigo("{}").identificador(), id);

    // The shared ticker leaves descricao as the only difference, so the computed identity must
    // take it in.
    const Artigo a = artigo(R"({"descricao": "a", "tickers": ["PETR4"]})");
    const Artigo b = artigo(R"({"descricao": "b", "tickers": ["PETR4"]})");
    EXPECT_NE(a.identificador(), b.identificador());
    EXPECT_NE(a.identificador(), id);
    // Equal articles get equal identities, whatever the normal form.
    EXPECT_EQ(artigo("{\"descricao\": \"Caf\u00e9\"}").identificador(),
        artigo("{\"descricao\": \"Cafe\u0301\"}").identificador());
}

TEST(Artigo, LinkToOpenIsOnlyEverHttpOrHttps)
{
    // url is tried first and url_canonica second, each needing an http or https scheme; a relative
    // address or one with a bare space gives nothing. HTTPS comes back in lower case because QUrl
    // normalises the scheme. The j delimiter is needed because alert(1)" contains the two
    // characters that would end a plain raw string.
    const struct {
        const char* json;
        std::optional<QString> esperado;
    } casos[] = {
        { R"({"url": "https://y.com/b", "url_canonica": "https://x.com/a"})", u"https://y.com/b"_qs },
        { R"j({"url": "javascript:alert(1)", "url_canonica": "https://x.com/a"})j", u"https://x.com/a"_qs },
        { R"({"url": "file:///etc/passwd", "url_canonica": "http://x.com/a"})", u"http://x.com/a"_qs },
        { R"({"url": "HTTPS://y.com/b"})", u"https://y.com/b"_qs },
        { R"({"url": "/noticias/1"})", std::nullopt },
        { R"({"url": "x.com/a"})", std::nullopt },
        { R"({"url": "data:text/html,oi"})", std::nullopt },
        { R"({"url": "ftp://x.com/a"})", std::nullopt },
        { R"({"url": "https://x.com/a b"})", std::nullopt },
        { R"({"url": ""})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto& c : casos) {
        const auto link = artigo(c.json).linkParaAbrir();
        EXPECT_EQ(link ? std::optional(link->toString()) : std::nullopt, c.esperado) << c.json;
    }
}

TEST(Artigo, CharacterReferences)
{
    // A numeric reference needs a lower-case x, if hexadecimal, and a closing semicolon. Decoding
    // goes on while results form new numeric references: in &&#35;66; the 35 becomes #, giving
    // &#66; and then B. In &#x26&#59; the 59 supplies the missing semicolon, giving &#x26; and
    // then &. &amp;lt; stops at &lt; because named references are not decoded a second time.
    const struct {
        QString entrada;
        QString esperado;
    } casos[] = {
        { u"sem referências"_qs, u"sem referências"_qs },
        { u"a &amp; b &quot;c&quot; &#039;d&apos; &lt;e&gt;"_qs, u"a & b \"c\" 'd' <e>"_qs },
        { u"a&nbsp;b"_qs, u"a b"_qs },
        { u"&#65;&#x42;&#x63;&#0068;"_qs, u"ABcD"_qs },
        { u"&#128512;"_qs, u"\U0001F600"_qs },
        { u"&#x1F600;"_qs, u"\U0001F600"_qs },
        // Removed: decimal with letters, beyond Unicode, overflow, surrogates, NUL.
        { u"a&#12a;b"_qs, u"ab"_qs },
        { u"a&#x110000;b"_qs, u"ab"_qs },
        { u"a&#99999999999;b"_qs, u"ab"_qs },
        { u"a&#xD800;b&#55357;c"_qs, u"abc"_qs },
        { u"a&#0;b&#x0;c&#x00000;d"_qs, u"abcd"_qs },
        // Not references at all.
        { u"&#X41; &#; &#x; &amp x &#65"_qs, u"&#X41; &#; &#x; &amp x &#65"_qs },
        // An escaped ampersand before a numeric reference.
        { u"&amp;#65;"_qs, u"A"_qs },
        // Decoded characters can complete the next reference.
        { u"&#38;#65;"_qs, u"A"_qs },
        { u"&#38;#38;#x41;"_qs, u"A"_qs },
        { u"&&#35;66;"_qs, u"B"_qs },
        { u"&#x26&#59;"_qs, u"&"_qs },
        { u"&#49&#59;"_qs, u"1"_qs },
        // A doubly escaped sign shows its single escape.
        { u"&amp;lt;"_qs, u"&lt;"_qs },
        { u""_qs, u""_qs },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Artigo::semEntidades(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Artigo, CharacterReferencesNeverYieldNulOrLoneSurrogates)
{
    QString longo;
    // Each round adds a chained NUL (&#38;#0; becomes &#0;), one surrogate and &#65;, so a single
    // A should remain. i % 0x800 walks through D800 to DFFF, all 2048 surrogates, more than nine
    // times. At 21 units a round the text is 420,000 units long, so decoding that restarted from
    // the beginning after each step would become very slow.
    for (int i = 0; i < 20000; ++i)
        longo += u"&#38;#0;&#x" % QString::number(0xD800 + (i % 0x800), 16) % u";&#65;";
    const QString decodificado = Artigo::semEntidades(longo);
    EXPECT_EQ(decodificado, QString(20000, u'A'));
}

TEST(Artigo, SourceNamesIgnoreCaseButNotSpaces)
{
    EXPECT_EQ(Artigo::nomeFonte(u"SUNO"_qs), u"Suno"_qs);
    EXPECT_EQ(Artigo::nomeFonte(u"cvm"_qs), u"CVM"_qs);
    EXPECT_EQ(Artigo::nomeFonte(u"suno "_qs), std::nullopt);
    EXPECT_EQ(Artigo::nomeFonte(u""_qs), std::nullopt);
}

TEST(FiltroNoticias, StartsOnThePortfolioFirstPageOfTwenty)
{
    const FiltroNoticias f;
    EXPECT_EQ(f.escopo, FiltroNoticias::Escopo::carteira);
    // The portfolio scope is the default and is not sent, whereas the market scope adds an escopo
    // item.
    EXPECT_EQ(f.consulta(), (Itens { item("limit", u"20"_qs), item("page", u"1"_qs) }));
    EXPECT_EQ(FiltroNoticias::Escopo::deRawValue(u"mercado"), FiltroNoticias::Escopo::mercado);
    EXPECT_EQ(FiltroNoticias::Escopo::deRawValue(u"Mercado"), std::nullopt);
    EXPECT_EQ(FiltroNoticias::Escopo(FiltroNoticias::Escopo::carteira).rawValue(), u"carteira"_qs);
}

TEST(FiltroNoticias, QueryItems)
{
    const QString cem = QString(100, u'a');
    // 81 user-perceived characters, each of two UTF-16 units.
    QString acentos;
    // 81 is one more than the limit of 80. Counting UTF-16 units would keep 40 characters; the
    // expected cut keeps 80, which are the 160 units of acentos.left(160).
    for (int i = 0; i < 81; ++i)
        acentos += u"e\u0301";

    // Items are compared in order: limit, page, escopo, ticker, q, impacto, tags. Trimming comes
    // before the cut and is not repeated: 79 letters, two spaces and b make 82 characters, and the
    // first 80 end in a space. impacto and the tags keep their spaces and are left out when empty,
    // so dividendos and " fato " are joined by a bare comma.
    const struct {
        const char* caso;
        FiltroNoticias filtro;
        Itens esperado;
    } casos[] = {
        { "limits held to 1…50, page at least 1", { .pagina = 0, .limite = 0 },
            { item("limit", u"1"_qs), item("page", u"1"_qs) } },
        { "large limit", { .pagina = -3, .limite = 500 },
            { item("limit", u"50"_qs), item("page", u"1"_qs) } },
        { "market scope", { .escopo = FiltroNoticias::Escopo::mercado, .pagina = 2 },
            { item("limit", u"20"_qs), item("page", u"2"_qs), item("escopo", u"mercado"_qs) } },
        { "ticker trimmed and upper-cased", { .ticker = u" \tpetr4 "_qs },
            { item("limit", u"20"_qs), item("page", u"1"_qs), item("ticker", u"PETR4"_qs) } },
        { "blank ticker and search", { .ticker = u"  "_qs, .busca = u" \n "_qs },
            { item("limit", u"20"_qs), item("page", u"1"_qs) } },
        { "search trimmed of line breaks, cut to 80", { .busca = u"\n " % cem % u" " },
            { item("limit", u"20"_qs), item("page", u"1"_qs), item("q", QString(80, u'a')) } },
        { "search cut by user-perceived characters", { .busca = acentos },
            { item("limit", u"20"_qs), item("page", u"1"_qs), item("q", acentos.left(160)) } },
        { "cut not trimmed again", { .busca = QString(79, u'a') % u"  b" },
            { item("limit", u"20"_qs), item("page", u"1"_qs), item("q", QString(79, u'a') % u" ") } },
        { "impact as it is, tags without empty ones",
            { .impacto = u" alto"_qs, .tags = { u""_qs, u"dividendos"_qs, u""_qs, u" fato "_qs } },
            { item("limit", u"20"_qs), item("page", u"1"_qs), item("impacto", u" alto"_qs),
                item("tags", u"dividendos, fato "_qs) } },
        { "empty impact, all tags empty", { .impacto = u""_qs, .tags = { u""_qs } },
            { item("limit", u"20"_qs), item("page", u"1"_qs) } },
        { "everything, in order",
            { .escopo = FiltroNoticias::Escopo::mercado,
                .ticker = u"vale3"_qs,
                .busca = u"minério"_qs,
                .impacto = u"alto"_qs,
                .tags = { u"a"_qs, u"b"_qs },
                .pagina = 3,
                .limite = 10 },
            { item("limit", u"10"_qs), item("page", u"3"_qs), item("escopo", u"mercado"_qs),
                item("ticker", u"VALE3"_qs), item("q", u"minério"_qs), item("impacto", u"alto"_qs),
                item("tags", u"a,b"_qs) } },
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.filtro.consulta(), c.esperado) << c.caso;
}

} // namespace
