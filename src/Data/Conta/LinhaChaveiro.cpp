#include "Conta/LinhaChaveiro.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace {

class LinhaDoChaveiro {
public:
    LinhaDoChaveiro()
    {
        m_linha.setObjectName(QStringLiteral("chaveiro"));
        m_contexto.moveToThread(&m_linha);
        m_linha.start();
    }

    // A job still waiting on the keychain is left to it: its reply then
    // finds no one, which the caller's `fim` already allows for.
    ~LinhaDoChaveiro()
    {
        m_linha.quit();
        m_linha.wait();
    }

    QObject* contexto() { return &m_contexto; }

private:
    QThread m_linha;
    QObject m_contexto;
};

Q_GLOBAL_STATIC(LinhaDoChaveiro, linhaDoChaveiro)

// Set before the first job is asked for; read and cleared on the keychain's
// thread, by that job.
std::function<void()> esperaInicial;

// Carries a job's end back to the caller's thread. It dies with the caller's
// object; the keychain's thread posts to it only under the lock, so never to
// an object being destroyed.
class PonteChaveiro final : public QObject {
public:
    struct Estado {
        QMutex trava;
        PonteChaveiro* ponte = nullptr;
    };

    PonteChaveiro(QObject* contexto, std::function<void(const LinhaChaveiro::Fim&)> fim)
        : QObject(contexto), m_estado(std::make_shared<Estado>()), m_fim(std::move(fim))
    {
        m_estado->ponte = this;
    }

    ~PonteChaveiro() override
    {
        QMutexLocker trava(&m_estado->trava);
        m_estado->ponte = nullptr;
    }

    std::shared_ptr<Estado> estado() const { return m_estado; }

    static void entregar(const std::shared_ptr<Estado>& estado, LinhaChaveiro::Fim fim)
    {
        QMutexLocker trava(&estado->trava);
        if (PonteChaveiro* ponte = estado->ponte) {
            QMetaObject::invokeMethod(
                ponte,
                [ponte, fim = std::move(fim)] {
                    const auto chamar = std::move(ponte->m_fim);
                    ponte->deleteLater();
                    chamar(fim);
                },
                Qt::QueuedConnection);
        }
    }

private:
    std::shared_ptr<Estado> m_estado;
    std::function<void(const LinhaChaveiro::Fim&)> m_fim;
};

} // namespace

void LinhaChaveiro::esperarAntesDoPrimeiro(std::function<void()> espera)
{
    esperaInicial = std::move(espera);
}

void LinhaChaveiro::executar(
    std::function<QKeychain::Job*()> fazer, QObject* contexto, std::function<void(const Fim&)> fim)
{
    auto* ponte = new PonteChaveiro(contexto, std::move(fim));
    QMetaObject::invokeMethod(
        linhaDoChaveiro->contexto(),
        [fazer = std::move(fazer), estado = ponte->estado()] {
            if (const auto espera = std::exchange(esperaInicial, nullptr))
                espera();
            QKeychain::Job* job = fazer();
            job->setAutoDelete(true);
            QObject::connect(job, &QKeychain::Job::finished, job, [estado](QKeychain::Job* feito) {
                Fim f { int(feito->error()), feito->errorString(), {} };
                if (auto* leitura = qobject_cast<QKeychain::ReadPasswordJob*>(feito))
                    f.lido = leitura->binaryData();
                PonteChaveiro::entregar(estado, std::move(f));
            });
            job->start();
        },
        Qt::QueuedConnection);
}
