/*
 * Drives the portfolio page through simulated clicks, keys and resizes, and checks what it shows,
 * what it selects and what it stores. A store is made first and the page is built on it. The page
 * shares the window's navigation state and the stored preferences with the test, so a check can
 * look at the widgets, at navegacao or at padroes. Answers and repaints arrive through the event
 * loop, so a step runs passarEventos or waits with an ESPERAR macro before it reads a result that
 * is not immediate. Two tests differ in setup: one opens a whole window around the page, and
 * another compares the screen's pixels with a fresh paint.
 */
#include "Carteira/CarteiraPage.h"

#include "ApoioCarteira.h"
#include "Calculos/BuscaCarteira.h"
#include "Calculos/OrdemCarteira.h"
#include "Carteira/AvisosEvento.h"
#include "Carteira/BarraResumo.h"
#include "Carteira/CabecalhoTabela.h"
#include "Carteira/ChipsDecisao.h"
#include "Carteira/TabelaPosicoes.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/Palco.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/VazioCarteira.h"
#include "Componentes/VistaIndisponivel.h"
#include "Enquadramento.h"
#include "FixturaJanela.h"
#include "Formato/Privacidade.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/DivisaoJanela.h"
#include "Composicao/Vistas.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/NomesGuardados.h"
#include "Tema/Tipo.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using Modo = CarteiraStore::Modo;

// Stocks: ITUB4 5.400 (−1,5 % today), PETR4 1.250 (+2 %), VALE3 800 (flat);
// REITs: HGLG11 1.100; fixed income: a CDB of 5.400. Net worth 13.950.
CarteiraResposta amostra()
{
    // The order of the list below matters: tests change assets by position, with 0 for PETR4, 1
    // for VALE3, 2 for ITUB4 and 4 for this CDB. It is not the display order, which puts ITUB4
    // first by weight.
    Ativo cdb = Carteiras::ativo("CDB-X", "Renda Fixa", 1, 5000, 5400);
    cdb.nome = QStringLiteral("CDB Banco X");
    return Carteiras::de({ Carteiras::acao("PETR4", 100, 10, 12.5, 2.0),
        Carteiras::acao("VALE3", 100, 8, 8, 0.0), Carteiras::acao("ITUB4", 200, 30, 27, -1.5),
        Carteiras::ativo("HGLG11", "FIIs", 10, 100, 110), cdb });
}

// Tests call a store maker first and criarPagina after it, because the page is built on *store.
// The helpers below that reach the table dereference pagina, so they need a page made by
// criarPagina or abrirCom.
class CarteiraPageTest : public FixturaJanela {
protected:
    ~CarteiraPageTest() override
    {
        // The page goes before privacy is switched back, so it does not react to that change while
        // it is being torn down. Privacy is set through a static call and would otherwise carry
        // over into the next test when an assertion ends one halfway.
        pagina.reset();
        Privacidade::definir(false);
    }

    // The store over a service whose portfolio the test answers by hand.
    void criarStoreManual()
    {
        // The three secondary requests get a standing empty answer, so a load is left waiting for
        // the portfolio alone. The test then ends it with carteiraR.responder or carteiraR.falhar,
        // which lets it look at the page while a load is in flight.
        api->respostasPadrao();
        api->proventosR.sempre(ProventosResposta {});
        api->noticiasR.sempre(NoticiasResposta {});
        api->metasR.sempre(MetasCarteira {});
        store = std::make_unique<CarteiraStore>(
            api, Modo::conta, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
    }

    CarteiraPage& criarPagina(QSize tamanho = { 1200, 800 })
    {
        // On a second call the new page is built before the assignment destroys the old one, so
        // for a moment both exist over the same store and preferences.
        pagina = std::make_unique<CarteiraPage>(*store, navegacao, padroes, desktop);
        pagina->resize(tamanho);
        pagina->show();
        passarEventos();
        return *pagina;
    }

    CarteiraPage& abrirCom(const CarteiraResposta& carteira)
    {
        // The portfolio is handed to the store before the page exists, so tests that start here
        // can use the rows at once, without waiting for a load.
        criarStore(Modo::conta, carteira);
        return criarPagina();
    }

    TabelaPosicoes& tabela() { return *pagina->tabela(); }
    ModeloPosicoes& modelo() { return tabela().modelo(); }
    // Looks the row up afresh by ticker. Tests call it again after a reload or a new sort instead
    // of keeping an index, since a plain QModelIndex may not outlive a change of the model.
    QModelIndex de(const char* ticker) { return modelo().indiceDe(QString::fromUtf8(ticker)); }
    QModelIndex grupo(const char* classe) { return modelo().indiceGrupo(QString::fromUtf8(classe)); }

    void clicar(const QModelIndex& i, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // A row inside a collapsed group has no rectangle, so a click on it fails here instead of
        // landing somewhere else. The assertion leaves this helper only: the calling test carries
        // on with its next line.
        ASSERT_TRUE(tabela().visualRect(i).isValid());
        QTest::mouseClick(tabela().viewport(), Qt::LeftButton, m, tabela().visualRect(i).center());
        passarEventos();
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(&tabela(), k, m);
        passarEventos();
    }

    // The tickers of the rows on show, top to bottom.
    QStringList visiveis()
    {
        QStringList r;
        // indexBelow walks the rows as the tree lays them out, so children of a collapsed group
        // are passed over. Group rows are walked too, but linha gives null for them and they drop
        // out. With the stocks collapsed, the sample gives HGLG11 and CDB-X.
        for (QModelIndex i = tabela().model()->index(0, 0); i.isValid(); i = tabela().indexBelow(i))
            if (const LinhaAtivo* l = modelo().linha(i))
                r.append(l->ticker);
        return r;
    }
    QStringList cabecalhos()
    {
        QStringList r;
        const QHeaderView& h = tabela().cabecalho();
        // Here v is a position on screen and logicalIndex turns it into a column, so the titles
        // come out in the order the user sees after a move, without the hidden ones.
        for (int v = 0; v < h.count(); ++v)
            if (!h.isSectionHidden(h.logicalIndex(v)))
                r.append(modelo().headerData(h.logicalIndex(v), Qt::Horizontal).toString());
        return r;
    }
    QString recolhidos()
    {
        // A missing key and an empty text mean different things: empty is a stored choice with
        // every group open, while a missing key lets a large portfolio start collapsed. The marker
        // text keeps the two apart in the checks.
        return padroes.texto(GruposRecolhidos::chave()).value_or(QStringLiteral("(absent)"));
    }

    std::unique_ptr<CarteiraPage> pagina;
};

} // namespace

