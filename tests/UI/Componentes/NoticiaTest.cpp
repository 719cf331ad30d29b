/*
 * Checks how a news article becomes a list row: which tags it gets, how its headline, source and
 * date read, what a click does, how text wraps and how tall the row is. Tests start from one base
 * article and change the fields they are about. The clock and the link opener are passed in as
 * functions, so no browser opens and the dates don't depend on the day of the run. Headline
 * wrapping is tested by itself and again through the row height, which is reckoned from a measured
 * headline and compared with the widget's own.
 */
#include "ApoioComponentes.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/TextoLinhas.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAccessible>
#include <QFontMetricsF>

#include <functional>

namespace {

// Eight days after the base article's date, so a row built with this clock shows an article of
// another day.
const QDateTime agora(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC);

Artigo artigo(std::optional<QString> url = QStringLiteral("https://www.infomoney.com.br/a"))
{
    Artigo a;
    // The headline holds an HTML entity, so a test that reads it back also proves the decoding to
    // é.
    a.titulo = QStringLiteral("Petrobras &#233; destaque");
    a.urlServidor = url;
    a.fonteServidor = QStringLiteral("infomoney");
    a.publicado_em = QStringLiteral("2026-03-02T12:05:00Z");
    // The two lists name different tickers, which shows where the tag comes from: the tests expect
    // PETR4, the one in the portfolio list.
    a.tickers = QList<QString> { QStringLiteral("VALE3") };
    a.tickers_em_carteira = QList<QString> { QStringLiteral("PETR4") };
    return a;
}

QStringList textos(const QList<EtiquetasNoticia::Item>& itens)
{
    QStringList r;
    for (const auto& i : itens)
        r << i.texto;
    return r;
}

} // namespace

TEST(EtiquetasNoticia, ShowTheMainTickerAMaterialFactAndOnlyAnExactHighImpact)
{
    struct Caso {
        const char* nome;
        std::optional<QString> impacto;
        std::optional<bool> fato;
        bool ticker;
        bool impactoPedido;
        QStringList esperado;
    };
    // The impact is compared as it stands, with no case folding or trimming, so "Alto" and " alto"
    // give no tag, just like "medio". A material-fact flag that is false and one that is absent
    // both give none.
    const Caso casos[] = {
        { "everything", QStringLiteral("alto"), true, true, true,
            { QStringLiteral("PETR4"), QStringLiteral("Material fact"), QStringLiteral("High impact") } },
        { "no ticker asked", QStringLiteral("alto"), false, false, true, { QStringLiteral("High impact") } },
        { "impact not asked", QStringLiteral("alto"), false, true, false, { QStringLiteral("PETR4") } },
        { "capitalised impact", QStringLiteral("Alto"), std::nullopt, false, true, {} },
        { "impact with blanks", QStringLiteral(" alto"), std::nullopt, false, true, {} },
        { "fact absent", QStringLiteral("medio"), std::nullopt, false, true, {} },
    };
    for (const Caso& c : casos) {
        Artigo a = artigo();
        a.impacto = c.impacto;
        a.fato_relevante = c.fato;
        EXPECT_EQ(textos(EtiquetasNoticia::itens(a, c.ticker, c.impactoPedido)), c.esperado) << c.nome;
    }
    // The ticker is neutral; the others take their token.
    Artigo a = artigo();
    a.impacto = QStringLiteral("alto");
    a.fato_relevante = true;
    const auto itens = EtiquetasNoticia::itens(a, true, true);
    // The indexes rest on the order set by the first case above: ticker, material fact, impact.
    EXPECT_TRUE(itens[0].neutra);
    EXPECT_EQ(itens[1].cor, CarteiraTheme::acaoTexto());
    EXPECT_EQ(itens[2].cor, CarteiraTheme::alerta());
    // Without tickers there is no ticker pill.
    Artigo semTicker;
    EXPECT_TRUE(EtiquetasNoticia::itens(semTicker, true, true).isEmpty());
}

