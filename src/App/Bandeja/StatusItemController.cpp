/*
 * Keeps a system tray icon, its menu and a popover in step with the store, the preferences, the
 * updater, the lock and the desktop's scheme. Their change signals go to agendar, which queues one
 * followStore; that recomputes icon, title and label, hands them to the tray and the popover,
 * refills the menu while it is closed, and emits estadoMudou. The static functions hold the rules
 * for texts, counts and colours and take what they need as arguments. install has to run once
 * before any of this starts.
 */
#include "Bandeja/StatusItemController.h"

#include "Aparencia/AjustesDesktop.h"
#include "Atualizacao/Updater.h"
#include "Bandeja/JanelaPopover.h"
#include "Calculos/Resumo.h"
#include "Formato/Formato.h"
#include "Janela/AcessoJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Menu/Compartilhar.h"
#include "Menu/DovaStatusMenu.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>

namespace {

const QString nomeApp = QStringLiteral("Dova Carteira");

// The colour is read from the palette at each call, so a new scheme reaches the bell when the menu
// is next refilled. If the symbol set lacks the plain bell, the badged one takes its place.
QIcon iconeSino(bool comContagem)
{
    const QColor cor = QApplication::palette().color(QPalette::WindowText);
    const QString nome = comContagem ? QStringLiteral("bell.badge") : QStringLiteral("bell");
    if (DovaSymbol::existe(nome))
        return DovaSymbol::icone(nome, cor);
    return DovaSymbol::icone(QStringLiteral("bell.badge"), cor);
}

} // namespace

// The menu exists before install and without a tray, so menu() is not null from here on.
// `ambiente` carries references, so the objects behind them have to outlive the controller.
StatusItemController::StatusItemController(Ambiente ambiente, FabricaConteudo conteudo, QObject* pai)
    : QObject(pai), m_ambiente(std::move(ambiente)), m_fabrica(std::move(conteudo)), m_menu(new QMenu)
{
    m_menu->setObjectName(QStringLiteral("carteira.menu.bandeja"));
    connect(m_menu, &QMenu::aboutToShow, this, &StatusItemController::menuNeedsUpdate);
}

// The tray icon goes first because it still points at the menu, which it does not own. Menu and
// popover have no parent, so nothing else deletes them.
StatusItemController::~StatusItemController()
{
    delete m_statusItem;
    delete m_popover;
    delete m_menu;
}

bool StatusItemController::trayDisponivel()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void StatusItemController::install()
{
    if (m_instalado)
        return;
    // A second call would connect every signal twice. The tray is looked for only here, so one
    // that appears later gets no icon.
    m_instalado = true;

    if (trayDisponivel()) {
        m_statusItem = new QSystemTrayIcon(this);
        m_statusItem->setContextMenu(m_menu);
        connect(m_statusItem, &QSystemTrayIcon::activated, this, &StatusItemController::clicked);
    }

    // Everything the icon, the texts and the menu read.
    CarteiraStore& store = m_ambiente.store;
    connect(&store, &CarteiraStore::carteiraMudou, this, &StatusItemController::agendar);
    connect(&store, &CarteiraStore::modoMudou, this, &StatusItemController::agendar);
    connect(&store, &CarteiraStore::avisosNaoVistosMudou, this, &StatusItemController::agendar);
    connect(&store, &CarteiraStore::avisosDisponiveisMudou, this, &StatusItemController::agendar);
    Preferencias& prefs = m_ambiente.preferencias;
    connect(&prefs, &Preferencias::textoBarraMudou, this, &StatusItemController::agendar);
    connect(&prefs, &Preferencias::ocultarValoresMudou, this, &StatusItemController::agendar);
    connect(&prefs, &Preferencias::avisosNesteMacMudou, this, &StatusItemController::agendar);
    connect(&m_ambiente.updater, &Updater::availableVersionMudou, this, &StatusItemController::agendar);
    // The lock decides whether the AI item is enabled.
    connect(&m_ambiente.bloqueio, &Bloqueio::travadaMudou, this, &StatusItemController::agendar);
    if (m_ambiente.desktop)
        connect(m_ambiente.desktop, &AjustesDesktop::escuroMudou, this, &StatusItemController::agendar);

    // Run directly rather than queued: the tray icon needs an image before it is shown.
    followStore();
    if (m_statusItem)
        m_statusItem->show();
}

