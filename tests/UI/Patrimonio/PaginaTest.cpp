#include "ApoioComponentes.h"
#include "Calculos/Resumo.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/VazioCarteira.h"
#include "Enquadramento.h"
#include "FixturaPatrimonio.h"
#include "LocalPadrao.h"
#include "Patrimonio/CartaoAlocacaoMeta.h"
#include "Patrimonio/CartaoComparacao.h"
#include "Patrimonio/CartaoEvolucao.h"
#include "Patrimonio/CartaoIsentometro.h"
#include "Patrimonio/CartaoMetaPatrimonio.h"
#include "Patrimonio/CartoesExposicao.h"
#include "Patrimonio/CartoesLiquidez.h"
#include "Patrimonio/ComposicaoView.h"
#include "Patrimonio/GraficoMeses.h"
#include "Patrimonio/InspectorPatrimonio.h"
#include "Patrimonio/PalcoPatrimonio.h"
#include "Patrimonio/PatrimonioPage.h"
#include "Patrimonio/TabelaRentabilidade.h"
#include "Ponteiro.h"
#include "ServicoRoteirizado.h"
#include "Store/FixtureCarteiraService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace PaginaTest {

const ContextoInspector::Mes* mesSelecionado(const NavegacaoJanela& n)
{
    const std::optional<ContextoInspector> c = n.contexto();
    return c ? c->como<ContextoInspector::Mes>() : nullptr;
}

QStringList textosVisiveis(const QWidget& w)
{
    QStringList r;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w))
            r.append(l->text());
    return r;
}

// The page over a store whose loads the test scripts.
class PaginaEstados : public ::testing::Test {
protected:
    PaginaEstados()
    {
        desktop.definirReduzirMovimento(true);
        store = std::make_unique<CarteiraStore>(api, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes,
            relogio.relogio(), [] { return std::make_shared<ServicoRoteirizado>(false); });
        api->proventosR.sempre(ProventosResposta {});
        api->noticiasR.sempre(NoticiasResposta {});
        api->metasR.sempre(MetasCarteira {});
    }

    RelogioTeste relogio;
    Padroes padroes;
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    PatrimonioDados dados { padroes };
    std::shared_ptr<ServicoRoteirizado> api = std::make_shared<ServicoRoteirizado>(true);
    std::unique_ptr<CarteiraStore> store;
};

TEST_F(PaginaEstados, PlaceholderRowsThenTheErrorWithItsRetryThenTheEmptyPortfolio)
{
    using E = PatrimonioPage::Estado;
    PatrimonioPage pagina(*store, navegacao, dados, desktop);
    EXPECT_EQ(pagina.estadoAtual(), E::esqueleto);
    EXPECT_TRUE(pagina.findChild<EsqueletoLinhas*>());

    auto carga = store->carregar();
    passarEventos();
    EXPECT_EQ(pagina.estadoAtual(), E::esqueleto); // still loading
    api->carteiraR.falhar(ApiErro::http(500, std::nullopt, std::nullopt));
    static_cast<void>(esperar(carga)); // the failure shows on the page
    passarEventos();
    ASSERT_EQ(pagina.estadoAtual(), E::erro);
    ErroCarregamento* erro = pagina.findChild<ErroCarregamento*>();
    ASSERT_TRUE(erro);
    EXPECT_FALSE(erro->compacto());
    EXPECT_EQ(erro->mensagem()->text(), *store->erroSemCarteira());

    // The retry reloads the store; while it runs the rows come back.
    erro->botaoTentar()->click();
    passarEventos();
    EXPECT_EQ(pagina.estadoAtual(), E::esqueleto);
    EXPECT_EQ(api->carteiraR.chamadas(), 2);
    api->carteiraR.responder(CarteiraResposta {});
    esperarAte([&] { return pagina.estadoAtual() == E::vazia; });
    ASSERT_TRUE(pagina.findChild<VazioCarteira*>());
    pagina.findChild<VazioCarteira*>()->botao()->click();
    EXPECT_TRUE(navegacao.folha().has_value());

    // The first position turns the notice into the page.
    api->carteiraR.sempre(Amostras::carteira({ "PETR4" }));
    static_cast<void>(esperar(store->carregar()));
    esperarAte([&] { return pagina.estadoAtual() == E::carregada; });
    EXPECT_TRUE(pagina.pagina());
    EXPECT_EQ(PatrimonioPage::estado(true, false, true), E::vazia); // goals or an old error change nothing
}

