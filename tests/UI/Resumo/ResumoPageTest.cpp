#include "Resumo/ResumoPage.h"

#include "ApoioResumo.h"
#include "Componentes/Adiado.h"
#include "Componentes/BarraAlocacao.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/ColunasProporcionais.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/Secao.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/VazioCarteira.h"
#include "Resumo/AlocacaoComMeta.h"
#include "Resumo/LinhaMercado.h"
#include "Resumo/PalcoResumo.h"
#include "Resumo/PesouHoje.h"
#include "Store/FixtureCarteiraService.h"

#include <QLabel>

namespace {

Mercado mercado(double selic)
{
    Mercado m;
    m.selic = selic;
    m.dolar = 5.2;
    return m;
}

TopMovimentosResposta movers(std::initializer_list<std::pair<const char*, double>> lista)
{
    TopMovimentosResposta r;
    for (const auto& [t, d] : lista)
        r.tickers.append({ QString::fromLatin1(t), QStringLiteral("Company %1").arg(QString::fromLatin1(t)),
            d, std::nullopt });
    return r;
}

QStringList textos(const QList<QAbstractButton*>& linhas)
{
    QStringList r;
    for (QAbstractButton* b : linhas)
        r.append(b->text());
    return r;
}

} // namespace

class ResumoPageTest : public FixturaResumo {
protected:
    ~ResumoPageTest() override { pagina.reset(); }

    ResumoPage& abrirPagina(int largura = 1100)
    {
        pagina = std::make_unique<ResumoPage>(*store, navegacao, padroes, desktop);
        pagina->resize(largura, 900);
        pagina->show();
        passarEventos();
        return *pagina;
    }

    // The day's portfolio of an account whose profile has `nome`, loaded,
    // and the page open on it.
    ResumoPage& abrirComNome(const QString& nome)
    {
        criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
        PerfilConta perfil;
        perfil.nome = nome;
        api->perfilR.sempre(perfil);
        recarregar();
        return abrirPagina();
    }

    std::unique_ptr<ResumoPage> pagina;
};

TEST_F(ResumoPageTest, PlaceholdersWhileTheFirstLoadRunsThenTheErrorAndItsRetryThenTheEmptyPortfolio)
{
    storeEsperando();
    ResumoPage& p = abrirPagina();
    EXPECT_EQ(p.estado(), ResumoPage::Estado::carregando);
    auto* esqueleto = p.vista()->findChild<EsqueletoLinhas*>();
    ASSERT_NE(esqueleto, nullptr);
    EXPECT_EQ(esqueleto->linhas(), 8);

    api->carteiraR.falhar(ApiErro::http(500, QStringLiteral("The server is down.")));
    ESPERAR_IGUAL(p.estado(), ResumoPage::Estado::erro);
    auto* erro = qobject_cast<ErroCarregamento*>(p.vista());
    ASSERT_NE(erro, nullptr);
    EXPECT_FALSE(erro->compacto());
    EXPECT_EQ(erro->mensagem()->text(), store->erroSemCarteira());

    // Try Again loads again; a portfolio without positions is the empty state.
    erro->botaoTentar()->click();
    EXPECT_EQ(api->carteiraR.chamadas(), 2);
    api->carteiraR.responder(CarteiraResposta {});
    ESPERAR_IGUAL(p.estado(), ResumoPage::Estado::vazio);
    EXPECT_NE(qobject_cast<VazioCarteira*>(p.vista()), nullptr);
    // No market read outside the content.
    EXPECT_EQ(api->mercadoR.chamadas(), 0);
}

