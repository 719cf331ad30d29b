/*
 * Builds the settings window on demand, makes and measures the panes it shows, and brings it to
 * the front. The first `show` calls `makePanes`, which measures a throwaway pane of each tab and
 * hands the window a factory that builds the real one through `conteudo`. Both kinds of pane work
 * on the same services, held in `m_servicos`, so measuring can touch live state and has to put it
 * back. If the program is not active when the window is shown, one connection and one single-shot
 * timer form a wait that ends at activation or at the time limit, whichever comes first.
 */
#include "Ajustes/AjustesApp.h"

#include "Ajustes/AboutSettingsPane.h"
#include "Ajustes/AccountSettingsPane.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Ajustes/DovaSettingsWindowController.h"
#include "Ajustes/GeneralSettingsPane.h"
#include "Ajustes/NotificationsSettingsPane.h"
#include "Ajustes/SupportSettingsPane.h"
#include "Ajustes/ContatoSuporte.h"
#include "Atualizacao/Updater.h"
#include "Entrada/FormularioConta.h"
#include "Sobre/DovaAboutView.h"

#include <QGuiApplication>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

QString SettingsTab::titulo() const
{
    switch (caso()) {
    case account:
        return QStringLiteral("Account");
    case general:
        return QStringLiteral("General");
    case notifications:
        return QStringLiteral("Notifications");
    case support:
        return QStringLiteral("Support");
    case about:
        return QStringLiteral("About");
    }
    return {};
}

QString SettingsTab::simbolo() const
{
    switch (caso()) {
    case account:
        return QStringLiteral("person.crop.circle");
    case general:
        return QStringLiteral("gearshape");
    case notifications:
        return QStringLiteral("bell.badge");
    case support:
        return QStringLiteral("questionmark.bubble");
    case about:
        return QStringLiteral("info.circle");
    }
    return {};
}

AjustesApp::AjustesApp(ServicosAjustes servicos, QObject* pai)
    : QObject(pai), m_servicos(std::move(servicos)), m_limite(new QTimer(this))
{
    // Both fallbacks are set before a pane can be built: `conteudo` calls `lingua` without a
    // check, and calling an empty `std::function` throws.
    if (!m_servicos.abrir)
        m_servicos.abrir = DovaEnderecos::sistema();
    if (!m_servicos.lingua)
        m_servicos.lingua = &DovaLanguage::current;
    m_limite->setSingleShot(true);
    m_limite->setInterval(esperaPadrao);
    connect(m_limite, &QTimer::timeout, this, &AjustesApp::pararEspera);
}

AjustesApp::~AjustesApp()
{
    pararEspera();
    // The panes' factories capture this object, so the window goes while the services are still
    // alive. If it was already destroyed, the `QPointer` is null and the delete does nothing.
    delete m_janela;
}

QWidget* AjustesApp::janela() const
{
    return m_janela;
}

DovaSettingsWindowController* AjustesApp::controller() const
{
    return m_janela;
}

// Each call builds a new pane that the caller owns; nothing is cached, so a pane made for
// measuring is never the one displayed.
std::unique_ptr<QWidget> AjustesApp::conteudo(SettingsTab aba)
{
    ServicosAjustes& s = m_servicos;
    switch (aba.caso()) {
    case SettingsTab::account:
        return std::make_unique<AccountSettingsPane>(s.store, s.formulario, s.provedor, s.abrir, &s.bloqueio);
    case SettingsTab::general:
        return std::make_unique<GeneralSettingsPane>(GeneralSettingsPane::Servicos {
            s.preferencias, s.bloqueio, s.autenticador, s.padroes, s.aparencia, s.mostrarIntroducao, s.lingua });
    case SettingsTab::notifications:
        return std::make_unique<NotificationsSettingsPane>(
            NotificationsSettingsPane::Servicos { s.store, s.preferencias, s.podeNotificar, s.pedirPermissao });
    case SettingsTab::support:
        return std::make_unique<SupportSettingsPane>(s.store, ContatoSuporte::abridor(s.abrir));
    case SettingsTab::about: {
        // The row is always there; the button works while an updater with a
        // framework can check (no framework exists here).
        QPointer<Updater> updater = s.updater;
        AboutSettingsPane::Atualizacoes atualizacoes;
        // The callback holds a `QPointer`, so a click after the updater is gone does nothing.
        atualizacoes.procurar = [updater] {
            if (updater && updater->temControlador())
                updater->checkForUpdates();
        };
        atualizacoes.podeProcurar = updater && updater->canCheckForUpdates();
        auto pane = std::make_unique<AboutSettingsPane>(s.abrir, s.lingua(), std::move(atualizacoes));
        if (updater) {
            AboutSettingsPane* p = pane.get();
            // With the pane as context object, the connection ends when the pane is destroyed, and
            // `p` cannot dangle.
            connect(updater, &Updater::canCheckForUpdatesMudou, p,
                [p, updater] { p->vista()->definirPodeProcurar(updater && updater->canCheckForUpdates()); });
        }
        return pane;
    }
    }
    return nullptr;
}

