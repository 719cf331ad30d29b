#pragma once

#include "Conta/ContaService.h"

#include <QObject>
#include <QUrl>

#include <array>
#include <functional>

enum class Provedor { apple, google };

QString textoDe(Provedor p);        // "apple", "google"
QString nomeExibido(Provedor p);    // "Apple", "Google"
std::array<Provedor, 2> todosProvedores();

// One PKCE verifier and its challenge (RFC 7636, S256).
struct PKCE {
    QString verificador; // 86 characters of Base64url from 64 secure random bytes
    QString desafio;     // Base64url SHA-256 of the verifier, 43 characters

    static PKCE novo();
    static QString calcularDesafio(const QString& verificador);
};

// Provider sign-in through the system browser: opens the authorize page of
// the hosted backend with a fresh PKCE challenge, waits for the program to be
// handed the callback URL (see InstanciaUnica), and exchanges the code with
// its verifier through the account service. One flow at a time; a callback
// is accepted only while a flow waits, and only once.
//
// Any web page can open a dovacarteira:// address, so the callback address
// the flow asks for carries a fresh `state`: an error is taken only with
// that state, and a callback naming another state is never taken. A code
// without one is still taken, as the verifier protects its exchange.
class EntrarComProvedor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntrarComProvedor)

public:
    // Opens a URL in the system browser; false when it could not.
    using Abridor = std::function<bool(const QUrl&)>;

    static QString esquema() { return QStringLiteral("dovacarteira"); }
    static QUrl urlCallback() { return QUrl(QStringLiteral("dovacarteira://auth-callback")); }

    EntrarComProvedor(ContaService& conta, Abridor abrir, QObject* pai = nullptr);
    ~EntrarComProvedor() override;

    // Starts a flow (ending any earlier one as cancelled) and opens the
    // browser. Ends with the stored session, or fails: a cancellation when
    // the user cancels (`FalhaConta::cancelada()`), `ErroNavegador` when no
    // browser opened, the provider's error, or the code exchange's error.
    Tarefa<Sessao, FalhaConta> entrar(Provedor provedor);

    // A URL handed to the program. Taken (true) only when it is the callback
    // address and a flow waits for it; anything else is left alone.
    bool receberCallback(const QUrl& url);

    // Opens the browser again on the page of the flow that waits.
    bool abrirNovamente();
    void cancelar();

    // True from the start of a flow until it ends.
    bool emAndamento() const;
    // True while the flow still waits for its callback.
    bool aguardandoCallback() const;

    static QUrl urlAutorizacao(
        const QUrl& supabase, Provedor provedor, const QString& desafio, const QString& estado);
    static bool ehCallback(const QUrl& url);
    // The authorization code of a callback URL, or the provider's error (its
    // first line, at most `limiteMensagem` characters).
    static Resultado<QString, ContaErro> codigo(const QUrl& callback);
    static constexpr qsizetype limiteMensagem = 160;

Q_SIGNALS:
    void emAndamentoMudou(bool emAndamento);

private:
    struct Fluxo;
    void terminar(const std::shared_ptr<Fluxo>& fluxo);

    ContaService& m_conta;
    Abridor m_abrir;
    std::shared_ptr<Fluxo> m_fluxo;
};
