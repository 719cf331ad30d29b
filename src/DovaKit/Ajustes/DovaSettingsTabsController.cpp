/*
 * Runs the settings window's content: a centred toolbar of tabs over a stack that holds each pane
 * at its exact size. The constructor builds the tabs and pages and picks the remembered pane
 * without titling or resizing the window. After that, a click on a tab and a call to `select()`
 * both go through `escolher()`, which switches the page and lets `aoSelecionar()` save the id, set
 * the titles, resize the window and signal. Panes, actions, views and stack pages share one index,
 * so they must stay in the same order and number.
 */
#include "Ajustes/DovaSettingsTabsController.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Aparencia/AjustesDesktop.h"
#include "Simbolos/DovaSymbol.h"
#include "Textos/DovaKitText.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int ladoSimbolo = 20;
constexpr int alturaAba = 50;
constexpr int alturaBarra = alturaAba + 8;
constexpr int larguraMinimaAba = 60;
constexpr int duracaoRedimensionarMs = 200;

// A tab of the toolbar: the pane's symbol over its title; the selected tab
// sits on a rounded grey plate, its symbol in the accent.
class BotaoAba final : public QToolButton {
public:
    BotaoAba(QAction* acao, QWidget* pai) : QToolButton(pai)
    {
        // The action is the tab's state: the button takes its text and checked mark from it, and a
        // click triggers it.
        setDefaultAction(acao);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setAutoRaise(true);
        // The keyboard can reach a tab, but a click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
        setFont(DovaFonte::fonte(11));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const int texto = QFontMetrics(font()).horizontalAdvance(text());
        // A title 30 wide gives max(60, 46) = 60, while one 80 wide gives 96, so short tabs line
        // up and long titles keep 8 on each side.
        return { std::max(larguraMinimaAba, texto + 16), alturaAba };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPalette& paleta = palette();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.4);
        const QRectF caixa = QRectF(rect()).adjusted(2, 3, -2, -3);
        const bool marcada = isChecked();
        // The plate also shows while a tab is pressed, but the accent waits until it is checked.
        if (marcada || isDown()) {
            QPainterPath placa;
            placa.addRoundedRect(caixa, DovaRadius::small, DovaRadius::small);
            p.fillPath(placa, DovaSettingsMetrics::neutralButtonFill().em(paleta));
        }
        if (DovaButtonStyle::focoVisivel(*this)) {
            p.setPen(QPen(DovaTheme::controlAccent(paleta), 1.5));
            p.drawRoundedRect(caixa, DovaRadius::small, DovaRadius::small);
        }
        const QColor corSimbolo
            = marcada ? DovaTheme::controlAccent(paleta) : DovaSettingsMetrics::textSecondary().em(paleta);
        const QColor corTexto = marcada ? DovaSettingsMetrics::textPrimary().em(paleta)
                                        : DovaSettingsMetrics::textSecondary().em(paleta);
        // The constructor of the controller stores the symbol's name on the action under this same
        // property name; both places must agree.
        const QString simbolo
            = defaultAction() ? defaultAction()->property("dovaSimbolo").toString() : QString();
        DovaSymbol::desenhar(
            p, simbolo, corSimbolo, QRectF((width() - ladoSimbolo) / 2.0, 7, ladoSimbolo, ladoSimbolo));
        p.setPen(corTexto);
        p.setFont(font());
        // The symbol runs from 7 to 27, and the title starts 3 below it, at 30 of the tab's 50.
        p.drawText(QRect(0, 7 + ladoSimbolo + 3, width(), QFontMetrics(font()).height()),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
    }
};

// A page of the stack: the pane's widget at exactly its content size,
// centred. It asks no size of its own, so the stack never holds the window
// to the largest pane.
class PaginaPane final : public QWidget {
public:
    PaginaPane(QWidget* vista, QSize tamanho, QWidget* pai) : QWidget(pai), m_vista(vista), m_tamanho(tamanho)
    {
        // With an ignored size hint the page takes whatever room the stack has, and `resizeEvent`
        // places the view in it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        m_vista->setParent(this);
        m_vista->setFixedSize(m_tamanho);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // A page 700 wide puts a view of 500 at x = 100. While the window is still growing the
        // offset can be negative, which cuts the view equally on both sides.
        m_vista->move((width() - m_tamanho.width()) / 2, (height() - m_tamanho.height()) / 2);
    }

private:
    QWidget* m_vista;
    QSize m_tamanho;
};

// Keeps a positive size; a pane size that is not one would make an unusable
// window.
QSize tamanhoValido(QSize tamanho)
{
    // Limits each side to 1 to 10000: a default `QSize` of -1 by -1 becomes 1 by 1.
    return { std::clamp(tamanho.width(), 1, 10000), std::clamp(tamanho.height(), 1, 10000) };
}

} // namespace

