#pragma once

#include <QLayout>
#include <QWidget>

class QWidgetItem;

// Two columns 18 points apart, the side one exactly `largura` wide, when the
// main one still gets `minimoPrincipal`; otherwise the side content under
// the main one (18 points apart) at its natural width. Both arrangements take
// the full width, leading-aligned and at the top.
class LadoALado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LadoALado)

public:
    static constexpr double espaco = 18;

    LadoALado(
        double largura, double minimoPrincipal, QWidget* principal, QWidget* lateral, QWidget* pai = nullptr);

    // Side by side at `disponivel` points (equality counts).
    static bool ladoALado(double disponivel, double largura, double minimoPrincipal);

    // The width last measured; 10000 until the first layout, so a new view
    // starts side by side.
    double disponivel() const;
    bool emColunas() const { return ladoALado(disponivel(), m_largura, m_minimo); }

    QWidget* principal() const { return m_principal; }
    QWidget* lateral() const { return m_lateral; }

private:
    double m_largura;
    double m_minimo;
    QWidget* m_principal;
    QWidget* m_lateral;
};
