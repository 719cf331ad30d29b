#include "Componentes/PilhaVistas.h"

#include "Componentes/Adiado.h"
#include "Componentes/ElementoAcessivel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// What assistive technology sees: only the view on show. Hidden widgets stay
// in the tree as invisible nodes whose texts can still be read; the views out
// of sight are not there at all.
class InterfacePilha final : public FilhosEscolhidos {
public:
    explicit InterfacePilha(PilhaVistas* p) : FilhosEscolhidos(p, QAccessible::Grouping) { }

private:
    QList<QWidget*> filhos() const override
    {
        QWidget* atual = static_cast<const PilhaVistas*>(widget())->atual();
        return atual ? QList<QWidget*> { atual } : QList<QWidget*> {};
    }
};

QAccessibleInterface* fabricaPilha(const QString& classe, QObject* objeto)
{
    if (classe != QLatin1String("PilhaVistas"))
        return nullptr;
    auto* pilha = qobject_cast<PilhaVistas*>(objeto);
    return pilha ? new InterfacePilha(pilha) : nullptr;
}

// What a widget's showing would do to its geometry, done while it is out of
// sight: the sizes its parent's layout gave it are delivered, its own layout
// places its children, and so on down (the children it shows with it only).
void disporOculto(QWidget* w)
{
    w->ensurePolished();
    if (w->testAttribute(Qt::WA_PendingMoveEvent)) {
        w->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent evento(w->pos(), w->pos());
        QCoreApplication::sendEvent(w, &evento);
    }
    if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent evento(w->size(), QSize());
        QCoreApplication::sendEvent(w, &evento);
    }
    if (QLayout* l = w->layout())
        l->activate();
    const QObjectList filhos = w->children();
    for (QObject* o : filhos) {
        auto* filho = qobject_cast<QWidget*>(o);
        if (filho && !filho->isWindow() && !filho->isHidden())
            disporOculto(filho);
    }
}

} // namespace

PilhaVistas::PilhaVistas(QWidget* pai) : QWidget(pai)
{
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(fabricaPilha);
        return true;
    }();
    Q_UNUSED(fabricaInstalada);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void PilhaVistas::adicionar(QWidget* vista)
{
    if (!vista || m_vistas.contains(vista))
        return;
    // Hidden before it is a child: a child added to a shown widget would show.
    vista->hide();
    Adiado::adormecer(vista);
    m_layout->addWidget(vista, 1);
    m_vistas.append(vista);
}

void PilhaVistas::mostrar(QWidget* vista)
{
    if (vista && !m_vistas.contains(vista))
        adicionar(vista);
    if (vista == m_atual)
        return;
    QWidget* anterior = m_atual;
    // Both are on show for a moment: the layout waits, so neither is laid
    // out at half the stack's height on the way. The view comes at the size
    // it keeps (a prepared one is laid out at it already).
    m_layout->setEnabled(false);
    if (vista) {
        Adiado::acordar(vista);
        m_atual = vista;
        vista->setGeometry(contentsRect());
        vista->show();
    } else {
        m_atual = nullptr;
    }
    if (anterior) {
        anterior->hide();
        Adiado::adormecer(anterior);
    }
    m_layout->setEnabled(true);
    m_layout->activate();
    if (QAccessible::isActive()) {
        QAccessibleEvent evento(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&evento);
    }
}

void PilhaVistas::preparar(QWidget* vista)
{
    if (!vista || vista == m_atual || !m_vistas.contains(vista) || !isVisible())
        return;
    Adiado::acordar(vista);
    Adiado::adormecer(vista);
    // Where the layout will put it once it shows: the whole stack.
    vista->setGeometry(contentsRect());
    disporOculto(vista);
}

QList<QWidget*> PilhaVistas::vistas() const
{
    QList<QWidget*> lista;
    for (const QPointer<QWidget>& v : m_vistas)
        if (v)
            lista.append(v);
    return lista;
}

void PilhaVistas::descartar(QWidget* vista)
{
    delete retirar(vista);
}

QWidget* PilhaVistas::retirar(QWidget* vista)
{
    if (!vista || !m_vistas.removeOne(vista))
        return nullptr;
    if (vista == m_atual)
        m_atual = nullptr;
    m_layout->removeWidget(vista);
    vista->hide();
    vista->setParent(nullptr);
    return vista;
}
