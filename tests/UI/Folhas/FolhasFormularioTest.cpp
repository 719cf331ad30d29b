/*
 * Drives the form sheets for adding and editing assets, recording trades, correcting transactions
 * and applying splits. Each test scripts an account, opens a sheet through the navigation, types
 * into fields found by object name, and then reads the sheet's message, its confirm button and
 * what the fake API received. Replacing a scripted answer with a fresh one holds a request open,
 * so the state between click and reply can be checked before the test lets it succeed or fail.
 * Static rules such as totals, previews and corrections are also called directly through tables of
 * cases. The hidden-values switch is shared by all of this and is reset after each test.
 */
#include "FixturaFolhas.h"

#include "Ajustes/DovaToggle.h"
#include "Componentes/SeletorSegmentado.h"
#include "Folhas/FolhaAdicionar.h"
#include "Folhas/FolhaEditarAtivo.h"
#include "Folhas/FolhaEvento.h"
#include "Folhas/FolhaLancamento.h"
#include "Folhas/FolhaRegistrar.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Privacidade.h"
#include "Store/NomesGuardados.h"

#include <QComboBox>

namespace {

class FolhasFormulario : public FixturaFolhas {
protected:
    // Some tests turn hiding on partway through, and it is reset here so that later tests don't
    // read masked amounts, even after an ASSERT has left a test early.
    ~FolhasFormulario() override { Privacidade::definir(false); }

    static QString texto(QWidget* w, const char* nome)
    {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("<none>");
    }
};

// ---- add asset

TEST_F(FolhasFormulario, AFreshAddFormShowsNoProblemUntilTheFirstEdit)
{
    conta();
    auto* f = abrir<FolhaAdicionar>(Folha::adicionar(TipoCadastro::outros));
    ASSERT_TRUE(f);
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("New Entry"));
    EXPECT_EQ(moldura(f)->subtitulo()->text(), QStringLiteral("Other"));
    // The quiet message is a single space, not an empty string. The form already can't be
    // confirmed at this point; it just doesn't say why before the user has typed.
    EXPECT_EQ(mensagem(f), QStringLiteral(" "));
    EXPECT_FALSE(confirmavel(f));
    EXPECT_FALSE(moldura(f)->mostraErro());

    digitar(f, "outrosNome", QStringLiteral("P"));
    passarEventos();
    // Problems are reported one at a time: with the name given, the amount is next, and once that
    // is there, the rate.
    EXPECT_EQ(mensagem(f), QStringLiteral("Enter the amount invested."));
    digitar(f, "outrosValor", QStringLiteral("5.000"));
    // A rate of zero is treated as one that wasn't entered.
    digitar(f, "outrosJuros", QStringLiteral("0"));
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("Enter the annual interest rate."));
}

TEST_F(FolhasFormulario, TheRateFollowsTheIndexAndTheIdentifierTheIssuer)
{
    // The label and the example are chosen separately: SELIC shares its label with CDI but its
    // example with the yearly rates.
    const struct {
        const char* indice;
        const char* rotulo;
        const char* exemplo;
    } casos[] = {
        { "CDI", "Rate (% of the index)", "110" },
        { "SELIC", "Rate (% of the index)", "6,5" },
        { "IPCA", "Rate (% a year)", "6,5" },
        { "PREFIXADO", "Rate (% a year)", "6,5" },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FolhaAdicionar::rotuloTaxa(QString::fromLatin1(c.indice)), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(FolhaAdicionar::exemploTaxa(QString::fromLatin1(c.indice)), QString::fromUtf8(c.exemplo));
    }

    conta();
    auto* f = abrir<FolhaAdicionar>(Folha::adicionar(TipoCadastro::rendaFixa));
    auto* indice = f->findChild<QComboBox*>(QStringLiteral("rfIndexador"));
    ASSERT_TRUE(indice);
    // Changing the index from code doesn't emit activated, which QComboBox keeps for choices made
    // by the user, so the signal is sent by hand. Both steps are needed: one moves the box, the
    // other tells the form.
    indice->setCurrentIndex(indice->findData(QStringLiteral("IPCA")));
    Q_EMIT indice->activated(indice->currentIndex());
    passarEventos();
    auto* taxa = f->findChild<QLineEdit*>(QStringLiteral("rfTaxa"));
    EXPECT_EQ(taxa->placeholderText(), QStringLiteral("6,5"));
    EXPECT_EQ(taxa->accessibleName(), QStringLiteral("Rate (% a year)"));

    // No issuer, no identifier; the maturity leaves it with daily liquidity.
    auto* rodape = f->findChild<SecaoForm*>()->rodape();
    // The identifier is built from the issuer, so its footer stays hidden while that field is
    // empty.
    EXPECT_TRUE(rodape->isHidden());
    digitar(f, "rfEmissor", QStringLiteral(" Banco Inter "));
    passarEventos();
    EXPECT_FALSE(rodape->isHidden());
    // " Banco Inter " is trimmed, put in capitals and joined with a hyphen. Only the beginning is
    // compared, because a part that comes from the maturity follows the last hyphen.
    EXPECT_TRUE(rodape->text().startsWith(QStringLiteral("Identifier: CDB-BANCO-INTER-"))) << rodape->text().toStdString();
    auto* vencimento = f->findChild<CampoData*>(QStringLiteral("rfVencimento"));
    QTest::mouseClick(f->findChild<DovaToggle*>(QStringLiteral("rfSemVencimento")), Qt::LeftButton);
    passarEventos();
    // The switch has three effects that must agree: the draft records it, the date field goes away
    // and the identifier loses its ending.
    EXPECT_TRUE(f->cadastro().rfSemVencimento);
    EXPECT_FALSE(vencimento->isVisibleTo(f));
    EXPECT_EQ(rodape->text(), QStringLiteral("Identifier: CDB-BANCO-INTER"));
}