DovaSettingsTabsController::DovaSettingsTabsController(QString appName, QList<DovaSettingsPane> panes,
    DovaPaneMemory memory, DovaSettingsAmbiente ambiente, QWidget* pai)
    : QWidget(pai), m_panes(std::move(panes)), m_memoria(std::move(memory)), m_appName(std::move(appName)),
      m_ambiente(std::move(ambiente)), m_barra(new QToolBar(this)), m_grupo(new QActionGroup(this)),
      m_pilha(new QStackedWidget(this))
{
    // `qFatal` ends the program. The rest of the class counts on a first pane, here for the
    // remembered id and in `selectedPane()` as the fallback.
    if (m_panes.isEmpty())
        qFatal("A settings window needs at least one pane");
    // `windowTitle()` calls this function without testing it, so it must be set from here on.
    if (!m_ambiente.lingua)
        m_ambiente.lingua = &DovaLanguage::current;
    // Done before the pages are built, so that the views and `tamanhoPara()` use the same
    // corrected sizes.
    for (DovaSettingsPane& pane : m_panes)
        pane.contentSize = tamanhoValido(pane.contentSize);

    setObjectName(QStringLiteral("dova.settings.tabs"));
    m_barra->setObjectName(QStringLiteral("dova.settings.toolbar"));
    m_barra->setMovable(false);
    m_barra->setFloatable(false);
    m_barra->setContextMenuPolicy(Qt::PreventContextMenu);
    m_barra->setFixedHeight(alturaBarra);
    m_grupo->setExclusive(true);

    QStringList ids;
    for (const DovaSettingsPane& pane : m_panes)
        ids.append(pane.id);
    const QString restaurado
        = m_memoria.restoreIdentifier(ids, m_panes.front().id, m_ambiente.padroes, m_ambiente.suites);

    // While this is set, `aoSelecionar()` returns at once, so picking the first pane cannot save,
    // retitle or resize.
    m_configurando = true;
    // Two empty expanding widgets, one before the tabs and one after, share the spare width and
    // keep the tabs centred.
    auto* antes = new QWidget(m_barra);
    antes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_barra->addWidget(antes);
    for (const DovaSettingsPane& pane : m_panes) {
        // Ownership leaves the smart pointer here; the page takes the view as its child, and
        // `m_vistas` only keeps a pointer for lookups.
        QWidget* vista = pane.makeView().release();
        m_vistas.append(vista);
        m_pilha->addWidget(new PaginaPane(vista, pane.contentSize, m_pilha));

        auto* acao = new QAction(pane.title, m_grupo);
        acao->setObjectName(pane.id);
        acao->setCheckable(true);
        acao->setProperty("dovaSimbolo", pane.systemImage);
        m_acoes.append(acao);
        auto* botao = new BotaoAba(acao, m_barra);
        botao->setObjectName(QStringLiteral("dova.settings.tab.") + pane.id);
        botao->setAccessibleName(pane.title);
        m_barra->addWidget(botao);
    }
    auto* depois = new QWidget(m_barra);
    depois->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_barra->addWidget(depois);

    // An id that matches no pane gives -1, which becomes the first pane.
    const qsizetype inicial = std::max<qsizetype>(0, indice(restaurado));
    m_acoes[inicial]->setChecked(true);
    m_pilha->setCurrentIndex(int(inicial));
    m_configurando = false;

    // A remembered id that names no pane any more is replaced at once.
    m_memoria.saveIdentifier(restaurado, m_ambiente.padroes, m_ambiente.suites);

    // `triggered` comes from activating a tab and not from `setChecked()`, so the `setChecked()`
    // calls in `escolher()` do not lead back here. It also comes for the tab already checked,
    // which `escolher()` then ignores.
    connect(m_grupo, &QActionGroup::triggered, this, [this](QAction* acao) {
        const qsizetype i = m_acoes.indexOf(acao);
        if (i >= 0)
            escolher(i);
    });

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(m_barra);
    auto* linha = new QWidget(this);
    linha->setObjectName(QStringLiteral("dova.settings.toolbar.rule"));
    linha->setFixedHeight(DovaSettingsMetrics::rowBorderWidth);
    linha->setAutoFillBackground(true);
    DovaSettingsMetrics::tingir(*linha, DovaSettingsMetrics::rowBorder(), QPalette::Window);
    coluna->addWidget(linha);
    coluna->addWidget(m_pilha, 1);
}

DovaSettingsTabsController::~DovaSettingsTabsController()
{
    // Ends a resize still under way before the members and children are torn down.
    if (m_animacao)
        m_animacao->stop();
}

qsizetype DovaSettingsTabsController::indice(const QString& paneID) const
{
    // If two panes share an id, the first one is found.
    for (qsizetype i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == paneID)
            return i;
    return -1;
}

// Follows the same path as a click, with the same saving and signal; an unknown id changes
// nothing.
void DovaSettingsTabsController::select(const QString& paneID)
{
    const qsizetype i = indice(paneID);
    if (i >= 0)
        escolher(i);
}

