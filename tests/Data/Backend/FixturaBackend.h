#pragma once

#include "BackendLocal.h"
#include "Esperar.h"

#include "Api/ApiCarteiraService.h"
#include "Base/Fuso.h"
#include "Conta/ContaService.h"
#include "Conta/GuardaSessao.h"
#include "Rede/ClienteHTTPQt.h"

#include <gtest/gtest.h>

#include <memory>

// The generated account, made once for the whole test program: "now" is a
// Tuesday afternoon of March 2026 in São Paulo, so five years of history
// hold interest on equity paid at both withholding rates.
inline const Backend::Conta& contaGerada()
{
    static const Backend::Conta conta = [] {
        Backend::Parametros p;
        p.agora = QDateTime(QDate(2026, 3, 10), QTime(15, 0), Fuso::saoPaulo());
        return Backend::Conta::gerada(p);
    }();
    return conta;
}

// A backend of its own for each test, over a copy of the generated account,
// and the real account service and API client against it (the session in
// memory instead of the keychain).
class FixturaBackend : public ::testing::Test {
protected:
    explicit FixturaBackend(Backend::BackendLocal::Opcoes opcoes = {})
    {
        if (!opcoes.pronta)
            opcoes.pronta = contaGerada();
        opcoes.conta.agora = contaGerada().agora();
        const QDateTime agora = contaGerada().agora();
        opcoes.relogio = [agora] { return agora; };
        backend = std::make_unique<Backend::BackendLocal>(std::move(opcoes));
        conta = std::make_unique<ContaService>(ambiente(), http, std::make_unique<GuardaSessaoMemoria>());
        api = std::make_shared<ApiCarteiraService>(*conta, http);
    }

    Ambiente ambiente() const { return Ambiente { backend->base(), backend->base(), backend->chave() }; }

    // Signs the generated account in; false (with the reason) when refused.
    ::testing::AssertionResult entrar()
    {
        const auto r = esperar(conta->entrar(backend->emailPrincipal(), backend->senha()));
        if (!r)
            return ::testing::AssertionFailure() << r.erro().descricao().toStdString();
        return ::testing::AssertionSuccess();
    }

    // The value of a service call, or a failed test.
    template <class T> T valor(const TarefaServico<T>& tarefa)
    {
        auto r = esperar(tarefa);
        if (!r) {
            ADD_FAILURE() << r.erro().descricao().toStdString();
            return T {};
        }
        return std::move(r).valor();
    }

    Backend::Conta& estado() { return *backend->conta(backend->emailPrincipal()); }

    std::unique_ptr<Backend::BackendLocal> backend;
    ClienteHTTPQt http;
    std::unique_ptr<ContaService> conta;
    std::shared_ptr<ApiCarteiraService> api;
};
