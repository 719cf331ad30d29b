#pragma once

#include "Base/Tarefa.h"

#include <gtest/gtest.h>

#include <functional>

// Runs the event loop until `condicao` holds. The limit only keeps a broken
// test from hanging; no test measures time with it.
bool esperarAte(const std::function<bool()>& condicao, int limiteMs = 15000);

// Runs the event loop for what is already queued (posted calls, signals).
void passarEventos();

// Runs the event loop until the task ends and gives its outcome.
template <class T, class E>
Resultado<T, E> esperar(const Tarefa<T, E>& tarefa, int limiteMs = 15000)
{
    if (!esperarAte([&] { return tarefa.concluida(); }, limiteMs)) {
        ADD_FAILURE() << "the task did not end";
        return falha(E::cancelamento());
    }
    return *tarefa.resultado();
}
