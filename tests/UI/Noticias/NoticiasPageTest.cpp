#include "ApoioNoticias.h"
#include "Componentes/Adiado.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/IndicadorAtividade.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/RolagemPagina.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/VistaIndisponivel.h"
#include "Noticias/ControlesNoticias.h"
#include "Noticias/ListaNoticias.h"
#include "Noticias/ResumoNoticias.h"

#include <QAbstractButton>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace Noticias;
using Modo = CarteiraStore::Modo;

QStringList titulosDe(ListaNoticias& lista)
{
    QStringList r;
    for (QLabel* l : lista.titulosFeitos())
        r.append(l->text());
    return r;
}

NoticiasResumo resumoCom(std::optional<qint64> total, QList<Artigo> atencao = {})
{
    NoticiasResumo r;
    r.total = total;
    r.ativos_com_noticia = 2;
    r.janela_dias = 7;
    NoticiasResumo::PorTicker petr;
    petr.ticker = QStringLiteral("PETR4");
    petr.n = 3;
    petr.assunto = QStringLiteral("Dividends");
    NoticiasResumo::PorTicker vale;
    vale.ticker = QStringLiteral("VALE3");
    vale.n = 1;
    r.por_ticker = QList<NoticiasResumo::PorTicker> { petr, vale };
    if (!atencao.isEmpty())
        r.atencao = atencao;
    return r;
}

class NoticiasPageTest : public FixturaNoticias {
protected:
    // The store whose first load waits for the test.
    void storeEsperando()
    {
        api->respostasPadrao();
        api->carteiraR.sempre(CarteiraResposta {});
        api->proventosR.sempre(ProventosResposta {});
        api->metasR.sempre(MetasCarteira {});
        api->resumoR.sempre(std::optional<NoticiasResumo> {});
        store = std::make_unique<CarteiraStore>(
            api, Modo::conta, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
    }
};

} // namespace

TEST_F(NoticiasPageTest, SkeletonThenTheLoadsErrorWithAWholeReloadAsRetry)
{
    storeEsperando();
    store->carregar();
    abrirPagina();
    EXPECT_EQ(pagina->estado(), NoticiasPage::Estado::esqueleto);
    ASSERT_NE(pagina->esqueleto(), nullptr);
    EXPECT_EQ(pagina->esqueleto()->linhas(), 8);

    api->noticiasR.falhar(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)));
    passarEventos();
    ASSERT_EQ(pagina->estado(), NoticiasPage::Estado::erro);
    EXPECT_FALSE(pagina->erro()->mensagem()->text().isEmpty());
    const int antes = api->carteiraR.chamadas();
    pagina->erro()->botaoTentar()->click();
    EXPECT_EQ(api->carteiraR.chamadas(), antes + 1);
    EXPECT_EQ(pagina->estado(), NoticiasPage::Estado::erro); // until the reload answers
    passarEventos();
    EXPECT_EQ(pagina->estado(), NoticiasPage::Estado::esqueleto);
}

TEST_F(NoticiasPageTest, NoNewsOffersTheMarketsWhichShowsTheContent)
{
    comNoticias(resposta({}));
    abrirPagina();
    ASSERT_EQ(pagina->estado(), NoticiasPage::Estado::vazio);
    EXPECT_EQ(pagina->vazio()->titulo()->text(), QStringLiteral("No news about your assets"));
    auto* mercado = pagina->vazio()->findChild<QPushButton*>(QStringLiteral("noticias.verMercado"));
    ASSERT_NE(mercado, nullptr);
    EXPECT_EQ(mercado->text(), QStringLiteral("See Market News"));
    mercado->click();
    ASSERT_EQ(api->filtrosFeed.size(), 1);
    EXPECT_EQ(api->filtrosFeed.first().escopo, FiltroNoticias::Escopo::mercado);
    passarEventos();
    EXPECT_EQ(pagina->estado(), NoticiasPage::Estado::conteudo);
    // While the market's first page loads, the list shows a spinner.
    EXPECT_EQ(pagina->semSecoesAtual(), NoticiasPage::Sem::carregando);
    api->feedR.responder(resposta(varios(2, "m"), 2));
    passarEventos();
    EXPECT_EQ(pagina->lista()->ordem().size(), 2);
    EXPECT_EQ(pagina->controles()->escopo()->atual(), QStringLiteral("mercado"));

    // A summary with a total is content too, even without articles.
    feed.aplicar(FiltroNoticias {}, store->service());
    api->resumoR.sempre(std::optional<NoticiasResumo>(resumoCom(4)));
    EXPECT_TRUE(esperar(store->carregarResumoNoticias(7)).ok());
    passarEventos();
    EXPECT_EQ(pagina->estado(), NoticiasPage::Estado::conteudo);
    EXPECT_NE(pagina->resumo(), nullptr);
}

