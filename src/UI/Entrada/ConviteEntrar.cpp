/*
 * Builds a centred column of icon, title, explanation and buttons, sized by the compact or the
 * regular measures. Two of the buttons share one path that first runs the caller's callback and
 * then opens the account form in the chosen mode; the demo button acts on the store directly.
 * Colours are applied once at the end of construction and again whenever the palette changes.
 */
#include "Entrada/ConviteEntrar.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/FluxoLayout.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

ConviteEntrar::ConviteEntrar(
    CarteiraStore& store, EntradaConta entrada, bool compacto, std::function<void()> aoAbrir, QWidget* pai)
    : QWidget(pai), m_store(store), m_entrada(std::move(entrada)), m_compacto(compacto),
      m_aoAbrir(std::move(aoAbrir))
{
    setObjectName(QStringLiteral("carteira.convite"));
    const Medidas m = medidas(compacto);

    m_icone = new QLabel(this);
    m_icone->setObjectName(QStringLiteral("icone"));
    m_icone->setFixedSize(m.icone, m.icone);
    m_icone->setAccessibleName(QString());

    m_titulo = new QLabel(QStringLiteral("Sign in to see your portfolio"), this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    // The headline style in the popup; a larger semibold title elsewhere.
    m_titulo->setFont(DovaFonte::fonte(compacto ? 13 : 15, QFont::DemiBold));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setWordWrap(true);

    m_explicacao = new QLabel(
        QStringLiteral("Use the same account as Dova Carteira on iPhone, or create one here."), this);
    m_explicacao->setObjectName(QStringLiteral("explicacao"));
    m_explicacao->setFont(DovaFonte::fonte(12));
    m_explicacao->setAlignment(Qt::AlignCenter);
    m_explicacao->setWordWrap(true);

    m_entrar = new BotaoPrincipal(QStringLiteral("Sign In…"), false, this);
    m_entrar->setObjectName(QStringLiteral("convite.entrar"));
    m_entrar->setDefault(true);
    m_criar = new QPushButton(QStringLiteral("Create Account…"), this);
    m_criar->setObjectName(QStringLiteral("convite.criar"));
    // In a dialog, an auto-default button that gets the focus would take the default role from
    // "Sign In…".
    m_criar->setAutoDefault(false);
    m_demo = new QPushButton(QStringLiteral("See Demo"), this);
    m_demo->setObjectName(QStringLiteral("convite.demo"));
    m_demo->setAutoDefault(false);

    // One centred row; where it does not fit (the popover), the buttons
    // that do not go on to a second line rather than being squeezed.
    auto* linhaBotoes = new QWidget(this);
    linhaBotoes->setObjectName(QStringLiteral("convite.botoes"));
    auto* botoes = new FluxoLayout(10, 8, linhaBotoes);
    botoes->definirCentrada(true);
    // The cast gives the list a single element type, since the first button's class differs from
    // the others'.
    for (QPushButton* b : { static_cast<QPushButton*>(m_entrar), m_criar, m_demo }) {
        b->setParent(linhaBotoes);
        botoes->addWidget(b);
    }

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(m.margem, m.margem, m.margem, m.margem);
    coluna->setSpacing(m.espaco);
    // This stretch and the equal one at the end keep the content vertically centred when there is
    // spare height.
    coluna->addStretch(1);
    coluna->addWidget(m_icone, 0, Qt::AlignHCenter);
    coluna->addWidget(m_titulo);
    coluna->addWidget(m_explicacao);
    coluna->addWidget(linhaBotoes);
    coluna->addStretch(1);

    // The callback may be empty. It runs before the form is opened, so a popup can get out of the
    // way of the window that comes up.
    const auto abrir = [this](bool criando) {
        if (m_aoAbrir)
            m_aoAbrir();
        m_entrada.abrirFormulario(criando);
    };
    connect(m_entrar, &QPushButton::clicked, this, [abrir] { abrir(false); });
    connect(m_criar, &QPushButton::clicked, this, [abrir] { abrir(true); });
    connect(m_demo, &QPushButton::clicked, this, [this] { m_store.verDemonstracao(); });
    // Return is the default action: "Sign In…".
    for (Qt::Key tecla : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        // Limits the shortcut to when the focus is on this widget or inside it, leaving Return
        // alone in the rest of the window.
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atalho, &QShortcut::activated, this, [this] {
            if (m_entrar->isEnabled() && m_entrar->isVisible())
                m_entrar->click();
        });
    }
    aplicarCores();
}

void ConviteEntrar::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange)
        aplicarCores();
}

void ConviteEntrar::aplicarCores()
{
    // The accent colour is baked into the pixmap, so a new palette needs a new drawing. It is
    // rendered at the screen's pixel ratio to stay sharp.
    const int lado = medidas(m_compacto).icone;
    m_icone->setPixmap(DovaSymbol::pixmap(QStringLiteral("person.crop.circle.badge.plus"),
        DovaTheme::controlAccent(palette()), lado, devicePixelRatioF()));
    const QColor mudo = CarteiraTheme::mudo().em(*this);
    QPalette p = m_explicacao->palette();
    // Sets the palette only when the colour differs, which spares the label a needless change
    // event and repaint.
    if (p.color(QPalette::WindowText) != mudo) {
        p.setColor(QPalette::WindowText, mudo);
        m_explicacao->setPalette(p);
    }
}
