#pragma once

#include "Base/Tarefa.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

// One prepared HTTP request. The caller fills every field.
struct PedidoHTTP {
    QUrl url;
    QByteArray metodo = "GET";
    QList<std::pair<QByteArray, QByteArray>> cabecalhos;
    std::optional<QByteArray> corpo; // sent as is, with any method
    // Idle time-out: the request fails when nothing moves for this long.
    std::chrono::milliseconds tempo{30'000};
    // Bodies beyond this size abort the request.
    qint64 limiteResposta = 32LL * 1024 * 1024;

    void cabecalho(const QByteArray& nome, const QByteArray& valor) { cabecalhos.append({nome, valor}); }
};

// The raw answer, whatever its status.
struct RespostaHTTP {
    int status = 0;
    QByteArray corpo;
    QList<std::pair<QByteArray, QByteArray>> cabecalhos;

    bool sucesso() const { return status >= 200 && status <= 299; }
};

// A request that got no HTTP answer.
struct ErroHTTP {
    enum class Tipo {
        tempoEsgotado,    // the time-out elapsed
        cancelado,        // the caller cancelled
        semConexao,       // host not found, refused, unreachable, network down
        seguranca,        // TLS failure
        respostaInvalida, // no HTTP status came back
        grandeDemais,     // the answer passed the size limit
        outro,
    };

    Tipo tipo = Tipo::outro;
    QString detalhe; // the transport's own words, for diagnostics only

    static ErroHTTP cancelamento() { return {Tipo::cancelado, {}}; }
    QString descricao() const;

    bool operator==(const ErroHTTP& o) const { return tipo == o.tipo; }
};

using TarefaHTTP = Tarefa<RespostaHTTP, ErroHTTP>;

// The one transport interface: sends one request and hands back the answer.
// A 3xx, 4xx or 5xx answer is a normal result; what a status means is the
// caller's business. Redirects are never followed, no retry, no logging.
class ClienteHTTP {
public:
    virtual ~ClienteHTTP() = default;
    virtual TarefaHTTP enviar(const PedidoHTTP& pedido) = 0;
};
