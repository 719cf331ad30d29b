#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace QKeychain {
class Job;
}

// The thread every keychain job runs on. The keychain library queues its
// jobs in one process-wide object that is not thread-safe, so all of them
// share this thread; their D-Bus round trips then never wait for a turn of
// the window's event loop (at start-up it is building the window meanwhile).
namespace LinhaChaveiro {

// How a job ended: its error (QKeychain::Error), its text, and for a read
// the data read.
struct Fim {
    int erro = 0;
    QString texto;
    QByteArray lido;
};

// `fazer` runs on the keychain's thread and makes the job, unstarted; it is
// started there and deletes itself when it ends. `fim` then runs on
// `contexto`'s thread, unless `contexto` is gone by then.
void executar(std::function<QKeychain::Job*()> fazer, QObject* contexto, std::function<void(const Fim&)> fim);

// What the first job waits for, on the keychain's thread, before it is made:
// the library's own connection, being made elsewhere since the start (the
// job would otherwise make a second one beside it). Set before the first job.
void esperarAntesDoPrimeiro(std::function<void()> espera);

} // namespace LinhaChaveiro
