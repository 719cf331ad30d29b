#pragma once

#include <QWidget>

// Two parts that share the width equally, side by side and top-aligned 16
// points apart, while each still gets `minimo`; otherwise the first above the
// second, 16 points apart. It takes the whole width it is offered; the width
// last laid out decides (10,000 before the first layout, so a new view starts
// side by side).
class MetadeMetade final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetadeMetade)

public:
    static constexpr double espaco = 16;

    MetadeMetade(double minimo, QWidget* esquerda, QWidget* direita, QWidget* pai = nullptr);

    // Side by side at `disponivel` points (equality counts).
    static bool ladoALado(double disponivel, double minimo);

    double disponivel() const;
    bool emColunas() const { return ladoALado(disponivel(), m_minimo); }
    QWidget* esquerda() const { return m_esquerda; }
    QWidget* direita() const { return m_direita; }

private:
    double m_minimo;
    QWidget* m_esquerda;
    QWidget* m_direita;
};
