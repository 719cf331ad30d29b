#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The application's side of software updates: whether an update framework
// may start, the version of an offered update, and whether a check can run
// now. No update framework exists on this platform, so this is the null
// updater: nothing is ever offered and no check can run; the tray menu's
// update item and the About pane's update button are disabled (the system's
// software updates bring new versions). A backend
// would report to it through the answers below, which the tests drive.
//
// Lives on the UI thread; one instance, owned by the application.
class Updater final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Updater)

public:
    // The release build's identifier: only it, with a signing key, may start
    // a framework (a ".beta" build never does).
    static QString identificadorRelease(); // "com.hollin.dova.carteira"
    // This build's identifier (the `DOVA_APP_ID` build setting) and the
    // framework's public signing key (`DOVA_UPDATE_KEY`; empty here).
    static QString identificadorPrograma();
    static std::optional<QString> chavePublica();

    // True exactly for the release identifier (case-sensitive) with a
    // present, non-empty key.
    static bool mayStart(
        const std::optional<QString>& bundleIdentifier, const std::optional<QString>& publicKey);
    // The same for this build.
    static bool mayStart();

    explicit Updater(QObject* pai = nullptr);
    ~Updater() override;

    const std::optional<QString>& availableVersion() const { return m_versao; }
    bool canCheckForUpdates() const { return m_podeProcurar; }
    // Whether a framework runs; never here.
    bool temControlador() const { return false; }
    // Asks the framework to check; nothing without one.
    void checkForUpdates();

    // The framework's answers.
    void encontrouAtualizacao(const QString& versao);
    void semAtualizacao();
    // The user's choice about an offered update; only skipping forgets it.
    enum class Escolha { pular, instalar, dispensar };
    void escolhaDoUsuario(Escolha escolha);
    // Whether the framework shows a scheduled update itself: only when the
    // program is in immediate focus.
    static bool mostrarAgendada(bool emFoco) { return emFoco; }
    static bool suportaLembretes() { return true; }
    // The driver will (or will not) show an update itself; when it will not,
    // the tray shows the reminder.
    void vaiMostrar(bool mostra, const QString& versao);
    void definirPodeProcurar(bool pode);

Q_SIGNALS:
    void availableVersionMudou();
    void canCheckForUpdatesMudou();
    // The framework's window should come to the front.
    void ativacaoPedida();

private:
    void definirVersao(std::optional<QString> versao);

    std::optional<QString> m_versao;
    bool m_podeProcurar = false;
};
