/*
 * Exercises the hand-off between program instances over a local socket: one object listens at a
 * path, and a later caller passes it a URL or a bare request for activation, which comes out as a
 * signal. Receiving needs this thread's event loop to turn, so hand-offs to a listener in this
 * process run on a second thread while this one waits in esperarAte. Further tests write raw bytes
 * to the socket, check which folder may hold it, and put a forked process of another uid behind
 * the name. That process counts the bytes it gets and reports through a pipe.
 */
#include "Conta/InstanciaUnica.h"

#include "Esperar.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The second instance blocks while it hands over; it runs on a thread of its
// own so this thread's event loop can answer it.
bool entregarDeOutroProcesso(const QString& nome, const QUrl& url)
{
    auto futuro = std::async(std::launch::async, [nome, url] { return InstanciaUnica::entregar(nome, url); });
    // A zero wait only polls the future, so this thread stays free to answer. get() then blocks
    // until the task has ended.
    esperarAte([&] { return futuro.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return futuro.get();
}

class InstanciaUnicaTest : public ::testing::Test {
protected:
    // Declared before nome, whose initialiser takes its path from this folder.
    QTemporaryDir pasta;
    QString nome = pasta.filePath(QStringLiteral("dova.sock"));
};

TEST_F(InstanciaUnicaTest, ASecondInstanceHandsItsUrlToTheRunningOne)
{
    // Nobody listens yet, so the hand-off returns false.
    EXPECT_FALSE(entregarDeOutroProcesso(nome, QUrl(QStringLiteral("dovacarteira://auth-callback?code=x"))));

    InstanciaUnica primeira(nome);
    ASSERT_TRUE(primeira.escutar());
    QList<QUrl> urls;
    int ativacoes = 0;
    QObject::connect(&primeira, &InstanciaUnica::urlRecebida, [&](const QUrl& u) { urls.append(u); });
    QObject::connect(&primeira, &InstanciaUnica::ativacaoPedida, [&] { ++ativacoes; });

    // The empty URL arrives as ativacaoPedida and not as urlRecebida, so three hand-offs give two
    // URLs and one activation.
    const std::vector<QUrl> casos = {
        QUrl(QStringLiteral("dovacarteira://auth-callback?code=abc&x=%20y")),
        QUrl(QStringLiteral("dovacarteira://auth-callback?error_description=N%C3%A3o")),
        QUrl(),
    };
    for (const QUrl& url : casos)
        EXPECT_TRUE(entregarDeOutroProcesso(nome, url)) << url.toString().toStdString();
    ASSERT_TRUE(esperarAte([&] { return urls.size() == 2 && ativacoes == 1; }));
    EXPECT_EQ(urls.at(0), casos.at(0));
    EXPECT_EQ(urls.at(1), casos.at(1));

    // Only this user may connect.
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(nome).constData(), &info), 0);
    // The mask 077 keeps the group and other bits: 0700 gives 0 and passes, 0755 gives 055 and
    // fails.
    EXPECT_EQ(info.st_mode & 077, 0u);

    // A name with a live listener is refused, unlike the leftover file in the crash test below.
    InstanciaUnica segunda(nome);
    EXPECT_FALSE(segunda.escutar());
}

