#pragma once

#include <QFont>
#include <QMargins>
#include <QPushButton>

class QPainter;

// The size class of a control: small and mini buttons are drawn neutral,
// the others prominent.
enum class DovaControlSize { mini, small, regular, large };

// The capsule look of the kit's buttons.
namespace DovaButtonStyle {

// Small and mini buttons are neutral (grey fill, primary text).
bool isNeutral(DovaControlSize tamanho);

struct Aspecto {
    QColor texto;
    QColor fundo;
    QMargins margens; // around the label
    double opacidade = 1;
};

// How a button looks: by its size, whether it is enabled and pressed, and in
// the palette it is drawn with.
Aspecto aspecto(DovaControlSize tamanho, bool ativo, bool pressionado, const QPalette& paleta);

// 12 pt, semibold, on one line.
QFont fonte();

} // namespace DovaButtonStyle

// A push button drawn in the kit's capsule: accent fill and white text at the
// regular size, grey fill at the small and mini sizes. The capsule is the
// whole button, and the label is never compressed.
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