TEST_F(ResumoPageTest, TheContentAndItsMarketStripWhichIsFetchedAgainAfterEachRefresh)
{
    ResumoPage& p = abrirComNome(QStringLiteral("  Ana Maria "));
    ASSERT_EQ(p.estado(), ResumoPage::Estado::conteudo);
    EXPECT_TRUE(p.saudacao()->text().endsWith(QStringLiteral(", Ana")));
    EXPECT_EQ(p.data()->text(), ResumoPage::linhaData(relogio.agora(), store->atualizadoEm()));
    EXPECT_TRUE(p.data()->text().endsWith(QStringLiteral(" · updated just now")));
    EXPECT_EQ(p.palco()->textosAtuais().ativos, QStringLiteral("7"));
    // The amount is read whole, with its cents; the key numbers by label and value.
    EXPECT_EQ(nomeAcessivel(p.palco()->findChild<ValorProtagonista*>()), QStringLiteral("R$ 16.900,00"));
    EXPECT_EQ(p.palco()->numeros().size(), 4);

    // The strip takes no room until its figures come.
    EXPECT_EQ(api->mercadoR.chamadas(), 1);
    EXPECT_FALSE(p.mercado()->isVisible());
    api->mercadoR.responder(mercado(14.9));
    ESPERAR_QUE(p.mercado()->isVisible());
    EXPECT_TRUE(p.mercado()->linha()->accessibleName().startsWith(QStringLiteral("Selic\u00A014,90%")));

    // A refresh asks again, dropping the request still on its way; a failed
    // answer hides the strip rather than keeping the older figures.
    recarregar();
    EXPECT_EQ(api->mercadoR.chamadas(), 2);
    recarregar();
    EXPECT_EQ(api->mercadoR.chamadas(), 3);
    EXPECT_EQ(api->mercadoR.esperando(), 1);
    api->mercadoR.falhar(ApiErro::http(503));
    ESPERAR_QUE(!p.mercado()->isVisible());
    EXPECT_EQ(p.mercado()->mercado(), std::nullopt);
}

// The market strip sits beside the greeting at the trailing edge while
// both fit a row, and under it at the leading edge otherwise, growing and
// shrinking; the header never asks for more than the page's width.
TEST_F(ResumoPageTest, TheMarketStripGoesUnderTheGreetingInANarrowPage)
{
    // A long first name makes a wide greeting.
    ResumoPage& p = abrirComNome(QStringLiteral("Maximiliana"));
    api->mercadoR.responder(mercado(14.9));
    ESPERAR_QUE(p.mercado()->isVisible());
    for (int largura : { 1100, 460, 800, 460, 1100 }) {
        p.resize(largura, 900);
        passarEventos();
        passarEventos();
        const QRect saudacao(p.saudacao()->mapTo(&p, QPoint(0, 0)), p.saudacao()->size());
        const QRect faixa(p.mercado()->mapTo(&p, QPoint(0, 0)), p.mercado()->size());
        const bool aoLado = faixa.left() > saudacao.right();
        EXPECT_TRUE(aoLado || faixa.top() > p.data()->mapTo(&p, QPoint(0, p.data()->height())).y()) << largura;
        EXPECT_EQ(p.mercado()->linha()->alignment() & Qt::AlignHorizontal_Mask,
            aoLado ? Qt::AlignRight : Qt::AlignLeft)
            << largura;
        EXPECT_LE(faixa.right(), p.width()) << largura;
        EXPECT_EQ(aoLado, largura >= 800) << largura;
    }
}

TEST_F(ResumoPageTest, ArrowsWalkTheClassesFromTheHeaviestAndEscapeClearsTheSelection)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    navegacao.ir(Pagina::resumo);
    ResumoPage& p = abrirPagina();
    const auto classe = [&] { return AlocacaoComMeta::classeSelecionada(navegacao); };
    EXPECT_EQ(p.focusPolicy(), Qt::StrongFocus);

    tecla(&p, Qt::Key_Left);
    EXPECT_EQ(classe(), std::nullopt);
    // Stocks 8.400, fixed income 6.000, REITs 2.500.
    tecla(&p, Qt::Key_Down);
    EXPECT_EQ(classe(), QStringLiteral("Ações"));
    tecla(&p, Qt::Key_Right);
    EXPECT_EQ(classe(), QStringLiteral("Renda Fixa"));
    tecla(&p, Qt::Key_Right);
    tecla(&p, Qt::Key_Right);
    EXPECT_EQ(classe(), QStringLiteral("FIIs"));
    tecla(&p, Qt::Key_Up);
    EXPECT_EQ(classe(), QStringLiteral("Renda Fixa"));
    tecla(&p, Qt::Key_Escape);
    EXPECT_EQ(navegacao.contexto(), std::nullopt);
}

