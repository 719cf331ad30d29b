#include "ClienteHTTPEspiao.h"

TarefaHTTP ClienteHTTPEspiao::enviar(const PedidoHTTP& pedido)
{
    m_pedidos.append(pedido);
    PedidoHTTP saida = pedido;
    if (tempoReal)
        saida.tempo = *tempoReal;
    // The caller's own continuations run right after this count, in the same turn.
    return m_real.enviar(saida).depois([this](const Resultado<RespostaHTTP, ErroHTTP>& r) {
        ++m_concluidos;
        return r;
    });
}