TEST_F(CarteiraPageTest, SkeletonWhileLoadingErrorWithRetryThenDataOrTheEmptyNotice)
{
    // The portfolio request has to stay open here, since the skeleton can be observed only between
    // a request and its answer.
    criarStoreManual();
    criarPagina();
    // No load has been asked for yet, so the skeleton is also what the page shows before the first
    // request.
    EXPECT_EQ(pagina->estado(), CarteiraPage::Estado::esqueleto);
    ASSERT_NE(pagina->esqueleto(), nullptr);
    EXPECT_EQ(pagina->esqueleto()->linhas(), 10);
    EXPECT_TRUE(pagina->esqueleto()->isVisible());

    store->carregar();
    api->carteiraR.falhar(ApiErro::http(500));
    ESPERAR_IGUAL(pagina->estado(), CarteiraPage::Estado::erro);
    ASSERT_NE(pagina->erro(), nullptr);
    // The expected text is taken from the store, so the check is that the page passes the store's
    // message on, whatever its wording.
    EXPECT_EQ(pagina->erro()->mensagem()->text(), store->erroSemCarteira().value_or(QString()));
    EXPECT_TRUE(pagina->erro()->isVisible());

    // Retrying shows the skeleton until the answer comes.
    pagina->erro()->botaoTentar()->click();
    ESPERAR_IGUAL(pagina->estado(), CarteiraPage::Estado::esqueleto);
    EXPECT_TRUE(pagina->esqueleto()->isVisible());
    // One call from the first load and one from the retry button: the retry makes exactly one new
    // request.
    EXPECT_EQ(api->carteiraR.chamadas(), 2);
    api->carteiraR.responder(amostra());
    ESPERAR_IGUAL(pagina->estado(), CarteiraPage::Estado::dados);
    EXPECT_EQ(visiveis().size(), 5);
    EXPECT_TRUE(tabela().isVisible());

    // A later answer without positions: the empty notice and nothing else.
    store->carregar();
    api->carteiraR.responder(CarteiraResposta {});
    // An answer without positions replaces rows that were already on show, so the page has to
    // leave the data state and hide the bar and table it had made visible.
    ESPERAR_IGUAL(pagina->estado(), CarteiraPage::Estado::vazio);
    ASSERT_NE(pagina->vazio(), nullptr);
    EXPECT_TRUE(pagina->vazio()->isVisible());
    EXPECT_FALSE(pagina->barra()->isVisible());
    EXPECT_FALSE(tabela().isVisible());
}

TEST_F(CarteiraPageTest, TheDemoPortfolioShowsByClassWithTheDefaultColumnsAndStartsCollapsed)
{
    // The same lambda serves twice below: called once, it gives the store its first service, and
    // passed uncalled, it is the store's factory for further ones.
    const auto demo = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    store = std::make_unique<CarteiraStore>(
        demo(), Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
    // Waits for the load to finish before the page is built, so the page opens straight in the
    // data state.
    ASSERT_TRUE(esperar(store->carregar()).ok());
    criarPagina();
    ASSERT_EQ(pagina->estado(), CarteiraPage::Estado::dados);

    // The expected groups come from the same calculation code, ordered by weight and with no
    // search or filter. The comparison therefore tests that the page passes the right arguments,
    // not that the figures themselves are right.
    const QList<GrupoClasse> esperados = Posicoes::grupos(store->carteira(), std::nullopt, QString(),
        std::nullopt, OrdemCarteira(OrdemCarteira::peso).comparadores());
    EXPECT_EQ(modelo().grupos(), esperados);
    EXPECT_EQ(cabecalhos(),
        Carteiras::textos(
            { "Asset", "Qty.", "Avg. price", "Price", "Value", "Weight", "Today", "Appreciation" }));

    // A portfolio of 16 or more positions starts with every group collapsed.
    ASSERT_GE(store->carteira().ativos.size(), 16);
    // The initial collapse is written to the preferences and not just applied to the view, so the
    // stored text and the tree must agree.
    EXPECT_EQ(recolhidos(), GruposRecolhidos::todos(BuscaCarteira::recolhidosIniciais(store->carteira())));
    for (int g = 0; g < modelo().rowCount(); ++g)
        EXPECT_FALSE(tabela().isExpanded(modelo().index(g, 0)));
    EXPECT_TRUE(visiveis().isEmpty());
    EXPECT_EQ(pagina->barra()->figurasAtuais().botaoGrupos, QStringLiteral("Expand all"));

    pagina->barra()->botaoGrupos()->click();
    passarEventos();
    // Opening everything stores an empty text and keeps the key. Because the key exists, the next
    // page on the same preferences does not collapse the groups again.
    EXPECT_EQ(recolhidos(), QString());
    EXPECT_EQ(visiveis().size(), store->carteira().ativos.size());
}

TEST_F(CarteiraPageTest, TheSelectionIsTheWindowsBothWaysAndSurvivesReloads)
{
    criarStoreManual();
    store->carregar();
    api->carteiraR.responder(amostra());
    criarPagina();
    // Stocks come first, then REITs, then fixed income, and weight orders the rows inside a class:
    // 5.400, 1.250 and 800 for the stocks. CDB-X is worth as much as ITUB4 and still comes last,
    // because classes are not mixed.
    ASSERT_EQ(visiveis(), Carteiras::textos({ "ITUB4", "PETR4", "VALE3", "HGLG11", "CDB-X" }));
    // Stays attached until the test ends and aborts at once if a later reload or reordering breaks
    // the rules of Qt's item models, such as a wrong row count or a missing change signal.
    QAbstractItemModelTester verificador(&modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    clicar(de("PETR4"));
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "PETR4" }));
    clicar(de("ITUB4"), Qt::ControlModifier);
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "PETR4", "ITUB4" }));
    // With several rows selected, the single ticker is the one clicked last.
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("ITUB4"));

    // Set from elsewhere: the table follows, without writing back.
    QSignalSpy mudancas(&navegacao, &NavegacaoJanela::selecaoMudou);
    navegacao.definirSelecao(Carteiras::conjunto({ "VALE3" }));
    EXPECT_EQ(tabela().tickersSelecionados(), Carteiras::conjunto({ "VALE3" }));
    EXPECT_EQ(tabela().currentIndex().siblingAtColumn(0), de("VALE3"));
    // The spy starts after the clicks, so it counts the change made just above and nothing
    // earlier. A table that wrote the selection back as it followed would add a second signal.
    EXPECT_EQ(mudancas.size(), 1);

    // A reload in flight while the user adds a row, answering with new
    // prices (a new order).
    store->carregar();
    // This click lands between the request and its answer. The reload must keep the selection as
    // it is when the answer arrives, not as it was when the request went out.
    clicar(de("PETR4"), Qt::ControlModifier);
    CarteiraResposta subiu = amostra();
    subiu.ativos[0].preco = 100; // PETR4 10.000: now the heaviest
    api->carteiraR.responder(subiu);
    // PETR4 now counts 100 × 100 = 10.000 against ITUB4's 5.400, so its row moves to the top. The
    // selection has to follow the tickers and not the row numbers.
    ESPERAR_IGUAL(visiveis().first(), QStringLiteral("PETR4"));
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "VALE3", "PETR4" }));
    EXPECT_EQ(tabela().tickersSelecionados(), Carteiras::conjunto({ "VALE3", "PETR4" }));

    // An answer without VALE3: the window keeps it, the table shows the rest.
    store->carregar();
    CarteiraResposta semVale = subiu;
    // Position 1 is VALE3, which is selected at this moment.
    semVale.ativos.removeAt(1);
    api->carteiraR.responder(semVale);
    ESPERAR_IGUAL(visiveis().size(), 4);
    // The table can show only PETR4 as selected. If it reported that smaller set back, a passing
    // gap in the data would cost the user the VALE3 selection.
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "VALE3", "PETR4" }));
    EXPECT_EQ(tabela().tickersSelecionados(), Carteiras::conjunto({ "PETR4" }));

    // Group rows are never selected: a click on one leaves the selection.
    clicar(grupo("FIIs"));
    // The click on the subtotal row also folds the REITs, and even so neither PETR4 nor VALE3
    // leaves the selection.
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "VALE3", "PETR4" }));
}

