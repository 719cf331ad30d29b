#pragma once

#include "Plataforma/PilhaPam.h"
#include "Store/AutenticacaoDono.h"

#include <functional>
#include <memory>

// The PAM service and account that prove the computer's owner.
struct ConfigPam {
    QString servico;
    QString usuario;
    QString pasta; // where the service's file is; empty: the system's folders
    int tentativas = 3; // wrong answers before the prompt gives up

    // The account that runs the program, and the service "dovacarteira"
    // when the system has one, else "login" (the console's own stack: the
    // user's password, or whatever it offers).
    static ConfigPam doSistema();
};

// Device-owner authentication through PAM. The conversation runs on a
// thread of its own, one at a time in the whole program; each question goes
// to the prompt on the UI thread, and the thread waits for the answer.
class AutenticadorPam final : public AutenticadorDono {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutenticadorPam)

public:
    // Builds the prompt of one authentication, on the UI thread.
    using FabricaConversa = std::function<ConversaAutenticacao*(const QString& motivo, bool digital)>;

    AutenticadorPam(ConfigPam config, FabricaConversa fabrica, QObject* pai = nullptr);
    ~AutenticadorPam() override;

    // The service's file exists and authenticates, and the account is known.
    bool disponivel() const override;
    bool ofereceDigital() const override;
    TarefaAutenticacao autenticar(const QString& motivo) override;

    // The text shown before another try after a wrong answer.
    static QString textoTenteDeNovo() { return QStringLiteral("That didn’t work. Try again."); }

private:
    ConfigPam m_config;
    PilhaPam m_pilha;
    FabricaConversa m_fabrica;
};
