/*
 * Drives the browser sign-in dialog against a local HTTP server, with a lambda in place of the
 * browser that records the addresses it is asked to open. A sign-in starts with
 * DialogoNavegador::entrar, which returns a task; the flow then ends through receberCallback, a
 * cancel or a browser that fails to open, and the task carries the outcome. The last test uses
 * none of this and reads the desktop entry file instead.
 */
#include "Conta/DialogoNavegador.h"
#include "Rede/ClienteHTTPQt.h"

#include "Esperar.h"
#include "RetornoProvedor.h"
#include "ServidorHTTPTeste.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

class DialogoNavegadorTest : public ::testing::Test {
protected:
    DialogoNavegadorTest()
        : conta(Ambiente{servidor.base(), servidor.base(), QStringLiteral("k")}, cliente,
                std::make_unique<GuardaSessaoMemoria>()),
          fluxo(conta, [this](const QUrl& url) {
              // The address is recorded before the answer, and navegadorAbre is read at call time,
              // so a test can still change it after construction.
              abertas.append(url);
              return navegadorAbre;
          })
    {
        servidor.responder("POST", QStringLiteral("/auth/v1/token"),
                           RespostaTeste::json(200, R"({"access_token":"t","refresh_token":"r"})"));
    }

    // entrar hands back a task, not the dialog, so the dialog is searched for among the top-level
    // windows. A hidden one counts as closed even if it still exists.
    DialogoNavegador* dialogoAberto() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DialogoNavegador*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    // Order matters: conta is built from servidor and cliente, and fluxo from conta.
    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    ContaService conta;
    QList<QUrl> abertas;
    bool navegadorAbre = true;
    EntrarComProvedor fluxo;
    QWidget janela;
};

TEST_F(DialogoNavegadorTest, ShowsWhileWaitingAndClosesWhenTheSignInEnds)
{
    janela.show();
    auto tarefa = DialogoNavegador::entrar(fluxo, Provedor::google, &janela);
    DialogoNavegador* d = dialogoAberto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Continue in your browser"));
    bool mencionaProvedor = false;
    for (QLabel* l : d->findChildren<QLabel*>())
        mencionaProvedor = mencionaProvedor || l->text().contains(QLatin1String("Google"));
    EXPECT_TRUE(mencionaProvedor);

    // Reopening must repeat the same address, not begin a second sign-in.
    d->botaoAbrirNovamente()->click();
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas.at(0), abertas.at(1));

    ASSERT_TRUE(fluxo.receberCallback(retornoDoProvedor(abertas.last(), QStringLiteral("c"))));
    ASSERT_TRUE(esperar(tarefa).ok());
    ASSERT_TRUE(esperarAte([&] { return dialogoAberto() == nullptr; }));
    EXPECT_TRUE(conta.sessaoGuardada());
}

TEST_F(DialogoNavegadorTest, CancelAndEscapeCancelTheSignIn)
{
    janela.show();
    // The second pass calls reject(), as QDialog does for Escape, and reuses fluxo, so a cancelled
    // flow must accept a new start.
    for (bool escape : {false, true}) {
        auto tarefa = DialogoNavegador::entrar(fluxo, Provedor::apple, &janela);
        DialogoNavegador* d = dialogoAberto();
        ASSERT_NE(d, nullptr);
        if (escape)
            d->reject();
        else
            d->botaoCancelar()->click();
        ASSERT_TRUE(tarefa.concluida());
        EXPECT_TRUE(tarefa.resultado()->erro().cancelada());
        EXPECT_FALSE(fluxo.emAndamento());
        ASSERT_TRUE(esperarAte([&] { return dialogoAberto() == nullptr; }));
    }
    // Cancelling comes before the token exchange, so the server hears nothing.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

TEST_F(DialogoNavegadorTest, NoDialogWhenTheBrowserDoesNotOpen)
{
    navegadorAbre = false;
    auto tarefa = DialogoNavegador::entrar(fluxo, Provedor::google, &janela);
    ASSERT_TRUE(tarefa.concluida());
    EXPECT_EQ(tarefa.resultado()->erro(), FalhaConta(ErroNavegador{}));
    EXPECT_EQ(dialogoAberto(), nullptr);
}

TEST(EntradaDesktop, RegistersTheCallbackSchemeAndPassesTheUrl)
{
    QSettings entrada(QStringLiteral(DOVA_RAIZ "/resources/linux/dovacarteira.desktop"), QSettings::IniFormat);
    entrada.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_TRUE(entrada.value(QStringLiteral("MimeType")).toString().contains(
        QLatin1String("x-scheme-handler/dovacarteira")));
    // In a desktop entry, %u is replaced by a single URL.
    EXPECT_TRUE(entrada.value(QStringLiteral("Exec")).toString().endsWith(QLatin1String("%u")));
}

} // namespace
