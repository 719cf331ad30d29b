/*
 * Checks the inspector column as a whole: which view it chooses, when it builds, keeps or drops
 * one, and whether assets fit its width. The pure choice, `InspectorJanela::escolher`, is tested
 * by a table; the rest drives a live column through `navegacao`, `store` and `preferencias`, then
 * often waits on the event loop, because the view follows those changes later. Kept views are told
 * from rebuilt ones by comparing pointers, or by a `QPointer` that turns null once its widget is
 * destroyed. The last tests run over the positions of the demo portfolio.
 */
#include "ArvoreAcessivel.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/VistaIndisponivel.h"
#include "Enquadramento.h"
#include "FixturaInspector.h"
#include "Inspector/CabecalhoAtivo.h"
#include "Inspector/GraficoPreco.h"
#include "Inspector/InspectorAtivo.h"
#include "Inspector/LancamentosDoAtivo.h"
#include "Inspector/ListaCalendario.h"
#include "Inspector/PaineisContexto.h"
#include "Inspector/PaineisExplicacao.h"
#include "Inspector/PecasInspector.h"

#include <QPushButton>
#include <QTest>

namespace {

using V = InspectorJanela::Vista;
using C = ContextoInspector;
using Modo = CarteiraStore::Modo;

// The view chosen for a portfolio in which PETR4 is the sole ticker held.
V vista(
    Modo modo, Pagina pagina, std::optional<C> contexto, std::optional<FiltroDecisao> filtro = std::nullopt)
{
    const auto tem = [](const QString& t) { return t == u"PETR4"; };
    return InspectorJanela::escolher(modo, pagina, contexto, filtro, tem, false).vista;
}

// A payment whose ticker is missing altogether, which must still get a view.
EventoProvento semTicker()
{
    return Registro::evento(nullptr, "2026-03-20", "receber", 5);
}

} // namespace

TEST(InspectorJanela, ChoosesTheViewFromTheModeThePageAndItsContext)
{
    struct Caso {
        const char* nome;
        Modo modo;
        Pagina pagina;
        std::optional<C> contexto;
        std::optional<FiltroDecisao> filtro;
        V esperado;
    };
    // Read as an order of precedence: being signed out beats the rest, then comes the selection,
    // then the filter, then the page's own view. Whether a ticker is held matters for an asset but
    // not for its dividends: XPTO3 gives the empty view, while "X" still gives `proventosAtivo`.
    const Caso casos[] = {
        { "signed out, whatever is kept", Modo::semConta, Pagina::resumo, C::classe(QStringLiteral("FIIs")),
            std::nullopt, V::vazio },
        { "signed out on Portfolio", Modo::semConta, Pagina::carteira, C::ativo(QStringLiteral("PETR4")),
            FiltroDecisao::peso, V::vazio },
        { "an asset", Modo::conta, Pagina::carteira, C::ativo(QStringLiteral("PETR4")), std::nullopt,
            V::ativo },
        { "an asset no longer held", Modo::conta, Pagina::carteira, C::ativo(QStringLiteral("XPTO3")),
            std::nullopt, V::vazio },
        { "a selection wins over the filter", Modo::demonstracao, Pagina::carteira,
            C::ativo(QStringLiteral("PETR4")), FiltroDecisao::peso, V::ativo },
        { "a filter and nothing selected", Modo::conta, Pagina::carteira, std::nullopt, FiltroDecisao::peso,
            V::filtro },
        { "no filter, nothing selected", Modo::conta, Pagina::carteira, std::nullopt, std::nullopt,
            V::vazio },
        { "a class", Modo::conta, Pagina::resumo, C::classe(QStringLiteral("FIIs")), std::nullopt,
            V::classe },
        { "a month", Modo::conta, Pagina::resumo, C::mes({}, std::nullopt), std::nullopt, V::mes },
        { "an asset's dividends", Modo::conta, Pagina::proventos, C::proventosAtivo(QStringLiteral("X")),
            std::nullopt, V::proventosAtivo },
        { "an event without ticker", Modo::conta, Pagina::proventos, C::evento(semTicker()), std::nullopt,
            V::proventosAtivo },
        { "a dividends month", Modo::conta, Pagina::proventos, C::mesProventos(diaSP(2026, 3, 1)),
            std::nullopt, V::mesProventos },
        { "an article", Modo::conta, Pagina::noticias, C::noticia(Artigo {}), std::nullopt, V::noticia },
        { "a concept", Modo::conta, Pagina::patrimonio, C::conceito(Conceito::yoc), std::nullopt,
            V::conceito },
        { "Overview", Modo::conta, Pagina::resumo, std::nullopt, std::nullopt, V::resumo },
        { "Net worth", Modo::conta, Pagina::patrimonio, std::nullopt, std::nullopt, V::patrimonio },
        { "Dividends", Modo::conta, Pagina::proventos, std::nullopt, std::nullopt, V::calendario },
        { "News", Modo::conta, Pagina::noticias, std::nullopt, std::nullopt, V::semNoticia },
        { "Alerts", Modo::conta, Pagina::avisos, std::nullopt, std::nullopt, V::avisos },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vista(c.modo, c.pagina, c.contexto, c.filtro), c.esperado) << c.nome;

    // The month keeps its page: only there it shows its return.
    const auto mes = [](Pagina p) {
        // A month needs no ticker looked up, so `{}` is passed in place of that test.
        return InspectorJanela::escolher(Modo::conta, p, C::mes({}, 1.0), std::nullopt, {}, false)
            .naPaginaPatrimonio;
    };
    EXPECT_TRUE(mes(Pagina::patrimonio));
    EXPECT_FALSE(mes(Pagina::resumo));
}

