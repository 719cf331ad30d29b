/*
 * Runs the Qt-based HTTP client against a local server and fixes the line between an answer and an
 * error. Any status, redirects included, is an answer with its body; timeouts, cancellations, lost
 * connections, oversized bodies and bodies that do not decode are errors, each with its tipo. Each
 * test sets the server's reply for a method and path, sends a request, waits with esperar, and
 * then looks at the result or at what the server recorded.
 */
#include "Comprimir.h"
#include "Esperar.h"
#include "Rede/ClienteHTTPQt.h"
#include "ServidorHTTPTeste.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// Each test gets a new server and client, so recorded requests and counts start from nothing. The
// server is declared first and so destroyed last, which keeps it alive while the client goes away.
class ClienteHTTPTest : public ::testing::Test {
protected:
    PedidoHTTP pedido(const QByteArray& metodo, const QString& caminho) const
    {
        PedidoHTTP p;
        p.url = servidor.base().resolved(QUrl(caminho));
        p.metodo = metodo;
        // Bounds the wait, so a request that hangs ends as an error and does not stall the run.
        p.tempo = std::chrono::seconds(10);
        return p;
    }

    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
};

TEST_F(ClienteHTTPTest, AnyStatusIsANormalAnswerWithItsBody)
{
    for (int status : { 200, 204, 401, 404, 500 }) {
        SCOPED_TRACE(status);
        // HTTP allows no body on a 204, so that status is expected to arrive with an empty one.
        const QByteArray corpo = status == 204 ? QByteArray() : R"({"s":)" + QByteArray::number(status) + "}";
        servidor.responder("GET", QStringLiteral("/s"), RespostaTeste::json(status, corpo));
        const auto r = esperar(cliente.enviar(pedido("GET", QStringLiteral("/s"))));
        ASSERT_TRUE(r.ok()) << r.erro().detalhe.toStdString();
        EXPECT_EQ(r->status, status);
        EXPECT_EQ(r->corpo, corpo);
    }
}

TEST_F(ClienteHTTPTest, EveryMethodCarriesItsHeadersAndBody)
{
    struct Caso {
        QByteArray metodo;
        std::optional<QByteArray> corpo;
    };
    // POST appears with an empty body as well as a full one, and DELETE with and without a body,
    // since these are the combinations a client may treat specially.
    const std::vector<Caso> casos = {
        { "GET", std::nullopt },
        { "POST", QByteArray(R"({"a":1})") },
        { "POST", QByteArray() },
        { "PUT", QByteArray(R"({"b":2})") },
        { "PATCH", QByteArray(R"({"c":3})") },
        { "DELETE", QByteArray(R"({"ticker":"PETR4"})") },
        { "DELETE", std::nullopt },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo.toStdString());
        servidor.responder(c.metodo, QStringLiteral("/eco"), RespostaTeste::json(200, "{}"));
        PedidoHTTP p = pedido(c.metodo, QStringLiteral("/eco?x=1&y=a%20b"));
        p.cabecalho("X-Teste", "sim");
        p.corpo = c.corpo;
        // Counted before sending, so that exactly one new request is proved and last() is sure to
        // be the one from this row.
        const int antes = int(servidor.pedidos().size());
        const auto r = esperar(cliente.enviar(p));
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(servidor.pedidos().size(), antes + 1);
        const PedidoGravado& visto = servidor.pedidos().last();
        EXPECT_EQ(visto.metodo, c.metodo);
        EXPECT_EQ(visto.caminho, QStringLiteral("/eco"));
        // The query is sent as a%20b and must arrive as one decoded space: encoding the percent
        // sign again would give a%20b here.
        EXPECT_EQ(visto.item(QStringLiteral("y")), QStringLiteral("a b"));
        EXPECT_EQ(visto.cabecalho("x-teste"), "sim");
        // At the server an absent body and an empty one look the same, so both are compared with
        // an empty array.
        EXPECT_EQ(visto.corpo, c.corpo.value_or(QByteArray()));
    }
}

