#pragma once

#include <QWidget>

class Bloqueio;
class QPushButton;

// STAND-IN for the shared lock overlay until it lands with the shared
// components: while the window is locked it covers `coberto` entirely (nothing
// of the portfolio stays visible beneath it) and takes every click; with
// `comBotao` it shows "Portfolio locked" and the unlock button.
class CoberturaBloqueio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoberturaBloqueio)

public:
    CoberturaBloqueio(Bloqueio& bloqueio, bool comBotao, QWidget* coberto);

    QPushButton* botao() const { return m_botao; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void atualizar();

    Bloqueio& m_bloqueio;
    QPushButton* m_botao = nullptr;
};
