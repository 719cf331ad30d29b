#include "FixturaFolhas.h"

#include "Componentes/BotaoPrincipal.h"
#include "Folhas/FolhaAdicionar.h"
#include "Folhas/FolhaEditarAtivo.h"
#include "Folhas/FolhaRegistrar.h"
#include "Folhas/GuardaEscritas.h"

#include <QProgressBar>

namespace {

TEST(MolduraFolha, TheMessageLineShowsTheFailureThenTheProblemOnceAllowedElseOneBlank)
{
    using M = MolduraFolha::Mensagem;
    const std::optional<QString> problema = QStringLiteral("Enter the quantity.");
    const std::optional<QString> erro = QStringLiteral("The server didn’t answer.");
    const struct {
        std::optional<QString> problema;
        bool mostrar;
        std::optional<QString> erro;
        M esperada;
    } casos[] = {
        { std::nullopt, true, std::nullopt, { QStringLiteral(" "), false } },
        { problema, false, std::nullopt, { QStringLiteral(" "), false } },
        { problema, true, std::nullopt, { *problema, false } },
        { problema, true, erro, { *erro, true } },
        { std::nullopt, false, erro, { *erro, true } },
    };
    for (const auto& c : casos)
        EXPECT_EQ(MolduraFolha::mensagem(c.problema, c.mostrar, c.erro), c.esperada);
}

TEST(MolduraFolha, ConfirmIsTheDefaultButtonAndAProblemOrASaveDisablesIt)
{
    MolduraFolha m(460);
    MolduraFolha::Estado e;
    e.titulo = QStringLiteral("Record Purchase");
    e.rotuloConfirmar = QStringLiteral("Record");
    m.definir(e);
    EXPECT_TRUE(m.confirmar()->isDefault());
    EXPECT_FALSE(m.cancelar()->autoDefault());
    EXPECT_TRUE(m.confirmar()->isEnabled());
    EXPECT_TRUE(m.subtitulo()->isHidden());

    e.problema = QStringLiteral("Enter the price.");
    m.definir(e);
    EXPECT_FALSE(m.confirmar()->isEnabled());
    EXPECT_EQ(m.linhaMensagem()->text(), QStringLiteral(" "));

    e.problema.reset();
    e.salvando = true;
    m.definir(e);
    EXPECT_FALSE(m.confirmar()->isEnabled());
    EXPECT_FALSE(m.progresso()->isHidden());
    EXPECT_TRUE(m.cancelar()->isEnabled());

    e.salvando = false;
    e.erroServidor = QStringLiteral("Sign in to change your portfolio.");
    e.mostrarCancelar = false;
    m.definir(e);
    EXPECT_TRUE(m.mostraErro());
    EXPECT_EQ(m.linhaMensagem()->text(), QStringLiteral("Sign in to change your portfolio."));
    EXPECT_TRUE(m.cancelar()->isHidden());
}

class DialogoFolhaTest : public FixturaFolhas { };

TEST_F(DialogoFolhaTest, EscapeCancelsAndReturnDoesNothingWhileTheFormHasAProblem)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4") }));
    auto* f = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    ASSERT_TRUE(f);
    // A fresh form: blank line, Record disabled; Return records nothing.
    EXPECT_EQ(mensagem(f), QStringLiteral(" "));
    EXPECT_FALSE(confirmavel(f));
    QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("quantidade")), Qt::Key_Return);
    passarEventos();
    EXPECT_TRUE(api->escritas.isEmpty());
    ASSERT_TRUE(navegacao.folha());

    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(navegacao.folha(), std::nullopt);
    EXPECT_FALSE(f->isVisible());
}

