/*
 * Shows a modal dialog while a provider sign-in waits on the browser, and ties the dialog's life
 * to that sign-in in two ways. One entry point starts the sign-in and follows the task it returns;
 * the other joins a flow that is already running and follows its progress signal. In both, a
 * rejected dialog cancels the sign-in, and a sign-in that ends closes the dialog as accepted.
 */
#include "Conta/DialogoNavegador.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool abrirNoNavegador(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

DialogoNavegador::DialogoNavegador(EntrarComProvedor& fluxo, Provedor provedor, QWidget* pai)
    : QDialog(pai), m_fluxo(fluxo)
{
    setWindowTitle(tr("Continue in your browser"));
    setModal(true);

    auto* titulo = new QLabel(tr("Continue in your browser"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);

    m_texto = new QLabel(tr("Sign in with %1 in the browser window that opened. When you’re done, "
                            "DovaCarteira finishes signing you in.")
                             .arg(nomeExibido(provedor)),
                         this);
    // Keeps the provider's name, inserted into the text, from being read as markup.
    m_texto->setTextFormat(Qt::PlainText);
    m_texto->setWordWrap(true);

    auto* botoes = new QDialogButtonBox(this);
    m_abrirNovamente = botoes->addButton(tr("Open Browser Again"), QDialogButtonBox::ActionRole);
    m_cancelar = botoes->addButton(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_texto);
    layout->addWidget(botoes);

    connect(m_abrirNovamente, &QPushButton::clicked, this, [this] { m_fluxo.abrirNovamente(); });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Tarefa<Sessao, FalhaConta> DialogoNavegador::entrar(EntrarComProvedor& fluxo, Provedor provedor, QWidget* pai)
{
    Tarefa<Sessao, FalhaConta> tarefa = fluxo.entrar(provedor);
    // A task that has already ended needs no dialog; the caller still gets its result.
    if (tarefa.concluida())
        return tarefa;

    auto* dialogo = new DialogoNavegador(fluxo, provedor, pai);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Every way of closing the dialog but the sign-in's own end is the user's cancel.
    connect(dialogo, &QDialog::rejected, dialogo, [tarefa] { tarefa.cancelar(); });
    // Ends with Accepted because a rejection would run the cancel handler above on a sign-in that
    // is already over.
    tarefa.entao(dialogo, [dialogo](const Resultado<Sessao, FalhaConta>&) { dialogo->done(QDialog::Accepted); });
    dialogo->open();
    return tarefa;
}

void DialogoNavegador::acompanhar(EntrarComProvedor& fluxo, Provedor provedor, QWidget* janela)
{
    if (!fluxo.aguardandoCallback())
        return;
    auto* dialogo = new DialogoNavegador(fluxo, provedor, janela);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Narrows the application-wide modality set in the constructor to the window that owns the
    // dialog.
    dialogo->setWindowModality(Qt::WindowModal);
    connect(dialogo, &QDialog::rejected, &fluxo, &EntrarComProvedor::cancelar);
    // There is no task to follow here, so the flow's own signal closes the dialog. With the dialog
    // as context, the connection goes away when it is deleted.
    connect(&fluxo, &EntrarComProvedor::emAndamentoMudou, dialogo, [dialogo](bool andamento) {
        if (!andamento)
            dialogo->done(QDialog::Accepted);
    });
    dialogo->open();
}
