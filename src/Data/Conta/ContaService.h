#pragma once

#include "Base/Relogio.h"
#include "Rede/Ambiente.h"
#include "Rede/ClienteHTTP.h"
#include "Conta/ContaErro.h"
#include "Conta/GuardaSessao.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>

// The client of the hosted authentication service: signs in (password or a
// provider's PKCE code), signs up, keeps the session valid, signs out and
// asks for a password-reset e-mail. The only writer of the stored session.
//
// Lives on the UI thread. One token refresh at a time is shared by every
// caller that needs it. Every change of the signed-in account (a sign-in, a
// sign-out, a discarded session) starts a new session epoch: a refresh that
// began in an older epoch never stores its result, and its waiters are
// answered at once.
class ContaService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContaService)

public:
    using Itens = QList<std::pair<QString, QString>>;

    // `http` must outlive the service. Without `guarda`, the session lives in
    // the system keychain under the hosted backend's host name. Without
    // `agora`, the system clock.
    ContaService(Ambiente ambiente, ClienteHTTP& http, std::unique_ptr<GuardaSessao> guarda = nullptr,
                 Relogio agora = {}, QObject* pai = nullptr);
    ~ContaService() override;

    const Ambiente& ambiente() const { return m_ambiente; }
    ClienteHTTP& http() const { return m_http; }
    GuardaSessao& guarda() const { return *m_guarda; }

    // Reads the stored session into memory; call once at start-up before
    // `sessaoGuardada()`. Fails when no keychain answers (then no session).
    TarefaGuarda carregar();

    // The stored session; answers at once, from any thread.
    std::optional<Sessao> sessaoGuardada() const { return m_guarda->ler(); }

    // True while the session in use could not be kept in the keychain: it
    // lasts until the program quits.
    bool sessaoSomenteNestaExecucao() const { return m_somenteNestaExecucao; }

    Tarefa<Sessao, FalhaConta> entrar(const QString& email, const QString& senha);
    Tarefa<ResultadoCadastro, FalhaConta> criarConta(const QString& email, const QString& senha);
    // Exchanges a provider sign-in's authorization code and its PKCE verifier.
    Tarefa<Sessao, FalhaConta> entrarComCodigo(const QString& codigo, const QString& verificador);

    // The session to send: the stored one while at least 60 s remain, else
    // a refreshed one.
    Tarefa<Sessao, FalhaConta> sessaoValida();
    // Its access token.
    Tarefa<QString, FalhaConta> tokenValido();
    // A refreshed session keeps the account of the one it replaces when the
    // answer names none.
    Tarefa<Sessao, FalhaConta> renovar();

    // Deletes the stored session without a request. With `seTokenAcesso`,
    // only when the stored session still carries that access token (a caller
    // whose token was refused must not discard a newer sign-in).
    void descartarSessao(const std::optional<QString>& seTokenAcesso = std::nullopt);

    // Ends the session on the server when it can; always deletes it here.
    // Never fails.
    Tarefa<Vazio, FalhaConta> sair();

    Tarefa<Vazio, FalhaConta> recuperarSenha(const QString& email);

    static Resultado<Sessao, ContaErro> sessaoDe(const QByteArray& resposta, const QDateTime& agora);
    static ContaErro erro(int status, const QByteArray& resposta);
    // The typed address without the spaces and tabs around it (line breaks stay).
    static QString emailAparado(const QString& email);

Q_SIGNALS:
    // The keychain did not keep a change; `texto` tells the user what follows.
    void guardaFalhou(const QString& texto);

private:
    struct Renovacao;

    PedidoHTTP pedidoAuth(const QString& caminho, const Itens& consulta = {}) const;
    Tarefa<RespostaHTTP, FalhaConta> enviarAuth(const PedidoHTTP& pedido);
    Tarefa<Sessao, FalhaConta> pedirToken(const QString& tipo, const Itens& corpo);
    Tarefa<Sessao, FalhaConta> guardarNovaSessao(const Sessao& sessao);
    void apagarSessao();
    void encerrarRenovacao(const std::optional<Sessao>& paraQuemEspera);
    void terminarRenovacao(const std::shared_ptr<Renovacao>& r, const Resultado<Sessao, FalhaConta>& res);
    void vigiarGravacao(const TarefaGuarda& t);
    void vigiarRemocao(const TarefaGuarda& t);

    Ambiente m_ambiente;
    ClienteHTTP& m_http;
    std::unique_ptr<GuardaSessao> m_guarda;
    Relogio m_agora;
    quint64 m_epoca = 0;
    std::shared_ptr<Renovacao> m_renovando;
    bool m_somenteNestaExecucao = false;
};
