#include "Componentes/TarefaChaveada.h"

#include <utility>

void TarefaChaveada::executar(const QString& chave, const std::function<TarefaStore<Vazio>()>& iniciar)
{
    if (m_chave == chave)
        return;
    parar();
    m_chave = chave;
    m_tarefa = iniciar();
}

void TarefaChaveada::parar()
{
    m_chave.reset();
    // Cancelling may run code that asks for a new load: the old task leaves first.
    const TarefaStore<Vazio> anterior = std::exchange(m_tarefa, TarefaStore<Vazio> {});
    anterior.cancelar();
}