TEST(LinhaNoticia, CompactRowOpensTheLinkThroughTheOpenerAndAlwaysDatesTheArticle)
{
    // Declared before the row, because the opener keeps a reference to it.
    QList<QUrl> abertos;
    LinhaNoticia::Opcoes opcoes;
    opcoes.compacta = true;
    opcoes.abreAoClicar = true;
    opcoes.soHora = true;
    LinhaNoticia linha(
        artigo(), opcoes, [] { return agora; },
        [&](const QUrl& u) {
            abertos.append(u);
            return true;
        });
    EXPECT_EQ(linha.manchete(), QStringLiteral("Petrobras \u00E9 destaque"));
    // An article of another day keeps its date even though the caller asked for the time alone.
    EXPECT_TRUE(linha.fonteEHora().contains(QStringLiteral("mar"))) << linha.fonteEHora().toStdString();
    EXPECT_EQ(linha.accessibleDescription(), QStringLiteral("https://www.infomoney.com.br/a"));
    linha.click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0], QUrl(QStringLiteral("https://www.infomoney.com.br/a")));

    // No web link: still a button, the click opens nothing and the hint is empty.
    abertos.clear();
    // The link's scheme decides: with `abreAoClicar` still on, a `javascript:` address never
    // reaches the opener.
    LinhaNoticia semLink(
        artigo(QStringLiteral("javascript:alert(1)")), opcoes, [] { return agora; },
        [&](const QUrl& u) {
            abertos.append(u);
            return true;
        });
    EXPECT_TRUE(semLink.accessibleDescription().isEmpty());
    semLink.click();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST(LinhaNoticia, FullRowReadsItsTagsSourceAndHeadlineAsOneSelectedElement)
{
    LinhaNoticia::Opcoes opcoes;
    opcoes.nova = true;
    opcoes.selecionada = true;
    Artigo a = artigo();
    a.impacto = QStringLiteral("alto");
    int abertos = 0;
    // The comma expression counts the call and then returns true, as the opener's signature asks.
    LinhaNoticia linha(
        a, opcoes, [] { return agora; }, [&](const QUrl&) { return ++abertos, true; });
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&linha);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->state().selected);
    const QString nome = i->text(QAccessible::Name);
    // Looks for each piece in the spoken name, whatever their order or the separators between
    // them.
    for (const char* parte : { "New", "PETR4", "High impact", "Petrobras \u00E9 destaque" })
        EXPECT_TRUE(nome.contains(QString::fromUtf8(parte))) << parte << " in " << nome.toStdString();
    // Without `abreAoClicar` the caller handles the click.
    int cliques = 0;
    QObject::connect(&linha, &QAbstractButton::clicked, [&] { ++cliques; });
    linha.click();
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(abertos, 0);
}

