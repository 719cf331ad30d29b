/*
 * Builds the introduction's card once and then changes it in place for each step. Continue and
 * Skip act on the flow; its `stepMudou` leads to `mostrarPasso`, which replaces the symbol, texts,
 * dots and button label and then starts the fade. The fade is one number from 0 to 1 that
 * `aplicarOpacidade` turns into painter opacity for the symbol and text alpha for the two labels;
 * the dots and buttons stay solid. The constructor shows the first step without a fade.
 */
#include "Onboarding/OnboardingView.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Aparencia/AjustesDesktop.h"
#include "Onboarding/DovaOnboardingViews.h"
#include "Simbolos/DovaSymbol.h"
#include "Textos/DovaKitText.h"
#include "Tokens/DovaTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// The step's symbol, drawn in the accent colour: a rising line over axes,
// a dollar in a circle, a newspaper.
class SimboloPasso final : public QWidget {
public:
    explicit SimboloPasso(QWidget* pai) : QWidget(pai) { setFixedSize(34, 34); }

    static QString nome(OnboardingFlow::Step passo)
    {
        switch (passo) {
        case OnboardingFlow::Step::carteira:
            return QStringLiteral("chart.line.uptrend.xyaxis");
        case OnboardingFlow::Step::proventos:
            return QStringLiteral("dollarsign.circle");
        case OnboardingFlow::Step::noticias:
            return QStringLiteral("newspaper");
        }
        return {};
    }

    void definir(OnboardingFlow::Step passo)
    {
        m_passo = passo;
        // Only schedules a paint, so a new step and a new opacity set in the same turn are
        // normally drawn together.
        update();
    }
    void definirOpacidade(double o)
    {
        m_opacidade = o;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(m_opacidade);
        // The name and the accent colour are looked up at each paint, so nothing here has to be
        // refreshed when either changes.
        DovaSymbol::desenhar(p, nome(m_passo), DovaTheme::accent(), QRectF(rect()));
    }

private:
    OnboardingFlow::Step m_passo = OnboardingFlow::Step::carteira;
    double m_opacidade = 1.0;
};

// A button that is only its text (Skip).
class BotaoTexto final : public QAbstractButton {
public:
    BotaoTexto(const QString& texto, QWidget* pai) : QAbstractButton(pai)
    {
        setText(texto);
        setFont(DovaFonte::fonte(13));
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the button but a mouse click does not give it the focus.
        setFocusPolicy(Qt::TabFocus);
    }

    // Room between the text and the focus ring around it.
    static constexpr int ladosAnel = 8;
    static constexpr int topoAnel = 3;

    // Adds the ring's room on both sides: a text 30 wide and 16 high asks for 46 by 22.
    QSize sizeHint() const override
    {
        const QFontMetrics m(font());
        return { m.horizontalAdvance(text()) + 2 * ladosAnel, m.height() + 2 * topoAnel };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        const bool realce = isDown() || (underMouse() && isEnabled());
        p.setPen(realce ? DovaTheme::textDetail() : DovaTheme::textSecondary());
        p.drawText(rect(), Qt::AlignCenter, text());
        if (DovaButtonStyle::focoVisivel(*this)) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(DovaTheme::accentBright(), 1.5));
            // Inset by half the pen's 1.5 width, so the whole stroke falls inside the widget
            // instead of being clipped at its edge. A 46 by 22 button gets a ring path of 44.5 by
            // 20.5.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
        }
    }
};

QLabel* rotulo(const QFont& fonte, QWidget* pai)
{
    auto* r = new QLabel(pai);
    // Keeps `QLabel` from guessing the format and reading a text as markup.
    r->setTextFormat(Qt::PlainText);
    r->setWordWrap(true);
    r->setFont(fonte);
    r->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    r->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return r;
}

void corDoTexto(QWidget& w, QColor cor, double opacidade)
{
    // Replaces whatever alpha the colour had. The clamp matters because an easing curve may
    // overshoot: 1.04 is drawn as 1.
    cor.setAlphaF(float(std::clamp(opacidade, 0.0, 1.0)));
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, cor);
    w.setPalette(p);
}

} // namespace

