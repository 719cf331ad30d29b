/*
 * Answers the HTTP requests of tests from scripts and records what was asked. A new connection is
 * wired to ler(), which gathers bytes on the socket until one whole request is there, parses it
 * and hands it to atender(). That picks the answer by method and path, records the request, emits
 * pedidoRecebido(), then sends the answer, delays it or parks it in m_retidas until liberar(). It
 * all runs on signals and timers, so a test must keep an event loop turning and script a route
 * before its request arrives.
 */
#include "ServidorHTTPTeste.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Key shared by both route tables, such as "GET /a". The method is upper-cased, so a script may
// give it in any case; the path must match exactly, decoded and without the query.
QString chave(const QByteArray& metodo, const QString& caminho)
{
    return QString::fromLatin1(metodo.toUpper()) + u' ' + caminho;
}

const char* textoStatus(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Applies only while the blank line that ends the headers has not arrived: 65536 bytes without it
// still wait, one more aborts the connection.
constexpr qsizetype limiteCabecalhos = 64 * 1024;

} // namespace

QByteArray PedidoGravado::cabecalho(const QByteArray& nome) const
{
    const QByteArray procurado = nome.toLower();
    for (const auto& [n, v] : cabecalhos)
        if (n == procurado)
            return v;
    return {};
}

bool PedidoGravado::temCabecalho(const QByteArray& nome) const
{
    const QByteArray procurado = nome.toLower();
    for (const auto& par : cabecalhos)
        if (par.first == procurado)
            return true;
    return false;
}

QString PedidoGravado::item(const QString& nome) const
{
    for (const auto& [n, v] : consulta)
        if (n == nome)
            return v;
    return {};
}

QJsonObject PedidoGravado::json() const
{
    return QJsonDocument::fromJson(corpo).object();
}

RespostaTeste RespostaTeste::json(int status, const QByteArray& corpo)
{
    RespostaTeste r;
    r.status = status;
    r.corpo = corpo;
    r.cabecalhos.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    return r;
}

RespostaTeste RespostaTeste::texto(int status, const QByteArray& corpo)
{
    RespostaTeste r;
    r.status = status;
    r.corpo = corpo;
    r.cabecalhos.append(std::pair<QByteArray, QByteArray>("Content-Type", "text/plain"));
    return r;
}

ServidorHTTPTeste::ServidorHTTPTeste(QObject* pai) : ServidorHTTPTeste(QHostAddress(QHostAddress::LocalHost), pai)
{
}

