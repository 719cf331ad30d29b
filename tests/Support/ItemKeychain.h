#pragma once

#include "Conta/LinhaChaveiro.h"
#include "Esperar.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

#include <functional>
#include <optional>

// Where no Secret Service answered: a failure when the test command promised
// one (DOVA_KEYRING_REQUIRED=1), else the test is skipped.
#define DOVA_SEM_KEYCHAIN()                                                                       \
    do {                                                                                          \
        if (qEnvironmentVariableIntValue("DOVA_KEYRING_REQUIRED") == 1)                           \
            FAIL() << "no Secret Service answered, and DOVA_KEYRING_REQUIRED=1";                  \
        GTEST_SKIP() << "no Secret Service on this session bus (scripts/run-tests.sh starts one)"; \
    } while (false)

// A job of the keychain library, run on the keychain's own thread as every
// job of the program is; its end, or nothing when it did not end in time.
inline std::optional<LinhaChaveiro::Fim> executarNoChaveiro(std::function<QKeychain::Job*()> fazer)
{
    std::optional<LinhaChaveiro::Fim> fim;
    QObject contexto;
    LinhaChaveiro::executar(std::move(fazer), &contexto, [&](const LinhaChaveiro::Fim& f) { fim = f; });
    esperarAte([&] { return fim.has_value(); });
    return fim;
}

// An item of the system keychain as it is stored, read past the program's
// own store; nothing when there is none (or no keychain answers).
inline std::optional<QByteArray> itemKeychain(const QString& servico, const QString& conta)
{
    const auto fim = executarNoChaveiro([servico, conta] {
        auto* job = new QKeychain::ReadPasswordJob(servico);
        job->setKey(conta);
        return job;
    });
    if (!fim || fim->erro != QKeychain::NoError)
        return std::nullopt;
    return fim->lido;
}