TEST_F(FolhasFormulario, AnAddedAssetIsSelectedAndTheSheetCloses)
{
    conta();
    auto* f = abrir<FolhaAdicionar>(Folha::adicionar(TipoCadastro::cripto));
    digitar(f, "criptoQtd", QStringLiteral("0,5"));
    digitar(f, "criptoPM", QStringLiteral("300.000"));
    ASSERT_TRUE(confirmavel(f));

    // A fresh script has no reply yet, so the click below leaves the request open. Without this
    // the disabled button during sending couldn't be observed.
    api->escritaR = Roteiro<Vazio> {};
    moldura(f)->confirmar()->click();
    EXPECT_FALSE(confirmavel(f));
    api->escritaR.falhar(ApiErro::http(400, QStringLiteral("Limite de 3 criptos.")));
    // The button coming back is the sign that the failure has been handled. The server's own text
    // is then shown unchanged and the sheet stays open for another try.
    ESPERAR_QUE(confirmavel(f));
    EXPECT_EQ(mensagem(f), QStringLiteral("Limite de 3 criptos."));
    EXPECT_TRUE(moldura(f)->mostraErro());
    ASSERT_TRUE(navegacao.folha());

    moldura(f)->confirmar()->click();
    api->escritaR.responder(Vazio {});
    ESPERAR_QUE(!navegacao.folha());
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("BTC"));
    // Both attempts reached the API, the refused one and the repeated one. The quantity travels as
    // the text that was typed, with its comma.
    ASSERT_EQ(api->cadastros.size(), 2);
    EXPECT_EQ(api->cadastros.last().criptoQtd, QStringLiteral("0,5"));
}

// ---- edit asset

TEST_F(FolhasFormulario, AStockCannotBeEditedAndAFixedIncomeProblemShowsAtOnce)
{
    // The name differs from the ticker only in case, and that still counts as equal, so the title
    // shows the ticker alone.
    Ativo rf = PosicaoFolha::deClasse("CDB-INTER", "Renda Fixa", QStringLiteral("cdb-inter"));
    rf.rf = Ativo::RendaFixa {};
    rf.rf->emissor = QStringLiteral("Inter");
    rf.rf->taxa = 110;
    // Has more decimals than the field shows: 1000.456 appears as 1000,46, which is what the last
    // part of this test relies on.
    rf.investido = 1000.456;
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4"), rf }));

    // A listed share opens the sheet, but only to explain why it can't be confirmed. This message
    // is there at once, without waiting for an edit.
    auto* acao = abrir<FolhaEditarAtivo>(Folha::editarAtivo(QStringLiteral("PETR4")));
    EXPECT_EQ(mensagem(acao), QStringLiteral("Stocks change through purchases and sales."));
    EXPECT_FALSE(confirmavel(acao));

    // A name equal to the ticker is no name of its own; no maturity means
    // daily liquidity.
    auto* f = abrir<FolhaEditarAtivo>(Folha::editarAtivo(QStringLiteral("CDB-INTER")));
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Edit CDB-INTER"));
    EXPECT_TRUE(f->edicao().rfSemVencimento);
    EXPECT_TRUE(confirmavel(f));
    // Emptying the field is a real edit and must block the form; the amount is typed back below
    // exactly as it had been shown.
    digitar(f, "valor", QString());
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("Enter the amount invested."));
    EXPECT_FALSE(confirmavel(f));

    // Only the name changes: the amount goes with its own decimals.
    digitar(f, "valor", QStringLiteral("1000,46"));
    digitar(f, "nome", QStringLiteral("CDB do Inter"));
    ASSERT_TRUE(confirmavel(f));
    moldura(f)->confirmar()->click();
    ESPERAR_QUE(!navegacao.folha());
    ASSERT_EQ(api->edicoes.size(), 1);
    EXPECT_EQ(api->edicoes.first().nome, QStringLiteral("CDB do Inter"));
    // The text matched what 1000.456 looks like when rounded, so the amount counts as untouched.
    // Sending 1000,46 would have changed the holding by a rename.
    EXPECT_EQ(api->edicoes.first().valor, QStringLiteral("1000,456"));
}

