/*
 * Exercises the news panel of the inspector at two levels: its static text functions are called
 * directly on hand-made articles, and the panel itself is opened inside the inspector column. The
 * panel tests load a portfolio, set the news page, select an article and then build the column,
 * whose current view is cast to the panel. The shared navigation object carries the selection in
 * and, after a click, tells where the panel led; the list of opened links records what reached the
 * opener. One test measures line spacing from rendered pixels, and the last checks what a button
 * changes in the feed's filter.
 */
#include "ArvoreAcessivel.h"
#include "Calculos/FeedNoticias.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Etiqueta.h"
#include "FixturaInspector.h"
#include "Inspector/InspectorNoticia.h"

#include <QTest>

namespace {

// Gives the tests one complete article to vary, so that a test sets just the fields it is about.
// The impact, the material-fact flag and the category stay unset here. A caller may replace the
// link, which is how the link test feeds in its own addresses.
Artigo materia(std::optional<QString> url = QStringLiteral("https://www.infomoney.com.br/petrobras"))
{
    Artigo a;
    a.id = Json::TextoOuNumero { QStringLiteral("a1") };
    a.titulo = QStringLiteral("Petrobras anuncia dividendos");
    a.urlServidor = url;
    a.fonteServidor = QStringLiteral("infomoney");
    a.publicado_em = QStringLiteral("2026-03-10T12:05:00Z");
    // PETR4 is in this list and again in the middle of the next one, so code that joins the two
    // without removing duplicates would show it twice.
    a.tickers_em_carteira = QList<QString> { QStringLiteral("PETR4") };
    a.tickers = QList<QString> { QStringLiteral("VALE3"), QStringLiteral("PETR4"), QStringLiteral("ABEV3") };
    // The text holds three things the summary has to change: the "[...]" mark becomes an ellipsis,
    // the numeric entities become letters, and the closing "O post ... apareceu primeiro em"
    // sentence is dropped.
    a.descricao = QStringLiteral(
        "O conselho aprovou [...] R$ 1,20 por a&#231;&#227;o.\nO post Petrobras anuncia apareceu "
        "primeiro em InfoMoney.");
    return a;
}

class Noticia : public FixturaInspector {
protected:
    // The page and the selection are set before the column opens, so the column finds the article
    // already chosen. The cast gives null when the view is of another class, which is why callers
    // assert the pointer before using it.
    InspectorNoticia* abrirNoticia(const Artigo& a)
    {
        navegacao.ir(Pagina::noticias);
        navegacao.selecionar(ContextoInspector::noticia(a));
        InspectorJanela& col = abrirColuna();
        return qobject_cast<InspectorNoticia*>(col.vista());
    }
};

} // namespace

TEST(InspectorNoticia, ImpactPillAndSummaryTexts)
{
    struct Caso {
        std::optional<QString> impacto;
        std::optional<bool> fato;
        const char* texto;
        bool mostra;
    };
    // The label follows the impact alone, while the pill also looks at the fact flag: a material
    // fact of medium impact hides it, yet one of high impact keeps it. The match is
    // case-sensitive, so "Alto" counts as not rated, the same as a missing value.
    const Caso casos[] = {
        { QStringLiteral("alto"), true, "High impact", true },
        { QStringLiteral("medio"), true, "Medium impact", false },
        { QStringLiteral("baixo"), false, "Low impact", true },
        { QStringLiteral("Alto"), std::nullopt, "Impact not rated", true },
        { std::nullopt, std::nullopt, "Impact not rated", true },
    };
    for (const Caso& c : casos) {
        Artigo a;
        a.impacto = c.impacto;
        a.fato_relevante = c.fato;
        EXPECT_EQ(InspectorNoticia::impacto(a), QString::fromUtf8(c.texto)) << c.texto;
        EXPECT_EQ(InspectorNoticia::mostraImpacto(a), c.mostra) << c.texto;
    }

    EXPECT_EQ(InspectorNoticia::resumo(materia()),
        QStringLiteral("O conselho aprovou \u2026 R$ 1,20 por a\u00E7\u00E3o."));
    Artigo a;
    // A missing description and a null string both give no summary at all, not an empty text.
    EXPECT_FALSE(InspectorNoticia::resumo(a));
    a.descricao = QString();
    EXPECT_FALSE(InspectorNoticia::resumo(a));
    // "O post" inside an ordinary sentence is not the feed's footer, so the text must come back
    // unchanged.
    a.descricao = QStringLiteral("Sem rodap\u00E9. O post no meio fica.");
    EXPECT_EQ(InspectorNoticia::resumo(a), QStringLiteral("Sem rodap\u00E9. O post no meio fica."));
}

