/*
 * Shows notifications as tray balloons and turns a balloon click into acionado(), with m_ultima
 * holding the data of the latest balloon until it is clicked, replaced or the icon changes.
 */
#include "Avisos/NotificadorBandeja.h"

NotificadorBandeja::NotificadorBandeja(QObject* pai) : Notificador(pai)
{
}

void NotificadorBandeja::definirIcone(QSystemTrayIcon* icone)
{
    // Without this, a click on the previous icon would still be answered here and use up m_ultima.
    disconnect(m_clique);
    m_icone = icone;
    m_ultima.reset();
    if (!icone)
        return;
    // Taking the value empties m_ultima, so a second click signal for the same balloon emits
    // nothing.
    m_clique = connect(icone, &QSystemTrayIcon::messageClicked, this, [this] {
        // Only a balloon of ours: the icon may show other messages too.
        if (const auto userInfo = std::exchange(m_ultima, std::nullopt))
            Q_EMIT acionado(*userInfo, acaoPadrao());
    });
}

void NotificadorBandeja::definirCategorias(const QList<CategoriaAviso>&)
{
}

bool NotificadorBandeja::podeMostrar() const
{
    return m_icone && m_icone->isVisible() && QSystemTrayIcon::supportsMessages();
}

TarefaStore<bool> NotificadorBandeja::garantirPermissao()
{
    return TarefaStore<bool>::pronta(podeMostrar());
}

TarefaStore<bool> NotificadorBandeja::adicionar(const PedidoAviso& pedido)
{
    if (!podeMostrar())
        return TarefaStore<bool>::pronta(false);
    m_ultima = pedido.userInfo;
    m_icone->showMessage(pedido.titulo, pedido.corpo, QSystemTrayIcon::Information);
    return TarefaStore<bool>::pronta(true);
}

void NotificadorBandeja::remover(const QStringList&)
{
}
