#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;
class QVBoxLayout;

// The card surface most pages are built from: its content inside `padding`
// points on every edge, at the top and leading side, on a rounded rectangle
// (radius 16) of `cartao` with a 1-point `bordaCartao` line inside its edge.
// It takes the whole width it is offered.
class Cartao : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Cartao)

public:
    static constexpr double raio = 16;

    explicit Cartao(double padding = 20, QWidget* pai = nullptr);

    // The content column: add the card's widgets here.
    QVBoxLayout* conteudo() const { return m_conteudo; }
    double padding() const { return m_padding; }

    // The filled shape and the line drawn inside its edge, for a card of
    // `tamanho`.
    struct Moldura {
        QRectF preenchimento;
        QRectF borda; // the 1-point line's centre
        double raioBorda;
    };
    static Moldura moldura(const QSizeF& tamanho);
    // `cima` laid over `baixo` (source over).
    static QColor sobre(const QColor& cima, const QColor& baixo);
    // Paints the card's surface over the whole of `widget` (a widget that
    // lays out its own content and looks like a card).
    static void pintar(QPainter& p, const QWidget& widget);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QVBoxLayout* m_conteudo;
    double m_padding;
};
