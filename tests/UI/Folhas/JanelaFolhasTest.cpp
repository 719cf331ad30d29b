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
#include "Janela/ConteudoJanela.h"
#include "Janela/Vistas.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

class JanelaFolhas : public FixturaJanela {
protected:
    void abrirComFolhas(const CarteiraResposta& carteira)
    {
        criarStore(CarteiraStore::Modo::conta, carteira);
        fabricas = fabricasVistas(
            ServicosVistas { *store, navegacao, preferencias, bloqueio, padroes, desktop, relogio.relogio() });
        abrir();
    }
    QDialog* folha() { return controller->conteudo()->folha(); }
};

TEST_F(JanelaFolhas, EveryCommandOpensItsSheetWindowModal)
{
    Ativo petr = Posicao::bolsa("PETR4");
    petr.razao_pm_preco = 10;
    abrirComFolhas(Posicao::carteira({ petr }));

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
    QPointer<QDialog> metas = folha();
    navegacao.definirFolha(Folha::metas(AbaMetas::alocacao));
    EXPECT_EQ(folha(), metas.data());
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
    arquivo.close();
    abrirComFolhas({});

    QMimeData dados;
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
    ESPERAR_QUE(importar->estado().previa.has_value());
    EXPECT_EQ(importar->estado().previa->linhas.size(), 1);

    // Anything but a statement is not taken.
    QMimeData outro;
    outro.setUrls({ QUrl::fromLocalFile(pasta.filePath(QStringLiteral("foto.png"))) });
    QDragEnterEvent recusar(QPoint(40, 40), Qt::CopyAction, &outro, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(janela, &recusar);
    EXPECT_FALSE(recusar.isAccepted());
}

// The window lock takes the sheet away while its save runs; when the save
// ends, the sheet the state names (shown again after unlocking) stays.
TEST_F(JanelaFolhas, ASaveEndingBehindTheLockLeavesTheSheetAlone)
{
    preferencias.definirTravarComTouchID(true);
    abrirComFolhas(Posicao::carteira({ Posicao::bolsa("PETR4") }));
    api->escritaR = Roteiro<Vazio> {};
    const Folha compra = Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra);
    navegacao.definirFolha(compra);
    QPointer<QDialog> primeira = folha();
    ASSERT_TRUE(qobject_cast<FolhaRegistrar*>(primeira));
    auto* quantidade = primeira->findChild<QLineEdit*>(QStringLiteral("quantidade"));
    quantidade->setText(QStringLiteral("10"));
    Q_EMIT quantidade->textEdited(QStringLiteral("10"));
    qobject_cast<FolhaRegistrar*>(primeira)->salvar();
    ASSERT_EQ(api->escritaR.esperando(), 1);

    bloqueio.travar();
    EXPECT_EQ(folha(), nullptr);
    api->escritaR.responder(Vazio {});
    passarEventos();
    EXPECT_EQ(navegacao.folha(), compra);
    EXPECT_EQ(navegacao.selecao(), QSet<QString> { QStringLiteral("PETR4") });

    controller->show();
    autenticador.aceitar();
    ESPERAR_QUE(!bloqueio.travada());
    ASSERT_NE(folha(), nullptr);
    EXPECT_NE(folha(), primeira.data());
    EXPECT_TRUE(folha()->isVisible());
    EXPECT_EQ(navegacao.folha(), compra);
}

} // namespace