TEST_F(InstanciaUnicaTest, GarbledOrOversizedMessagesAreDropped)
{
    InstanciaUnica primeira(nome);
    ASSERT_TRUE(primeira.escutar());
    QList<QUrl> urls;
    int ativacoes = 0;
    QObject::connect(&primeira, &InstanciaUnica::urlRecebida, [&](const QUrl& u) { urls.append(u); });
    QObject::connect(&primeira, &InstanciaUnica::ativacaoPedida, [&] { ++ativacoes; });

    // The first has the wrong prefix. The second exceeds the limit by the six bytes of "DOVA1 "
    // and never ends its line. The third is framed properly, but its URL has an unclosed bracket
    // and does not parse.
    const QList<QByteArray> mensagens = {
        QByteArray("HELLO dovacarteira://auth-callback?code=x\n"),
        QByteArray("DOVA1 ") + QByteArray(InstanciaUnica::tamanhoMaximo, 'a'),
        QByteArray("DOVA1 http://[::1\n"),
    };
    for (const QByteArray& mensagem : mensagens) {
        QLocalSocket socket;
        socket.connectToServer(nome);
        ASSERT_TRUE(esperarAte([&] { return socket.state() == QLocalSocket::ConnectedState; }));
        socket.write(mensagem);
        // This side never closes the socket, so reaching UnconnectedState shows that the receiver
        // dropped the connection.
        ASSERT_TRUE(esperarAte([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_TRUE(socket.readAll().isEmpty());
    }
    // Pending events run first, so that a late signal would still be counted by the checks below.
    passarEventos();
    EXPECT_TRUE(urls.isEmpty());
    EXPECT_EQ(ativacoes, 0);
}

TEST_F(InstanciaUnicaTest, ASocketLeftByACrashIsReplaced)
{
    {
        // A file where the socket would be, with nobody listening.
        QFile resto(nome);
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    }
    InstanciaUnica nova(nome);
    // Binding fails on a path that already exists, so escutar has to clear the dead file first.
    ASSERT_TRUE(nova.escutar());
    int urls = 0;
    QObject::connect(&nova, &InstanciaUnica::urlRecebida, [&] { ++urls; });
    EXPECT_TRUE(entregarDeOutroProcesso(nome, QUrl(QStringLiteral("dovacarteira://auth-callback?code=1"))));
    ASSERT_TRUE(esperarAte([&] { return urls == 1; }));
}

mode_t modo(const QString& caminho)
{
    // lstat does not follow links, so a link to a folder cannot pass for a folder. The zeroed
    // struct makes the result 0 when the call fails.
    struct stat info { };
    EXPECT_EQ(::lstat(QFile::encodeName(caminho).constData(), &info), 0) << caminho.toStdString();
    return info.st_mode;
}

// Sets or clears an environment variable for one scope.
class VariavelTemporaria {
public:
    // m_antes is read before the body changes the variable, and nullopt records that it was unset,
    // which differs from set but empty.
    VariavelTemporaria(const char* nome, std::optional<QByteArray> valor)
        : m_nome(nome), m_antes(qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt)
    {
        valor ? qputenv(nome, *valor) : qunsetenv(nome);
    }
    ~VariavelTemporaria() { m_antes ? qputenv(m_nome, *m_antes) : qunsetenv(m_nome); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* m_nome;
    std::optional<QByteArray> m_antes;
};

TEST_F(InstanciaUnicaTest, TheSocketLivesInAFolderOnlyThisUserCanEnter)
{
    const QString propria = pasta.path() + QStringLiteral("/dovacarteira-") + QString::number(getuid());
    EXPECT_EQ(InstanciaUnica::pastaPrivada(pasta.path()), propria);
    EXPECT_EQ(modo(propria), mode_t(S_IFDIR | 0700));
    EXPECT_EQ(InstanciaUnica::pastaPrivada(pasta.path() + QStringLiteral("/")), propria); // made once

    // Ours but left open: closed before use.
    ASSERT_EQ(::chmod(QFile::encodeName(propria).constData(), 0777), 0);
    EXPECT_EQ(InstanciaUnica::pastaPrivada(pasta.path()), propria);
    EXPECT_EQ(modo(propria), mode_t(S_IFDIR | 0700));

    // A link to a folder, a file in its place, no usable base: none.
    QTemporaryDir outra;
    // The very name pastaPrivada would use below `outra`, now occupied first by a link and then by
    // a plain file.
    const QString ligada = outra.path() + QStringLiteral("/dovacarteira-") + QString::number(getuid());
    ASSERT_TRUE(QDir().mkdir(pasta.filePath(QStringLiteral("alvo"))));
    ASSERT_TRUE(QFile::link(pasta.filePath(QStringLiteral("alvo")), ligada));
    EXPECT_EQ(InstanciaUnica::pastaPrivada(outra.path()), QString());
    ASSERT_TRUE(QFile::remove(ligada));
    {
        QFile arquivo(ligada);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(InstanciaUnica::pastaPrivada(outra.path()), QString());
    EXPECT_EQ(InstanciaUnica::pastaPrivada(QString()), QString());
    EXPECT_EQ(InstanciaUnica::pastaPrivada(QStringLiteral("relativa")), QString());

    // Without a runtime folder, below the temporary one; never the shared
    // temporary folder itself.
    {
        VariavelTemporaria runtime("XDG_RUNTIME_DIR", std::nullopt);
        VariavelTemporaria tmp("TMPDIR", QFile::encodeName(pasta.path()));
        EXPECT_EQ(InstanciaUnica::nomePadrao(), propria + QStringLiteral("/dovacarteira.sock"));
    }
    {
        // The file left in `outra` makes the folder unusable, and the result is an empty name, not
        // a fall back to the temporary folder.
        VariavelTemporaria runtime("XDG_RUNTIME_DIR", QFile::encodeName(outra.path()));
        EXPECT_EQ(InstanciaUnica::nomePadrao(), QString()); // a file stands where the folder would be
    }
}

// A uid with no account on this machine.
uid_t usuarioDescartavel()
{
    // The number must be free as a group too, because the child also takes it as its gid. The
    // search covers 61000 down to 50001, and 0 means none was found.
    for (uid_t uid = 61000; uid > 50000; --uid)
        if (!getpwuid(uid) && !getgrgid(gid_t(uid)))
            return uid;
    return 0;
}

// A process of another user listening at `nome`: it reports, one byte count
// per connection, what each peer sent it.
class OuvinteAlheio {
public:
    OuvinteAlheio(const QString& nome, uid_t uid)
    {
        int canal[2];
        if (::pipe(canal) != 0)
            return;
        const QByteArray caminho = QFile::encodeName(nome);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(canal[0]);
            // Groups and gid are changed first: after setuid the process is no longer root and
            // could not change them.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(uid)) != 0 || ::setuid(uid) != 0)
                ::_exit(2);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un endereco {};
            endereco.sun_family = AF_UNIX;
            std::memcpy(endereco.sun_path, caminho.constData(), size_t(caminho.size()) + 1);
            // Binding after the change of user makes the socket file belong to that user, who
            // therefore needs write access to the folder.
            if (::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0
                || ::listen(s, 8) != 0)
                ::_exit(3);
            // Sent only once listen has succeeded, so a ready listener can be connected to without
            // a race.
            const char pronto = 'p';
            if (::write(canal[1], &pronto, 1) != 1)
                ::_exit(4);
            for (;;) {
                const int c = ::accept(s, nullptr, nullptr);
                if (c < 0)
                    ::_exit(5);
                unsigned char recebidos = 0;
                pollfd p { c, POLLIN, 0 };
                char buffer[256];
                // A connection ends when the peer closes it or stays silent for two seconds.
                // Either way a report follows, well within the ten seconds ler() waits.
                while (::poll(&p, 1, 2000) > 0) {
                    const ssize_t n = ::read(c, buffer, sizeof buffer);
                    if (n <= 0)
                        break;
                    // The report is a single byte, so the sum stops at 255: 200 + 100 gives 255,
                    // where wrapping would give 44.
                    recebidos = (unsigned char)std::min<ssize_t>(255, recebidos + n);
                }
                ::close(c);
                if (::write(canal[1], &recebidos, 1) != 1)
                    ::_exit(6);
            }
        }
        ::close(canal[1]);
        // With the parent's write end closed, a child that exits early leaves the pipe at end of
        // file, and ler() returns nothing at once instead of timing out.
        m_canal = canal[0];
        m_pronto = m_pid > 0 && ler().has_value();
    }

    ~OuvinteAlheio()
    {
        // The guard matters after a failed fork: kill with pid -1 signals every process the caller
        // may reach. The child loops until killed, and waitpid then reaps it.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_canal >= 0)
            ::close(m_canal);
    }

    bool pronto() const { return m_pronto; }

    // The next report, or nothing when none came.
    std::optional<int> ler()
    {
        // Each call consumes one report, so calls must follow the order of the connections.
        pollfd p { m_canal, POLLIN, 0 };
        unsigned char valor = 0;
        if (::poll(&p, 1, 10000) <= 0 || ::read(m_canal, &valor, 1) != 1)
            return std::nullopt;
        return int(valor);
    }

private:
    pid_t m_pid = -1;
    int m_canal = -1;
    bool m_pronto = false;
};

TEST_F(InstanciaUnicaTest, NothingGoesToAListenerOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    const uid_t alheio = usuarioDescartavel();
    ASSERT_NE(alheio, 0u);
    // A folder anyone may write to, as a shared temporary folder is.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0777), 0);

    // Someone else made the folder of our name first: not used.
    const QString tomada = pasta.path() + QStringLiteral("/dovacarteira-") + QString::number(getuid());
    ASSERT_TRUE(QDir().mkdir(tomada));
    // The name is right but the owner is not, and that alone must rule the folder out.
    ASSERT_EQ(::chown(QFile::encodeName(tomada).constData(), alheio, gid_t(alheio)), 0);
    EXPECT_EQ(InstanciaUnica::pastaPrivada(pasta.path()), QString());

    OuvinteAlheio ouvinte(nome, alheio);
    ASSERT_TRUE(ouvinte.pronto());

    // Called directly on this thread, since the listener is another process and needs no event
    // loop here.
    EXPECT_FALSE(
        InstanciaUnica::entregar(nome, QUrl(QStringLiteral("dovacarteira://auth-callback?code=segredo"))));
    EXPECT_EQ(ouvinte.ler(), 0); // connected, and sent nothing

    // That listener is no instance of ours: the program takes the name over
    // and the next hand-off reaches it.
    InstanciaUnica nossa(nome);
    ASSERT_TRUE(nossa.escutar());
    // A second report of 0 shows that escutar connected to the name as well and sent nothing.
    EXPECT_EQ(ouvinte.ler(), 0);
    QList<QUrl> urls;
    QObject::connect(&nossa, &InstanciaUnica::urlRecebida, [&](const QUrl& u) { urls.append(u); });
    const QUrl url(QStringLiteral("dovacarteira://auth-callback?code=1"));
    // The other process is still running, but the path now leads to our socket.
    EXPECT_TRUE(entregarDeOutroProcesso(nome, url));
    ASSERT_TRUE(esperarAte([&] { return urls.size() == 1; }));
    EXPECT_EQ(urls.at(0), url);
}

} // namespace
