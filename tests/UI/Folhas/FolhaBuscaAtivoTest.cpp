/*
 * Tests the sheet that searches for an asset to add, from the typed term to the purchase sheet it
 * leads to. Fixture tests load an account with chosen positions and drive the sheet with keys,
 * clicks or direct calls. The service records what was asked and written, and the navigation shows
 * which sheet and ticker came out. Row ids tell the sources apart: "a-" marks held positions,
 * filtered at once, and "n-" marks suggestions, which arrive after a pause and a request.
 */
#include "FixturaFolhas.h"

#include "Componentes/BotaoAcao.h"
#include "Folhas/FolhaBuscaAtivo.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Privacidade.h"

namespace {

class FolhaBuscaAtivoTest : public FixturaFolhas {
protected:
    // The privacy setting is shared by the whole process, so it is turned off after each test to
    // keep later ones independent.
    ~FolhaBuscaAtivoTest() override { Privacidade::definir(false); }

    FolhaBuscaAtivo* abrirBusca(const QList<Ativo>& ativos)
    {
        // This also makes a new factory and deletes sheets opened earlier, so pointers from a
        // previous call are dead afterwards.
        conta(PosicaoFolha::carteira(ativos));
        return abrir<FolhaBuscaAtivo>(Folha::adicionar(TipoCadastro::bolsa));
    }

    static QStringList ids(const QList<BuscaAdicionar::Item>& itens)
    {
        QStringList r;
        for (const auto& i : itens)
            r.append(i.id());
        return r;
    }

    static void tecla(FolhaBuscaAtivo* f, Qt::Key k)
    {
        // The key goes to the search field, where the focus is in real use, so the sheet has to
        // pick up arrows and Return from there.
        QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("termo")), k);
        passarEventos();
    }

    static TickerSugestao sugestao(const char* ticker, std::optional<QString> nome = std::nullopt)
    {
        return TickerSugestao { QString::fromLatin1(ticker), std::move(nome), std::nullopt };
    }
};

TEST_F(FolhaBuscaAtivoTest, AFreshSheetListsFiveHeldStocksAndAsksNothing)
{
    QList<Ativo> ativos;
    for (const char* t : { "PETR4", "VALE3", "ITUB4", "BBAS3", "WEGE3", "MGLU3", "BBDC4" })
        ativos.append(PosicaoFolha::bolsa(t));
    // The fixed-income position sits between VALE3 and ITUB4, so the expected list proves that it
    // is skipped without using up one of the five places. MGLU3 and BBDC4 are stocks too, but come
    // sixth and seventh.
    ativos.insert(2, PosicaoFolha::deClasse("CDB-X", "Renda Fixa"));
    ativos.append(PosicaoFolha::deClasse("LCI-Y", "Renda Fixa"));
    auto* f = abrirBusca(ativos);
    EXPECT_EQ(ids(f->itens()), (QStringList { QStringLiteral("a-PETR4"), QStringLiteral("a-VALE3"),
                                   QStringLiteral("a-ITUB4"), QStringLiteral("a-BBAS3"), QStringLiteral("a-WEGE3") }));
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("a-PETR4"))->findChild<QPushButton*>(QStringLiteral("acao")));
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("a-PETR4"))->findChild<QPushButton*>(QStringLiteral("acao"))->text(),
        QStringLiteral("Top Up"));
    EXPECT_TRUE(api->buscas.isEmpty());
    EXPECT_FALSE(f->buscando());
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QLineEdit*>(QStringLiteral("termo")));
    // The three headers read in capitals.
    QStringList cabecalhos;
    // This keeps labels that equal their own capitals, are longer than three characters and hold
    // no "4". A ticker such as VALE3 would still get through, so the checks below ask only whether
    // the headers are contained.
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->text() == l->text().toUpper() && l->text().size() > 3 && !l->text().contains(u'4'))
            cabecalhos.append(l->text());
    EXPECT_TRUE(cabecalhos.contains(QStringLiteral("IN YOUR PORTFOLIO")));
    EXPECT_TRUE(cabecalhos.contains(QStringLiteral("NOT FROM THE EXCHANGE?")));
}