TEST(TextoLinhas, WrapsAtWordsAndElidesTheLastLineAllowed)
{
    const QFont fonte = Tipo::base();
    const QFontMetricsF m(fonte);
    const QString texto = QStringLiteral("um dois tres quatro cinco seis sete oito nove dez");
    // Measured with the font in use, so the breaks are the same on any machine: three words fit,
    // with 2 points of slack for rounding, and "quatro" has to go to the next line.
    const double largura = m.horizontalAdvance(QStringLiteral("um dois tres")) + 2;

    // A limit of 0 means as many lines as the text needs. Joining them again with blanks must give
    // back the text, with no word lost and no ellipsis.
    const QStringList livres = TextoLinhas::linhas(texto, fonte, largura, 0);
    EXPECT_GT(livres.size(), 3);
    EXPECT_EQ(livres.first(), QStringLiteral("um dois tres"));
    EXPECT_EQ(livres.join(u' '), texto);

    const QStringList duas = TextoLinhas::linhas(texto, fonte, largura, 2);
    ASSERT_EQ(duas.size(), 2);
    EXPECT_EQ(duas[0], QStringLiteral("um dois tres"));
    EXPECT_TRUE(duas[1].endsWith(QStringLiteral("\u2026"))) << duas[1].toStdString();
    // The ellipsis counts towards the width: words are cut until both fit.
    EXPECT_LE(m.horizontalAdvance(duas[1]), largura);

    // Fitting exactly in the lines allowed: nothing is elided.
    const QStringList exata = TextoLinhas::linhas(QStringLiteral("um dois tres quatro"), fonte, largura, 2);
    EXPECT_EQ(exata.join(u' '), QStringLiteral("um dois tres quatro"));
    // An empty text has no lines, rather than one empty line.
    EXPECT_TRUE(TextoLinhas::linhas(QString(), fonte, largura, 2).isEmpty());

    TextoLinhas w(texto, fonte, 2);
    // Two lines have one leading between them, and the sum is rounded up so the last line isn't
    // clipped. Cutting the width to a whole number loses less than 1 point, which the slack of 2
    // covers.
    EXPECT_EQ(w.heightForWidth(int(largura)), int(std::ceil(2 * m.height() + m.leading())));

    // The lines drawn are kept until the width or the text changes.
    w.resize(int(largura), 100);
    EXPECT_EQ(w.linhasVisiveis(), duas);
    // Wide enough for the whole text on one line, so lines kept from the narrower width would show
    // here.
    w.resize(int(m.horizontalAdvance(texto)) + 2, 100);
    EXPECT_EQ(w.linhasVisiveis(), QStringList { texto });
    // The width stays the same, so it is the new text alone that must discard the kept lines.
    w.definirTexto(QStringLiteral("um dois tres quatro"));
    EXPECT_EQ(w.linhasVisiveis(), QStringList { QStringLiteral("um dois tres quatro") });
    w.resize(int(largura), 100);
    EXPECT_EQ(w.linhasVisiveis(), exata);
}

// A list places rows it has not made at the reckoned height: a reckoning
// off by a pixel overlaps or gaps the rows once they are made.
TEST(LinhaNoticia, ReckonedHeightIsTheLaidOutHeight)
{
    // `mudar` edits a fresh base article, so one case can't leak into the next.
    struct Caso {
        const char* nome;
        std::function<void(Artigo&)> mudar;
        bool nova;
        bool mostrarTicker;
    };
    const QString longo = QStringLiteral("Petrobras anuncia dividendos extraordinários e revisa o plano de "
                                         "investimentos para os próximos cinco anos, com foco em exploração");
    const QList<Caso> casos {
        { "tags, source and a short headline", [](Artigo&) {}, false, true },
        { "new and a long headline", [&](Artigo& a) { a.titulo = longo; }, true, true },
        { "no tag, no ticker shown",
            [](Artigo& a) {
                a.tickers_em_carteira.reset();
                a.tickers.reset();
            },
            false, false },
        { "no tag, no source, no time",
            [](Artigo& a) {
                a.tickers_em_carteira.reset();
                a.tickers.reset();
                a.fonteServidor.reset();
                a.publicado_em.reset();
            },
            false, true },
        { "no headline", [](Artigo& a) { a.titulo.reset(); }, false, true },
    };
    for (const Caso& c : casos) {
        Artigo a = artigo();
        // The edit comes before both the row and the measure, so the two work from the same
        // article.
        c.mudar(a);
        LinhaNoticia::Opcoes o;
        o.nova = c.nova;
        o.mostrarTicker = c.mostrarTicker;
        o.soHora = true;
        LinhaNoticia linha(a, o, [] { return agora; }, {});
        // Measured without a width: this one measure must give the right height at 180, 420 and
        // 900, where the headline may wrap differently.
        const TextoLinhas::Medida medida = LinhaNoticia::medirManchete(a);
        for (int largura : { 180, 420, 900 })
            EXPECT_EQ(LinhaNoticia::alturaCheia(a, o, medida, largura), linha.heightForWidth(largura))
                << c.nome << " at " << largura;
    }
}