JanelaPopover* StatusItemController::garantirPopover()
{
    // Made at its first opening, not at start-up: the window comes first.
    if (!m_popover) {
        m_popover = new JanelaPopover(m_ambiente.bloqueio);
        if (m_fabrica)
            m_popover->definirConteudo(m_fabrica(m_popover, [this] { fecharPopover(); }));
        // followStore only reaches a popover that exists, so a new one takes the current label
        // here.
        m_popover->setAccessibleName(m_rotulo);
    }
    return m_popover;
}

// Several signals in one turn lead to a single update: the first sets the flag and starts the
// timer, the others return at once. With `this` as the timer's context, the call is dropped if the
// controller is destroyed first.
void StatusItemController::agendar()
{
    if (m_agendado)
        return;
    m_agendado = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a change raised while it runs is queued again and not
        // lost.
        m_agendado = false;
        followStore();
    });
}

void StatusItemController::followStore()
{
    const CarteiraStore& store = m_ambiente.store;
    const Preferencias& prefs = m_ambiente.preferencias;
    // The class name is needed: the local variable hides the function of the same name, even in
    // its own initialiser.
    const auto texto = StatusItemController::texto(store, prefs.textoBarra(), prefs.ocultarValores());
    const bool mostrarTexto = prefs.textoBarra() != Preferencias::TextoBarra::nada;
    const qint64 contador = contadorAvisos(store, prefs.avisosNesteMac());

    m_icone = iconePara(contador, m_ambiente.updater.availableVersion().has_value(), m_ambiente.beta);
    m_titulo = texto && mostrarTexto ? u' ' + *texto : QString();
    m_rotulo = rotuloAcessivel(texto, contador);

    if (m_statusItem) {
        // Without desktop settings the panel is taken to be light.
        const bool escuro = m_ambiente.desktop && m_ambiente.desktop->escuro();
        m_statusItem->setIcon(MenuBarIcon::icone(aspecto(m_icone, escuro), tintaModelo(escuro)));
        m_statusItem->setToolTip(m_rotulo);
    }
    if (m_popover)
        m_popover->setAccessibleName(m_rotulo);
    // An exported tray menu is read before it is shown: keep it current.
    if (!m_menu->isVisible())
        menuNeedsUpdate();
    // Emitted last, so that listeners read the new icon, title and label. It fires on each update,
    // even when nothing differs.
    Q_EMIT estadoMudou();
}

StatusItemController::Icone StatusItemController::iconePara(
    qint64 contador, bool atualizacaoOferecida, bool beta)
{
    Icone icone;
    // Capped before the narrowing to int, so a huge count cannot overflow: 5000000000 becomes
    // 1000. Nothing is lost in the drawing, which shows "9+" from ten up.
    icone.contador = contador > 0 ? int(std::min<qint64>(contador, 1000)) : 0;
    // An offered update wins over the beta colour; with neither, the tone stays `modelo`.
    if (atualizacaoOferecida)
        icone.tom = Tom::atualizacao;
    else if (beta)
        icone.tom = Tom::beta;
    return icone;
}

QColor StatusItemController::tintaModelo(bool painelEscuro)
{
    return CarteiraTheme::tinta().em(TemaAplicacao::paleta(painelEscuro));
}

MenuBarIcon::Aspecto StatusItemController::aspecto(const Icone& icone, bool painelEscuro)
{
    const QPalette paleta = TemaAplicacao::paleta(painelEscuro);
    MenuBarIcon::Aspecto a;
    a.contador = icone.contador;
    switch (icone.tom) {
    // No colour is set here, which makes MenuBarIcon paint the icon in the tint that tintaModelo
    // gives for the same panel.
    case Tom::modelo:
        break;
    case Tom::beta:
        a.cor = CarteiraTheme::alerta().em(paleta);
        break;
    case Tom::atualizacao:
        a.cor = CarteiraTheme::acaoTexto().em(paleta);
        break;
    }
    return a;
}

std::optional<QString> StatusItemController::texto(
    const CarteiraStore& store, Preferencias::TextoBarra modo, bool oculto)
{
    return texto(store.carteira(), modo, oculto);
}