TEST_F(FixturaInspector, FollowsTheSelectionAndRebuildsTheAssetOnlyForANewIdentity)
{
    CarteiraResposta c = Amostras::carteira({ "PETR4", "VALE3" });
    // The class that makes it a listed asset, and so gives it the chart expected below.
    c.ativos[0].classe = QStringLiteral("Ações");
    carregar(c);
    navegacao.ir(Pagina::carteira);
    InspectorJanela& col = abrirColuna();
    EXPECT_NE(achar<VistaIndisponivel>(&col, QStringLiteral("inspector.vazio")), nullptr);

    navegacao.definirTickerSelecionado(QStringLiteral("PETR4"));
    // The selection reaches the column through the event loop; until then the old view still
    // stands.
    ESPERAR_QUE(qobject_cast<InspectorAtivo*>(col.vista()));
    auto* ativo = qobject_cast<InspectorAtivo*>(col.vista());
    EXPECT_EQ(ativo->ticker(), QStringLiteral("PETR4"));
    ASSERT_NE(ativo->grafico(), nullptr);

    // A refresh keeps the same view (and what its chart loaded).
    relogio.avancar(60);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // Same pointer, same widget: fresh data for an unchanged ticker is no reason to build the view
    // again.
    EXPECT_EQ(col.vista(), ativo);

    // Hiding values builds it afresh with hidden amounts.
    preferencias.definirOcultarValores(true);
    ESPERAR_QUE(col.vista() != ativo);
    // `ativo` must not be used from here on: hiding values destroys the views built before it.
    auto* oculto = qobject_cast<InspectorAtivo*>(col.vista());
    ASSERT_NE(oculto, nullptr);
    auto* posicao = achar(oculto, QStringLiteral("inspector.posicao"));
    ASSERT_NE(posicao, nullptr);
    QStringList valores;
    for (LinhaEstatistica* l : posicao->findChildren<LinhaEstatistica*>())
        valores << l->valor();
    EXPECT_TRUE(valores.contains(QStringLiteral("R$ \u2022\u2022\u2022")))
        << valores.join(u'|').toStdString();

    // The asset leaves the portfolio: the empty state, no error.
    api->carteiraR.sempre(Amostras::carteira({ "VALE3" }));
    // The test leaves PETR4 selected: it is the missing holding, not a cleared selection, that
    // must bring the empty view.
    relogio.avancar(60);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    ESPERAR_QUE(col.escolha().vista == V::vazio);
}