TEST(InspectorNoticia, AssetsOnceHeldFirstEachPartInOrderWithPositionAndPrice)
{
    const auto tem = [](const QString& t) { return t == u"VALE3" || t == u"PETR4"; };
    // PETR4 leads and is not repeated although it also stands second in the article's tickers.
    // VALE3 follows because the predicate holds it, and ABEV3, which it does not hold, goes last.
    EXPECT_EQ(InspectorNoticia::ativos(materia(), tem),
        (QStringList { QStringLiteral("PETR4"), QStringLiteral("VALE3"), QStringLiteral("ABEV3") }));
    EXPECT_TRUE(InspectorNoticia::ativos(Artigo {}, tem).isEmpty());

    // Ten units that cost 20 and are priced at 25 read as R$ 250. Once the price is removed, the
    // position falls back to cost: 10 x 20 = 200.
    Ativo semValor = Registro::ativo("PETR4", "Ações", 10, 20, 25);
    EXPECT_EQ(InspectorNoticia::posicao(semValor, false), QStringLiteral("You have 10 \u00B7 R$ 250"));
    semValor.preco.reset();
    EXPECT_EQ(InspectorNoticia::posicao(semValor, false), QStringLiteral("You have 10 \u00B7 R$ 200"));
    // Hiding values masks the quantity as well as the amount, but keeps the words and the currency
    // sign.
    EXPECT_EQ(InspectorNoticia::posicao(semValor, true),
        QStringLiteral("You have \u2022\u2022\u2022 \u00B7 R$ \u2022\u2022\u2022"));
    // Cents are shown below 10.000 and dropped from that value on. Zero reads as a missing price,
    // so both give a dash.
    EXPECT_EQ(InspectorNoticia::preco(9999.99), QStringLiteral("R$ 9.999,99"));
    EXPECT_EQ(InspectorNoticia::preco(10000), QStringLiteral("R$ 10.000"));
    EXPECT_EQ(InspectorNoticia::preco(0), QStringLiteral("\u2014"));
    EXPECT_EQ(InspectorNoticia::preco(std::nullopt), QStringLiteral("\u2014"));
}

TEST_F(Noticia, OpensOnlyWebLinksWithAHostThroughTheOpener)
{
    carregar(Amostras::carteira({ "PETR4" }));
    struct Caso {
        const char* url;
        bool abre;
    };
    const Caso casos[] = {
        { "https://www.infomoney.com.br/a", true },
        { "http://cvm.gov.br/doc.pdf", true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "https://", false },
        { "mailto:ri@petrobras.com.br", false },
        { "dovacarteira://auth-callback?code=1", false },
        { "ftp://exemplo.com/a", false },
    };
    for (const Caso& c : casos) {
        // The count below is per case, so links opened by the previous case must go first.
        abertos.clear();
        InspectorNoticia* painel = abrirNoticia(materia(QString::fromUtf8(c.url)));
        ASSERT_NE(painel, nullptr) << c.url;
        EXPECT_EQ(painel->botaoAbrir()->isEnabled(), c.abre) << c.url;
        // Qt ignores click() on a disabled button, so a refused link adds nothing to the list
        // here.
        painel->botaoAbrir()->click();
        // Return opens it from anywhere in the panel.
        QApplication::setActiveWindow(coluna.get());
        // The clear button serves as a focus holder that is not the open button, which shows that
        // Return does not depend on where the focus is.
        QWidget* limpar = achar(painel, QStringLiteral("inspector.limpar"));
        ASSERT_NE(limpar, nullptr);
        limpar->setFocus();
        QTest::keyClick(limpar, Qt::Key_Return);
        // Two openings are expected, one from the click and one from the Return key.
        EXPECT_EQ(abertos.size(), c.abre ? 2 : 0) << c.url;
        if (c.abre) {
            EXPECT_EQ(abertos.first(), QUrl(QString::fromUtf8(c.url)));
        }
    }
}