TEST_F(ResumoPageTest, TheTwoCardsStandSideBySideFrom720PointsAndStackBelow)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    ResumoPage& p = abrirPagina(1100);
    const auto lado = [&] { return ColunasProporcionais::emColunas(p.colunas()->width(), 720); };
    ASSERT_TRUE(lado());
    const QList<int> larguras = ColunasProporcionais::larguras(p.colunas()->width(), { 3, 2 }, 2);
    ASSERT_EQ(larguras.size(), 2);
    const int esquerda = larguras.at(0);
    const int direita = larguras.at(1);
    EXPECT_EQ(p.pesou()->geometry(), QRect(0, 0, esquerda, p.colunas()->height()));
    EXPECT_EQ(p.alocacao()->geometry(), QRect(esquerda + 16, 0, direita, p.colunas()->height()));

    p.resize(700, 900);
    passarEventos();
    ASSERT_FALSE(lado());
    EXPECT_EQ(p.pesou()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(p.pesou()->width(), p.colunas()->width());
    EXPECT_EQ(p.alocacao()->y(), p.pesou()->height() + 16);
}

TEST_F(ResumoPageTest, TheMoversListTheFiveHeaviestAndTheirRowsSelectAndClear)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    navegacao.ir(Pagina::resumo);
    ResumoPage& p = abrirPagina();
    PesouHoje* c = p.pesou();
    EXPECT_EQ(c->titulo()->text(), QStringLiteral("What weighed most today"));
    EXPECT_EQ(c->escopo(), PesouHoje::Escopo::carteira);
    // Six positions moved; the five that weighed most, by their amount (a
    // move under half a real counts in no direction).
    EXPECT_EQ(textos(c->linhas()),
        (QStringList { QStringLiteral("VALE3"), QStringLiteral("PETR4"), QStringLiteral("HGLG11"),
            QStringLiteral("MXRF11"), QStringLiteral("ITUB4") }));
    EXPECT_EQ(c->contagem()->text(), QStringLiteral("4 up · 2 down"));
    auto* primeira = qobject_cast<LinhaImpacto*>(c->linhas().first());
    ASSERT_NE(primeira, nullptr);
    // The largest reaches the end of its half: the scale is its own amount.
    EXPECT_DOUBLE_EQ(primeira->escala(), std::abs(primeira->barra().impacto));
    EXPECT_TRUE(nomeAcessivel(primeira).startsWith(QStringLiteral("VALE3, weight ")));
    EXPECT_EQ(primeira->toolTip(), QStringLiteral("In your portfolio: show in the inspector"));

    clicarEm(primeira);
    EXPECT_EQ(navegacao.contexto(), NavegacaoJanela::Contexto::ativo(QStringLiteral("VALE3")));
    passarEventos();
    auto* selecionada = qobject_cast<LinhaImpacto*>(c->linhas().first());
    EXPECT_TRUE(selecionada->selecionada());
    clicarEm(selecionada);
    EXPECT_EQ(navegacao.contexto(), std::nullopt);

    c->verNaCarteira()->click();
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    EXPECT_EQ(navegacao.contexto(), std::nullopt);
}

