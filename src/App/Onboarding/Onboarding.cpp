/*
 * Runs the introduction from start-up check to completion. `show` creates a flow and hands it to a
 * view built inside the panel; the view's buttons call `advance` or `finish`, and each change of
 * step goes back to the view through `stepMudou`. `finish` runs the callback given by `show`,
 * which ends in `terminar`: the flag is stored and the panel closed. The language and the tray
 * setting are taken when `show` runs, so a later change counts from the next showing.
 */
#include "Onboarding/Onboarding.h"

#include "Base/Padroes.h"
#include "Onboarding/OnboardingView.h"

QList<OnboardingFlow::Step> OnboardingFlow::steps()
{
    return { Step::carteira, Step::proventos, Step::noticias };
}

// Searches `steps()` instead of casting, so a number outside the list never becomes a step: 1
// gives `proventos`, while 3 or -1 gives nothing.
std::optional<OnboardingFlow::Step> OnboardingFlow::deRawValue(int valor)
{
    for (Step s : steps())
        if (int(s) == valor)
            return s;
    return std::nullopt;
}

QString OnboardingFlow::title(Step passo, bool comBandeja)
{
    switch (passo) {
    case Step::carteira:
        return comBandeja ? QStringLiteral("Your whole portfolio in the system tray")
                          : QStringLiteral("Your whole portfolio in one window");
    case Step::proventos:
        return QStringLiteral("Know what’s coming in");
    case Step::noticias:
        return QStringLiteral("News about what you own");
    }
    return {};
}

QString OnboardingFlow::detail(Step passo, bool comBandeja)
{
    // The tray shows no text beside its icon here: today's move is in the
    // icon's tooltip.
    switch (passo) {
    case Step::carteira:
        return comBandeja ? QStringLiteral("Today’s move in the icon’s tooltip. Click it for your net worth, "
                                           "today’s result and what’s next.")
                          : QStringLiteral("Overview shows your net worth, today’s result and what’s next.");
    case Step::proventos:
        return QStringLiteral(
            "Dividends and income: the next payments and the last 12 months, month by month.");
    case Step::noticias:
        return QStringLiteral(
            "Only news about the assets in your portfolio. To go deeper, “Analyze with Your "
            "AI” takes your portfolio to the AI you prefer.");
    }
    return {};
}

OnboardingFlow::OnboardingFlow(std::function<void()> onFinish, QObject* pai)
    : QObject(pai), m_onFinish(std::move(onFinish))
{
}

void OnboardingFlow::definirStep(Step passo)
{
    if (m_step == passo)
        return;
    // Stored before the signal, because the view's slot reads `step()` back to choose what to
    // show.
    m_step = passo;
    Q_EMIT stepMudou();
}

void OnboardingFlow::advance()
{
    switch (m_step) {
    case Step::carteira:
        definirStep(Step::proventos);
        return;
    case Step::proventos:
        definirStep(Step::noticias);
        return;
    case Step::noticias:
        finish();
        return;
    }
}

void OnboardingFlow::finish()
{
    // Calling an empty `std::function` would throw, so a flow made without a callback just ends
    // quietly.
    if (m_onFinish)
        m_onFinish();
}

QString Onboarding::chave()
{
    return QStringLiteral("carteira.onboarding.v1");
}

Onboarding::Onboarding(Padroes& padroes, const AjustesDesktop* desktop, QObject* pai)
    : QObject(pai), m_padroes(padroes), m_desktop(desktop), m_state { chave(), std::nullopt }
{
}

Onboarding::~Onboarding() = default;

bool Onboarding::deveMostrar() const
{
    return m_state.shouldShow(m_padroes);
}

void Onboarding::definirLingua(std::optional<DovaLanguage> lingua)
{
    m_lingua = lingua;
}

void Onboarding::show()
{
    // The callback holds a guarded pointer: if this object is gone when the flow finishes, nothing
    // is called.
    auto* flow = new OnboardingFlow([eu = QPointer<Onboarding>(this)] {
        if (eu)
            eu->terminar();
    });
    // Has to come before the view is built, since its constructor already asks the flow for the
    // first step's texts.
    flow->definirComBandeja(m_comBandeja);
    m_flow = flow;
    const DovaLanguage lingua = m_lingua.value_or(DovaLanguage::current());
    // The view takes ownership of the flow, and `m_flow` turns null once it is destroyed. The
    // lambda borrows `flow` and `lingua` by reference, so it must run before `show` returns.
    m_panel.show(tamanho, [&]() -> QWidget* { return new OnboardingView(flow, lingua, m_desktop); });
}

bool Onboarding::mostrarSePrimeiraVez()
{
    if (!deveMostrar())
        return false;
    show();
    return true;
}

void Onboarding::terminar()
{
    m_state.markCompleted(m_padroes);
    m_panel.close();
}
