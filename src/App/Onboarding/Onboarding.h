#pragma once

#include "Onboarding/DovaOnboardingPanel.h"
#include "Onboarding/DovaOnboardingState.h"
#include "Textos/DovaLanguage.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class AjustesDesktop;
class Padroes;

// The progress of one showing of the first-run introduction: its three steps
// in order, and what runs when it ends (the last step's button or Skip).
class OnboardingFlow final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnboardingFlow)

public:
    enum class Step { carteira = 0, proventos = 1, noticias = 2 };

    static QList<Step> steps(); // carteira, proventos, noticias
    // 0, 1 and 2; anything else is none.
    static std::optional<Step> deRawValue(int valor);
    static int rawValue(Step passo) { return int(passo); }
    // The first step speaks of the tray when the desktop has one; without
    // one the window is the program, and the step speaks of that.
    static QString title(Step passo, bool comBandeja = true);
    static QString detail(Step passo, bool comBandeja = true);

    explicit OnboardingFlow(std::function<void()> onFinish, QObject* pai = nullptr);

    Step step() const { return m_step; }
    bool comBandeja() const { return m_comBandeja; }
    void definirComBandeja(bool comBandeja) { m_comBandeja = comBandeja; }
    // Setting the step it has signals nothing.
    void definirStep(Step passo);
    // To the next step; on the last one it finishes instead.
    void advance();
    // Ends the introduction (Skip, or the last step's button).
    void finish();

Q_SIGNALS:
    void stepMudou();

private:
    Step m_step = Step::carteira;
    bool m_comBandeja = true;
    std::function<void()> m_onFinish;
};

// The first-run introduction: three short steps in the kit's onboarding
// panel at the top of the screen. Finishing or skipping sets
// `carteira.onboarding.v1` and closes the panel. Owned by the application.
class Onboarding final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Onboarding)

public:
    static QString chave(); // "carteira.onboarding.v1"
    static constexpr QSize tamanho { 520, 300 };

    // `desktop` (may be null) says whether to leave animations out; both
    // must outlive the object.
    Onboarding(Padroes& padroes, const AjustesDesktop* desktop, QObject* pai = nullptr);
    ~Onboarding() override;

    // Whether start-up shows the introduction: the flag is not set.
    bool deveMostrar() const;
    // Shows the introduction from its first step, replacing a showing in
    // progress, whatever the flag says.
    void show();
    // What start-up calls after the first load: shows it unless the flag is
    // set, and says whether it did.
    bool mostrarSePrimeiraVez();
    // The language of the kit texts (Skip, Continue …); the desktop's by default.
    void definirLingua(std::optional<DovaLanguage> lingua);
    // Whether the desktop shows the tray icon (so the texts may speak of it).
    void definirComBandeja(bool comBandeja) { m_comBandeja = comBandeja; }

    DovaOnboardingPanelController& panel() { return m_panel; }
    const DovaOnboardingState& state() const { return m_state; }
    // The flow of the showing on screen, if any.
    OnboardingFlow* flow() const { return m_flow; }

private:
    void terminar();

    Padroes& m_padroes;
    const AjustesDesktop* m_desktop;
    DovaOnboardingPanelController m_panel;
    DovaOnboardingState m_state;
    std::optional<DovaLanguage> m_lingua;
    bool m_comBandeja = true;
    QPointer<OnboardingFlow> m_flow;
};
