#pragma once

#include "Conta/LinhaChaveiro.h"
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
    // On the keychain's own thread, as every job of the program.
    std::optional<LinhaChaveiro::Fim> fim;
    QObject contexto;
    LinhaChaveiro::executar(
        [servico, conta] {
            auto* job = new QKeychain::ReadPasswordJob(servico);
            job->setKey(conta);
            return job;
        },
        &contexto, [&](const LinhaChaveiro::Fim& f) { fim = f; });
    esperarAte([&] { return fim.has_value(); });
    if (!fim || fim->erro != QKeychain::NoError)
        return std::nullopt;
    return fim->lido;
}