TEST_F(ClienteHTTPTest, ATimeOutIsToldFromACancellation)
{
    RespostaTeste lenta = RespostaTeste::json(200, "{}");
    // The reply is set for 5 seconds and the request gives up after 150 ms, a margin wide enough
    // for a slow machine.
    lenta.atrasoMs = 5000;
    servidor.responder("GET", QStringLiteral("/lenta"), lenta);
    PedidoHTTP p = pedido("GET", QStringLiteral("/lenta"));
    p.tempo = std::chrono::milliseconds(150);
    const auto esgotada = esperar(cliente.enviar(p));
    ASSERT_FALSE(esgotada.ok());
    EXPECT_EQ(esgotada.erro().tipo, ErroHTTP::Tipo::tempoEsgotado);

    RespostaTeste retida = RespostaTeste::json(200, "{}");
    retida.retida = true;
    servidor.responder("GET", QStringLiteral("/retida"), retida);
    auto tarefa = cliente.enviar(pedido("GET", QStringLiteral("/retida")));
    // Cancelling only once the server holds the request makes sure that it is one in flight, not
    // one still unsent.
    ASSERT_TRUE(esperarAte([&] { return servidor.retidas() == 1; }));
    tarefa.cancelar();
    // The task is finished as soon as cancelar() returns; no turn of the event loop is needed in
    // between.
    ASSERT_TRUE(tarefa.concluida());
    EXPECT_EQ(tarefa.resultado()->erro().tipo, ErroHTTP::Tipo::cancelado);
}

TEST_F(ClienteHTTPTest, TransportFailuresAreErrorsNotAnswers)
{
    // A port where nothing listens: bound once, then freed.
    QTcpServer livre;
    // Port 0 lets the system choose a free port, whose number is read before the socket is closed.
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = livre.serverPort();
    livre.close();
    PedidoHTTP recusado;
    recusado.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(porta));
    const auto r1 = esperar(cliente.enviar(recusado));
    ASSERT_FALSE(r1.ok());
    EXPECT_EQ(r1.erro().tipo, ErroHTTP::Tipo::semConexao);

    RespostaTeste fecha;
    // A connection closed by the server and a refused one end in the same tipo, so a caller cannot
    // tell them apart by it.
    fecha.fechar = true;
    servidor.responder("GET", QStringLiteral("/fecha"), fecha);
    const auto r2 = esperar(cliente.enviar(pedido("GET", QStringLiteral("/fecha"))));
    ASSERT_FALSE(r2.ok());
    EXPECT_EQ(r2.erro().tipo, ErroHTTP::Tipo::semConexao);
}

TEST_F(ClienteHTTPTest, AnAnswerPastTheSizeLimitIsRefused)
{
    servidor.responder(
        "GET", QStringLiteral("/grande"), RespostaTeste::texto(200, QByteArray(64 * 1024, 'x')));
    PedidoHTTP p = pedido("GET", QStringLiteral("/grande"));
    // The body is 64 KiB against a limit of 1 KiB, and the outcome is an error, not the first 1024
    // bytes.
    p.limiteResposta = 1024;
    const auto r = esperar(cliente.enviar(p));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().tipo, ErroHTTP::Tipo::grandeDemais);
}