// Going back to a page shows the view it had without building it again; a
// view out of sight is no part of the accessibility tree. Hiding values or a
// change of mode drops what was kept, and only a few views are kept at all.
TEST_F(FixturaInspector, ViewsOfRecentChoicesAreKeptUntilValuesOrTheModeChange)
{
    CarteiraResposta c = Amostras::carteira({ "PETR4", "VALE3" });
    carregar(c);
    navegacao.ir(Pagina::carteira);
    navegacao.definirTickerSelecionado(QStringLiteral("PETR4"));
    InspectorJanela& col = abrirColuna();
    auto* ativo = qobject_cast<InspectorAtivo*>(col.vista());
    ASSERT_NE(ativo, nullptr);
    navegacao.ir(Pagina::proventos);
    ESPERAR_QUE(qobject_cast<InspectorCalendario*>(col.vista()));
    QWidget* calendario = col.vista();
    EXPECT_FALSE(ativo->isVisible());
    // A kept view must also be out of reach from the column's accessibility tree, or a screen
    // reader would find two panels where one is seen.
    EXPECT_FALSE(ArvoreAcessivel::de(&col).alcanca(ativo));
    navegacao.ir(Pagina::carteira);
    ESPERAR_QUE(col.vista() == static_cast<QWidget*>(ativo));
    EXPECT_TRUE(ativo->isVisible());
    navegacao.ir(Pagina::proventos);
    ESPERAR_QUE(col.vista() == calendario);

    // At most a few: the oldest go.
    for (const char* ticker : { "PETR4", "VALE3" }) {
        // Two tickers, four pages and two contexts make 16 selections, to press against the limit
        // of kept views. Waiting after each one makes sure that it was really chosen and not
        // overtaken by the next.
        for (Pagina p : { Pagina::resumo, Pagina::noticias, Pagina::avisos, Pagina::patrimonio }) {
            navegacao.ir(p);
            navegacao.selecionar(C::ativo(QString::fromLatin1(ticker)));
            ESPERAR_QUE(col.escolha().vista == V::ativo);
            navegacao.selecionar(C::classe(QString::fromLatin1(ticker)));
            ESPERAR_QUE(col.escolha().vista == V::classe);
        }
    }
    EXPECT_LE(col.vistasMantidas().size(), InspectorJanela::vistasGuardadas);

    // Copied before the values are hidden, since the column's own list changes with that.
    QList<QPointer<QWidget>> mantidas;
    for (QWidget* v : col.vistasMantidas())
        mantidas.append(v);
    preferencias.definirOcultarValores(true);
    ESPERAR_QUE(mantidas.first().isNull());
    for (const QPointer<QWidget>& v : mantidas)
        EXPECT_TRUE(v.isNull());
    // What remains is the view on show, already rebuilt with masked amounts.
    EXPECT_EQ(col.vistasMantidas().size(), 1);
    QPointer<QWidget> oculta = col.vista();
    // Signing out changes the mode, which drops even the view on show.
    ASSERT_TRUE(esperar(store->sair()));
    ESPERAR_QUE(oculta.isNull());
    EXPECT_EQ(col.vistasMantidas().size(), 1);
}