TEST_F(FolhasFormulario, AnAssetGoneFromThePortfolioGivesAnEmptySheetWithAWayOut)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4") }));
    // Both sheets need an existing position to work on, so each has to cope with a ticker that
    // isn't there.
    for (const Folha& folha : { Folha::editarAtivo(QStringLiteral("XPTO3")), Folha::evento(QStringLiteral("XPTO3")) }) {
        DialogoFolha* f = abrir(folha);
        EXPECT_EQ(f->objectName(), QStringLiteral("folha.vazia"));
        EXPECT_EQ(f->findChild<MolduraFolha*>(), nullptr);
        f->findChild<QPushButton*>(QStringLiteral("fechar"))->click();
        EXPECT_EQ(navegacao.folha(), std::nullopt);
    }
}

// ---- purchase and sale

TEST_F(FolhasFormulario, ThePickerOffersListedAssetsAndPreselectsTheOnlyOne)
{
    // Listed here out of order and with two spellings of fixed income, "Renda Fixa" and "Renda
    // fixa", since both have to be filtered out.
    const QList<Ativo> ativos = { PosicaoFolha::bolsa("VALE3"), PosicaoFolha::deClasse("CDB-X", "Renda Fixa"),
        PosicaoFolha::deClasse("FND-X", "Fundos"), PosicaoFolha::deClasse("CX", "Caixa"),
        PosicaoFolha::deClasse("BTC", "Cripto"), PosicaoFolha::deClasse("OUT", "Outros"),
        PosicaoFolha::deClasse("RF2", "Renda fixa"), PosicaoFolha::deClasse("MXRF11", "FIIs"),
        PosicaoFolha::bolsa("B3SA3") };
    QStringList tickers;
    for (const Ativo& a : FolhaRegistrar::ativosBolsa(ativos))
        tickers.append(a.ticker);
    // What remains is sorted by ticker. FIIs stay in because they trade on the exchange, while
    // cash, funds, crypto and the rest drop out.
    EXPECT_EQ(tickers, (QStringList { QStringLiteral("B3SA3"), QStringLiteral("MXRF11"), QStringLiteral("VALE3") }));

    // The numbers are quantity, average price and quote. CDB-X isn't listed, so PETR4 is the
    // single choice and can be taken without asking.
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4", 100, 30, 31.456), PosicaoFolha::deClasse("CDB-X", "Renda Fixa") }));
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(std::nullopt, Movimento::Tipo::compra));
    EXPECT_EQ(f->rascunho().ticker, QStringLiteral("PETR4"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("preco"))->text(), QStringLiteral("31,46"));
    EXPECT_EQ(moldura(f)->subtitulo()->text(), QStringLiteral("PETR4 · you have 100, avg. price R$ 30,00"));
    // The asset and the price are already filled in, so the quantity is the first thing left to
    // type.
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QLineEdit*>(QStringLiteral("quantidade")));
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("ativo"))->count(), 2); // "Choose…" and PETR4
}

TEST_F(FolhasFormulario, ThePickerFollowsARefreshThatChangesThePositions)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4"), PosicaoFolha::bolsa("VALE3") }));
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(std::nullopt, Movimento::Tipo::compra));
    auto* ativo = f->findChild<QComboBox*>(QStringLiteral("ativo"));
    // A choice other than the first is made, so that a picker rebuilt by the refresh would be
    // caught if it fell back to the top entry.
    ativo->setCurrentIndex(ativo->findData(QStringLiteral("VALE3")));
    Q_EMIT ativo->activated(ativo->currentIndex());
    passarEventos();
    // Reads the box anew at each call, since the refreshes below change its entries.
    const auto itens = [ativo] {
        QStringList t;
        for (int i = 0; i < ativo->count(); ++i)
            t.append(ativo->itemText(i));
        return t;
    };

    // A background refresh brings a new position: it is offered at once and
    // the choice stays.
    api->carteiraR.sempre(PosicaoFolha::carteira(
        { PosicaoFolha::bolsa("PETR4"), PosicaoFolha::bolsa("VALE3"), PosicaoFolha::bolsa("ITSA4") }));
    ASSERT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    EXPECT_EQ(itens(), (QStringList { QStringLiteral("Choose…"), QStringLiteral("ITSA4"), QStringLiteral("PETR4"),
                           QStringLiteral("VALE3") }));
    // The new ticker sorts ahead of VALE3 and moves it down one place, so the choice has to be
    // kept by ticker and not by position.
    EXPECT_EQ(ativo->currentData().toString(), QStringLiteral("VALE3"));
    EXPECT_EQ(f->rascunho().ticker, QStringLiteral("VALE3"));

    // One that leaves goes from the list; a chosen one that leaves stays
    // shown as chosen rather than switching the draft silently.
    api->carteiraR.sempre(PosicaoFolha::carteira({ PosicaoFolha::bolsa("ITSA4") }));
    ASSERT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // PETR4 wasn't chosen and disappears. VALE3 has left the portfolio too, yet remains because
    // the draft still points at it.
    EXPECT_EQ(itens(), (QStringList { QStringLiteral("Choose…"), QStringLiteral("ITSA4"), QStringLiteral("VALE3") }));
    EXPECT_EQ(ativo->currentData().toString(), QStringLiteral("VALE3"));
    EXPECT_EQ(f->rascunho().ticker, QStringLiteral("VALE3"));
}

