#pragma once

#include "Store/CarteiraStore.h"

#include <QString>

#include <functional>
#include <optional>

// The load a view runs for what it shows, keyed by a text built from every
// input the load depends on: asked again with the same key it does nothing
// (running or ended); with another key it cancels the load in progress and
// starts the new one. Stopping it (the view leaves the screen) cancels the
// load and forgets the key, so the next request starts afresh. It belongs to
// the view, and its end cancels what still runs.
class TarefaChaveada final {
    Q_DISABLE_COPY_MOVE(TarefaChaveada)

public:
    TarefaChaveada() = default;
    ~TarefaChaveada() { parar(); }

    void executar(const QString& chave, const std::function<TarefaStore<Vazio>()>& iniciar);
    void parar();

    const std::optional<QString>& chave() const { return m_chave; }
    bool emCurso() const { return m_chave && !m_tarefa.concluida(); }

private:
    std::optional<QString> m_chave;
    TarefaStore<Vazio> m_tarefa;
};