// Prepared, the column builds out of sight the panel each other page shows
// now (a context kept for a page included) and lays them out; a switch then
// shows that very view. The Portfolio page's asset views are left to a visit.
TEST_F(FixturaInspector, PreparedItBuildsEachOtherPagesPanelAheadAndASwitchShowsIt)
{
    carregar(Amostras::carteira({ "PETR4" }), Amostras::proventos({ "PETR4" }));
    navegacao.ir(Pagina::resumo);
    // This class stays with the Overview page while the test moves on, so the panel prepared for
    // that page must be the class and not the page's default view.
    navegacao.selecionar(C::classe(QStringLiteral("Outros")));
    navegacao.ir(Pagina::carteira);
    navegacao.definirTickerSelecionado(QStringLiteral("PETR4"));
    InspectorJanela& col = abrirColuna();
    QWidget* ativo = col.vista();
    ASSERT_TRUE(qobject_cast<InspectorAtivo*>(ativo));

    int passos = 0;
    // Each call does one piece of the work and returns false once nothing is left. The limit of 50
    // turns a loop that would not end into a failure.
    while (col.prepararPasso())
        ASSERT_LT(++passos, 50);
    // Preparing must not disturb the view on show.
    EXPECT_EQ(col.vista(), ativo);
    QMap<V, QWidget*> porVista;
    const QList<QWidget*> mantidas = col.vistasMantidas();
    // Index 0 is the view on show, so the checks for hidden views start at 1.
    for (qsizetype i = 1; i < mantidas.size(); ++i) {
        QWidget* v = mantidas.at(i);
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(ArvoreAcessivel::de(&col).alcanca(v));
        // Laid out already at the column's size.
        EXPECT_EQ(v->size(), col.vista()->size()) << v->metaObject()->className();
        // Qt sets this attribute when a hidden widget is resized and its resize event is still to
        // come. Clear, it means that the event was delivered ahead, so the first visit does not
        // have to wait for it.
        EXPECT_FALSE(v->testAttribute(Qt::WA_PendingResizeEvent));
        // Sorts the prepared views by what they are: two are known by their type, the news
        // placeholder by its object name.
        if (qobject_cast<InspectorClasse*>(v))
            porVista.insert(V::classe, v);
        else if (qobject_cast<InspectorCalendario*>(v))
            porVista.insert(V::calendario, v);
        else if (v->objectName() == u"inspector.semNoticia")
            porVista.insert(V::semNoticia, v);
    }
    // Kept views of other kinds are left out of the map, so 3 means that each expected panel was
    // found.
    ASSERT_EQ(porVista.size(), 3);
    const struct {
        Pagina pagina;
        V vista;
    } casos[] = {
        { Pagina::resumo, V::classe },
        { Pagina::proventos, V::calendario },
        { Pagina::noticias, V::semNoticia },
    };
    for (const auto& c : casos) {
        navegacao.ir(c.pagina);
        ESPERAR_QUE(col.escolha().vista == c.vista);
        // It has to be the very widget prepared ahead: an equal view built on arrival would not
        // pass.
        EXPECT_EQ(col.vista(), porVista.value(c.vista)) << c.pagina.rawValue().toStdString();
        EXPECT_TRUE(col.vista()->isVisible());
    }
    navegacao.ir(Pagina::carteira);
    ESPERAR_QUE(col.vista() == ativo);
    EXPECT_LE(col.vistasMantidas().size(), InspectorJanela::vistasGuardadas);
}

// Started over once a load came (the window prepared it ahead of that load),
// a kept view out of sight takes what the load brought before its first
// visit; until then it waits asleep.
TEST_F(FixturaInspector, StartedOverAKeptViewTakesWhatALoadBroughtOutOfSight)
{
    ProventosResposta proventos;
    proventos.eventos.append(Registro::evento("PETR4", "2026-03-20", "receber", 100));
    carregar(Amostras::carteira({ "PETR4", "VALE3" }), proventos);
    navegacao.ir(Pagina::carteira);
    InspectorJanela& col = abrirColuna();
    int passos = 0;
    while (col.prepararPasso())
        ASSERT_LT(++passos, 50);
    // Gathers the tickers from kept calendars, hidden ones included, since this test stays on the
    // Portfolio page and the calendar is not visited.
    const auto tickers = [&col] {
        QStringList r;
        for (QWidget* v : col.vistasMantidas())
            if (qobject_cast<InspectorCalendario*>(v))
                for (ListaCalendario* l : v->findChildren<ListaCalendario*>())
                    for (int i = 0; i < l->quantidade(); ++i)
                        r << l->textos(i).ticker;
        return r;
    };
    // Proves that preparing did build a calendar; otherwise the absence checked further down would
    // hold for no reason.
    ASSERT_TRUE(tickers().contains(QStringLiteral("PETR4")));

    proventos.eventos.append(Registro::evento("VALE3", "2026-03-25", "receber", 50));
    api->proventosR.sempre(proventos);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // The load is over and the events have run, yet the hidden calendar still has its old rows:
    // new data alone does not wake it.
    EXPECT_FALSE(tickers().contains(QStringLiteral("VALE3")));
    // `prepararPasso` had already returned false; starting over gives it work again, and this
    // round brings the hidden calendar up to date.
    col.recomecar();
    // The limit is meant for one round, so the count starts from zero again.
    passos = 0;
    while (col.prepararPasso())
        ASSERT_LT(++passos, 50);
    EXPECT_TRUE(tickers().contains(QStringLiteral("VALE3")));
    for (QWidget* v : col.vistasMantidas()) {
        if (v != col.vista()) {
            EXPECT_FALSE(v->isVisible());
        }
    }
}