TEST_F(FolhasFormulario, WithSeveralAssetsTheUserChoosesAndTheQuoteRefillsUntilEdited)
{
    conta(PosicaoFolha::carteira(
        { PosicaoFolha::bolsa("PETR4", 100, 30, 31.5), PosicaoFolha::bolsa("VALE3", 50, 60, 62.25) }));
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(std::nullopt, Movimento::Tipo::venda));
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Record Sale"));
    // With two candidates nothing is preselected, so there is no position to describe and the
    // subtitle is hidden.
    EXPECT_TRUE(moldura(f)->subtitulo()->isHidden());
    EXPECT_FALSE(confirmavel(f));
    // Counts as the first edit, after which the missing asset is named. It also means that later
    // choices are made on an edited form.
    digitar(f, "quantidade", QStringLiteral("5"));
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("Choose the asset."));

    auto* ativo = f->findChild<QComboBox*>(QStringLiteral("ativo"));
    // Does what a user's pick does: moves the box, sends the signal the sheet listens to and lets
    // the change settle.
    const auto escolher = [&](const char* t) {
        ativo->setCurrentIndex(ativo->findData(QString::fromLatin1(t)));
        Q_EMIT ativo->activated(ativo->currentIndex());
        passarEventos();
    };
    // An edited form keeps a price that is there (the empty one refills).
    escolher("VALE3");
    // The price was still empty, so it takes VALE3's quote of 62,25. Going on to PETR4 leaves that
    // text alone, although its own quote is 31.5.
    EXPECT_EQ(f->rascunho().preco, QStringLiteral("62,25"));
    escolher("PETR4");
    EXPECT_EQ(f->rascunho().preco, QStringLiteral("62,25"));
    // Unlike the price, the held quantity follows every pick, because the limit on a sale is
    // measured against it.
    EXPECT_EQ(f->rascunho().posicao, 100);

    // One more than the 100 held. A second quantity, 102, is typed after hiding is turned on, so
    // that the message is built again and can be seen to mask the number.
    digitar(f, "quantidade", QStringLiteral("101"));
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("You have 100 to sell."));
    Privacidade::definir(true);
    digitar(f, "quantidade", QStringLiteral("102"));
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("You have ••• to sell."));
    EXPECT_FALSE(confirmavel(f));

    // Buying has no such limit; the title follows the picker at once.
    auto* tipo = f->findChild<SeletorSegmentado*>(QStringLiteral("tipo"));
    EXPECT_EQ(tipo->atual(), QStringLiteral("venda"));
    // The first segment is the purchase. Changing the kind must judge the same quantity again: 102
    // was too many to sell but is fine to buy.
    tipo->segmentos().first()->click();
    passarEventos();
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Record Purchase"));
    EXPECT_TRUE(confirmavel(f)) << mensagem(f).toStdString();
}

