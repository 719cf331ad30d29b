#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// Where the two remote services are and which publishable key the hosted
// backend expects. Immutable; compared field by field.
struct Ambiente {
    QUrl api;      // the maker's portfolio API: scheme and host
    QUrl supabase; // the hosted backend: auth under auth/v1/, one table under rest/v1/
    QString chave; // publishable key, sent as "apikey" to the hosted backend

    bool operator==(const Ambiente&) const = default;

    // The build's environment, made once on first use. Stops the program when
    // the build carries an address that is no valid URL.
    static const Ambiente& producao();

    // A local backend for the program under test: both services at one
    // address "http://127.0.0.1:<port>" (no path, query or user), the build's
    // key. Nothing for any other address. Only a test build of the program
    // asks for it.
    static std::optional<Ambiente> local(const QString& endereco);

    // The web page a new account's confirmation link leads to (a build setting).
    static QUrl paginaConfirmacao();

    // Name of the hosted backend for per-backend things (keychain account,
    // snapshot file): its host, percent-encoded, or the URL's whole text when
    // it has no host.
    QString nomeDoHost() const;
};

// URL building shared by the account service and the API client.
namespace EnderecoURL {

// Appends path segments (each may hold "/") to a base, one "/" between them.
QUrl anexar(const QUrl& base, const QString& caminho);

// Sets the query from items in order; names and values are percent-encoded so
// that any standard query parser reads them back unchanged. No items: no "?".
QUrl comConsulta(QUrl url, const QList<std::pair<QString, QString>>& itens);

} // namespace EnderecoURL
