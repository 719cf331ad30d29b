/*
 * Tests how the desktop's colour scheme and animation setting are read from the settings portal
 * over D-Bus and followed afterwards. PortalFalso plays the portal on a second connection to the
 * same session bus. A test puts values into it, calls servir(), creates the AjustesDesktopPortal
 * and then waits, because answers and signals arrive only through the event loop. Later changes go
 * through mudar(), which updates the stored value and sends the signal. The scheme handed to the
 * constructor is the fallback whenever the portal gives no usable one.
 */
#include "Aparencia/AjustesDesktopPortal.h"

#include "Aparencia/Aparencia.h"
#include "Esperar.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// The settings portal as a desktop serves it: Read answers a variant inside a
// variant; an unknown setting is an error.
class PortalFalso final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Keyed by namespace and key. A pair without an entry is answered with the NotFound error.
    QMap<QPair<QString, QString>, QVariant> valores;
    // Counts held reads as well, so a test can wait until the questions have arrived.
    int leituras = 0;
    // While true, Read() puts its calls aside until responderAdiadas() is called.
    bool responderDepois = false;
    QList<QDBusMessage> adiadas;

    // Stores before signalling, so a Read() prompted by the signal gets the new value. The signal
    // wraps the value in one variant, whereas Read() wraps it in two.
    void mudar(const QString& espaco, const QString& chave, const QVariant& valor)
    {
        valores.insert({ espaco, chave }, valor);
        Q_EMIT SettingChanged(espaco, chave, QDBusVariant(valor));
    }

    // Answers the held reads with the values as they are now.
    void responderAdiadas(QDBusConnection& conexao)
    {
        // The exchange empties the list before the first reply goes out, so no call is answered
        // twice.
        for (const QDBusMessage& m : std::exchange(adiadas, {})) {
            // The message carries the arguments of Read() by position: namespace first, then key.
            const auto chave = qMakePair(m.arguments().at(0).toString(), m.arguments().at(1).toString());
            const auto it = valores.constFind(chave);
            if (it == valores.cend())
                conexao.send(m.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                    QStringLiteral("Requested setting not found")));
            else
                conexao.send(
                    m.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(*it))))));
        }
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& espaco, const QString& chave)
    {
        ++leituras;
        if (responderDepois) {
            // Tells Qt D-Bus to send no reply on return, so the empty value returned below never
            // reaches the caller. message() is valid only during the call, hence the copy in the
            // list.
            setDelayedReply(true);
            adiadas.append(message());
            return {};
        }
        const auto it = valores.constFind({ espaco, chave });
        if (it == valores.cend()) {
            // An error sent by hand replaces the normal reply; the value returned after it is
            // dropped.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found"));
            return {};
        }
        // A stored 1 travels as a variant holding a variant holding 1, and the reader has to open
        // both layers.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*it)));
    }

Q_SIGNALS:
    void SettingChanged(const QString& espaco, const QString& chave, const QDBusVariant& valor);
};

const QString aparencia = QStringLiteral("org.freedesktop.appearance");
// In these tests 1 means dark, 2 means light and 0 means no preference, sent as unsigned 32-bit
// numbers.
const QString esquema = QStringLiteral("color-scheme");
const QString interfaceGnome = QStringLiteral("org.gnome.desktop.interface");
// A boolean with the opposite sense of reduzirMovimento(): false here means less motion.
const QString animacoes = QStringLiteral("enable-animations");