TEST_F(FolhasFormulario, TheTotalIsNeverHiddenAndThePositionAfterIs)
{
    // Starting point for the whole table: 100 held at an average of 30.
    const Ativo petr = PosicaoFolha::bolsa("PETR4", 100, 30, 31.5);
    const QDateTime dia(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
    const struct {
        const char* quantidade;
        const char* preco;
        Movimento::Tipo tipo;
        bool oculto;
        const char* total;
        const char* depois; // nullptr: no row
    } casos[] = {
        { "100", "40", Movimento::Tipo::compra, false, "R$ 4.000,00", "200 · PM R$ 35,00" },
        { "100", "40", Movimento::Tipo::compra, true, "R$ 4.000,00", "••• · PM R$ •••" },
        { "30", "50", Movimento::Tipo::venda, false, "R$ 1.500,00", "70 · PM R$ 30,00" },
        { "150", "50", Movimento::Tipo::venda, false, "R$ 7.500,00", "0 · PM R$ 30,00" },
        { "", "40", Movimento::Tipo::compra, false, "—", nullptr },
        { "abc", "40", Movimento::Tipo::compra, false, "—", nullptr },
        { "10", "0", Movimento::Tipo::compra, false, "—", nullptr },
    };
    // Buying 100 at 40 gives (100 × 30 + 100 × 40) / 200 = 35. Selling 30 leaves 70 and doesn't
    // move the average. Selling 150 stops at 0 instead of going negative.
    for (const auto& c : casos) {
        const RascunhoMovimento r { petr.ticker, c.tipo, QString::fromUtf8(c.quantidade), QString::fromUtf8(c.preco),
            dia, 100 };
        // The total takes only the typed quantity and price, with no flag for hiding. If either is
        // empty, unreadable or zero it becomes a dash, and the position row is dropped.
        EXPECT_EQ(FolhaRegistrar::total(r.quantidade, r.preco), QString::fromUtf8(c.total)) << c.quantidade;
        const std::optional<QString> depois = FolhaRegistrar::posicaoDepois(petr, r, c.oculto);
        EXPECT_EQ(depois, c.depois ? std::optional(QString::fromUtf8(c.depois)) : std::nullopt) << c.quantidade;
    }
    // Without an asset there is no position to work from, so there is no row even though the draft
    // itself is complete.
    EXPECT_EQ(FolhaRegistrar::posicaoDepois(std::nullopt,
                  RascunhoMovimento { QStringLiteral("X"), Movimento::Tipo::compra, QStringLiteral("1"),
                      QStringLiteral("1"), dia, 0 },
                  false),
        std::nullopt);
    Ativo nomeado = petr;
    nomeado.nome = QStringLiteral("Petrobras");
    // Large averages lose their cents: 12345.6 is shown as 12.346, whereas 30 was shown as 30,00.
    nomeado.pm = 12345.6;
    EXPECT_EQ(FolhaRegistrar::subtitulo(nomeado, false),
        QStringLiteral("PETR4 · Petrobras · you have 100, avg. price R$ 12.346"));
    // An unknown average stays a dash even when values are hidden, since there is no number to
    // mask.
    nomeado.pm = std::nullopt;
    EXPECT_EQ(FolhaRegistrar::subtitulo(nomeado, true), QStringLiteral("PETR4 · Petrobras · you have •••, avg. price —"));
}

// The position after follows the rule the saved position does: held 100 at
// R$ 45,23 and bought 100 at R$ 39,59 today (200 at R$ 42,41 now), a sale of
// 100 today undoes today's purchase and leaves 100 at R$ 45,23, as the server
// will save it. Dated yesterday, the sale empties the old position and
// today's purchase is what is left: 100 at R$ 39,59.
TEST_F(FolhasFormulario, ThePositionAfterASaleLeavesTheDaysPurchaseOut)
{
    // The stored average agrees with the two trades below: (45.23 + 39.59) / 2 = 42.41.
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4", 200, 42.41, 41) }));
    LancamentosResposta r;
    // The newer purchase is dated by the test clock, so it falls on the same day as the sale the
    // sheet proposes, whatever day that clock holds.
    r.lancamentos = { { QStringLiteral("l2"), QStringLiteral("compra"), 100, 39.59, 3959, Movimento::dia(relogio.agora()),
                          std::nullopt },
        { QStringLiteral("l1"), QStringLiteral("compra"), 100, 45.23, 4523, QStringLiteral("2026-01-12"), std::nullopt } };
    // Leaves the request for trades open, so the sheet can be read both before and after they
    // arrive.
    api->lancamentosR = {};
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::venda));
    // Opening the sheet with a ticker asks for that asset's trades once, before anything is typed.
    ASSERT_EQ(api->lancamentosPedidos, QStringList { QStringLiteral("PETR4") });
    digitar(f, "quantidade", QStringLiteral("100"));
    passarEventos();
    // Before the trades arrive, the plain rule.
    EXPECT_EQ(texto(f, "posicaoDepois"), QStringLiteral("100 · PM R$ 42,41"));
    api->lancamentosR.responder(r);
    // The row has to change by itself when the reply arrives; nothing is typed in between.
    ESPERAR_QUE(texto(f, "posicaoDepois") == QStringLiteral("100 · PM R$ 45,23"));

    // Same trades, but the sale is dated one day earlier. Today's purchase is then no longer
    // paired with it, and the 100 sold come from the January lot.
    const RascunhoMovimento outroDia { QStringLiteral("PETR4"), Movimento::Tipo::venda, QStringLiteral("100"),
        QStringLiteral("41"), relogio.agora().addDays(-1), 200 };
    EXPECT_EQ(FolhaRegistrar::posicaoDepois(store->ativo(QStringLiteral("PETR4")), outroDia, false, r.lancamentos),
        QStringLiteral("100 · PM R$ 39,59"));
}

TEST_F(FolhasFormulario, ARecordedTradeSelectsItsAssetAndAQuoteLeftAsShownGoesInFull)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4", 100, 30, 31.456), PosicaoFolha::bolsa("VALE3") }));
    // Another asset is selected beforehand, to show that the recorded one replaces the selection
    // rather than joining it.
    navegacao.definirSelecao({ QStringLiteral("VALE3") });
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    // The ticker was given when the sheet was opened, so there is nothing to choose and the picker
    // isn't built.
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("ativo")), nullptr);
    digitar(f, "quantidade", QStringLiteral("10"));
    ASSERT_TRUE(confirmavel(f));
    moldura(f)->confirmar()->click();
    ESPERAR_QUE(!navegacao.folha());
    EXPECT_EQ(navegacao.selecao(), QSet<QString> { QStringLiteral("PETR4") });
    ASSERT_EQ(api->movimentos.size(), 1);
    EXPECT_EQ(api->movimentos.first().quantidade, 10);
    // The field showed 31,46 and wasn't touched, so the full quote is sent. Reading the text back
    // would have cost the third decimal.
    EXPECT_EQ(api->movimentos.first().preco, 31.456);

    // A price the user typed is the price.
    auto* g = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    // The price is replaced this time, so what was typed must win over the quote: 31,4 is sent as
    // 31.4.
    digitar(g, "quantidade", QStringLiteral("1"));
    digitar(g, "preco", QStringLiteral("31,4"));
    ASSERT_TRUE(confirmavel(g)) << mensagem(g).toStdString();
    moldura(g)->confirmar()->click();
    ESPERAR_QUE(api->movimentos.size() == 2);
    EXPECT_EQ(api->movimentos.last().preco, 31.4);
}