TEST_F(NoticiasPageTest, SummaryAndAttentionOnThePortfoliosScopeOnly)
{
    comNoticias(resposta(varios(3), 3));
    const Artigo atencao = artigo("fato", "2026-03-06T11:00:00Z", "VALE3");
    api->resumoR.sempre(std::optional<NoticiasResumo>(resumoCom(0, { atencao })));
    abrirPagina();
    ASSERT_EQ(pagina->estado(), NoticiasPage::Estado::conteudo);
    // A total of 0: no card, but the attention block still shows.
    EXPECT_EQ(pagina->resumo(), nullptr);
    ASSERT_NE(pagina->atencao(), nullptr);
    ASSERT_EQ(pagina->atencao()->linhas().size(), 1);

    api->resumoR.sempre(std::optional<NoticiasResumo>(resumoCom(5, { atencao })));
    EXPECT_TRUE(esperar(store->carregarResumoNoticias(7)).ok());
    passarEventos();
    ASSERT_NE(pagina->resumo(), nullptr);
    auto* titulo = pagina->resumo()->findChild<QLabel*>(QStringLiteral("noticias.resumo.titulo"));
    EXPECT_EQ(titulo->text(), QStringLiteral("5 news items about 2 of your assets"));
    // PETR4 has a subject: a line of its own; VALE3 has not: a chip.
    ASSERT_EQ(pagina->resumo()->chips().size(), 1);
    EXPECT_EQ(pagina->resumo()->chips().first()->accessibleName(), QStringLiteral("VALE3, 1 news item"));
    EXPECT_EQ(pagina->resumo()->chips().first()->toolTip(), QStringLiteral("Show only VALE3"));
    ASSERT_NE(pagina->resumo()->porAtivo(), nullptr);
    EXPECT_EQ(pagina->resumo()->porAtivo()->linhas().size(), 1);

    // The chip narrows the feed; drawn chosen, it widens it again.
    pagina->resumo()->chips().first()->click();
    ASSERT_EQ(api->filtrosFeed.size(), 1);
    EXPECT_EQ(api->filtrosFeed.last().ticker, QStringLiteral("VALE3"));
    passarEventos();
    EXPECT_EQ(pagina->resumo()->chips().first()->toolTip(), QStringLiteral("Show all assets"));
    EXPECT_TRUE(pagina->controles()->chipTicker()->isVisible());
    EXPECT_EQ(pagina->controles()->chipTicker()->accessibleName(), QStringLiteral("Remove filter VALE3"));
    pagina->resumo()->chips().first()->click();
    EXPECT_FALSE(feed.filtro().ticker.has_value());

    // The per-asset line toggles from the filter as it is when clicked.
    pagina->resumo()->porAtivo()->linhas().first()->click();
    EXPECT_EQ(feed.filtro().ticker, QStringLiteral("PETR4"));
    passarEventos();
    pagina->resumo()->porAtivo()->linhas().first()->click();
    EXPECT_FALSE(feed.filtro().ticker.has_value());

    // The market's scope shows neither.
    pagina->controles()->escopo()->segmentos().at(1)->click();
    passarEventos();
    EXPECT_EQ(pagina->resumo(), nullptr);
    EXPECT_EQ(pagina->atencao(), nullptr);
}

