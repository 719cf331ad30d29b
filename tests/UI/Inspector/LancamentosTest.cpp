/*
 * Follows an asset's entries from the text of a row to loading, editing and deleting. criar()
 * shows the section over a loaded store; a service answer set with sempre() serves every request,
 * while the others wait for responder() or falhar(). A delete goes from pedirExclusao() through
 * the confirmation to the service, and on success the row leaves and the store is refreshed. The
 * section hands its edit sheet and its delete errors to `navegacao`, so the tests look for them
 * there.
 */
#include "FixturaInspector.h"
#include "Inspector/LancamentosDoAtivo.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// Without a total the row has to work out its amount from quantity and price. The text of `data`
// is kept as given, so a test can pass a date in another form or one that cannot be read.
Lancamento lancamento(const char* id, const char* tipo, double qtd, double preco,
    std::optional<double> total = std::nullopt, const char* data = "2026-03-05")
{
    Lancamento l;
    l.id = QString::fromUtf8(id);
    l.tipo = QString::fromUtf8(tipo);
    l.qtd = qtd;
    l.preco = preco;
    l.total = total;
    l.data = QString::fromUtf8(data);
    return l;
}

LancamentosResposta resposta(const QList<Lancamento>& lista)
{
    LancamentosResposta r;
    r.lancamentos = lista;
    return r;
}

class Lancamentos : public FixturaInspector {
protected:
    // Loads a store only if the test has not done so already, in which case `grava` has no effect.
    // Answers must be scripted before this call, as showing the section starts its load.
    LancamentosDoAtivo& criar(bool grava = true)
    {
        if (!store)
            carregar(Amostras::carteira({ "PETR4" }), {}, {}, grava);
        secao = std::make_unique<LancamentosDoAtivo>(QStringLiteral("PETR4"), *store, navegacao);
        secao->show();
        passarEventos();
        return *secao;
    }

    // Confirms (or cancels) the open confirmation.
    void responderConfirmacao(bool excluir)
    {
        QMessageBox* caixa = secao->confirmacao();
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on.
        // The buttons are then found by object name, so their wording can change freely.
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->text(), LancamentosDoAtivo::tituloExcluir());
        EXPECT_EQ(caixa->windowModality(), Qt::WindowModal);
        caixa->findChild<QPushButton*>(excluir ? QStringLiteral("excluir") : QStringLiteral("cancelar"))
            ->click();
        passarEventos();
    }

    std::unique_ptr<LancamentosDoAtivo> secao;
};

} // namespace

TEST(LancamentosDoAtivo, RowTextsForEachDirectionAmountAndDate)
{
    struct Caso {
        Lancamento l;
        bool oculto;
        std::initializer_list<const char*> esperado;
    };
    // With no total, 100 times 38.50 gives R$ 3.850,00; a total that is present wins, so the
    // second row says 399,90 and not 400,00. The exact text "venda" means a sale: an empty type
    // and "Venda" both read as BUY. Both date forms come out as 05/03/2026, while "ontem" is shown
    // as it is. Hiding masks the quantity and the amounts but keeps the direction and the date.
    const Caso casos[] = {
        { lancamento("1", "compra", 100, 38.5), false,
            { "BUY", "100 \u00D7 R$ 38,50", "05/03/2026", "R$ 3.850,00" } },
        { lancamento("2", "venda", 10, 40, 399.9), false,
            { "SELL", "10 \u00D7 R$ 40,00", "05/03/2026", "R$ 399,90" } },
        { lancamento("3", "", 0.5, 300000, std::nullopt, "05/03/2026"), false,
            { "BUY", "0,5 \u00D7 R$ 300.000,00", "05/03/2026", "R$ 150.000,00" } },
        { lancamento("4", "Venda", 1, 1, std::nullopt, "ontem"), false,
            { "BUY", "1 \u00D7 R$ 1,00", "ontem", "R$ 1,00" } },
        { lancamento("5", "venda", 10, 40), true,
            { "SELL", "\u2022\u2022\u2022 \u00D7 R$ \u2022\u2022\u2022", "05/03/2026",
                "R$ \u2022\u2022\u2022" } },
    };
    for (const Caso& c : casos) {
        const QStringList e = textos(c.esperado);
        EXPECT_EQ(
            LancamentosDoAtivo::linha(c.l, c.oculto), (LancamentosDoAtivo::Linha { e[0], e[1], e[2], e[3] }))
            << c.l.id.toStdString();
    }
}

