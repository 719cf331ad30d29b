/*
 * Carries an account deletion from one button press to the store's answer. The press leads through
 * pedir and abrirSegunda, whose dialogs are children of the window and tracked by QPointer, to
 * excluir, which tests the word again, may wait for the lock's proof of ownership, and hands over
 * to enviarExclusao. These steps share m_excluindo: it is set before the proof is asked for and
 * cleared when the attempt ends, so a second attempt cannot start in between. The store's answer
 * is received with the window as context, because this section may be gone by then.
 */
#include "Ajustes/ExcluirConta.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/PecasAjustes.h"
#include "Base/Texto.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// Trims first, then upper-cases: " excluir " becomes "EXCLUIR" and matches, while "EXCLUIR CONTA"
// or an empty text does not. QString::toUpper ignores the system locale, so "i" becomes a plain
// "I" on a Turkish system too. The confirm button's state and excluir both rely on this one test.
bool ExcluirConta::palavraConfere(const QString& digitado)
{
    return Texto::aparado(digitado).toUpper() == palavra();
}

ExcluirConta::ExcluirConta(CarteiraStore& store, Bloqueio* bloqueio, QWidget* pai)
    : QWidget(pai), m_store(store), m_bloqueio(bloqueio)
{
    setObjectName(QStringLiteral("excluir"));
    m_botao = new DovaBotao(QStringLiteral("Delete\u2026"), DovaControlSize::small);
    m_botao->setObjectName(QStringLiteral("excluir.botao"));
    auto* linha = new DovaRowWithControl(QStringLiteral("Delete account"),
        QStringLiteral("Deletes your portfolio, transactions and alerts on every device. It can’t be undone."),
        m_botao);

    // The row and the error text share one container, which enters the section as a single line,
    // so a failure appears right beneath the button it came from.
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(linha);
    m_textoErro = new TextoEstado(CarteiraTheme::erro(), conteudo);
    m_textoErro->setObjectName(QStringLiteral("excluir.erro"));
    m_textoErro->hide();
    coluna->addWidget(m_textoErro);

    auto* secao = new DovaSection(std::nullopt, std::nullopt, this);
    secao->adicionarLinha(conteudo);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(secao);

    connect(m_botao, &QAbstractButton::clicked, this, &ExcluirConta::pedir);
}

// The dialogs are children of the window, not of this widget, so Qt would not destroy them along
// with it. A QPointer whose dialog is already destroyed holds null, and deleting null does
// nothing.
ExcluirConta::~ExcluirConta()
{
    // The questions belong to this section: gone with it, they ask nothing.
    delete m_primeira;
    delete m_segunda;
}

QDialog* ExcluirConta::dialogo() const
{
    // Visibility is tested besides the pointer because a closed dialog with WA_DeleteOnClose is
    // destroyed later, from the event loop, and its QPointer stays set until then.
    if (m_segunda && m_segunda->isVisible())
        return m_segunda;
    if (m_primeira && m_primeira->isVisible())
        return m_primeira;
    return nullptr;
}

void ExcluirConta::pedir()
{
    // One attempt at a time: a press is ignored while a deletion runs or either dialog is still on
    // screen.
    if (m_excluindo || dialogo())
        return;
    auto* caixa = new QMessageBox(QMessageBox::Warning, QStringLiteral("Dova Carteira"),
        QStringLiteral("Delete your account?"), QMessageBox::NoButton, window());
    caixa->setObjectName(QStringLiteral("excluir.primeira"));
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->setWindowModality(Qt::WindowModal);
    caixa->setTextFormat(Qt::PlainText);
    caixa->setInformativeText(QStringLiteral(
        "Your portfolio, transactions, alerts and profile are deleted from the server, on this computer and on iPhone."));
    caixa->addButton(QMessageBox::Cancel);
    QPushButton* continuar = caixa->addButton(QStringLiteral("Continue"), QMessageBox::DestructiveRole);
    continuar->setObjectName(QStringLiteral("excluir.continuar"));
    // With Cancel as the default, pressing Enter straight away backs out instead of moving on.
    caixa->setDefaultButton(QMessageBox::Cancel);
    // The signal fires for Cancel too, hence the comparison with the Continue button's pointer.
    connect(caixa, &QMessageBox::buttonClicked, this, [this, continuar](QAbstractButton* b) {
        if (b == continuar)
            abrirSegunda();
    });
    m_primeira = caixa;
    caixa->open();
}