// The mend: a save that ends after its sheet went never closes or replaces
// what shows then, while what it must still do (the selection) is done.
TEST_F(DialogoFolhaTest, ALateSaveLeavesTheSheetOnShowAlone)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4"), PosicaoFolha::bolsa("VALE3") }));
    auto* compra = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    ASSERT_TRUE(compra);
    api->escritaR = Roteiro<Vazio> {};
    digitar(compra, "quantidade", QStringLiteral("10"));
    compra->salvar();
    ASSERT_EQ(api->escritaR.esperando(), 1);

    // The user cancels and opens another sheet for another asset.
    compra->reject();
    const Folha outra = Folha::editarAtivo(QStringLiteral("VALE3"));
    abrir(outra);
    api->escritaR.responder(Vazio {});
    passarEventos();
    EXPECT_EQ(navegacao.folha(), outra);
    EXPECT_EQ(navegacao.selecao(), QSet<QString> { QStringLiteral("PETR4") });

    // A sheet of the same identity opened again is another instance: the
    // first one's save does not close it either.
    auto* segunda = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    ASSERT_TRUE(segunda);
    auto* primeira = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("VALE3"), Movimento::Tipo::compra));
    ASSERT_TRUE(primeira);
    digitar(primeira, "quantidade", QStringLiteral("1"));
    primeira->salvar();
    ASSERT_EQ(api->escritaR.esperando(), 1);
    primeira->reject();
    const Folha mesma = Folha::registrar(QStringLiteral("VALE3"), Movimento::Tipo::compra);
    auto* nova = abrir<FolhaRegistrar>(mesma);
    api->escritaR.responder(Vazio {});
    passarEventos();
    EXPECT_EQ(navegacao.folha(), mesma);
    EXPECT_TRUE(nova->isVisible());
}

// One write per asset at a time; a failure the server never answered may
// have been applied, so the portfolio loads again before a retry.
TEST_F(DialogoFolhaTest, AnAssetTakesOneWriteAtATimeAndAnUnansweredFailureReloadsFirst)
{
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4") }));
    api->escritaR = Roteiro<Vazio> {};
    auto* primeira = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra));
    digitar(primeira, "quantidade", QStringLiteral("10"));
    primeira->salvar();
    primeira->reject();

    // Opened again while the first trade is on its way: it waits.
    auto* segunda = abrir<FolhaRegistrar>(Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::venda));
    digitar(segunda, "quantidade", QStringLiteral("5"));
    EXPECT_FALSE(confirmavel(segunda));
    segunda->salvar();
    EXPECT_EQ(api->escritaR.chamadas(), 1);

    // The first ends without an answer: the store loads again, and only then
    // may the second go.
    api->carteiraR = Roteiro<CarteiraResposta> {};
    api->escritaR.falhar(ErroHTTP { ErroHTTP::Tipo::tempoEsgotado, {} });
    passarEventos();
    EXPECT_EQ(api->carteiraR.chamadas(), 1);
    EXPECT_FALSE(confirmavel(segunda));
    api->carteiraR.sempre(PosicaoFolha::carteira({ PosicaoFolha::bolsa("PETR4", 110) }));
    ESPERAR_QUE(confirmavel(segunda));
    segunda->salvar();
    EXPECT_EQ(api->escritaR.chamadas(), 2);

    // A refusal was an answer: the asset is free at once.
    api->escritaR.falhar(ApiErro::http(400, QStringLiteral("Quantidade inválida")));
    ESPERAR_QUE(confirmavel(segunda));
    EXPECT_EQ(mensagem(segunda), QStringLiteral("Quantidade inválida"));
    EXPECT_TRUE(GuardaEscritas::semResposta(FalhaServico(ErroHTTP { ErroHTTP::Tipo::tempoEsgotado, {} })));
    EXPECT_FALSE(GuardaEscritas::semResposta(FalhaServico(ApiErro::http(500))));
}

// Every sheet is a dialog of its fixed size, with a close button and nothing
// to minimise or maximise, and a window title that names it (its header's
// title, not the application's name).
TEST_F(DialogoFolhaTest, EverySheetIsAFixedSizeDialogTitledByItsHeader)
{
    demonstracao();
    const Folha folhas[] = {
        Folha::adicionar(TipoCadastro::rendaFixa),
        Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra),
        Folha::registrar(std::nullopt, Movimento::Tipo::compra),
        Folha::evento(QStringLiteral("PETR4")),
        Folha::importar(),
        Folha::metas(AbaMetas::patrimonio),
    };
    for (const Folha& folha : folhas) {
        DialogoFolha* f = abrir(folha);
        ASSERT_NE(f, nullptr);
        const std::string id = folha.id().toStdString();
        const Qt::WindowFlags flags = f->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << id;
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << id;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << id;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << id;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << id;
        EXPECT_EQ(f->minimumSize(), f->size()) << id;
        EXPECT_EQ(f->maximumSize(), f->size()) << id;
        auto* titulo = f->findChild<QLabel*>(QStringLiteral("titulo"));
        ASSERT_NE(titulo, nullptr) << id;
        EXPECT_FALSE(f->windowTitle().isEmpty()) << id;
        EXPECT_EQ(f->windowTitle(), titulo->text()) << id;
        f->close();
        navegacao.definirFolha(std::nullopt);
    }
}

} // namespace