TEST_F(Lancamentos, TheDemoShowsAHintAndAsksNothing)
{
    // Passing false makes carregar() put a new service in `api`, so the request log read below is
    // the one of the service in use.
    LancamentosDoAtivo& s = criar(false);
    EXPECT_FALSE(s.carregando());
    EXPECT_EQ(s.mensagem(), LancamentosDoAtivo::textoEntrar());
    EXPECT_TRUE(api->lancamentosPedidos.isEmpty());
}

TEST_F(Lancamentos, LoadsOnShowAgainAfterEachRefreshAndKeepsRowsUnderAnError)
{
    // Removes any standing answer, so that the first request waits and the loading state can be
    // observed.
    api->lancamentosR = {};
    LancamentosDoAtivo& s = criar();
    EXPECT_TRUE(s.carregando());
    EXPECT_TRUE(s.mensagem().isEmpty());
    ASSERT_EQ(api->lancamentosPedidos, QStringList { QStringLiteral("PETR4") });
    api->lancamentosR.responder(
        resposta({ lancamento("1", "compra", 100, 38.5), lancamento("2", "venda", 10, 40) }));
    ESPERAR_QUE(!s.carregando());
    EXPECT_EQ(s.lancamentos().size(), 2);
    EXPECT_NE(achar(&s, QStringLiteral("lancamento.2")), nullptr);

    // A refresh of the store loads again; a failure keeps the rows and says so.
    relogio.avancar(60);
    store->carregar();
    ESPERAR_QUE(api->lancamentosPedidos.size() == 2);
    // The failure adds its message but leaves the two rows from the last good answer in place.
    api->lancamentosR.falhar(ApiErro::http(500, std::nullopt, std::nullopt));
    ESPERAR_QUE(!s.carregando());
    EXPECT_EQ(s.mensagem(), LancamentosDoAtivo::textoFalhou());
    EXPECT_EQ(s.lancamentos().size(), 2);

    // The next load keeps the error on screen while it runs.
    relogio.avancar(60);
    store->carregar();
    ESPERAR_QUE(api->lancamentosPedidos.size() == 3);
    EXPECT_TRUE(s.carregando());
    EXPECT_EQ(s.mensagem(), LancamentosDoAtivo::textoFalhou());
    // A good answer with no entries does replace the rows, and the error gives way to the empty
    // text.
    api->lancamentosR.responder(resposta({}));
    ESPERAR_QUE(!s.carregando());
    EXPECT_EQ(s.mensagem(), LancamentosDoAtivo::textoVazio());
}

TEST_F(Lancamentos, EditOpensTheSheetAndDeleteAsksFirst)
{
    api->lancamentosR.sempre(resposta({ lancamento("1", "compra", 100, 38.5) }));
    LancamentosDoAtivo& s = criar();
    ESPERAR_QUE(!s.carregando());
    // The section opens no window itself: it puts a sheet holding the ticker and the whole entry
    // into the navigation state.
    s.editar(QStringLiteral("1"));
    ASSERT_TRUE(navegacao.folha());
    EXPECT_EQ(*navegacao.folha(), Folha::editarLancamento(QStringLiteral("PETR4"), s.lancamentos().first()));

    // Cancelling leaves the server and the list alone.
    s.pedirExclusao(QStringLiteral("1"));
    responderConfirmacao(false);
    EXPECT_TRUE(api->excluidos.isEmpty());
    EXPECT_EQ(s.lancamentos().size(), 1);
    // The row's menu holds both actions.
    QMenu* menu
        = achar(&s, QStringLiteral("lancamento.1"))->findChild<QToolButton*>(QStringLiteral("acoes"))->menu();
    ASSERT_NE(menu, nullptr);
    QStringList acoes;
    for (QAction* a : menu->actions())
        acoes << a->text();
    EXPECT_EQ(acoes, (QStringList { QStringLiteral("Edit\u2026"), QStringLiteral("Delete\u2026") }));
}

