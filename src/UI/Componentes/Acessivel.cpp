/*
 * Keeps a widget's role, selection, hiding and value as dynamic properties on the widget, and
 * answers accessibility queries from them through its own interface class. The setters that add a
 * property install the factory first, write the property, then drop an interface of another kind
 * made earlier. The property has to be there before that last step, because the factory passes
 * over widgets that carry none of the four. The interface reads the properties at each query, so
 * later changes show without making a new one.
 */
#include "Componentes/Acessivel.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace {

const char* const propPapel = "dovaPapel";
const char* const propSelecionado = "dovaSelecionado";
const char* const propOculto = "dovaOculto";
const char* const propValor = "dovaValor";

// A widget's interface with the role and states its properties give; a
// button keeps its press action and a label or button its text as name.
class InterfacePeca final : public QAccessibleWidget {
public:
    explicit InterfacePeca(QWidget* w) : QAccessibleWidget(w) { }

    QAccessible::Role role() const override
    {
        // A role set by hand wins over the widget's class, so a button given the link role is read
        // as a link.
        const QVariant papel = widget()->property(propPapel);
        if (papel.isValid())
            return QAccessible::Role(papel.toInt());
        if (qobject_cast<QAbstractButton*>(widget()))
            return QAccessible::Button;
        if (qobject_cast<QLabel*>(widget()))
            return QAccessible::StaticText;
        return QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant selecionado = widget()->property(propSelecionado);
        // Having the property at all makes the piece selectable; its value only says whether it is
        // selected now. Widgets without it keep the base state.
        if (selecionado.isValid()) {
            s.selectable = true;
            s.selected = selecionado.toBool();
        }
        // An unset property reads as false, so only pieces hidden explicitly are marked invisible.
        if (widget()->property(propOculto).toBool())
            s.invisible = true;
        if (auto* b = qobject_cast<QAbstractButton*>(widget()); b && b->isCheckable()) {
            s.checkable = true;
            s.checked = b->isChecked();
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Value && widget()->property(propValor).isValid())
            return widget()->property(propValor).toString();
        // The widget's own text is only a fallback: an accessible name that was set, or one the
        // base class finds, is kept.
        if (t == QAccessible::Name && s.isEmpty()) {
            if (auto* b = qobject_cast<QAbstractButton*>(widget()))
                s = b->text();
            else if (auto* l = qobject_cast<QLabel*>(widget()))
                s = l->text();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList nomes = QAccessibleWidget::actionNames();
        if (qobject_cast<QAbstractButton*>(widget()))
            nomes.prepend(pressAction());
        return nomes;
    }

    void doAction(const QString& acao) override
    {
        auto* b = qobject_cast<QAbstractButton*>(widget());
        if (b && acao == pressAction()) {
            // A press on a disabled button ends here without a click and is not handed to the base
            // class.
            if (b->isEnabled())
                b->click();
            return;
        }
        QAccessibleWidget::doAction(acao);
    }
};

QAccessibleInterface* fabricaAcessivel(const QString&, QObject* objeto)
{
    if (!objeto || !objeto->isWidgetType())
        return nullptr;
    // Returning null leaves the widget to Qt's other factories, so plain widgets keep their
    // standard interface. An invalid property means never set, whereas one set to false still
    // counts.
    if (!objeto->property(propPapel).isValid() && !objeto->property(propSelecionado).isValid()
        && !objeto->property(propOculto).isValid() && !objeto->property(propValor).isValid())
        return nullptr;
    return new InterfacePeca(static_cast<QWidget*>(objeto));
}

void instalarFabricaAcessivel()
{
    // The static's initializer runs on the first call only, so every setter can call this freely.
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaAcessivel);
        return true;
    }();
    Q_UNUSED(instalada);
}

// An interface made before the widget was told its role (Qt may make one as
// the widget is built) is dropped, so the next query makes ours.
void renovarInterfaceAcessivel(QWidget* widget)
{
    QAccessibleInterface* atual = QAccessible::queryAccessibleInterface(widget);
    // An interface that is already ours stays, since it reads the new property values by itself.
    if (atual && !dynamic_cast<InterfacePeca*>(atual))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(atual));
}

} // namespace

namespace Acessivel {

void definirPapel(QWidget* widget, QAccessible::Role papel)
{
    instalarFabricaAcessivel();
    widget->setProperty(propPapel, int(papel));
    renovarInterfaceAcessivel(widget);
}

void definirSelecionado(QWidget* widget, bool selecionado)
{
    instalarFabricaAcessivel();
    // An unset property also reads as false, so the validity test lets a first call with false
    // through; that call is what makes the piece selectable.
    if (widget->property(propSelecionado).toBool() == selecionado
        && widget->property(propSelecionado).isValid())
        return;
    widget->setProperty(propSelecionado, selecionado);
    renovarInterfaceAcessivel(widget);
    if (QAccessible::isActive()) {
        // In a change event the state marks which flags changed, not their new values, so selected
        // is set for deselection too.
        QAccessible::State mudou;
        mudou.selected = true;
        QAccessibleStateChangeEvent evento(widget, mudou);
        QAccessible::updateAccessibility(&evento);
    }
}

void ocultar(QWidget* widget)
{
    instalarFabricaAcessivel();
    widget->setProperty(propOculto, true);
    renovarInterfaceAcessivel(widget);
}

void definirValor(QWidget* widget, const QString& valor)
{
    instalarFabricaAcessivel();
    // A repeated value returns before the event, so a refresh with the same figure is not
    // announced again. A first empty value still gets stored.
    if (widget->property(propValor).isValid() && widget->property(propValor).toString() == valor)
        return;
    widget->setProperty(propValor, valor);
    renovarInterfaceAcessivel(widget);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent evento(widget, valor);
        QAccessible::updateAccessibility(&evento);
    }
}

void mostrar(QWidget* widget)
{
    if (!oculto(widget))
        return;
    // The property is set to false, not removed, so the factory still recognizes the piece.
    widget->setProperty(propOculto, false);
    renovarInterfaceAcessivel(widget);
}

bool oculto(const QWidget* widget)
{
    return widget->property(propOculto).toBool();
}

} // namespace Acessivel
