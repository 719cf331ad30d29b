#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

class QTcpServer;
class QTcpSocket;

// One request as the server saw it.
struct PedidoGravado {
    QByteArray metodo;
    QString caminho;                              // decoded, without the query
    QByteArray consultaBruta;                     // the query as sent
    QList<std::pair<QString, QString>> consulta;  // decoded items, in order
    QList<std::pair<QByteArray, QByteArray>> cabecalhos; // names lower-cased
    QByteArray corpo;

    // The first header of that name (any case), or null.
    QByteArray cabecalho(const QByteArray& nome) const;
    bool temCabecalho(const QByteArray& nome) const;
    // The first query item of that name, or null.
    QString item(const QString& nome) const;
    // The body as a JSON object (empty when it is none).
    QJsonObject json() const;
};

// What the server answers to one request.
struct RespostaTeste {
    int status = 200;
    QByteArray corpo;
    QList<std::pair<QByteArray, QByteArray>> cabecalhos;
    int atrasoMs = 0;       // waits this long before answering
    bool retida = false;    // waits until `liberar()`
    bool fechar = false;    // closes the connection without an answer

    static RespostaTeste json(int status, const QByteArray& corpo);
    static RespostaTeste texto(int status, const QByteArray& corpo);
};

// A small HTTP/1.1 server on 127.0.0.1 (or another loopback address) for
// tests: scripted answers per method and path, and a record of every request. Answers scripted for one
// route are used in order; the last one keeps answering. A route without a
// script answers 404.
class ServidorHTTPTeste final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServidorHTTPTeste)

public:
    using Gerador = std::function<RespostaTeste(const PedidoGravado&)>;

    explicit ServidorHTTPTeste(QObject* pai = nullptr);
    // On another loopback address, such as 127.0.0.2.
    explicit ServidorHTTPTeste(const QHostAddress& endereco, QObject* pai = nullptr);
    ~ServidorHTTPTeste() override;

    // http://<address>:<port>
    QUrl base() const;

    void responder(const QByteArray& metodo, const QString& caminho, RespostaTeste resposta);
    void responder(const QByteArray& metodo, const QString& caminho, QList<RespostaTeste> respostas);
    void responderCom(const QByteArray& metodo, const QString& caminho, Gerador gerador);

    const QList<PedidoGravado>& pedidos() const { return m_pedidos; }
    QList<PedidoGravado> pedidos(const QByteArray& metodo, const QString& caminho) const;
    int contagem(const QByteArray& metodo, const QString& caminho) const;

    // Answers held back by `retida`.
    int retidas() const { return int(m_retidas.size()); }
    void liberar();

Q_SIGNALS:
    void pedidoRecebido();

private:
    struct Conexao;
    void ler(QTcpSocket* socket);
    void atender(QTcpSocket* socket, PedidoGravado pedido);
    static void enviar(QTcpSocket* socket, const RespostaTeste& resposta);

    QTcpServer* m_servidor;
    QHash<QString, QList<RespostaTeste>> m_roteiro;
    QHash<QString, Gerador> m_geradores;
    QList<PedidoGravado> m_pedidos;
    QList<std::pair<QPointer<QTcpSocket>, RespostaTeste>> m_retidas;
};