// The card's title after a session ("What weighed most in the 17/12
// session") is longer than today's: beside the picker in a narrow card it
// wraps rather than lose its end.
TEST_F(ResumoPageTest, TheMoversTitleWrapsBesideThePickerInANarrowCard)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    navegacao.ir(Pagina::resumo);
    ResumoPage& p = abrirPagina();
    QLabel* titulo = p.pesou()->titulo();
    titulo->setText(QStringLiteral("What weighed most in the 17/12 session"));
    for (int largura : { 1100, 620, 460, 800 }) {
        p.resize(largura, 900);
        passarEventos();
        passarEventos();
        const int texto = titulo->fontMetrics().horizontalAdvance(titulo->text());
        const bool inteiro = texto <= titulo->contentsRect().width();
        EXPECT_TRUE(inteiro || (titulo->wordWrap() && titulo->height() >= titulo->heightForWidth(titulo->width())))
            << largura;
    }
}

TEST_F(ResumoPageTest, TheMarketScopeIsRememberedAndShowsTheFiveLargestMovesOfTheLastAnswer)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    navegacao.ir(Pagina::resumo);
    ResumoPage& p = abrirPagina();
    PesouHoje* c = p.pesou();
    EXPECT_EQ(api->topMovimentosR.chamadas(), 1);
    // Choosing the market asks nothing: it shows what the last fetch gave.
    c->seletor()->segmentos().at(1)->click();
    passarEventos();
    EXPECT_EQ(padroes.texto(PesouHoje::chave()), QStringLiteral("mercado"));
    EXPECT_EQ(api->topMovimentosR.chamadas(), 1);
    ASSERT_NE(c->vazio(), nullptr);
    EXPECT_EQ(c->vazio()->text(), QStringLiteral("No moves yet."));
    EXPECT_EQ(c->verNaCarteira(), nullptr);

    TopMovimentosResposta r = movers({ { "AAAA3", 3.0 }, { "VALE3", -4.1 }, { "CCCC3", 1.0 },
        { "DDDD3", 2.0 }, { "EEEE3", -0.2 }, { "FFFF3", 0.1 }, { "GGGG3", 5.5 }, { "HHHH3", -1.5 } });
    r.stale = true;
    r.updated_at = QStringLiteral("2026-03-05T20:10:00Z");
    api->topMovimentosR.responder(r);
    ESPERAR_IGUAL(c->linhas().size(), qsizetype(5));
    EXPECT_EQ(textos(c->linhas()),
        (QStringList { QStringLiteral("GGGG3"), QStringLiteral("VALE3"), QStringLiteral("AAAA3"),
            QStringLiteral("DDDD3"), QStringLiteral("HHHH3") }));
    ASSERT_NE(c->legenda(), nullptr);
    EXPECT_EQ(c->legenda()->text(), QStringLiteral("Market on 5 mar"));
    // A held asset is marked and selectable; another only tells its name.
    auto* vale = qobject_cast<LinhaMovimentoMercado*>(c->linhas().at(1));
    auto* outro = qobject_cast<LinhaMovimentoMercado*>(c->linhas().at(0));
    EXPECT_TRUE(vale->naCarteira());
    EXPECT_EQ(vale->toolTip(), QStringLiteral("In your portfolio: show in the inspector"));
    EXPECT_FALSE(outro->naCarteira());
    EXPECT_EQ(outro->toolTip(), QStringLiteral("Company GGGG3"));
    clicarEm(outro);
    EXPECT_EQ(navegacao.contexto(), std::nullopt);
    clicarEm(vale);
    EXPECT_EQ(navegacao.contexto(), NavegacaoJanela::Contexto::ativo(QStringLiteral("VALE3")));

    // The next card reads the remembered scope.
    PesouHoje outroCartao(*store, navegacao, padroes);
    EXPECT_EQ(outroCartao.escopo(), PesouHoje::Escopo::mercado);
    EXPECT_EQ(outroCartao.seletor()->atual(), QStringLiteral("mercado"));
}

