#pragma once

#include <QWidget>

class QVariantAnimation;

// A small indeterminate progress indicator: an arc turning once a second in
// the secondary style, `lado` points square, while it is shown. Read as
// "Loading".
class IndicadorAtividade final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndicadorAtividade)

public:
    explicit IndicadorAtividade(double lado, QWidget* pai = nullptr);

    static QString textoAcessivel(); // "Loading"

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    int m_lado;
    double m_angulo = 0;
    QVariantAnimation* m_giro;
};
