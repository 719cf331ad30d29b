#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class Bloqueio;
class CarteiraStore;
class DovaBotao;
class QDialog;
class QMessageBox;
class TextoEstado;

// The account's deletion: a row with "Delete…", then two confirmations (a
// question, then the word "EXCLUIR" typed), then the deletion through the
// store, which signs out once the server deleted the account. A failure
// shows under the row and leaves the account signed in; data the server
// left behind get a warning that sends the user to support. The dialogs are
// window-modal and open with `open()`. While the main window is locked the
// deletion is sent only once the computer's owner is proved.
class ExcluirConta final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExcluirConta)

public:
    static QString palavra() { return QStringLiteral("EXCLUIR"); }
    // Whether the typed text is the word: spaces and tabs around it and the
    // case do not matter.
    static bool palavraConfere(const QString& digitado);

    // `bloqueio`, the window lock, may be null (nothing is ever locked).
    ExcluirConta(CarteiraStore& store, Bloqueio* bloqueio, QWidget* pai = nullptr);
    ~ExcluirConta() override;

    // "Delete…": the first confirmation.
    void pedir();
    // The second dialog's "Delete Account" with the word typed; nothing when
    // it does not match or a deletion runs. Locked, the owner is asked first
    // (a failed or cancelled prompt sends nothing).
    void excluir(const QString& digitado);

    bool excluindo() const { return m_excluindo; }
    const std::optional<QString>& erro() const { return m_erro; }
    DovaBotao* botao() const { return m_botao; }
    // The dialog open now (the first or the second), if any.
    QDialog* dialogo() const;

private:
    void abrirSegunda();
    void enviarExclusao();
    void definirExcluindo(bool excluindo);
    void definirErro(std::optional<QString> erro);

    CarteiraStore& m_store;
    Bloqueio* m_bloqueio;
    DovaBotao* m_botao;
    TextoEstado* m_textoErro;
    QPointer<QMessageBox> m_primeira;
    QPointer<QDialog> m_segunda;
    bool m_excluindo = false;
    std::optional<QString> m_erro;
};
