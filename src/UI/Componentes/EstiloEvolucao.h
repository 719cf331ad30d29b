#pragma once

#include "Tokens/DovaTheme.h"

#include <QColor>
#include <QGradientStops>
#include <QWidget>

// The colours of the net-worth evolution chart and its goal bar.
struct EstiloEvolucao {
    QGradientStops linha; // the line: the ribbon's stops, leading to trailing
    QGradientStops area; // under the line, top to bottom: #12B8EE at alfa 61 to nothing
    QColor ponto; // the line's end point
    CorAdaptativa aplicado; // the invested-amount line
    CorAdaptativa grade; // the grid
    CorAdaptativa marcador; // the hover marker

    // The one set, of the evolution card.
    static EstiloEvolucao cartao();
};

// The chart's legend: a short line of the chart's gradient and "Net worth",
// three dashes of the invested colour and "Invested", in `rotulo`,
// secondary. Hidden from accessibility (the chart describes itself).
class LegendaEvolucao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LegendaEvolucao)

public:
    explicit LegendaEvolucao(const EstiloEvolucao& estilo, QWidget* pai = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    static constexpr double espacoItens = 18;
    static constexpr double espaco = 6;
    static constexpr double traco = 16;
    static constexpr double tracinho = 4;
    static QString textoLinha(); // "Net worth"
    static QString textoAplicado(); // "Invested"

    EstiloEvolucao m_estilo;
};