// A row shows its asset as the latest load has it: a renamed asset shows
// its new name in place.
TEST_F(CarteiraPageTest, ARenamedAssetShowsItsNewNameInItsRow)
{
    criarStoreManual();
    store->carregar();
    api->carteiraR.responder(amostra());
    criarPagina();
    // Finds the row by ticker on each call, because the reload between the calls may have changed
    // the indexes. The ticker stays the same, so the renamed row is still found.
    const auto nomeNaTabela = [&] { return modelo().data(de("CDB-X")).toString(); };
    ASSERT_TRUE(nomeNaTabela().contains(QStringLiteral("CDB Banco X")));

    CarteiraResposta renomeada = amostra();
    // Only the name differs. Order, values and number of rows are as before, so an update that
    // looked for changes in those alone would leave the old text on show.
    renomeada.ativos[4].nome = QStringLiteral("CDB Banco Y");
    store->carregar();
    api->carteiraR.responder(renomeada);
    ESPERAR_QUE(nomeNaTabela().contains(QStringLiteral("CDB Banco Y")));
    EXPECT_FALSE(nomeNaTabela().contains(QStringLiteral("CDB Banco X")));
    // Checked before it is dereferenced below. The row's own asset must be the new one too, since
    // menus and copies work from the row and not from the cell's text.
    ASSERT_NE(modelo().linha(de("CDB-X")), nullptr);
    EXPECT_EQ(modelo().linha(de("CDB-X"))->ativo->nome, QStringLiteral("CDB Banco Y"));
}

TEST_F(CarteiraPageTest, KeysAndDoubleClicksActThroughTheNavigationState)
{
    abrirCom(amostra());
    QSignalSpy alternar(&navegacao, &NavegacaoJanela::alternarInspectorPedido);
    QSignalSpy pedidos(&navegacao, &NavegacaoJanela::inspectorPedido);

    clicar(de("PETR4"));
    tecla(Qt::Key_Delete);
    EXPECT_EQ(navegacao.removendo(), QStringLiteral("PETR4"));
    // Withdraws the removal request, so that the check after Backspace can tell whether that key
    // made a new one.
    navegacao.definirRemovendo(std::nullopt);
    // Shift extends from PETR4 to VALE3, which are neighbours on show, so two rows are selected.
    // Removal takes a single asset, and with two selected the key asks for nothing.
    clicar(de("VALE3"), Qt::ShiftModifier);
    tecla(Qt::Key_Backspace);
    EXPECT_FALSE(navegacao.removendo().has_value());

    // Space shows or hides the inspector and keeps the selection.
    tecla(Qt::Key_Space);
    EXPECT_EQ(alternar.size(), 1);
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "PETR4", "VALE3" }));

    // Return keeps one row, the one under the cursor, and asks for the inspector.
    tecla(Qt::Key_Return);
    // VALE3 was the last row clicked, so it holds the cursor and is the one that stays.
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "VALE3" }));
    EXPECT_EQ(pedidos.size(), 1);

    // Down from the last stock passes over the REITs' subtotal row.
    tecla(Qt::Key_Down);
    // The subtotal row lies between VALE3 and HGLG11 and cannot be selected. If the cursor stopped
    // there, a press of the key would appear to do nothing.
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "HGLG11" }));
    tecla(Qt::Key_Up);
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "VALE3" }));

    // Left closes the group of the current row, Right opens it again.
    tecla(Qt::Key_Left);
    // The cursor is on VALE3, an asset row and not the group's own row. The key acts on the group
    // that contains it and records the change just as a click on the subtotal row does.
    EXPECT_EQ(recolhidos(), QStringLiteral("Ações"));
    EXPECT_FALSE(tabela().isExpanded(grupo("Ações")));
    tecla(Qt::Key_Right);
    EXPECT_EQ(recolhidos(), QString());
    EXPECT_TRUE(tabela().isExpanded(grupo("Ações")));

    QTest::mouseDClick(
        tabela().viewport(), Qt::LeftButton, Qt::NoModifier, tabela().visualRect(de("CDB-X")).center());
    passarEventos();
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "CDB-X" }));
    // The second request comes from the double click and the first from Return above. Opening the
    // inspector uses its own signal, apart from the toggle that Space sends, so it cannot close
    // one already open.
    EXPECT_EQ(pedidos.size(), 2);

    tecla(Qt::Key_Escape);
    EXPECT_TRUE(navegacao.selecao().isEmpty());
    EXPECT_TRUE(tabela().tickersSelecionados().isEmpty());
}

