#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

// One running program per user. The first instance listens on a local socket
// that only its user can reach; a later one (the browser launching the
// program with the sign-in callback URL, or the user starting it again)
// hands its URL over and exits.
//
// At start-up the entry calls `entregar(nomePadrao(), url)`; when that
// succeeds it exits, otherwise it creates one InstanciaUnica, calls
// `escutar()` and connects `urlRecebida` to EntrarComProvedor::receberCallback
// and `ativacaoPedida` to showing its window.
class InstanciaUnica final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanciaUnica)

public:
    // The socket in the user's runtime folder.
    static QString nomePadrao();

    // From a second instance: hands `url` (empty: only "show yourself") to
    // the running instance and waits for its acknowledgement. False when no
    // instance answered.
    static bool entregar(const QString& nome, const QUrl& url, int esperaMs = 3000);

    explicit InstanciaUnica(const QString& nome = nomePadrao(), QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // Starts listening. False when another instance already listens (a stale
    // socket left by a crash is removed and replaced).
    bool escutar();

    // Longest message accepted from a second instance.
    static constexpr qsizetype tamanhoMaximo = 16 * 1024;

Q_SIGNALS:
    void urlRecebida(const QUrl& url);
    void ativacaoPedida();

private:
    void atender(QLocalSocket* socket);

    QString m_nome;
    QLocalServer* m_servidor;
};
