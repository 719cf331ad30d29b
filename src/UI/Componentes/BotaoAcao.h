#pragma once

#include "Componentes/TextoLinha.h"

#include <QAbstractButton>

#include <functional>

// The small text action of a card header: its title in `acaoTexto`,
// underlined while the pointer is over it, with no bezel. Read as a link.
class BotaoAcao final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoAcao)

public:
    BotaoAcao(const QString& titulo, const QFont& fonte, std::function<void()> acao, QWidget* pai = nullptr);

    bool sobre() const { return m_sobre; }
    // Its text's baseline from its top.
    int linhaDeBase() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void preparar();

    std::function<void()> m_acao;
    TextoLinha m_texto;
    TextoLinha m_sublinhado;
    bool m_sobre = false;
};
