#pragma once

#include <QLayout>
#include <QWidget>

class QWidgetItem;

// Two parts side by side, top-aligned, or the second under the first when
// the width is short; the width last laid out decides (10,000 before the
// first layout, so a new view starts side by side). Both arrangements take
// the full width, leading-aligned.
// - A main column and a side one exactly `largura` wide, 18 points apart,
//   while the main one still gets `minimoPrincipal`; stacked, the side
//   content keeps its natural width.
// - Two equal halves (`Metades`) 16 points apart while each still gets
//   `minimo`; stacked, both take the full width.
class LadoALado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LadoALado)

public:
    static constexpr double espaco = 18;
    static constexpr double espacoMetades = 16;

    struct Metades {
        double minimo;
    };

    LadoALado(
        double largura, double minimoPrincipal, QWidget* principal, QWidget* lateral, QWidget* pai = nullptr);
    LadoALado(Metades metades, QWidget* esquerda, QWidget* direita, QWidget* pai = nullptr);

    // Side by side at `disponivel` points (equality counts).
    static bool ladoALado(double disponivel, double largura, double minimoPrincipal);
    static bool ladoALado(double disponivel, Metades metades);

    // The width last measured.
    double disponivel() const;
    bool emColunas() const;

    QWidget* principal() const { return m_principal; }
    QWidget* lateral() const { return m_lateral; }

private:
    LadoALado(QWidget* principal, QWidget* lateral, QWidget* pai);

    QWidget* m_principal;
    QWidget* m_lateral;
};
