#pragma once

#include <QObject>

#include <functional>

// An action run once on a later turn of the event loop however many times it
// is asked for before then, so a burst of store changes redraws once. It
// belongs to `dono` (a member of it): the pending turn goes with it.
class Adiado final {
    Q_DISABLE_COPY_MOVE(Adiado)

public:
    Adiado(QObject* dono, std::function<void()> acao);

    void pedir();
    bool pendente() const { return m_pendente; }

private:
    QObject* m_dono;
    std::function<void()> m_acao;
    bool m_pendente = false;
};
