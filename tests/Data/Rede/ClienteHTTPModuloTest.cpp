/*
 * Checks an HTTP client whose transport sits in a library loaded at run time: requests get
 * through, a failed load is reported, and a client destroyed early cancels what it still holds.
 * enviar() returns an unfinished task, and the work happens in a later turn while esperar waits.
 * The test server's list of requests shows what really went out.
 */
#include "Rede/ClienteHTTPModulo.h"

#include "Esperar.h"
#include "ServidorHTTPTeste.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

PedidoHTTP pedidoDe(const ServidorHTTPTeste& servidor, const QString& caminho)
{
    PedidoHTTP p;
    p.url = servidor.base().resolved(QUrl(caminho));
    p.tempo = std::chrono::seconds(10);
    return p;
}

// The program's module, as built beside it.
TEST(ClienteHTTPModulo, TheProgramsModuleCarriesTheRequestsFromALaterTurnOn)
{
    ServidorHTTPTeste servidor;
    servidor.responder("GET", QStringLiteral("/a"), RespostaTeste::json(200, R"({"a":1})"));
    servidor.responder("GET", QStringLiteral("/b"), RespostaTeste::json(404, R"({"b":2})"));
    ClienteHTTPModulo cliente(QStringLiteral(DOVA_MODULO_REDE));

    // Asked before the module is there: nothing is loaded while the caller
    // is still in its call.
    const TarefaHTTP primeira = cliente.enviar(pedidoDe(servidor, QStringLiteral("/a")));
    EXPECT_FALSE(primeira.concluida());
    const auto r = esperar(primeira);
    ASSERT_TRUE(r.ok()) << r.erro().detalhe.toStdString();
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->corpo, R"({"a":1})");
    EXPECT_TRUE(cliente.motivo().isEmpty());

    const auto s = esperar(cliente.enviar(pedidoDe(servidor, QStringLiteral("/b"))));
    ASSERT_TRUE(s.ok());
    // A 404 is still ok(): the status is part of the answer, and only a failed transport is an
    // error.
    EXPECT_EQ(s->status, 404);
    EXPECT_EQ(servidor.pedidos().size(), 2);
}

TEST(ClienteHTTPModulo, AModuleThatCannotBeLoadedFailsEveryRequestSayingWhy)
{
    ServidorHTTPTeste servidor;
    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("texto.so"));
    {
        // The inner scope closes the file, so its bytes are on disk before a client tries to load
        // it.
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    // Missing, not a library, a library without the transport.
    for (const QString& caminho :
        { pasta.filePath(QStringLiteral("ausente.so")), texto, QStringLiteral("libz.so.1") }) {
        SCOPED_TRACE(caminho.toStdString());
        ClienteHTTPModulo cliente(caminho);
        // The second pass uses the same client, to show that a failed load keeps failing requests
        // with a reason and does not leave them waiting.
        for (int vez = 0; vez < 2; ++vez) {
            const auto r = esperar(cliente.enviar(pedidoDe(servidor, QStringLiteral("/a"))));
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.erro().tipo, ErroHTTP::Tipo::outro);
            EXPECT_FALSE(r.erro().detalhe.isEmpty());
        }
        EXPECT_FALSE(cliente.carregar());
        EXPECT_FALSE(cliente.motivo().isEmpty());
    }
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

TEST(ClienteHTTPModulo, ARequestOfAClientGoneBeforeItsTurnEndsCancelled)
{
    ServidorHTTPTeste servidor;
    auto cliente = std::make_unique<ClienteHTTPModulo>(QStringLiteral(DOVA_MODULO_REDE));
    const TarefaHTTP tarefa = cliente->enviar(pedidoDe(servidor, QStringLiteral("/a")));
    // No turn has run since enviar(), so the request has not started. Its task outlives the client
    // and must still end, otherwise the wait below would have nothing to finish it.
    cliente.reset();
    const auto r = esperar(tarefa);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().tipo, ErroHTTP::Tipo::cancelado);
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

} // namespace
