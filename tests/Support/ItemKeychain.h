#pragma once

#include "Esperar.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <qt6keychain/keychain.h>

#include <optional>

// An item of the system keychain as it is stored, read past the program's
// own store; nothing when there is none (or no keychain answers).
inline std::optional<QByteArray> itemKeychain(const QString& servico, const QString& conta)
{
    QKeychain::ReadPasswordJob job(servico);
    job.setAutoDelete(false);
    job.setKey(conta);
    bool fim = false;
    QObject::connect(&job, &QKeychain::Job::finished, [&] { fim = true; });
    job.start();
    esperarAte([&] { return fim; });
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.binaryData();
}
