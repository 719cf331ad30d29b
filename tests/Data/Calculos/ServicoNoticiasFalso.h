#pragma once

#include "ServicoNulo.h"

#include <QList>

#include <utility>

// A portfolio service whose news answers the test releases one by one. Every
// other operation ends at once as cancelled.
class ServicoNoticiasFalso final : public ServicoNulo {
public:
    struct Pedido {
        FiltroNoticias filtro;
        Promessa<NoticiasResposta, FalhaServico> promessa;
    };

    // The news requests in the order they were made.
    QList<Pedido> pedidos;

    qsizetype quantos() const { return pedidos.size(); }
    const FiltroNoticias& filtro(qsizetype i) const { return pedidos.at(i).filtro; }
    void responder(qsizetype i, NoticiasResposta r) const { pedidos.at(i).promessa.cumprir(std::move(r)); }
    void falhar(qsizetype i) const
    {
        pedidos.at(i).promessa.cumprir(falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt))));
    }

    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias& filtro) override
    {
        pedidos.append({ filtro, {} });
        return pedidos.last().promessa.tarefa();
    }
    using ServicoNulo::noticias;
};
