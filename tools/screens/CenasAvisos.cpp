/*
 * Builds the scenes of the introduction's card: its three steps, its opaque form and the separate
 * pieces it is made from. A builder creates the content, wraps it in the panel chrome and passes
 * the card to sobreFundo, which puts it on a page with margins. The flow is set to its step before
 * the view is built from it.
 */
#include "CenasAvisos.h"

#include "Onboarding/DovaOnboardingPanel.h"
#include "Onboarding/DovaOnboardingViews.h"
#include "Onboarding/Onboarding.h"
#include "Onboarding/OnboardingView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The card on the window's background, so its corners show.
std::unique_ptr<QWidget> sobreFundo(DovaOnboardingPanelChrome* chrome)
{
    auto pagina = std::make_unique<QWidget>();
    auto* coluna = new QVBoxLayout(pagina.get());
    coluna->setContentsMargins(20, 0, 20, 20);
    // The card arrives without a parent and belongs to the page from here on, so the caller must
    // not delete it.
    chrome->setParent(pagina.get());
    coluna->addWidget(chrome);
    return pagina;
}

// Returns a builder and not a widget. The step is copied into it, and each call makes a flow of
// its own, so the scenes do not share their progress.
std::function<std::unique_ptr<QWidget>(ContextoCena&)> passo(OnboardingFlow::Step step)
{
    return [step](ContextoCena&) {
        auto* flow = new OnboardingFlow([] {});
        flow->definirStep(step);
        return sobreFundo(new DovaOnboardingPanelChrome(
            Onboarding::tamanho, new OnboardingView(flow, DovaLanguage::en, nullptr)));
    };
}

// The first step as a desktop without a compositor shows it: the opaque
// card alone.
std::unique_ptr<QWidget> semCompositor(ContextoCena&)
{
    auto* flow = new OnboardingFlow([] {});
    auto* chrome = new DovaOnboardingPanelChrome(
        Onboarding::tamanho, new OnboardingView(flow, DovaLanguage::en, nullptr));
    // The other scenes leave the card as its constructor made it.
    chrome->definirOpaco(true);
    return sobreFundo(chrome);
}

// The permission rows, buttons and dots of the kit, in Portuguese.
std::unique_ptr<QWidget> pecas(ContextoCena&)
{
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(12);
    // The two rows pass false and true, so both states of a row can be seen together.
    coluna->addWidget(new DovaPermissionRow(QStringLiteral("Notificações"),
        QStringLiteral("Avisos de proventos, metas e fatos relevantes da sua carteira"), false,
        DovaLanguage::pt, {}));
    coluna->addWidget(new DovaPermissionRow(
        QStringLiteral("Início automático"), QStringLiteral("Abrir ao entrar"), true, DovaLanguage::pt, {}));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new DovaPillButton(QStringLiteral("Depois"), false, {}));
    botoes->addStretch(1);
    botoes->addWidget(new DovaPillButton(QStringLiteral("Começar"), true, {}));
    coluna->addLayout(botoes);
    auto* pontos = new QHBoxLayout;
    // Equal stretches on both sides keep the dots in the middle.
    pontos->addStretch(1);
    pontos->addWidget(new DovaStepDots(3, 1));
    pontos->addStretch(1);
    coluna->addLayout(pontos);
    coluna->addStretch(1);
    // Lets the content take the whole card; the stretch at the end of its column keeps the pieces
    // at the top.
    conteudo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return sobreFundo(new DovaOnboardingPanelChrome(QSize(520, 240), conteudo));
}

} // namespace

// The card of 520 by 240 in the pieces scene, with margins of 20 at the sides and below, gives
// exactly 560 by 260.
QList<Cena> cenasAvisos()
{
    return {
        { QStringLiteral("onboarding-1"), QSize(560, 320), passo(OnboardingFlow::Step::carteira) },
        { QStringLiteral("onboarding-2"), QSize(560, 320), passo(OnboardingFlow::Step::proventos) },
        { QStringLiteral("onboarding-3"), QSize(560, 320), passo(OnboardingFlow::Step::noticias) },
        { QStringLiteral("onboarding-pecas"), QSize(560, 260), pecas },
        { QStringLiteral("onboarding-sem-compositor"), QSize(560, 320), semCompositor },
    };
}
