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
        v("nome", s.nome);
        v("email_contato", s.email_contato);
        v("telefone", s.telefone);
        v("email_login", s.email_login);
        v("plano", s.plano);
    }

    // The first word of the name, split at plain spaces only.
    std::optional<QString> primeiroNome() const;
};
