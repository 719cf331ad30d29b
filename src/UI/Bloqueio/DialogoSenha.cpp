/*
 * Holds the asking side of an authentication conversation in one window-modal prompt, with at most
 * one unanswered question at a time. perguntar() creates a promise, prepares the field and hands
 * back its task; responder() fulfils that promise with the typed text, while reject(), encerrar(),
 * a newer question or destruction fulfils it as cancelled. Each of these moves the promise out of
 * m_pendente before completing it, so code that runs on completion finds the slot free and can ask
 * again at once. After encerrar(), m_encerrado makes later questions fail immediately and later
 * messages do nothing.
 */
#include "Bloqueio/DialogoSenha.h"

#include "Base/Texto.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoSenha::DialogoSenha(const QString& motivo, bool digital, QWidget* pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("DovaCarteira"));
    setWindowModality(Qt::WindowModal);

    m_titulo = new QLabel(textoDestravar(digital), this);
    QFont fonte = m_titulo->font();
    fonte.setBold(true);
    m_titulo->setFont(fonte);

    m_motivo = new QLabel(QStringLiteral("DovaCarteira is trying to %1.").arg(motivo), this);
    m_motivo->setTextFormat(Qt::PlainText);
    m_motivo->setWordWrap(true);

    // The system's own words: plain text, whatever they hold.
    m_pergunta = new QLabel(this);
    m_pergunta->setTextFormat(Qt::PlainText);
    m_pergunta->setWordWrap(true);
    m_pergunta->hide();

    m_campo = new QLineEdit(this);
    m_campo->setEchoMode(QLineEdit::Password);
    m_campo->setEnabled(false);
    m_campo->setAccessibleName(QStringLiteral("Password"));
    m_pergunta->setBuddy(m_campo);

    m_aviso = new QLabel(this);
    m_aviso->setTextFormat(Qt::PlainText);
    m_aviso->setWordWrap(true);
    m_aviso->hide();

    auto* botoes = new QDialogButtonBox(this);
    m_ok = botoes->addButton(QDialogButtonBox::Ok);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_cancelar = botoes->addButton(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_motivo);
    layout->addWidget(m_pergunta);
    layout->addWidget(m_campo);
    layout->addWidget(m_aviso);
    layout->addWidget(botoes);

    connect(m_ok, &QPushButton::clicked, this, &DialogoSenha::responder);
    connect(m_campo, &QLineEdit::returnPressed, this, &DialogoSenha::responder);
    connect(m_cancelar, &QPushButton::clicked, this, &DialogoSenha::reject);
}

DialogoSenha::~DialogoSenha()
{
    // An unanswered question ends as given up, never left waiting.
    if (m_pendente)
        std::exchange(m_pendente, std::nullopt)->cumprir(falha(FalhaAutenticacao::cancelamento()));
}

Tarefa<QString, FalhaAutenticacao> DialogoSenha::perguntar(const MensagemAutenticacao& mensagem)
{
    if (m_encerrado)
        return Tarefa<QString, FalhaAutenticacao>::pronta(falha(FalhaAutenticacao::cancelamento()));
    // A new question cancels the one still waiting, so its caller gets an answer instead of losing
    // the promise silently.
    if (m_pendente)
        std::exchange(m_pendente, std::nullopt)->cumprir(falha(FalhaAutenticacao::cancelamento()));
    m_pendente.emplace();

    const QString texto = Texto::aparado(mensagem.texto);
    m_pergunta->setText(texto);
    m_pergunta->setVisible(!texto.isEmpty());
    // Every kind other than `pergunta` is masked, so a kind added later hides what is typed until
    // it is handled here.
    const bool segredo = mensagem.tipo != MensagemAutenticacao::Tipo::pergunta;
    m_campo->setEchoMode(segredo ? QLineEdit::Password : QLineEdit::Normal);
    m_campo->setAccessibleName(texto.isEmpty() ? QStringLiteral("Password") : texto);
    m_campo->clear();
    m_campo->setEnabled(true);
    m_ok->setEnabled(true);
    mostrar();
    m_campo->setFocus();
    return m_pendente->tarefa();
}

void DialogoSenha::informar(const MensagemAutenticacao& mensagem)
{
    if (m_encerrado)
        return;
    // The notice stays through a following question and goes away when the user answers, so a
    // message about a failed try can be read beside the next prompt.
    m_aviso->setText(Texto::aparado(mensagem.texto));
    m_aviso->setVisible(!m_aviso->text().isEmpty());
    mostrar();
}

void DialogoSenha::aoDesistir(std::function<void()> desistiu)
{
    m_desistencias.push_back(std::move(desistiu));
}

void DialogoSenha::encerrar()
{
    if (m_encerrado)
        return;
    m_encerrado = true;
    // Handlers are dropped before closing: an end from this side must not be reported as the user
    // giving up. done() also bypasses reject().
    m_desistencias.clear();
    if (m_pendente)
        std::exchange(m_pendente, std::nullopt)->cumprir(falha(FalhaAutenticacao::cancelamento()));
    m_campo->clear();
    if (isVisible())
        done(QDialog::Accepted);
    // Deferred, because a give-up handler may call this while reject() is still running on the
    // same object.
    deleteLater();
}

void DialogoSenha::reject()
{
    // Once ended, only the plain closing is left to do; otherwise the question is cancelled first
    // and the handlers hear of it afterwards.
    if (!m_encerrado) {
        m_campo->clear();
        if (m_pendente)
            std::exchange(m_pendente, std::nullopt)->cumprir(falha(FalhaAutenticacao::cancelamento()));
        // Copied first: a handler may end the conversation, which clears the list.
        const auto desistencias = m_desistencias;
        for (const auto& d : desistencias)
            d();
    }
    QDialog::reject();
}

void DialogoSenha::mostrar()
{
    if (!isVisible())
        open();
}

void DialogoSenha::responder()
{
    if (!m_pendente || !m_campo->isEnabled())
        return;
    const QString texto = m_campo->text();
    m_campo->clear();
    // Until the system answers or asks again.
    m_campo->setEnabled(false);
    m_ok->setEnabled(false);
    m_aviso->clear();
    m_aviso->hide();
    // Last on purpose: the answer may bring the next question straight away, and the clearing and
    // disabling above would then undo what perguntar() had just set up.
    std::exchange(m_pendente, std::nullopt)->cumprir(texto);
}
