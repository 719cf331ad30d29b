#pragma once

#include <QRectF>

class QPainter;
#include <QWidget>

#include <optional>

// A signed amount as a bar growing from a centre line: leftwards in `perda`
// for a loss, rightwards in `ganho` for a gain, its outer end rounded. The
// amount `escala` fills half the bar; a bar that shows at all is at least 2
// points long. 20 points high, as wide as it is offered; hidden from
// accessibility (the row around it says the amount).
class BarraDivergente final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraDivergente)

public:
    static constexpr double altura = 20;
    static constexpr double alturaBarra = 10;
    static constexpr double raio = 5;
    static constexpr double comprimentoMinimo = 2;

    // Where the pieces go in a bar `largura` wide.
    struct Geometria {
        QRectF centro;
        std::optional<QRectF> perda; // left of the centre line
        std::optional<QRectF> ganho; // right of it
        bool operator==(const Geometria&) const = default;
    };
    static Geometria geometria(double valor, double escala, double largura);
    // Draws the bar into `area` (its top left and width; 20 points high) in
    // the colours of `cores`' palette: for rows that paint it themselves.
    static void desenhar(
        QPainter& p, const QPointF& topo, double largura, double valor, double escala, const QWidget& cores);

    BarraDivergente(double valor, double escala, QWidget* pai = nullptr);

    void definir(double valor, double escala);
    double valor() const { return m_valor; }
    double escala() const { return m_escala; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double m_valor;
    double m_escala;
};
