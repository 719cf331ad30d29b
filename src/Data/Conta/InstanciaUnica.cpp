#include "Conta/InstanciaUnica.h"

#include "Base/ArquivoPrivado.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

const QByteArray prefixo = "DOVA1 ";
const QByteArray confirmacao = "ok\n";

// The peer must run as this user, whichever side it is: the kernel's word on
// the process at the other end (for a client, the one that listens).
bool mesmoUsuario(QLocalSocket* socket)
{
#ifdef Q_OS_LINUX
    ucred cred {};
    socklen_t tamanho = sizeof cred;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &tamanho) != 0)
        return false;
    return cred.uid == getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

} // namespace

QString InstanciaUnica::pastaPrivada(const QString& base)
{
#ifdef Q_OS_UNIX
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return {};
    // A base that is not there is not made: it is the system's to provide.
    if (!QFileInfo(base).isDir())
        return {};
    const QString pasta
        = QDir::cleanPath(base) + QStringLiteral("/dovacarteira-") + QString::number(getuid());
    // Ours, a real folder (not a link to one), and closed to everyone else.
    return ArquivoPrivado::prepararPasta(pasta) ? pasta : QString();
#else
    Q_UNUSED(base);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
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
    QLocalSocket socket;
    socket.connectToServer(nome);
    if (!socket.waitForConnected(esperaMs))
        return false;
    // The callback carries the sign-in code: nothing goes to a listener of
    // another user.
    if (!mesmoUsuario(&socket)) {
        socket.abort();
        return false;
    }
    socket.write(prefixo + url.toEncoded() + '\n');
    if (!socket.waitForBytesWritten(esperaMs))
        return false;
    QByteArray resposta;
    while (!resposta.contains('\n') && socket.waitForReadyRead(esperaMs))
        resposta += socket.readAll();
    socket.disconnectFromServer();
    return resposta == confirmacao;
}

InstanciaUnica::InstanciaUnica(const QString& nome, QObject* pai)
    : QObject(pai), m_nome(nome), m_servidor(new QLocalServer(this))
{
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection())
            atender(s);
    });
}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::escutar()
{
    if (m_servidor->isListening())
        return true;
    // No private folder: this instance runs on its own.
    if (m_nome.isEmpty())
        return true;
    // Someone of this user answers there: another instance runs. (Asked
    // first: with restricted access Qt binds elsewhere and renames over the
    // name, which would silently take it from a running instance.) A listener
    // of another user is no instance of ours; its name is taken over below.
    QLocalSocket teste;
    teste.connectToServer(m_nome);
    if (teste.waitForConnected(500)) {
        const bool nosso = mesmoUsuario(&teste);
        teste.abort();
        if (nosso)
            return false;
    }
    if (m_servidor->listen(m_nome))
        return true;
    if (m_servidor->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A socket left by a crash, or taken by someone else.
    QLocalServer::removeServer(m_nome);
    return m_servidor->listen(m_nome);
}

void InstanciaUnica::atender(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!mesmoUsuario(socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A peer that never finishes its line is dropped.
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); });

    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() > tamanhoMaximo) {
            socket->abort();
            return;
        }
        const qsizetype fim = buffer->indexOf('\n');
        if (fim < 0)
            return;
        const QByteArray linha = buffer->left(fim);
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        if (!linha.startsWith(prefixo)) {
            socket->abort();
            return;
        }
        const QByteArray texto = linha.mid(prefixo.size());
        const QUrl url = QUrl::fromEncoded(texto, QUrl::StrictMode);
        if (!texto.isEmpty() && !url.isValid()) {
            socket->abort();
            return;
        }
        socket->write(confirmacao);
        socket->flush();
        socket->disconnectFromServer();
        if (texto.isEmpty())
            Q_EMIT ativacaoPedida();
        else
            Q_EMIT urlRecebida(url);
    });
}
