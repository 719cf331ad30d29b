#pragma once

#include "Ajustes/AjustesApp.h"
#include "Bandeja/MenuBarIcon.h"
#include "Store/Preferencias.h"

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>

class AcessoJanela;
class AjustesDesktop;
class Bloqueio;
class CarteiraResposta;
class CarteiraStore;
class JanelaPopover;
class NavegacaoJanela;
class QAction;
class QMenu;
class Updater;

// The program's face in the system tray: the icon (with a counter of unseen
// account alerts, blue when an update is offered), today's change of the
// portfolio in the tooltip and the popover's accessible name (a tray has no
// room for text beside its icon), a left click that opens or closes the
// popover, and a right click that opens the menu: Open Portfolio, Analyze
// with Your AI…, the alerts, and the kit's standard tail. Icon, texts and
// menu follow the store, the preferences and the updater by themselves:
// each change is coalesced into one update on the next turn of the event
// loop. Without a tray (no host on the desktop) nothing is shown, but the
// texts are still kept, and the program shows its window instead.
class StatusItemController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusItemController)

public:
    struct Ambiente {
        CarteiraStore& store;
        Preferencias& preferencias;
        Updater& updater;
        Bloqueio& bloqueio;
        AcessoJanela& janela;
        NavegacaoJanela& navegacao;
        AbrirAjustes abrirAjustes;
        // The desktop's scheme decides the template icon's tint; may be null.
        const AjustesDesktop* desktop = nullptr;
        // Whether this build is a beta (an orange icon).
        bool beta = false;
    };
    // The popover's content, built once at install with a callback that
    // closes the popover.
    using FabricaConteudo = std::function<QWidget*(QWidget* pai, std::function<void()> fechar)>;

    StatusItemController(Ambiente ambiente, FabricaConteudo conteudo, QObject* pai = nullptr);
    ~StatusItemController() override;

    // Creates the tray icon (when the desktop has a tray) and starts
    // following the store. Once.
    void install();
    static bool trayDisponivel();

    // Null before `install` or without a tray.
    QSystemTrayIcon* statusItem() const { return m_statusItem; }
    QMenu* menu() const { return m_menu; }
    // Null until it first opens; `garantirPopover` makes it (once).
    JanelaPopover* popover() const { return m_popover; }
    JanelaPopover* garantirPopover();

    // What the icon shows now.
    enum class Tom { modelo, beta, atualizacao };
    struct Icone {
        Tom tom = Tom::modelo;
        int contador = 0;
        bool operator==(const Icone&) const = default;
    };
    const Icone& icone() const { return m_icone; }
    // The title beside the icon (" +1,2%"), empty when none is shown; the
    // tray has no room for it and it only feeds the accessible texts.
    const QString& titulo() const { return m_titulo; }
    // "Dova Carteira, today +1,2%, 3 unseen alerts": the tooltip and the
    // popover's accessible name.
    const QString& rotulo() const { return m_rotulo; }

    // The clicks of the tray icon: a left click toggles the popover; the
    // context menu is the tray's own.
    void clicked(QSystemTrayIcon::ActivationReason motivo);
    void alternarPopover();
    void fecharPopover();

    // The menu's commands.
    void openPortfolio();
    void openAlerts();
    void analyzeWithAI();
    void showSettings();
    void checkForUpdates();
    void showAbout();

    // The AI command runs only unlocked, with at least one asset, not signed out.
    bool analiseDisponivel() const;
    // Refills the menu now (it is refilled before every showing and after
    // every change).
    void menuNeedsUpdate();
    bool validateMenuItem(QAction* acao) const;

    // Empties the menu and fills it: Open Portfolio, Analyze with Your AI…
    // (enabled as `analiseDisponivel`), Alerts only when a count is given,
    // then the kit's tail, whose update item reads "Update to Version …"
    // when one is offered and is enabled only where an update framework may
    // run. Items go to `alvo` when given.
    static void makeMenu(QMenu& menu, const std::optional<QString>& availableVersion,
        StatusItemController* alvo, bool analiseDisponivel, std::optional<qint64> avisos);

    // The text of today's change: none for the mode `nada` or no asset; "—"
    // when no day change can be shown; "+R$ 1.234" ("R$ •••" hidden) or
    // "+1,2%" (never hidden).
    static std::optional<QString> texto(
        const CarteiraStore& store, Preferencias::TextoBarra modo, bool oculto);
    static std::optional<QString> texto(
        const CarteiraResposta& carteira, Preferencias::TextoBarra modo, bool oculto);
    // The badge: unseen account alerts, only with alerts on this computer, in
    // the account mode, and while the account's alerts are available.
    static qint64 contadorAvisos(const CarteiraStore& store, bool nesteMac);
    // Whether account alerts apply: never signed out; with the account's
    // alerts available; else only in the demo.
    static bool temAvisos(const CarteiraStore& store);
    static Icone iconePara(qint64 contador, bool atualizacaoOferecida, bool beta);
    static QString rotuloAcessivel(const std::optional<QString>& texto, qint64 contador);

    // Resolves an icon to the colours of a panel in the given scheme.
    static MenuBarIcon::Aspecto aspecto(const Icone& icone, bool painelEscuro);
    static QColor tintaModelo(bool painelEscuro);

Q_SIGNALS:
    // After each update of the icon and the texts.
    void estadoMudou();

private:
    void agendar();
    void followStore();

    Ambiente m_ambiente;
    FabricaConteudo m_fabrica;
    QPointer<QSystemTrayIcon> m_statusItem;
    QMenu* m_menu;
    JanelaPopover* m_popover = nullptr;
    Icone m_icone;
    QString m_titulo;
    QString m_rotulo;
    bool m_instalado = false;
    bool m_agendado = false;
};
