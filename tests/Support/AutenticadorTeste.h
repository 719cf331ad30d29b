#pragma once

#include "Store/AutenticacaoDono.h"

#include <optional>

// Proves the owner when the test says so; `aberto` false stands for a
// system that cannot check the owner at all.
class AutenticadorTeste final : public AutenticadorDono {
public:
    bool aberto = true;
    int pedidos = 0;
    std::optional<Promessa<Vazio, FalhaAutenticacao>> pendente;

    bool disponivel() const override { return aberto; }
    TarefaAutenticacao autenticar(const QString&) override
    {
        ++pedidos;
        pendente.emplace();
        return pendente->tarefa();
    }
    void aceitar()
    {
        auto p = *pendente;
        pendente.reset();
        p.cumprir(Vazio {});
    }
    void recusar()
    {
        auto p = *pendente;
        pendente.reset();
        p.cumprir(falha(FalhaAutenticacao::cancelamento()));
    }
};
