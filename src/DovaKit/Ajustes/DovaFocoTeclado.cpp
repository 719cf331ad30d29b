#include "Ajustes/DovaFocoTeclado.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

const QString nomeObjeto = QStringLiteral("dova.focoTeclado");

bool soModificador(int tecla)
{
    switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

DovaFocoTeclado::DovaFocoTeclado(QObject* pai) : QObject(pai)
{
    setObjectName(nomeObjeto);
}

void DovaFocoTeclado::instalar()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<DovaFocoTeclado*>(nomeObjeto, Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new DovaFocoTeclado(app));
}

void DovaFocoTeclado::marcar(QWidget* janela, bool teclado)
{
    if (!janela || janela->testAttribute(Qt::WA_KeyboardFocusChange) == teclado)
        return;
    janela->setAttribute(Qt::WA_KeyboardFocusChange, teclado);
    // The control that has the focus draws its ring, or stops drawing it.
    if (QWidget* foco = janela->focusWidget()) {
        foco->update();
        for (QWidget* w = foco->parentWidget(); w && w != janela; w = w->parentWidget())
            if (w->focusProxy() == foco)
                w->update();
    }
}

bool DovaFocoTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (!soModificador(static_cast<QKeyEvent*>(evento)->key()))
            m_teclado = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        m_teclado = false;
        if (objeto->isWidgetType())
            marcar(static_cast<QWidget*>(objeto)->window(), false);
        break;
    case QEvent::Show:
        // What a window was last told by the keyboard does not carry over
        // to its next showing, nor to another window that opens.
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow()) {
            m_teclado = false;
            marcar(static_cast<QWidget*>(objeto), false);
        }
        break;
    case QEvent::FocusIn:
        // Tab, Backtab, the arrows and shortcuts mark the window themselves
        // (a dialog's first focus pretends to come from Tab, and does not).
        // Focus that code moves in answer to a key (Return to the next
        // field) is the keyboard's too.
        if (objeto->isWidgetType() && m_teclado
            && static_cast<QFocusEvent*>(evento)->reason() == Qt::OtherFocusReason)
            marcar(static_cast<QWidget*>(objeto)->window(), true);
        break;
    default:
        break;
    }
    return false;
}
