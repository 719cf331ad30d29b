#include "Folhas/LeituraExtrato.h"

#include <QCoreApplication>
#include <QThreadPool>

// What a worker hands its result to: it lives as long as the reader, and the
// worker holds it weakly, so a result that comes after the reader went finds
// nobody. Only the UI thread looks through it.
struct LeituraExtrato::Ponte {
    LeituraExtrato* dono;
};

LeituraExtrato::LeituraExtrato(Leitor leitor, QObject* pai)
    : QObject(pai), m_leitor(std::move(leitor)), m_ponte(std::make_shared<Ponte>(Ponte { this }))
{
}

// Reads still running finish on their own (a hostile file keeps a thread a
// fraction of a second); nothing waits for them, and their results go nowhere.
LeituraExtrato::~LeituraExtrato() = default;

void LeituraExtrato::ler(const QString& caminho)
{
    const quint64 geracao = ++m_geracao;
    std::weak_ptr<Ponte> ponte = m_ponte;
    Leitor leitor = m_leitor;
    QThreadPool::globalInstance()->start([ponte, leitor, caminho, geracao] {
        LeituraArquivo r = leitor(caminho);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ponte, r = std::move(r), geracao] {
                const std::shared_ptr<Ponte> p = ponte.lock();
                if (!p || geracao != p->dono->m_geracao)
                    return;
                Q_EMIT p->dono->lida(r);
            },
            Qt::QueuedConnection);
    });
}

void LeituraExtrato::esquecer()
{
    ++m_geracao;
}