class PaginaPatrimonioTeste : public FixturaPatrimonio {
protected:
    PatrimonioPage& abrir()
    {
        if (!store)
            criarStore();
        navegacao.definirPagina(Pagina::patrimonio);
        pagina = std::make_unique<PatrimonioPage>(*store, navegacao, dados, desktop);
        pagina->resize(1100, 900);
        pagina->show();
        passarEventos();
        // The sections below the first screen come once it is painted.
        if (pagina->pagina()) {
            EXPECT_TRUE(esperarAte([&] { return pagina->pagina()->composicao() != nullptr; }));
        }
        return *pagina;
    }

    PaginaPatrimonio& carregada() { return *pagina->pagina(); }

    std::unique_ptr<PatrimonioPage> pagina;
};

TEST_F(PaginaPatrimonioTeste, ThePeriodRestartsOnlyTheEvolutionTheGoalsOnlyTheComposition)
{
    abrir();
    ASSERT_TRUE(pagina->pagina());
    ASSERT_EQ(servico->evolucoes.quantos(), 1);
    ASSERT_EQ(servico->composicoes.quantos(), 1);
    EXPECT_EQ(servico->evolucoes.args(0).periodo, PeriodoEvolucao::doze);

    // The period: a new evolution, the composition keeps running.
    carregada().palco()->seletor()->segmentos().at(1)->click();
    passarEventos();
    ASSERT_EQ(servico->evolucoes.quantos(), 2);
    EXPECT_TRUE(servico->evolucoes.cancelado(0));
    EXPECT_EQ(servico->evolucoes.args(1).periodo, PeriodoEvolucao::vinteQuatro);
    EXPECT_EQ(servico->composicoes.quantos(), 1);
    EXPECT_FALSE(servico->composicoes.cancelado(0));

    // Other goals from a reload at the same instant: only the composition.
    servico->metasFixas.alocacao = { { QStringLiteral("Ações"), 100 } };
    EXPECT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    EXPECT_EQ(servico->evolucoes.quantos(), 2);
    ASSERT_EQ(servico->composicoes.quantos(), 2);
    EXPECT_TRUE(servico->composicoes.cancelado(0));
    EXPECT_TRUE(carregada().chaveComposicao().endsWith(QStringLiteral(R"([["Ações",100]])")));

    // A finished refresh later on: both start again.
    relogio.avancar(900);
    EXPECT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    EXPECT_EQ(servico->evolucoes.quantos(), 3);
    EXPECT_EQ(servico->composicoes.quantos(), 3);

    // Leaving the screen cancels what runs; coming back starts both afresh.
    pagina->hide();
    EXPECT_TRUE(servico->evolucoes.cancelado(2));
    EXPECT_TRUE(servico->composicoes.cancelado(2));
    pagina->show();
    passarEventos();
    EXPECT_EQ(servico->evolucoes.quantos(), 4);
    EXPECT_EQ(servico->composicoes.quantos(), 4);

    // Once both ended, leaving and coming back (the window keeps the page)
    // loads nothing again.
    responderEvolucao(3, AmostrasPatrimonio::evolucao(5));
    servico->composicoes.responder(3, AmostrasPatrimonio::composicao());
    passarEventos();
    const qsizetype evolucoes = servico->evolucoes.quantos();
    const qsizetype composicoes = servico->composicoes.quantos();
    pagina->hide();
    pagina->show();
    passarEventos();
    EXPECT_EQ(servico->evolucoes.quantos(), evolucoes);
    EXPECT_EQ(servico->composicoes.quantos(), composicoes);
    EXPECT_FALSE(servico->evolucoes.cancelado(3));
}

TEST_F(PaginaPatrimonioTeste, TheFirstScreenComesFirstTheSectionsBelowItOnceItIsPainted)
{
    criarStore();
    navegacao.definirPagina(Pagina::patrimonio);
    PatrimonioPage p(*store, navegacao, dados, desktop);
    ASSERT_TRUE(p.pagina());
    EXPECT_TRUE(p.pagina()->palco());
    EXPECT_TRUE(p.pagina()->evolucao());
    EXPECT_FALSE(p.pagina()->composicao());
    p.resize(1100, 900);
    p.show();
    ASSERT_TRUE(esperarAte([&] { return p.pagina()->composicao() != nullptr; }));
    EXPECT_TRUE(p.pagina()->tabela());
    EXPECT_TRUE(p.pagina()->comparacao());
    EXPECT_TRUE(p.pagina()->isentometro());
}

