#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

// The signed-in session handed out by the authentication service.
// Never print, log or show the two tokens.
struct Sessao {
    QString tokenAcesso;    // JSON Web Token sent as the bearer token
    QString tokenRenovacao; // exchanged once for a new session
    QDateTime expiraEm;     // when the access token stops being valid (UTC)
    std::optional<QString> usuarioID;
    std::optional<QString> email;

    bool operator==(const Sessao&) const = default;

    // The account it belongs to: "id:<user id>", else "email:<e-mail in
    // lower case>"; empty when it names neither, and then it is no account's.
    QString conta() const;

    // Stored form: one UTF-8 JSON object with the field names as keys and
    // "expiraEm" in seconds since 2001-01-01 00:00:00 UTC.
    QByteArray formaGuardada() const;
    // Empty when a required key is missing or of another type.
    static std::optional<Sessao> daFormaGuardada(const QByteArray& bytes);

    // Names of the sign-in providers recorded in an access token's
    // "app_metadata"; empty for any token that does not read.
    static QSet<QString> provedores(const QString& token);
};