TEST_F(ClienteHTTPTest, ARedirectIsAnAnswerAndNothingReachesTheOtherHost)
{
    ServidorHTTPTeste outro(QHostAddress(QStringLiteral("127.0.0.2")));
    const QByteArray destino = outro.base().resolved(QUrl(QStringLiteral("/recebe"))).toEncoded();
    // The destination would answer both methods. A redirect that was followed would thus succeed
    // quietly, and the empty record at the end is what proves that none was.
    outro.responder("POST", QStringLiteral("/recebe"), RespostaTeste::json(200, "{}"));
    outro.responder("GET", QStringLiteral("/recebe"), RespostaTeste::json(200, "{}"));

    // 307 and 308 keep the method and body, while clients commonly turn a POST into a GET on 301
    // to 303, so both methods are tried with each status.
    for (int status : { 301, 302, 303, 307, 308 }) {
        for (const QByteArray metodo : { "POST", "GET" }) {
            SCOPED_TRACE(std::to_string(status) + " " + metodo.toStdString());
            RespostaTeste desvio = RespostaTeste::texto(status, "moved");
            desvio.cabecalhos.append(std::pair<QByteArray, QByteArray>("Location", destino));
            servidor.responder(metodo, QStringLiteral("/entrar"), desvio);
            PedidoHTTP p = pedido(metodo, QStringLiteral("/entrar"));
            // The headers and the password in the body are what a followed redirect could carry to
            // another host.
            p.cabecalho("Authorization", "Bearer segredo");
            p.cabecalho("apikey", "chave-publica");
            if (metodo == "POST")
                p.corpo = QByteArray(R"({"password":"senha"})");
            const auto r = esperar(cliente.enviar(p));
            ASSERT_TRUE(r.ok()) << r.erro().detalhe.toStdString();
            EXPECT_EQ(r->status, status);
            EXPECT_EQ(r->corpo, "moved");
            // ok() tells that an answer came, sucesso() judges its status: a redirect is the first
            // without being the second.
            EXPECT_FALSE(r->sucesso());
        }
    }
    // Five statuses for each method make five requests each, so none was repeated on the way.
    EXPECT_EQ(servidor.contagem("POST", QStringLiteral("/entrar")), 5);
    EXPECT_EQ(servidor.contagem("GET", QStringLiteral("/entrar")), 5);
    EXPECT_TRUE(outro.pedidos().isEmpty());
}

// Only labels the body and compresses nothing: the caller passes bytes already encoded, or, to
// provoke an error, bytes that do not match the label.
RespostaTeste comprimida(const QByteArray& corpo, const QByteArray& codificacao = "gzip")
{
    RespostaTeste r = RespostaTeste::json(200, corpo);
    r.cabecalhos.append(std::pair<QByteArray, QByteArray>("Content-Encoding", codificacao));
    return r;
}

TEST_F(ClienteHTTPTest, AnAnswerThatDoesNotDecompressIsAnErrorNotAnEmptySuccess)
{
    servidor.responder("GET", QStringLiteral("/ok"), comprimida(gzip(R"({"ok":true})")));
    const auto ok = esperar(cliente.enviar(pedido("GET", QStringLiteral("/ok"))));
    ASSERT_TRUE(ok.ok()) << ok.erro().detalhe.toStdString();
    EXPECT_EQ(ok->corpo, R"({"ok":true})");

    servidor.responder("GET", QStringLiteral("/estragada"), comprimida("this is not gzip, only text"));
    const auto estragada = esperar(cliente.enviar(pedido("GET", QStringLiteral("/estragada"))));
    // The message may read the answer because it is built only when the check fails, which is when
    // there is an answer.
    ASSERT_FALSE(estragada.ok()) << "status " << estragada->status << ", " << estragada->corpo.size()
                                 << " bytes";
    EXPECT_EQ(estragada.erro().tipo, ErroHTTP::Tipo::respostaInvalida);

    // A bomb: 24 MiB of zeros in about 24 KB, refused by the decompressor
    // before the size limit of the request is reached.
    servidor.responder("GET", QStringLiteral("/bomba"), comprimida(gzip(QByteArray(24 * 1024 * 1024, '\0'))));
    PedidoHTTP bomba = pedido("GET", QStringLiteral("/bomba"));
    // Kept well above the 24 MiB of the body, so that a refusal cannot come from this limit; the
    // tipo below confirms it.
    bomba.limiteResposta = 64LL * 1024 * 1024;
    const auto r = esperar(cliente.enviar(bomba));
    ASSERT_FALSE(r.ok()) << "status " << r->status << ", " << r->corpo.size() << " bytes";
    EXPECT_EQ(r.erro().tipo, ErroHTTP::Tipo::respostaInvalida);
}