// ---- transaction

TEST_F(FolhasFormulario, ATransactionOpensAsItWasAndItsNoteIsSentAsTyped)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("BTC") }));
    // The quantity needs all eight of its decimals, while the price is shown with two; the two
    // fields are formatted by different rules.
    const Lancamento venda { QStringLiteral("l7"), QStringLiteral("venda"), 0.00012345, 31.456, std::nullopt,
        QStringLiteral("2026-01-05"), QStringLiteral("corretora X") };
    auto* f = abrir<FolhaLancamento>(Folha::editarLancamento(QStringLiteral("BTC"), venda));
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Edit Sale"));
    EXPECT_EQ(moldura(f)->subtitulo()->text(), QStringLiteral("BTC"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("quantidade"))->text(), QStringLiteral("0,00012345"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("preco"))->text(), QStringLiteral("31,46"));
    EXPECT_EQ(f->findChild<CampoData*>(QStringLiteral("data"))->dia(), QDate(2026, 1, 5));

    digitar(f, "quantidade", QString());
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("Enter the quantity."));
    // Typing the quantity back restores a valid form. The number sent later has to equal the
    // original exactly, not a rounded neighbour.
    digitar(f, "quantidade", QStringLiteral("0,00012345"));
    // The outer spaces are deliberate: the note isn't trimmed on its way out.
    digitar(f, "observacao", QStringLiteral("  bought twice  "));
    ASSERT_TRUE(confirmavel(f));

    // Taken just before the click, so that the check afterwards sees the reloads caused by this
    // edit and no earlier ones. Exactly one is expected.
    const int cargas = api->carteiraR.chamadas();
    moldura(f)->confirmar()->click();
    ESPERAR_QUE(!navegacao.folha());
    EXPECT_EQ(api->carteiraR.chamadas(), cargas + 1);
    ASSERT_EQ(api->lancamentosEditados.size(), 1);
    const auto& [enviado, ticker] = api->lancamentosEditados.first();
    EXPECT_EQ(ticker, QStringLiteral("BTC"));
    EXPECT_EQ(enviado.id, QStringLiteral("l7"));
    EXPECT_EQ(enviado.tipo, QStringLiteral("venda"));
    EXPECT_EQ(enviado.qtd, 0.00012345);
    EXPECT_EQ(enviado.preco, 31.456); // left as shown: sent in full
    EXPECT_EQ(enviado.data, QStringLiteral("2026-01-05"));
    EXPECT_EQ(enviado.observacao, QStringLiteral("  bought twice  "));
}

TEST_F(FolhasFormulario, TheTransactionsRulesAsATable)
{
    // The price has three decimals, so 20.555 is shown as 20,56. That gap is what separates an
    // untouched price from a typed one in the rows below.
    const Lancamento original { QStringLiteral("l1"), QStringLiteral("compra"), 10, 20.555, 205.55,
        QStringLiteral("2026-02-10"), std::nullopt };
    const QDateTime agora = relogio.agora();
    const FolhaLancamento::Campos preenchidos = FolhaLancamento::preencher(original, agora);
    // Each row pairs a change to the fields with the change it should cause in the transaction. An
    // empty second function means that the original must come out untouched, as with a note made
    // only of blanks.
    const struct {
        const char* caso;
        std::function<void(FolhaLancamento::Campos&)> editar;
        std::function<void(Lancamento&)> esperado;
    } casos[] = {
        { "nothing changed", [](auto&) {}, [](Lancamento&) {} },
        { "blank note", [](auto& c) { c.observacao = QStringLiteral(" \t "); }, [](Lancamento&) {} },
        { "price typed", [](auto& c) { c.preco = QStringLiteral("21"); }, [](Lancamento& l) { l.preco = 21; } },
        // Typed back as it was shown: the same price, in full.
        { "price retyped as shown", [](auto& c) { c.preco = QStringLiteral("20,56"); }, [](Lancamento&) {} },
        { "another day", [](auto& c) { c.data = CampoData::instante(QDate(2026, 1, 31)); },
            [](Lancamento& l) { l.data = QStringLiteral("2026-01-31"); } },
    };
    for (const auto& c : casos) {
        FolhaLancamento::Campos atuais = preenchidos;
        atuais.preco = preenchidos.preco;
        c.editar(atuais);
        Lancamento esperado = original;
        c.esperado(esperado);
        // The fields as first filled are passed beside the current ones, because only by comparing
        // the two can it be told what the user really changed.
        EXPECT_EQ(FolhaLancamento::corrigido(original, preenchidos, atuais), esperado) << c.caso;
    }
    // An unreadable day opens as today; a sale's ceiling does not apply.
    const Lancamento semDia { QStringLiteral("l2"), QStringLiteral("x"), 1, 1, std::nullopt, QStringLiteral("ontem"),
        std::nullopt };
    EXPECT_EQ(FolhaLancamento::preencher(semDia, agora).data, agora);
    EXPECT_EQ(FolhaLancamento::problema(QStringLiteral("1000000"), QStringLiteral("1"), agora, agora), std::nullopt);
    // Unreadable text gets a message of its own, different from the one for a value that is
    // missing.
    EXPECT_EQ(FolhaLancamento::problema(QStringLiteral("1"), QStringLiteral("x"), agora, agora),
        QStringLiteral("The price isn’t a number."));
}

