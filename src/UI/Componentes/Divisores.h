#pragma once

#include "Tokens/DovaTheme.h"

#include <QWidget>

// A hairline as wide as it is offered, 1 point high, hidden from
// accessibility: `DivisorLinha` between rows (`divisorLinha`),
// `DivisorSecao` between sections (`divisor`).
class Divisor : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Divisor)

public:
    CorAdaptativa cor() const { return m_cor; }

protected:
    Divisor(const CorAdaptativa& cor, QWidget* pai);
    void paintEvent(QPaintEvent* evento) override;

private:
    CorAdaptativa m_cor;
};

class DivisorLinha final : public Divisor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DivisorLinha)

public:
    explicit DivisorLinha(QWidget* pai = nullptr);
};

class DivisorSecao final : public Divisor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DivisorSecao)

public:
    explicit DivisorSecao(QWidget* pai = nullptr);
};
