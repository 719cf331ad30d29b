/*
 * Drives the general, notifications, profile and support settings as real widgets in a shown
 * window, and checks what they display and what they write to the preferences or to the scripted
 * service. Each fixture's `abrir` builds its pane, hands it to the window and keeps a raw pointer
 * that lives as long as that window. Where a pane works through the store, `abrir` creates the
 * store first, so scripted answers and preferences that matter at the start have to be set before
 * it. The tests then click, type or answer a held request, run the event loop where a result
 * arrives later, and compare the widgets with the recorded calls.
 */
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaToggle.h"
#include "Ajustes/GeneralSettingsPane.h"
#include "Ajustes/NotificationsSettingsPane.h"
#include "Ajustes/PecasAjustes.h"
#include "Ajustes/PerfilEditavel.h"
#include "Ajustes/SupportSettingsPane.h"
#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "AutenticadorTeste.h"
#include "Base/Texto.h"
#include "FixturaAjustes.h"
#include "Store/Bloqueio.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

namespace {

// General: the settings write at once, and the lock follows what the system
// can check each time the pane shows.
class PaneGeral : public FixturaAjustes {
protected:
    // Creates no store: this pane works on the preferences, the lock and the appearance alone, so
    // `store` stays null in these tests.
    GeneralSettingsPane& abrir()
    {
        // The last service only counts its calls, so a test can tell that the introduction was
        // asked for without one opening.
        GeneralSettingsPane::Servicos s { preferencias, bloqueio, autenticador, padroes, aparencia,
            [this] { ++introducoes; } };
        pane = &mostrar(std::make_unique<GeneralSettingsPane>(std::move(s)));
        return *pane;
    }
    // Hides and shows the window around the same pane, so the pane keeps its state and only learns
    // that it is showing again. The events run afterwards to let an answer asked for on showing
    // arrive.
    void reabrir()
    {
        raiz->hide();
        raiz->show();
        passarEventos();
    }

    // The order of declaration matters: members are built from top to bottom, and `bloqueio` takes
    // the preferences, the authenticator and the energy monitor, just as `aparencia` takes
    // `desktop`.
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Preferencias preferencias { padroes };
    Bloqueio bloqueio { preferencias, autenticador, energia };
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    int introducoes = 0;
    GeneralSettingsPane* pane = nullptr;
};

TEST_F(PaneGeral, ControlsWriteAtOnceAndFollowChangesMadeElsewhere)
{
    abrir();
    // Emits the picker's signal directly, so what is tested is the pane's reaction to a choice,
    // not the picker's own menu.
    Q_EMIT pane->seletorBarra()->escolhido(QStringLiteral("nada"));
    EXPECT_EQ(preferencias.textoBarra(), Preferencias::TextoBarra::nada);

    pane->linhaOcultar()->toggle()->click();
    // No events run between the click and this check, so the preference has to be written during
    // the click itself.
    EXPECT_TRUE(preferencias.ocultarValores());
    // The menu's Hide Values moves the switch while the pane is open.
    preferencias.definirOcultarValores(false);
    EXPECT_FALSE(pane->linhaOcultar()->toggle()->isChecked());
    preferencias.definirTextoBarra(Preferencias::TextoBarra::reais);
    EXPECT_EQ(pane->seletorBarra()->selecao().toString(), QStringLiteral("reais"));

    pane->botaoIntroducao()->click();
    EXPECT_EQ(introducoes, 1);
}

// Trays here draw no text beside their icons: the row says the choice sets
// the icon's tooltip, and no option promises an icon with nothing said.
TEST_F(PaneGeral, TheTrayRowSaysTheChoiceIsTheTooltips)
{
    abrir();
    DovaRowWithControl* linha = nullptr;
    for (DovaRowWithControl* r : pane->findChildren<DovaRowWithControl*>())
        if (r->controle() == pane->seletorBarra())
            linha = r;
    // Stops the test here if no row holds the picker, since the lines below dereference `linha`.
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->rotulo()->titulo()->text(), QStringLiteral("In the tray icon’s tooltip"));
    EXPECT_EQ(linha->rotulo()->subtitulo()->text(),
        QStringLiteral("Shown when you point at the icon, like +0,8% or +R$ 1.204."));
    // The picker carries the row's title as its accessible name, so a screen reader says what the
    // choice is for.
    EXPECT_EQ(pane->seletorBarra()->accessibleName(), linha->rotulo()->titulo()->text());
    QStringList opcoes;
    for (const DovaPicker::Opcao& o : pane->seletorBarra()->opcoes())
        opcoes.append(o.titulo);
    // Compares the order as well as the texts. The extra parentheses keep the commas inside the
    // braces from being read as separate macro arguments.
    EXPECT_EQ(opcoes, (QStringList { QStringLiteral("Today’s change in %"), QStringLiteral("Today’s change in R$"),
                          QStringLiteral("Name only") }));
}

