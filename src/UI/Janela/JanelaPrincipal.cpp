#include "Janela/JanelaPrincipal.h"

#include "Base/Padroes.h"
#include "Base/PaginasAdiante.h"
#include "Tema/CarteiraTheme.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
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

void JanelaPrincipal::prepararSuperficie()
{
    if (isVisible() || windowState() != Qt::WindowNoState || m_paginas)
        return;
    // The platforms whose store holds its buffer from its resize on (others
    // make it as painting begins).
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma != u"xcb" && plataforma != u"offscreen")
        return;
    create();
    QBackingStore* superficie = backingStore();
    if (!superficie)
        return;
    // The first paint keeps a buffer of the window's size.
    superficie->resize(size());
    QPaintDevice* dispositivo = superficie->paintDevice();
    if (!dispositivo || dispositivo->devType() != QInternal::Image)
        return;
    auto* imagem = static_cast<QImage*>(dispositivo);
    if (imagem->isNull())
        return;
    // Not bits(): the image is the store's and must not detach.
    m_paginas
        = std::make_unique<PaginasAdiante>(const_cast<uchar*>(imagem->constBits()), imagem->sizeInBytes());
}

void JanelaPrincipal::showEvent(QShowEvent* evento)
{
    // Before anything paints into the buffer or replaces it.
    m_paginas.reset();
    QMainWindow::showEvent(evento);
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