TEST_F(FolhaBuscaAtivoTest, TypingSendsOneRequestPerPauseAndAnOutdatedAnswerIsNeverShown)
{
    auto* f = abrirBusca({ PosicaoFolha::bolsa("PETR4"), PosicaoFolha::bolsa("VALE3") });
    // An empty script gives no answer by itself, so each search stays open until the test answers
    // or fails it.
    api->tickersR = Roteiro<QList<TickerSugestao>> {};
    auto* campo = f->findChild<QLineEdit*>(QStringLiteral("termo"));
    QTest::keyClicks(campo, QStringLiteral("petr"));
    // The held positions follow every keystroke; the request waits.
    EXPECT_EQ(ids(f->itens()), QStringList { QStringLiteral("a-PETR4") });
    EXPECT_TRUE(f->buscando());
    ESPERAR_QUE(api->buscas.size() == 1);
    EXPECT_EQ(api->buscas, QStringList { QStringLiteral("petr") });

    // A new term before the answer: the request of "petr" is cancelled, so
    // its answer can never show; the new term's answer does.
    QTest::keyClick(campo, Qt::Key_O);
    ESPERAR_QUE(api->buscas.size() == 2);
    // Two requests were sent but only one still waits, which shows that the first was cancelled.
    // The answer below therefore reaches the search for "petro".
    EXPECT_EQ(api->tickersR.esperando(), 1);
    api->tickersR.responder(QList<TickerSugestao> { sugestao("PETR3", QStringLiteral("PETROBRAS ON")) });
    passarEventos();
    // PETR4 no longer matches "petro", so the suggestion is the only row left.
    EXPECT_EQ(ids(f->itens()), QStringList { QStringLiteral("n-PETR3") });
    EXPECT_FALSE(f->buscando());

    // One character: no request, no exchange section, at once.
    campo->clear();
    QTest::keyClick(campo, Qt::Key_P);
    passarEventos();
    EXPECT_FALSE(f->buscando());
    EXPECT_EQ(api->buscas.size(), 2);

    // A failed search shows nothing.
    QTest::keyClicks(campo, QStringLiteral("rio"));
    // The field still held "p", so the term is now "prio" and long enough to be searched.
    ESPERAR_QUE(api->buscas.size() == 3);
    api->tickersR.falhar(ErroHTTP { ErroHTTP::Tipo::semConexao, {} });
    ESPERAR_QUE(!f->buscando());
    EXPECT_TRUE(f->achados().isEmpty());
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("erro"))->isHidden());
}

TEST_F(FolhaBuscaAtivoTest, TheArrowsClampAndReturnActsOnTheHighlight)
{
    // The step is added first and the result held within the list: from 5, one up gives 4, which
    // is cut to 2, the last of three rows. An empty list gives 0 whatever the step.
    for (const auto& [selecao, passo, quantos, esperado] : std::vector<std::tuple<int, int, int, int>> {
             { 0, -1, 3, 0 }, { 2, 1, 3, 2 }, { 1, 1, 3, 2 }, { 5, -1, 3, 2 }, { 4, 1, 0, 0 }, { 0, -1, 0, 0 } })
        EXPECT_EQ(FolhaBuscaAtivo::mover(selecao, passo, quantos), esperado) << selecao << passo << quantos;

    auto* f = abrirBusca({ PosicaoFolha::bolsa("PETR4"), PosicaoFolha::bolsa("VALE3"), PosicaoFolha::bolsa("ITUB4") });
    auto* campo = f->findChild<QLineEdit*>(QStringLiteral("termo"));
    campo->setText(QStringLiteral("abc"));
    campo->setCursorPosition(1);
    tecla(f, Qt::Key_Down);
    EXPECT_EQ(campo->cursorPosition(), 1); // the caret never moves
    // An empty term brings the three held positions back. Three steps down go 1, 2 and stay at 2;
    // one up lands on index 1, which is VALE3.
    f->definirTermo(QString());
    tecla(f, Qt::Key_Down);
    tecla(f, Qt::Key_Down);
    tecla(f, Qt::Key_Down);
    EXPECT_EQ(f->selecao(), 2);
    tecla(f, Qt::Key_Up);
    EXPECT_EQ(f->selecao(), 1);

    tecla(f, Qt::Key_Return);
    EXPECT_EQ(navegacao.folha(), Folha::registrar(QStringLiteral("VALE3"), Movimento::Tipo::compra));
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("VALE3"));
    // A held position leads straight to its purchase, with no registration written.
    EXPECT_TRUE(api->escritas.isEmpty());
}

