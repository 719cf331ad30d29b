/*
 * Gives assistive technology a tree of items that have no widget of their own. The list makes item
 * interfaces on demand and keeps their registry ids in index order, while each item asks its
 * owning widget for window, parent and position. The owner is held weakly, so an item that
 * outlives it turns invalid.
 */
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

ListaDeElementos::~ListaDeElementos()
{
    // The registry owns the items, so they are released here by id.
    for (QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* ListaDeElementos::child(int indice) const
{
    if (indice < 0 || indice >= childCount())
        return nullptr;
    // Position in `m_ids` is the item's index, so gaps are filled first: asking for child 3 at the
    // start registers 0, 1, 2 and 3.
    while (m_ids.size() <= indice)
        m_ids.append(QAccessible::registerAccessibleInterface(novoElemento(int(m_ids.size()))));
    return QAccessible::accessibleInterface(m_ids.at(indice));
}

int ListaDeElementos::indexOfChild(const QAccessibleInterface* filho) const
{
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        if (QAccessible::accessibleInterface(m_ids.at(i)) == filho)
            return int(i);
    return -1;
}

QAccessibleInterface* FilhosEscolhidos::child(int indice) const
{
    const QList<QWidget*> f = filhos();
    return indice >= 0 && indice < f.size() ? QAccessible::queryAccessibleInterface(f.at(indice)) : nullptr;
}

int FilhosEscolhidos::indexOfChild(const QAccessibleInterface* filho) const
{
    return filho && filho->object() ? int(filhos().indexOf(filho->object())) : -1;
}