TEST_F(PaneGeral, TheLockShowsOnlyWhereTheOwnerCanBeCheckedAskedAgainEachShowing)
{
    // The preference is on while the authenticator cannot check anyone, so a hidden section can
    // only come from the authenticator.
    preferencias.definirTravarComTouchID(true);
    autenticador.aberto = false;
    abrir();
    passarEventos();
    EXPECT_FALSE(aparece(pane->secaoTrava()));
    // The stored choice stays.
    EXPECT_TRUE(preferencias.travarComTouchID());

    autenticador.aberto = true;
    // Not before the pane shows again.
    passarEventos();
    EXPECT_FALSE(aparece(pane->secaoTrava()));
    reabrir();
    ESPERAR_QUE(aparece(pane->secaoTrava()));
    EXPECT_TRUE(pane->linhaTrava()->toggle()->isChecked());

    autenticador.aberto = false;
    reabrir();
    ESPERAR_QUE(!aparece(pane->secaoTrava()));
}

// A click on the switch leaves a request open in the authenticator, and `recusar` or `aceitar`
// answers it. Until the owner is confirmed, neither the preference nor the lock may change.
TEST_F(PaneGeral, TurningTheLockOffWhileLockedAsksTheOwnerFirst)
{
    preferencias.definirTravarComTouchID(true);
    // Started with the preference already on, the lock comes up closed, which the rest of the test
    // depends on.
    bloqueio.iniciar();
    ASSERT_TRUE(bloqueio.travada());
    abrir();
    ESPERAR_QUE(aparece(pane->secaoTrava()));
    // Behind the lock the values cannot be shown.
    preferencias.definirOcultarValores(true);
    EXPECT_FALSE(pane->linhaOcultar()->isEnabled());

    DovaToggle* trava = pane->linhaTrava()->toggle();
    trava->click();
    EXPECT_EQ(autenticador.pedidos, 1);
    // Refused: the switch shows the preference, still on.
    autenticador.recusar();
    passarEventos();
    EXPECT_TRUE(preferencias.travarComTouchID());
    EXPECT_TRUE(trava->isChecked());
    EXPECT_TRUE(bloqueio.travada());

    trava->click();
    // A refusal is not remembered: the second click asks again, taking the count from 1 to 2.
    EXPECT_EQ(autenticador.pedidos, 2);
    autenticador.aceitar();
    passarEventos();
    // One accepted request does two things: it turns the preference off and opens the lock, which
    // also gives the Hide Values row back.
    EXPECT_FALSE(preferencias.travarComTouchID());
    EXPECT_FALSE(trava->isChecked());
    EXPECT_FALSE(bloqueio.travada());
    EXPECT_TRUE(pane->linhaOcultar()->isEnabled());

    // Unlocked, turning it on and off asks nothing.
    trava->click();
    EXPECT_TRUE(preferencias.travarComTouchID());
    trava->click();
    EXPECT_FALSE(preferencias.travarComTouchID());
    EXPECT_EQ(autenticador.pedidos, 2);
}