TEST_F(Noticia, ShowsTagsSummaryAndAssetsAndLeadsToTheirPages)
{
    // Holding PETR4 and VALE3 but not ABEV3 gives the panel rows of both kinds.
    carregar(Amostras::carteira({ "PETR4", "VALE3" }));
    Artigo a = materia();
    a.fato_relevante = true;
    a.impacto = QStringLiteral("medio");
    InspectorNoticia* painel = abrirNoticia(a);
    ASSERT_NE(painel, nullptr);
    // A material fact of medium impact: the fact pill and no impact pill.
    EXPECT_EQ(achar(painel, QStringLiteral("inspector.noticia.impacto")), nullptr);
    QStringList etiquetas;
    for (Etiqueta* e : painel->findChildren<Etiqueta*>())
        etiquetas << e->texto();
    // The comparison covers order and count too: the held ticker, then the fact, and no third tag.
    EXPECT_EQ(etiquetas, (QStringList { QStringLiteral("PETR4"), QStringLiteral("Material fact") }));
    QWidget* resumo = achar(painel, QStringLiteral("inspector.noticia.resumo"));
    ASSERT_NE(resumo, nullptr);
    EXPECT_EQ(painel->botaoAbrir()->text(), QStringLiteral("Open Article"));

    // The held asset shows its position and "See Asset"; the others say so.
    QWidget* abev = achar(painel, QStringLiteral("ativo.ABEV3"));
    ASSERT_NE(abev, nullptr);
    EXPECT_TRUE(abev->accessibleName().contains(QStringLiteral("Not in your portfolio")));
    EXPECT_EQ(abev->findChild<QPushButton*>(), nullptr);
    QWidget* vale = achar(painel, QStringLiteral("ativo.VALE3"));
    ASSERT_NE(vale, nullptr);
    EXPECT_TRUE(vale->accessibleName().contains(QStringLiteral("You have 100")));
    vale->findChild<QPushButton*>(QStringLiteral("verAtivo"))->click();
    // The button must change both the page and the selected ticker; either alone would not show
    // the asset.
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("VALE3"));
}

namespace {

// The top row of each line of text in a picture of it: a row with ink after
// a row without (ink: far from the colour of the top-left corner).
QList<int> toposDasLinhas(const QImage& imagem)
{
    // The corner pixel stands for the background, so text must not reach it.
    const QColor fundo = imagem.pixelColor(0, 0);
    // The three channel differences are added, up to 765 for black on white. A grey of 220 on
    // white gives 105 and is not ink, so faint smoothing at the edges of letters does not start a
    // line early.
    const auto tinta = [&](int y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (std::abs(c.red() - fundo.red()) + std::abs(c.green() - fundo.green())
                    + std::abs(c.blue() - fundo.blue()) > 120)
                return true;
        }
        return false;
    };
    QList<int> topos;
    // Starting from "no ink" makes text in row 0 count as a line. With ink in rows 3 to 9 and 14
    // to 20 the result is 3 and 14; lines whose ink touches would merge into one.
    bool antes = false;
    for (int y = 0; y < imagem.height(); ++y) {
        const bool agora = tinta(y);
        if (agora && !antes)
            topos.append(y);
        antes = agora;
    }
    return topos;
}

} // namespace