// The checks run from nothing to show, through no known change, to the two formats. Only the
// amount in reais respects `oculto`; the percentage is shown either way.
std::optional<QString> StatusItemController::texto(
    const CarteiraResposta& carteira, Preferencias::TextoBarra modo, bool oculto)
{
    if (modo == Preferencias::TextoBarra::nada || carteira.ativos.isEmpty())
        return std::nullopt;
    if (!Resumo::temVariacaoDia(carteira))
        return QStringLiteral("—");
    const double variacao = Resumo::variacaoDia(carteira);
    if (modo == Preferencias::TextoBarra::reais) {
        if (oculto)
            return QStringLiteral("R$ •••");
        const QString valor = Formato::dinheiro(variacao, false, false);
        // The plus is added here for zero and above; a negative amount is passed on as formatted.
        return variacao >= 0 ? u'+' + valor : valor;
    }
    double pct = 0;
    const auto& hoje = carteira.hoje.wrappedValue();
    // The percentage that comes with the portfolio is used only when its result is present too.
    if (hoje && hoje->resultado.has_value() && hoje->pct.has_value()) {
        pct = *hoje->pct;
    } else {
        // Otherwise it is worked out over the worth before today's change: 1020 now with a change
        // of 20 gives a base of 1000 and 2 %. A base of zero or less gives 0 and avoids the
        // division.
        const double base = Resumo::patrimonio(carteira) - variacao;
        pct = base > 0 ? variacao / base * 100 : 0;
    }
    return Formato::percentual(pct, 1, true);
}

// Stricter than temAvisos: in the demo the menu has its alerts item, but this returns 0 and the
// icon bears no badge.
qint64 StatusItemController::contadorAvisos(const CarteiraStore& store, bool nesteMac)
{
    if (!nesteMac || store.modo() != CarteiraStore::Modo::conta || !store.avisosDisponiveis())
        return 0;
    return store.avisosNaoVistos();
}

// Signed out is tested first, so it wins even if alerts are marked as available. In the account
// mode without available alerts the answer is false.
bool StatusItemController::temAvisos(const CarteiraStore& store)
{
    if (store.modo() == CarteiraStore::Modo::semConta)
        return false;
    if (store.avisosDisponiveis())
        return true;
    return store.modo() == CarteiraStore::Modo::demonstracao;
}

// The count is given in full, so at 12 the label says "12 unseen alerts" while the icon shows
// "9+".
QString StatusItemController::rotuloAcessivel(const std::optional<QString>& texto, qint64 contador)
{
    QString rotulo = nomeApp;
    if (texto)
        rotulo += QStringLiteral(", today ") + *texto;
    if (contador >= 1)
        rotulo += QStringLiteral(", %1 unseen alerts").arg(contador);
    return rotulo;
}

// Asked when the menu is filled, when an item is validated and again when the command runs. The
// lock is tested first, so the portfolio is not looked at while locked.
bool StatusItemController::analiseDisponivel() const
{
    if (m_ambiente.bloqueio.travada())
        return false;
    const CarteiraStore& store = m_ambiente.store;
    return !store.carteira().ativos.isEmpty() && store.modo() != CarteiraStore::Modo::semConta;
}

void StatusItemController::menuNeedsUpdate()
{
    const CarteiraStore& store = m_ambiente.store;
    // No value and zero differ: no value leaves the alerts item out, zero keeps it with a plain
    // title. The count comes straight from the store, so it shows even when the preference keeps
    // the badge off this computer.
    const std::optional<qint64> avisos
        = temAvisos(store) ? std::optional<qint64>(store.avisosNaoVistos()) : std::nullopt;
    makeMenu(*m_menu, m_ambiente.updater.availableVersion(), this, analiseDisponivel(), avisos);
}