TEST_F(FixturaInspector, AssetActionsOpenSheetsAndOtherPagesOfferThePortfolio)
{
    CarteiraResposta c = Amostras::carteira({ "PETR4" });
    c.ativos[0].classe = QStringLiteral("Ações");
    // Makes the view show a notice with the `revisar` button, clicked further down.
    c.ativos[0].evento_suspeito = true;
    // A fixed-income position, which is edited directly and has neither chart nor entries.
    c.ativos.append(Registro::ativo("CDB-X", "Renda Fixa"));
    carregar(c);
    navegacao.ir(Pagina::carteira);
    navegacao.definirTickerSelecionado(QStringLiteral("PETR4"));
    InspectorJanela& col = abrirColuna();
    auto* ativo = qobject_cast<InspectorAtivo*>(col.vista());
    ASSERT_NE(ativo, nullptr);
    const QWidget* mostrar = achar(ativo, QStringLiteral("mostrar"));
    // A missing button and a hidden one both pass. `isVisibleTo` asks about the button within its
    // view, so the answer does not depend on the window being on screen.
    EXPECT_TRUE(!mostrar || !mostrar->isVisibleTo(ativo));
    auto* registrar = achar<QPushButton>(ativo, QStringLiteral("registrar"));
    ASSERT_NE(registrar, nullptr);
    EXPECT_EQ(registrar->toolTip(), QStringLiteral("Record a purchase or sale (Ctrl+L)"));
    registrar->click();
    EXPECT_EQ(navegacao.folha(), Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    achar<QPushButton>(ativo, QStringLiteral("remover"))->click();
    // Removal has its own state, `removendo`, and is not one of the sheets in `folha`.
    EXPECT_EQ(navegacao.removendo(), QStringLiteral("PETR4"));
    achar<QPushButton>(ativo, QStringLiteral("revisar"))->click();
    EXPECT_EQ(navegacao.folha(), Folha::evento(QStringLiteral("PETR4")));

    // Kept after the event sheet: the notice goes once the sheet closes.
    padroes.definirTexto(QStringLiteral("carteira.avisos.eventoMantido"), QStringLiteral("PETR4"));
    // The order counts: the answer is stored before the sheet closes, because closing it is what
    // makes the view look again.
    navegacao.definirFolha(std::nullopt);
    ESPERAR_QUE(!achar(ativo, QStringLiteral("inspector.avisoEvento")));

    // From another page: a fixed-income position offers Edit and Show in Portfolio.
    navegacao.ir(Pagina::resumo);
    navegacao.selecionar(C::ativo(QStringLiteral("CDB-X")));
    // The ticker is part of the wait because PETR4's view has the same type and would satisfy the
    // cast alone.
    ESPERAR_QUE(qobject_cast<InspectorAtivo*>(col.vista())
        && qobject_cast<InspectorAtivo*>(col.vista())->ticker() == u"CDB-X");
    auto* rf = qobject_cast<InspectorAtivo*>(col.vista());
    EXPECT_EQ(rf->grafico(), nullptr);
    EXPECT_EQ(rf->lancamentos(), nullptr);
    achar<QPushButton>(rf, QStringLiteral("editar"))->click();
    EXPECT_EQ(navegacao.folha(), Folha::editarAtivo(QStringLiteral("CDB-X")));
    achar<QPushButton>(rf, QStringLiteral("mostrar"))->click();
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    // The selection must come along with the change of page, or the Portfolio would open without
    // the asset it was asked to show.
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("CDB-X"));
}

