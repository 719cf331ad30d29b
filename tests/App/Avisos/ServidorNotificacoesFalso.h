/*
 * Puts a recording notification service on the session bus for the tests. Requests arrive as D-Bus
 * calls on the slots and are kept in public fields that a test reads, while acionar and fechar
 * send signals back as a user's action would. The fake runs in the test's own process, so calls
 * are handled only while its event loop runs. A second class owns the bus connection, publishes
 * the fake and withdraws it at the end.
 */
#pragma once

#include "Avisos/NotificadorDBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The desktop notification service as a test serves it: it records every
// call, answers each Notify with the next id, and can say no.
class ServidorNotificacoesFalso final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Notify fills this by position, so the fields have to keep the order used there.
    struct Notificacao {
        QString aplicativo;
        uint substitui = 0;
        QString icone;
        QString resumo;
        QString corpo;
        QStringList acoes;
        QVariantMap dicas;
        int expira = 0;
        uint id = 0;
    };

    QStringList capacidadesOferecidas { QStringLiteral("actions"), QStringLiteral("body"),
        QStringLiteral("body-markup"), QStringLiteral("persistence") };
    QList<Notificacao> notificacoes;
    QList<uint> fechadas;
    int perguntasCapacidades = 0;
    int recusarProximas = 0; // Notify calls to answer with an error
    int pedidosNotify = 0;
    uint proximoId = 41;

    void acionar(uint id, const QString& acao) { Q_EMIT ActionInvoked(id, acao); }
    void fechar(uint id, uint motivo) { Q_EMIT NotificationClosed(id, motivo); }

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        ++perguntasCapacidades;
        return capacidadesOferecidas;
    }

    // The parameter types and their order form the D-Bus signature that callers must match. A
    // replacement is appended as well, so notificacoes is a log of accepted calls.
    uint Notify(const QString& aplicativo, uint substitui, const QString& icone, const QString& resumo,
        const QString& corpo, const QStringList& acoes, const QVariantMap& dicas, int expira)
    {
        ++pedidosNotify;
        if (recusarProximas > 0) {
            --recusarProximas;
            // The error goes out in place of the return value, so the 0 below never reaches the
            // caller. This works only inside a call that came over the bus.
            sendErrorReply(QDBusError::Failed, QStringLiteral("refused"));
            return 0;
        }
        // A new notification takes the next number, 41 and then 42; a refused call uses none.
        const uint id = substitui != 0 ? substitui : proximoId++;
        notificacoes.append({ aplicativo, substitui, icone, resumo, corpo, acoes, dicas, expira, id });
        return id;
    }

    // Only records the request; NotificationClosed is sent by fechar alone.
    void CloseNotification(uint id) { fechadas.append(id); }

    QString GetServerInformation(QString& vendedor, QString& versao, QString& especificacao)
    {
        vendedor = QStringLiteral("Test");
        versao = QStringLiteral("1");
        especificacao = QStringLiteral("1.2");
        return QStringLiteral("servidor-falso");
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& acao);
    void NotificationClosed(uint id, uint motivo);
};

// Serves the fake on a second connection to the private session bus, so the
// program's own connection reaches it through the bus daemon.
class ServicoNoBarramento {
public:
    explicit ServicoNoBarramento(const QString& nome) : m_nome(nome)
    {
        m_conexao = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_nome));
    }
    ~ServicoNoBarramento()
    {
        // The handle is released before the named connection is dropped, because the connection
        // stays open while a handle refers to it.
        m_conexao->unregisterObject(ServicoNotificacoes::caminho());
        m_conexao->unregisterService(ServicoNotificacoes::servico());
        m_conexao.reset();
        QDBusConnection::disconnectFromBus(m_nome);
    }
    ServicoNoBarramento(const ServicoNoBarramento&) = delete;
    ServicoNoBarramento& operator=(const ServicoNoBarramento&) = delete;

    bool conectado() const { return m_conexao->isConnected(); }
    bool servir(ServidorNotificacoesFalso& servidor)
    {
        // The object comes before the name, so whoever sees the name finds the object there. The
        // result is false when either step fails, for example when the name already has another
        // owner.
        return m_conexao->registerObject(ServicoNotificacoes::caminho(), &servidor,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && m_conexao->registerService(ServicoNotificacoes::servico());
    }
    QDBusConnection& conexao() { return *m_conexao; }

private:
    QString m_nome;
    std::unique_ptr<QDBusConnection> m_conexao;
};
