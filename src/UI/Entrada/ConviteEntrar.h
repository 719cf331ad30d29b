#pragma once

#include "Entrada/EntradaConta.h"

#include <QWidget>

#include <functional>

class CarteiraStore;
class QLabel;
class QPushButton;

// The invitation to sign in, for places that show the portfolio while no
// account is signed in (the tray's popup, in its compact form): an icon, a
// title, one line of explanation and three buttons. "Sign In…" and "Create
// Account…" open the settings' account pane in the matching mode, after
// `aoAbrir` (the popup closes itself first); "See Demo" switches the store to
// the sample data in place. Return presses "Sign In…".
class ConviteEntrar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConviteEntrar)

public:
    ConviteEntrar(CarteiraStore& store, EntradaConta entrada, bool compacto, std::function<void()> aoAbrir,
        QWidget* pai = nullptr);

    bool compacto() const { return m_compacto; }
    QLabel* icone() const { return m_icone; }
    QLabel* titulo() const { return m_titulo; }
    QPushButton* botaoEntrar() const { return m_entrar; }
    QPushButton* botaoCriar() const { return m_criar; }
    QPushButton* botaoDemo() const { return m_demo; }

    // The measures of each form.
    struct Medidas {
        int icone;
        int espaco;
        int margem;
    };
    static Medidas medidas(bool compacto)
    {
        return compacto ? Medidas { 34, 10, 8 } : Medidas { 46, 14, 24 };
    }

protected:
    void changeEvent(QEvent* evento) override;

private:
    void aplicarCores();

    CarteiraStore& m_store;
    EntradaConta m_entrada;
    bool m_compacto;
    std::function<void()> m_aoAbrir;
    QLabel* m_icone;
    QLabel* m_titulo;
    QLabel* m_explicacao;
    QPushButton* m_entrar;
    QPushButton* m_criar;
    QPushButton* m_demo;
};
