#pragma once

#include "Store/CarteiraStore.h"

#include <functional>

class QObject;

// The order in which the program comes up once the store exists (the
// keychain was read before), and the clean-up of every sign-out.
namespace Arranque {

struct Passos {
    // Now, in this order.
    std::function<void()> aplicarAparencia;
    std::function<void()> instalarBandeja;
    // Then, on the next turn of the event loop, in this order: the
    // automatic refresh, the window lock, the alert centre (which from then
    // on evaluates every alert list the store publishes), the sign-out
    // callback, the incomplete-profile callback (all before the first load
    // starts, so what it brings is already handled).
    std::function<void()> iniciarAtualizacao;
    std::function<void()> iniciarBloqueio;
    std::function<void()> iniciarCentral;
    std::function<void()> ligarDesconexao;
    std::function<void()> ligarPerfil;
    // The first full load; the introduction waits for its end, whatever its
    // outcome, and shows unless it was completed before.
    std::function<TarefaStore<Vazio>()> carregar;
    std::function<bool()> introducaoConcluida;
    std::function<void()> mostrarIntroducao;
};

// Runs the start-up. Returns after the first two steps; the rest runs from
// the event loop while `contexto` lives.
void executar(Passos passos, QObject* contexto);

} // namespace Arranque