// The summary and a filing's note keep their line spacing: each line sits
// that much lower than in a plain label of the same text, font and width,
// and the summary's text stays plain and selectable.
TEST_F(Noticia, TheSummaryAndTheFilingNoteKeepTheirLineSpacing)
{
    carregar(Amostras::carteira({ "PETR4" }));
    // The last field is the extra space in pixels between two neighbouring lines.
    const struct Caso {
        const char* nome;
        bool cvm;
        double entrelinha;
    } casos[] = { { "inspector.noticia.resumo", false, 6.5 }, { "inspector.noticia.nota", true, 5.2 } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Artigo a = materia();
        a.descricao = QStringLiteral("<b>Lucro</b> do trimestre subiu e a empresa aprovou dividendos extraordinarios "
                                     "para todos os acionistas, pagos em abril, com data de corte ainda a definir.");
        if (c.cvm)
            a.categoria = QStringLiteral("CVM");
        InspectorNoticia* painel = abrirNoticia(a);
        ASSERT_NE(painel, nullptr);
        QWidget* texto = achar(painel, QString::fromLatin1(c.nome));
        ASSERT_NE(texto, nullptr);
        // A filing shows the fixed note in place of the article's own description, so the
        // reference label needs that text.
        const QString esperado = c.cvm ? InspectorNoticia::textoCVM() : *a.descricao;
        if (!c.cvm) {
            // Plain: the tags are shown as typed, and the text can be selected.
            EXPECT_TRUE(ArvoreAcessivel::de(painel).menciona(QStringLiteral("<b>Lucro</b>")));
            EXPECT_TRUE(texto->focusPolicy() & Qt::ClickFocus);
        }

        QLabel referencia(esperado);
        referencia.setTextFormat(Qt::PlainText);
        referencia.setWordWrap(true);
        referencia.setFont(texto->font());
        // The spare 40 pixels keep the last line from being cut. They also shift the text, since a
        // label centres it vertically, so only distances from the first line are compared.
        referencia.setFixedSize(texto->width(), referencia.heightForWidth(texto->width()) + 40);
        const QList<int> base = toposDasLinhas(referencia.grab().toImage());
        const QRect area(texto->mapTo(painel, QPoint(0, 0)), texto->size());
        const QList<int> topos = toposDasLinhas(painel->grab(area).toImage());
        // Equal counts mean both texts wrapped alike, and they keep the indexes of the loop in
        // range.
        ASSERT_GE(base.size(), 3);
        ASSERT_EQ(topos.size(), base.size());
        for (qsizetype i = 1; i < topos.size(); ++i)
            EXPECT_NEAR(topos.at(i) - topos.first() - (base.at(i) - base.first()), i * c.entrelinha, 1.5) << i;
        // The widget is as tall as its spaced lines: none is cut.
        const qsizetype n = topos.size();
        // Three lines of 16 pixels with 6.5 between them need 48 + 13 = 61.
        EXPECT_GE(texto->height(), int(n * texto->fontMetrics().height() + (n - 1) * c.entrelinha));
    }
}

TEST_F(Noticia, FilingsShowTheirNoteAndSeeAllNewsKeepsTheFeedsOtherChoices)
{
    carregar(Amostras::carteira({ "PETR4" }));
    FeedNoticias feed;
    // The feed gets choices of its own before the panel opens, so that there is something for the
    // button to keep or lose.
    FiltroNoticias filtro;
    filtro.escopo = FiltroNoticias::Escopo::mercado;
    filtro.busca = QStringLiteral("dividendos");
    filtro.impacto = QStringLiteral("alto");
    feed.aplicar(filtro, *api);
    Artigo a = materia(
        QStringLiteral("https://www.rad.cvm.gov.br/ENET/frmExibirArquivoIPEExterno.aspx/documento.pdf"));
    a.categoria = QStringLiteral("CVM");
    navegacao.ir(Pagina::noticias);
    navegacao.selecionar(ContextoInspector::noticia(a));
    // The column is built by hand here, not through abrirNoticia, because the feed has to be among
    // its services when it is constructed.
    ServicosInspector s = servicos();
    s.feed = &feed;
    coluna = std::make_unique<InspectorJanela>(s);
    coluna->show();
    auto* painel = qobject_cast<InspectorNoticia*>(coluna->vista());
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(ArvoreAcessivel::de(painel).menciona(InspectorNoticia::textoCVM()));
    // The article still has a description, but a filing shows its note instead of a summary.
    EXPECT_EQ(achar(painel, QStringLiteral("inspector.noticia.resumo")), nullptr);
    EXPECT_EQ(painel->botaoAbrir()->text(), QStringLiteral("Open the Document (PDF)"));

    auto* todas = achar<BotaoAcao>(painel, QStringLiteral("inspector.noticia.todas"));
    ASSERT_NE(todas, nullptr);
    // The button names the held ticker, not VALE3, which comes first in the article's list.
    EXPECT_EQ(todas->text(), QStringLiteral("See all news about PETR4"));
    todas->click();
    EXPECT_EQ(feed.filtro().ticker, QStringLiteral("PETR4"));
    EXPECT_EQ(feed.filtro().busca, QStringLiteral("dividendos"));
    EXPECT_EQ(feed.filtro().impacto, QStringLiteral("alto"));
    EXPECT_EQ(feed.filtro().escopo, FiltroNoticias::Escopo::mercado);
    // The selection goes at once; the page stays.
    EXPECT_FALSE(navegacao.contexto());
    EXPECT_EQ(navegacao.pagina(), Pagina::noticias);
}
