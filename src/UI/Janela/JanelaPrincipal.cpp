#include "Janela/JanelaPrincipal.h"

#include "Base/Padroes.h"
#include "Tema/CarteiraTheme.h"

#include <QCloseEvent>
#include <QPainter>

#include <algorithm>

JanelaPrincipal::JanelaPrincipal(Padroes& padroes, QWidget* pai) : QMainWindow(pai), m_padroes(padroes)
{
    setObjectName(QStringLiteral("carteira.janela"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(tamanhoMinimo);
    resize(tamanhoInicial);
    m_gravacao.setSingleShot(true);
    m_gravacao.setInterval(500);
    connect(&m_gravacao, &QTimer::timeout, this, &JanelaPrincipal::salvarQuadro);
}

JanelaPrincipal::~JanelaPrincipal()
{
    if (m_gravacao.isActive())
        salvarQuadro();
}

void JanelaPrincipal::definirLarguraColunas(int largura)
{
    // A window narrower than its minimum grows to it.
    setMinimumSize(std::max(tamanhoMinimo.width(), largura), tamanhoMinimo.height());
}

bool JanelaPrincipal::restaurarQuadro()
{
    const std::optional<QString> salvo = m_padroes.texto(chaveAutosave());
    if (!salvo)
        return false;
    m_restaurando = true;
    const bool ok = restoreGeometry(QByteArray::fromBase64(salvo->toLatin1()));
    m_restaurando = false;
    return ok;
}

void JanelaPrincipal::salvarQuadro()
{
    m_gravacao.stop();
    if (m_restaurando)
        return;
    m_padroes.definirTexto(chaveAutosave(), QString::fromLatin1(saveGeometry().toBase64()));
}

void JanelaPrincipal::closeEvent(QCloseEvent* evento)
{
    salvarQuadro();
    QMainWindow::closeEvent(evento);
    if (evento->isAccepted())
        Q_EMIT fechada();
}

void JanelaPrincipal::moveEvent(QMoveEvent* evento)
{
    QMainWindow::moveEvent(evento);
    if (isVisible())
        m_gravacao.start();
}

void JanelaPrincipal::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    if (isVisible())
        m_gravacao.start();
}

void JanelaPrincipal::hideEvent(QHideEvent* evento)
{
    QMainWindow::hideEvent(evento);
    if (m_gravacao.isActive())
        salvarQuadro();
}

void JanelaPrincipal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::nsFundoAlto().em(*this));
}
