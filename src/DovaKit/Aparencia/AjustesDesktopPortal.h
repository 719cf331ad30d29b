#pragma once

#include "Aparencia/AjustesDesktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>

// The desktop settings portal's names, shared with the tests that serve it.
namespace PortalConfiguracoes {

QString servico(); // org.freedesktop.portal.Desktop
QString caminho(); // /org/freedesktop/portal/desktop
QString interface(); // org.freedesktop.portal.Settings

// Where the light/dark preference lives: 1 asks for dark, 2 for light, 0 (no
// preference) leaves the choice to the program.
QString espacoAparencia(); // org.freedesktop.appearance
QString chaveEsquema(); // color-scheme
// GNOME's animations switch, which the portal also serves.
QString espacoInterface(); // org.gnome.desktop.interface
QString chaveAnimacoes(); // enable-animations

// Calls to the portal's Settings interface, and its change signal delivered
// as a Qt signal.
class Proxy final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Proxy)

public:
    Proxy(const QDBusConnection& barramento, QObject* pai = nullptr);
    ~Proxy() override;

    QDBusPendingCall ler(const QString& espaco, const QString& chave);

Q_SIGNALS:
    // Each SettingChanged message of the portal, as it arrived.
    void mudanca(const QDBusMessage& mensagem);

private:
    QDBusConnection m_barramento;
    bool m_assinado;
};

} // namespace PortalConfiguracoes

// The desktop's settings read from the settings portal over D-Bus: asked once,
// asynchronously, then followed through the portal's change signal. Until the
// portal answers, and on a desktop without one, the scheme is the one given
// at construction (the platform palette's lightness at start) and animations
// stay on.
class AjustesDesktopPortal final : public AjustesDesktop {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesDesktopPortal)

public:
    AjustesDesktopPortal(const QDBusConnection& barramento, bool escuroSemPortal, QObject* pai = nullptr);

    bool escuro() const override { return m_escuro; }
    bool reduzirMovimento() const override { return m_reduzir; }

    // Both first questions have had their answer (or their error).
    bool leiturasConcluidas() const { return m_pendentes == 0; }
    // The portal gave a colour scheme, at start or since.
    bool portalRespondeu() const { return m_portalRespondeu; }

Q_SIGNALS:
    void leiturasConcluidasAgora();

private:
    void perguntar(const QString& espaco, const QString& chave);
    void receber(const QString& espaco, const QString& chave, const QVariant& valor, bool mudanca);
    void definirEscuro(bool escuro);

    PortalConfiguracoes::Proxy* m_portal;
    const bool m_escuroSemPortal;
    bool m_escuro;
    bool m_reduzir = false;
    bool m_portalRespondeu = false;
    int m_pendentes = 0;
    // A change signal that arrived before the first answer wins over it.
    bool m_esquemaMudou = false;
    bool m_animacoesMudaram = false;
};
