/*
 * Plays both sides of an authentication against DialogoSenha. The system's side asks with
 * perguntar, shows messages with informar and closes with encerrar; the user's side types, clicks
 * or presses keys, which finishes the task that perguntar returned. Cancel and Escape also call
 * the aoDesistir callback, counted in `desistencias`, while encerrar does not. A question still
 * open when the dialog is cancelled, ended or destroyed finishes as cancelled, so its caller is
 * not left waiting.
 */
#include "Bloqueio/DialogoSenha.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Tipo = MensagemAutenticacao::Tipo;

class DialogoSenhaTeste : public ::testing::Test {
protected:
    DialogoSenhaTeste()
    {
        janela.show();
        dialogo = new DialogoSenha(QStringLiteral("unlock your portfolio"), false, &janela);
        dialogo->aoDesistir([this] { ++desistencias; });
    }
    // The QPointer turns null once the dialog is gone, so this deletes nothing twice after a test
    // that destroyed it. Deleting in the destructor's body also means the counter used by the
    // callback still exists at that moment.
    ~DialogoSenhaTeste() override { delete dialogo.data(); }

    QWidget janela;
    QPointer<DialogoSenha> dialogo;
    int desistencias = 0;
};

} // namespace

TEST_F(DialogoSenhaTeste, AsksForTheSecretWithItsEchoOffAndHandsItBack)
{
    EXPECT_FALSE(dialogo->isVisible()); // nothing shows before the system asks
    auto t = dialogo->perguntar({ Tipo::segredo, QStringLiteral("Password: ") });
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialogo->titulo()->text(), QStringLiteral("Unlock with your password"));
    bool motivo = false;
    // The sentence is built around the purpose given to the constructor; the search goes through
    // every label because the test does not depend on which one holds it.
    for (QLabel* l : dialogo->findChildren<QLabel*>())
        motivo = motivo || l->text() == QStringLiteral("DovaCarteira is trying to unlock your portfolio.");
    EXPECT_TRUE(motivo);
    // The trailing space of the system's prompt is trimmed.
    EXPECT_EQ(dialogo->pergunta()->text(), QStringLiteral("Password:"));
    EXPECT_EQ(dialogo->campo()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialogo->campo()->isEnabled());

    dialogo->campo()->setText(QStringLiteral("s3gredo"));
    dialogo->botaoOk()->click();
    ASSERT_TRUE(t.concluida());
    // The first star reaches the finished result, the second the answer inside it, hence the
    // assertion before.
    EXPECT_EQ(**t.resultado(), QStringLiteral("s3gredo"));
    // Nothing of the answer stays in the field; it waits for the system.
    EXPECT_TRUE(dialogo->campo()->text().isEmpty());
    EXPECT_FALSE(dialogo->campo()->isEnabled());
    EXPECT_FALSE(dialogo->botaoOk()->isEnabled());
    EXPECT_TRUE(dialogo->isVisible());

    // Return without a question does nothing.
    dialogo->botaoOk()->click();
    EXPECT_EQ(desistencias, 0);
}

TEST_F(DialogoSenhaTeste, ShowsTheSystemsWordsAsPlainText)
{
    auto t = dialogo->perguntar({ Tipo::pergunta, QStringLiteral("<b>Code</b>:") });
    EXPECT_EQ(dialogo->campo()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialogo->pergunta()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialogo->pergunta()->text(), QStringLiteral("<b>Code</b>:"));

    dialogo->informar({ Tipo::erro, QStringLiteral("That didn’t work. Try again.") });
    EXPECT_EQ(dialogo->aviso()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialogo->aviso()->text(), QStringLiteral("That didn’t work. Try again."));
    // isVisibleTo asks whether the label itself is hidden within the dialog, whatever the state of
    // the windows around it.
    EXPECT_TRUE(dialogo->aviso()->isVisibleTo(dialogo));

    dialogo->campo()->setText(QStringLiteral("123456"));
    // Return in the field submits just as the OK button does, and the answer also takes the old
    // error away.
    Q_EMIT dialogo->campo()->returnPressed();
    EXPECT_EQ(**t.resultado(), QStringLiteral("123456"));
    EXPECT_FALSE(dialogo->aviso()->isVisibleTo(dialogo));
}

TEST_F(DialogoSenhaTeste, CancelGivesUpTheQuestionAndTheAuthentication)
{
    auto t = dialogo->perguntar({ Tipo::segredo, QStringLiteral("Password: ") });
    dialogo->campo()->setText(QStringLiteral("meio digitado"));
    dialogo->botaoCancelar()->click();
    ASSERT_TRUE(t.concluida());
    EXPECT_EQ(t.resultado()->erro().tipo, FalhaAutenticacao::Tipo::cancelada);
    EXPECT_EQ(desistencias, 1);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_TRUE(dialogo->campo()->text().isEmpty());
}

TEST_F(DialogoSenhaTeste, EscapeWhileTheSystemWaitsForAFingerGivesUp)
{
    // The fixture's dialog was made for a password, and this test needs the fingerprint variant.
    // The callback went with the deleted dialog and must be registered again; the new one is freed
    // by the fixture.
    delete dialogo.data();
    dialogo = new DialogoSenha(QStringLiteral("unlock your portfolio"), true, &janela);
    dialogo->aoDesistir([this] { ++desistencias; });
    EXPECT_EQ(dialogo->titulo()->text(), QStringLiteral("Unlock with your fingerprint"));
    // A message alone is enough to show the dialog, but with no question open the field stays
    // disabled.
    dialogo->informar({ Tipo::informacao, QStringLiteral("Place your finger on the fingerprint reader") });
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->campo()->isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(dialogo, &esc);
    EXPECT_EQ(desistencias, 1);
    EXPECT_FALSE(dialogo->isVisible());
}

TEST_F(DialogoSenhaTeste, EndingClosesWithoutGivingUpAndFreesTheDialog)
{
    auto t = dialogo->perguntar({ Tipo::segredo, QStringLiteral("Password: ") });
    dialogo->encerrar();
    EXPECT_EQ(t.resultado()->erro().tipo, FalhaAutenticacao::Tipo::cancelada);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(desistencias, 0);
    // Later questions are not asked.
    EXPECT_FALSE(dialogo->perguntar({ Tipo::segredo, QString() }).resultado()->ok());
    // No event loop runs here, so the deferred deletion has to be delivered by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull());
}

TEST_F(DialogoSenhaTeste, ADialogDestroyedMidQuestionEndsIt)
{
    auto t = dialogo->perguntar({ Tipo::segredo, QStringLiteral("Password: ") });
    // The task outlives the dialog, and its result stays readable afterwards.
    delete dialogo.data();
    ASSERT_TRUE(t.concluida());
    EXPECT_EQ(t.resultado()->erro().tipo, FalhaAutenticacao::Tipo::cancelada);
}
