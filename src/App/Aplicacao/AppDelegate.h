#pragma once

#include "Base/Relogio.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class AcessoJanela;
class AjustesApp;
class AjustesDesktop;
class Aparencia;
class AtualizacaoAutomatica;
class AutenticadorDono;
class Bloqueio;
class CacheSeries;
class CarteiraStore;
class CentralAvisos;
class ContaService;
class EntrarComProvedor;
class FormularioConta;
class Exportacao;
class FeedNoticias;
class MenuActions;
class MonitorEnergia;
class NavegacaoJanela;
class Notificador;
class NotificadorBandeja;
class NotificadorDBus;
class Onboarding;
class Padroes;
class PatrimonioDados;
class PerguntaSalvar;
class Preferencias;
class StatusItemController;
class Updater;

// The application: owns every process-wide object (preferences, navigation,
// window lock, automatic refresh, alert centre and its notifiers, first-run
// introduction, net-worth data and series cache, updater, settings, main
// window, menus, tray) and brings them up in order once the store exists.
// One instance, made by the entry after the keychain was read.
class AppDelegate final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    // What the entry (or a test) provides; all of it outlives the delegate.
    struct Partes {
        Padroes& padroes;
        Aparencia& aparencia;
        AjustesDesktop& desktop;
        CarteiraStore& store;
        // The account service (null: no account operations, no provider sign-in).
        ContaService* conta = nullptr;
        MonitorEnergia& energia;
        AutenticadorDono& autenticador;
        Relogio relogio;
        // Tells the user something went wrong that they must know (a
        // session the keychain did not keep); a message box when empty.
        std::function<void(const QString&)> avisar;
        // Asks where to save an export; the system dialog when null.
        PerguntaSalvar* perguntaSalvar = nullptr;
        // Opens the provider sign-in page; the system browser when empty.
        std::function<bool(const QUrl&)> abrirNavegador;
        // Where the alert centre posts; when null, the desktop's notification
        // service, with the tray's balloon when that service does not answer.
        Notificador* notificador = nullptr;
    };

    explicit AppDelegate(Partes partes, QObject* pai = nullptr);
    ~AppDelegate() override;

    // The start-up: appearance, tray (or, without a tray, the main window,
    // whose closing then ends the program), then the refresh, the lock, the
    // store's callbacks, the first load and the introduction.
    void applicationDidFinishLaunching();
    // Launching the program again: the main window comes to the front on
    // its page.
    void applicationShouldHandleReopen();
    // A URL handed over by a second launch: the provider sign-in's callback.
    // True when a sign-in took it.
    bool abrirUrl(const QUrl& url);

    CarteiraStore& store() const { return m_partes.store; }
    Preferencias& preferencias() const { return *m_preferencias; }
    NavegacaoJanela& navegacao() const { return *m_navegacao; }
    Bloqueio& bloqueio() const { return *m_bloqueio; }
    AtualizacaoAutomatica& atualizacao() const { return *m_atualizacao; }
    CentralAvisos& centralAvisos() const { return *m_central; }
    Onboarding& onboarding() const { return *m_onboarding; }
    PatrimonioDados& patrimonio() const { return *m_patrimonio; }
    CacheSeries& cacheSeries() const { return *m_cacheSeries; }
    FeedNoticias& feed() const { return *m_feed; }
    Updater& updater() const { return *m_updater; }
    AjustesApp& ajustes() const { return *m_ajustes; }
    AcessoJanela& janela() const { return *m_janela; }
    MenuActions& menuActions() const { return *m_menuActions; }
    StatusItemController& statusItem() const { return *m_statusItem; }
    EntrarComProvedor* entrar() const { return m_entrar.get(); }
    // Which form the settings' account pane opens with.
    FormularioConta& formularioConta() const { return *m_formulario; }
    bool introducaoMostrada() const { return m_introducaoMostrada; }
    bool semBandeja() const { return m_semBandeja; }

Q_SIGNALS:
    // The first load ended (the start-up is done).
    void primeiraCargaConcluida();

private:
    void instalarBandeja();
    void prepararPopover();
    void prepararPaginas();
    void janelaCriada(QWidget* janela);

    Partes m_partes;
    std::unique_ptr<Preferencias> m_preferencias;
    std::unique_ptr<NavegacaoJanela> m_navegacao;
    std::unique_ptr<Bloqueio> m_bloqueio;
    std::unique_ptr<AtualizacaoAutomatica> m_atualizacao;
    std::unique_ptr<NotificadorDBus> m_notificadorDBus;
    std::unique_ptr<NotificadorBandeja> m_notificadorBandeja;
    std::unique_ptr<Notificador> m_notificadorComReserva;
    std::unique_ptr<CentralAvisos> m_central;
    std::unique_ptr<Onboarding> m_onboarding;
    std::unique_ptr<PatrimonioDados> m_patrimonio;
    std::unique_ptr<CacheSeries> m_cacheSeries;
    std::unique_ptr<FeedNoticias> m_feed;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<EntrarComProvedor> m_entrar;
    std::unique_ptr<FormularioConta> m_formulario;
    // After what its panes use: its window goes first.
    std::unique_ptr<AjustesApp> m_ajustes;
    std::unique_ptr<AcessoJanela> m_janela;
    std::unique_ptr<PerguntaSalvar> m_perguntaPropria;
    std::unique_ptr<Exportacao> m_exportacao;
    std::unique_ptr<MenuActions> m_menuActions;
    std::unique_ptr<StatusItemController> m_statusItem;
    bool m_introducaoMostrada = false;
    bool m_semBandeja = false;
};
