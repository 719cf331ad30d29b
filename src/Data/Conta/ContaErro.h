#pragma once

#include "Rede/ClienteHTTP.h"
#include "Conta/Sessao.h"

#include <QString>

#include <optional>
#include <variant>

// An error of the account service, with the text the user sees.
struct ContaErro {
    enum class Caso {
        servidor, // status and the server's own message, when it sent one
        semSessao,
        credenciaisInvalidas,
        emailNaoConfirmado,
        contaJaExiste,
        senhaFraca,
        emailInvalido,
        respostaInvalida,
    };

    Caso caso = Caso::respostaInvalida;
    int status = 0;                  // servidor only
    std::optional<QString> mensagem; // servidor only

    static ContaErro servidor(int status, std::optional<QString> mensagem = std::nullopt)
    {
        return {Caso::servidor, status, std::move(mensagem)};
    }
    static ContaErro de(Caso caso) { return {caso, 0, std::nullopt}; }

    QString descricao() const;

    bool operator==(const ContaErro&) const = default;
};

// The system's web browser would not open the provider's sign-in page.
struct ErroNavegador {
    QString descricao() const;
    bool operator==(const ErroNavegador&) const = default;
};

// Why an account operation failed: the service's own error, or the
// transport's unchanged (a cancellation is the transport's `cancelado`).
struct FalhaConta {
    std::variant<ContaErro, ErroHTTP, ErroNavegador> causa;

    FalhaConta(ContaErro e = {}) : causa(std::move(e)) {}
    FalhaConta(ContaErro::Caso c) : causa(ContaErro::de(c)) {}
    FalhaConta(ErroHTTP e) : causa(std::move(e)) {}
    FalhaConta(ErroNavegador e) : causa(e) {}

    static FalhaConta cancelamento() { return ErroHTTP::cancelamento(); }

    const ContaErro* conta() const { return std::get_if<ContaErro>(&causa); }
    const ErroHTTP* transporte() const { return std::get_if<ErroHTTP>(&causa); }
    bool eh(ContaErro::Caso c) const { return conta() && conta()->caso == c; }
    bool cancelada() const { return transporte() && transporte()->tipo == ErroHTTP::Tipo::cancelado; }

    QString descricao() const;

    bool operator==(const FalhaConta&) const = default;
};

// The outcome of a sign-up.
struct ResultadoCadastro {
    // Present: the account was created and signed in, the session stored.
    // Absent: it waits for the confirmation link sent by e-mail.
    std::optional<Sessao> sessao;

    bool entrou() const { return sessao.has_value(); }
    bool operator==(const ResultadoCadastro&) const = default;
};
