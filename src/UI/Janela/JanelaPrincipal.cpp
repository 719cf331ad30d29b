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

namespace {

// Counts the layout requests delivered while it is installed.
class ContagemLayouts final : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::LayoutRequest)
            ++n;
        return false;
    }
};

// What a frame must include that is still queued behind it: the layout
// requests (each layout done asks its parent's for the next pass, until
// none is left; one that keeps asking for itself stops at the bound), then
// the redraws of the widgets just shown (a widget shown asks for its own
// on a later turn), so they are drawn in this frame and not in one more.
void antesDoQuadro()
{
    ContagemLayouts contagem;
    QCoreApplication::instance()->installEventFilter(&contagem);
    for (int passo = 0; passo < 32; ++passo) {
        contagem.n = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (contagem.n == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&contagem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

} // namespace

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

bool JanelaPrincipal::event(QEvent* evento)
{
    // Queued requests run in order: what a change asked for after the frame
    // was asked for would otherwise run after it, so the frame would show the
    // window unsettled and a second one would follow at once.
    if (evento->type() == QEvent::UpdateRequest)
        antesDoQuadro();
    return QMainWindow::event(evento);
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