// Notifications: the account's switches through the store, this computer's
// switch and the question whether notifications can be shown.
class PaneNotificacoes : public FixturaAjustes {
protected:
    NotificationsSettingsPane& abrir(Modo modo)
    {
        criar(modo);
        // Answers at once with the value `podeNotificar` has at that moment, so a test can change
        // it between two showings.
        NotificationsSettingsPane::Servicos s { *store, preferencias, [this] {
                                                   ++consultas;
                                                   return TarefaStore<bool>::pronta(podeNotificar);
                                               },
            [this] { ++pedidos; } };
        pane = &mostrar(std::make_unique<NotificationsSettingsPane>(std::move(s)));
        // Lets the answer about notifications reach the pane before the test looks at it.
        passarEventos();
        return *pane;
    }

    Preferencias preferencias { padroes };
    bool podeNotificar = true;
    int consultas = 0;
    int pedidos = 0;
    NotificationsSettingsPane* pane = nullptr;
};

TEST_F(PaneNotificacoes, SignedOutTheAccountSwitchesAreOffLimitsButThisComputersIsNot)
{
    abrir(Modo::semConta);
    for (PrefNotificacoes::Chave chave : PrefNotificacoes::Chave::todos()) {
        SCOPED_TRACE(chave.rawValue().toStdString());
        EXPECT_FALSE(pane->linha(chave)->isEnabled());
    }
    EXPECT_TRUE(pane->linhaNesteComputador()->isEnabled());
    // The expected text comes from the pane's own function, so this checks which footer is chosen
    // for the mode, not its wording.
    EXPECT_EQ(pane->textoRodape()->text(), NotificationsSettingsPane::rodape(Modo::semConta, std::nullopt));
}

TEST_F(PaneNotificacoes, OnlyTurningThisComputerOnAsksForTheRightToNotify)
{
    // Starts with the switch off, so that the first click is the one that turns it on and has to
    // ask.
    preferencias.definirAvisosNesteMac(false);
    abrir(Modo::semConta);
    DovaToggle* local = pane->linhaNesteComputador()->toggle();
    EXPECT_FALSE(local->isChecked());
    local->click();
    EXPECT_TRUE(preferencias.avisosNesteMac());
    EXPECT_EQ(pedidos, 1);
    local->click();
    EXPECT_FALSE(preferencias.avisosNesteMac());
    EXPECT_EQ(pedidos, 1);
    // Set elsewhere, the switch follows and asks nothing.
    preferencias.definirAvisosNesteMac(true);
    ESPERAR_QUE(local->isChecked());
    EXPECT_EQ(pedidos, 1);
}

// The warning needs two things at once: notifications refused by the system and this computer's
// switch on. The test changes one at a time, first the switch, then the permission.
TEST_F(PaneNotificacoes, AWarningShowsWhileNothingCanNotifyHereAndIsCheckedAgainEachShowing)
{
    podeNotificar = false;
    abrir(Modo::semConta);
    ESPERAR_QUE(aparece(pane->linhaPermissao()));
    EXPECT_TRUE(pane->permissaoNegada());
    // Taken after the first showing, so the final comparison proves that showing again asked
    // again.
    const int antes = consultas;

    // Alerts off here: no warning to give.
    pane->linhaNesteComputador()->toggle()->click();
    passarEventos();
    EXPECT_FALSE(aparece(pane->linhaPermissao()));
    pane->linhaNesteComputador()->toggle()->click();
    passarEventos();
    EXPECT_TRUE(aparece(pane->linhaPermissao()));

    podeNotificar = true;
    raiz->hide();
    raiz->show();
    ESPERAR_QUE(!aparece(pane->linhaPermissao()));
    EXPECT_GT(consultas, antes);
}

