#pragma once

#include <QWidget>

class QPainter;
class QVariantAnimation;

// The small progress indicator of a card waiting for its first answer: a
// three-quarter ring `lado` points across in the secondary text colour,
// turning once a second while it is shown. Read as "Loading".
class IndicadorProgresso final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndicadorProgresso)

public:
    explicit IndicadorProgresso(double lado = 16, QWidget* pai = nullptr);

    bool girando() const;

    // The turn of a spinner: 0 to 360 degrees once a second, for ever; its
    // owner repaints at each step.
    static QVariantAnimation* criarGiro(QWidget* dono);
    // The ring in `quadro` at `angulo` degrees.
    static void desenhar(QPainter& p, const QRectF& quadro, const QColor& cor, double angulo);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    double m_lado;
    QVariantAnimation* m_giro;
};
