#pragma once

#include "Avisos/Notificador.h"

#include <QPointer>
#include <QSystemTrayIcon>

#include <optional>

// Notifications as the tray icon's balloon, for a desktop where no
// notification service answers. The balloon shows one message at a time, so
// a click belongs to the last one shown; nothing can be taken away.
class NotificadorBandeja final : public Notificador {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificadorBandeja)

public:
    explicit NotificadorBandeja(QObject* pai = nullptr);

    // The tray icon the balloons come from; none until the tray exists.
    void definirIcone(QSystemTrayIcon* icone);

    void definirCategorias(const QList<CategoriaAviso>& categorias) override;
    // True while the icon is shown and the tray can show messages.
    TarefaStore<bool> garantirPermissao() override;
    TarefaStore<bool> adicionar(const PedidoAviso& pedido) override;
    void remover(const QStringList& identificadores) override;

private:
    bool podeMostrar() const;

    QPointer<QSystemTrayIcon> m_icone;
    QMetaObject::Connection m_clique;
    std::optional<QMap<QString, QString>> m_ultima;
};
