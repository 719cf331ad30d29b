/*
 * A frameless window that holds the popover's content behind the lock's protection and places
 * itself beside the tray icon. mostrarEm picks the screen, has posicao compute the corner, then
 * shows and activates the window. It hides on Escape, when the lock starts asking, or, as a tool
 * window, on losing activation; each hide restarts the timer that acabouDeFechar reads.
 */
#include "Bandeja/JanelaPopover.h"

#include "Componentes/Protegido.h"
#include "Store/Bloqueio.h"
#include "Tema/CarteiraTheme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

JanelaPopover::JanelaPopover(Bloqueio& bloqueio, QWidget* pai)
    : QWidget(pai, bandeiras(QGuiApplication::platformName())), m_bloqueio(bloqueio),
      m_layout(new QVBoxLayout(this)), m_fechaAoPerderFoco(windowType() == Qt::Tool)
{
    setObjectName(QStringLiteral("carteira.popover"));
    setWindowTitle(QStringLiteral("Dova Carteira"));
    setFixedSize(tamanho);
    // Inside the border, which the lock's opaque cover would otherwise hide.
    m_layout->setContentsMargins(1, 1, 1, 1);
    connect(&m_bloqueio, &Bloqueio::pedindoMudou, this, [this] {
        if (m_bloqueio.pedindo() && isVisible())
            hide();
    });
}

JanelaPopover::~JanelaPopover() = default;

Qt::WindowFlags JanelaPopover::bandeiras(const QString& plataforma)
{
    // A Qt::Popup closes by itself on a click outside, but a Qt::Tool does not; the constructor
    // reads the resulting window type to decide whether changeEvent must do the hiding.
    if (plataforma.startsWith(QStringLiteral("wayland")))
        return Qt::Tool | Qt::FramelessWindowHint;
    return Qt::Popup | Qt::FramelessWindowHint;
}

QPoint JanelaPopover::posicao(
    const QRect& icone, const QPoint& cursor, const QRect& tela, const QSize& tamanho)
{
    // Without a usable icon rectangle, the cursor serves as a one-pixel anchor.
    const QRect ancora = icone.isValid() && !icone.isEmpty() ? icone : QRect(cursor, QSize(1, 1));
    int x = ancora.x() + ancora.width() / 2 - tamanho.width() / 2;
    const bool embaixo = ancora.y() + ancora.height() / 2 >= tela.y() + tela.height() / 2;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 when opening below the
    // icon.
    int y = embaixo ? ancora.top() - afastamento - tamanho.height() : ancora.bottom() + 1 + afastamento;
    if (tela.isValid()) {
        // On a screen 1920 wide starting at 0, a 300 wide popover centred on x 1812 would start at
        // 1662 and is pulled back to 1620. The inner max keeps the upper bound from falling below
        // the lower one, which std::clamp does not allow, when the popover is larger than the
        // screen.
        x = std::clamp(x, tela.left(), std::max(tela.left(), tela.right() + 1 - tamanho.width()));
        y = std::clamp(y, tela.top(), std::max(tela.top(), tela.bottom() + 1 - tamanho.height()));
    }
    return { x, y };
}

void JanelaPopover::definirConteudo(QWidget* conteudo)
{
    if (m_protecao) {
        m_layout->removeWidget(m_protecao);
        m_protecao->hide();
        // Deferred deletion lets the old wrapper finish any event it is still handling.
        m_protecao->deleteLater();
    }
    m_protecao = nullptr;
    m_conteudo = conteudo;
    if (conteudo) {
        m_protecao = new Protegido(m_bloqueio, true, conteudo, this);
        m_layout->addWidget(m_protecao);
    }
}

void JanelaPopover::mostrarEm(const QRect& icone, const QPoint& cursor)
{
    const QPoint ancora = icone.isValid() && !icone.isEmpty() ? icone.center() : cursor;
    QScreen* tela = QGuiApplication::screenAt(ancora);
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    move(posicao(icone, cursor, area, tamanho));
    show();
    raise();
    activateWindow();
}

bool JanelaPopover::acabouDeFechar() const
{
    // False until the first hide, as the timer has not started; afterwards true at 299 ms and
    // false at 300.
    return m_fechada.isValid() && m_fechada.elapsed() < 300;
}

void JanelaPopover::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // The visibility check ignores activation changes that arrive once the window is already
    // hidden.
    if (evento->type() == QEvent::ActivationChange && m_fechaAoPerderFoco && isVisible() && !isActiveWindow())
        hide();
}

void JanelaPopover::hideEvent(QHideEvent* evento)
{
    m_fechada.start();
    QWidget::hideEvent(evento);
}

void JanelaPopover::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void JanelaPopover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::fundo().em(*this));
    p.setPen(CarteiraTheme::divisor().em(*this));
    // A one-pixel outline extends one pixel past the rectangle's size, so it is shrunk to keep the
    // right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
