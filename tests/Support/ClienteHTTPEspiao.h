#pragma once

#include "Rede/ClienteHTTP.h"

#include <QList>

#include <chrono>
#include <optional>

// A transport in front of another that keeps every request handed to it, as
// the caller built it (headers, time-out), and counts the outcomes passed back.
class ClienteHTTPEspiao final : public ClienteHTTP {
public:
    explicit ClienteHTTPEspiao(ClienteHTTP& real) : m_real(real) { }

    TarefaHTTP enviar(const PedidoHTTP& pedido) override;

    // The requests as the caller built them, in order.
    const QList<PedidoHTTP>& pedidos() const { return m_pedidos; }
    // Outcomes handed back to the caller so far (answers and failures).
    int concluidos() const { return m_concluidos; }

    // When set, requests go out with this time-out instead of their own, so a
    // time-out can be shown without waiting for the real one.
    std::optional<std::chrono::milliseconds> tempoReal;

private:
    ClienteHTTP& m_real;
    QList<PedidoHTTP> m_pedidos;
    int m_concluidos = 0;
};
