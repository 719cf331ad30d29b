/*
 * The constructor builds one fixed-width column whose texts start empty or blank; `definir` then
 * writes a whole `Estado` into the widgets and may be called as often as the sheet needs.
 * `mensagem` picks the text of the message line for it, and the warning symbol's hidden flag
 * doubles as the answer of `mostraErro`. Clicks travel the other way, as the signals `confirmado`
 * and `cancelado`, and change nothing in the frame by themselves.
 */
#include "Folhas/MolduraFolha.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/IconeSimbolo.h"
#include "Folhas/PecasFolha.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

MolduraFolha::MolduraFolha(double largura, QWidget* pai) : QWidget(pai)
{
    setFixedWidth(int(largura));

    auto* cabecalho = new QVBoxLayout;
    cabecalho->setContentsMargins(20, 20, 20, 4);
    cabecalho->setSpacing(3);
    m_titulo = PecasFolha::rotulo(QString(), Tipo::tituloCartao(), false, this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    PecasFolha::quebrar(m_titulo);
    m_subtitulo = PecasFolha::rotulo(QString(), Tipo::rotulo(), true, this);
    m_subtitulo->setObjectName(QStringLiteral("subtitulo"));
    PecasFolha::quebrar(m_subtitulo);
    cabecalho->addWidget(m_titulo);
    cabecalho->addWidget(m_subtitulo);

    m_conteudo = new QVBoxLayout;
    m_conteudo->setContentsMargins(0, 0, 0, 0);
    m_conteudo->setSpacing(0);

    auto* mensagem = new QHBoxLayout;
    mensagem->setContentsMargins(20, 0, 20, 0);
    mensagem->setSpacing(6);
    const QFont fonteMensagem = Tipo::rotulo();
    // As tall as one line of the message font: aligned to the top, the symbol stays beside the
    // first line when the message wraps.
    m_icone = new IconeSimbolo(QStringLiteral("exclamationmark.triangle.fill"),
        QFontMetricsF(fonteMensagem).height(), CarteiraTheme::perda(), this);
    // Hidden explicitly, so `mostraErro` answers false before the first `definir`.
    m_icone->hide();
    m_mensagem = new RotuloCor(QStringLiteral(" "), CarteiraTheme::perda(), this);
    m_mensagem->setObjectName(QStringLiteral("mensagem"));
    m_mensagem->setFont(fonteMensagem);
    PecasFolha::quebrar(m_mensagem);
    // Wrapped text: its height follows the width it gets.
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    m_mensagem->setSizePolicy(politica);
    mensagem->addWidget(m_icone, 0, Qt::AlignTop);
    mensagem->addWidget(m_mensagem, 1);

    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 6, 20, 20);
    botoes->setSpacing(10);
    m_progresso = PecasFolha::indicador(QStringLiteral("Saving"), this);
    m_progresso->hide();
    m_cancelar = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    // In a dialog a focused auto-default button takes Enter; with this off, Enter goes to the
    // confirm button, the default one below.
    m_cancelar->setAutoDefault(false);
    m_confirmar = new BotaoPrincipal(QString(), false, this);
    m_confirmar->setObjectName(QStringLiteral("confirmar"));
    m_confirmar->setDefault(true);
    botoes->addStretch(1);
    botoes->addWidget(m_progresso, 0, Qt::AlignVCenter);
    botoes->addWidget(m_cancelar);
    botoes->addWidget(m_confirmar);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addLayout(cabecalho);
    coluna->addLayout(m_conteudo);
    coluna->addLayout(mensagem);
    coluna->addLayout(botoes);

    connect(m_confirmar, &QPushButton::clicked, this, &MolduraFolha::confirmado);
    connect(m_cancelar, &QPushButton::clicked, this, &MolduraFolha::cancelado);
}

// The order of the tests is the priority: with a failure "A" and a problem "B" the result is {
// "A", true }, whatever `mostrarProblema` says. With "B" alone and not yet to be shown, it is the
// blank.
MolduraFolha::Mensagem MolduraFolha::mensagem(
    const std::optional<QString>& problema, bool mostrarProblema, const std::optional<QString>& erroServidor)
{
    if (erroServidor)
        return { *erroServidor, true };
    if (problema && mostrarProblema)
        return { *problema, false };
    return { QStringLiteral(" "), false };
}

void MolduraFolha::definir(const Estado& e)
{
    if (m_titulo->text() != e.titulo)
        m_titulo->setText(e.titulo);
    // The sheet's window is named by its title, not the application's name.
    if (QWidget* janela = window(); janela != this && janela->windowTitle() != e.titulo)
        janela->setWindowTitle(e.titulo);
    m_subtitulo->setText(e.subtitulo.value_or(QString()));
    m_subtitulo->setVisible(e.subtitulo.has_value());

    const Mensagem m = mensagem(e.problema, e.mostrarProblema, e.erroServidor);
    if (m_mensagem->text() != m.texto)
        m_mensagem->setText(m.texto);
    m_icone->setVisible(m.erro);
    // A line of one blank is nothing to read.
    m_mensagem->setAccessibleName(m.texto.trimmed());

    m_progresso->setVisible(e.salvando);
    m_cancelar->setVisible(e.mostrarCancelar);
    m_cancelar->setEnabled(e.cancelarHabilitado);
    if (m_confirmar->text() != e.rotuloConfirmar)
        m_confirmar->setText(e.rotuloConfirmar);
    // A problem disables the button even while `mostrarProblema` is false, so the button can be
    // off with a blank message line. Disabling it during a save keeps a second click from
    // confirming twice.
    m_confirmar->setEnabled(!e.problema && !e.salvando);
}

QLabel* MolduraFolha::linhaMensagem() const
{
    return m_mensagem;
}

bool MolduraFolha::mostraErro() const
{
    // `isHidden` reads the symbol's own flag; `isVisible` would also be false while the window is
    // not on screen.
    return !m_icone->isHidden();
}