TEST_F(PaneNotificacoes, SignedInTheSwitchesAreTheAccountsAndSaveThroughTheStore)
{
    PrefNotificacoes pref;
    pref.valores = { { PrefNotificacoes::Chave::proventos, false }, { PrefNotificacoes::Chave::data_com, true } };
    pref.disponiveis = { PrefNotificacoes::Chave::proventos, PrefNotificacoes::Chave::data_com };
    // Scripted before `abrir`, which creates the store and loads it. The answer to a save still
    // has `proventos` off, so the test looks at what was sent, not at the switch afterwards.
    api->prefR.sempre(pref);
    api->salvarPrefR.sempre(pref);
    abrir(Modo::conta);
    ESPERAR_QUE(store->prefNotificacoes().has_value());
    passarEventos();

    DovaToggleRow* recebido = pane->linha(PrefNotificacoes::Chave::proventos);
    EXPECT_TRUE(recebido->isEnabled());
    EXPECT_FALSE(recebido->toggle()->isChecked());
    EXPECT_TRUE(pane->linha(PrefNotificacoes::Chave::data_com)->toggle()->isChecked());
    // What the server does not offer does not show.
    EXPECT_FALSE(aparece(pane->linha(PrefNotificacoes::Chave::noticias)));
    EXPECT_FALSE(aparece(pane->secao(QStringLiteral("noticias"))));
    EXPECT_FALSE(aparece(pane->linha(PrefNotificacoes::Chave::mostrar_valores)));

    recebido->toggle()->click();
    ESPERAR_QUE(!api->prefSalvas.isEmpty());
    // Only the key that changed is sent; `data_com`, though known and on, stays out of the map.
    const QMap<PrefNotificacoes::Chave, bool> esperada { { PrefNotificacoes::Chave::proventos, true } };
    EXPECT_EQ(api->prefSalvas.constFirst(), esperada);
}

// The profile editor: the phone mask as typed and pasted, Save only for a change.
class EditorPerfil : public FixturaAjustes {
protected:
    // The store has loaded `perfil` before the editor is built, so the fields can be filled from
    // it.
    PerfilEditavel& abrir(const PerfilConta& perfil)
    {
        criar(Modo::conta, perfil);
        editor = &mostrar(std::make_unique<PerfilEditavel>(*store));
        return *editor;
    }
    // The phone is stored as bare digits, while the editor shows it masked: 44999990000 becomes
    // (44) 99999-0000.
    static PerfilConta ana()
    {
        PerfilConta p;
        p.nome = QStringLiteral("Ana");
        p.email_contato = QStringLiteral("ana@example.com");
        p.telefone = QStringLiteral("44999990000");
        return p;
    }

    PerfilEditavel* editor = nullptr;
};

