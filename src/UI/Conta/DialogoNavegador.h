#pragma once

#include "Conta/EntrarComProvedor.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Opens a URL in the user's default browser (the desktop's handler).
bool abrirNoNavegador(const QUrl& url);

// "Continue in your browser": shown while a provider sign-in waits for the
// browser to come back. The user can open the page again or cancel.
class DialogoNavegador final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogoNavegador)

public:
    DialogoNavegador(EntrarComProvedor& fluxo, Provedor provedor, QWidget* pai = nullptr);

    QPushButton* botaoAbrirNovamente() const { return m_abrirNovamente; }
    QPushButton* botaoCancelar() const { return m_cancelar; }

    // Starts the sign-in and shows the dialog until it ends; the dialog
    // closes itself then. Closing it (Cancel, Esc, the window's close button)
    // cancels the sign-in.
    static Tarefa<Sessao, FalhaConta> entrar(EntrarComProvedor& fluxo, Provedor provedor, QWidget* pai);
    // For a sign-in started elsewhere: shows the dialog, window-modal over
    // `janela`, while the flow waits for the browser (nothing when it does
    // not); closing it cancels the flow, and it closes when the flow ends.
    static void acompanhar(EntrarComProvedor& fluxo, Provedor provedor, QWidget* janela);

private:
    EntrarComProvedor& m_fluxo;
    QLabel* m_texto;
    QPushButton* m_abrirNovamente;
    QPushButton* m_cancelar;
};