TEST_F(FolhasFormulario, AFailedTransactionEditKeepsTheSheetAndLoadsNothing)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4") }));
    const Lancamento compra { QStringLiteral("l1"), QStringLiteral("compra"), 10, 20, std::nullopt,
        QStringLiteral("2026-02-10"), std::nullopt };
    auto* f = abrir<FolhaLancamento>(Folha::editarLancamento(QStringLiteral("PETR4"), compra));
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Edit Purchase"));
    // Holds the edit open until the failure is given below, after the reload counter has been
    // read.
    api->lancamentoR = Roteiro<Vazio> {};
    const int cargas = api->carteiraR.chamadas();
    moldura(f)->confirmar()->click();
    api->lancamentoR.falhar(ApiErro::somenteLeitura());
    ESPERAR_QUE(confirmavel(f));
    EXPECT_EQ(mensagem(f), QStringLiteral("Sign in to change your portfolio."));
    // Nothing was changed on the server, so there is nothing new to fetch; the reload belongs to
    // the successful path only.
    EXPECT_EQ(api->carteiraR.chamadas(), cargas);
    EXPECT_TRUE(navegacao.folha());
}

TEST_F(FolhasFormulario, InTheDemoTradesChangeTheSampleAndTransactionEditsAskToSignIn)
{
    demonstracao();
    const QList<Ativo> bolsa = FolhaRegistrar::ativosBolsa(store->carteira().ativos);
    // The sample portfolio has to hold at least one listed asset, or the rest of the test would
    // have nothing to trade.
    ASSERT_FALSE(bolsa.isEmpty());
    // A copy taken before the trade, since the quantity in the store is about to change and the
    // old one is needed to compare.
    const Ativo antes = bolsa.first();
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(antes.ticker, Movimento::Tipo::compra));
    digitar(f, "quantidade", QStringLiteral("10"));
    ASSERT_TRUE(confirmavel(f));
    moldura(f)->confirmar()->click();
    ESPERAR_QUE(!navegacao.folha());
    // In the demo the purchase shows up in the store's own portfolio: the old quantity plus 10,
    // with an unknown quantity counted as 0.
    EXPECT_EQ(store->ativo(antes.ticker)->qtd, antes.qtd.value_or(0) + 10);

    const Lancamento compra { QStringLiteral("d1"), QStringLiteral("compra"), 1, 1, std::nullopt,
        QStringLiteral("2026-01-02"), std::nullopt };
    auto* g = abrir<FolhaLancamento>(Folha::editarLancamento(antes.ticker, compra));
    moldura(g)->confirmar()->click();
    // The edit is expected to fail, so the wait is for the error and not for the sheet to close.
    ESPERAR_QUE(moldura(g)->mostraErro());
    EXPECT_EQ(mensagem(g), QStringLiteral("Sign in to change your portfolio."));
    EXPECT_TRUE(navegacao.folha());
}

// ---- split and reverse split