void StatusItemController::makeMenu(QMenu& menu, const std::optional<QString>& availableVersion,
    StatusItemController* alvo, bool analiseDisponivel, std::optional<qint64> avisos)
{
    // This deletes the actions the menu owns, so pointers to items from an earlier filling must
    // not be kept.
    menu.clear();
    const auto item = [&](const QString& titulo, const QString& id, void (StatusItemController::*acao)()) {
        // Owned by the menu, so the next clear removes it. Without a target the item is there but
        // does nothing.
        auto* a = new QAction(titulo, &menu);
        a->setObjectName(id);
        if (alvo)
            connect(a, &QAction::triggered, alvo, acao);
        menu.addAction(a);
        return a;
    };
    item(QStringLiteral("Open Portfolio"), QStringLiteral("carteira.menu.open"),
        &StatusItemController::openPortfolio);
    item(QStringLiteral("Analyze with Your AI…"), QStringLiteral("carteira.menu.ai"),
        &StatusItemController::analyzeWithAI)
        ->setEnabled(analiseDisponivel);
    if (avisos) {
        const QString titulo
            = *avisos < 1 ? QStringLiteral("Alerts") : QStringLiteral("Alerts (%1)").arg(*avisos);
        item(titulo, QStringLiteral("carteira.menu.alerts"), &StatusItemController::openAlerts)
            ->setIcon(iconeSino(*avisos >= 1));
    }

    DovaStatusMenuActions acoes;
    acoes.target = alvo;
    // Without a target the tail gets empty functions, which can be called, instead of ones that
    // would use a null pointer.
    if (alvo) {
        acoes.settings = [alvo] { alvo->showSettings(); };
        acoes.checkForUpdates = [alvo] { alvo->checkForUpdates(); };
        acoes.about = [alvo] { alvo->showAbout(); };
    } else {
        acoes.settings = [] {};
        acoes.checkForUpdates = [] {};
        acoes.about = [] {};
    }
    const DovaStatusMenuTail tail
        = DovaStatusMenu::appendFamilyTail(menu, nomeApp, acoes, DovaLanguage::current());
    if (tail.checkForUpdates) {
        // Only the title depends on an offered version; otherwise the tail's own stays. Whether
        // the item is enabled is decided apart from it.
        if (availableVersion)
            tail.checkForUpdates->setText(QStringLiteral("Update to Version %1…").arg(*availableVersion));
        tail.checkForUpdates->setEnabled(Updater::mayStart());
    }
}

// Items are recognised by the object names makeMenu gives them, so a renamed item would fall
// through to the final `true`, as a null or unknown one does.
bool StatusItemController::validateMenuItem(QAction* acao) const
{
    if (!acao)
        return true;
    if (acao->objectName() == QStringLiteral("carteira.menu.ai"))
        return analiseDisponivel();
    if (acao->objectName() == DovaStatusMenu::Identifier::checkForUpdates())
        return Updater::mayStart();
    return true;
}

void StatusItemController::clicked(QSystemTrayIcon::ActivationReason motivo)
{
    // The context menu is the tray's own; a double click is two clicks.
    if (motivo == QSystemTrayIcon::Trigger)
        alternarPopover();
}

// An open popover is closed, one that closed a moment ago is left closed, and otherwise it opens.
// Where the tray reports no place, the empty rectangle makes the cursor the anchor.
void StatusItemController::alternarPopover()
{
    garantirPopover();
    if (m_popover->isVisible()) {
        fecharPopover();
        return;
    }
    // The click that just closed the popover was on the icon: it stays closed.
    if (m_popover->acabouDeFechar())
        return;
    const QRect icone = m_statusItem ? m_statusItem->geometry() : QRect();
    m_popover->mostrarEm(icone, QCursor::pos());
}

// Only hides it: window and content are kept for the next opening. Before the first opening there
// is nothing to do.
void StatusItemController::fecharPopover()
{
    if (m_popover)
        m_popover->hide();
}

void StatusItemController::openPortfolio()
{
    m_ambiente.janela.show();
}

// The popover is closed first, as an open popup would hold on to the keyboard; then the window is
// shown and moved to the alerts page.
void StatusItemController::openAlerts()
{
    fecharPopover();
    m_ambiente.janela.show();
    m_ambiente.navegacao.ir(Pagina::avisos);
}

void StatusItemController::analyzeWithAI()
{
    // Checked again because the window may have been locked, or the portfolio emptied, since the
    // item was enabled. The text is taken from the store only after this.
    if (!analiseDisponivel())
        return;
    // The tray gives no widget to point at: the note appears at the icon, or
    // where the cursor is.
    const QRect icone = m_statusItem ? m_statusItem->geometry() : QRect();
    const QPoint onde = icone.isValid() && !icone.isEmpty() ? icone.center() : QCursor::pos();
    Compartilhar::analiseIA(m_ambiente.store.textoAnaliseIA(), onde);
}

void StatusItemController::showSettings()
{
    // An empty std::function throws when called, hence the test. No value means that no particular
    // tab is asked for.
    if (m_ambiente.abrirAjustes)
        m_ambiente.abrirAjustes(std::nullopt);
}

void StatusItemController::showAbout()
{
    if (m_ambiente.abrirAjustes)
        m_ambiente.abrirAjustes(SettingsTab(SettingsTab::about));
}

void StatusItemController::checkForUpdates()
{
    // Enabling the menu item depends on mayStart, not on this, so the command makes its own check
    // and does nothing without a controller.
    if (!m_ambiente.updater.temControlador())
        return;
    m_ambiente.updater.checkForUpdates();
}
