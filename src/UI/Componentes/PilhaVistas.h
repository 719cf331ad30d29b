#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// Views of which one shows at a time (the window's pages, the inspector
// column's views), kept once built so that showing one again builds nothing.
// The others take no room, are no part of the accessibility tree (not even as
// hidden nodes) and sleep: what they ask for while out of sight waits, once,
// until they show again (`Adiado`).
class PilhaVistas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PilhaVistas)

public:
    explicit PilhaVistas(QWidget* pai = nullptr);

    // Takes `vista` in (it becomes a child), hidden and asleep.
    void adicionar(QWidget* vista);
    // Shows `vista`, one of its views, or none: it wakes first, so it shows
    // what is current, and the one on show before hides and sleeps.
    void mostrar(QWidget* vista);
    QWidget* atual() const { return m_atual; }
    // Does ahead, out of sight, what showing `vista` (one of its views, not
    // the one on show) would do: what it asked for while asleep runs now
    // and it sleeps again, then it is laid out at the size it would show at,
    // every layout under it included, so that showing it only paints.
    // Nothing while the stack itself is out of sight (its size is not known).
    void preparar(QWidget* vista);
    // The views it holds, in the order they came.
    QList<QWidget*> vistas() const;
    // Deletes one view (the one on show too: then none shows).
    void descartar(QWidget* vista);
    // Takes one view out, hidden and no longer a child, and hands it to the
    // caller (who may delete it later, when nothing of it is on the stack).
    QWidget* retirar(QWidget* vista);

private:
    QVBoxLayout* m_layout;
    QList<QPointer<QWidget>> m_vistas;
    QPointer<QWidget> m_atual;
};