// A compressed body is an answer only when its stream is whole and valid:
// one cut short, without its trailer or with junk after it is a transport
// error, not a 200 with whatever part of it decoded.
TEST_F(ClienteHTTPTest, OnlyAWholeValidCompressedBodyIsAnAnswer)
{
    const QByteArray json = R"({"ativos":[{"ticker":"PETR4","qtd":100}],"total":3456.78})";
    const QByteArray gz = gzip(json);
    struct Caso {
        const char* nome;
        QByteArray codificacao;
        QByteArray corpo;
        std::optional<QByteArray> lido; // none: a transport error
    };
    // With zlib, 15 window bits give the wrapped form of deflate and -15 the raw one, and both
    // travel under the same name. Gzip members in a row are one valid body, which is why two
    // halves give the whole JSON. The gzip trailer is 8 bytes of checksum and length: without it
    // the data would decode in full, yet nothing would vouch for it. The last row has a readable
    // body but an encoding the client does not accept.
    const std::vector<Caso> casos = {
        { "gzip", "gzip", gz, json },
        { "gzip, upper case", "GZIP", gz, json },
        { "two gzip members", "gzip", gzip(json.left(20)) + gzip(json.mid(20)), json },
        { "deflate, zlib-wrapped", "deflate", comprimir(json, 15), json },
        { "deflate, raw", "deflate", comprimir(json, -15), json },
        { "identity", "identity", json, json },
        { "gzip cut in half", "gzip", gz.left(gz.size() / 2), std::nullopt },
        { "gzip without its trailer", "gzip", gz.left(gz.size() - 8), std::nullopt },
        { "gzip with junk after it", "gzip", gz + "junk", std::nullopt },
        { "deflate, junk", "deflate", "this is not deflate at all", std::nullopt },
        { "deflate with junk after it", "deflate", comprimir(json, 15) + "junk", std::nullopt },
        { "deflate cut short", "deflate", comprimir(json, 15).chopped(6), std::nullopt },
        { "an encoding never asked for", "br", json, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.responder("GET", QStringLiteral("/c"), comprimida(c.corpo, c.codificacao));
        const auto r = esperar(cliente.enviar(pedido("GET", QStringLiteral("/c"))));
        if (c.lido) {
            ASSERT_TRUE(r.ok()) << r.erro().detalhe.toStdString();
            EXPECT_EQ(r->corpo, *c.lido);
        } else {
            ASSERT_FALSE(r.ok()) << "status " << r->status << ", " << r->corpo.size() << " bytes";
            EXPECT_EQ(r.erro().tipo, ErroHTTP::Tipo::respostaInvalida);
        }
    }
}

TEST_F(ClienteHTTPTest, TheSizeLimitCountsDecompressedBytes)
{
    // 256 KiB of one repeated letter compress to far below the 64 KiB limit, so a client that
    // counted the bytes received would let this through.
    const QByteArray grande(256 * 1024, 'x');
    servidor.responder("GET", QStringLiteral("/grande"), comprimida(gzip(grande)));
    PedidoHTTP p = pedido("GET", QStringLiteral("/grande"));
    p.limiteResposta = 64 * 1024; // the compressed body is far smaller
    const auto r = esperar(cliente.enviar(p));
    ASSERT_FALSE(r.ok()) << "status " << r->status << ", " << r->corpo.size() << " bytes";
    EXPECT_EQ(r.erro().tipo, ErroHTTP::Tipo::grandeDemais);

    // The limit is inclusive: 262144 bytes pass under a limit of 262144. Only p changes, and the
    // server's reply stays as it was.
    p.limiteResposta = 256 * 1024; // exactly the decompressed size
    const auto cabe = esperar(cliente.enviar(p));
    ASSERT_TRUE(cabe.ok()) << cabe.erro().detalhe.toStdString();
    EXPECT_EQ(cabe->corpo, grande);
}

} // namespace
