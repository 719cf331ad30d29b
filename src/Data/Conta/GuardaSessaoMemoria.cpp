/*
 * Implements the memory-only store, whose tasks are already finished when returned, and the one
 * message shown for store errors.
 */
#include "Conta/GuardaSessao.h"

#include <QCoreApplication>
#include <QMutexLocker>

QString ErroGuarda::descricao() const
{
    // The text ignores both cancelado and detalhe, so callers must check for a cancellation
    // themselves.
    return QCoreApplication::translate("ErroGuarda", "The system keychain didn’t answer.");
}

GuardaSessaoMemoria::GuardaSessaoMemoria(std::optional<Sessao> inicial) : m_sessao(std::move(inicial)) {}

std::optional<Sessao> GuardaSessaoMemoria::ler() const
{
    QMutexLocker trava(&m_trava);
    return m_sessao;
}

TarefaGuarda GuardaSessaoMemoria::gravar(const Sessao& sessao)
{
    QMutexLocker trava(&m_trava);
    m_sessao = sessao;
    return TarefaGuarda::pronta(Vazio{});
}

TarefaGuarda GuardaSessaoMemoria::apagar()
{
    QMutexLocker trava(&m_trava);
    m_sessao.reset();
    return TarefaGuarda::pronta(Vazio{});
}