double AjustesApp::alturaIdeal(QWidget& conteudo)
{
    QWidget pilha;
    auto* coluna = new QVBoxLayout(&pilha);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(12);
    // This makes the content a child of the local `pilha`, which would delete it on leaving the
    // function.
    coluna->addWidget(&conteudo);
    pilha.setFixedWidth(larguraConteudo);
    pilha.ensurePolished();
    coluna->activate();
    // Wrapped text grows taller as the width shrinks, so a layout that depends on width is asked
    // for its height at exactly the content width.
    const double altura
        = coluna->hasHeightForWidth() ? coluna->totalHeightForWidth(larguraConteudo) : coluna->totalSizeHint().height();
    // The content goes back to whoever owns it.
    coluna->removeWidget(&conteudo);
    // `removeWidget` leaves the parent unchanged; without this line `pilha` would delete a widget
    // the caller's `unique_ptr` also deletes.
    conteudo.setParent(nullptr);
    return altura;
}

QSize AjustesApp::tamanhoPara(double altura)
{
    // A height of 300.2 gives 332.2 and then 333; 60 gives 92, raised to 120; 700 gives 732, cut
    // to 720.
    const int h = int(std::ceil(altura + 32));
    return { 460, std::clamp(h, 120, 720) };
}

QSize AjustesApp::contentSize(SettingsTab aba)
{
    if (aba != SettingsTab::account) {
        std::unique_ptr<QWidget> vista = conteudo(aba);
        return tamanhoPara(alturaIdeal(*vista));
    }
    // The window is built once, and the pane changes with the mode and with
    // what loads later: it is measured in its longest forms, the form
    // creating an account and the signed-in view with every note it may
    // show. The user's choice of form comes back afterwards.
    FormularioConta& formulario = m_servicos.formulario;
    const bool criando = formulario.criando();
    // The form is shared with the real account pane, so its mode is saved first, and set before
    // the pane to be measured is built.
    formulario.definirCriando(true);
    std::unique_ptr<QWidget> vista = conteudo(aba);
    double altura = alturaIdeal(*vista);
    vista = conteudo(aba);
    static_cast<AccountSettingsPane&>(*vista).mostrarConectadoParaMedir();
    altura = std::max(altura, alturaIdeal(*vista));
    // The measuring pane is destroyed before the mode changes back, so it never sees that change.
    vista.reset();
    formulario.definirCriando(criando);
    return tamanhoPara(altura);
}

QList<DovaSettingsPane> AjustesApp::makePanes()
{
    // Sizes are computed here, at once, while the lambda builds its page only when called.
    QList<DovaSettingsPane> panes;
    for (SettingsTab aba : SettingsTab::todos())
        panes.append({ aba.rawValue(), aba.titulo(), aba.simbolo(), contentSize(aba), [this, aba] {
                          auto pagina = std::make_unique<DovaSettingsPage>();
                          pagina->adicionar(conteudo(aba).release());
                          return pagina;
                      } });
    return panes;
}

void AjustesApp::show(std::optional<SettingsTab> aba)
{
    // The `QPointer` turns null if the window is destroyed elsewhere, and the next call then
    // builds a new one.
    if (!m_janela) {
        m_janela = new DovaSettingsWindowController(QStringLiteral("Dova Carteira"), makePanes(),
            DovaPaneMemory { DovaPaneMemory::defaultKey(), std::nullopt },
            DovaSettingsAmbiente { m_servicos.padroes, m_servicos.desktop, nullptr, m_servicos.lingua });
        m_janela->setObjectName(QStringLiteral("carteira.ajustes"));
    }
    m_janela->mostrar(aba ? std::optional<QString>(aba->rawValue()) : std::nullopt);
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        // Already active: a wait left by an earlier call has nothing more to do.
        pararEspera();
        return;
    }
    esperarAtivacao();
}

void AjustesApp::esperarAtivacao()
{
    // A newer call replaces both the observer and its time limit, so an older
    // limit never takes away a newer observer.
    pararEspera();
    m_observador = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState estado) {
            // Changes to other states leave the wait running.
            if (estado != Qt::ApplicationActive)
                return;
            if (m_janela) {
                m_janela->raise();
                m_janela->activateWindow();
            }
            pararEspera();
        });
    m_limite->start();
}

// Can be called with no wait in progress: the disconnect is skipped and stopping an idle timer has
// no effect.
void AjustesApp::pararEspera()
{
    if (m_observador)
        disconnect(m_observador);
    m_observador = {};
    m_limite->stop();
}

bool AjustesApp::esperandoAtivacao() const
{
    return bool(m_observador);
}

void AjustesApp::definirEspera(std::chrono::milliseconds espera)
{
    m_limite->setInterval(espera);
}
