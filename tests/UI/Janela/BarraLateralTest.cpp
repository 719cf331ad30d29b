/*
 * Drives the window's sidebar with clicks and keys and checks both directions of its link with the
 * navigation state: a row changes the page or decision filter, and a change of that state moves
 * the highlight. The fixture supplies the window, the store and a scripted service. Rows follow
 * the store's data and re-render later, so the tests let pending events run before they read a
 * row. Row pointers last only until the list is rebuilt, so rows are looked up again by their
 * item.
 */
#include "Janela/BarraLateral.h"

#include "FixturaJanela.h"
#include "Simbolos/DovaSymbol.h"

#include <QLabel>
#include <QTest>

namespace {

using Modo = CarteiraStore::Modo;

ItemBarra pagina(Pagina p)
{
    return ItemBarra::pagina(p);
}
ItemBarra filtro(FiltroDecisao f)
{
    return ItemBarra::filtro(f);
}

// Three positions of equal weight (each above 10%): one falling today, one
// with a signal, one without an average price.
CarteiraResposta comFiltros(bool caindo = true)
{
    Ativo petr = Posicao::bolsa("PETR4");
    // Without this block no position is falling and the falling filter counts 0, which the tests
    // of inert and skipped rows rely on.
    if (caindo) {
        petr.varPct = -2.0;
        petr.preco_fonte = QStringLiteral("live");
    }
    Ativo bbas = Posicao::bolsa("BBAS3");
    bbas.sinais = QList<Sinal> { Sinal {
        QStringLiteral("preco"), QStringLiteral("alta"), QStringLiteral("Near the low") } };
    Ativo itsa = Posicao::bolsa("ITSA4");
    // Without an average price this position is the one counted by "Average price missing".
    itsa.pm = std::nullopt;
    return Posicao::carteira({ petr, bbas, itsa });
}

class BarraLateralTest : public FixturaJanela {
protected:
    // Opens the window in the given mode and hands out its sidebar; the default portfolio gives
    // every decision filter at least one match.
    BarraLateral& abrirBarra(Modo modo = Modo::conta, const CarteiraResposta& c = comFiltros())
    {
        abrir(modo, c);
        return *controller->barraLateral();
    }
    // Null when the sidebar has no row for the item, which is how tests check for absence. Look
    // the row up again after a change, since a rebuild deletes the old one.
    ItemLateral* linha(const ItemBarra& item) { return controller->barraLateral()->linha(item); }
    // The ASSERT leaves only this helper when the row is missing; the calling test goes on and
    // fails at its next check.
    void clicar(const ItemBarra& item)
    {
        ItemLateral* l = linha(item);
        ASSERT_NE(l, nullptr) << item.id().toStdString();
        QTest::mouseClick(l, Qt::LeftButton);
    }
    // Keys go to the sidebar itself, not to a row, so the move starts from the current page or
    // filter.
    void tecla(Qt::Key k)
    {
        BarraLateral* barra = controller->barraLateral();
        barra->setFocus();
        QTest::keyClick(barra, k);
    }
    // Lets the sidebar re-render.
    void renderizar() { passarEventos(); }
};

TEST_F(BarraLateralTest, ClickingPageRowsSwitchesPagesAndTheHighlightFollows)
{
    abrirBarra();
    for (Pagina p :
        { Pagina::resumo, Pagina::patrimonio, Pagina::proventos, Pagina::noticias, Pagina::carteira }) {
        clicar(pagina(p));
        EXPECT_EQ(navegacao.pagina(), p);
        // The navigation state has already changed after the click, but the highlight follows only
        // when the sidebar renders again.
        renderizar();
        for (Pagina q : Pagina::visiveis(*store))
            EXPECT_EQ(linha(pagina(q))->selecionado(), q == p) << q.rawValue().toStdString();
        ESPERAR_IGUAL(controller->window()->windowTitle(), p.titulo());
    }
    // The page is remembered.
    EXPECT_EQ(padroes.texto(NavegacaoJanela::chaveUltimaPagina()), QStringLiteral("carteira"));
}

TEST_F(BarraLateralTest, AnActiveDecisionFilterIsTheHighlightedRowOfThePortfolioPage)
{
    abrirBarra();
    navegacao.definirPagina(Pagina::carteira);
    // Page and filter are both active now, yet just one row may be highlighted: the filter's, as
    // the narrower choice.
    navegacao.definirFiltroDecisao(FiltroDecisao::peso);
    renderizar();
    EXPECT_TRUE(linha(filtro(FiltroDecisao::peso))->selecionado());
    EXPECT_FALSE(linha(pagina(Pagina::carteira))->selecionado());
    EXPECT_TRUE(linha(filtro(FiltroDecisao::peso))->isChecked());

    // Clicking the page that is already open is not a no-op: it drops the filter and gives the
    // highlight back to the page row.
    clicar(pagina(Pagina::carteira));
    EXPECT_EQ(navegacao.filtroDecisao(), std::nullopt);
    renderizar();
    EXPECT_TRUE(linha(pagina(Pagina::carteira))->selecionado());
    EXPECT_FALSE(linha(filtro(FiltroDecisao::peso))->selecionado());
}

TEST_F(BarraLateralTest, AFilterRowLeadsToThePortfolioWithThatFilterAndNoClassFilter)
{
    abrirBarra();
    navegacao.ir(Pagina::proventos);
    // A class filter and a selection are left over on purpose. If the click kept them, the table
    // could show fewer rows than the count beside the filter.
    navegacao.definirFiltroClasse(QStringLiteral("FIIs"));
    navegacao.definirSelecao({ QStringLiteral("PETR4") });
    renderizar();
    clicar(filtro(FiltroDecisao::sinais));
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    EXPECT_EQ(navegacao.filtroDecisao(), FiltroDecisao(FiltroDecisao::sinais));
    EXPECT_EQ(navegacao.filtroClasse(), std::nullopt);
    EXPECT_TRUE(navegacao.selecao().isEmpty());
}

TEST_F(BarraLateralTest, FilterRowsShowTheirCountsAndAZeroCountRowIsGreyedAndInert)
{
    abrirBarra(Modo::conta, comFiltros(false));
    struct Caso {
        FiltroDecisao::Caso filtro;
        const char* titulo;
        const char* contagem;
        bool habilitado;
    };
    const Caso casos[] = {
        { FiltroDecisao::caindo, nullptr, "0", false },
        { FiltroDecisao::sinais, "With signals", "1", true },
        { FiltroDecisao::peso, "Weight above 10%", "3", true },
        { FiltroDecisao::pmPendente, "Average price missing", "1", true },
    };
    for (const Caso& c : casos) {
        ItemLateral* l = linha(filtro(c.filtro));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->conteudo().contagem, QString::fromLatin1(c.contagem));
        EXPECT_EQ(l->isEnabled(), c.habilitado);
        EXPECT_EQ(l->conteudo().tituloApagado, !c.habilitado);
        if (c.titulo) {
            EXPECT_EQ(l->conteudo().titulo, QString::fromUtf8(c.titulo));
        }
        EXPECT_EQ(l->toolTip(), QStringLiteral("Show only: ") + l->conteudo().titulo);
    }
    EXPECT_TRUE(
        linha(filtro(FiltroDecisao::caindo))->conteudo().titulo.startsWith(QStringLiteral("Falling")));
    // The click reaches a row with count 0 and must leave the filter unset.
    clicar(filtro(FiltroDecisao::caindo));
    EXPECT_EQ(navegacao.filtroDecisao(), std::nullopt);
}

