#include "Esperar.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A throw-away home for the program: its settings, data and runtime folders,
// no session bus (so no keyring answers and it starts signed out), the
// offscreen platform and the state report on.
class Casa {
public:
    Casa()
    {
        for (const char* pasta : { "config", "data", "cache", "run" })
            QDir().mkpath(m_raiz.filePath(QString::fromLatin1(pasta)));
        QFile::setPermissions(m_raiz.filePath(QStringLiteral("run")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (!barramento.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), barramento);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("HOME"), m_raiz.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_raiz.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_raiz.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_raiz.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_raiz.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DOVA_RELATORIO"), QStringLiteral("1"));
        if (fases)
            env.insert(QStringLiteral("DOVA_FASES"), QStringLiteral("1"));
        return env;
    }

    // A session bus for the programs of this home (none when empty).
    QString barramento;
    // The programs also report the steps of their start.
    bool fases = false;

private:
    QTemporaryDir m_raiz;
};

// One running program and the lines it reported.
class Programa {
public:
    Programa(const Casa& casa, const QStringList& argumentos = {}, const QString& executavel = QStringLiteral(DOVA_PROGRAMA),
        const QString& backend = QString())
    {
        QProcessEnvironment env = casa.ambiente();
        if (!backend.isNull())
            env.insert(QStringLiteral("DOVA_BACKEND"), backend);
        m_processo.setProcessEnvironment(env);
        m_processo.setProgram(executavel);
        m_processo.setArguments(argumentos);
        QObject::connect(&m_processo, &QProcess::readyReadStandardOutput, [this] {
            m_pendente += m_processo.readAllStandardOutput();
            qsizetype fim;
            while ((fim = m_pendente.indexOf('\n')) >= 0) {
                m_linhas.append(QString::fromUtf8(m_pendente.left(fim)));
                m_pendente.remove(0, fim + 1);
            }
        });
        m_processo.start();
    }
    ~Programa()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    const QStringList& linhas() const { return m_linhas; }
    // Waits for a line that starts with `inicio`, reported after the first
    // `desde` lines; gives it, or nothing.
    std::optional<QString> esperarLinha(const QString& inicio, qsizetype desde = 0, int limiteMs = 30000)
    {
        std::optional<QString> achada;
        esperarAte(
            [&] {
                for (qsizetype i = desde; i < m_linhas.size(); ++i)
                    if (m_linhas[i].startsWith(inicio)) {
                        achada = m_linhas[i];
                        return true;
                    }
                return m_processo.state() == QProcess::NotRunning;
            },
            limiteMs);
        return achada;
    }
    void enviar(const char* comando) { m_processo.write(QByteArray(comando) + '\n'); }

    // Whether a library whose file name starts with `nome` is loaded now.
    bool carregou(const QByteArray& nome) const
    {
        QFile mapas(QStringLiteral("/proc/%1/maps").arg(m_processo.processId()));
        if (!mapas.open(QIODevice::ReadOnly))
            return false;
        return mapas.readAll().contains(QByteArray('/' + nome));
    }

    // Waits for the program to end; its exit code (-1 when it did not).
    int terminar()
    {
        if (!esperarAte([&] { return m_processo.state() == QProcess::NotRunning; }, 30000))
            return -1;
        return m_processo.exitStatus() == QProcess::NormalExit ? m_processo.exitCode() : -1;
    }

private:
    QProcess m_processo;
    QByteArray m_pendente;
    QStringList m_linhas;
};

TEST(ProgramaTest, StartsSignedOutThenShowsTheDemo)
{
    Casa casa;
    Programa programa(casa);
    // No keyring answers: signed out, after the first load.
    ASSERT_TRUE(programa.esperarLinha(QStringLiteral("carregado")))
        << programa.linhas().join(u'\n').toStdString();
    EXPECT_EQ(programa.linhas().first(), QStringLiteral("modo semConta"));
    // No tray offscreen: the window shows at once, titled with its page.
    EXPECT_EQ(programa.esperarLinha(QStringLiteral("janela ")), QStringLiteral("janela Portfolio"));
    EXPECT_EQ(programa.esperarLinha(QStringLiteral("dica ")), QStringLiteral("dica Dova Carteira"));
    EXPECT_TRUE(programa.esperarLinha(QStringLiteral("pintada")));
    // Its transport is a module beside it, loaded at the first request: none
    // was made, and Qt Network never came.
    EXPECT_TRUE(QFileInfo::exists(
        QFileInfo(QStringLiteral(DOVA_PROGRAMA)).absolutePath() + QStringLiteral("/dovacarteira-rede.so")));
    EXPECT_FALSE(programa.carregou("libQt6Network"));
    EXPECT_TRUE(programa.carregou("libQt6Widgets"));
    // PAM comes with the first unlock, not with the start.
    EXPECT_FALSE(programa.carregou("libpam"));

    const qsizetype antes = programa.linhas().size();
    programa.enviar("demo");
    EXPECT_TRUE(programa.esperarLinha(QStringLiteral("modo demonstracao"), antes));
    // The demo's portfolio rose 2,1% on the day of its sample files.
    EXPECT_EQ(programa.esperarLinha(QStringLiteral("dica "), antes),
        QStringLiteral("dica Dova Carteira, today +2,1%"));

    programa.enviar("sair");
    EXPECT_EQ(programa.terminar(), 0);
}

// Only the test build reads DOVA_BACKEND, and it stops at once on anything
// but a loopback address; the program users run ignores the variable.
TEST(ProgramaTest, OnlyTheTestBuildTakesALocalBackendAndOnlyOnLoopback)
{
    struct Caso {
        const char* executavel;
        const char* backend;
        bool inicia;
    };
    const Caso casos[] {
        { DOVA_PROGRAMA_TESTES, "http://203.0.113.7:8080", false },
        { DOVA_PROGRAMA_TESTES, "https://127.0.0.1:8080", false },
        { DOVA_PROGRAMA_TESTES, "http://localhost:8080", false },
        { DOVA_PROGRAMA_TESTES, "http://127.0.0.1:9", true },
        { DOVA_PROGRAMA, "http://203.0.113.7:8080", true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.executavel) + " " + c.backend);
        Casa casa;
        Programa programa(casa, {}, QString::fromUtf8(c.executavel), QString::fromUtf8(c.backend));
        if (!c.inicia) {
            EXPECT_EQ(programa.terminar(), 2);
            EXPECT_TRUE(programa.linhas().isEmpty());
            continue;
        }
        // Signed out, it asks no backend anything before the first load ends.
        ASSERT_TRUE(programa.esperarLinha(QStringLiteral("carregado")))
            << programa.linhas().join(u'\n').toStdString();
        EXPECT_EQ(programa.linhas().first(), QStringLiteral("modo semConta"));
        programa.enviar("sair");
        EXPECT_EQ(programa.terminar(), 0);
    }
}

