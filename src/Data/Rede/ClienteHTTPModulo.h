#pragma once

#include "Rede/ClienteHTTP.h"

#include <QObject>
#include <QString>

#include <memory>

// The program's transport, loaded from a module of its own (`caminho`) when
// it is first needed: Qt Network and its libraries stay out of the start, up
// to the first request, which waits for a later turn of the event loop to
// load it (whatever asked goes on first: the start's first frame among them).
// The module is kept for the process's life. A module that cannot be loaded
// fails every request, saying why in the detail.
class ClienteHTTPModulo final : public ClienteHTTP {
    Q_DISABLE_COPY_MOVE(ClienteHTTPModulo)

public:
    // The factory every such module exports.
    static constexpr const char* fabrica = "dova_rede_criar_cliente";

    explicit ClienteHTTPModulo(QString caminho);
    ~ClienteHTTPModulo() override;

    TarefaHTTP enviar(const PedidoHTTP& pedido) override;

    // Loads the module now; false when it cannot be (then `motivo()` says why).
    bool carregar();
    const QString& motivo() const { return m_falha; }

private:
    QString m_caminho;
    std::unique_ptr<ClienteHTTP> m_cliente;
    QString m_falha;
    QObject m_vida; // the deferred requests' context: they go with it
};