// Kept out of sight, the page asks nothing of the server until the window
// prepares it; prepared, it starts both loads and builds the sections below
// the first screen, so that showing it later starts and builds nothing.
TEST_F(PaginaPatrimonioTeste, PreparedOutOfSightItLoadsAndBuildsAheadOfItsFirstShowing)
{
    criarStore();
    navegacao.definirPagina(Pagina::patrimonio);
    PatrimonioPage p(*store, navegacao, dados, desktop);
    p.resize(1100, 900);
    passarEventos();
    ASSERT_TRUE(p.pagina());
    EXPECT_EQ(servico->evolucoes.quantos(), 0);
    EXPECT_EQ(servico->composicoes.quantos(), 0);
    EXPECT_EQ(servico->todos.quantos(), 0);
    EXPECT_FALSE(p.pagina()->composicao());

    // Ahead of the first load: the sections, and nothing asked of the server.
    p.adiantar();
    EXPECT_TRUE(p.pagina()->composicao() && p.pagina()->tabela() && p.pagina()->isentometro());
    EXPECT_EQ(servico->evolucoes.quantos(), 0);
    EXPECT_EQ(servico->composicoes.quantos(), 0);
    EXPECT_EQ(servico->todos.quantos(), 0);

    EXPECT_FALSE(p.prepararPasso());
    // The exemption card's transactions too.
    EXPECT_EQ(servico->todos.quantos(), 1);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(p.pagina()->composicao() && p.pagina()->tabela() && p.pagina()->comparacao()
        && p.pagina()->isentometro());
    ASSERT_EQ(servico->evolucoes.quantos(), 1);
    ASSERT_EQ(servico->composicoes.quantos(), 1);
    responderEvolucao(0, AmostrasPatrimonio::evolucao(5));
    servico->composicoes.responder(0, AmostrasPatrimonio::composicao());
    passarEventos();

    QPointer<ComposicaoView> composicao = p.pagina()->composicao();
    p.show();
    passarEventos();
    EXPECT_EQ(servico->evolucoes.quantos(), 1);
    EXPECT_EQ(servico->composicoes.quantos(), 1);
    EXPECT_EQ(servico->todos.quantos(), 1);
    EXPECT_FALSE(servico->evolucoes.cancelado(0));
    EXPECT_EQ(p.pagina()->composicao(), composicao.data());
}

TEST_F(PaginaPatrimonioTeste, ArrowsSelectMonthsAndEscapeClears)
{
    abrir();
    responderEvolucao(0, AmostrasPatrimonio::evolucao(5));
    ASSERT_EQ(dados.meses().size(), 5);
    PaginaPatrimonio& p = carregada();
    p.setFocus();

    QTest::keyClick(&p, Qt::Key_Left); // nothing selected: the latest month
    ASSERT_TRUE(mesSelecionado(navegacao));
    EXPECT_EQ(mesSelecionado(navegacao)->mes.mes, QStringLiteral("05/25"));
    EXPECT_EQ(mesSelecionado(navegacao)->aplicadoAnterior, 4000.0);
    QTest::keyClick(&p, Qt::Key_Up);
    EXPECT_EQ(mesSelecionado(navegacao)->mes.mes, QStringLiteral("04/25"));
    QTest::keyClick(&p, Qt::Key_Down);
    QTest::keyClick(&p, Qt::Key_Right);
    EXPECT_EQ(mesSelecionado(navegacao)->mes.mes, QStringLiteral("05/25"));

    // The chart and the returns table show the month selected here.
    passarEventos();
    EXPECT_EQ(p.evolucao()->grafico()->selecionado(), (Rentabilidade::ChaveMes { 2025, 5 }));
    int selecionadas = 0;
    for (const auto& l : p.tabela()->grade()->linhas())
        for (const auto& c : l.celulas)
            selecionadas += c.selecionado ? 1 : 0;
    EXPECT_EQ(selecionadas, 1);

    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_FALSE(navegacao.contexto());
    QTest::keyClick(&p, Qt::Key_Escape); // harmless with nothing selected
    EXPECT_FALSE(navegacao.contexto());
}