TEST_F(FolhasFormulario, TheEventSheetProposesFromTheRatioAndPreviewsBothWays)
{
    // A given factor wins over the ratio: 4 beats 10. Without one, a ratio of 10 proposes a split
    // by 10, and 0.1 a reverse split by 1 / 0.1 = 10. With no ratio, or one as close to 1 as 1.2,
    // the proposal is 2.
    const struct {
        std::optional<double> fator;
        std::optional<double> razao;
        AjusteEvento::Tipo tipo;
        const char* proporcao;
    } casos[] = {
        { std::nullopt, 10, AjusteEvento::Tipo::desdobramento, "10" },
        { std::nullopt, 0.1, AjusteEvento::Tipo::grupamento, "10" },
        { std::nullopt, std::nullopt, AjusteEvento::Tipo::desdobramento, "2" },
        { std::nullopt, 1.2, AjusteEvento::Tipo::desdobramento, "2" },
        { 4, 10, AjusteEvento::Tipo::desdobramento, "4" },
    };
    for (const auto& c : casos) {
        Ativo a = PosicaoFolha::bolsa("PETR4", 100, 20, 2);
        a.evento_fator = c.fator;
        a.razao_pm_preco = c.razao;
        conta(PosicaoFolha::carteira({ a }));
        auto* f = abrir<FolhaEvento>(Folha::evento(QStringLiteral("PETR4")));
        EXPECT_EQ(f->ajuste().tipo, c.tipo);
        EXPECT_EQ(f->ajuste().proporcao, QString::fromLatin1(c.proporcao));
        // Closes the sheet before the next round loads a new portfolio and opens another for the
        // same ticker.
        f->reject();
    }

    Ativo a = PosicaoFolha::bolsa("PETR4", 100, 20, 2);
    a.razao_pm_preco = 10;
    AjusteEvento desdobra(a.ticker, 10);
    // A split by 10 turns 100 into 1.000 and an average of 20 into 2, which meets the quote of
    // 2,00 shown last.
    EXPECT_EQ(FolhaEvento::previa(a, desdobra, false),
        (FolhaEvento::Previa { QStringLiteral("100 → 1.000"), QStringLiteral("R$ 20,00 → R$ 2,00"),
            QStringLiteral("R$ 2,00") }));
    desdobra.tipo = AjusteEvento::Tipo::grupamento;
    // Quantity and average belong to the user's holding and are masked; the quote is market data
    // and stays readable.
    EXPECT_EQ(FolhaEvento::previa(a, desdobra, true),
        (FolhaEvento::Previa { QStringLiteral("••• → •••"), QStringLiteral("R$ ••• → R$ •••"), QStringLiteral("R$ 2,00") }));
    // A proportion of 1 changes nothing, so the result side becomes a dash while the current
    // quantity is still shown.
    desdobra.proporcao = QStringLiteral("1");
    EXPECT_EQ(FolhaEvento::previa(a, desdobra, false).quantidade, QStringLiteral("100 → —"));
    // An asset without a ratio must still give a sentence, with 0,00 in its place. Only the
    // opening 28 characters are compared.
    EXPECT_EQ(FolhaEvento::explicacao(Ativo {}).left(28), QStringLiteral("The average price is 0,00× t"));
}

TEST_F(FolhasFormulario, AnUnconfirmedEventTurnsTheSheetToKeepingThePosition)
{
    Ativo a = PosicaoFolha::bolsa("PETR4", 100, 20, 2);
    a.razao_pm_preco = 10;
    conta(PosicaoFolha::carteira({ a }));
    auto* f = abrir<FolhaEvento>(Folha::evento(QStringLiteral("PETR4")));
    digitar(f, "proporcao", QStringLiteral("1"));
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("Enter a proportion greater than 1."));
    EXPECT_FALSE(confirmavel(f));
    // The limit is being above 1, not being a whole number, so 1,5 is accepted.
    digitar(f, "proporcao", QStringLiteral("1,5"));
    ASSERT_TRUE(confirmavel(f));

    // A 409 with another code is a plain failure.
    api->escritaR = Roteiro<Vazio> {};
    moldura(f)->confirmar()->click();
    api->escritaR.falhar(ApiErro::http(409, QStringLiteral("Conflito"), QStringLiteral("outro")));
    ESPERAR_QUE(confirmavel(f));
    // The status alone doesn't switch the sheet; the code sent with it decides. The button
    // therefore still offers the adjustment.
    EXPECT_FALSE(f->naoConfirmado());
    EXPECT_EQ(moldura(f)->confirmar()->text(), QStringLiteral("Adjust"));

    moldura(f)->confirmar()->click();
    api->escritaR.falhar(ApiErro::http(409, QStringLiteral("Não confirmado"), QStringLiteral("evento_nao_confirmado")));
    ESPERAR_QUE(confirmavel(f));
    // With this code the sheet changes its purpose: confirming no longer asks for an adjustment
    // but keeps the position as it is, and the button text says so.
    EXPECT_TRUE(f->naoConfirmado());
    EXPECT_EQ(moldura(f)->confirmar()->text(), QStringLiteral("Keep as It Is"));
    EXPECT_EQ(mensagem(f), QStringLiteral("Não confirmado"));
    // No proportion is needed now.
    digitar(f, "proporcao", QStringLiteral("x"));
    EXPECT_TRUE(confirmavel(f));

    // One ticker is stored beforehand, to show that the new one is added to the list instead of
    // replacing it.
    padroes.definirTexto(EventosDispensados::chaveIgnorados(), QStringLiteral("VALE3"));
    moldura(f)->confirmar()->click();
    // Checked straight after the click, with no wait, because this path sends no request.
    EXPECT_EQ(navegacao.folha(), std::nullopt);
    EXPECT_EQ(padroes.texto(EventosDispensados::chaveIgnorados()), QStringLiteral("PETR4,VALE3"));
    // PETR4 is written to both lists. The one seeded above ends with two tickers, this one with
    // PETR4 alone.
    EXPECT_EQ(padroes.texto(EventosDispensados::chaveMantidos()), QStringLiteral("PETR4"));
    // Still the two refused attempts from before; keeping the position adds no third.
    EXPECT_EQ(api->ajustes.size(), 2);
}

} // namespace