// Chips that wrap beside the heading make the card taller than its size
// hint: the per-asset lines under them keep their whole height.
TEST_F(NoticiasPageTest, SummaryLinesKeepTheirHeightUnderChipsThatWrap)
{
    NoticiasResumo r = resumoCom(20);
    QList<NoticiasResumo::PorTicker> tickers;
    for (int i = 0; i < 14; ++i) {
        NoticiasResumo::PorTicker t;
        t.ticker = QStringLiteral("TCKR%1").arg(i, 2, 10, QChar(u'0'));
        t.n = 14 - i;
        if (i < 5) {
            t.assunto = QStringLiteral("Dividends");
            t.ultima = NoticiasResumo::PorTicker::Ultima { QStringLiteral("Headline of the latest"), std::nullopt };
        }
        tickers.append(t);
    }
    r.por_ticker = tickers;
    CartaoResumoNoticias cartao(r, std::nullopt, {}, {});
    ASSERT_EQ(cartao.chips().size(), 9);
    ASSERT_NE(cartao.porAtivo(), nullptr);
    for (int largura : { 560, 720 }) {
        cartao.resize(largura, cartao.heightForWidth(largura));
        cartao.show();
        passarEventos();
        const QList<QAbstractButton*> linhas = cartao.porAtivo()->linhas();
        ASSERT_EQ(linhas.size(), 5);
        for (QAbstractButton* l : linhas)
            EXPECT_EQ(l->height(), l->sizeHint().height()) << largura;
    }
    // Beside the heading while they get half their one-line width; in a
    // narrower card under it, never wrapped one to a line.
    const QWidget* titulo = cartao.findChild<QWidget*>(QStringLiteral("noticias.resumo.titulo"));
    for (int largura : { 1000, 560, 440, 720 }) {
        cartao.resize(largura, cartao.heightForWidth(largura));
        passarEventos();
        const QList<ChipNoticias*> chips = cartao.chips();
        int porLinha = 0;
        for (const ChipNoticias* c : chips)
            porLinha += c->y() == chips.first()->y();
        EXPECT_GE(porLinha, 3) << largura;
        const QRect primeiro(chips.first()->mapTo(&cartao, QPoint(0, 0)), chips.first()->size());
        const QRect cabeca(titulo->mapTo(&cartao, QPoint(0, 0)), titulo->size());
        EXPECT_TRUE(primeiro.left() > cabeca.right() || primeiro.top() > cabeca.bottom()) << largura;
    }
}

TEST_F(NoticiasPageTest, GroupingByDayOrByAssetFromTheStoredChoice)
{
    QList<Artigo> artigos { artigo("p1", "2026-03-06T12:00:00Z", "PETR4"),
        artigo("v1", "2026-03-06T11:00:00Z", "vale3"), artigo("p2", "2026-03-05T12:00:00Z", "PETR4"),
        artigo("m1", "2026-03-04T12:00:00Z", nullptr) };
    comNoticias(resposta(artigos, 4));
    abrirPagina();
    ListaNoticias& lista = *pagina->lista();
    EXPECT_EQ(titulosDe(lista), textos({ "TODAY", "YESTERDAY", "4 MAR" }));
    EXPECT_EQ(ids(lista.ordem()), textos({ "p1", "v1", "p2", "m1" }));
    EXPECT_EQ(pagina->controles()->agrupamento()->atual(), QStringLiteral("data"));
    LinhaNoticia* p1 = lista.linha(QStringLiteral("p1"));
    ASSERT_NE(p1, nullptr);
    EXPECT_TRUE(p1->opcoes().mostrarTicker);
    EXPECT_TRUE(p1->opcoes().soHora);

    // By asset: no query, the list regroups and the rows date themselves.
    pagina->controles()->agrupamento()->segmentos().at(1)->click();
    passarEventos();
    EXPECT_EQ(padroes.texto(NoticiasPage::chaveAgrupamento()), QStringLiteral("ativo"));
    EXPECT_TRUE(api->filtrosFeed.isEmpty());
    EXPECT_EQ(titulosDe(lista), textos({ "PETR4", "VALE3", "MARKET" }));
    EXPECT_EQ(ids(lista.ordem()), textos({ "p1", "p2", "v1", "m1" }));
    p1 = lista.linha(QStringLiteral("p1"));
    EXPECT_FALSE(p1->opcoes().mostrarTicker);
    EXPECT_FALSE(p1->opcoes().soHora);

    // Down from the last of the first section goes to the first of the next.
    navegacao.selecionar(NavegacaoJanela::Contexto::noticia(artigos.at(2)));
    passarEventos();
    tecla(Qt::Key_Down);
    EXPECT_EQ(escolhida(), QStringLiteral("v1"));

    // Any other stored text groups by day and chooses neither option.
    padroes.definirTexto(NoticiasPage::chaveAgrupamento(), QStringLiteral("semana"));
    pagina.reset();
    abrirPagina();
    EXPECT_EQ(titulosDe(*pagina->lista()), textos({ "TODAY", "YESTERDAY", "4 MAR" }));
    EXPECT_EQ(pagina->controles()->agrupamento()->atual(), QString());
}

