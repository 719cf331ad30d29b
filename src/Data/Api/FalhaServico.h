#pragma once

#include "Base/Json.h"
#include "Base/Tarefa.h"
#include "Importacao/Importacao.h"
#include "Registros/ApiErro.h"
#include "Rede/ClienteHTTP.h"
#include "Conta/ContaErro.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <variant>

// A sample file of the demo that could not be read, named without ".json".
struct CarteiraServiceError {
    enum class Caso { fixtureAusente };

    Caso caso = Caso::fixtureAusente;
    QString nome;

    static CarteiraServiceError fixtureAusente(QString nome)
    {
        return { Caso::fixtureAusente, std::move(nome) };
    }
    bool operator==(const CarteiraServiceError&) const = default;
};

// Why an operation of the portfolio service failed. Each cause keeps its own
// value, unchanged from where it arose, so the store can tell a missing
// session, a cancellation or a refused request from the rest.
struct FalhaServico {
    std::variant<ApiErro, // the API refused the request (or a local check standing in for it)
        ContaErro, // the account service: no session, a refused refresh …
        ErroHTTP, // the transport: no network, time-out, cancellation
        Json::Erro, // an answer that did not decode, or a body that could not be written
        ErroImportacao, // a statement import or plan
        CarteiraServiceError> // the demo's own
        causa;

    FalhaServico(ApiErro e) : causa(std::move(e)) { }
    FalhaServico(ContaErro e) : causa(std::move(e)) { }
    FalhaServico(ContaErro::Caso c) : causa(ContaErro::de(c)) { }
    FalhaServico(ErroHTTP e) : causa(std::move(e)) { }
    FalhaServico(Json::Erro e) : causa(std::move(e)) { }
    FalhaServico(ErroImportacao e) : causa(std::move(e)) { }
    FalhaServico(CarteiraServiceError e) : causa(std::move(e)) { }
    // The account service's failure, its cause kept as it came.
    FalhaServico(const FalhaConta& f);

    static FalhaServico cancelamento() { return ErroHTTP::cancelamento(); }

    const ApiErro* api() const { return std::get_if<ApiErro>(&causa); }
    const ContaErro* conta() const { return std::get_if<ContaErro>(&causa); }
    const ErroHTTP* transporte() const { return std::get_if<ErroHTTP>(&causa); }
    const Json::Erro* leitura() const { return std::get_if<Json::Erro>(&causa); }
    const ErroImportacao* importacao() const { return std::get_if<ErroImportacao>(&causa); }
    const CarteiraServiceError* demonstracao() const { return std::get_if<CarteiraServiceError>(&causa); }

    // The account service found no session: the caller signs out.
    bool semSessao() const { return conta() && conta()->caso == ContaErro::Caso::semSessao; }
    bool cancelada() const { return transporte() && transporte()->tipo == ErroHTTP::Tipo::cancelado; }
    // An `ApiErro.http` whose status is one of these.
    bool ehStatus(std::initializer_list<int> status) const;

    // The one line the user reads.
    QString descricao() const;

    bool operator==(const FalhaServico&) const = default;
};

// Every operation of the portfolio service answers with one of these.
template <class T> using TarefaServico = Tarefa<T, FalhaServico>;

// A task that has already ended with `r`.
template <class T> TarefaServico<T> servicoPronto(Resultado<T, FalhaServico> r)
{
    return TarefaServico<T>::pronta(std::move(r));
}
