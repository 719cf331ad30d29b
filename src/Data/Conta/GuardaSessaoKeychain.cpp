/*
 * Keeps a mutex-guarded copy of the session in memory and replays each change to the keychain
 * through a queue. A change updates the copy and m_versao first, then enfileirar() queues the
 * operation and proxima() starts it if none is running. When its job ends, concluir() settles the
 * promise and proxima() takes the next one.
 */
#include "Conta/GuardaSessaoKeychain.h"

#include "Conta/LinhaChaveiro.h"

#include <QMutexLocker>

#include <qt6keychain/keychain.h>

GuardaSessaoKeychain::GuardaSessaoKeychain(const QString& conta, const QString& servico, QObject* pai)
    : QObject(pai), m_servico(servico), m_conta(conta)
{
}

// Unfinished operations end as cancelled when their promises go.
GuardaSessaoKeychain::~GuardaSessaoKeychain() = default;

std::optional<Sessao> GuardaSessaoKeychain::ler() const
{
    QMutexLocker trava(&m_trava);
    return m_sessao;
}

TarefaGuarda GuardaSessaoKeychain::carregar()
{
    return enfileirar(Tipo::ler, {});
}

TarefaGuarda GuardaSessaoKeychain::gravar(const Sessao& sessao)
{
    {
        QMutexLocker trava(&m_trava);
        m_sessao = sessao;
        ++m_versao;
    }
    return enfileirar(Tipo::gravar, sessao.formaGuardada());
}

TarefaGuarda GuardaSessaoKeychain::apagar()
{
    {
        QMutexLocker trava(&m_trava);
        m_sessao.reset();
        ++m_versao;
    }
    return enfileirar(Tipo::apagar, {});
}

TarefaGuarda GuardaSessaoKeychain::enfileirar(Tipo tipo, QByteArray dados)
{
    // The version at queuing time lets concluir() spot a stale read: if carregar() queues at 0 and
    // gravar() then makes it 1, 0 no longer matches and the read data is dropped.
    quint64 versao;
    {
        QMutexLocker trava(&m_trava);
        versao = m_versao;
    }
    Promessa<Vazio, ErroGuarda> promessa;
    m_fila.push_back(Operacao{tipo, std::move(dados), versao, promessa});
    proxima();
    return promessa.tarefa();
}

void GuardaSessaoKeychain::proxima()
{
    if (m_ocupada || m_fila.empty())
        return;
    m_ocupada = true;
    const Operacao& op = m_fila.front();

    // Captures copies because this runs on the keychain's thread, while m_fila belongs to this
    // object's.
    auto fazer = [tipo = op.tipo, dados = op.dados, servico = m_servico, conta = m_conta]() {
        QKeychain::Job* job = nullptr;
        switch (tipo) {
        case Tipo::ler:
            job = new QKeychain::ReadPasswordJob(servico);
            break;
        case Tipo::gravar: {
            auto* escrita = new QKeychain::WritePasswordJob(servico);
            // The stored form is UTF-8 JSON; kept as text so the item holds it as is.
            escrita->setTextData(QString::fromUtf8(dados));
            job = escrita;
            break;
        }
        case Tipo::apagar:
            job = new QKeychain::DeletePasswordJob(servico);
            break;
        }
        job->setKey(conta);
        job->setInsecureFallback(false);
        return job;
    };
    LinhaChaveiro::executar(std::move(fazer), this, [this](const LinhaChaveiro::Fim& fim) {
        const Operacao op = std::move(m_fila.front());
        m_fila.pop_front();
        // Cleared before concluir(), so an operation queued while the promise is being settled can
        // start.
        m_ocupada = false;
        concluir(op, fim.erro, fim.texto, fim.lido);
        proxima();
    });
}

void GuardaSessaoKeychain::concluir(const Operacao& op, int erro, const QString& texto, const QByteArray& lido)
{
    const bool naoEncontrado = erro == QKeychain::EntryNotFound;
    // A missing item counts as success for a read (no session) and for a delete (already gone),
    // but not for a write. On failure memory stays as it is, so after a failed write ler() still
    // gives the new session.
    if (erro != QKeychain::NoError && !(naoEncontrado && op.tipo != Tipo::gravar)) {
        op.promessa.cumprir(falha(ErroGuarda{false, texto}));
        return;
    }
    if (op.tipo == Tipo::ler) {
        QMutexLocker trava(&m_trava);
        // A change made while the read ran is newer than what was read.
        if (m_versao == op.versao)
            m_sessao = naoEncontrado ? std::nullopt : Sessao::daFormaGuardada(lido);
    }
    // The lock is already released here, so whatever reacts to the promise may call ler() without
    // deadlocking.
    op.promessa.cumprir(Vazio{});
}