TEST_F(NoticiasPageTest, PagesAppendThroughTheFeedOnceEachAndEndWithTheCount)
{
    comNoticias(resposta(varios(3), 7));
    abrirPagina({ 900, 2000 });
    ASSERT_NE(pagina->rodape(), nullptr);
    // The footer came on screen with more to fetch: page 2 was asked for once.
    ASSERT_EQ(api->filtrosFeed.size(), 1);
    EXPECT_EQ(api->filtrosFeed.first().pagina, 2);
    EXPECT_TRUE(pagina->rodape()->carregando());
    pagina->renderizarAgora();
    EXPECT_EQ(api->filtrosFeed.size(), 1);

    // A repeat of the store's articles is shown once.
    QList<Artigo> pagina2 = varios(2, "a", 2);
    pagina2 += varios(1, "b");
    api->feedR.responder(resposta(pagina2, 7));
    passarEventos();
    // Equal times keep the feed's order: b0 after a0.
    EXPECT_EQ(ids(pagina->lista()->ordem()), textos({ "a0", "b0", "a1", "a2", "a3" }));
    // Still on screen with a new count, the footer asks again.
    ASSERT_EQ(api->filtrosFeed.size(), 2);
    EXPECT_EQ(api->filtrosFeed.last().pagina, 3);

    // A failed page changes nothing and offers the button.
    api->feedR.falhar(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)));
    passarEventos();
    EXPECT_EQ(pagina->lista()->ordem().size(), 5);
    auto* botao = qobject_cast<BotaoAcao*>(pagina->rodape()->conteudo());
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), QStringLiteral("Load 20 more"));
    botao->click();
    botao->click();
    EXPECT_EQ(api->filtrosFeed.size(), 3);
    api->feedR.responder(resposta(varios(2, "c"), 7));
    passarEventos();
    auto* fim = qobject_cast<QLabel*>(pagina->rodape()->conteudo());
    ASSERT_NE(fim, nullptr);
    EXPECT_EQ(fim->text(), QStringLiteral("7 news items · that’s all"));
    EXPECT_EQ(api->filtrosFeed.size(), 3);
}

TEST_F(NoticiasPageTest, FooterTexts)
{
    EXPECT_EQ(RodapeNoticias::textoFim(1), QStringLiteral("1 news items · that’s all"));
    // The page size, whatever is left.
    RodapeNoticias rodape(false, true, 17, {});
    EXPECT_EQ(qobject_cast<BotaoAcao*>(rodape.conteudo())->text(), QStringLiteral("Load 20 more"));
}

TEST_F(NoticiasPageTest, ScrollingToTheEndFetchesTheNextPage)
{
    comNoticias(resposta(varios(40), 60));
    abrirPagina({ 900, 600 });
    EXPECT_TRUE(api->filtrosFeed.isEmpty());
    QScrollBar* barra = pagina->rolagem()->verticalScrollBar();
    barra->setValue(barra->maximum());
    passarEventos();
    ASSERT_EQ(api->filtrosFeed.size(), 1);
    EXPECT_EQ(api->filtrosFeed.first().pagina, 2);
}

TEST_F(NoticiasPageTest, TypingSearchesOnceAfterARestAndClearingAtOnce)
{
    comNoticias(resposta(varios(3), 3));
    abrirPagina();
    for (const char* texto : { "p", "pe", "pet", "petr" })
        navegacao.definirBusca(QString::fromUtf8(texto));
    EXPECT_TRUE(pagina->temporizadorBusca().isActive());
    EXPECT_EQ(pagina->temporizadorBusca().interval(), 350);
    EXPECT_TRUE(api->filtrosFeed.isEmpty());
    ESPERAR_IGUAL(api->filtrosFeed.size(), 1);
    EXPECT_EQ(api->filtrosFeed.first().busca, QStringLiteral("petr"));
    api->feedR.responder(resposta({}, 0));
    passarEventos();
    // Nothing found for a search: the search placeholder.
    EXPECT_EQ(pagina->semSecoesAtual(), NoticiasPage::Sem::busca);
    auto* sem = qobject_cast<VistaIndisponivel*>(pagina->semSecoes());
    ASSERT_NE(sem, nullptr);
    EXPECT_EQ(sem->titulo()->text(), QStringLiteral("No Results for “petr”"));

    navegacao.definirBusca(QString());
    EXPECT_FALSE(pagina->temporizadorBusca().isActive());
    EXPECT_FALSE(feed.filtro().busca.has_value());
    passarEventos();
    EXPECT_EQ(pagina->lista()->ordem().size(), 3);

    // Leaving the page during the wait searches nothing.
    navegacao.definirBusca(QStringLiteral("vale"));
    pagina.reset();
    passarEventos();
    QTest::qWait(NoticiasPage::esperaBusca + 100);
    EXPECT_EQ(api->filtrosFeed.size(), 1);
}

