#pragma once

#include "Componentes/Simbolo.h"
#include "Tokens/DovaTheme.h"

#include <QToolButton>
#include <QWidget>

#include <optional>

// A symbol standing alone, `lado` points square, in a token's colour or
// (without one) in the secondary text colour around it. Hidden from
// accessibility: the text beside it says the same.
class IconeSimbolo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IconeSimbolo)

public:
    IconeSimbolo(Simbolo::Nome nome, double lado, std::optional<CorAdaptativa> cor = std::nullopt,
        QWidget* pai = nullptr);

    Simbolo::Nome nome() const { return m_nome; }
    QColor cor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Simbolo::Nome m_nome;
    double m_lado;
    std::optional<CorAdaptativa> m_cor;
};

// A borderless button showing one symbol in the secondary text colour.
class BotaoSimbolo final : public QToolButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoSimbolo)

public:
    BotaoSimbolo(Simbolo::Nome nome, double lado, QWidget* pai = nullptr);

protected:
    void changeEvent(QEvent* evento) override;

private:
    void pintarIcone();

    Simbolo::Nome m_nome;
    double m_lado;
};