TEST_F(ResumoPageTest, ARefreshAsksForTheMoversAgainAndTheAnswerToTheOlderRequestNeverShows)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    padroes.definirTexto(PesouHoje::chave(), QStringLiteral("mercado"));
    ResumoPage& p = abrirPagina();
    PesouHoje* c = p.pesou();
    api->topMovimentosR.responder(movers({ { "AAAA3", 1.0 } }));
    ESPERAR_IGUAL(c->linhas().size(), qsizetype(1));

    // Two refreshes while the first of their requests is still out.
    recarregar();
    recarregar();
    EXPECT_EQ(api->topMovimentosR.chamadas(), 3);
    EXPECT_EQ(api->topMovimentosR.esperando(), 1);
    api->topMovimentosR.responder(movers({ { "BBBB3", 2.0 }, { "CCCC3", -1.0 } }));
    ESPERAR_IGUAL(c->linhas().size(), qsizetype(2));
    EXPECT_EQ(c->linhas().first()->text(), QStringLiteral("BBBB3"));
    // A failure later keeps the list it had; fresh data carries no caption.
    recarregar();
    api->topMovimentosR.falhar(ApiErro::http(500));
    passarEventos();
    EXPECT_EQ(c->linhas().size(), 2);
    EXPECT_EQ(c->legenda(), nullptr);
}

TEST_F(ResumoPageTest, TheAllocationAgainstTheGoalAndWithoutOne)
{
    CarteiraResposta c
        = Posicao::carteira({ posicao("PETR4", "Ações", 620), posicao("HGLG11", "FIIs", 380) });
    criarStore(CarteiraStore::Modo::conta, c);
    MetasCarteira metas;
    metas.alocacao = QMap<QString, qint64> { { QStringLiteral("Ações"), 50 }, { QStringLiteral("FIIs"), 30 },
        { QStringLiteral("Renda Fixa"), 20 } };
    api->metasR.sempre(metas);
    recarregar();
    navegacao.ir(Pagina::resumo);
    ResumoPage& p = abrirPagina();
    AlocacaoComMeta* a = p.alocacao();
    ASSERT_EQ(a->linhas().size(), 3);
    QStringList linhas;
    for (LinhaAlocacao* l : a->linhas())
        linhas.append(l->modelo().classe + QLatin1Char(' ') + l->modelo().desvio.value_or(QString()));
    EXPECT_EQ(linhas,
        (QStringList {
            QStringLiteral("Ações +12"), QStringLiteral("FIIs +8"), QStringLiteral("Renda Fixa −20") }));
    EXPECT_EQ(nomeAcessivel(a->linhas().first()), QStringLiteral("Stocks: 62%, goal 50%"));
    ASSERT_NE(a->rotuloNota(), nullptr);
    EXPECT_EQ(a->definirMeta(), nullptr);

    clicarEm(a->linhas().at(1));
    EXPECT_EQ(navegacao.contexto(), NavegacaoJanela::Contexto::classe(QStringLiteral("FIIs")));
    passarEventos();
    EXPECT_TRUE(a->linhas().at(1)->selecionada());
    clicarEm(a->linhas().at(1));
    EXPECT_EQ(navegacao.contexto(), std::nullopt);

    // Without a goal: the plain bar and the invitation to set one.
    api->metasR.sempre(MetasCarteira {});
    recarregar();
    ASSERT_NE(a->barraSemMeta(), nullptr);
    EXPECT_EQ(a->rotuloNota(), nullptr);
    ASSERT_NE(a->definirMeta(), nullptr);
    a->definirMeta()->click();
    ASSERT_TRUE(navegacao.folha().has_value());
    EXPECT_EQ(*navegacao.folha(), Folha::metas(AbaMetas::alocacao));
    a->cabecalho()->acao()->click();
    EXPECT_EQ(navegacao.pagina(), Pagina::patrimonio);
}

