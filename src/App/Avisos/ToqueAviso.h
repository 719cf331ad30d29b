#pragma once

#include "Api/Avisos.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

// A clicked alert notification: the alert's id and where its route leads.
// The notification carries the route as a map of texts ("aviso_id",
// "destino", "ticker", "evento_id", "artigo_id", "card", "ativo_id"), made
// from the alert and read back when the user clicks.
struct ToqueAviso {
    std::optional<QString> avisoId;
    AvisoConta::Rota rota;

    bool operator==(const ToqueAviso&) const = default;

    // The map a notification of this alert carries. "aviso_id" and "destino"
    // are always there ("inicio" without a route or a known destination);
    // the route's other members only when present.
    static QMap<QString, QString> userInfo(const AvisoConta& aviso);

    // Reads a notification's map: a member counts only when it is a
    // non-empty text, anything else is absent.
    static ToqueAviso deUserInfo(const QVariantMap& userInfo);
    static ToqueAviso deUserInfo(const QMap<QString, QString>& userInfo);
};
