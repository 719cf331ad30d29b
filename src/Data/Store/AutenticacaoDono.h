#pragma once

#include "Base/Tarefa.h"

#include <QObject>
#include <QString>

#include <functional>

// Why an authentication of the computer's owner did not succeed.
struct FalhaAutenticacao {
    enum class Tipo {
        recusada, // the answers did not prove the owner (a wrong password, too many tries)
        cancelada, // the person gave up
        indisponivel, // nothing on this computer can check the owner
    };

    Tipo tipo = Tipo::recusada;

    static FalhaAutenticacao cancelamento() { return { Tipo::cancelada }; }
    bool operator==(const FalhaAutenticacao&) const = default;
};

using TarefaAutenticacao = Tarefa<Vazio, FalhaAutenticacao>;

// One message of the system's authentication to the person at the computer.
struct MensagemAutenticacao {
    enum class Tipo {
        segredo, // a question whose answer is not shown (a password)
        pergunta, // a question whose answer is shown
        informacao, // nothing to answer ("place your finger on the reader")
        erro, // nothing to answer, reported as a problem
    };

    Tipo tipo = Tipo::segredo;
    QString texto; // the system's own words, plain text

    bool operator==(const MensagemAutenticacao&) const = default;
};

// The prompt of one authentication, on the UI thread: it shows the system's
// messages and collects answers, one question at a time. `encerrar()` is the
// last call the authentication makes; the prompt may free itself then.
class ConversaAutenticacao {
public:
    virtual ~ConversaAutenticacao() = default;

    // Ends with the answer, or with a cancellation when the person gives up.
    virtual Tarefa<QString, FalhaAutenticacao> perguntar(const MensagemAutenticacao& mensagem) = 0;
    virtual void informar(const MensagemAutenticacao& mensagem) = 0;
    // Called when the person gives up while nothing is asked (the system
    // waits for a fingerprint, say).
    virtual void aoDesistir(std::function<void()> desistiu) = 0;
    virtual void encerrar() = 0;
};

// Proves that the person at the computer is the owner of the account that
// runs the program. This base can prove nothing: it stands where the system
// offers no way to check, and the lock is then shown as unavailable.
class AutenticadorDono : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutenticadorDono)

public:
    explicit AutenticadorDono(QObject* pai = nullptr);
    ~AutenticadorDono() override;

    // Whether the system can check the owner at all.
    virtual bool disponivel() const;
    // Whether the system offers a fingerprint.
    virtual bool ofereceDigital() const;
    // One prompt; `motivo` completes "DovaCarteira is trying to …". Ends on
    // the UI thread.
    virtual TarefaAutenticacao autenticar(const QString& motivo);
};

// The words of the unlock control and of the prompt's heading, by what the
// system offers. The one place that makes this choice.
QString textoDestravar(bool digital);