// Built out of sight while Portfolio shows an asset (as the window prepares
// its pages), then away on Portfolio and back: the cards show the Overview's
// own selection and keep the rows they had. Rows built again on the way back
// were shown unlaid for a frame, on every return.
TEST_F(ResumoPageTest, TheCardsShowTheOverviewsOwnSelectionAndKeepTheirRowsAcrossVisits)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    MetasCarteira metas;
    metas.alocacao = QMap<QString, qint64> { { QStringLiteral("Ações"), 60 }, { QStringLiteral("FIIs"), 40 } };
    api->metasR.sempre(metas);
    recarregar();
    navegacao.ir(Pagina::carteira);
    navegacao.definirTickerSelecionado(QStringLiteral("VALE3"));
    pagina = std::make_unique<ResumoPage>(*store, navegacao, padroes, desktop);
    pagina->resize(1100, 900);
    Adiado::adormecer(pagina.get());
    passarEventos();
    ResumoPage& p = *pagina;
    const QList<QAbstractButton*> movimentos = p.pesou()->linhas();
    const QList<LinhaAlocacao*> classes = p.alocacao()->linhas();
    ASSERT_FALSE(movimentos.isEmpty());
    ASSERT_FALSE(classes.isEmpty());
    const auto primeira = [&] { return qobject_cast<LinhaImpacto*>(p.pesou()->linhas().first()); };
    ASSERT_EQ(primeira()->barra().ticker, QStringLiteral("VALE3"));
    EXPECT_FALSE(primeira()->selecionada());

    const auto visitar = [&] {
        navegacao.ir(Pagina::resumo);
        Adiado::acordar(&p);
        p.show();
        passarEventos();
    };
    visitar();
    EXPECT_EQ(p.pesou()->linhas(), movimentos);
    EXPECT_EQ(p.alocacao()->linhas(), classes);
    // Left as the window's stack leaves a page: hidden and asleep.
    p.hide();
    Adiado::adormecer(&p);
    navegacao.ir(Pagina::carteira);
    passarEventos();
    visitar();
    EXPECT_EQ(p.pesou()->linhas(), movimentos);
    EXPECT_EQ(p.alocacao()->linhas(), classes);

    // A selection made on the Overview shows in the card it belongs to, and
    // leaves the other's.
    clicarEm(primeira());
    passarEventos();
    EXPECT_TRUE(primeira()->selecionada());
    EXPECT_EQ(p.alocacao()->linhas(), classes);
    clicarEm(p.alocacao()->linhas().first());
    passarEventos();
    EXPECT_TRUE(p.alocacao()->linhas().first()->selecionada());
    EXPECT_FALSE(primeira()->selecionada());
}

TEST(ResumoPageDemo, TheDemoShowsTheWholeOverview)
{
    RelogioTeste relogio(QDateTime(QDate(2026, 11, 17), QTime(16, 0), Qt::UTC));
    Padroes padroes;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    AjustesDesktopFixos desktop;
    desktop.definirReduzirMovimento(true);
    const auto fabrica = [&] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    CarteiraStore store(fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
        relogio.relogio(), fabrica);
    ASSERT_TRUE(esperar(store.carregar()).ok());
    ResumoPage p(store, navegacao, padroes, desktop);
    p.resize(1100, 900);
    p.show();
    ESPERAR_QUE(p.mercado() && p.mercado()->isVisible());
    ASSERT_EQ(p.estado(), ResumoPage::Estado::conteudo);
    EXPECT_EQ(p.palco()->textosAtuais().ativos, QString::number(store.carteira().ativos.size()));
    EXPECT_FALSE(p.pesou()->linhas().isEmpty());
    EXPECT_LE(p.pesou()->linhas().size(), 5);
    EXPECT_FALSE(p.alocacao()->linhas().isEmpty());
    // The demo's market figures carry one figure from an earlier day.
    EXPECT_TRUE(p.mercado()->linha()->accessibleName().contains(QStringLiteral("(")));
}
