#include "Rede/ClienteHTTPQt.h"

#include "Rede/Descompressao.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

ClienteHTTPQt::ClienteHTTPQt(QObject* pai) : QObject(pai), m_rede(new QNetworkAccessManager(this))
{
    // A redirect would carry the token, the body and on sign-in the password
    // to wherever the answer points: a 3xx is an answer like any other.
    m_rede->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ClienteHTTPQt::~ClienteHTTPQt() = default;

namespace {

// Why this side aborted a reply, so its OperationCanceledError can be told apart.
enum class Aborto { nenhum, tempo, tamanho, chamador, corpoInvalido };

// The body as it arrives, decoded by its Content-Encoding.
struct CorpoRecebido {
    std::unique_ptr<Descompressao> descompressao;
    QByteArray dados;

    // Takes what the reply holds now.
    Descompressao::Estado consumir(QNetworkReply& reply, qint64 limite)
    {
        if (!descompressao) {
            const auto codificacao = Descompressao::deCabecalho(reply.rawHeader("Content-Encoding"));
            if (!codificacao)
                return Descompressao::Estado::invalido;
            descompressao = std::make_unique<Descompressao>(*codificacao);
        }
        return descompressao->alimentar(reply.readAll(), dados, limite);
    }
};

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
        // Content and protocol errors that name no status: a broken answer.
        return int(e) >= 200 ? ErroHTTP::Tipo::respostaInvalida : ErroHTTP::Tipo::outro;
    }
}

// The error Qt gives an answer of status 400 or above only to name that
// status; the answer itself is still the caller's.
QNetworkReply::NetworkError erroDoStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        if (status > 500)
            return QNetworkReply::UnknownServerError;
        if (status >= 400)
            return QNetworkReply::UnknownContentError;
        return QNetworkReply::NoError;
    }
}

// Any error but the one that only names the status ends the request without
// an answer, whatever status came with it.
bool erroDeTransporte(QNetworkReply::NetworkError e, const QVariant& status)
{
    if (e == QNetworkReply::NoError)
        return false;
    return !status.isValid() || e != erroDoStatus(status.toInt());
}

} // namespace

TarefaHTTP ClienteHTTPQt::enviar(const PedidoHTTP& pedido)
{
    QNetworkRequest req(pedido.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Asked for here, so the transport leaves the body to us: it would take a
    // compressed stream cut short for a whole answer.
    req.setRawHeader("Accept-Encoding", Descompressao::aceitas());
    for (const auto& [nome, valor] : pedido.cabecalhos)
        req.setRawHeader(nome, valor);

    QNetworkReply* reply = pedido.corpo ? m_rede->sendCustomRequest(req, pedido.metodo, *pedido.corpo)
                                        : m_rede->sendCustomRequest(req, pedido.metodo);

    Promessa<RespostaHTTP, ErroHTTP> promessa;
    auto aborto = std::make_shared<Aborto>(Aborto::nenhum);
    auto corpo = std::make_shared<CorpoRecebido>();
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
    // What the wire announces or brings past the limit stops the request
    // too, before a byte of it is decoded.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, relogio, aborto, limite](qint64 recebidos, qint64 total) {
                         relogio->start();
                         if (recebidos > limite || total > limite || reply->bytesAvailable() > limite) {
                             *aborto = Aborto::tamanho;
                             reply->abort();
                         }
                     });

    // The limit counts decoded bytes as they arrive, so a bomb stops early.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, corpo, aborto, limite] {
        switch (corpo->consumir(*reply, limite)) {
        case Descompressao::Estado::ok:
            return;
        case Descompressao::Estado::grandeDemais:
            *aborto = Aborto::tamanho;
            break;
        case Descompressao::Estado::invalido:
            *aborto = Aborto::corpoInvalido;
            break;
        }
        reply->abort();
    });

    promessa.aoCancelar([alvo = QPointer<QNetworkReply>(reply), aborto] {
        if (alvo && alvo->isRunning()) {
            *aborto = Aborto::chamador;
            alvo->abort();
        }
    });

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promessa, aborto, corpo, limite] {
        reply->deleteLater();
        const auto erro = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);

        if (*aborto != Aborto::nenhum || erro == QNetworkReply::OperationCanceledError) {
            ErroHTTP::Tipo tipo = ErroHTTP::Tipo::cancelado;
            if (*aborto == Aborto::tempo)
                tipo = ErroHTTP::Tipo::tempoEsgotado;
            else if (*aborto == Aborto::tamanho)
                tipo = ErroHTTP::Tipo::grandeDemais;
            else if (*aborto == Aborto::corpoInvalido)
                tipo = ErroHTTP::Tipo::respostaInvalida;
            promessa.cumprir(falha(ErroHTTP{tipo, reply->errorString()}));
            return;
        }
        if (erroDeTransporte(erro, status)) {
            promessa.cumprir(falha(ErroHTTP{tipoDoErro(erro), reply->errorString()}));
            return;
        }
        if (!status.isValid()) {
            promessa.cumprir(falha(ErroHTTP{ErroHTTP::Tipo::respostaInvalida, reply->errorString()}));
            return;
        }
        // A compressed body that stops short of its end, or carries bytes
        // its format does not allow, is no answer.
        const auto estado = corpo->consumir(*reply, limite);
        if (estado == Descompressao::Estado::grandeDemais) {
            promessa.cumprir(falha(ErroHTTP{ErroHTTP::Tipo::grandeDemais, {}}));
            return;
        }
        if (estado == Descompressao::Estado::invalido || !corpo->descompressao->completo()) {
            promessa.cumprir(falha(ErroHTTP{ErroHTTP::Tipo::respostaInvalida, {}}));
            return;
        }
        RespostaHTTP resposta;
        resposta.status = status.toInt();
        resposta.corpo = std::move(corpo->dados);
        for (const auto& par : reply->rawHeaderPairs())
            resposta.cabecalhos.append({par.first, par.second});
        promessa.cumprir(std::move(resposta));
    });

    return promessa.tarefa();
}

// Its meta-object here, not with the library's others: whatever links those
// does not get Qt Network with them.
#include "moc_ClienteHTTPQt.cpp"
