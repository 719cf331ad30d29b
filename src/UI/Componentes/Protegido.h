#pragma once

#include <QWidget>

class Bloqueio;
class BotaoPrincipal;
class QLabel;

// Covers content while the window lock is on. The covered content is not
// drawn at all (nothing of the portfolio shows through, not even blurred),
// takes no input and is no part of the accessibility tree (not even as
// invisible nodes); it keeps its place in the layout. Over it an opaque surface and, with `mostrarBotao`, the lock
// panel: the lock symbol, "Portfolio locked" and the unlock button (Return
// presses it), unavailable while the owner is being asked.
class Protegido final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Protegido)

public:
    Protegido(Bloqueio& bloqueio, bool mostrarBotao, QWidget* conteudo, QWidget* pai = nullptr);

    static QString textoTravado(); // "Portfolio locked"

    QWidget* conteudo() const { return m_conteudo; }
    // Whether the content is covered now.
    bool coberto() const { return m_coberto; }
    QWidget* cobertura() const { return m_cobertura; }
    // The unlock button; null without the panel.
    BotaoPrincipal* botao() const { return m_botao; }

private:
    void seguir();
    void pedirDestravar();

    Bloqueio& m_bloqueio;
    QWidget* m_conteudo;
    QWidget* m_cobertura;
    BotaoPrincipal* m_botao = nullptr;
    bool m_coberto = false;
};