TEST(ProgramaTest, ASecondLaunchHandsOverAndExits)
{
    Casa casa;
    Programa primeiro(casa);
    ASSERT_TRUE(primeiro.esperarLinha(QStringLiteral("carregado")))
        << primeiro.linhas().join(u'\n').toStdString();

    // Launched again: the running one brings its window, this one ends.
    qsizetype antes = primeiro.linhas().size();
    Programa segundo(casa);
    EXPECT_EQ(segundo.terminar(), 0);
    EXPECT_TRUE(segundo.linhas().isEmpty());
    EXPECT_TRUE(primeiro.esperarLinha(QStringLiteral("reaberta"), antes));

    // The browser's callback goes to the running program; no sign-in waits
    // for it there, so it is left alone.
    antes = primeiro.linhas().size();
    Programa callback(casa, { QStringLiteral("dovacarteira://auth-callback?code=abc") });
    EXPECT_EQ(callback.terminar(), 0);
    EXPECT_EQ(primeiro.esperarLinha(QStringLiteral("callback "), antes), QStringLiteral("callback ignorado"));

    primeiro.enviar("sair");
    EXPECT_EQ(primeiro.terminar(), 0);

    // With nobody running, a launch is the program itself.
    Programa depois(casa);
    EXPECT_TRUE(depois.esperarLinha(QStringLiteral("carregado")));
    depois.enviar("sair");
    EXPECT_EQ(depois.terminar(), 0);
}

// A private session bus whose Secret Service takes every call and answers
// each, with an error, only after a while: a keychain that hangs.
class ChaveiroLento final : public QDBusVirtualObject {
public:
    bool iniciar()
    {
        QFile config(m_pasta.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir="
            + m_pasta.path().toUtf8()
            + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
              "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({ QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") });
        m_daemon.start();
        if (!m_daemon.waitForStarted() || !esperarAte([&] { return m_daemon.canReadLine(); }, 10000))
            return false;
        m_endereco = QString::fromUtf8(m_daemon.readLine().trimmed());
        QDBusConnection bus = QDBusConnection::connectToBus(m_endereco, QStringLiteral("chaveiro-lento"));
        return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.secrets"))
            && bus.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath);
    }
    ~ChaveiroLento() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("chaveiro-lento"));
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    const QString& endereco() const { return m_endereco; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& pedido, const QDBusConnection& conexao) override
    {
        QTimer::singleShot(3500, [pedido, conexao] {
            QDBusConnection(conexao).send(pedido.createErrorReply(QDBusError::Failed, QStringLiteral("slow")));
        });
        return true;
    }

private:
    QTemporaryDir m_pasta;
    QProcess m_daemon;
    QString m_endereco;
};

// Launched again while the first still waits for a keychain that hangs: the
// window is asked for all the same, and comes once the first has started.
TEST(ProgramaTest, ALaunchWhileTheFirstWaitsForTheKeychainStillBringsItsWindow)
{
    ChaveiroLento chaveiro;
    ASSERT_TRUE(chaveiro.iniciar());
    Casa casa;
    casa.barramento = chaveiro.endereco();
    casa.fases = true;
    Programa primeiro(casa);
    // Listening for other launches, still without its application.
    ASSERT_TRUE(primeiro.esperarLinha(QStringLiteral("fase instancia")))
        << primeiro.linhas().join(u'\n').toStdString();
    EXPECT_FALSE(primeiro.esperarLinha(QStringLiteral("fase store"), 0, 200));

    Programa segundo(casa);
    EXPECT_EQ(segundo.terminar(), 0);
    // The keychain still has not answered: the start goes on signed out and
    // then takes the launch's request.
    const auto reaberta = primeiro.esperarLinha(QStringLiteral("reaberta"));
    ASSERT_TRUE(reaberta) << primeiro.linhas().join(u'\n').toStdString();
    EXPECT_TRUE(primeiro.linhas().contains(QStringLiteral("modo semConta")));

    primeiro.enviar("sair");
    EXPECT_EQ(primeiro.terminar(), 0);
}

} // namespace
