#pragma once

#include <QWidget>

#include <functional>

class CarteiraStore;
class Preferencias;
class QLabel;
class QStackedLayout;

// What the popover shows: while signed out the compact sign-in invitation;
// otherwise the day's summary. Follows the store's mode.
//
// STAND-IN for the day's summary until the popover's summary view exists:
// net worth, today's change and a button that opens the window.
class ConteudoPopover final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConteudoPopover)

public:
    ConteudoPopover(CarteiraStore& store, Preferencias& preferencias, QWidget* convite,
        std::function<void()> abrirJanela, QWidget* pai = nullptr);

    QWidget* convite() const { return m_convite; }
    QWidget* resumo() const { return m_resumo; }
    // The view on show.
    QWidget* atual() const;

private:
    void atualizar();

    CarteiraStore& m_store;
    Preferencias& m_preferencias;
    QStackedLayout* m_pilha;
    QWidget* m_convite;
    QWidget* m_resumo;
    QLabel* m_patrimonio;
    QLabel* m_dia;
};
