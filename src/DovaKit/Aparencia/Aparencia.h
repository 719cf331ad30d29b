#pragma once

#include "Aparencia/DovaAppearance.h"

#include <QObject>

class AjustesDesktop;

// The application's appearance: the user's choice over what the desktop
// says. `escuro()` is what the interface draws; the theme applies the matching
// palette to the whole application each time it changes.
class Aparencia final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Aparencia)

public:
    // Starts following the desktop (`system`) until a choice is applied.
    explicit Aparencia(AjustesDesktop& desktop, QObject* pai = nullptr);

    DovaAppearance escolha() const { return m_escolha; }
    void definirEscolha(DovaAppearance escolha);

    bool escuro() const { return m_escuro; }
    const AjustesDesktop& desktop() const { return m_desktop; }

Q_SIGNALS:
    void escolhaMudou(DovaAppearance escolha);
    void escuroMudou(bool escuro);

private:
    void recalcular();

    AjustesDesktop& m_desktop;
    DovaAppearance m_escolha = DovaAppearance::system;
    bool m_escuro;
};
