/*
 * Shows a short text near a point on the screen in a window that looks like a tooltip, takes
 * neither focus nor clicks, and closes itself after a set time. One note is shared by all callers:
 * a new text reuses the note on screen, and closing deletes it. Copying text to the clipboard ends
 * by showing such a note.
 */
#include "Componentes/NotaBreve.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

namespace {

QPointer<NotaBreve>& notaNaTela()
{
    // A QPointer, because the note deletes itself on closing and the pointer must then turn null.
    static QPointer<NotaBreve> nota;
    return nota;
}

} // namespace

NotaBreve::NotaBreve(QWidget* pai)
    : QLabel(pai, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("carteira.nota"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    m_prazo.setSingleShot(true);
    m_prazo.setInterval(duracaoMs);
    connect(&m_prazo, &QTimer::timeout, this, &QWidget::close);
}

NotaBreve* NotaBreve::mostrar(const QString& texto, const QPoint& pontoGlobal)
{
    QPointer<NotaBreve>& nota = notaNaTela();
    if (!nota)
        nota = new NotaBreve;
    // In the tooltips' font and colours of the moment (the appearance may
    // have changed since the last note).
    nota->setFont(QToolTip::font());
    nota->setPalette(QToolTip::palette());
    nota->setText(texto);
    nota->setAccessibleName(texto);
    nota->adjustSize();
    QPoint canto(pontoGlobal.x() - nota->width() / 2, pontoGlobal.y());
    if (const QScreen* tela = QGuiApplication::screenAt(pontoGlobal)) {
        const QRect area = tela->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 1919, a
        // note 100 wide starts at 1820 at most.
        canto.setX(qBound(area.left(), canto.x(), area.right() + 1 - nota->width()));
        canto.setY(qBound(area.top(), canto.y(), area.bottom() + 1 - nota->height()));
    }
    nota->move(canto);
    nota->show();
    nota->raise();
    // Starting a running timer restarts it, so a reused note gets its full time again.
    nota->m_prazo.start();
    QAccessibleEvent anuncio(nota.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&anuncio);
    return nota;
}

void NotaBreve::paintEvent(QPaintEvent* evento)
{
    // The tooltip's panel under the text.
    QStylePainter p(this);
    QStyleOptionFrame painel;
    painel.initFrom(this);
    p.drawPrimitive(QStyle::PE_PanelTipLabel, painel);
    // QLabel opens its own painter on this widget, and two can't be active at once.
    p.end();
    QLabel::paintEvent(evento);
}

NotaBreve* NotaBreve::atual()
{
    NotaBreve* nota = notaNaTela();
    // A closed note may still await deletion, so the pointer alone doesn't prove that it shows.
    return nota && nota->isVisible() ? nota : nullptr;
}

void NotaBreve::copiar(const QString& texto, const QPoint& pontoGlobal)
{
    if (QClipboard* area = QGuiApplication::clipboard())
        area->setText(texto);
    mostrar(textoCopiado(), pontoGlobal);
}

QString NotaBreve::textoCopiado()
{
    return QStringLiteral("Copied");
}