ServidorHTTPTeste::ServidorHTTPTeste(const QHostAddress& endereco, QObject* pai)
    : QObject(pai), m_servidor(new QTcpServer(this))
{
    // A failure is recorded without stopping construction. Port 0 lets the system pick a free
    // port, which base() reads back, so servers in parallel do not collide.
    if (!endereco.isLoopback())
        ADD_FAILURE() << "the test server listens on loopback addresses only";
    else if (!m_servidor->listen(endereco, 0))
        ADD_FAILURE() << "the test server could not listen on " << endereco.toString().toStdString();
    connect(m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { ler(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

ServidorHTTPTeste::~ServidorHTTPTeste() = default;

QUrl ServidorHTTPTeste::base() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_servidor->serverAddress().toString());
    url.setPort(m_servidor->serverPort());
    return url;
}

void ServidorHTTPTeste::responder(const QByteArray& metodo, const QString& caminho, RespostaTeste resposta)
{
    responder(metodo, caminho, QList<RespostaTeste>{std::move(resposta)});
}

void ServidorHTTPTeste::responder(const QByteArray& metodo, const QString& caminho, QList<RespostaTeste> respostas)
{
    // A route stays in one table only: atender() looks at generators first, so one left here would
    // hide the new script.
    m_geradores.remove(chave(metodo, caminho));
    m_roteiro.insert(chave(metodo, caminho), std::move(respostas));
}

void ServidorHTTPTeste::responderCom(const QByteArray& metodo, const QString& caminho, Gerador gerador)
{
    m_roteiro.remove(chave(metodo, caminho));
    m_geradores.insert(chave(metodo, caminho), std::move(gerador));
}

// Compares the recorded method exactly, without the upper-casing of chave(), so give it as the
// client sends it.
QList<PedidoGravado> ServidorHTTPTeste::pedidos(const QByteArray& metodo, const QString& caminho) const
{
    QList<PedidoGravado> saida;
    for (const auto& p : m_pedidos)
        if (p.metodo == metodo && p.caminho == caminho)
            saida.append(p);
    return saida;
}

int ServidorHTTPTeste::contagem(const QByteArray& metodo, const QString& caminho) const
{
    return int(pedidos(metodo, caminho).size());
}

void ServidorHTTPTeste::ler(QTcpSocket* socket)
{
    // TCP may split a request anywhere, so the bytes so far are kept on the socket and parsed
    // again from the start until the request is complete.
    QByteArray buffer = socket->property("dova.buffer").toByteArray() + socket->readAll();
    socket->setProperty("dova.buffer", buffer);

    const qsizetype fimCabecalhos = buffer.indexOf("\r\n\r\n");
    if (fimCabecalhos < 0) {
        if (buffer.size() > limiteCabecalhos)
            socket->abort();
        return;
    }
    const QList<QByteArray> linhas = buffer.left(fimCabecalhos).split('\n');
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    if (inicio.size() != 3) {
        socket->abort();
        return;
    }

    PedidoGravado pedido;
    pedido.metodo = inicio.at(0);
    const QByteArray alvo = inicio.at(1);
    const qsizetype interrogacao = alvo.indexOf('?');
    // For "/a?x=1&y" the mark is at 2, which gives the path "/a" and the items x = "1" and y with
    // an empty value. Items are split before decoding, so an encoded & stays inside its value.
    pedido.caminho = QUrl::fromPercentEncoding(alvo.left(interrogacao < 0 ? alvo.size() : interrogacao));
    if (interrogacao >= 0) {
        pedido.consultaBruta = alvo.mid(interrogacao + 1);
        for (const QByteArray& item : pedido.consultaBruta.split('&')) {
            if (item.isEmpty())
                continue;
            const qsizetype igual = item.indexOf('=');
            const QByteArray nome = igual < 0 ? item : item.left(igual);
            const QByteArray valor = igual < 0 ? QByteArray() : item.mid(igual + 1);
            pedido.consulta.append({QUrl::fromPercentEncoding(nome), QUrl::fromPercentEncoding(valor)});
        }
    }
    qsizetype tamanhoCorpo = 0;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray linha = linhas.at(i).trimmed();
        const qsizetype doisPontos = linha.indexOf(':');
        if (doisPontos <= 0)
            continue;
        const QByteArray nome = linha.left(doisPontos).trimmed().toLower();
        const QByteArray valor = linha.mid(doisPontos + 1).trimmed();
        pedido.cabecalhos.append({nome, valor});
        if (nome == "content-length")
            tamanhoCorpo = valor.toLongLong();
    }
    const qsizetype inicioCorpo = fimCabecalhos + 4;
    // The body is not whole yet: nothing is recorded, and the next readyRead starts over. Without
    // a Content-Length the size is 0 and the request ends at the blank line.
    if (buffer.size() - inicioCorpo < tamanhoCorpo)
        return;
    pedido.corpo = buffer.mid(inicioCorpo, tamanhoCorpo);
    socket->setProperty("dova.buffer", buffer.mid(inicioCorpo + tamanhoCorpo));
    atender(socket, std::move(pedido));
}

void ServidorHTTPTeste::atender(QTcpSocket* socket, PedidoGravado pedido)
{
    const QString k = chave(pedido.metodo, pedido.caminho);
    RespostaTeste resposta = RespostaTeste::json(404, R"({"error":"not scripted"})");
    // The generator runs before the request is recorded, so counts it reads leave this one out. A
    // script of two answers gives the first once, then keeps repeating the second; an empty script
    // falls through to the 404.
    if (auto g = m_geradores.constFind(k); g != m_geradores.cend()) {
        resposta = (*g)(pedido);
    } else if (auto r = m_roteiro.find(k); r != m_roteiro.end() && !r->isEmpty()) {
        resposta = r->size() > 1 ? r->takeFirst() : r->first();
    }
    m_pedidos.append(std::move(pedido));
    Q_EMIT pedidoRecebido();

    if (resposta.retida) {
        m_retidas.append({socket, resposta});
        return;
    }
    if (resposta.atrasoMs > 0) {
        // With the socket as context, the timer is dropped if the socket is deleted before it
        // fires.
        QTimer::singleShot(resposta.atrasoMs, socket, [socket, resposta] { enviar(socket, resposta); });
        return;
    }
    enviar(socket, resposta);
}

void ServidorHTTPTeste::liberar()
{
    // Emptied before sending, so an answer held meanwhile lands in the new list and waits for the
    // next call.
    const auto retidas = std::exchange(m_retidas, {});
    for (const auto& [socket, resposta] : retidas) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            enviar(socket, resposta);
    }
}

void ServidorHTTPTeste::enviar(QTcpSocket* socket, const RespostaTeste& resposta)
{
    if (resposta.fechar) {
        socket->abort();
        return;
    }
    QByteArray saida = "HTTP/1.1 " + QByteArray::number(resposta.status) + ' ' + textoStatus(resposta.status)
        + "\r\n";
    for (const auto& [nome, valor] : resposta.cabecalhos)
        saida += nome + ": " + valor + "\r\n";
    saida += "Content-Length: " + QByteArray::number(resposta.corpo.size()) + "\r\n";
    saida += "Connection: close\r\n\r\n";
    saida += resposta.corpo;
    socket->write(saida);
    // Lets the written bytes go out before closing, so a connection serves one request.
    socket->disconnectFromHost();
}