OnboardingView::OnboardingView(
    OnboardingFlow* flow, DovaLanguage lingua, const AjustesDesktop* desktop, QWidget* pai)
    : QWidget(pai), m_flow(flow), m_lingua(lingua), m_desktop(desktop)
{
    // The flow becomes a child of the view and is deleted with it, so the plain `m_flow` pointer
    // stays valid while the view is in use. Nothing else may delete the flow.
    m_flow->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(14);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setContentsMargins(0, 0, 0, 0);
    m_simbolo = new SimboloPasso(this);
    cabecalho->addWidget(m_simbolo, 0, Qt::AlignVCenter);
    cabecalho->addStretch(1);
    m_pular = new BotaoTexto(DovaKitStrings::text(DovaKitText::skip, m_lingua), this);
    m_pular->setObjectName(QStringLiteral("onboarding.skip"));
    // Skip ends the introduction from whatever step it is on, without passing through the
    // remaining ones.
    connect(m_pular, &QAbstractButton::clicked, m_flow, &OnboardingFlow::finish);
    cabecalho->addWidget(m_pular, 0, Qt::AlignVCenter);
    coluna->addLayout(cabecalho);

    m_titulo = rotulo(DovaTheme::Font::title(), this);
    m_titulo->setObjectName(QStringLiteral("onboarding.title"));
    coluna->addWidget(m_titulo);
    m_detalhe = rotulo(DovaTheme::Font::instruction(), this);
    m_detalhe->setObjectName(QStringLiteral("onboarding.detail"));
    coluna->addWidget(m_detalhe);
    coluna->addStretch(1);

    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(0, 0, 0, 0);
    m_pontos = new DovaStepDots(int(OnboardingFlow::steps().size()), 0, this);
    rodape->addWidget(m_pontos, 0, Qt::AlignVCenter);
    rodape->addStretch(1);
    // Starts with an empty label; `mostrarPasso` writes it at the end of the constructor and at
    // each step.
    m_avancar = new DovaPillButton(
        {}, true, [f = m_flow] { f->advance(); }, this);
    m_avancar->setObjectName(QStringLiteral("onboarding.continue"));
    rodape->addWidget(m_avancar, 0, Qt::AlignVCenter);
    coluna->addLayout(rodape);

    m_animacao = new QVariantAnimation(this);
    m_animacao->setStartValue(0.0);
    m_animacao->setEndValue(1.0);
    connect(m_animacao, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { aplicarOpacidade(v.toDouble()); });

    // Connected only once the widgets and the animation exist, since `mostrarPasso` touches them
    // all.
    connect(m_flow, &OnboardingFlow::stepMudou, this, [this] { mostrarPasso(true); });
    mostrarPasso(false);
}

OnboardingView::~OnboardingView() = default;

bool OnboardingView::animando() const
{
    return m_animacao->state() == QAbstractAnimation::Running;
}

void OnboardingView::mostrarPasso(bool animar)
{
    const OnboardingFlow::Step passo = m_flow->step();
    // Taken from the list's end and not from a named step, so the final button label follows a
    // change in the order of steps.
    const bool ultimo = passo == OnboardingFlow::steps().constLast();
    // The cast holds because the constructor stores nothing but a `SimboloPasso` here; the member
    // is a plain `QWidget` since that class is local to this file.
    static_cast<SimboloPasso*>(m_simbolo)->definir(passo);
    m_titulo->setText(OnboardingFlow::title(passo, m_flow->comBandeja()));
    m_detalhe->setText(OnboardingFlow::detail(passo, m_flow->comBandeja()));
    m_pontos->definir(int(OnboardingFlow::steps().size()), OnboardingFlow::rawValue(passo));
    m_avancar->setText(
        DovaKitStrings::text(ultimo ? DovaKitText::getStarted : DovaKitText::continue_, m_lingua));

    // A step may change while the previous fade is still running. Stopping leaves the opacity
    // where it was, so both paths below set it again.
    m_animacao->stop();
    // Read anew at each change: the desktop's setting may have changed.
    const std::optional<DovaMotion::Mola> mola = animar
        ? (m_desktop ? DovaMotion::respectingReduceMotion(DovaMotion::step, *m_desktop)
                     : std::optional<DovaMotion::Mola>(DovaMotion::step))
        : std::nullopt;
    // No animation covers the first showing and a desktop that asks for less motion. Full opacity
    // is set by hand, or texts interrupted at 0.4 would stay that faint.
    if (!mola || mola->duracaoMs() <= 0) {
        aplicarOpacidade(1.0);
        return;
    }
    m_animacao->setDuration(mola->duracaoMs());
    m_animacao->setEasingCurve(mola->curva());
    // Hides the new texts before the animation starts, so they cannot appear solid for a frame
    // before fading in.
    aplicarOpacidade(0.0);
    m_animacao->start();
}

void OnboardingView::aplicarOpacidade(double opacidade)
{
    // The symbol's opacity is clamped here, while `corDoTexto` does it for the labels. The text
    // colours are read from the theme again at each tick.
    static_cast<SimboloPasso*>(m_simbolo)->definirOpacidade(std::clamp(opacidade, 0.0, 1.0));
    corDoTexto(*m_titulo, DovaTheme::textPrimary(), opacidade);
    corDoTexto(*m_detalhe, DovaTheme::textDetail(), opacidade);
}
