#pragma once

#include "Api/Avisos.h"
#include "Base/Relogio.h"
#include "Store/CarteiraStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class Bloqueio;
class CarteiraStore;
class NavegacaoJanela;
class Notificador;
class Padroes;
class Preferencias;
class QTimer;
struct CategoriaAviso;
struct PedidoAviso;
struct ToqueAviso;

// Posts the account's newest alerts as desktop notifications, takes away the
// notifications of alerts the user has seen, reloads the alerts every 900 s
// while signed in, and opens an alert when its notification is clicked.
//
// Per account on this computer: the first evaluation records every alert as
// handled and posts nothing; later ones post, of the alerts not handled yet,
// at most the three newest that are delivered, unseen and dated from two
// hours ago to five minutes ahead, and record every new alert as handled, so
// no alert is posted twice. Only the account mode posts: the demo and the
// signed-out program do nothing. Owned by the application; lives on the UI
// thread.
class CentralAvisos final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CentralAvisos)

public:
    static QString chaveMostrados(); // "carteira.avisos.conta.mostrados": handled ids, oldest first
    static QString chaveIniciado(); // "carteira.avisos.conta.iniciado": the first run happened
    // The six per-account keys that sign-out removes, in order.
    static QStringList chavesDaConta();
    static constexpr qsizetype limiteMostrados = 400;
    static constexpr std::chrono::seconds intervaloPadrao { 900 };
    // The action a notification offers to open its alert.
    static QString acaoAbrir(); // "carteira.aviso.abrir"

    // The notification categories, one per destination in destination order.
    static QList<CategoriaAviso> categorias();
    // What a notification carries of an alert's title and body, in
    // user-perceived characters: a few lines of a notification bubble.
    static constexpr qsizetype limiteTitulo = 120;
    static constexpr qsizetype limiteCorpo = 400;
    // The request of one alert; `ocultarValores` picks the value-free body
    // (and leaves the body empty when the alert has none). Values are hidden
    // while the preference or the account says so, and while the window is
    // locked.
    // Title and body longer than their limits end in "…".
    static PedidoAviso pedido(const AvisoConta& aviso, bool ocultarValores);

    // All four must outlive the centre.
    CentralAvisos(Padroes& padroes, Preferencias& preferencias, Notificador& notificador, Relogio relogio,
        QObject* pai = nullptr);
    ~CentralAvisos() override;

    // Registers the categories; the first call also evaluates every alert
    // list the store publishes, routes notification clicks to `navegacao`,
    // and starts the reload timer. Later calls only register the categories.
    void iniciar(CarteiraStore& store, NavegacaoJanela& navegacao);

    // Evaluates the store's current alerts (see the class). Returns at once;
    // the permission check and the posting run after it.
    void avaliar(CarteiraStore& store);

    // Opens a clicked notification: shows the main window, opens the route
    // and marks the alert seen (without waiting for the server).
    void abrir(const ToqueAviso& toque, CarteiraStore& store, NavegacaoJanela& navegacao);

    // What the settings call when alerts on this computer are turned on.
    void pedirPermissao();
    // Whether notifications can be shown here now (the settings show a
    // warning when not).
    TarefaStore<bool> podeNotificar();

    // Removes the per-account keys: the next account starts with a first run.
    void esquecerConta();

    // Shows the main window (created if needed, brought to the front, the
    // lock asked to unlock) without changing its page.
    void definirMostrarJanela(std::function<void()> mostrar);
    // The window lock: while it is on, notifications name no amounts.
    // `bloqueio` must outlive the centre.
    void acompanharTrava(const Bloqueio& bloqueio);
    // The reload interval (tests); takes effect at once when running.
    void definirIntervalo(std::chrono::milliseconds intervalo);
    bool temporizadorAtivo() const;

private:
    void registrar(const QStringList& ids);
    void postar(const std::shared_ptr<const QList<PedidoAviso>>& pedidos, qsizetype i);
    void recarregar();
    void aoAcionar(const QMap<QString, QString>& userInfo, const QString& acao);

    Padroes& m_padroes;
    Preferencias& m_preferencias;
    Notificador& m_notificador;
    Relogio m_relogio;
    std::function<void()> m_mostrarJanela;
    const Bloqueio* m_bloqueio = nullptr;
    QTimer* m_timer = nullptr;
    std::chrono::milliseconds m_intervalo = intervaloPadrao;
    QPointer<CarteiraStore> m_store;
    QPointer<NavegacaoJanela> m_navegacao;
};