// Serves the fake portal on a second connection to the private session bus,
// so the program's own connection reaches it through the bus daemon.
class AjustesDesktopPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "these tests run on a private session bus (dbus-run-session)";
        passarEventos();
        // connectToBus() hands back an existing connection if the name is already in use, so each
        // test takes a new one: portal-1, portal-2 and so on.
        nomeConexao = QStringLiteral("portal-%1").arg(++contador);
        servidor = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, nomeConexao));
        ASSERT_TRUE(servidor->isConnected());
    }

    void TearDown() override
    {
        // TearDown() also runs when SetUp() stopped early, and then there may be no connection.
        // The handle is released before the connection is closed by name.
        if (servidor) {
            servidor->unregisterObject(PortalConfiguracoes::caminho());
            servidor->unregisterService(PortalConfiguracoes::servico());
            servidor.reset();
            QDBusConnection::disconnectFromBus(nomeConexao);
        }
    }

    void servir()
    {
        // The object goes up before the name: once the name is owned, calls may arrive and need
        // something to answer them.
        ASSERT_TRUE(servidor->registerObject(PortalConfiguracoes::caminho(), &portal,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(servidor->registerService(PortalConfiguracoes::servico()));
    }

    // Static because GoogleTest builds a new fixture object for each test; an ordinary member
    // would start from 0 again.
    static inline int contador = 0;
    QString nomeConexao;
    std::unique_ptr<QDBusConnection> servidor;
    // Destroyed before servidor, being declared after it. By then TearDown() has already taken it
    // off the bus.
    PortalFalso portal;
};

TEST_F(AjustesDesktopPortalTest, ReadsTheSchemeAndFollowsItsChanges)
{
    portal.valores.insert({ aparencia, esquema }, QVariant::fromValue(quint32(1)));
    servir();

    AjustesDesktopPortal ajustes(QDBusConnection::sessionBus(), false);
    // Until the portal answers, the palette's scheme stands.
    EXPECT_FALSE(ajustes.escuro());
    QList<bool> mudancas;
    // Connecting after construction misses nothing, since the answers are handled only once the
    // wait below runs events.
    QObject::connect(&ajustes, &AjustesDesktop::escuroMudou, [&](bool e) { mudancas.append(e); });

    // Finished reads do not imply an answer: failed ones count as finished too, so
    // portalRespondeu() is checked separately.
    ASSERT_TRUE(esperarAte([&] { return ajustes.leiturasConcluidas(); }));
    EXPECT_TRUE(ajustes.portalRespondeu());
    EXPECT_TRUE(ajustes.escuro());
    EXPECT_EQ(mudancas, QList<bool> { true });

    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(2)));
    // Waiting between the two changes has each one handled by itself, which gives the list true,
    // false, true.
    ASSERT_TRUE(esperarAte([&] { return !ajustes.escuro(); }));
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(1)));
    ASSERT_TRUE(esperarAte([&] { return ajustes.escuro(); }));
    EXPECT_EQ(mudancas, (QList<bool> { true, false, true }));

    // Other settings and the same value again signal nothing.
    portal.mudar(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"),
        QVariant(QStringLiteral("Adwaita")));
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(1)));
    // Same namespace and a value of 2, but another key: matching on the namespace alone would turn
    // the scheme light here.
    portal.mudar(aparencia, QStringLiteral("accent-color"), QVariant::fromValue(quint32(2)));
    // Signals of one sender arrive in order: once this last one is seen, the
    // ones before it have been handled.
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(2)));
    ASSERT_TRUE(esperarAte([&] { return !ajustes.escuro(); }));
    EXPECT_EQ(mudancas, (QList<bool> { true, false, true, false }));
}

TEST_F(AjustesDesktopPortalTest, NoPreferenceAndStrangeValuesKeepThePaletteScheme)
{
    portal.valores.insert({ aparencia, esquema }, QVariant::fromValue(quint32(0)));
    servir();
    AjustesDesktopPortal ajustes(QDBusConnection::sessionBus(), true);
    ASSERT_TRUE(esperarAte([&] { return ajustes.leiturasConcluidas(); }));
    EXPECT_TRUE(ajustes.escuro());

    // The palette is dark, so the scheme is first moved to light; only then can a return to the
    // palette be seen.
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(2)));
    ASSERT_TRUE(esperarAte([&] { return !ajustes.escuro(); }));
    // After a text where a number is due and a number outside 0 to 2, the palette's dark is
    // expected again, not the light of the last valid value.
    portal.mudar(aparencia, esquema, QVariant(QStringLiteral("dark")));
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(7)));
    ASSERT_TRUE(esperarAte([&] { return ajustes.escuro(); }));
}