// The charts name the months in the user's locale; a benchmark curve
// missing from the comparison shows its "—" in the tertiary colour.
TEST_F(PaginaPatrimonioTeste, ChartMonthsInTheUsersLocaleAndMissingCurvesInTertiary)
{
    const struct Caso {
        QLocale local;
        const char* meses;
    } casos[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), "Jan,Mar,May,Jul,Sep,Nov" },
        { QLocale(QLocale::Portuguese, QLocale::Brazil), "jan,mar,mai,jul,set,nov" },
    };
    for (const Caso& c : casos) {
        const LocalPadrao local(c.local);
        SCOPED_TRACE(c.local.name().toStdString());
        pagina.reset();
        abrir();
        responderEvolucao(servico->evolucoes.quantos() - 1, AmostrasPatrimonio::evolucao(12));
        const auto rotulos = [](const GraficoMeses* g) {
            QStringList r;
            for (const GeometriaGrafico::MarcaMes& m : g->marcasMes())
                r.append(m.rotulo);
            return r.join(u',');
        };
        ASSERT_TRUE(carregada().comparacao()->grafico());
        EXPECT_EQ(rotulos(carregada().evolucao()->grafico()), QString::fromUtf8(c.meses));
        EXPECT_EQ(rotulos(carregada().comparacao()->grafico()), QString::fromUtf8(c.meses));
    }

    // No indices came: CDI, IPCA and Ibovespa say "—", quieter than their names.
    int tracos = 0;
    for (const QLabel* l : carregada().comparacao()->findChildren<QLabel*>()) {
        if (l->text() != QStringLiteral("—"))
            continue;
        ++tracos;
        const QColor cor = l->palette().color(l->foregroundRole());
        EXPECT_EQ(cor, PrimeiroPlano::terciario(*l));
        EXPECT_NE(cor, PrimeiroPlano::secundario(*l));
    }
    EXPECT_EQ(tracos, 3);
}

TEST_F(PaginaPatrimonioTeste, ClickingACellSelectsItsMonthAndAgainClearsIt)
{
    abrir();
    responderEvolucao(0, AmostrasPatrimonio::evolucao(5));
    passarEventos();
    GradeRentabilidade* grade = carregada().tabela()->grade();
    ASSERT_EQ(grade->linhas().size(), 1);
    // March 2025 is row 0, month 3.
    grade->acionar(0, 3);
    ASSERT_TRUE(mesSelecionado(navegacao));
    EXPECT_EQ(mesSelecionado(navegacao)->mes.mes, QStringLiteral("03/25"));
    passarEventos();
    grade->acionar(0, 3);
    EXPECT_FALSE(navegacao.contexto());
    grade->acionar(0, 3);
    grade->acionar(0, 4); // another month: selected at once, no clear between
    EXPECT_EQ(mesSelecionado(navegacao)->mes.mes, QStringLiteral("04/25"));

    // For assistive technology the month is a button with its return.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(grade);
    ASSERT_TRUE(i);
    ASSERT_GT(i->childCount(), 0);
    EXPECT_EQ(i->child(0)->text(QAccessible::Name), QStringLiteral("jan/25: up 1,5%"));
    EXPECT_EQ(i->child(0)->role(), QAccessible::Button);
}

TEST_F(PaginaPatrimonioTeste, AClickOnTheChartSelectsTheMonthUnderThePointer)
{
    abrir();
    responderEvolucao(0, AmostrasPatrimonio::evolucao(12));
    passarEventos();
    GraficoMeses* g = carregada().evolucao()->grafico();
    ASSERT_TRUE(g->isVisible());
    const double x = g->x({ 2025, 7 });
    clicar(*g, QPointF(x + 2, g->areaPlot().center().y()));
    ASSERT_TRUE(mesSelecionado(navegacao));
    EXPECT_EQ(mesSelecionado(navegacao)->mes.mes, QStringLiteral("07/25"));
    EXPECT_EQ(mesSelecionado(navegacao)->aplicadoAnterior, 6000.0);
    EXPECT_EQ(g->accessibleName(), QStringLiteral("Net worth and invested, by month"));
    EXPECT_EQ(g->accessibleDescription(), QStringLiteral("from R$ 1.100 to R$ 13.200; invested R$ 12.000"));
    // Outside the plot nothing is hovered, so a click there selects nothing new.
    navegacao.selecionar(std::nullopt);
    clicar(*g, QPointF(g->areaPlot().right() + 4, 10));
    EXPECT_FALSE(navegacao.contexto());
}

