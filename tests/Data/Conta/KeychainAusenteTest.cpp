/*
 * Runs the session store, and then the account service above it, against a keychain that fails
 * each request made here. Changes still take effect in memory while the returned result carries
 * the failure. The home folders point into an empty temporary one, so a session saved to disk
 * there would show up as a file.
 */
#include "Rede/ClienteHTTPQt.h"
#include "Conta/ContaService.h"
#include "Conta/GuardaSessaoKeychain.h"

#include "Esperar.h"
#include "Segredo.h"
#include "ServidorHTTPTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// This program runs with a session bus address where nothing listens: no
// Secret Service answers. The session must then live in memory only, the
// user must hear so, and nothing may be written in the clear anywhere.
class KeychainAusente : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.isValid());
        // Set before the test body creates a store or service, and set anew for each test, because
        // the previous folder is deleted with its QTemporaryDir.
        qputenv("HOME", QFile::encodeName(casa.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(casa.filePath(QStringLiteral("data"))));
    }

    // Every file below the temporary home.
    QStringList arquivos() const
    {
        QStringList todos;
        // Without the Hidden flag, dot files would be skipped and a session written to one would
        // go unnoticed.
        QDirIterator it(casa.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            todos.append(it.next());
        return todos;
    }

    QTemporaryDir casa;
};

TEST_F(KeychainAusente, TheStoreFailsButKeepsTheSessionInMemory)
{
    GuardaSessaoKeychain guarda(QStringLiteral("ausente.example"));
    EXPECT_FALSE(esperar(guarda.carregar()).ok());
    EXPECT_FALSE(guarda.ler());

    const Sessao s{QStringLiteral("t"), QStringLiteral("r"), QDateTime::currentDateTimeUtc().addSecs(3600), {}, {}};
    // The result reports the failed write, yet ler() returns the new session. Deleting below
    // behaves alike: it fails, but memory is emptied.
    EXPECT_FALSE(esperar(guarda.gravar(s)).ok());
    EXPECT_EQ(guarda.ler(), s);
    EXPECT_FALSE(esperar(guarda.apagar()).ok());
    EXPECT_FALSE(guarda.ler());
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
}

TEST_F(KeychainAusente, SignInStaysForThisRunAndSaysSo)
{
    ServidorHTTPTeste servidor;
    servidor.responder("POST", QStringLiteral("/auth/v1/token"),
                       RespostaTeste::json(200, R"({"access_token":"t","refresh_token":"r","expires_in":3600})"));
    ClienteHTTPQt cliente;
    ContaService conta(Ambiente{servidor.base(), servidor.base(), QStringLiteral("k")}, cliente);
    EXPECT_FALSE(esperar(conta.carregar()).ok());
    EXPECT_FALSE(conta.sessaoGuardada());

    int avisos = 0;
    // Connected after carregar has failed, so the count covers the sign-in alone: its one failed
    // write must give exactly one notice.
    QObject::connect(&conta, &ContaService::guardaFalhou, [&] { ++avisos; });
    const auto r = esperar(conta.entrar(QStringLiteral("a@b.c"), QStringLiteral("senha")));
    // A failed store does not fail the sign-in; the service keeps the session and flags it as
    // lasting for this run only.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(conta.sessaoSomenteNestaExecucao());
    EXPECT_EQ(conta.sessaoGuardada(), r.valor());
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
}

} // namespace
