#pragma once

#include "Conta/EntrarComProvedor.h"
#include "Entrada/EntradaConta.h"
#include "Tema/Palco.h"

#include <QWidget>

#include <optional>

class AjustesDesktop;
class CarteiraStore;
class MarcaD;
class QAbstractButton;
class QLabel;
class QProgressBar;

// The welcome screen of the main window while no account is signed in: the
// animated brand mark and, beside it, a short welcome with the three ways to
// sign in (Apple, Google, e-mail) and two links (create an account, see the
// sample data). It is drawn dark whatever the window's appearance. A provider
// sign-in goes through the browser; while it runs the three buttons are off
// and a small indicator turns beside the links, and a failure other than a
// cancellation shows under them. The screen keeps nothing: a successful
// sign-in or the demo changes the store's mode and the page host removes it.
class TelaSemConta final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TelaSemConta)

public:
    TelaSemConta(CarteiraStore& store, EntradaConta entrada, const AjustesDesktop& desktop,
        SinaisPalco sinais = {}, QWidget* pai = nullptr);

    bool trabalhando() const { return m_trabalhando; }
    const std::optional<QString>& erro() const { return m_erro; }
    MarcaD* marca() const { return m_marca; }

    // "Continue with Apple" or "Continue with Google".
    void entrar(Provedor provedor);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void definirTrabalhando(bool trabalhando);
    void definirErro(std::optional<QString> erro);

    CarteiraStore& m_store;
    EntradaConta m_entrada;
    MarcaD* m_marca;
    QList<QAbstractButton*> m_botoes;
    QProgressBar* m_indicador;
    QLabel* m_textoErro;
    bool m_trabalhando = false;
    std::optional<QString> m_erro;
};