TEST_F(NoticiasPageTest, EmptyListStatesTheFeedsLoadItsErrorAndTheFilter)
{
    struct Caso {
        bool carregando;
        bool erro;
        const char* busca;
        NoticiasPage::Sem esperado;
    } casos[] = {
        { true, true, "x", NoticiasPage::Sem::carregando },
        { false, true, "x", NoticiasPage::Sem::erro },
        { false, false, " ", NoticiasPage::Sem::busca }, // blanks are not trimmed here
        { false, false, "", NoticiasPage::Sem::filtro },
    };
    for (const Caso& c : casos) {
        FeedNoticias f;
        ServicoRoteirizado s;
        FiltroNoticias mercado;
        mercado.escopo = FiltroNoticias::Escopo::mercado;
        f.aplicar(mercado, s);
        if (!c.carregando)
            c.erro ? (void)s.feedR.falhar(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)))
                   : (void)s.feedR.responder(resposta({}, 0));
        passarEventos();
        EXPECT_EQ(NoticiasPage::semSecoesPara(f, QString::fromUtf8(c.busca)), c.esperado) << c.busca;
    }

    // The error's retry asks the same query again.
    comNoticias(resposta(varios(2), 2));
    abrirPagina();
    pagina->controles()->impacto()->segmentos().at(1)->click();
    api->feedR.falhar(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)));
    passarEventos();
    auto* erro = qobject_cast<ErroCarregamento*>(pagina->semSecoes());
    ASSERT_NE(erro, nullptr);
    EXPECT_EQ(erro->mensagem()->text(), QStringLiteral("Couldn’t load the news."));
    erro->botaoTentar()->click();
    ASSERT_EQ(api->filtrosFeed.size(), 2);
    EXPECT_EQ(api->filtrosFeed.last(), api->filtrosFeed.first());
    api->feedR.responder(resposta({}, 0));
    passarEventos();
    EXPECT_EQ(qobject_cast<VistaIndisponivel*>(pagina->semSecoes())->titulo()->text(),
        QStringLiteral("No news for this filter"));
}

TEST_F(NoticiasPageTest, ControlsChangeOneFieldOfTheQueryAndTheLastChangeWins)
{
    comNoticias(resposta(varios(2), 2));
    abrirPagina();
    ControlesNoticias& c = *pagina->controles();
    c.impacto()->segmentos().at(1)->click();
    ASSERT_EQ(api->filtrosFeed.size(), 1);
    EXPECT_EQ(api->filtrosFeed.last().impacto, QStringLiteral("alto"));
    passarEventos();
    EXPECT_TRUE(c.carregando()->isVisibleTo(&c));
    // The scope keeps the impact; a quicker answer to the older query is dropped.
    c.escopo()->segmentos().at(1)->click();
    ASSERT_EQ(api->filtrosFeed.size(), 2);
    EXPECT_EQ(api->filtrosFeed.last().escopo, FiltroNoticias::Escopo::mercado);
    EXPECT_EQ(api->filtrosFeed.last().impacto, QStringLiteral("alto"));
    api->feedR.responderNova(resposta(varios(1, "novo"), 1));
    api->feedR.responder(resposta(varios(3, "velho"), 3));
    passarEventos();
    EXPECT_EQ(ids(pagina->lista()->ordem()), textos({ "novo0" }));
    EXPECT_FALSE(pagina->controles()->carregando()->isVisibleTo(&c));

    // An impact other than "alto" shows "All", and "All" clears it.
    FiltroNoticias medio = feed.filtro();
    medio.impacto = QStringLiteral("medio");
    feed.aplicar(medio, store->service());
    api->feedR.responder(resposta({}, 0));
    passarEventos();
    EXPECT_EQ(c.impacto()->atual(), QStringLiteral("todos"));
    c.impacto()->segmentos().at(0)->click();
    EXPECT_FALSE(feed.filtro().impacto.has_value());

    // The ticker chip holds the ticker as the filter does.
    FiltroNoticias comTicker = feed.filtro();
    comTicker.ticker = QStringLiteral("petr4");
    feed.aplicar(comTicker, store->service());
    passarEventos();
    EXPECT_EQ(c.chipTicker()->text(), QStringLiteral("petr4"));
    c.chipTicker()->click();
    EXPECT_FALSE(feed.filtro().ticker.has_value());
    EXPECT_EQ(feed.filtro().escopo, FiltroNoticias::Escopo::mercado);
}