TEST_F(CarteiraPageTest, CopyWritesTheSelectedRowsInDisplayOrderWithHiddenValuesAsTheyShow)
{
    abrirCom(amostra());
    QClipboard* area = QApplication::clipboard();
    // Picked in the reverse of the display order, HGLG11 before ITUB4, so the expected text below
    // tells display order from click order.
    clicar(de("HGLG11"));
    clicar(de("ITUB4"), Qt::ControlModifier);
    tecla(Qt::Key_C, Qt::ControlModifier);
    // Copies the rows out of the model at the time of the call. The tickers must be in the table,
    // since the pointer that linha returns is dereferenced unchecked.
    const auto linhas = [this](std::initializer_list<const char*> tickers) {
        QList<LinhaAtivo> r;
        for (const char* t : tickers)
            r.append(*modelo().linha(de(t)));
        return r;
    };
    EXPECT_EQ(area->text(), Posicoes::textoTabulado(linhas({ "ITUB4", "HGLG11" }), false));
    EXPECT_EQ(area->text().count(u'\n'), 2);

    Privacidade::definir(true);
    tecla(Qt::Key_C, Qt::ControlModifier);
    // The selection is unchanged and privacy alone differs, so copied text hides the same values
    // as the screen and cannot leak them through the clipboard.
    EXPECT_EQ(area->text(), Posicoes::textoTabulado(linhas({ "ITUB4", "HGLG11" }), true));
    EXPECT_TRUE(area->text().contains(QStringLiteral("•••")));
    Privacidade::definir(false);

    // Rows of a group collapsed after the selection are still copied.
    clicar(grupo("Ações"));
    ASSERT_FALSE(tabela().isExpanded(grupo("Ações")));
    // Emptied first, so that ITUB4 in the text can come only from the copy made after the group
    // was folded.
    area->clear();
    tecla(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(area->text().contains(QStringLiteral("ITUB4")));

    // Nothing of the selection on show: nothing copied.
    navegacao.definirBusca(QStringLiteral("cdb"));
    passarEventos();
    // A marker already on the clipboard shows that the shortcut leaves it untouched. Writing an
    // empty text would also wipe what the user had copied elsewhere.
    area->setText(QStringLiteral("before"));
    tecla(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(area->text(), QStringLiteral("before"));
}

TEST_F(CarteiraPageTest, TheContextMenuOffersTheCommandsOfTheRowsItOpensOn)
{
    abrirCom(amostra());
    const auto textos = [](QMenu* menu) {
        QStringList r;
        for (QAction* a : menu->actions())
            r.append(a->isSeparator() ? QStringLiteral("—") : a->text());
        return r;
    };
    // The menu is built without being opened, so the test does not block in it. It has no parent,
    // so the unique_ptr owns it. No row has been clicked yet: the commands come from the row
    // passed in, not from the selection.
    std::unique_ptr<QMenu> menu(tabela().criarMenu(tabela().alvo(de("PETR4")), nullptr));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textos(menu.get()),
        Carteiras::textos({ "Buy…", "Sell…", "Show in Inspector", "—", "Copy Row", "—", "Remove…" }));
    // Position 1 is Sell… in this list. Menus differ by asset, so the same position means Show in
    // Inspector for the CDB further down.
    menu->actions()[1]->trigger();
    EXPECT_EQ(navegacao.folha(), Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::venda));

    menu.reset(tabela().criarMenu(tabela().alvo(de("CDB-X")), nullptr));
    EXPECT_EQ(textos(menu.get()).first(), QStringLiteral("Edit…"));
    menu->actions()[0]->trigger();
    // The menu action opens nothing itself: it sets the sheet in the navigation state, and that is
    // where the test reads the result.
    EXPECT_EQ(navegacao.folha(), Folha::editarAtivo(QStringLiteral("CDB-X")));
    menu->actions()[1]->trigger(); // Show in Inspector
    EXPECT_EQ(navegacao.selecao(), Carteiras::conjunto({ "CDB-X" }));

    // On one of three selected rows: the copy item alone, for the three.
    clicar(de("PETR4"));
    clicar(de("HGLG11"), Qt::ControlModifier);
    clicar(de("VALE3"), Qt::ControlModifier);
    // VALE3 is part of the selection, so the menu speaks for the three selected rows. Commands
    // that need a single asset drop out, and the count in the text is that of the selection.
    menu.reset(tabela().criarMenu(tabela().alvo(de("VALE3")), nullptr));
    EXPECT_EQ(textos(menu.get()), Carteiras::textos({ "Copy 3 Rows" }));
    // Off the rows there is no menu.
    EXPECT_EQ(tabela().criarMenu(tabela().alvo(grupo("FIIs")), nullptr), nullptr);
}

TEST_F(CarteiraPageTest, GroupsCollapseFromTheirSubtotalRowsAndFollowTheStoredSet)
{
    abrirCom(amostra());
    // Fewer than 16 positions: nothing is seeded.
    EXPECT_FALSE(padroes.contem(GruposRecolhidos::chave()));

    clicar(grupo("Ações"));
    EXPECT_EQ(recolhidos(), QStringLiteral("Ações"));
    EXPECT_FALSE(tabela().isExpanded(grupo("Ações")));
    EXPECT_EQ(modelo().data(grupo("Ações"), Qt::AccessibleDescriptionRole), QStringLiteral("collapsed"));
    EXPECT_EQ(visiveis(), Carteiras::textos({ "HGLG11", "CDB-X" }));

    // With the all-groups key: an open group closes every group shown ...
    clicar(grupo("FIIs"), Qt::ControlModifier);
    // The stocks were already closed. The clicked REITs were open, so the action is to close, and
    // it covers the fixed income group as well. The stored names are joined by commas.
    EXPECT_EQ(recolhidos(), QStringLiteral("Ações,FIIs,Renda Fixa"));
    EXPECT_TRUE(visiveis().isEmpty());
    // ... and a collapsed one opens them all.
    clicar(grupo("Ações"), Qt::AltModifier);
    // The clicked group decides the direction: it was closed, so everything opens. Alt works here
    // as Control did above.
    EXPECT_EQ(recolhidos(), QString());
    EXPECT_EQ(visiveis().size(), 5);

    // Blanks do not filter; a search shows every row whatever is collapsed.
    clicar(grupo("Ações"));
    navegacao.definirBusca(QStringLiteral(" \t "));
    passarEventos();
    // A search of blanks counts as no search. Otherwise one typed space would open groups that the
    // user had closed.
    EXPECT_FALSE(tabela().isExpanded(grupo("Ações")));
    navegacao.definirBusca(QStringLiteral("itub"));
    passarEventos();
    EXPECT_EQ(visiveis(), Carteiras::textos({ "ITUB4" }));
    EXPECT_EQ(modelo().data(grupo("Ações"), Qt::AccessibleDescriptionRole), QStringLiteral("expanded"));
    // The search opens the group on show only. The stored set still names it, so the user's own
    // arrangement is there to return to once the search is cleared.
    EXPECT_EQ(recolhidos(), QStringLiteral("Ações"));
}

TEST_F(CarteiraPageTest, OnlyAFirstShowOfSixteenPositionsOrMoreCollapsesTheGroups)
{
    // One starting point and the outcome expected from it. For guardado, no value means the key is
    // missing and an empty text means it is stored empty; depois is written the way recolhidos
    // reports it.
    struct Caso {
        int posicoes;
        std::optional<QString> guardado;
        QString depois;
    };
    const Caso casos[] = {
        { 15, std::nullopt, QStringLiteral("(absent)") },
        { 16, std::nullopt, QStringLiteral("Ações,FIIs") },
        // A key already there, even empty, is left alone.
        { 16, QString(), QString() },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.posicoes);
        // The page goes before the store it was built on. The preferences outlive the cases, so
        // the key is removed as well, or the second case would find what an earlier one left.
        pagina.reset();
        store.reset();
        padroes.remover(GruposRecolhidos::chave());
        if (c.guardado)
            padroes.definirTexto(GruposRecolhidos::chave(), *c.guardado);
        // One REIT plus posicoes − 1 stocks: 15 gives 14 stocks and stays just under the limit, 16
        // gives 15 and reaches it. Having both classes lets the result show that every group is
        // collapsed.
        QList<Ativo> ativos { Carteiras::ativo("HGLG11", "FIIs", 10, 100, 110) };
        for (int i = 1; i < c.posicoes; ++i)
            ativos.append(Carteiras::acao(QStringLiteral("TICK%1").arg(i).toUtf8().constData(), 1, 10, 10));
        abrirCom(Carteiras::de(ativos));
        EXPECT_EQ(recolhidos(), c.depois);
    }
}

