#include "Componentes/ElementoAcessivel.h"

#include <QAccessible>
#include <QWindow>

QWindow* ElementoAcessivel::window() const
{
    return m_dono ? m_dono->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ElementoAcessivel::parent() const
{
    return QAccessible::queryAccessibleInterface(m_dono.data());
}

QRect ElementoAcessivel::rect() const
{
    if (!isValid())
        return {};
    const QRect r = retangulo().toAlignedRect();
    return QRect(m_dono->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State ElementoAcessivel::state() const
{
    QAccessible::State s;
    s.invisible = !m_dono || !m_dono->isVisible();
    return s;
}