TEST_F(BarraLateralTest, ArrowKeysMoveThroughReachableRowsWithoutWrapping)
{
    // The pure rule first: the list and the step.
    const QList<ItemBarra> lista
        = { pagina(Pagina::resumo), pagina(Pagina::carteira), filtro(FiltroDecisao::sinais) };
    // A step past either end gives no neighbour, and so does an item that is not in the list, as
    // the last of these four checks shows.
    EXPECT_EQ(BarraLateral::vizinho(lista, pagina(Pagina::resumo), -1), std::nullopt);
    EXPECT_EQ(BarraLateral::vizinho(lista, filtro(FiltroDecisao::sinais), 1), std::nullopt);
    EXPECT_EQ(BarraLateral::vizinho(lista, pagina(Pagina::carteira), 1), filtro(FiltroDecisao::sinais));
    EXPECT_EQ(BarraLateral::vizinho(lista, filtro(FiltroDecisao::caindo), 1), std::nullopt);

    abrirBarra(Modo::conta, comFiltros(false));
    // An empty answer is enough to make alerts available, which adds the Alerts row between the
    // other pages and the filters.
    api->avisosR.sempre(std::optional<AvisosResposta>(AvisosResposta {}));
    ASSERT_TRUE(esperar(store->carregarAvisos()).ok());
    ASSERT_TRUE(store->avisosDisponiveis());

    navegacao.definirPagina(Pagina::resumo);
    tecla(Qt::Key_Up);
    EXPECT_EQ(navegacao.pagina(), Pagina::resumo);
    tecla(Qt::Key_Down);
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    // Left is not a navigation key here, so the page stays.
    tecla(Qt::Key_Left);
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);

    // From Alerts past the falling filter (count 0) to the signals filter.
    navegacao.definirPagina(Pagina::avisos);
    tecla(Qt::Key_Down);
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    EXPECT_EQ(navegacao.filtroDecisao(), FiltroDecisao(FiltroDecisao::sinais));
    // Going up skips the falling filter again and lands on Alerts; moving to a page row also
    // clears the filter.
    tecla(Qt::Key_Up);
    EXPECT_EQ(navegacao.pagina(), Pagina::avisos);
    EXPECT_EQ(navegacao.filtroDecisao(), std::nullopt);
}