TEST_F(AjustesDesktopPortalTest, WithoutAPortalThePaletteSchemeStays)
{
    // servir() is not called in this test, so a portal started by the bus would answer with the
    // machine's own settings.
    if (QDBusConnection::sessionBus().interface()->activatableServiceNames().value().contains(
            PortalConfiguracoes::servico()))
        GTEST_SKIP() << "this machine's session bus starts a real portal on demand";
    // Both palettes are tried, so a fixed default could not pass for the fallback.
    for (bool escuro : { false, true }) {
        AjustesDesktopPortal ajustes(QDBusConnection::sessionBus(), escuro);
        ASSERT_TRUE(esperarAte([&] { return ajustes.leiturasConcluidas(); }));
        EXPECT_FALSE(ajustes.portalRespondeu());
        EXPECT_EQ(ajustes.escuro(), escuro);
        EXPECT_FALSE(ajustes.reduzirMovimento());
    }
}

TEST_F(AjustesDesktopPortalTest, AnimationsSwitchedOffMeanLessMotion)
{
    // Only the animation setting exists. Its read succeeds, yet portalRespondeu() stays false, so
    // that flag speaks of the scheme alone.
    portal.valores.insert({ interfaceGnome, animacoes }, QVariant(false));
    servir();
    AjustesDesktopPortal ajustes(QDBusConnection::sessionBus(), false);
    ASSERT_TRUE(esperarAte([&] { return ajustes.leiturasConcluidas(); }));
    // The scheme was not found: the palette's stays.
    EXPECT_FALSE(ajustes.portalRespondeu());
    EXPECT_FALSE(ajustes.escuro());
    EXPECT_TRUE(ajustes.reduzirMovimento());

    portal.mudar(interfaceGnome, animacoes, QVariant(true));
    ASSERT_TRUE(esperarAte([&] { return !ajustes.reduzirMovimento(); }));
}

TEST_F(AjustesDesktopPortalTest, AChangeBeforeTheFirstAnswerWinsOverIt)
{
    portal.valores.insert({ aparencia, esquema }, QVariant::fromValue(quint32(2)));
    portal.responderDepois = true;
    servir();
    AjustesDesktopPortal ajustes(QDBusConnection::sessionBus(), false);
    // One read is for the scheme and one for the animations. With both held, the change below is
    // certain to come before any answer.
    ASSERT_TRUE(esperarAte([&] { return portal.leituras == 2; }));

    // The desktop turns dark while the first question is on its way; the late
    // answer (read before the change) must not turn it back.
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(1)));
    ASSERT_TRUE(esperarAte([&] { return ajustes.escuro(); }));
    // mudar() has stored 1, so the old 2 is put back to make the late answer carry the outdated
    // value.
    portal.valores.insert({ aparencia, esquema }, QVariant::fromValue(quint32(2)));
    portal.responderAdiadas(*servidor);
    ASSERT_TRUE(esperarAte([&] { return ajustes.leiturasConcluidas(); }));
    EXPECT_TRUE(ajustes.escuro());
}

TEST_F(AjustesDesktopPortalTest, TheApplicationAppearanceFollowsThePortalOnlyInSystemMode)
{
    portal.valores.insert({ aparencia, esquema }, QVariant::fromValue(quint32(2)));
    servir();
    AjustesDesktopPortal ajustes(QDBusConnection::sessionBus(), false);
    Aparencia ap(ajustes);
    ASSERT_TRUE(esperarAte([&] { return ajustes.leiturasConcluidas(); }));
    EXPECT_FALSE(ap.escuro());

    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(1)));
    ASSERT_TRUE(esperarAte([&] { return ap.escuro(); }));

    // The choice is made inside the program, so light holds at once, without waiting for the bus.
    ap.definirEscolha(DovaAppearance::light);
    EXPECT_FALSE(ap.escuro());
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(2)));
    portal.mudar(aparencia, esquema, QVariant::fromValue(quint32(1)));
    ASSERT_TRUE(esperarAte([&] { return ajustes.escuro(); }));
    EXPECT_FALSE(ap.escuro());
}

} // namespace

#include "AjustesDesktopPortalTest.moc"
