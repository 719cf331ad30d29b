#pragma once

#include "Base/Json.h"

#include <QString>

#include <optional>

// The user's account profile.
struct PerfilConta {
    std::optional<QString> nome;
    std::optional<QString> email_contato; // where replies and account notices go
    std::optional<QString> telefone;
    std::optional<QString> email_login;
    std::optional<QString> plano;

    bool operator==(const PerfilConta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.texto("nome", s.nome, Texto::Limite::nome);
        v.texto("email_contato", s.email_contato, Texto::Limite::titulo);
        v.texto("telefone", s.telefone, Texto::Limite::codigo);
        v.texto("email_login", s.email_login, Texto::Limite::titulo);
        v.texto("plano", s.plano, Texto::Limite::nome);
    }

    // The first word of the name, split at plain spaces only.
    std::optional<QString> primeiroNome() const;
};