TEST_F(EditorPerfil, APastedInternationalNumberLosesItsCountryCodeAndIsSavedMasked)
{
    abrir(ana());
    EXPECT_EQ(editor->campoTelefone()->text(), QStringLiteral("(44) 99999-0000"));
    // The mask alone does not count as a change, though the field's text differs from the stored
    // digits.
    EXPECT_FALSE(editor->botaoSalvar()->isEnabled());

    // The pasted text has 13 digits; without the leading 55, the 11 left are masked as (11)
    // 98765-4321.
    editor->campoTelefone()->setText(QStringLiteral("+55 (11) 98765-4321"));
    EXPECT_EQ(editor->campoTelefone()->text(), QStringLiteral("(11) 98765-4321"));
    EXPECT_TRUE(editor->botaoSalvar()->isEnabled());

    // The service answers with bare digits, as it stores them, and the editor must take that as
    // equal to its masked field, so Save goes off again at the end.
    PerfilConta salvo = ana();
    salvo.telefone = QStringLiteral("11987654321");
    api->salvarPerfilR.sempre(salvo);
    editor->botaoSalvar()->click();
    ESPERAR_QUE(!editor->salvando());
    ASSERT_EQ(api->perfisSalvos.size(), 1);
    EXPECT_EQ(api->perfisSalvos.constFirst().telefone, QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(api->perfisSalvos.constFirst().nome, QStringLiteral("Ana"));
    EXPECT_EQ(editor->aviso(), QStringLiteral("Saved."));
    EXPECT_FALSE(editor->botaoSalvar()->isEnabled());
}

TEST_F(EditorPerfil, EmptyingAStoredNameIsRefusedWithoutSendingAndAFailureKeepsTheFields)
{
    abrir(ana());
    // Two spaces count as empty, so the stored name would be lost; the editor refuses before
    // anything reaches the service.
    editor->campoNome()->setText(QStringLiteral("  "));
    editor->botaoSalvar()->click();
    EXPECT_TRUE(api->perfisSalvos.isEmpty());
    EXPECT_TRUE(editor->erro());
    EXPECT_EQ(editor->aviso(), QStringLiteral("Name and contact email can be changed, but not left empty."));

    editor->campoNome()->setText(QStringLiteral("Ana Maria"));
    editor->botaoSalvar()->click();
    EXPECT_TRUE(editor->salvando());
    // One save at a time.
    editor->salvar();
    EXPECT_EQ(api->perfisSalvos.size(), 1);
    api->salvarPerfilR.falhar(ApiErro::http(500));
    ESPERAR_QUE(!editor->salvando());
    EXPECT_TRUE(editor->erro());
    // What was typed survives the failure and Save stays on, so the user can try again at once.
    EXPECT_EQ(editor->campoNome()->text(), QStringLiteral("Ana Maria"));
    EXPECT_TRUE(editor->botaoSalvar()->isEnabled());
}

// "Save" ends the row under the fields' trailing edge, whether or not a
// notice shows beside it.
TEST_F(EditorPerfil, SaveStaysAtTheTrailingEdgeWithOrWithoutANotice)
{
    abrir(ana());
    // Maps the right edge to window coordinates, because the field and the button may sit in
    // different parents and their own positions would not compare.
    const auto direita = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(w->width(), 0)).x(); };
    const int borda = direita(editor->campoTelefone());
    EXPECT_EQ(direita(editor->botaoSalvar()), borda);

    editor->campoNome()->setText(QStringLiteral("  "));
    editor->botaoSalvar()->click();
    passarEventos();
    // Without a notice on show the second measurement would prove nothing, so the test stops here
    // if there is none.
    ASSERT_TRUE(editor->aviso().has_value());
    EXPECT_EQ(direita(editor->botaoSalvar()), borda);
}

// Support: the message goes only from the account mode.
class PaneSuporte : public FixturaAjustes {
protected:
    SupportSettingsPane& abrir(Modo modo)
    {
        criar(modo);
        // Records the address and reports success instead of opening a browser.
        pane = &mostrar(std::make_unique<SupportSettingsPane>(*store, [this](const QUrl& url) {
            abertas.append(url);
            return true;
        }));
        return *pane;
    }

    QList<QUrl> abertas;
    SupportSettingsPane* pane = nullptr;
};

TEST_F(PaneSuporte, SendsOnlySignedInAndClearsTheMessageOnceSent)
{
    abrir(Modo::semConta);
    pane->editor()->setPlainText(QStringLiteral("Where are my dividends?"));
    EXPECT_FALSE(pane->botaoEnviar()->isEnabled());
    // Goes past the disabled button: the method has to refuse by itself when signed out.
    pane->enviar();
    EXPECT_TRUE(api->contatos.isEmpty());
    EXPECT_EQ(pane->rodapeFormulario()->text(), QStringLiteral("Sign in to send a message, or use the links above."));

    store.reset();
    raiz.reset();
    abrir(Modo::conta);
    pane->editor()->setPlainText(QStringLiteral("  Where are my dividends?\n"));
    ASSERT_TRUE(pane->botaoEnviar()->isEnabled());
    pane->botaoEnviar()->click();
    EXPECT_TRUE(pane->enviando());
    EXPECT_FALSE(pane->botaoEnviar()->isEnabled());
    // The message is recorded as soon as it is sent, while the answer is still held; the failure
    // below then ends the sending.
    ASSERT_EQ(api->contatos.size(), 1);
    api->contatoR.falhar(ErroHTTP { ErroHTTP::Tipo::semConexao, {} });
    ESPERAR_QUE(!pane->enviando());
    // A failure keeps the message for another try.
    EXPECT_TRUE(pane->erro());
    EXPECT_FALSE(pane->editor()->toPlainText().isEmpty());

    // The retry is a second call with the kept text, so the service ends with two messages; the
    // field is cleared only on success.
    pane->botaoEnviar()->click();
    api->contatoR.responder(Vazio {});
    ESPERAR_QUE(!pane->enviando());
    EXPECT_EQ(pane->resultado(), QStringLiteral("Message sent. Thank you!"));
    EXPECT_TRUE(pane->editor()->toPlainText().isEmpty());
    EXPECT_EQ(api->contatos.size(), 2);
}

