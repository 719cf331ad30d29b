#pragma once

#include "Onboarding/Onboarding.h"

#include <QWidget>

class DovaPillButton;
class DovaStepDots;
class QLabel;
class QAbstractButton;
class QVariantAnimation;

// The introduction's content in the onboarding card: the step's symbol and
// Skip, its title and detail, and at the bottom the step dots and Continue
// (Get Started on the last step). A change of step fades the new texts in
// with the kit's step animation, unless the desktop asks for less motion.
class OnboardingView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnboardingView)

public:
    // Takes the flow over; `desktop` may be null (animations stay on).
    OnboardingView(
        OnboardingFlow* flow, DovaLanguage lingua, const AjustesDesktop* desktop, QWidget* pai = nullptr);
    ~OnboardingView() override;

    OnboardingFlow& flow() const { return *m_flow; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* detalhe() const { return m_detalhe; }
    QAbstractButton* botaoPular() const { return m_pular; }
    DovaPillButton* botaoAvancar() const { return m_avancar; }
    DovaStepDots* pontos() const { return m_pontos; }
    // Whether a change of step is being animated now.
    bool animando() const;

private:
    void mostrarPasso(bool animar);
    void aplicarOpacidade(double opacidade);

    OnboardingFlow* m_flow;
    DovaLanguage m_lingua;
    const AjustesDesktop* m_desktop;
    QWidget* m_simbolo;
    QAbstractButton* m_pular;
    QLabel* m_titulo;
    QLabel* m_detalhe;
    DovaStepDots* m_pontos;
    DovaPillButton* m_avancar;
    QVariantAnimation* m_animacao;
};