TEST_F(CarteiraPageTest, AFilterThatKeepsNothingShowsTheNoResultsNotice)
{
    abrirCom(amostra());
    navegacao.definirBusca(QStringLiteral("zzz"));
    passarEventos();
    EXPECT_TRUE(pagina->semResultados()->isVisible());
    EXPECT_FALSE(tabela().isVisible());
    EXPECT_EQ(pagina->semResultados()->titulo()->text(), QStringLiteral("No Results for “zzz”"));

    navegacao.definirBusca(QString());
    // No asset of the sample lacks an average price, so this filter also leaves nothing. With no
    // search text to quote, the title has to do without one.
    navegacao.definirFiltroDecisao(FiltroDecisao::pmPendente);
    passarEventos();
    EXPECT_EQ(pagina->semResultados()->titulo()->text(), QStringLiteral("No Results"));

    navegacao.definirFiltroDecisao(std::nullopt);
    navegacao.definirFiltroClasse(QStringLiteral("FIIs"));
    passarEventos();
    EXPECT_TRUE(tabela().isVisible());
    // The rows come back as soon as one passes the filter, and the bar describes the filtered
    // part: its label names the class instead of the net worth.
    EXPECT_EQ(visiveis(), Carteiras::textos({ "HGLG11" }));
    EXPECT_EQ(pagina->barra()->figurasAtuais().rotuloPatrimonio, QStringLiteral("REITs"));
    // The bar's chip clears the class filter.
    ASSERT_TRUE(pagina->barra()->chipFiltro()->isVisible());
    pagina->barra()->chipFiltro()->click();
    EXPECT_FALSE(navegacao.filtroClasse().has_value());
}

TEST_F(CarteiraPageTest, ColumnTitlesAndTheSortMenuOrderTheRowsAndOnlyTheMenuIsRemembered)
{
    // This is not a known ordering, so the page falls back to weight. It also serves as a marker:
    // while it is still stored, nothing has written the preference.
    padroes.definirTexto(ChipsDecisao::chaveOrdem(), QStringLiteral("xyz"));
    abrirCom(amostra());
    const QStringList porPeso = Carteiras::textos({ "ITUB4", "PETR4", "VALE3", "HGLG11", "CDB-X" });
    EXPECT_EQ(visiveis(), porPeso);
    EXPECT_EQ(pagina->chips()->botaoOrdem()->text(), QStringLiteral("Weight"));
    // The pair is the sorted column and whether it ascends. Weight starts descending, with the
    // heaviest first.
    EXPECT_EQ(tabela().cabecalho().ordem(), std::make_pair(int(ColunaPosicao::peso), false));

    // A title sorts by its column; again, the other way. Classes keep their order.
    const auto titulo = [this](ColunaPosicao c) {
        // Clicks the middle of the title. sectionViewportPosition already takes scrolling and
        // moved columns into account, so the logical column number is enough.
        QHeaderView& h = tabela().cabecalho();

        QTest::mouseClick(h.viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(h.sectionViewportPosition(int(c)) + h.sectionSize(int(c)) / 2, h.height() / 2));
        passarEventos();
    };
    titulo(ColunaPosicao::valor);
    // The first click ascends: 800, 1.250, 5.400 inside the stocks. The REIT and the CDB stay
    // below although 1.100 is less than 1.250, since only rows within a class trade places.
    EXPECT_EQ(visiveis(), Carteiras::textos({ "VALE3", "PETR4", "ITUB4", "HGLG11", "CDB-X" }));
    // Sorting by value has no entry in the menu, so the button shows a general word instead of
    // naming an ordering that is not in effect.
    EXPECT_EQ(pagina->chips()->botaoOrdem()->text(), QStringLiteral("Column"));
    EXPECT_EQ(tabela().cabecalho().ordem(), std::make_pair(int(ColunaPosicao::valor), true));
    titulo(ColunaPosicao::valor);
    EXPECT_EQ(visiveis(), porPeso);
    EXPECT_EQ(tabela().cabecalho().ordem(), std::make_pair(int(ColunaPosicao::valor), false));
    // Two title clicks later the marker is untouched: sorting by a title belongs to the page and
    // is not remembered.
    EXPECT_EQ(padroes.texto(ChipsDecisao::chaveOrdem()), QStringLiteral("xyz"));

    // The menu's choice is stored and comes back with a new page.
    QMenu* menu = pagina->chips()->botaoOrdem()->menu();
    for (QAction* a : menu->actions())
        if (a->text() == u"Today")
            a->trigger();
    passarEventos();
    EXPECT_EQ(padroes.texto(ChipsDecisao::chaveOrdem()), QStringLiteral("hoje"));
    // Today's changes ascend inside the stocks: −1,5, 0 and +2, so the biggest fall comes first.
    EXPECT_EQ(visiveis(), Carteiras::textos({ "ITUB4", "VALE3", "PETR4", "HGLG11", "CDB-X" }));
    titulo(ColunaPosicao::ativo);
    // The asset column matches a menu entry, so the button names it. It is still a title sort and
    // is not stored, which the new page below confirms by returning to Today.
    EXPECT_EQ(pagina->chips()->botaoOrdem()->text(), QStringLiteral("Name"));

    criarPagina();
    EXPECT_EQ(pagina->chips()->botaoOrdem()->text(), QStringLiteral("Today"));
    EXPECT_EQ(visiveis(), Carteiras::textos({ "ITUB4", "VALE3", "PETR4", "HGLG11", "CDB-X" }));
    // Today adds 1 when checked and any other entry adds 100, so a total of 1 means Today is
    // checked and nothing else is. None checked would give 0.
    int marcados = 0;
    for (QAction* a : pagina->chips()->botaoOrdem()->menu()->actions())
        marcados += a->isChecked() ? (a->text() == u"Today" ? 1 : 100) : 0;
    EXPECT_EQ(marcados, 1);
}

TEST_F(CarteiraPageTest, TheColumnLayoutIsWrittenOnlyWhenTheUserChangesIt)
{
    // Text that cannot be read as a layout gives the default columns. It must also stay as it is:
    // merely opening the page writes nothing.
    padroes.definirTexto(LayoutColunas::chave(), QStringLiteral("not json"));
    abrirCom(amostra());
    EXPECT_EQ(cabecalhos(),
        Carteiras::textos(
            { "Asset", "Qty.", "Avg. price", "Price", "Value", "Weight", "Today", "Appreciation" }));
    passarEventos();
    EXPECT_EQ(padroes.texto(LayoutColunas::chave()), QStringLiteral("not json"));

    std::unique_ptr<QMenu> menu(tabela().criarMenuColunas(nullptr));
    QAction* ativo = menu->findChild<QAction*>(QStringLiteral("carteira.tabela.coluna.ativo"));
    ASSERT_NE(ativo, nullptr);
    // The asset column identifies the row, so its entry is listed but cannot be switched off.
    EXPECT_FALSE(ativo->isEnabled());
    menu->findChild<QAction*>(QStringLiteral("carteira.tabela.coluna.classe"))->trigger();
    EXPECT_EQ(cabecalhos().at(1), QStringLiteral("Class"));
    // Reads the preference back through the layout's own parser, so the check does not depend on
    // how the text is written. The choice also replaced the unreadable text stored at the start.
    EXPECT_TRUE(LayoutColunas::ler(padroes.texto(LayoutColunas::chave()).value_or(QString()))
                    .colunas[size_t(ColunaPosicao::classe)]
                    .visivel);

    // Widths are the design's points in a wider face: the widest day change
    // fits its column at the largest.
    const double k = tabela().escala();
    EXPECT_GE(k, 1.0);
    EXPECT_LE(QFontMetricsF(Tipo::base()).horizontalAdvance(QStringLiteral("▼ 12,34%"))
            + 2 * TabelaPosicoes::recuoCelula,
        std::lround(64 * k));
    // Turns design points into whole pixels at the table's scale, with the same rounding as above.
    // At a scale of 1.2, 150 points become 180 pixels.
    const auto px = [k](int pontos) { return int(std::lround(pontos * k)); };

    // A drag past a column's limits stops at them, and is written once it rests.
    QHeaderView& h = tabela().cabecalho();
    h.resizeSection(int(ColunaPosicao::valor), 300);
    // The limit applies immediately, in pixels at the current scale, so the section is already
    // back at its maximum when the call returns.
    EXPECT_EQ(h.sectionSize(int(ColunaPosicao::valor)), TabelaPosicoes::limites(ColunaPosicao::valor, k).maximo);
    EXPECT_GE(h.sectionSize(int(ColunaPosicao::valor)), px(84));
    h.resizeSection(int(ColunaPosicao::ativo), px(150));
    // moveSection takes positions on screen, so the weight column is first looked up by
    // visualIndex. It goes to position 1, right after the asset.
    h.moveSection(h.visualIndex(int(ColunaPosicao::peso)), 1);
    // Writing is delayed until the dragging stops, so the test has to wait. The stored width is
    // 150 points and not px(150): the layout stays valid when the scale changes.
    ESPERAR_QUE(LayoutColunas::ler(padroes.texto(LayoutColunas::chave()).value_or(QString()))
                    .colunas[size_t(ColunaPosicao::ativo)]
                    .largura
        == 150);

    // A new table reads it back.
    criarPagina();
    EXPECT_EQ(cabecalhos(),
        Carteiras::textos(
            { "Asset", "Weight", "Class", "Qty.", "Avg. price", "Price", "Value", "Today", "Appreciation" }));
    // The stored points are scaled up again on reading, and the weight column has kept its new
    // place ahead of Class.
    EXPECT_EQ(tabela().cabecalho().sectionSize(int(ColunaPosicao::ativo)), px(150));
}