TEST_F(Lancamentos, ADeletedRowLeavesAtOnceEvenWhenTheRefreshFails)
{
    api->lancamentosR.sempre(
        resposta({ lancamento("1", "compra", 100, 38.5), lancamento("2", "venda", 10, 40) }));
    LancamentosDoAtivo& s = criar();
    ESPERAR_QUE(!s.carregando());
    s.pedirExclusao(QStringLiteral("2"));
    responderConfirmacao(true);
    // The service has not answered yet, so the request is logged but the delete is still on its
    // way.
    ASSERT_EQ(api->excluidos, QStringList { QStringLiteral("PETR4|2") });
    EXPECT_TRUE(s.excluindo(QStringLiteral("2")));
    // While it is on its way the same row cannot be deleted again.
    s.pedirExclusao(QStringLiteral("2"));
    EXPECT_EQ(s.confirmacao(), nullptr);
    QMenu* menu
        = achar(&s, QStringLiteral("lancamento.2"))->findChild<QToolButton*>(QStringLiteral("acoes"))->menu();
    auto* excluir = menu->findChild<QAction*>(QStringLiteral("excluir"));
    ASSERT_NE(excluir, nullptr);
    EXPECT_FALSE(excluir->isEnabled());

    // The refresh after it fails: the row is gone all the same.
    api->carteiraR = {};
    const int cargas = api->carteiraR.chamadas();
    api->excluirR.responder(Vazio {});
    ESPERAR_QUE(api->carteiraR.chamadas() == cargas + 1);
    api->carteiraR.falhar(ApiErro::http(500, std::nullopt, std::nullopt));
    passarEventos();
    EXPECT_FALSE(s.excluindo(QStringLiteral("2")));
    // The scripted list still holds both entries, so a new load would have brought "2" back. Its
    // absence shows that the section removed the row itself, without waiting for the refresh.
    ASSERT_EQ(s.lancamentos().size(), 1);
    EXPECT_EQ(s.lancamentos().first().id, QStringLiteral("1"));
    EXPECT_EQ(achar(&s, QStringLiteral("lancamento.2")), nullptr);
}

TEST_F(Lancamentos, AFailedDeleteGoesToTheWindowsBannerAndChangesNothing)
{
    api->lancamentosR.sempre(resposta({ lancamento("1", "compra", 100, 38.5) }));
    LancamentosDoAtivo& s = criar();
    ESPERAR_QUE(!s.carregando());
    // Read before the delete: the same count at the end proves that a failed delete asks for no
    // refresh.
    const int cargas = api->carteiraR.chamadas();
    s.pedirExclusao(QStringLiteral("1"));
    responderConfirmacao(true);
    api->excluirR.falhar(ApiErro::http(500, std::nullopt, std::nullopt));
    passarEventos();
    ASSERT_TRUE(navegacao.erroAcao());
    EXPECT_FALSE(navegacao.erroAcao()->isEmpty());
    EXPECT_EQ(s.lancamentos().size(), 1);
    // The mark is lifted after a failure too, so the user can try the same row again.
    EXPECT_FALSE(s.excluindo(QStringLiteral("1")));
    EXPECT_EQ(api->carteiraR.chamadas(), cargas);
}

TEST_F(Lancamentos, ADeleteOutlivesItsSectionAndStillRefreshesTheStore)
{
    api->lancamentosR.sempre(resposta({ lancamento("1", "compra", 100, 38.5) }));
    LancamentosDoAtivo& s = criar();
    ESPERAR_QUE(!s.carregando());
    s.pedirExclusao(QStringLiteral("1"));
    responderConfirmacao(true);
    const int cargas = api->carteiraR.chamadas();
    // Destroys the section while its request is pending; `s` must not be used from here on. The
    // answer still has to reach the store, or the portfolio would go on showing the deleted
    // entry's effect.
    secao.reset();
    api->excluirR.responder(Vazio {});
    ESPERAR_QUE(api->carteiraR.chamadas() == cargas + 1);
}
