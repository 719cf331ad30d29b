/*
 * Checks two sources of the sleep and wake signals: one infers a sleep from a growing gap between
 * clocks, the other listens to logind over D-Bus. Registro turns the signals into an ordered list
 * that the tests compare. The clock cases mostly feed made-up gaps and call verificar() by hand,
 * so no real time has to pass. The logind cases put LogindFalso on the session bus through a
 * second connection; the monitor takes its inhibitor from there, and a pipe shows when it lets go.
 */
#include "Esperar.h"
#include "Plataforma/MonitorEnergiaLogind.h"
#include "Plataforma/MonitorEnergiaRelogios.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The lambdas capture `this` and stay connected while the monitor lives, so a Registro must not be
// copied or moved, and the monitor must not signal once it is gone.
struct Registro {
    QStringList eventos;
    explicit Registro(MonitorEnergia& m)
    {
        QObject::connect(&m, &MonitorEnergia::vaiDormir, [this] { eventos << QStringLiteral("sleep"); });
        QObject::connect(&m, &MonitorEnergia::acordou, [this] { eventos << QStringLiteral("wake"); });
    }
};

} // namespace

TEST(MonitorEnergiaRelogios, AGrowingGapBetweenTheClocksIsASleep)
{
    std::optional<std::chrono::milliseconds> lacuna = 1000ms;
    MonitorEnergiaRelogios m([&] { return lacuna; });
    Registro r(m);

    // Growth from 1000 is 1999 ms, one short of the limit. The next step, 4999 - 2999 = 2000 ms,
    // reaches it exactly and counts.
    lacuna = 2999ms; // below two seconds: noise
    m.verificar();
    EXPECT_TRUE(r.eventos.isEmpty());
    lacuna = 4999ms; // two seconds more than the last reading
    m.verificar();
    // One check emits both signals: the gap is only noticed once the machine is running again.
    EXPECT_EQ(r.eventos, (QStringList { QStringLiteral("sleep"), QStringLiteral("wake") }));
    m.verificar();
    EXPECT_EQ(r.eventos.size(), 2);

    // An unreadable clock reports nothing and keeps the last reading.
    lacuna = std::nullopt;
    m.verificar();
    // Measured against the 4999 kept from before the failed reading, the growth is 3595001 ms: one
    // more sleep and wake, four events in all.
    lacuna = 3600'000ms;
    m.verificar();
    EXPECT_EQ(r.eventos.size(), 4);
}

TEST(MonitorEnergiaRelogios, TheSystemClocksReadAndDoNotReportASleepByThemselves)
{
    // lacunaDoSistema() returns the reading function, hence the second pair of parentheses.
    const auto lacuna = MonitorEnergiaRelogios::lacunaDoSistema()();
    ASSERT_TRUE(lacuna.has_value());
    EXPECT_GE(lacuna->count(), 0);
    MonitorEnergiaRelogios m;
    Registro r(m);
    // The gap may already be large on a machine that slept earlier; only growth since the last
    // reading may be reported.
    m.verificar();
    EXPECT_TRUE(r.eventos.isEmpty());
}

namespace {

// logind's manager as far as the monitor uses it: Inhibit hands out the
// write end of a pipe, whose read end tells whether the monitor still holds it.
class LogindFalso final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~LogindFalso() override
    {
        for (int fd : leituras)
            ::close(fd);
    }

    QStringList pedidos;
    // One read end per Inhibit call, kept open until the destructor; the last belongs to the
    // newest inhibitor.
    QList<int> leituras;