void DovaSettingsTabsController::escolher(qsizetype i)
{
    // Choosing the tab already shown is no selection: nothing is saved,
    // retitled or resized.
    if (i == m_pilha->currentIndex()) {
        m_acoes[i]->setChecked(true);
        return;
    }
    // Checking the action unchecks the others through the exclusive group. The page changes before
    // `aoSelecionar()`, so a listener that asks for `selectedPane()` gets the new one.
    m_acoes[i]->setChecked(true);
    m_pilha->setCurrentIndex(int(i));
    aoSelecionar(i);
}

QString DovaSettingsTabsController::selectedPaneID() const
{
    return selectedPane().id;
}

const DovaSettingsPane& DovaSettingsTabsController::selectedPane() const
{
    const int i = m_pilha->currentIndex();
    // An index outside the list falls back to the first pane, so the reference returned is valid;
    // it points into `m_panes`.
    return m_panes[i < 0 || i >= m_panes.size() ? 0 : i];
}

QString DovaSettingsTabsController::windowTitle(
    const QString& appName, const DovaSettingsPane& pane, qsizetype paneCount, DovaLanguage lingua)
{
    // With several panes the title names the one shown; a single pane has nothing to tell apart,
    // so the title is built from the application's name.
    if (paneCount != 1)
        return pane.title;
    return DovaKitStrings::text(DovaKitText::settingsWindowTitle, { appName }, lingua);
}

QString DovaSettingsTabsController::windowTitle(const DovaSettingsPane& pane) const
{
    return windowTitle(m_appName, pane, m_panes.size(), m_ambiente.lingua());
}

QSize DovaSettingsTabsController::tamanhoPara(const DovaSettingsPane& pane) const
{
    // The window is never narrower than the toolbar wants. A pane of 500 by 300 under a toolbar
    // wanting 420 gives 500 by 58 + 1 + 300 = 359; if the toolbar wants 620, the width is 620 and
    // the pane is centred in it.
    const int largura = std::max(pane.contentSize.width(), m_barra->sizeHint().width());
    return { largura, alturaBarra + DovaSettingsMetrics::rowBorderWidth + pane.contentSize.height() };
}

QAction* DovaSettingsTabsController::acao(const QString& paneID) const
{
    const qsizetype i = indice(paneID);
    return i >= 0 ? m_acoes[i] : nullptr;
}

QWidget* DovaSettingsTabsController::vista(const QString& paneID) const
{
    const qsizetype i = indice(paneID);
    // This is the widget the pane made, not the page that centres it.
    return i >= 0 ? m_vistas[i] : nullptr;
}

void DovaSettingsTabsController::aoSelecionar(qsizetype i)
{
    if (m_configurando || i < 0 || i >= m_panes.size())
        return;
    const DovaSettingsPane& pane = m_panes[i];
    // The id is saved first and the signal comes last, when the title is set and the resize has at
    // least begun; the window may still be moving to its size when listeners run.
    m_memoria.saveIdentifier(pane.id, m_ambiente.padroes, m_ambiente.suites);
    const QString titulo = windowTitle(pane);
    setWindowTitle(titulo);
    // The title is kept on this widget too, and passed on to the enclosing window when there is
    // one.
    if (window() != this)
        window()->setWindowTitle(titulo);
    redimensionar(tamanhoPara(pane));
    Q_EMIT paneSelecionado(pane.id);
}

void DovaSettingsTabsController::redimensionar(const QSize& alvo)
{
    QWidget* janela = window();
    // With no enclosing window there is nothing to fit, and the widget keeps the size it was
    // given.
    if (janela == this)
        return;
    // A quick second choice stops the first resize, and the new one starts from the size reached
    // so far.
    if (m_animacao)
        m_animacao->stop();

    // The window's content keeps its top-left corner: a taller pane grows the
    // window downwards.
    const QRect antes = janela->geometry();
    // The fixed size also keeps the user from resizing the window. The corner is captured once by
    // value, so every step returns the window to the same place if the resize moved it.
    const auto aplicar = [janela, canto = antes.topLeft()](const QSize& tamanho) {
        janela->setFixedSize(tamanho);
        if (janela->geometry().topLeft() != canto)
            janela->setGeometry(QRect(canto, tamanho));
    };
    // An equal size still goes through `aplicar`, because the window may have that size without
    // being fixed to it.
    if (!janela->isVisible() || DovaMotion::reduceMotion(m_ambiente.desktop) || antes.size() == alvo) {
        aplicar(alvo);
        return;
    }
    auto* animacao = new QVariantAnimation(this);
    animacao->setDuration(duracaoRedimensionarMs);
    animacao->setEasingCurve(QEasingCurve::InOutQuad);
    // From 500 by 359 to 600 by 459, the easing passes 550 by 409 halfway, after 100 ms.
    animacao->setStartValue(antes.size());
    animacao->setEndValue(alvo);
    // Naming the window as the receiver drops the connection when the window is destroyed, so the
    // captured pointer is not used after that.
    connect(animacao, &QVariantAnimation::valueChanged, janela,
        [aplicar](const QVariant& valor) { aplicar(valor.toSize()); });
    m_animacao = animacao;
    animacao->start(QAbstractAnimation::DeleteWhenStopped);
}
