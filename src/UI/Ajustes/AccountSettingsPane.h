#pragma once

#include "Base/Tarefa.h"
#include "Conta/ContaErro.h"
#include "Conta/EntrarComProvedor.h"
#include "Enderecos/DovaAbridor.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Bloqueio;
class CarteiraStore;
class DovaBotao;
class ExcluirConta;
class FormularioConta;
class PerfilEditavel;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class SeletorSegmentado;
class TextoEstado;

// The settings' Account pane. Outside the account mode (signed out or in the
// demo) it signs in with e-mail and password, creates an account (the mode
// is the shared `FormularioConta`), recovers a password, signs in through a
// provider in the browser and, signed out, opens the demo. In the account
// mode it shows who is signed in with Sign Out, the profile editor and the
// account's deletion; that view is made afresh each time the account mode
// begins. What was typed belongs to the pane, which lives as long as the
// settings window: the e-mail stays, the passwords go when the window hides.
// While the main window is locked the signed-in view shows nothing of the
// account (no name, e-mail or profile: the profile editor is set aside with
// what was typed in it), and signing out or deleting the account first asks
// for the computer's owner, as the lock's own switch does.
class AccountSettingsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSettingsPane)

public:
    static constexpr qsizetype minimoSenha = 8;

    // `provedor` may be null (no provider sign-in: its buttons are off);
    // `abrir` opens the document links; `bloqueio`, the window lock, may be
    // null (nothing is ever locked).
    AccountSettingsPane(CarteiraStore& store, FormularioConta& formulario, EntrarComProvedor* provedor,
        DovaAbridor abrir, Bloqueio* bloqueio = nullptr, QWidget* pai = nullptr);
    ~AccountSettingsPane() override;

    // The create-account check of a password and its confirmation: the
    // length first (in user-perceived characters), then the match.
    static std::optional<QString> problemaCadastro(const QString& senha, const QString& confirmacao);
    std::optional<QString> problemaCadastro() const;
    // "At least 8 characters."
    static QString textoMinimo();

    // The main button and Return in a password field.
    void enviar();
    // "Forgot password?".
    void esqueciSenha();
    // "Continue with Apple" / "Continue with Google".
    void entrar(Provedor provedor);

    bool trabalhando() const { return m_trabalhando; }
    const std::optional<QString>& mensagem() const { return m_mensagem; }
    bool mensagemEhErro() const { return m_mensagemEhErro; }

    // The view shown now: the sign-in form, or (in the account mode) the
    // signed-in account.
    QWidget* vistaEntrar() const { return m_entrar; }
    QWidget* vistaConectado() const { return m_conectado; }
    // For measuring the window, whatever the mode: the signed-in view (made
    // when it is not there) in place of the form, with the profile's note,
    // which shows once a loaded profile turns out incomplete.
    void mostrarConectadoParaMedir();

    // Parts of the signed-in view (null outside the account mode).
    PerfilEditavel* perfil() const;
    ExcluirConta* exclusao() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarEntrar();
    void montarConectado();
    void aoMudarModo();
    void aoMudarFormulario();
    void atualizar();
    void sair();
    void mostrarConta();
    void seguirTrava();
    bool travada() const;
    void esquecerSenhas();
    void definirMensagem(std::optional<QString> mensagem, bool erro);
    // Runs one account operation: working while it runs, its failure as the
    // message line, nothing for a cancellation.
    void executar(const std::function<Tarefa<Vazio, FalhaConta>()>& operacao);

    CarteiraStore& m_store;
    FormularioConta& m_formulario;
    EntrarComProvedor* m_provedor;
    DovaAbridor m_abrir;
    Bloqueio* m_bloqueio;
    bool m_trabalhando = false;
    std::optional<QString> m_mensagem;
    bool m_mensagemEhErro = false;
    QPointer<QWidget> m_janelaVigiada;

    // The sign-in view.
    QWidget* m_entrar = nullptr;
    SeletorSegmentado* m_modo = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_confirmacao = nullptr;
    TextoEstado* m_dica = nullptr;
    QAbstractButton* m_esqueci = nullptr;
    QProgressBar* m_indicador = nullptr;
    DovaBotao* m_enviar = nullptr;
    TextoEstado* m_textoMensagem = nullptr;
    QLabel* m_rodapeFormulario = nullptr;
    DovaBotao* m_apple = nullptr;
    DovaBotao* m_google = nullptr;
    QWidget* m_rodapeProvedores = nullptr;

    // The signed-in view.
    QPointer<QWidget> m_conectado;
    QPointer<PerfilEditavel> m_perfil;
    // The profile editor is out of the view (and of every window) while the
    // window is locked.
    bool m_perfilAparte = false;
    QPointer<ExcluirConta> m_exclusao;
    QPointer<QLabel> m_nomeConta;
    QPointer<QLabel> m_emailConta;
    QPointer<DovaBotao> m_sair;
};
