#pragma once

#include "Tokens/DovaTheme.h"

#include <QString>
#include <QToolButton>
#include <QWidget>

#include <optional>

// A kit symbol (`DovaSymbol`) standing alone, `lado` points square, in a
// token's colour or (without one) in the secondary text colour around it.
// Hidden from accessibility: the text beside it says the same.
class IconeSimbolo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IconeSimbolo)

public:
    IconeSimbolo(
        QString nome, double lado, std::optional<CorAdaptativa> cor = std::nullopt, QWidget* pai = nullptr);

    const QString& nome() const { return m_nome; }
    QColor cor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString m_nome;
    int m_lado;
    std::optional<CorAdaptativa> m_cor;
};

// A borderless button showing one kit symbol in the secondary text colour of
// its own palette, tinted again when that palette changes.
class BotaoSimbolo final : public QToolButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoSimbolo)

public:
    BotaoSimbolo(QString nome, double lado, QWidget* pai = nullptr);

    const QString& nome() const { return m_nome; }

protected:
    void changeEvent(QEvent* evento) override;

private:
    void pintarIcone();

    QString m_nome;
    int m_lado;
};
