#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QSocketNotifier;

// One running program per user. The first instance listens on a local socket
// that only its user can reach; a later one (the browser launching the
// program with the sign-in callback URL, or the user starting it again)
// hands its URL over and exits. Both sides check that the other runs as the
// same user before anything is read or sent.
//
// At start-up the entry calls `entregar(nomePadrao(), url)`; when that
// succeeds it exits, otherwise it creates one InstanciaUnica, calls
// `escutar()` and connects `urlRecebida` to EntrarComProvedor::receberCallback
// and `ativacaoPedida` to showing its window.
class InstanciaUnica final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanciaUnica)

public:
    // The socket in a folder of our own that only this user can enter
    // (`pastaPrivada`), below the runtime folder (XDG_RUNTIME_DIR) or, without
    // one, below the temporary folder. Empty when no such folder can be had:
    // then there is no hand-off and every instance runs on its own.
    static QString nomePadrao();

    // `<base>/dovacarteira-<uid>`, made with mode 0700 when missing. Empty
    // unless it is a real folder of this user; a folder of this user open to
    // others is closed first.
    static QString pastaPrivada(const QString& base);

    // From a second instance: hands `url` (empty: only "show yourself") to
    // the running instance and waits for its acknowledgement. False when no
    // instance of this user answered; nothing is sent to a listener of
    // another user.
    static bool entregar(const QString& nome, const QUrl& url, int esperaMs = 3000);

    explicit InstanciaUnica(const QString& nome = nomePadrao(), QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // Starts listening. False when another instance of this user already
    // listens (a stale socket left by a crash, or one of another user, is
    // removed and replaced). True without listening when the name is empty.
    bool escutar();

    // Longest message accepted from a second instance.
    static constexpr qsizetype tamanhoMaximo = 16 * 1024;

Q_SIGNALS:
    void urlRecebida(const QUrl& url);
    void ativacaoPedida();

private:
    bool ouvir();
    void aceitar();
    void atender(int conexao);

    QString m_nome;
    int m_escuta = -1;
    QSocketNotifier* m_notificador = nullptr;
};