TEST_F(PaginaPatrimonioTeste, TheHoveredMonthsBalloonIsTheOnlyTipAndStaysInsideTheChart)
{
    abrir();
    responderEvolucao(0, AmostrasPatrimonio::evolucao(12));
    passarEventos();
    GraficoMeses* g = carregada().evolucao()->grafico();
    ASSERT_TRUE(g->isVisible());
    const double meio = g->areaPlot().center().y();
    for (int mes = 1; mes <= 12; ++mes) {
        const QPointF ponto(g->x({ 2025, mes }), meio);
        moverPonteiro(*g, ponto);
        ASSERT_TRUE(g->sobre()) << mes;
        // The balloon and its shadow inside the chart, first and last month too.
        EXPECT_TRUE(QRectF(g->rect()).contains(g->quadroBalao())) << mes;
        // No help tag over the balloon.
        EXPECT_EQ(dicaEm(*g, ponto), std::nullopt) << mes;
    }
    // Where no month is under the pointer, the help tells what a click does.
    const QPointF fora(g->areaPlot().right() + 4, meio);
    moverPonteiro(*g, fora);
    EXPECT_FALSE(g->sobre());
    EXPECT_EQ(dicaEm(*g, fora), QStringLiteral("Click a month to see it in the inspector"));
    QToolTip::hideText();
}

// The demo's Net worth page, as a user sees it.
class PaginaDemo : public FixturaPatrimonio {
protected:
    void abrirDemo(bool oculto = false)
    {
        preferencias.definirOcultarValores(oculto);
        auto fabrica = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
        store = std::make_unique<CarteiraStore>(
            fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        ASSERT_TRUE(esperar(store->carregar()).ok());
        navegacao.definirPagina(Pagina::patrimonio);
        pagina = std::make_unique<PatrimonioPage>(*store, navegacao, dados, desktop);
        pagina->resize(1200, 1000);
        pagina->show();
        ASSERT_TRUE(esperarAte([&] {
            return !dados.carregando() && !dados.carregandoComposicao() && dados.indices() && pagina->pagina()
                && pagina->pagina()->composicao();
        }));
        passarEventos();
    }

    std::unique_ptr<PatrimonioPage> pagina;
};

TEST_F(PaginaDemo, EveryCardOfTheDemosPage)
{
    abrirDemo();
    PaginaPatrimonio* p = pagina->pagina();
    ASSERT_TRUE(p);
    // The stage: the net worth, the period picker, the growth of 12 months.
    EXPECT_TRUE(p->palco()->valor()->texto().startsWith(QStringLiteral("R$ ")));
    EXPECT_EQ(p->palco()->seletor()->segmentos().size(), 4);
    EXPECT_TRUE(p->palco()->seletor()->segmentos().at(0)->isChecked());
    ASSERT_EQ(p->palco()->figuras().size(), 3);
    EXPECT_TRUE(p->palco()->figuras().at(0)->accessibleName().startsWith(QStringLiteral("Growth in 12 months, ")));

    // Evolution and goal.
    EXPECT_EQ(p->evolucao()->areaAtual(), CartaoEvolucao::Area::grafico);
    EXPECT_EQ(p->evolucao()->grafico()->curvas().first().pontos.size(), dados.meses().size());
    EXPECT_EQ(p->meta()->mostrado().alvo, QStringLiteral("R$ 250 mil"));

    // Every composition card, the returns table, the comparison and the exemption card.
    ComposicaoView* c = p->composicao();
    ASSERT_TRUE(c->alocacao());
    EXPECT_EQ(c->alocacao()->linhas().size(), dados.composicao()->alocacao->linhas.size());
    EXPECT_EQ(c->vencimentos()->linhas().size(), dados.composicao()->vencimentos->itens.size());
    EXPECT_EQ(c->fgc()->linhas().size(), dados.composicao()->fgc->instituicoes.size());
    EXPECT_EQ(p->tabela()->grade()->linhas().size(), dados.rentabilidade()->anos.size());
    ASSERT_EQ(p->comparacao()->legenda().size(), 4);
    EXPECT_EQ(p->comparacao()->legenda().first().nome, QStringLiteral("Your portfolio"));
    EXPECT_TRUE(p->comparacao()->grafico());
    // The demo's transactions come per stock: complete, with a result.
    ASSERT_TRUE(esperarAte([&] { return p->isentometro()->carga().resultado().has_value(); }));
    EXPECT_FALSE(p->isentometro()->carga().incompleto());
    EXPECT_TRUE(textosVisiveis(*p->isentometro()).contains(CartaoIsentometro::rodape()));

    // Another period reloads the evolution; the title follows.
    p->palco()->seletor()->segmentos().at(3)->click();
    ASSERT_TRUE(esperarAte([&] { return !dados.carregando() && dados.periodo() == PeriodoEvolucao::tudo; }));
    passarEventos();
    EXPECT_TRUE(p->palco()->figuras().at(0)->accessibleName().startsWith(QStringLiteral("Growth since")));
    EXPECT_GT(p->evolucao()->grafico()->marcasMes().size(), 1);
}

TEST_F(PaginaDemo, EveryControlAndChartHasAName)
{
    abrirDemo();
    PaginaPatrimonio* p = pagina->pagina();
    ASSERT_TRUE(p);
    int controles = 0;
    for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(p))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(i);
        EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << b->metaObject()->className();
        ++controles;
    }
    EXPECT_GT(controles, 20);
    for (GraficoMeses* g : p->findChildren<GraficoMeses*>()) {
        EXPECT_FALSE(g->accessibleName().isEmpty());
        EXPECT_FALSE(g->accessibleDescription().isEmpty()) << g->accessibleName().toStdString();
    }
    EXPECT_EQ(p->palco()->seletor()->accessibleName(), QStringLiteral("Period"));
    // The headings of the cards read as headings.
    int titulos = 0;
    for (QLabel* l : p->findChildren<QLabel*>()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
        titulos += i && i->role() == QAccessible::Heading ? 1 : 0;
    }
    EXPECT_GE(titulos, 10);
}

