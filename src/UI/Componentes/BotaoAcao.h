#pragma once

#include "Componentes/TextoLinha.h"

#include <QAbstractButton>

#include <functional>

// The small text action of a card header: its title in `acaoTexto`,
// underlined while the pointer is over it, with no bezel. Read as a link. A
// title longer than its room ends in "…" and is whole in the tooltip.
class BotaoAcao final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoAcao)

public:
    BotaoAcao(const QString& titulo, const QFont& fonte, std::function<void()> acao, QWidget* pai = nullptr);

    bool sobre() const { return m_sobre; }
    // Its text's baseline from its top.
    int linhaDeBase() const;

    // The narrowest it gives way to when its text is longer, in points.
    static constexpr double larguraMinima = 120;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void preparar();
    // Elides to the width it has.
    void limitar();

    std::function<void()> m_acao;
    TextoLinha m_texto;
    TextoLinha m_sublinhado;
    bool m_sobre = false;
    bool m_dicaPropria = true;
    bool m_mudandoDica = false;
};