TEST_F(FolhaBuscaAtivoTest, ReturnOnATypedTickerRegistersItAndOpensItsPurchase)
{
    auto* f = abrirBusca({ PosicaoFolha::bolsa("PETR4"), PosicaoFolha::deClasse("FUND11", "Fundos") });
    // Each search finds nothing, so no suggestion can be highlighted and Return has only the typed
    // term to work with.
    api->tickersR.sempre(QList<TickerSugestao> {});
    // Not a ticker, or one held (a fund is not listed): nothing.
    for (const char* t : { "ABC", "ABCD123", "fund11" }) {
        f->definirTermo(QString::fromLatin1(t));
        ESPERAR_QUE(!f->buscando());
        f->confirmar();
        passarEventos();
        EXPECT_TRUE(api->escritas.isEmpty()) << t;
    }
    // The term is trimmed and put in capitals before it is registered, so " abcd3 " becomes
    // "ABCD3". No suggestion supplied a name, hence the empty one below.
    f->definirTermo(QStringLiteral(" abcd3 "));
    ESPERAR_QUE(!f->buscando());
    f->confirmar();
    ESPERAR_QUE(navegacao.folha() == Folha::registrar(QStringLiteral("ABCD3"), Movimento::Tipo::compra));
    ASSERT_EQ(api->cadastros.size(), 1);
    EXPECT_EQ(api->cadastros.first().ticker, QStringLiteral("ABCD3"));
    EXPECT_EQ(api->cadastros.first().nomeBolsa, std::nullopt);
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("ABCD3"));
}

// The mend: a ticker the form refuses is no registration and no purchase.
TEST_F(FolhaBuscaAtivoTest, ARefusedRegistrationShowsTheFormsProblemAndHandsNothingOver)
{
    auto* f = abrirBusca({});
    // The suggestion ends in a letter after its digits, which the form's format check refuses even
    // though the search itself offered it.
    api->tickersR.sempre(QList<TickerSugestao> { sugestao("XPBR31X") });
    f->definirTermo(QStringLiteral("xpbr"));
    ESPERAR_QUE(!f->buscando());
    ASSERT_EQ(f->itens().size(), 1);
    f->acionar(f->itens().first());
    passarEventos();
    EXPECT_TRUE(api->escritas.isEmpty());
    // The navigation still names the search sheet, so the user stays where the problem is shown.
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::bolsa));
    auto* erro = f->findChild<LinhaSimbolo*>(QStringLiteral("erro"));
    EXPECT_FALSE(erro->isHidden());
    EXPECT_EQ(erro->texto(), QStringLiteral("Invalid format. E.g. PETR4, MXRF11."));
    // The next keystroke clears it.
    f->definirTermo(QStringLiteral("xpbr3"));
    passarEventos();
    EXPECT_TRUE(erro->isHidden());
}

TEST_F(FolhaBuscaAtivoTest, ANewAssetIsRegisteredUnderItsCapitalizedNameAndALateOneOpensNothing)
{
    auto* f = abrirBusca({});
    api->tickersR.sempre(QList<TickerSugestao> { sugestao("PETR3", QStringLiteral("PETROBRAS PN")) });
    f->definirTermo(QStringLiteral("petr"));
    ESPERAR_QUE(!f->buscando());
    // The fixture's script answers writes at once; this one waits, which keeps the registration
    // open while the test acts on the sheet.
    api->escritaR = Roteiro<Vazio> {};
    // The rows are drawn a turn after the answer.
    ESPERAR_QUE(f->findChild<QWidget*>(QStringLiteral("n-PETR3")));
    auto* linha = f->findChild<QWidget*>(QStringLiteral("n-PETR3"));
    ASSERT_NE(linha, nullptr);
    auto* registrar = linha->findChild<QPushButton*>(QStringLiteral("acao"));
    ASSERT_NE(registrar, nullptr);
    registrar->click();
    ASSERT_EQ(api->cadastros.size(), 1);
    EXPECT_EQ(api->cadastros.first().nomeBolsa, QStringLiteral("Petrobras Pn"));
    // A second choice while it registers does nothing.
    f->acionar(f->itens().first());
    // The count stays at one because the sheet ignores choices until the first write ends.
    EXPECT_EQ(api->cadastros.size(), 1);
    api->escritaR.falhar(ApiErro::http(500, QStringLiteral("Falhou")));
    // The failure must end the saving state, or the retry further down would be ignored like the
    // second choice above.
    ESPERAR_QUE(!f->salvando());
    passarEventos();
    EXPECT_EQ(f->findChild<LinhaSimbolo*>(QStringLiteral("erro"))->texto(), QStringLiteral("Falhou"));

    // Cancelled while it registers: the selection follows, no sheet opens.
    f->acionar(f->itens().first());
    f->reject();
    // The answer arrives after the sheet was rejected. The asset now exists on the service, so it
    // is selected, but the navigation must stay without a sheet.
    api->escritaR.responder(Vazio {});
    passarEventos();
    EXPECT_EQ(navegacao.folha(), std::nullopt);
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("PETR3"));
}