TEST_F(PaginaDemo, HiddenValuesMaskTheAmountsNotThePercentages)
{
    abrirDemo(true);
    PaginaPatrimonio* p = pagina->pagina();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->palco()->valor()->texto(), QStringLiteral("R$ •••"));
    EXPECT_TRUE(p->palco()->figuras().at(1)->accessibleName().contains(u'%'));
    EXPECT_EQ(p->meta()->mostrado().restante, QStringLiteral("R$ ••• to go"));
    EXPECT_EQ(p->meta()->mostrado().alvo, QStringLiteral("R$ 250 mil"));
    // Every amount of the composition is masked; the FGC's limit is a fixed figure and stays.
    for (const QString& t : textosVisiveis(*p->composicao()))
        if (!t.contains(QStringLiteral("per institution"))) {
            EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral(R"(R\$ \d)")))) << t.toStdString();
        }
}

// The inspector's "Average contribution" and the goal card's average are one
// definition (the mean of the months' contributions, the first, the last and
// the registration month left out): over the 12 months the page opens on,
// one figure. The card's row says which months it takes.
TEST_F(PaginaDemo, OneAverageContributionOnThePage)
{
    abrirDemo();
    ASSERT_EQ(dados.meses(), dados.meses12());
    InspectorPatrimonio painel(*store, navegacao, dados);
    painel.show();
    passarEventos();
    const auto valorDe = [](const QWidget& w, const QString& rotulo) {
        for (const LinhaEstatistica* l : w.findChildren<LinhaEstatistica*>())
            if (l->rotulo() == rotulo)
                return std::optional<QString>(l->valor());
        return std::optional<QString>();
    };
    const std::optional<QString> periodo = valorDe(painel, QStringLiteral("Average contribution"));
    ASSERT_TRUE(periodo);
    PaginaPatrimonio* p = pagina->pagina();
    ASSERT_TRUE(p);
    EXPECT_EQ(QString(*periodo).remove(u'+'), p->meta()->mostrado().media);
    EXPECT_EQ(valorDe(*p->meta(), QStringLiteral("12-month average")), p->meta()->mostrado().media);
}

