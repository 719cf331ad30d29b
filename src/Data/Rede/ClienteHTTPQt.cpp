#include "Rede/ClienteHTTPQt.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

QString ErroHTTP::descricao() const
{
    switch (tipo) {
    case Tipo::tempoEsgotado:
        return QCoreApplication::translate("ErroHTTP", "The request timed out.");
    case Tipo::cancelado:
        return QCoreApplication::translate("ErroHTTP", "The request was cancelled.");
    case Tipo::semConexao:
        return QCoreApplication::translate("ErroHTTP", "Couldn’t reach the server. Check your connection.");
    case Tipo::seguranca:
        return QCoreApplication::translate("ErroHTTP", "A secure connection to the server couldn’t be made.");
    case Tipo::respostaInvalida:
    case Tipo::grandeDemais:
    case Tipo::outro:
        break;
    }
    return QCoreApplication::translate("ErroHTTP", "The server didn’t answer. Try again in a moment.");
}

ClienteHTTPQt::ClienteHTTPQt(QObject* pai) : QObject(pai), m_rede(new QNetworkAccessManager(this)) {}

ClienteHTTPQt::~ClienteHTTPQt() = default;

namespace {

// Why this side aborted a reply, so its OperationCanceledError can be told apart.
enum class Aborto { nenhum, tempo, tamanho, chamador };

ErroHTTP::Tipo tipoDoErro(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return ErroHTTP::Tipo::tempoEsgotado;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return ErroHTTP::Tipo::seguranca;
    case QNetworkReply::OperationCanceledError:
        return ErroHTTP::Tipo::cancelado;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return ErroHTTP::Tipo::semConexao;
    default:
        return ErroHTTP::Tipo::outro;
    }
}

// Errors below 200 are the network's and the proxy's; above, Qt only names an
// HTTP status that the reply also carries.
bool erroDeTransporte(QNetworkReply::NetworkError e)
{
    return e != QNetworkReply::NoError && int(e) < 200;
}

} // namespace

TarefaHTTP ClienteHTTPQt::enviar(const PedidoHTTP& pedido)
{
    QNetworkRequest req(pedido.url);
    for (const auto& [nome, valor] : pedido.cabecalhos)
        req.setRawHeader(nome, valor);

    QNetworkReply* reply = pedido.corpo ? m_rede->sendCustomRequest(req, pedido.metodo, *pedido.corpo)
                                        : m_rede->sendCustomRequest(req, pedido.metodo);

    Promessa<RespostaHTTP, ErroHTTP> promessa;
    auto aborto = std::make_shared<Aborto>(Aborto::nenhum);
    const qint64 limite = pedido.limiteResposta;

    auto* relogio = new QTimer(reply);
    relogio->setSingleShot(true);
    relogio->setInterval(pedido.tempo);
    QObject::connect(relogio, &QTimer::timeout, reply, [reply, aborto] {
        *aborto = Aborto::tempo;
        reply->abort();
    });
    relogio->start();

    auto movimento = [relogio] { relogio->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, relogio, movimento);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, relogio, aborto, limite](qint64 recebidos, qint64 total) {
                         relogio->start();
                         if (recebidos > limite || total > limite) {
                             *aborto = Aborto::tamanho;
                             reply->abort();
                         }
                     });

    promessa.aoCancelar([alvo = QPointer<QNetworkReply>(reply), aborto] {
        if (alvo && alvo->isRunning()) {
            *aborto = Aborto::chamador;
            alvo->abort();
        }
    });

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promessa, aborto] {
        reply->deleteLater();
        const auto erro = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);

        if (*aborto != Aborto::nenhum || erro == QNetworkReply::OperationCanceledError) {
            ErroHTTP::Tipo tipo = ErroHTTP::Tipo::cancelado;
            if (*aborto == Aborto::tempo)
                tipo = ErroHTTP::Tipo::tempoEsgotado;
            else if (*aborto == Aborto::tamanho)
                tipo = ErroHTTP::Tipo::grandeDemais;
            promessa.cumprir(falha(ErroHTTP{tipo, reply->errorString()}));
            return;
        }
        if (erroDeTransporte(erro)) {
            promessa.cumprir(falha(ErroHTTP{tipoDoErro(erro), reply->errorString()}));
            return;
        }
        if (!status.isValid()) {
            promessa.cumprir(falha(ErroHTTP{ErroHTTP::Tipo::respostaInvalida, reply->errorString()}));
            return;
        }
        RespostaHTTP resposta;
        resposta.status = status.toInt();
        resposta.corpo = reply->readAll();
        for (const auto& par : reply->rawHeaderPairs())
            resposta.cabecalhos.append({par.first, par.second});
        promessa.cumprir(std::move(resposta));
    });

    return promessa.tarefa();
}
