#pragma once

#include "Rede/ClienteHTTP.h"

#include <QObject>

class QNetworkAccessManager;

// The transport over QNetworkAccessManager, on the thread that creates it.
class ClienteHTTPQt final : public QObject, public ClienteHTTP {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClienteHTTPQt)

public:
    explicit ClienteHTTPQt(QObject* pai = nullptr);
    ~ClienteHTTPQt() override;

    TarefaHTTP enviar(const PedidoHTTP& pedido) override;

    QNetworkAccessManager& gerenciador() { return *m_rede; }

private:
    QNetworkAccessManager* m_rede;
};
