// The sheets in the real window: its commands open them, the page host
// presents them window-modal, and a statement dropped on the window opens
// the import with it.

#include "FixturaJanela.h"

#include "Folhas/FolhaBuscaAtivo.h"
#include "Folhas/FolhaEvento.h"
#include "Folhas/FolhaImportar.h"
#include "Folhas/FolhaLancamento.h"
#include "Folhas/FolhaMetas.h"
#include "Folhas/FolhaRegistrar.h"
#include "Folhas/MolduraFolha.h"
#include "Janela/ConteudoJanela.h"
#include "Composicao/Vistas.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// Drives the real window from its commands down to the dialog on show. A command or a direct
// definirFolha changes the sheet held in navegacao, and the tests then read both ends:
// navegacao.folha() for the state and folha() for the dialog the page host presents.
// abrirComFolhas builds the store before the factories, which take it by reference, and opens the
// window last. Replies to writes are scripted through api, so a test decides when a save ends and
// whether it succeeds.
class JanelaFolhas : public FixturaJanela {
protected:
    void abrirComFolhas(const CarteiraResposta& carteira)
    {
        criarStore(CarteiraStore::Modo::conta, carteira);
        fabricas = fabricasVistas(
            ServicosVistas { *store, navegacao, preferencias, bloqueio, padroes, desktop, relogio.relogio() });
        abrir();
    }
    // Ask again after each change of state: the host may present another dialog, and the result is
    // null when no sheet is on show, so check it before dereferencing.
    QDialog* folha() { return controller->conteudo()->folha(); }
};

