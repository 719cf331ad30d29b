#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class AjustesDesktop;
class QAbstractAnimation;
class QIcon;
class QImage;
class QPainter;

// The ribbon of the brand's initial letter: one open polyline through fixed
// points of a 100 × 100 square, which the mark strokes.
namespace FitaD {

// The points, in the reference square.
const QList<QPointF>& pontos();
// The polyline in `area`: the unit is the shorter side / 100, from the
// area's top-left corner.
QPainterPath caminho(const QRectF& area);
// The same path drawn from its start up to `fracao` (0 to 1) of its length.
QPainterPath aparado(const QRectF& area, double fracao);

} // namespace FitaD

// The animated brand mark of the signed-out screen: the ribbon draws itself
// and then the clasp springs in. It lays itself out in the largest square that
// fits, centred. With less motion asked by the desktop, or when `pronta`, it
// shows complete at once. It animates once, the first time it is shown.
class MarcaD final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarcaD)

public:
    // Where everything goes in a space of that size.
    struct Geometria {
        QRectF quadro; // the square, centred
        double unidade = 0; // the square's side / 100
        double larguraLinha = 0; // 17 units
        QRectF fecho; // the clasp's rounded rectangle at rest
        double raioFecho = 0; // 4 units
        double linhaFecho = 0; // max(0.8 units, 0.5)
        QRectF circulo; // the clasp's circle at rest
        QPointF inicioGradiente;
        QPointF fimGradiente;
    };
    static Geometria geometria(const QSizeF& espaco);
    // A clasp shape at fraction `f` (0 to 1): scaled by 0.85 + 0.15 f about
    // the point (0.73 w, 0.47 h) of the square, w × h being the shape's size.
    static QRectF fechoEm(const QRectF& repouso, const QPointF& origem, double f);

    MarcaD(bool pronta, const AjustesDesktop& desktop, QWidget* pai = nullptr);

    // How much of the ribbon is drawn and how far the clasp has appeared.
    double progresso() const { return m_progresso.value_or(m_inicio); }
    double fecho() const { return m_fecho.value_or(m_inicio); }
    // The fraction the mark starts from: 1 (complete) or 0.
    double inicio() const { return m_inicio; }

    QSize sizeHint() const override { return { 180, 180 }; }

    // The mark in a space of that size, drawn as far as the two fractions say.
    static void pintar(QPainter& p, const QSizeF& espaco, double progresso, double fecho);
    // The program's icon: the complete mark on the signed-out screen's night
    // sky, in a rounded square `lado` points wide.
    static QImage ladrilho(int lado, qreal escala = 1);
    // The same at the sizes the desktop asks for (the window's icon, and the
    // About box's).
    static QIcon icone();

protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    double m_inicio;
    std::optional<double> m_progresso;
    std::optional<double> m_fecho;
};
