#pragma once

#include "Base/Enumeracao.h"
#include "Base/Tarefa.h"
#include "Enderecos/DovaAbridor.h"
#include "Store/CarteiraStore.h"
#include "Textos/DovaLanguage.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AjustesDesktop;
class Aparencia;
class AutenticadorDono;
class Bloqueio;
class DovaSettingsWindowController;
class EntrarComProvedor;
class FormularioConta;
class Padroes;
class Preferencias;
class QTimer;
class QWidget;
class Updater;
struct DovaSettingsPane;

// The settings window's tabs, in order; a tab's raw value is its pane's id,
// which the window remembers.
class SettingsTab final : public Enumeracao::ComTexto<SettingsTab> {
public:
    enum Caso { account, general, notifications, support, about };
    static constexpr Enumeracao::Tabela<Caso, 5> textos { {
        { account, u"account" },
        { general, u"general" },
        { notifications, u"notifications" },
        { support, u"support" },
        { about, u"about" },
    } };
    using ComTexto::ComTexto;

    QString titulo() const; // "Account", "General", "Notifications", "Support", "About"
    QString simbolo() const; // the toolbar's symbol
};

// Opens the settings window: built once, on the tab when one is given (else
// on the remembered one), brought to the front.
using AbrirAjustes = std::function<void(std::optional<SettingsTab>)>;

// What the panes work on; everything outlives the settings.
struct ServicosAjustes {
    Padroes& padroes;
    Aparencia& aparencia;
    const AjustesDesktop& desktop;
    CarteiraStore& store;
    FormularioConta& formulario;
    Preferencias& preferencias;
    Bloqueio& bloqueio;
    const AutenticadorDono& autenticador;
    // The provider sign-in (null: none).
    EntrarComProvedor* provedor = nullptr;
    // Opens web addresses; the desktop's opener when empty.
    DovaAbridor abrir;
    std::function<void()> mostrarIntroducao;
    // Whether notifications can be shown here, and the request to show them.
    std::function<TarefaStore<bool>()> podeNotificar;
    std::function<void()> pedirPermissao;
    std::function<DovaLanguage()> lingua = &DovaLanguage::current;
    // The About pane's update button follows it (null: never enabled).
    Updater* updater = nullptr;
};

// The settings window: the kit's window with the five panes (account,
// general, notifications, support, about), each sized to its content when
// the window is first built, and kept for the whole run. Owned by the
// application.
class AjustesApp final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesApp)

public:
    // The width panes are laid out at, inside the page's padding.
    static constexpr int larguraConteudo = 428;
    static constexpr std::chrono::milliseconds esperaPadrao { 1000 };

    explicit AjustesApp(ServicosAjustes servicos, QObject* pai = nullptr);
    ~AjustesApp() override;

    // Builds the window on the first call; shows `aba` (else the remembered
    // tab) and brings the window to the front. When the desktop activates the
    // program late, the window comes forward again once it does, for a
    // limited time.
    void show(std::optional<SettingsTab> aba = std::nullopt);
    // Null until the first `show`.
    QWidget* janela() const;
    DovaSettingsWindowController* controller() const;

    // A fresh pane of the tab (what the window shows, without its page).
    std::unique_ptr<QWidget> conteudo(SettingsTab aba);
    // The size of the tab's pane: measured at the content width; the
    // account pane in the longest of its forms (creating an account, and
    // signed in with the profile's note), since it changes with the mode
    // while the window lives.
    QSize contentSize(SettingsTab aba);
    QList<DovaSettingsPane> makePanes();

    // The content's ideal height at the content width.
    static double alturaIdeal(QWidget& conteudo);
    // A pane's size for a measured height: 460 wide, the height with the
    // page's padding, rounded up and kept between 120 and 720.
    static QSize tamanhoPara(double altura);

    // Whether the window waits for the program's activation to come forward.
    bool esperandoAtivacao() const;
    void definirEspera(std::chrono::milliseconds espera);

private:
    void esperarAtivacao();
    void pararEspera();

    ServicosAjustes m_servicos;
    QPointer<DovaSettingsWindowController> m_janela;
    QMetaObject::Connection m_observador;
    QTimer* m_limite;
};