// The message never holds more than the limit: a paste of a mebibyte on one
// line puts in only what fits (laid out whole it froze the program for a
// minute), typing at the limit adds nothing, and a composed text is cut too.
// The limit counts characters as the user sees them.
TEST_F(PaneSuporte, TheMessageNeverHoldsMoreThanTheLimit)
{
    abrir(Modo::conta);
    QPlainTextEdit* editor = pane->editor();
    // Counts characters as the user sees them; the length of a QString would count UTF-16 units
    // instead.
    const auto caracteres = [editor] { return Texto::caracteres(editor->toPlainText()); };
    editor->setFocus();

    // 1 << 20 is 1,048,576 characters with no line break, of which the first 2000 go in.
    QApplication::clipboard()->setText(QString(1 << 20, u'x'));
    editor->paste();
    EXPECT_EQ(editor->toPlainText(), QString(SupportSettingsPane::limite, u'x'));
    EXPECT_EQ(pane->textoContador()->text(), QStringLiteral("2000/2000"));
    EXPECT_TRUE(pane->botaoEnviar()->isEnabled());

    QTest::keyClicks(editor, QStringLiteral("abc"));
    // Return would add a line break, which takes up room like any other character.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->toPlainText(), QString(SupportSettingsPane::limite, u'x'));

    // Pasted over a selection, only as much as the selection frees.
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Selecting the last 10 leaves 1990 characters outside the selection, so 10 of the 16 pasted
    // ones fit: 0123456789. The x before them in the check shows that nothing else was replaced.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 10);
    editor->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEF"));
    editor->paste();
    EXPECT_EQ(caracteres(), SupportSettingsPane::limite);
    EXPECT_TRUE(editor->toPlainText().endsWith(QStringLiteral("x0123456789")));

    // Characters of several code units count once each.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Oi "));
    QString polegares;
    // Each thumb with its skin tone is two code points and four UTF-16 units but counts as one
    // character. After the three of "Oi ", 1997 of them fit, which is 7991 units in all, so a
    // limit on units would cut far too early.
    for (int i = 0; i < 300'000; ++i)
        polegares += QStringLiteral("👍🏽");
    QApplication::clipboard()->setText(polegares);
    editor->paste();
    EXPECT_EQ(caracteres(), SupportSettingsPane::limite);
    EXPECT_TRUE(editor->toPlainText().startsWith(QStringLiteral("Oi 👍🏽")));

    // A composed text is cut to what fits.
    editor->setPlainText(QString(SupportSettingsPane::limite - 5, u'x'));
    // Setting the text leaves the cursor at the start, and the composed text has to land at the
    // end.
    editor->moveCursor(QTextCursor::End);
    QInputMethodEvent composto;
    // An input method delivers its text in an event of its own, neither a key press nor a paste,
    // so the limit has to hold there too: with 1995 characters in place, 5 of the 10 go in.
    composto.setCommitString(QString(10, u'y'));
    QApplication::sendEvent(editor, &composto);
    EXPECT_EQ(editor->toPlainText(), QString(SupportSettingsPane::limite - 5, u'x') + QString(5, u'y'));
}

} // namespace
