#pragma once

#include "Store/AutenticacaoDono.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The prompt of the window lock: the system's questions (a password, or
// whatever its authentication asks) one at a time, with its messages. Opens
// window-modal at the first message; Cancel, Esc or closing it gives up.
// After `encerrar()` it closes and deletes itself.
class DialogoSenha final : public QDialog, public ConversaAutenticacao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogoSenha)

public:
    // `motivo` completes "DovaCarteira is trying to …".
    DialogoSenha(const QString& motivo, bool digital, QWidget* pai = nullptr);
    ~DialogoSenha() override;

    Tarefa<QString, FalhaAutenticacao> perguntar(const MensagemAutenticacao& mensagem) override;
    void informar(const MensagemAutenticacao& mensagem) override;
    void aoDesistir(std::function<void()> desistiu) override;
    void encerrar() override;

    QLabel* titulo() const { return m_titulo; }
    QLabel* pergunta() const { return m_pergunta; }
    QLineEdit* campo() const { return m_campo; }
    QLabel* aviso() const { return m_aviso; }
    QPushButton* botaoOk() const { return m_ok; }
    QPushButton* botaoCancelar() const { return m_cancelar; }

    void reject() override;

private:
    void mostrar();
    void responder();

    QLabel* m_titulo;
    QLabel* m_motivo;
    QLabel* m_pergunta;
    QLineEdit* m_campo;
    QLabel* m_aviso;
    QPushButton* m_ok;
    QPushButton* m_cancelar;
    std::optional<Promessa<QString, FalhaAutenticacao>> m_pendente;
    std::vector<std::function<void()>> m_desistencias;
    bool m_encerrado = false;
};
