#include "Conta/InstanciaUnica.h"

#include "Base/ArquivoPrivado.h"
#include "Base/Descritor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

// Plain Unix sockets: the hand-off runs before the first window, and Qt's
// local sockets would load Qt Network (and its libraries) there.

namespace {

const QByteArray prefixo = "DOVA1 ";
const QByteArray confirmacao = "ok\n";

// The socket's address; false when the name does not fit one.
bool endereco(const QString& nome, sockaddr_un& e)
{
    const QByteArray caminho = QFile::encodeName(nome);
    std::memset(&e, 0, sizeof e);
    if (caminho.isEmpty() || size_t(caminho.size()) >= sizeof e.sun_path)
        return false;
    e.sun_family = AF_UNIX;
    std::memcpy(e.sun_path, caminho.constData(), size_t(caminho.size()));
    return true;
}

// The peer must run as this user, whichever side it is: the kernel's word on
// the process at the other end (for a client, the one that listens).
bool mesmoUsuario(int fd)
{
    ucred cred {};
    socklen_t tamanho = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &tamanho) != 0)
        return false;
    return cred.uid == getuid();
}

// Waits until `fd` has `evento` (POLLIN or POLLOUT); false when the time ran
// out or the other end is gone without it.
bool esperar(int fd, short evento, const QDeadlineTimer& prazo)
{
    for (;;) {
        pollfd p { fd, evento, 0 };
        const int r = ::poll(&p, 1, int(std::min<qint64>(prazo.remainingTime(), 60000)));
        if (r > 0)
            return (p.revents & evento) != 0;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// A socket connected to `nome`, non-blocking; none when nobody listens there
// or the listener did not take it within `esperaMs`.
int conectar(const QString& nome, int esperaMs)
{
    sockaddr_un e;
    if (!endereco(nome, e))
        return -1;
    Descritor s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (s.fd() < 0)
        return -1;
    // A listener whose queue is full holds a blocking connect: for this long.
    const timeval limite { esperaMs / 1000, (esperaMs % 1000) * 1000 };
    ::setsockopt(s.fd(), SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
    int r;
    do
        r = ::connect(s.fd(), reinterpret_cast<const sockaddr*>(&e), sizeof e);
    while (r != 0 && errno == EINTR);
    if (r != 0)
        return -1;
    const int flags = ::fcntl(s.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(s.fd(), F_SETFL, flags | O_NONBLOCK) != 0)
        return -1;
    return s.soltar();
}

// Writes all of `dados`; false when the other end stopped taking them.
bool escrever(int fd, const QByteArray& dados, int esperaMs)
{
    const QDeadlineTimer prazo(esperaMs);
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::send(fd, dados.constData() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL);
        if (n > 0) {
            feito += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && esperar(fd, POLLOUT, prazo))
            continue;
        return false;
    }
    return true;
}

// One connection of a second instance, read until its line.
class Conexao final : public QObject {
public:
    Conexao(int fd, QObject* pai) : QObject(pai), m_fd(fd), m_leitura(fd, QSocketNotifier::Read, this)
    {
        connect(&m_leitura, &QSocketNotifier::activated, this, &Conexao::ler);
        // A peer that never finishes its line is dropped.
        QTimer::singleShot(5000, this, [this] { encerrar(); });
    }
    ~Conexao() override { ::close(m_fd); }

    // Called with the line once it is whole and well formed: the URL (empty:
    // only "show yourself").
    std::function<void(const QByteArray&)> linhaLida;

private:
    void ler()
    {
        char bloco[4096];
        bool fechada = false;
        for (;;) {
            const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, MSG_DONTWAIT);
            if (n > 0) {
                m_buffer.append(bloco, n);
                if (m_buffer.size() > InstanciaUnica::tamanhoMaximo)
                    return encerrar();
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // Else nothing more now, or the other end closed (or failed).
            fechada = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            break;
        }
        const qsizetype fim = m_buffer.indexOf('\n');
        if (fim < 0) {
            if (fechada)
                encerrar();
            return;
        }
        const QByteArray linha = m_buffer.left(fim);
        if (!linha.startsWith(prefixo))
            return encerrar();
        const QByteArray texto = linha.mid(prefixo.size());
        if (!texto.isEmpty() && !QUrl::fromEncoded(texto, QUrl::StrictMode).isValid())
            return encerrar();
        (void)::send(m_fd, confirmacao.constData(), size_t(confirmacao.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        const auto aviso = std::move(linhaLida);
        encerrar();
        if (aviso)
            aviso(texto);
    }

    void encerrar()
    {
        m_leitura.setEnabled(false);
        linhaLida = nullptr;
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_leitura;
    QByteArray m_buffer;
};

} // namespace

QString InstanciaUnica::pastaPrivada(const QString& base)
{
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return {};
    // A base that is not there is not made: it is the system's to provide.
    if (!QFileInfo(base).isDir())
        return {};
    const QString pasta
        = QDir::cleanPath(base) + QStringLiteral("/dovacarteira-") + QString::number(getuid());
    // Ours, a real folder (not a link to one), and closed to everyone else.
    return ArquivoPrivado::prepararPasta(pasta) ? pasta : QString();
}

QString InstanciaUnica::nomePadrao()
{
    // The runtime folder is the user's own; without one, the temporary folder
    // is shared, and the folder of our own below it is what keeps others out.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString pasta = pastaPrivada(base);
    if (pasta.isEmpty())
        return {};
    return pasta + QStringLiteral("/dovacarteira.sock");
}

bool InstanciaUnica::entregar(const QString& nome, const QUrl& url, int esperaMs)
{
    if (nome.isEmpty())
        return false;
    const Descritor s(conectar(nome, esperaMs));
    if (s.fd() < 0)
        return false;
    // The callback carries the sign-in code: nothing goes to a listener of
    // another user.
    if (!mesmoUsuario(s.fd()))
        return false;
    if (!escrever(s.fd(), prefixo + url.toEncoded() + '\n', esperaMs))
        return false;
    QByteArray resposta;
    const QDeadlineTimer prazo(esperaMs);
    char bloco[64];
    while (!resposta.contains('\n') && resposta.size() <= confirmacao.size()) {
        const ssize_t n = ::recv(s.fd(), bloco, sizeof bloco, MSG_DONTWAIT);
        if (n > 0) {
            resposta.append(bloco, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && esperar(s.fd(), POLLIN, prazo))
            continue;
        break;
    }
    return resposta == confirmacao;
}

InstanciaUnica::InstanciaUnica(const QString& nome, QObject* pai) : QObject(pai), m_nome(nome)
{
}

InstanciaUnica::~InstanciaUnica()
{
    if (m_escuta >= 0)
        ::close(m_escuta);
}

bool InstanciaUnica::escutar()
{
    if (m_escuta >= 0)
        return true;
    // No private folder: this instance runs on its own.
    if (m_nome.isEmpty())
        return true;
    // Someone of this user answers there: another instance runs. A listener
    // of another user is no instance of ours; its name is taken over below.
    {
        const Descritor teste(conectar(m_nome, 500));
        if (teste.fd() >= 0 && mesmoUsuario(teste.fd()))
            return false;
    }
    if (ouvir())
        return true;
    if (errno != EADDRINUSE)
        return false;
    // A socket left by a crash, or taken by someone else.
    ::unlink(QFile::encodeName(m_nome).constData());
    return ouvir();
}

bool InstanciaUnica::ouvir()
{
    sockaddr_un e;
    if (!endereco(m_nome, e)) {
        errno = ENAMETOOLONG;
        return false;
    }
    Descritor s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (s.fd() < 0)
        return false;
    if (::bind(s.fd(), reinterpret_cast<const sockaddr*>(&e), sizeof e) != 0)
        return false;
    // Only this user may connect; set before anyone can.
    if (::chmod(e.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(s.fd(), 16) != 0) {
        const int erro = errno;
        ::unlink(e.sun_path);
        errno = erro;
        return false;
    }
    m_escuta = s.soltar();
    m_notificador = new QSocketNotifier(m_escuta, QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &InstanciaUnica::aceitar);
    return true;
}

void InstanciaUnica::aceitar()
{
    for (;;) {
        const int conexao = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (conexao >= 0) {
            atender(conexao);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        return;
    }
}

void InstanciaUnica::atender(int conexao)
{
    if (!mesmoUsuario(conexao)) {
        ::close(conexao);
        return;
    }
    auto* c = new Conexao(conexao, this);
    c->linhaLida = [this](const QByteArray& texto) {
        if (texto.isEmpty())
            Q_EMIT ativacaoPedida();
        else
            Q_EMIT urlRecebida(QUrl::fromEncoded(texto, QUrl::StrictMode));
    };
}
