#pragma once

#include <QAbstractButton>

// The kit's switch, at the desktop's small size: a capsule track, filled with
// the accent while on, and a round knob. It has no label of its own; the row
// that holds it names it for accessibility.
class DovaToggle final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaToggle)

public:
    explicit DovaToggle(bool ligado = false, QWidget* pai = nullptr);

    static constexpr QSize tamanho { 32, 18 };

    bool isOn() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;
};