TEST_F(CarteiraPageTest, CorporateEventNoticesOpenTheSheetOrHideOnThisComputer)
{
    CarteiraResposta c = amostra();
    c.ativos[0].evento_suspeito = true; // PETR4
    c.ativos[0].razao_pm_preco = 2.0;
    c.ativos[2].evento_suspeito = true; // ITUB4, no ratio
    abrirCom(c);
    // The reference is used to the end of the test, through dismissals and a closed sheet, so the
    // notice bar must be updated in place and not built anew.
    AvisosEvento& avisos = *pagina->avisos();
    ASSERT_TRUE(avisos.isVisible());
    EXPECT_EQ(avisos.rotuloTitulo()->text(),
        QStringLiteral("2 assets may have a split or reverse split that isn’t adjusted"));
    EXPECT_EQ(avisos.botaoRevisar()->text(), QStringLiteral("Review Quantities…"));
    EXPECT_EQ(avisos.botaoRevisar()->toolTip(),
        QStringLiteral("Opens the first asset; click an asset to review it directly"));
    EXPECT_EQ(avisos.botaoIgnorar()->text(), QStringLiteral("Ignore All"));
    ASSERT_EQ(avisos.chips().size(), 2);
    // The notices follow the order of the portfolio, PETR4 then ITUB4, although the table lists
    // ITUB4 first.
    EXPECT_EQ(avisos.chips()[0]->text(), QStringLiteral("PETR4 average price 2,00× the price"));
    EXPECT_EQ(avisos.chips()[1]->text(), QStringLiteral("ITUB4 average price 0,00× the price"));
    EXPECT_EQ(avisos.dispensas().size(), 2);
    // Row 1 of group 0 is PETR4, since ITUB4 is the heavier stock and takes row 0.
    EXPECT_EQ(modelo().celula(0, 1, ColunaPosicao::ativo).etiqueta, QStringLiteral("Review"));

    avisos.botaoRevisar()->click();
    // The general button takes the first notice, while the chip of an asset opens that asset's own
    // sheet.
    EXPECT_EQ(navegacao.folha(), Folha::evento(QStringLiteral("PETR4")));
    avisos.chips()[1]->click();
    EXPECT_EQ(navegacao.folha(), Folha::evento(QStringLiteral("ITUB4")));

    // One dismissed: the other stays, in the singular.
    avisos.dispensas()[0]->click();
    passarEventos();
    EXPECT_EQ(padroes.texto(EventosDispensados::chaveIgnorados()), QStringLiteral("PETR4"));
    EXPECT_EQ(avisos.rotuloTitulo()->text(),
        QStringLiteral("1 asset may have a split or reverse split that isn’t adjusted"));
    EXPECT_EQ(avisos.botaoRevisar()->text(), QStringLiteral("Review Quantity…"));
    EXPECT_TRUE(avisos.botaoRevisar()->toolTip().isEmpty());
    EXPECT_EQ(avisos.botaoIgnorar()->text(), QStringLiteral("Ignore"));
    // With one asset left, the general ignore button does the same job, so the dismiss button per
    // asset disappears.
    EXPECT_TRUE(avisos.dispensas().isEmpty());

    // The adjustment sheet keeps ITUB4 as it is and closes: the notice goes
    // and the table's tag with it.
    EventosDispensados::incluir(QStringLiteral("ITUB4"), EventosDispensados::chaveIgnorados(), padroes);
    // The test writes what the sheet would store, in both lists, because the sheet itself is not
    // built here.
    EventosDispensados::incluir(QStringLiteral("ITUB4"), EventosDispensados::chaveMantidos(), padroes);
    // The sheet was last set to ITUB4, so clearing it is a real change, and it gives the page the
    // occasion to drop the notice and the tag.
    navegacao.definirFolha(std::nullopt);
    passarEventos();
    EXPECT_FALSE(avisos.isVisible());
    EXPECT_EQ(modelo().celula(0, 0, ColunaPosicao::ativo).marca, CelulasPosicoes::Marca::nenhuma);
}

TEST_F(CarteiraPageTest, ChipsCountTheirPositionsAndToggleTheDecisionFilter)
{
    CarteiraResposta c = amostra();
    c.cotacoes = CotacoesCarteira {};
    c.cotacoes->estado = QStringLiteral("anterior");
    abrirCom(c);
    const QList<ChipFiltro*> chips = pagina->chips()->chips();
    ASSERT_EQ(chips.size(), 5);
    QStringList nomes;
    for (ChipFiltro* chip : chips)
        nomes.append(chip->accessibleName());
    // ITUB4 is the one asset falling. Above 10% are ITUB4 and the CDB, each with 5.400 of 13.950,
    // about 38,7%; PETR4 reaches about 9,0% and HGLG11 7,9%.
    EXPECT_EQ(nomes,
        Carteiras::textos({ "All, 5", "Falling in the session, 1", "With signals, 0", "Weight above 10%, 2",
            "Average price missing, 0" }));
    EXPECT_TRUE(chips[0]->ligado());
    EXPECT_FALSE(chips[2]->isEnabled());
    EXPECT_EQ(chips[2]->toolTip(), QStringLiteral("No asset in this filter"));
    EXPECT_EQ(chips[1]->toolTip(), QStringLiteral("Show only: Falling in the session"));

    chips[1]->click();
    passarEventos();
    EXPECT_EQ(navegacao.filtroDecisao(), FiltroDecisao::caindo);
    EXPECT_TRUE(chips[1]->ligado());
    EXPECT_FALSE(chips[0]->ligado());
    EXPECT_EQ(visiveis(), Carteiras::textos({ "ITUB4" }));

    // Its count drops to 0 after a reload: still on, no longer clickable.
    CarteiraResposta subiu = c;
    // Position 2 is ITUB4, the one asset that was falling, so the count goes to 0 while its filter
    // is on.
    subiu.ativos[2].varPct = 0.5;
    api->carteiraR.sempre(subiu);
    EXPECT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // The chips are the same objects as before the reload. The one in use stays lit so that the
    // user can see why the table is empty, and the first chip, All, is the way out.
    EXPECT_TRUE(chips[1]->ligado());
    EXPECT_FALSE(chips[1]->isEnabled());
    chips[0]->click();
    EXPECT_FALSE(navegacao.filtroDecisao().has_value());

    chips[3]->click();
    chips[3]->click();
    // A second click on a lit chip switches its filter off again.
    EXPECT_FALSE(navegacao.filtroDecisao().has_value());
}