// Seen from another page the asset's view is the one kept, not built again:
// only "Show in Portfolio" comes and goes with the page.
TEST_F(FixturaInspector, APageChangeShowsOrHidesShowInPortfolioAndRebuildsNothingElse)
{
    CarteiraResposta c = Amostras::carteira({ "PETR4", "VALE3" });
    carregar(c);
    navegacao.ir(Pagina::carteira);
    navegacao.definirTickerSelecionado(QStringLiteral("PETR4"));
    InspectorJanela& col = abrirColuna();
    // One guarded pointer holds the view and the next a section inside it: the section would tell
    // of a rebuild of the contents that left the outer view in place.
    QPointer<InspectorAtivo> ativo = qobject_cast<InspectorAtivo*>(col.vista());
    ASSERT_TRUE(ativo);
    const QPointer<QWidget> posicao = achar(ativo, QStringLiteral("inspector.posicao"));
    ASSERT_TRUE(posicao);
    const auto mostrarVisivel = [&] {
        const QWidget* m = achar(ativo, QStringLiteral("mostrar"));
        return m && m->isVisibleTo(ativo);
    };
    EXPECT_FALSE(mostrarVisivel());

    // Portfolio comes between the other pages, so the button is checked appearing twice and going
    // twice.
    for (Pagina p : { Pagina::resumo, Pagina::carteira, Pagina::proventos, Pagina::carteira }) {
        SCOPED_TRACE(p.rawValue().toStdString());
        navegacao.ir(p);
        // Each page has its own selection, so PETR4 is selected again after each move.
        navegacao.selecionar(C::ativo(QStringLiteral("PETR4")));
        passarEventos();
        ASSERT_EQ(col.vista(), ativo.data());
        EXPECT_EQ(mostrarVisivel(), p != Pagina::carteira);
        EXPECT_EQ(achar(ativo, QStringLiteral("inspector.posicao")), posicao.data());
    }
    // What it shows still follows the portfolio.
    c.ativos[0].qtd = 7;
    // A new quantity replaces the position section inside the same `ativo`, unlike the page
    // changes above.
    api->carteiraR.sempre(c);
    EXPECT_TRUE(esperar(store->carregar()).ok());
    ESPERAR_QUE(posicao.isNull());
    EXPECT_NE(achar(ativo, QStringLiteral("inspector.posicao")), nullptr);
}

TEST_F(FixturaInspector, PagePanelsPlugInAndEachPanelClearsOnlyItsPage)
{
    carregar(Amostras::carteira({ "PETR4" }), Amostras::proventos({ "PETR4" }));
    navegacao.ir(Pagina::avisos);
    InspectorJanela& col = abrirColuna();
    // Without the page's builder the column stays blank there.
    ASSERT_NE(col.vista(), nullptr);
    EXPECT_STREQ(col.vista()->metaObject()->className(), "QWidget");
    EXPECT_TRUE(col.vista()->findChildren<QWidget*>().isEmpty());

    ServicosInspector s = servicos();
    // The new widget is a child of `pai`, which then owns it, so the builder can return a plain
    // pointer.
    s.paineis.avisos = [](QWidget* pai) {
        auto* w = new QWidget(pai);
        w->setObjectName(QStringLiteral("avisos"));
        return w;
    };
    // The panel builders are handed over at construction, so a new column is made. `col` refers to
    // the one destroyed here, and the test goes on through `coluna`.
    coluna = std::make_unique<InspectorJanela>(s);
    EXPECT_EQ(coluna->vista()->objectName(), QStringLiteral("avisos"));

    // The Dividends page: the calendar; a class kept for the Overview page
    // stays when the Dividends one is cleared.
    navegacao.ir(Pagina::resumo);
    navegacao.selecionar(C::classe(QStringLiteral("Outros")));
    navegacao.ir(Pagina::proventos);
    navegacao.selecionar(C::proventosAtivo(QStringLiteral("PETR4")));
    ESPERAR_QUE(qobject_cast<InspectorProventosAtivo*>(coluna->vista()));
    auto* painel = qobject_cast<InspectorProventosAtivo*>(coluna->vista());
    ASSERT_NE(painel->botaoLimpar(), nullptr);
    painel->botaoLimpar()->click();
    ESPERAR_QUE(qobject_cast<InspectorCalendario*>(coluna->vista()));
    // With nothing selected there is nothing to clear, so the calendar offers no button.
    EXPECT_EQ(qobject_cast<InspectorCalendario*>(coluna->vista())->botaoLimpar(), nullptr);
    navegacao.ir(Pagina::resumo);
    EXPECT_EQ(navegacao.contexto(), C::classe(QStringLiteral("Outros")));

    // Escape inside a panel clears like its button.
    ESPERAR_QUE(qobject_cast<InspectorClasse*>(coluna->vista()));
    coluna->show();
    // Keyboard focus and shortcuts work within the active window, so the column is made active
    // before Escape is sent.
    QApplication::setActiveWindow(coluna.get());
    auto* limpar = qobject_cast<InspectorClasse*>(coluna->vista())->botaoLimpar();
    ASSERT_NE(limpar, nullptr);
    limpar->setFocus();
    QTest::keyClick(limpar, Qt::Key_Escape);
    EXPECT_FALSE(navegacao.contexto());
}