// "Until maturity" counts the holdings that wait for their maturity; its
// detail names the next of them, not the Treasury bond the first card counts
// as quick redemption (Tesouro Selic matures first).
TEST_F(PaginaDemo, UntilMaturityNamesAHoldingThatWaitsForItsMaturity)
{
    abrirDemo();
    PaginaPatrimonio* p = pagina->pagina();
    ASSERT_TRUE(p);
    const auto& itens = dados.composicao()->vencimentos->itens;
    ASSERT_FALSE(itens.isEmpty());
    EXPECT_EQ(itens.first().ticker, QStringLiteral("TESOURO-SELIC-2029"));
    EXPECT_EQ(store->ativo(itens.first().ticker)->rf->emissor, QStringLiteral("Tesouro Nacional"));
    const QList<CartoesLiquidez::Modelo>& cartoes = p->composicao()->liquidez()->mostrados();
    ASSERT_EQ(cartoes.size(), 3);
    EXPECT_TRUE(cartoes.at(1).linha.contains(QStringLiteral("LCI BTG Pactual 93% CDI, "))) << cartoes.at(1).linha.toStdString();
    EXPECT_FALSE(cartoes.at(1).linha.contains(QStringLiteral("Tesouro")));
}

TEST_F(PaginaDemo, TheInspectorPanelSumsUpThePeriod)
{
    abrirDemo();
    InspectorPatrimonio painel(*store, navegacao, dados);
    painel.show();
    passarEventos();
    EXPECT_TRUE(painel.rotuloSubtitulo()->isVisibleTo(&painel));
    EXPECT_EQ(painel.rotuloSubtitulo()->text(), *InspectorPatrimonio::subtitulo(dados.meses()));
    const QStringList t = textosVisiveis(painel);
    EXPECT_TRUE(t.contains(InspectorPatrimonio::titulo()));
    EXPECT_TRUE(t.contains(InspectorPatrimonio::dica()));
}

// The stage over the demo's figures (growth, return with its share of the
// CDI, dividends and the origin bar) at the page's widths from the smallest
// window to full screen, growing and shrinking: the picker whole at its
// size, every figure whole, nothing outside its place.
TEST(PalcoPatrimonio, EveryFigureAndThePickerHoldAtEveryWidth)
{
    RelogioTeste relogio;
    Padroes padroes;
    AjustesDesktopFixos desktop;
    desktop.definirReduzirMovimento(true);
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    PatrimonioDados dados { padroes };
    const auto demo = [&] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    CarteiraStore store(demo(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
    ASSERT_TRUE(esperar(store.carregar()).ok());
    ASSERT_TRUE(esperar(dados.carregar(store)).ok());
    ASSERT_TRUE(dados.rentabilidade() && dados.percentualDoCDI());

    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* palco = new PalcoPatrimonio(dados, Resumo::patrimonio(store.carteira()), navegacao, desktop);
    coluna->addWidget(palco);
    coluna->addStretch(1);
    janela.show();
    // The stage's widths on a page from 460 to 1388 wide.
    for (int largura : { 732, 404, 512, 612, 1332, 512, 404 }) {
        janela.resize(largura, 700);
        passarEventos();
        const std::string onde = std::to_string(largura);
        const QWidget* seletor = palco->findChild<QWidget*>(QStringLiteral("patrimonio.periodo"));
        ASSERT_NE(seletor, nullptr);
        EXPECT_TRUE(seletor->isVisible()) << onde;
        EXPECT_GE(seletor->width(), seletor->sizeHint().width()) << onde;
        ASSERT_EQ(palco->figuras().size(), 3);
        for (const NumeroPalco* f : palco->figuras()) {
            EXPECT_TRUE(f->isVisible()) << onde;
            EXPECT_GE(f->width(), f->minimumSizeHint().width()) << onde;
        }
        EXPECT_EQ(Enquadramento::foraDoPai(janela), QStringList()) << onde;
        EXPECT_EQ(Enquadramento::cortados(janela), QStringList()) << onde;
    }
}

} // namespace PaginaTest