    // Whether some process still holds the write end handed out last.
    bool inibidorAberto() const
    {
        if (leituras.isEmpty())
            return false;
        // Nothing is ever written to the pipe, so poll() returns 0 while a write end is open, and
        // 1 (hang-up) once the last one is closed.
        pollfd p { leituras.last(), POLLIN, 0 };
        return ::poll(&p, 1, 0) == 0;
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(
        const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        pedidos << what + u'|' + who + u'|' + why + u'|' + mode;
        int p[2];
        // Close-on-exec keeps a child process from inheriting the write end, which would make the
        // inhibitor look held after its release.
        if (::pipe2(p, O_CLOEXEC) != 0)
            return {};
        leituras << p[0];
        // QDBusUnixFileDescriptor duplicates the descriptor, so the original must be closed here;
        // left open, it would keep the pipe from ever showing a release.
        QDBusUnixFileDescriptor fd(p[1]);
        ::close(p[1]);
        return fd;
    }
};

class LogindTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (scripts/run-tests.sh starts one)";
        if (!(QDBusConnection::sessionBus().connectionCapabilities()
                & QDBusConnection::UnixFileDescriptorPassing))
            GTEST_SKIP() << "the bus does not pass file descriptors";
        ASSERT_TRUE(conexao.isConnected());
        // The object goes up before the name, so whoever sees the service appear can already call
        // it.
        ASSERT_TRUE(conexao.registerObject(
            QStringLiteral("/org/freedesktop/login1"), &logind, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(conexao.registerService(QStringLiteral("org.freedesktop.login1")));
    }
    // Google Test runs this after a skipped or failed SetUp() too, when there may be nothing to
    // unregister.
    void TearDown() override
    {
        conexao.unregisterService(QStringLiteral("org.freedesktop.login1"));
        conexao.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
        // Without this, connectToBus() would hand the next test the same connection, since Qt
        // keeps them by name.
        QDBusConnection::disconnectFromBus(nome);
    }

    void prepararSono(bool comecando)
    {
        QDBusMessage sinal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        sinal << comecando;
        ASSERT_TRUE(conexao.send(sinal));
    }

    const QString nome = QStringLiteral("logind-falso");
    // Separate from sessionBus(), which the monitor uses, so that calls and signals cross the bus
    // between two peers. Built from `nome`, which must stay declared above it.
    QDBusConnection conexao = QDBusConnection::connectToBus(QDBusConnection::SessionBus, nome);
    LogindFalso logind;
};

} // namespace

TEST_F(LogindTeste, HoldsTheSleepUntilTheLockRanAndTakesItAgainAtTheWake)
{
    MonitorEnergiaLogind m(QDBusConnection::sessionBus());
    m.definirEsperaAntesDeDormir(1ms);
    Registro r(m);
    bool seguravaAoTravar = false;
    // Sampled inside the signal, because by the time the test looks again the inhibitor may
    // rightly be gone.
    QObject::connect(&m, &MonitorEnergia::vaiDormir, [&] { seguravaAoTravar = logind.inibidorAberto(); });

    ASSERT_TRUE(esperarAte([&] { return m.segurandoSono(); }));
    EXPECT_EQ(logind.pedidos,
        (QStringList { QStringLiteral(
            "sleep|DovaCarteira|Locks the portfolio window before the computer sleeps|delay") }));
    EXPECT_TRUE(logind.inibidorAberto());

    prepararSono(true);
    ASSERT_TRUE(esperarAte([&] { return !r.eventos.isEmpty(); }));
    EXPECT_EQ(r.eventos, QStringList { QStringLiteral("sleep") });
    EXPECT_TRUE(seguravaAoTravar);
    // Released once the handlers ran: the machine may sleep.
    ASSERT_TRUE(esperarAte([&] { return !m.segurandoSono() && !logind.inibidorAberto(); }));

    prepararSono(false);
    ASSERT_TRUE(esperarAte([&] { return m.segurandoSono(); }));
    EXPECT_EQ(r.eventos, (QStringList { QStringLiteral("sleep"), QStringLiteral("wake") }));
    // A released inhibitor cannot be taken up again, so the wake needs a second Inhibit call with
    // a new descriptor.
    EXPECT_EQ(logind.pedidos.size(), 2);
    EXPECT_TRUE(logind.inibidorAberto());
}

TEST(MonitorEnergiaLogind, WithoutABusNothingFails)
{
    QTemporaryDir pasta;
    const QString nome = QStringLiteral("sem-barramento");
    {
        // A socket path inside an empty folder, where no bus can be listening.
        QDBusConnection nenhum = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + pasta.filePath(QStringLiteral("nada")), nome);
        ASSERT_FALSE(nenhum.isConnected());
        MonitorEnergiaLogind m(nenhum);
        Registro r(m);
        passarEventos();
        EXPECT_FALSE(m.segurandoSono());
        EXPECT_TRUE(r.eventos.isEmpty());
    }
    // Comes after the inner block, so the monitor and the connection object are gone before the
    // name is dropped.
    QDBusConnection::disconnectFromBus(nome);
}

#include "MonitorEnergiaTest.moc"