TEST_F(NoticiasPageTest, ArrowsReturnAndEscapeActOnTheSelection)
{
    QList<Artigo> artigos = varios(3);
    artigos[1].urlServidor = QStringLiteral("javascript:alert(1)");
    artigos[1].url_canonica.reset();
    comNoticias(resposta(artigos, 3));
    abrirPagina();
    tecla(Qt::Key_Down);
    EXPECT_EQ(escolhida(), QStringLiteral("a0"));
    tecla(Qt::Key_Right);
    EXPECT_EQ(escolhida(), QStringLiteral("a1"));
    // No web link: Return opens nothing and goes on.
    QKeyEvent retorno(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pagina->rolagem(), &retorno);
    EXPECT_TRUE(abertos.isEmpty());
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(escolhida(), QStringLiteral("a2"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(abertos, QList<QUrl>({ QUrl(QStringLiteral("https://example.com/a2")) }));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(escolhida(), std::nullopt);
    tecla(Qt::Key_Up);
    EXPECT_EQ(escolhida(), QStringLiteral("a2"));
    EXPECT_TRUE(pagina->lista()->linha(QStringLiteral("a2"))->opcoes().selecionada);

    // The rule alone.
    EXPECT_EQ(NoticiasPage::vizinho({}, std::nullopt, 1), std::nullopt);
    EXPECT_EQ(NoticiasPage::vizinho(artigos, QStringLiteral("a0"), -1), 0);
    EXPECT_EQ(NoticiasPage::vizinho(artigos, QStringLiteral("fora"), -1), 2);
}

// Kept out of sight while another page is on show, the page keeps its own
// selection: brought up to date there (as the window's preparation does) it
// still marks the chosen row, and a switch between other pages asks it for
// nothing.
TEST_F(NoticiasPageTest, OutOfSightItKeepsItsOwnSelection)
{
    comNoticias(resposta(varios(3), 3));
    abrirPagina();
    navegacao.selecionar(ContextoInspector::noticia(pagina->lista()->ordem().at(1)));
    passarEventos();
    ASSERT_EQ(escolhida(), QStringLiteral("a1"));

    pagina->hide();
    Adiado::adormecer(pagina.get());
    navegacao.ir(Pagina::resumo);
    passarEventos();
    EXPECT_EQ(escolhida(), QStringLiteral("a1"));
    // What waited runs now, with Overview on show.
    Adiado::acordar(pagina.get());
    Adiado::adormecer(pagina.get());
    EXPECT_TRUE(pagina->lista()->estado().selecionada == QStringLiteral("a1"));
    navegacao.ir(Pagina::avisos);
    navegacao.ir(Pagina::noticias);
    Adiado::acordar(pagina.get());
    pagina->show();
    passarEventos();
    EXPECT_EQ(escolhida(), QStringLiteral("a1"));
    EXPECT_TRUE(pagina->lista()->linha(QStringLiteral("a1"))->opcoes().selecionada);
}

TEST_F(NoticiasPageTest, AClickChoosesAgainClearsADoubleClickOpens)
{
    comNoticias(resposta(varios(2), 2));
    abrirPagina();
    LinhaNoticia* linha = pagina->lista()->linha(QStringLiteral("a1"));
    ASSERT_NE(linha, nullptr);
    QTest::mouseClick(linha, Qt::LeftButton, Qt::NoModifier, linha->rect().center());
    passarEventos();
    EXPECT_EQ(escolhida(), QStringLiteral("a1"));
    linha = pagina->lista()->linha(QStringLiteral("a1"));
    EXPECT_TRUE(linha->opcoes().selecionada);
    QTest::mouseClick(linha, Qt::LeftButton, Qt::NoModifier, linha->rect().center());
    passarEventos();
    EXPECT_EQ(escolhida(), std::nullopt);

    // A double click as the window system delivers it: a click, then a
    // press, the double click and a release that is no second click.
    linha = pagina->lista()->linha(QStringLiteral("a0"));
    const QPoint meio = linha->rect().center();
    QTest::mouseClick(linha, Qt::LeftButton, Qt::NoModifier, meio);
    QTest::mousePress(linha, Qt::LeftButton, Qt::NoModifier, meio);
    QTest::mouseDClick(linha, Qt::LeftButton, Qt::NoModifier, meio);
    QTest::mouseRelease(linha, Qt::LeftButton, Qt::NoModifier, meio);
    passarEventos();
    EXPECT_EQ(abertos, QList<QUrl>({ QUrl(QStringLiteral("https://example.com/a0")) }));
    EXPECT_EQ(escolhida(), QStringLiteral("a0"));
}

TEST_F(NoticiasPageTest, AHostileTitleStaysTextAndAHostileLinkNeverOpens)
{
    Artigo a = artigo("x", "2026-03-06T12:00:00Z");
    a.titulo = QStringLiteral("<img src=x onerror=alert(1)> &#60;b&#62;Petrobras&#60;/b&#62;");
    a.urlServidor = QStringLiteral("file:///etc/passwd");
    a.url_canonica = QStringLiteral("http:///semhost/fato.pdf");
    a.fato_relevante = true;
    a.categoria = QStringLiteral("cvm");
    comNoticias(resposta({ a }, 1));
    abrirPagina();
    LinhaNoticia* linha = pagina->lista()->linha(QStringLiteral("x"));
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->manchete(), QStringLiteral("<img src=x onerror=alert(1)> <b>Petrobras</b>"));
    EXPECT_TRUE(linha->accessibleName().contains(QStringLiteral("<b>Petrobras</b>")));
    for (QLabel* l : pagina->findChildren<QLabel*>())
        EXPECT_NE(l->textFormat(), Qt::RichText) << l->text().toStdString();

    QMenu* menu = pagina->lista()->menuPara(a, pagina.get());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Open the Document (PDF)"));
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    delete menu;
    QTest::mouseDClick(linha, Qt::LeftButton, Qt::NoModifier, linha->rect().center());
    tecla(Qt::Key_Return);
    EXPECT_TRUE(abertos.isEmpty());

    Artigo comum = artigo("y", "2026-03-06T12:00:00Z");
    QMenu* outro = pagina->lista()->menuPara(comum, pagina.get());
    EXPECT_EQ(outro->actions().first()->text(), QStringLiteral("Open Article"));
    outro->actions().first()->trigger();
    EXPECT_EQ(abertos, QList<QUrl>({ QUrl(QStringLiteral("https://example.com/y")) }));
    delete outro;
}

TEST_F(NoticiasPageTest, UnreadNewsShowAsNewOnTheVisitThatMarksThemRead)
{
    comNoticias(resposta(varios(3), 3));
    api->naoLidasR = Roteiro<QList<NotificacoesResposta::Notificacao>> {};
    abrirPagina();
    NotificacoesResposta::Notificacao n;
    n.id = Json::TextoOuNumero { QStringLiteral("n1") };
    n.artigo_id = Json::TextoOuNumero { QStringLiteral("a1") };
    ASSERT_TRUE(api->naoLidasR.responder(QList<NotificacoesResposta::Notificacao> { n }));
    passarEventos();
    ASSERT_TRUE(api->naoLidasR.responder(QList<NotificacoesResposta::Notificacao> {}));
    passarEventos();
    EXPECT_EQ(pagina->novas(), QSet<QString>({ QStringLiteral("a1") }));
    EXPECT_TRUE(pagina->lista()->linha(QStringLiteral("a1"))->opcoes().nova);
    EXPECT_FALSE(pagina->lista()->linha(QStringLiteral("a0"))->opcoes().nova);

    api->naoLidasR.sempre(QList<NotificacoesResposta::Notificacao> {});
    pagina.reset();
    abrirPagina();
    EXPECT_TRUE(pagina->novas().isEmpty());
    EXPECT_FALSE(pagina->lista()->linha(QStringLiteral("a1"))->opcoes().nova);
}

TEST_F(NoticiasPageTest, EachAppearanceAsksForTheWeeksSummary)
{
    comNoticias(resposta(varios(1), 1));
    const qsizetype antes = api->resumoDias.size();
    abrirPagina();
    ASSERT_EQ(api->resumoDias.size(), antes + 1);
    EXPECT_EQ(api->resumoDias.last(), 7);
}

// Rows not made are placed by a height kept per headline and per row: each
// step must leave the place of a row equal to the height the made row lays
// itself out at, or the rows overlap once made. (The list shows no amount,
// so hiding values changes nothing in it.)
TEST_F(NoticiasPageTest, KeptRowHeightsFollowTheHeadlineTheWidthAndTheRowsOptions)
{
    ListaNoticias lista(relogio.relogio(), [](const QUrl&) { return true; });
    Artigo a = artigo("x", "2026-03-06T12:00:00Z", nullptr);
    ListaNoticias::Estado estado;
    estado.grupos = { NoticiasCalc::Secao { QStringLiteral("Today"), { a } } };
    const auto colocar = [&](int largura) {
        lista.definir(estado);
        lista.resize(largura, lista.heightForWidth(largura));
        lista.show();
        passarEventos();
        const QRect lugar = lista.retanguloDe(QStringLiteral("x"));
        LinhaNoticia* feita = lista.linha(QStringLiteral("x"));
        EXPECT_NE(feita, nullptr);
        if (feita) {
            EXPECT_EQ(lugar.height(), feita->heightForWidth(lugar.width())) << largura;
        }
        return lugar.height();
    };

    const int curta = colocar(900);
    // The same article with a headline of two lines at this width.
    a.titulo = QStringLiteral("Petrobras anuncia dividendos extraordinários e revisa o plano de investimentos "
                              "para os próximos cinco anos, com foco em exploração e produção no pré-sal");
    estado.grupos[0].artigos[0] = a;
    const int longa = colocar(900);
    EXPECT_GT(longa, curta);
    // Wide enough, the same headline takes one line again.
    EXPECT_LT(colocar(4000), longa);
    // No tag, then "New": the top line grows to the tag's height.
    const int semTag = colocar(900);
    estado.novas = { QStringLiteral("x") };
    EXPECT_NE(colocar(900), semTag);
    // And its headline comes back short.
    a.titulo = QStringLiteral("Curta");
    estado.grupos[0].artigos[0] = a;
    estado.novas.clear();
    EXPECT_EQ(colocar(900), curta);
}

// Rows made near the screen are kept a while after it leaves them: a new
// width must reach them as well as the rows on screen.
TEST_F(NoticiasPageTest, EveryMadeRowFollowsTheListsWidthAsItGrowsAndShrinks)
{
    ListaNoticias lista(relogio.relogio(), [](const QUrl&) { return true; });
    ListaNoticias::Estado estado;
    estado.grupos = { NoticiasCalc::Secao { QStringLiteral("Today"), varios(80) } };
    lista.definir(estado);
    const auto largura = [&](int l) {
        lista.resize(l, lista.heightForWidth(l));
        passarEventos();
    };
    largura(900);
    lista.show();
    // The screen at the top, then scrolled down past some made rows.
    lista.definirVisivel(QRect(0, 0, 900, 600));
    lista.definirVisivel(QRect(0, 1200, 900, 600));
    passarEventos();
    for (int l : { 600, 1100, 700 }) {
        largura(l);
        ASSERT_FALSE(lista.linhasFeitas().isEmpty());
        for (LinhaNoticia* linha : lista.linhasFeitas())
            EXPECT_EQ(linha->geometry(), lista.retanguloDe(linha->artigo().identificador()))
                << l << " " << linha->artigo().identificador().toStdString();
    }
}

// The sections are kept between redraws: new articles, another grouping and
// another day make them again.
TEST_F(NoticiasPageTest, KeptSectionsFollowTheArticlesTheGroupingAndTheDay)
{
    comNoticias(resposta({ artigo("p1", "2026-03-06T12:00:00Z", "PETR4") }, 1));
    abrirPagina();
    EXPECT_EQ(titulosDe(*pagina->lista()), textos({ "TODAY" }));

    // Past midnight in São Paulo: today's article is yesterday's.
    relogio.definir(QDateTime(QDate(2026, 3, 7), QTime(12, 0), Qt::UTC));
    navegacao.selecionar(NavegacaoJanela::Contexto::noticia(artigo("p1", "2026-03-06T12:00:00Z", "PETR4")));
    passarEventos();
    EXPECT_EQ(titulosDe(*pagina->lista()), textos({ "YESTERDAY" }));

    pagina->controles()->agrupamento()->segmentos().at(1)->click();
    passarEventos();
    EXPECT_EQ(titulosDe(*pagina->lista()), textos({ "PETR4" }));

    comNoticias(resposta({ artigo("v1", "2026-03-07T12:00:00Z", "VALE3") }, 1));
    passarEventos();
    EXPECT_EQ(titulosDe(*pagina->lista()), textos({ "VALE3" }));
}
