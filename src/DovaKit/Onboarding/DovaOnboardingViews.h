#pragma once

#include "Textos/DovaLanguage.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLabel;

// The onboarding's capsule button: 160 × 38, the accent when primary, the
// surface otherwise. A primary button answers Return (and Enter), a
// secondary one Escape, while its window is active.
class DovaPillButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaPillButton)

public:
    static constexpr QSize tamanho { 160, 38 };

    DovaPillButton(
        const QString& title, bool isPrimary, std::function<void()> action, QWidget* pai = nullptr);

    bool isPrimary() const { return m_primario; }

    QSize sizeHint() const override { return tamanho; }
    QSize minimumSizeHint() const override { return tamanho; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;

private:
    bool m_primario;
};

// A row that asks for a system permission: a status dot, title and detail,
// and a button that sets it up (disabled, dimmed and labelled "Granted" once
// granted). 44 high, on the surface colour, in a capsule.
class DovaPermissionRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaPermissionRow)

public:
    DovaPermissionRow(const QString& title, const QString& detail, bool granted, DovaLanguage language,
        std::function<void()> grant, QWidget* pai = nullptr);

    bool granted() const { return m_concedida; }
    QAbstractButton* botao() const { return m_botao; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool m_concedida;
    QAbstractButton* m_botao;
};

// A row of `count` dots, the one at `current` (from 0) lit; its accessible
// name reads "2/3" for the second of three.
class DovaStepDots final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaStepDots)

public:
    static constexpr int diametro = 6;
    static constexpr int espaco = 6;

    DovaStepDots(int count, int current, QWidget* pai = nullptr);

    int count() const { return m_count; }
    int current() const { return m_current; }
    void definir(int count, int current);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The dots' rectangles, left to right (none when `count` is below 1).
    static QList<QRect> pontos(int count);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int m_count;
    int m_current;
};