TEST_F(CarteiraPageTest, TheSummaryBarArrangesItselfToItsWidthAndCollapsesEveryClass)
{
    abrirCom(amostra());
    BarraResumo& barra = *pagina->barra();
    EXPECT_EQ(barra.arranjoAtual(), BarraResumo::Arranjo::largo);
    EXPECT_TRUE(barra.botaoGrupos()->isVisible());
    EXPECT_TRUE(barra.atualizado()->isVisible());
    EXPECT_EQ(barra.atualizado()->text(), QStringLiteral("Updated just now"));
    EXPECT_TRUE(barra.alocacao()->isVisible());

    pagina->resize(420, 800);
    passarEventos();
    // In the narrow arrangement the group button gives up its place; it is back at 1200, where it
    // is clicked next.
    EXPECT_EQ(barra.arranjoAtual(), BarraResumo::Arranjo::estreito);
    EXPECT_FALSE(barra.botaoGrupos()->isVisible());

    pagina->resize(1200, 800);
    passarEventos();
    barra.botaoGrupos()->click();
    passarEventos();
    EXPECT_EQ(recolhidos(), QStringLiteral("Ações,FIIs,Renda Fixa"));
    EXPECT_TRUE(visiveis().isEmpty());
    EXPECT_EQ(barra.botaoGrupos()->text(), QStringLiteral("Expand all"));

    // Filtered to one class, expanding opens every group of the table.
    navegacao.definirFiltroClasse(QStringLiteral("FIIs"));
    passarEventos();
    // Under a class filter the bar leaves out the update time and the allocation, which concern
    // the whole portfolio.
    EXPECT_FALSE(barra.atualizado()->isVisible());
    EXPECT_FALSE(barra.alocacao()->isVisible());
    barra.botaoGrupos()->click();
    passarEventos();
    // Only the REITs are on show, yet the stored set is emptied in full. The stocks and the fixed
    // income are therefore open too once the filter is lifted.
    EXPECT_EQ(recolhidos(), QString());
}

