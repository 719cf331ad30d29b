#pragma once

#include <QObject>

// Which form the settings' account pane shows: creating an account or
// signing in. The signed-out screens choose it right before they open the
// pane; the pane reads it each time it is shown. One instance, owned by the
// application.
class FormularioConta final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormularioConta)

public:
    explicit FormularioConta(QObject* pai = nullptr) : QObject(pai) { }

    // True: create an account; false: sign in.
    bool criando() const { return m_criando; }
    void definirCriando(bool criando)
    {
        if (m_criando == criando)
            return;
        m_criando = criando;
        Q_EMIT criandoMudou();
    }

Q_SIGNALS:
    void criandoMudou();

private:
    bool m_criando = false;
};
