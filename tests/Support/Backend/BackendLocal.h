#pragma once

#include "Conta.h"

#include "Base/Relogio.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class ServidorHTTPTeste;
struct PedidoGravado;
struct RespostaTeste;

namespace Backend {

// The maker's API, the hosted authentication service and its one table,
// served on 127.0.0.1 for tests and for the program under test: every
// operation the API client and the account service use, over plain HTTP,
// with accounts whose data the writes change.
//
// Authentication: e-mail and password, refresh-token (rotated at each use; a
// used one is refused) and PKCE grants; sign-up (signed in at once, or
// waiting for the e-mail's confirmation when asked); recovery; logout, which
// ends the session's tokens. The authorize page answers with a redirect to
// the callback address carrying a code. Every request to the hosted service
// needs the publishable key; every API request a live access token.
class BackendLocal final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackendLocal)

public:
    struct Opcoes {
        Parametros conta; // the generated account; its e-mail signs in
        std::optional<Conta> pronta; // an account made beforehand, used in place of generating one
        QString senha = QStringLiteral("senha-de-teste-1");
        QString chave; // the publishable key; empty: the build's
        qint64 validadeSegundos = 3600; // of an access token
        bool confirmarEmail = false; // a sign-up waits for the confirmation
        Relogio relogio; // the accounts' "now"; empty: the machine's clock
        // A hostile server: every text the API's answers show (names, titles,
        // sources, bodies, tags, notes, the profile) this many characters
        // long, with no space in the added run; `codigosLongos` makes
        // tickers, classes and kinds long too (2,000 characters at most: they
        // repeat through every series). 0: as the account holds them.
        qsizetype textosLongos = 0;
        bool codigosLongos = false;
    };

    // A JSON answer with its texts made `n` characters long, as above.
    static QJsonValue alongado(const QJsonValue& valor, qsizetype n, bool codigos);

    explicit BackendLocal(Opcoes opcoes, QObject* pai = nullptr);
    ~BackendLocal() override;

    // http://127.0.0.1:<port>, the base of both services.
    QUrl base() const;

    // The account of an e-mail (the generated one, or one signed up).
    Conta* conta(const QString& email);
    const Conta* conta(const QString& email) const;
    const QString& emailPrincipal() const { return m_opcoes.conta.email; }
    const QString& senha() const { return m_opcoes.senha; }
    const QString& chave() const { return m_chave; }

    // Every access token given so far stops working (the next request gets
    // a 401 and must refresh).
    void expirarTokens();
    // Sessions live: access tokens that still work.
    int sessoesAtivas() const;
    // Requests served, by "METHOD /path".
    int pedidos(const QString& rota) const;
    // Password-recovery requests received, by e-mail.
    const QStringList& recuperacoes() const { return m_recuperacoes; }

    ServidorHTTPTeste& servidor() { return *m_servidor; }

private:
    struct Usuario {
        QString id;
        QString email;
        QString senha;
        bool confirmado = true;
        std::shared_ptr<Conta> conta;
    };
    struct Token {
        QString usuario;
        QDateTime expira;
        QString renovacao; // the refresh token issued with it
    };
    struct CodigoPkce {
        QString desafio;
        QString usuario;
    };

    void rotear();
    QDateTime agora() const;
    RespostaTeste token(const PedidoGravado& p);
    RespostaTeste cadastro(const PedidoGravado& p);
    RespostaTeste autorizar(const PedidoGravado& p);
    RespostaTeste sessao(const QString& usuario);
    Usuario* usuarioDoToken(const PedidoGravado& p);
    bool chaveValida(const PedidoGravado& p) const;
    void api(const QByteArray& metodo, const QString& caminho,
        std::function<RespostaTeste(Conta&, const PedidoGravado&)> resposta);

    Opcoes m_opcoes;
    QString m_chave;
    std::unique_ptr<ServidorHTTPTeste> m_servidor;
    QHash<QString, Usuario> m_usuarios; // by e-mail, lower case
    QHash<QString, Token> m_acessos;
    QHash<QString, QString> m_renovacoes; // refresh token → user id
    QHash<QString, CodigoPkce> m_codigos;
    QStringList m_recuperacoes;
    qint64 m_contador = 0;
};

} // namespace Backend
