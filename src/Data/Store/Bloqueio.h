#pragma once

#include "Store/AutenticacaoDono.h"

#include <QObject>

class MonitorEnergia;
class Preferencias;

// The main window's lock. With the lock preference on, the window's content
// is hidden at start, when the computer goes to sleep and when the window
// closes, and comes back only once the person proves to be the computer's
// owner. The window reads `travada` and `pedindo` and calls `travar()` and
// `destravar()`; the settings turn the preference off through
// `desligarTrava()`, which asks for the same proof while the window is
// locked. When the system cannot check the owner at all, the lock is
// unavailable: it never locks, and a lock in place lifts.
//
// Lives on the UI thread; outlives neither the preferences, the
// authenticator nor the power monitor it is given.
class Bloqueio final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Bloqueio)

public:
    Bloqueio(Preferencias& preferencias, AutenticadorDono& autenticador, MonitorEnergia& energia,
        QObject* pai = nullptr);
    ~Bloqueio() override;

    // What the prompt's sentence says: "DovaCarteira is trying to …".
    static QString motivoDestravar() { return QStringLiteral("unlock your portfolio"); }
    static QString motivoDesligar() { return QStringLiteral("turn off the window lock"); }
    static QString motivoSair() { return QStringLiteral("sign out of your account"); }
    static QString motivoExcluir() { return QStringLiteral("delete your account"); }

    bool travada() const { return m_travada; }
    bool pedindo() const { return m_pedindo; }
    // Whether the system can check the owner; the settings show the lock's
    // switch only then.
    bool disponivel() const { return m_disponivel; }
    // "Unlock with your password", or the fingerprint wording when the system offers one.
    QString textoDestravar() const;

    // Once, right after launch: locks when the preference is on and starts
    // locking at each sleep. A second call does nothing.
    void iniciar();
    // Locks when the preference is on; otherwise changes nothing.
    void travar();
    // Asks to unlock: one prompt at a time; a failed or cancelled prompt
    // leaves the window locked.
    void destravar();
    // Turns the lock preference off. While the window is locked this asks for
    // the owner first; on success the window unlocks too. Ends with the
    // prompt's failure when the preference stayed on.
    TarefaAutenticacao desligarTrava();
    // Before an action the window lock guards (signing out, deleting the
    // account): while the window is locked this asks for the owner, and on
    // success the window unlocks too; otherwise it succeeds at once. Ends
    // with the prompt's failure when the owner was not proved.
    TarefaAutenticacao provarDono(const QString& motivo);

Q_SIGNALS:
    void travadaMudou();
    void pedindoMudou();
    void disponivelMudou();

private:
    void definirTravada(bool valor);
    void definirPedindo(bool valor);
    void tornarIndisponivel();
    // One prompt while locked: success unlocks, and so does finding that
    // nothing can check the owner (the lock lifts with it).
    TarefaAutenticacao pedirDono(const QString& motivo);

    Preferencias& m_preferencias;
    AutenticadorDono& m_autenticador;
    MonitorEnergia& m_energia;
    bool m_travada = false;
    bool m_pedindo = false;
    bool m_disponivel = false;
    bool m_iniciado = false;
};
