#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

// One item of a widget that paints several items itself (a row of a grid, a
// cell of a table), as assistive technology sees it: an element with no
// object and no children of its own, placed where the widget draws it and
// invisible while the widget is. A subclass says whether the item still
// exists, where it lies and what it reads as.
class ElementoAcessivel : public QAccessibleInterface {
public:
    explicit ElementoAcessivel(QWidget* dono) : m_dono(dono) { }

    bool isValid() const override { return m_dono && existe(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::State state() const override;

protected:
    QWidget* dono() const { return m_dono; }
    // The item is still one of the widget's.
    virtual bool existe() const = 0;
    // Where the widget draws it, in its own coordinates.
    virtual QRectF retangulo() const = 0;

private:
    QPointer<QWidget> m_dono;
};

// A widget that paints its items itself, as assistive technology sees it:
// its children are the items, by index, each made once when first asked for
// and released with the widget's interface.
class ListaDeElementos : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~ListaDeElementos() override;

    QAccessibleInterface* child(int indice) const override;
    int indexOfChild(const QAccessibleInterface* filho) const override;

protected:
    // The interface of the item at `indice`, owned by the registry once made.
    virtual QAccessibleInterface* novoElemento(int indice) const = 0;

private:
    mutable QList<QAccessible::Id> m_ids;
};

// A widget whose children, as assistive technology sees them, are only some
// of its child widgets (the others are not there at all, not even as the
// invisible nodes hidden widgets stay as). A subclass says which.
class FilhosEscolhidos : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(filhos().size()); }
    QAccessibleInterface* child(int indice) const override;
    int indexOfChild(const QAccessibleInterface* filho) const override;

protected:
    // The children it has now, in order.
    virtual QList<QWidget*> filhos() const = 0;
};
