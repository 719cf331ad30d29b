#include "Conta/GuardaSessaoKeychain.h"
#include "Conta/LinhaChaveiro.h"
#include "Esperar.h"
#include "ItemKeychain.h"
#include "Plataforma/Aquecimento.h"
#include "SaidaPadrao.h"

#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// GDBus writes each call it makes to standard output when asked to before
// its first use, which in each case's own process is the warm-up's.
std::string chamadasAte(const std::function<void()>& fazer)
{
    qputenv("G_DBUS_DEBUG", "call");
    return saidaPadraoDe(fazer);
}

// Calls made (not their answers) of a method whose name ends in `metodo`.
size_t contar(const std::string& chamadas, const std::string& metodo)
{
    size_t n = 0;
    std::istringstream linhas(chamadas);
    for (std::string linha; std::getline(linhas, linha);)
        n += linha.find(">>>>") != std::string::npos && linha.find(metodo + "()") != std::string::npos;
    return n;
}

bool semServico(const std::string& chamadas)
{
    return contar(chamadas, "Secret.Service.OpenSession") == 0;
}

QString contaDeTeste()
{
    return QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// The warm-up leaves the keychain's first read only its own round trips: no
// second connection, service or session (a key exchange) of its own.
TEST(AquecimentoChaveiro, TheFirstReadFindsTheServiceAndItsSessionMade)
{
    const std::string aquecimento = chamadasAte([] {
        const AquecimentoChaveiro chaveiro;
        chaveiro.espera()();
    });
    if (semServico(aquecimento))
        DOVA_SEM_KEYCHAIN();

    GuardaSessaoKeychain guarda(contaDeTeste());
    const std::string leitura = chamadasAte([&] { ASSERT_TRUE(esperar(guarda.carregar()).ok()); });
    EXPECT_FALSE(guarda.ler());
    // (An item not found is looked for once per form the library stores.)
    EXPECT_GE(contar(leitura, "Secret.Service.SearchItems"), 1u) << leitura;
    for (const char* feita : { "OpenSession", "Properties.GetAll", "GetNameOwner", "DBus.Hello" })
        EXPECT_EQ(contar(leitura, feita), 0u) << feita << " again in:\n" << leitura;
}

// As the program starts: the read asked at once waits, on the keychain's
// thread, for the warm-up still running, instead of making a second session.
TEST(AquecimentoChaveiro, AReadAskedMeanwhileWaitsForIt)
{
    QThread* linhaDaEspera = nullptr;
    int esperas = 0;
    bool lida = false;
    const std::string chamadas = chamadasAte([&] {
        const AquecimentoChaveiro chaveiro;
        LinhaChaveiro::esperarAntesDoPrimeiro([&, espera = chaveiro.espera()] {
            linhaDaEspera = QThread::currentThread();
            ++esperas;
            espera();
        });
        GuardaSessaoKeychain guarda(contaDeTeste());
        lida = esperar(guarda.carregar()).ok();
        // Once only: the next job does not wait again.
        GuardaSessaoKeychain outra(contaDeTeste());
        (void)esperar(outra.carregar());
    });
    if (semServico(chamadas))
        DOVA_SEM_KEYCHAIN();
    EXPECT_TRUE(lida);
    EXPECT_EQ(esperas, 1);
    EXPECT_NE(linhaDaEspera, nullptr);
    EXPECT_NE(linhaDaEspera, QThread::currentThread());
    EXPECT_EQ(contar(chamadas, "Secret.Service.OpenSession"), 1u) << chamadas;
    EXPECT_GE(contar(chamadas, "Secret.Service.SearchItems"), 2u) << chamadas;
}