using InspectorJanelaDemo = FixturaDemoInspector;

TEST_F(InspectorJanelaDemo, EveryDemoPositionShowsItsInspector)
{
    // Guards the loop: on an empty demo portfolio it would pass without checking anything.
    ASSERT_GT(store.carteira().ativos.size(), 20);
    navegacao.ir(Pagina::carteira);
    InspectorJanela& coluna = abrir();
    coluna.show();
    for (const Ativo& a : store.carteira().ativos) {
        navegacao.definirTickerSelecionado(a.ticker);
        ESPERAR_QUE(qobject_cast<InspectorAtivo*>(coluna.vista())
            && qobject_cast<InspectorAtivo*>(coluna.vista())->ticker() == a.ticker);
        auto* v = qobject_cast<InspectorAtivo*>(coluna.vista());
        const TipoCadastro tipo = a.tipoCadastro();
        auto* cabecalho = v->findChild<CabecalhoAtivo*>();
        ASSERT_NE(cabecalho, nullptr) << a.ticker.toStdString();
        EXPECT_FALSE(cabecalho->textosAtuais().numero.isEmpty()) << a.ticker.toStdString();
        // The kind of record decides the parts: a chart for listed assets, entries for listed and
        // crypto ones, neither for the rest.
        EXPECT_EQ(v->grafico() != nullptr, tipo == TipoCadastro::bolsa) << a.ticker.toStdString();
        EXPECT_EQ(v->lancamentos() != nullptr, tipo == TipoCadastro::bolsa || tipo == TipoCadastro::cripto)
            << a.ticker.toStdString();
        if (v->grafico()) {
            // The chart loads after its view is shown, so what it displays is checked once loading
            // is over.
            ESPERAR_QUE(!v->grafico()->carregando());
            EXPECT_TRUE(v->grafico()->mostraGrafico()) << a.ticker.toStdString();
        }
        if (v->lancamentos()) {
            // In the demo the entries give way to the sign-in text, for crypto as well as for
            // listed assets.
            EXPECT_EQ(v->lancamentos()->mensagem(), LancamentosDoAtivo::textoEntrar());
        }
    }
}

// Every position of the demo, opened from the Portfolio page and from
// another page (which adds "Show in Portfolio"), in a column from its
// narrowest to its widest and back: nothing wider than the column, no
// control cut, no figure cut.
TEST_F(InspectorJanelaDemo, EveryAssetFitsTheColumnFromItsMinimumToItsMaximum)
{
    InspectorJanela& coluna = abrir();
    coluna.show();
    for (Pagina pagina : { Pagina::carteira, Pagina::resumo }) {
        navegacao.ir(pagina);
        for (const Ativo& a : store.carteira().ativos) {
            // `selecionar` sets the context of the current page, so the same loop serves both
            // pages.
            navegacao.selecionar(ContextoInspector::ativo(a.ticker));
            ESPERAR_QUE(qobject_cast<InspectorAtivo*>(coluna.vista())
                && qobject_cast<InspectorAtivo*>(coluna.vista())->ticker() == a.ticker);
            auto* v = qobject_cast<InspectorAtivo*>(coluna.vista());
            if (v->grafico())
                ESPERAR_QUE(!v->grafico()->carregando());
            // From 290 to 460 and back: the second 290 catches a widget that grew with the column
            // and does not shrink again.
            for (int largura : { 290, 310, 460, 290 }) {
                coluna.resize(largura, 900);
                passarEventos();
                // Holds one text for each misfit found: an empty list is a pass, and a failure
                // prints them all with the asset, the page and the width.
                const QStringList faltas = Enquadramento::faltas(coluna);
                EXPECT_TRUE(faltas.isEmpty()) << a.ticker.toStdString() << " from "
                                              << pagina.rawValue().toStdString() << " at " << largura << ":\n"
                                              << faltas.join(u'\n').toStdString();
            }
        }
    }
}
