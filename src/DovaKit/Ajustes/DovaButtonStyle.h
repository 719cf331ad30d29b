#pragma once

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPushButton>
#include <QStyle>

class QPainter;

// The size class of a control: small and mini buttons are drawn neutral,
// the others prominent.
enum class DovaControlSize { mini, small, regular, large };

// The capsule look of the program's buttons: the kit's own, the pages'
// primary buttons and every plain push button drawn by the application's
// style share its geometry and painting, so a button has one shape whatever
// the appearance.
namespace DovaButtonStyle {

// Small and mini buttons are neutral (grey fill, primary text).
bool isNeutral(DovaControlSize tamanho);

// Grey fill with the primary text, or the accent fill with white text.
enum class Tom { neutro, proeminente };

struct Aspecto {
    QColor texto;
    QColor fundo;
    QMargins margens; // around the label
    double opacidade = 1;
};

// How a button looks: by its size, whether it is enabled and pressed, and in
// the palette it is drawn with.
Aspecto aspecto(DovaControlSize tamanho, bool ativo, bool pressionado, const QPalette& paleta);
// The same at a size with the fill chosen apart from it (a plain push button
// is neutral at every size).
Aspecto aspecto(Tom tom, DovaControlSize tamanho, bool ativo, bool pressionado, const QPalette& paleta);

// 12 pt, semibold, on one line.
QFont fonte();
// A button's label font: the font given, semibold.
QFont fonteRotulo(QFont fonte);

// Room kept around the capsule for the focus ring, which lies just outside
// it, so the capsule keeps its size when the ring shows.
inline constexpr double margemFoco = 3;
// The style metric that reports that room (0 in a style that keeps none).
inline constexpr QStyle::PixelMetric pmMargemFoco = QStyle::PixelMetric(QStyle::PM_CustomBase + 0x0D0A);

// The capsule in a button of `tamanho` and the focus ring's centre line.
struct Geometria {
    QRectF capsula;
    QRectF anel;
    double raioCapsula;
    double raioAnel;
};
Geometria geometria(const QSizeF& tamanho);
// A button's size for a label of `texto` × `alturaTexto` inside `margens`:
// the capsule is never narrower than it is tall, and the ring's room is
// added on every side.
QSize tamanhoPara(double texto, double alturaTexto, const QMargins& margens);

// What to paint: a capsule filled with `fundo` (a colour or a gradient in
// the button's coordinates), its label in `texto`, an optional icon before
// it, the ring when focused; the whole at `opacidade`.
struct Pintura {
    QBrush fundo;
    QColor texto;
    double opacidade = 1;
    bool foco = false;
    QColor anel;
    QIcon icone;
    QSize tamanhoIcone;
    // The icon after the label instead of before it.
    bool iconeDepois = false;
};
void pintar(
    QPainter& p, const QSizeF& tamanho, const Pintura& pintura, const QString& rotulo, const QFont& fonte);
// Whether a point of a button of `tamanho` falls on its capsule.
bool naCapsula(const QSizeF& tamanho, const QPointF& ponto);

// Whether a control draws its focus ring: it has the focus and its window
// last moved the focus from the keyboard. The focus a window hands its first
// control when it opens, or a click leaves behind, draws none.
bool focoVisivel(const QWidget& controle);

} // namespace DovaButtonStyle

// A push button drawn in the kit's capsule: accent fill and white text at the
// regular size, grey fill at the small and mini sizes. The capsule is the
// area that takes clicks, and the label is never compressed.
class DovaBotao final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaBotao)

public:
    explicit DovaBotao(
        const QString& texto, DovaControlSize tamanho = DovaControlSize::regular, QWidget* pai = nullptr);

    DovaControlSize tamanho() const { return m_tamanho; }
    void definirTamanho(DovaControlSize tamanho);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;

private:
    DovaControlSize m_tamanho;
};