void ExcluirConta::abrirSegunda()
{
    // Each time the word is typed afresh.
    auto* dialogo = new QDialog(window());
    dialogo->setObjectName(QStringLiteral("excluir.segunda"));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(Qt::WindowModal);
    const QString titulo = QStringLiteral("Type ") + palavra() + QStringLiteral(" to confirm");
    dialogo->setWindowTitle(titulo);

    auto* cabecalho = new QLabel(titulo, dialogo);
    cabecalho->setTextFormat(Qt::PlainText);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    auto* texto = new QLabel(QStringLiteral("This is the last step. It can’t be undone."), dialogo);
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    auto* campo = new QLineEdit(dialogo);
    campo->setObjectName(QStringLiteral("excluir.palavra"));
    campo->setPlaceholderText(palavra());
    campo->setAccessibleName(palavra());
    auto* botoes = new QDialogButtonBox(dialogo);
    botoes->addButton(QDialogButtonBox::Cancel);
    QPushButton* excluirBotao
        = botoes->addButton(QStringLiteral("Delete Account"), QDialogButtonBox::DestructiveRole);
    excluirBotao->setObjectName(QStringLiteral("excluir.confirmar"));
    // The field starts empty and textChanged has not fired yet, so the disabled state must be set
    // by hand.
    excluirBotao->setEnabled(false);

    auto* coluna = new QVBoxLayout(dialogo);
    coluna->addWidget(cabecalho);
    coluna->addWidget(texto);
    coluna->addWidget(campo);
    coluna->addWidget(botoes);

    connect(campo, &QLineEdit::textChanged, excluirBotao,
        [excluirBotao](const QString& t) { excluirBotao->setEnabled(palavraConfere(t)); });
    // Enter takes the same path as a mouse click, and this handler does nothing until the word
    // matches.
    connect(campo, &QLineEdit::returnPressed, excluirBotao, [excluirBotao] {
        if (excluirBotao->isEnabled())
            excluirBotao->click();
    });
    connect(botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    // The text is copied before accept, because closing sets off the dialog's deletion and the
    // field goes with it. The dialog also closes before excluir runs, so it is out of the way when
    // the owner has to be asked.
    connect(excluirBotao, &QPushButton::clicked, this, [this, dialogo, campo] {
        const QString digitado = campo->text();
        dialogo->accept();
        excluir(digitado);
    });
    m_segunda = dialogo;
    dialogo->open();
    campo->setFocus();
}

// Callable from outside the dialog, so it repeats the word test instead of counting on the
// disabled button. A null lock and an open one both go straight to the store. A refused proof only
// ends the attempt: the button comes back and no error text is set.
void ExcluirConta::excluir(const QString& digitado)
{
    if (!palavraConfere(digitado) || m_excluindo)
        return;
    // An earlier failure stays shown until this attempt ends.
    definirExcluindo(true);
    if (!m_bloqueio || !m_bloqueio->travada()) {
        enviarExclusao();
        return;
    }
    // Behind the lock, only the owner deletes the account.
    m_bloqueio->provarDono(Bloqueio::motivoExcluir())
        .entao(this, [this](const Resultado<Vazio, FalhaAutenticacao>& r) {
            if (r)
                enviarExclusao();
            else
                definirExcluindo(false);
        });
}

void ExcluirConta::enviarExclusao()
{
    // The store signs out before it answers, and the signed-in view (this
    // section with it) then goes: the warning belongs to the window.
    const QPointer<QWidget> janela = window();
    // Needed besides the window's pointer: the callback can outlive this section, so eu is tested
    // before each use.
    const QPointer<ExcluirConta> eu = this;
    m_store.excluirConta().entao(janela ? janela.data() : nullptr,
        [eu, janela](const Resultado<bool, FalhaServico>& r) {
            if (!r) {
                if (eu) {
                    eu->definirErro(r.erro().descricao());
                    eu->definirExcluindo(false);
                }
                return;
            }
            // A successful result still has two meanings: true, the deletion is complete; false,
            // the account is gone but some data stayed on the server.
            if (!r.valor()) {
                auto* aviso = new QMessageBox(QMessageBox::Warning, QStringLiteral("Dova Carteira"),
                    QStringLiteral("Your account was deleted, but not all of its data."), QMessageBox::Ok,
                    janela);
                aviso->setObjectName(QStringLiteral("excluir.aviso"));
                aviso->setAttribute(Qt::WA_DeleteOnClose);
                aviso->setWindowModality(Qt::WindowModal);
                aviso->setTextFormat(Qt::PlainText);
                aviso->setInformativeText(QStringLiteral("Some data couldn’t be removed from the server. "
                                                         "Write to us in Settings › Support and we’ll "
                                                         "finish the deletion."));
                // The attempt counts as running until the warning is closed; if the section is
                // gone by then, there is nothing to reset.
                QObject::connect(aviso, &QDialog::finished, aviso, [eu] {
                    if (eu)
                        eu->definirExcluindo(false);
                });
                aviso->open();
                return;
            }
            if (eu)
                eu->definirExcluindo(false);
        });
}

// The flag and the button's enabled state change together here, so change the flag through this
// method rather than directly.
void ExcluirConta::definirExcluindo(bool excluindo)
{
    m_excluindo = excluindo;
    m_botao->setEnabled(!excluindo);
}

// The argument is moved into m_erro, which erro() returns, so the label must be given the member
// and not the emptied parameter.
void ExcluirConta::definirErro(std::optional<QString> erro)
{
    m_erro = std::move(erro);
    m_textoErro->mostrar(m_erro, true);
}