TEST_F(JanelaFolhas, EveryCommandOpensItsSheetWindowModal)
{
    Ativo petr = Posicao::bolsa("PETR4");
    petr.razao_pm_preco = 10;
    abrirComFolhas(Posicao::carteira({ petr }));

    // No sheet is closed between these steps, so each command must also replace the sheet the one
    // before it left open.
    controller->novoAtivo();
    ASSERT_TRUE(qobject_cast<FolhaBuscaAtivo*>(folha()));
    EXPECT_EQ(folha()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(folha()->isVisible());
    controller->registrar();
    EXPECT_TRUE(qobject_cast<FolhaRegistrar*>(folha()));
    controller->abrirMetas();
    EXPECT_TRUE(qobject_cast<FolhaMetas*>(folha()));
    controller->importar();
    EXPECT_TRUE(qobject_cast<FolhaImportar*>(folha()));
    navegacao.definirFolha(Folha::evento(QStringLiteral("PETR4")));
    EXPECT_TRUE(qobject_cast<FolhaEvento*>(folha()));
    navegacao.definirFolha(Folha::editarLancamento(QStringLiteral("PETR4"),
        Lancamento { QStringLiteral("1"), QStringLiteral("compra"), 1, 1, std::nullopt, QStringLiteral("2026-01-02"),
            std::nullopt }));
    ASSERT_TRUE(qobject_cast<FolhaLancamento*>(folha()));

    // The same identity keeps the sheet on show with what was typed.
    navegacao.definirFolha(Folha::metas(AbaMetas::renda));
    // A QPointer turns null if the dialog is destroyed, so the comparison below cannot pass on a
    // stale address.
    QPointer<QDialog> metas = folha();
    navegacao.definirFolha(Folha::metas(AbaMetas::alocacao));
    EXPECT_EQ(folha(), metas.data());
    // The tab is not part of the identity: asking for alocacao while renda is open changes nothing
    // on the sheet.
    EXPECT_EQ(qobject_cast<FolhaMetas*>(folha())->aba(), AbaMetas::renda);

    // Cancel closes it through the state.
    folha()->findChild<QPushButton*>(QStringLiteral("cancelar"))->click();
    EXPECT_EQ(navegacao.folha(), std::nullopt);
    EXPECT_EQ(folha(), nullptr);
}

TEST_F(JanelaFolhas, AStatementDroppedOnTheWindowOpensTheImportWithIt)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("carteira.csv"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("ticker;qtd;pm\nPETR4;10;30\n");
    // Closing flushes the text to disk before the import reads the file.
    arquivo.close();
    abrirComFolhas({});

    QMimeData dados;
    // The events keep only a pointer to this data, so it has to outlive both of them.
    dados.setUrls({ QUrl::fromLocalFile(caminho) });
    QMainWindow* janela = controller->window();
    QDragEnterEvent entrar(QPoint(40, 40), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela, &entrar);
    EXPECT_TRUE(entrar.isAccepted());
    QDropEvent soltar(QPointF(40, 40), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela, &soltar);
    EXPECT_EQ(navegacao.folha(), Folha::importar(QUrl::fromLocalFile(caminho)));
    auto* importar = qobject_cast<FolhaImportar*>(folha());
    ASSERT_TRUE(importar);
    // The preview may not be ready when the drop returns, so wait for it. The file has a header
    // and one PETR4 row, hence one line.
    ESPERAR_QUE(importar->estado().previa.has_value());
    EXPECT_EQ(importar->estado().previa->linhas.size(), 1);

    // Anything but a statement is not taken.
    QMimeData outro;
    // This file is never written to the folder, so the refusal cannot depend on its contents.
    outro.setUrls({ QUrl::fromLocalFile(pasta.filePath(QStringLiteral("foto.png"))) });
    QDragEnterEvent recusar(QPoint(40, 40), Qt::CopyAction, &outro, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela, &recusar);
    EXPECT_FALSE(recusar.isAccepted());
}

// The window lock hides the sheet while its save runs and keeps it as it
// was. A save that ends behind the lock still ends its sheet's way: once
// unlocked, a saved trade leaves no sheet (nothing invites the same purchase
// again) and a refused one shows its sheet with what was typed and the
// refusal's line.
TEST_F(JanelaFolhas, ASaveEndingBehindTheLockEndsItsSheetAsIfOnShow)
{
    const FalhaServico recusa(ApiErro::http(422, QStringLiteral("Quantity above what the broker holds.")));
    const struct {
        const char* nome;
        bool gravou;
    } casos[] = { { "saved", true }, { "refused", false } };
    preferencias.definirTravarComTouchID(true);
    abrirComFolhas(Posicao::carteira({ Posicao::bolsa("PETR4") }));
    const Folha compra = Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The saved case leaves PETR4 selected. Without this reset the refused case, which expects
        // an empty selection, would fail.
        navegacao.definirSelecao({});
        api->escritaR = Roteiro<Vazio> {};
        navegacao.definirFolha(compra);
        // The sheet may be destroyed while locked or after its save, so later checks accept either
        // a null pointer or a hidden dialog.
        QPointer<QDialog> primeira = folha();
        ASSERT_TRUE(qobject_cast<FolhaRegistrar*>(primeira));
        auto* quantidade = primeira->findChild<QLineEdit*>(QStringLiteral("quantidade"));
        quantidade->setText(QStringLiteral("10"));
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to make the
        // text count as typed.
        Q_EMIT quantidade->textEdited(QStringLiteral("10"));
        qobject_cast<FolhaRegistrar*>(primeira)->salvar();
        // The write is still unanswered here, which puts the lock in the middle of the save.
        ASSERT_EQ(api->escritaR.esperando(), 1);

        bloqueio.travar();
        EXPECT_EQ(folha(), nullptr);
        EXPECT_TRUE(!primeira || !primeira->isVisible());
        if (caso.gravou)
            api->escritaR.responder(Vazio {});
        else
            api->escritaR.falhar(recusa);
        passarEventos();
        EXPECT_EQ(folha(), nullptr);
        EXPECT_TRUE(!primeira || !primeira->isVisible());

        controller->show();
        autenticador.aceitar();
        ESPERAR_QUE(!bloqueio.travada());
        passarEventos();
        if (caso.gravou) {
            EXPECT_EQ(navegacao.folha(), std::nullopt);
            EXPECT_EQ(folha(), nullptr);
            EXPECT_TRUE(!primeira || !primeira->isVisible());
            // The selection proves that the save's remaining work was done although it ended
            // behind the lock.
            EXPECT_EQ(navegacao.selecao(), QSet<QString> { QStringLiteral("PETR4") });
            continue;
        }
        EXPECT_EQ(navegacao.folha(), compra);
        ASSERT_NE(folha(), nullptr);
        // It is the very same dialog, not a rebuilt one, which is how the typed quantity survives.
        EXPECT_EQ(folha(), primeira.data());
        EXPECT_TRUE(folha()->isVisible());
        EXPECT_TRUE(folha()->isEnabled());
        EXPECT_EQ(folha()->findChild<QLineEdit*>(QStringLiteral("quantidade"))->text(), QStringLiteral("10"));
        EXPECT_EQ(folha()->findChild<MolduraFolha*>()->linhaMensagem()->text(), recusa.descricao());
        EXPECT_EQ(navegacao.selecao(), QSet<QString> {});
        folha()->findChild<QPushButton*>(QStringLiteral("cancelar"))->click();
        EXPECT_EQ(navegacao.folha(), std::nullopt);
    }
}

} // namespace