TEST_F(CarteiraPageTest, TheSummaryBarShowsWhatItsWidthCallsForWhileThePageGrowsAndShrinks)
{
    const auto demo = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    store = std::make_unique<CarteiraStore>(
        demo(), Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    // The page's widths in a window from 1320 down to its smallest, up to
    // 1920 and down again (the window's columns take 532).
    criarPagina({ 788, 800 });
    BarraResumo& barra = *pagina->barra();
    // Most widths come up twice, with different ones before them: 668 is reached by growing from
    // 568 and later by shrinking from 1388. An arrangement that depended on the previous width
    // would differ between the two visits.
    for (int largura : { 788, 460, 568, 668, 678, 788, 1388, 668, 568, 460, 678 }) {
        pagina->resize(largura, 800);
        passarEventos();
        const std::string onde = std::to_string(largura);
        // The same page built at this width shows the same.
        CarteiraPage fresca(*store, navegacao, padroes, desktop);
        // Built over the same store and navigation state and resized before its first show, this
        // page has no earlier width that could influence it. It is destroyed at the end of the
        // round.
        fresca.resize(largura, 800);
        fresca.show();
        passarEventos();
        const BarraResumo& nova = *fresca.barra();
        EXPECT_EQ(barra.arranjoAtual(), nova.arranjoAtual()) << onde;
        EXPECT_EQ(barra.height(), nova.height()) << onde;
        for (const char* bloco : { "carteira.resumo.patrimonio", "carteira.resumo.hoje", "carteira.resumo.valorizacao" })
            EXPECT_TRUE(barra.findChild<QWidget*>(QString::fromLatin1(bloco))->isVisible()) << onde << bloco;
        // The group button may be missing in the narrow arrangement and nowhere else.
        EXPECT_EQ(barra.botaoGrupos()->isVisible(), barra.arranjoAtual() != BarraResumo::Arranjo::estreito) << onde;
        // Every block inside the stage, none cut, and the stage as tall as
        // its content asks for.
        EXPECT_EQ(Enquadramento::foraDoPai(barra), QStringList()) << onde;
        // Catches a stage that kept the height of an earlier width after its blocks were
        // rearranged.
        EXPECT_EQ(barra.palco().height(), barra.palco().heightForWidth(barra.palco().width())) << onde;
    }
}

// What the screen holds of the table's rows against a fresh paint of them:
// empty when they agree.
QString telaDaTabela(TabelaPosicoes& t)
{
    QWidget& janela = *t.window();
    QWidget* v = t.viewport();
    // The viewport's rectangle in window coordinates, because both pictures below are cut from the
    // whole window.
    const QRect area(v->mapTo(&janela, QPoint(0, 0)), v->size());
    const QImage tela = janela.screen()
                            ->grabWindow(janela.winId(), area.x(), area.y(), area.width(), area.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    // grab paints the widgets again into an image, while grabWindow above reads what is already on
    // the screen. Old pixels that were not repainted appear in the first picture only. Both are
    // converted to one format so that their pixels can be compared.
    const QImage nova = janela.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    // Sizes differ when the screen grab fails and returns an empty image. Saying so keeps a failed
    // read from passing as agreement, since the loops below would have nothing to compare.
    if (tela.size() != nova.size())
        return QStringLiteral("the screen could not be read");
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            if (tela.pixel(x, y) != nova.pixel(x, y))
                return QStringLiteral("differs at %1,%2 of %3×%4").arg(x).arg(y).arg(tela.width()).arg(tela.height());
    return {};
}

TEST_F(CarteiraPageTest, ClassRowsAndTheSelectionTintFollowTheTablesWidthWhileItScrollsAndResizes)
{
    const auto demo = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    store = std::make_unique<CarteiraStore>(
        demo(), Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    // Stored empty before the page opens, so the large demo portfolio does not start collapsed.
    // Otherwise VALE3 would have no row on show and its tint could not be sampled.
    padroes.definirTexto(QStringLiteral("carteira.tabela.gruposRecolhidos"), QString());
    criarPagina({ 568, 800 });
    navegacao.definirTickerSelecionado(QStringLiteral("VALE3"));
    passarEventos();
    QScrollBar& lado = *tabela().horizontalScrollBar();
    // The steps that scroll sideways would do nothing if the columns fitted, so the test stops
    // here instead of passing without having tested them.
    ASSERT_GT(lado.maximum(), 0) << "the columns should not fit at this width";
    // The class cards and the tint are drawn across the viewport, not with
    // the columns: a sideways scroll or a new width must not leave a copy of
    // them where they were.
    const auto passos = std::vector<std::pair<const char*, std::function<void()>>> {
        { "scrolled to the right end", [&] { lado.setValue(lado.maximum()); } },
        { "scrolled back a little", [&] { lado.setValue(lado.maximum() / 2); } },
        { "grown with the columns scrolled", [&] { pagina->resize(788, 800); } },
        { "grown past the columns", [&] { pagina->resize(1388, 800); } },
        { "shrunk", [&] { pagina->resize(668, 800); } },
        { "scrolled and shrunk", [&] { lado.setValue(lado.maximum()); pagina->resize(568, 800); } },
        { "grown from the right end", [&] { pagina->resize(1000, 800); } },
    };
    // A class row's card and the selected row's tint reach from the
    // viewport's left edge to its right one.
    // Sampled inside the padding, clear of the texts and the rounded corners.
    const auto deLadoALado = [&](const QModelIndex& linha, int y) {
        const QImage imagem = tabela().viewport()->grab().toImage();
        // y is given from the top of the row and becomes a viewport position here, so the same
        // offset works wherever the row is.
        y += tabela().visualRect(linha).top();
        const QColor esquerda = imagem.pixelColor(8, y);
        // The last pixel is at width − 1, so width − 9 lies 8 pixels in from the right edge, just
        // as far as the left sample is from its own.
        const QColor direita = imagem.pixelColor(imagem.width() - 9, y);
        return esquerda == direita ? QString()
                                   : QStringLiteral("%1 at the left, %2 at the right of %3")
                                         .arg(esquerda.name(), direita.name())
                                         .arg(imagem.width());
    };
    // The index can be kept for all steps because they scroll and resize without touching the
    // model.
    const QModelIndex classe = modelo().index(0, 0);
    ASSERT_TRUE(modelo().ehGrupo(classe));
    for (const auto& [onde, passo] : passos) {
        passo();
        passarEventos();
        // This comparison finds old pixels left on the screen. The two after it paint afresh and
        // find a card or tint that stops short of an edge, which the first would miss because both
        // of its pictures would show it.
        EXPECT_EQ(telaDaTabela(tabela()), QString()) << onde;
        EXPECT_EQ(deLadoALado(classe, 8), QString()) << onde << ": the class row";
        EXPECT_EQ(deLadoALado(de("VALE3"), 3), QString()) << onde << ": the selected row";
    }
}

TEST_F(CarteiraPageTest, RowsAndFiguresHaveTheirSpokenNames)
{
    CarteiraResposta c = amostra();
    // The day's result is part of the answer and is shown as given: 9 and 0.06 come out as R$ 9
    // and 0,06%, without being worked out from the assets.
    HojeCarteira hoje;
    hoje.resultado = 9;
    hoje.pct = 0.06;
    c.hoje = hoje;
    abrirCom(c);
    // The weight is 1.100 of 13.950, or 7,9%, and the gain is 10 units × (110 − 100) = R$ 100. The
    // words "up" and "appreciation" say what the sighted user gets from color and sign.
    EXPECT_EQ(modelo().data(grupo("FIIs"), Qt::AccessibleTextRole),
        QStringLiteral("REITs, 1 assets, R$ 1.100, 7,9% of the portfolio, appreciation up R$ 100"));
    EXPECT_EQ(modelo().data(de("PETR4"), Qt::AccessibleTextRole), QStringLiteral("PETR4, Stocks"));
    EXPECT_EQ(modelo().data(de("PETR4"), Qt::AccessibleDescriptionRole),
        QStringLiteral("value R$ 1.250, today +2,00%"));
    // The cell in the result column has a spoken text of its own: 5.400 − 5.000 is 400, which is
    // 8% of the cost.
    EXPECT_EQ(
        modelo().data(de("CDB-X").siblingAtColumn(int(ColunaPosicao::resultado)), Qt::AccessibleTextRole),
        QStringLiteral("up R$ 400, +8,0%"));
    EXPECT_EQ(pagina->barra()->findChild<QWidget*>(QStringLiteral("carteira.resumo.hoje"))->accessibleName(),
        QStringLiteral("Today, up R$ 9 · 0,06%"));
    EXPECT_EQ(pagina->barra()->alocacao()->accessibleName(), QStringLiteral("Allocation"));
}

TEST_F(CarteiraPageTest, InTheWindowSpaceTogglesTheInspectorAndAColumnSortOutlastsAVisitElsewhere)
{
    criarStore(Modo::conta, amostra());
    // The window builds its pages through these factories, so they are set before abrir. The test
    // reaches the page through the window, because pagina, which the helpers use, stays empty
    // here.
    fabricas = fabricasVistas(
        ServicosVistas { *store, navegacao, preferencias, bloqueio, padroes, desktop, relogio.relogio() });
    padroes.definirTexto(ChipsDecisao::chaveOrdem(), QStringLiteral("nome"));
    MainWindowController& janela = abrir();
    auto* page = qobject_cast<CarteiraPage*>(janela.conteudo()->pagina());
    ASSERT_NE(page, nullptr);
    auto* t = page->tabela();
    ColunaDivisao* inspector = janela.itemInspector();
    ASSERT_NE(inspector, nullptr);
    // The starting state is read and not assumed, so the check holds whether the inspector begins
    // open or closed.
    const bool antes = inspector->recolhida();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Space);
    ESPERAR_IGUAL(inspector->recolhida(), !antes);

    // A sort by a column title lasts while the window keeps the page, across
    // a visit to another page; the stored ordering is the next window's.
    Q_EMIT t->colunaClicada(ColunaPosicao::valor);
    passarEventos();
    EXPECT_EQ(page->chips()->botaoOrdem()->text(), QStringLiteral("Column"));
    navegacao.ir(Pagina::proventos);
    // Waits until the portfolio page has really left the window. Without this, the next wait could
    // succeed at once on a page that had never been away.
    ESPERAR_QUE(qobject_cast<CarteiraPage*>(janela.conteudo()->pagina()) == nullptr);
    navegacao.ir(Pagina::carteira);
    ESPERAR_QUE(qobject_cast<CarteiraPage*>(janela.conteudo()->pagina()) != nullptr);
    // The same object comes back: the window kept the page, and that is why its sort by a title is
    // still there.
    EXPECT_EQ(qobject_cast<CarteiraPage*>(janela.conteudo()->pagina()), page);
    EXPECT_EQ(page->chips()->botaoOrdem()->text(), QStringLiteral("Column"));
    // Destroys the first window, so page, t and inspector are no longer usable. page is fetched
    // again from the new window before its next use.
    controller.reset();
    MainWindowController& outra = abrir();
    page = qobject_cast<CarteiraPage*>(outra.conteudo()->pagina());
    ASSERT_NE(page, nullptr);
    // The new window starts from the stored ordering, so the sort by a title was not written over
    // it.
    EXPECT_EQ(page->chips()->botaoOrdem()->text(), QStringLiteral("Name"));
}