TEST_F(FolhaBuscaAtivoTest, ChipsAndTheImportLinkHandOver)
{
    auto* f = abrirBusca({});
    f->findChild<QAbstractButton*>(QStringLiteral("chip.Cash"))->click();
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::outros));
    // Each choice replaces the sheet in the navigation, so the search is opened anew before the
    // next one is tried.
    f = abrir<FolhaBuscaAtivo>(Folha::adicionar(TipoCadastro::bolsa));
    f->findChild<QAbstractButton*>(QStringLiteral("chip.Crypto"))->click();
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::cripto));
    f = abrir<FolhaBuscaAtivo>(Folha::adicionar(TipoCadastro::bolsa));
    f->findChild<BotaoAcao*>(QStringLiteral("importar"))->click();
    EXPECT_EQ(navegacao.folha(), Folha::importar());
    f = abrir<FolhaBuscaAtivo>(Folha::adicionar(TipoCadastro::bolsa));
    f->findChild<QPushButton*>(QStringLiteral("cancelar"))->click();
    EXPECT_EQ(navegacao.folha(), std::nullopt);
}

TEST(FolhaBuscaAtivoTextos, NamesAndTheHoldingsLine)
{
    // A letter is capital only at the start of a word, and a space or a slash starts a new one, so
    // "S/A" keeps both capitals. In "3R" the digit takes the first place and the letter becomes
    // small.
    for (const auto& [nome, esperado] : std::vector<std::pair<const char*, const char*>> {
             { "PETROBRAS PN", "Petrobras Pn" }, { "ITAÚ UNIBANCO", "Itaú Unibanco" },
             { "3R PETROLEUM", "3r Petroleum" }, { "AMBEV S/A", "Ambev S/A" }, { "", "" } })
        EXPECT_EQ(FolhaBuscaAtivo::capitalizado(QString::fromUtf8(nome)), QString::fromUtf8(esperado));

    using Item = BuscaAdicionar::Item;
    const auto aporte = [](std::optional<double> qtd, std::optional<double> pm, std::optional<QString> classe) {
        return Item { Item::Tipo::aporte, QStringLiteral("X"), std::nullopt, qtd, pm, std::move(classe) };
    };
    // Only the stock class counts in shares; another class, or none, counts in units. A zero
    // average price reads as a dash, 12345.67 is rounded to "12.346" without cents, and hiding
    // covers the numbers but not the words. Without a quantity there is no line.
    const struct {
        Item item;
        bool oculto;
        std::optional<QString> esperado;
    } casos[] = {
        { aporte(100, 31.5, QStringLiteral("Ações")), false, QStringLiteral("100 shares · average price R$ 31,50") },
        { aporte(100, 31.5, QStringLiteral("FIIs")), false, QStringLiteral("100 units · average price R$ 31,50") },
        { aporte(100, 31.5, std::nullopt), false, QStringLiteral("100 units · average price R$ 31,50") },
        { aporte(100, 0, QStringLiteral("Ações")), false, QStringLiteral("100 shares · average price —") },
        { aporte(2, 12345.67, QStringLiteral("Ações")), false, QStringLiteral("2 shares · average price R$ 12.346") },
        { aporte(100, 31.5, QStringLiteral("Ações")), true, QStringLiteral("••• shares · average price R$ •••") },
        { aporte(std::nullopt, 31.5, QStringLiteral("Ações")), false, std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(FolhaBuscaAtivo::detalhe(c.item, c.oculto), c.esperado);
}

} // namespace
