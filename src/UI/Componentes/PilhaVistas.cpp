#include "Componentes/PilhaVistas.h"

#include "Componentes/Adiado.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVBoxLayout>

namespace {

// What assistive technology sees: only the view on show. Hidden widgets stay
// in the tree as invisible nodes whose texts can still be read; the views out
// of sight are not there at all.
class InterfacePilha final : public QAccessibleWidget {
public:
    explicit InterfacePilha(PilhaVistas* p) : QAccessibleWidget(p, QAccessible::Grouping) { }

    int childCount() const override { return int(filhos().size()); }
    QAccessibleInterface* child(int indice) const override
    {
        const QList<QWidget*> f = filhos();
        return indice >= 0 && indice < f.size() ? QAccessible::queryAccessibleInterface(f.at(indice)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        return filho && filho->object() ? int(filhos().indexOf(filho->object())) : -1;
    }

private:
    QList<QWidget*> filhos() const
    {
        const auto* pilha = static_cast<const PilhaVistas*>(widget());
        QList<QWidget*> lista;
        if (QWidget* atual = pilha->atual())
            lista.append(atual);
        return lista;
    }
};

QAccessibleInterface* fabricaPilha(const QString& classe, QObject* objeto)
{
    if (classe != QLatin1String("PilhaVistas"))
        return nullptr;
    auto* pilha = qobject_cast<PilhaVistas*>(objeto);
    return pilha ? new InterfacePilha(pilha) : nullptr;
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
    if (vista) {
        Adiado::acordar(vista);
        m_atual = vista;
        vista->show();
    } else {
        m_atual = nullptr;
    }
    if (anterior) {
        anterior->hide();
        Adiado::adormecer(anterior);
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent evento(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&evento);
    }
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

void PilhaVistas::descartarTodas()
{
    for (QWidget* v : vistas())
        descartar(v);
    m_vistas.clear();
}