TEST_F(BarraLateralTest, WithoutPositionsTheLastPageIsTheEndOfTheList)
{
    // An empty portfolio has no filter rows, and no alerts were loaded, so News has nothing below
    // it and Down must stay there.
    abrirBarra(Modo::conta, CarteiraResposta {});
    EXPECT_EQ(linha(filtro(FiltroDecisao::peso)), nullptr);
    navegacao.definirPagina(Pagina::noticias);
    tecla(Qt::Key_Down);
    EXPECT_EQ(navegacao.pagina(), Pagina::noticias);
}

TEST_F(BarraLateralTest, WithoutAlertsTheAlertsRowIsMissingButShortcutNumbersStay)
{
    abrirBarra();
    EXPECT_EQ(linha(pagina(Pagina::avisos)), nullptr);
    // The number belongs to the page, not to its place in the list: News keeps 5 and Alerts keeps
    // 6 even while its row is absent.
    EXPECT_EQ(linha(pagina(Pagina::noticias))->toolTip(), QStringLiteral("News (Ctrl+5)"));
    EXPECT_EQ(linha(pagina(Pagina::resumo))->toolTip(), QStringLiteral("Overview (Ctrl+1)"));
    EXPECT_EQ(BarraLateral::dica(Pagina::avisos), QStringLiteral("Alerts (Ctrl+6)"));
}

TEST_F(BarraLateralTest, NewsAndAlertsRowsCountWhatIsUnreadAndUnseen)
{
    abrirBarra();
    // Nothing unread means no count at all, unlike the filter rows, which show "0".
    EXPECT_EQ(linha(pagina(Pagina::noticias))->conteudo().contagem, std::nullopt);

    NotificacoesResposta::Notificacao n1, n2;
    n1.id = Json::TextoOuNumero { QStringLiteral("1") };
    n2.id = Json::TextoOuNumero { QStringLiteral("2") };
    api->naoLidasR.sempre(QList<NotificacoesResposta::Notificacao> { n1, n2 });
    AvisosResposta avisos;
    avisos.nao_vistos = 3;
    api->avisosR.sempre(std::optional<AvisosResposta>(avisos));
    // The load is started without waiting for its end, so the two checks below poll the store
    // until the answers have arrived.
    store->carregar();
    ESPERAR_IGUAL(store->avisosNaoVistos(), qint64(3));
    ESPERAR_IGUAL(store->naoLidas().size(), qsizetype(2));
    renderizar();
    EXPECT_EQ(linha(pagina(Pagina::noticias))->conteudo().contagem, QStringLiteral("2"));
    ASSERT_NE(linha(pagina(Pagina::avisos)), nullptr);
    EXPECT_EQ(linha(pagina(Pagina::avisos))->conteudo().contagem, QStringLiteral("3"));
    EXPECT_EQ(linha(pagina(Pagina::avisos))->accessibleDescription(), QStringLiteral("3 unseen"));

    // With nothing unseen the count disappears but the row stays, because the service still
    // answers.
    avisos.nao_vistos = 0;
    api->avisosR.sempre(std::optional<AvisosResposta>(avisos));
    ASSERT_TRUE(esperar(store->carregarAvisos()).ok());
    renderizar();
    EXPECT_EQ(linha(pagina(Pagina::avisos))->conteudo().contagem, std::nullopt);
}

TEST_F(BarraLateralTest, SignedOutHasNoFiltersAndTheDemoShowsItsNotice)
{
    carteiraDemo = comFiltros();
    criarStore(Modo::semConta, comFiltros());
    abrir();
    BarraLateral* barra = controller->barraLateral();
    EXPECT_EQ(linha(filtro(FiltroDecisao::peso)), nullptr);
    EXPECT_EQ(barra->avisoDemo(), nullptr);
    // Signed out, the keys reach five items, and the weight filter is not among them.
    EXPECT_EQ(BarraLateral::alcancaveis(*store).size(), 5);

    // The sidebar object survives the change of mode; only its contents change, so the pointer
    // taken above is still used.
    ASSERT_TRUE(esperar(store->verDemonstracao()).ok());
    renderizar();
    ASSERT_NE(barra->avisoDemo(), nullptr);
    EXPECT_EQ(barra->avisoDemo()->text(), QStringLiteral("Demo data. Sign in to see your portfolio."));
    EXPECT_NE(linha(filtro(FiltroDecisao::peso)), nullptr);
}

TEST_F(BarraLateralTest, SwitchingHiddenValuesRebuildsTheList)
{
    abrirBarra();
    // QPointer turns null when the row is deleted, which tells a rebuild from an update in place.
    // A plain pointer would dangle.
    QPointer<ItemLateral> antes = linha(pagina(Pagina::resumo));
    ASSERT_NE(antes, nullptr);
    preferencias.definirOcultarValores(true);
    renderizar();
    EXPECT_TRUE(antes.isNull());
    EXPECT_NE(linha(pagina(Pagina::resumo)), nullptr);
}

TEST(PaginaSimbolo, EveryPageRowHasItsSymbol)
{
    // Symbols are looked up by name at run time, so a wrong name would compile; this check is what
    // catches it.
    for (Pagina p : Pagina::todos())
        EXPECT_TRUE(DovaSymbol::existe(p.simbolo())) << p.simbolo().toStdString();
}

} // namespace
