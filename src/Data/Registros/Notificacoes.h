/*
 * Describes the unread-news answer as plain records, each with one key list that a visitor walks.
 */
#pragma once

#include "Base/Json.h"

#include <QList>
#include <QString>

#include <optional>

// The user's unread news notifications.
struct NotificacoesResposta {
    struct Notificacao {
        Json::TextoOuNumero id;
        std::optional<Json::TextoOuNumero> artigo_id;
        std::optional<QString> ticker;

        bool operator==(const Notificacao&) const = default;

        // `S` is deduced as const when the record is only being written out, so the same list
        // serves reading and writing and the keys cannot drift apart.
        template <class S, class V> static void campos(S& s, V& v)
        {
            v("id", s.id);
            v("artigo_id", s.artigo_id);
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
        }
    };

    QList<Notificacao> notificacoes; // read as a whole: one bad item fails the answer

    bool operator==(const NotificacoesResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v) { v("notificacoes", s.notificacoes); }
};
