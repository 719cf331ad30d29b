#pragma once

#include "Avisos/Notificador.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVariantMap>

#include <chrono>

// The desktop notification service's names and calls, typed, shared with the
// tests that serve it.
namespace ServicoNotificacoes {

QString servico(); // org.freedesktop.Notifications
QString caminho(); // /org/freedesktop/Notifications
QString interface(); // org.freedesktop.Notifications

// The calls the program makes, each asynchronous, and the service's two
// signals about notifications delivered as Qt signals.
class Proxy final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Proxy)

public:
    Proxy(const QDBusConnection& barramento, std::chrono::milliseconds limite, QObject* pai = nullptr);
    ~Proxy() override;

    QDBusPendingReply<QStringList> capacidades();
    QDBusPendingReply<uint> notificar(const QString& aplicativo, uint substitui, const QString& icone,
        const QString& resumo, const QString& corpo, const QStringList& acoes, const QVariantMap& dicas,
        int expiraMs);
    QDBusPendingReply<> fechar(uint id);

Q_SIGNALS:
    // ActionInvoked(u id, s action_key) and NotificationClosed(u id, u reason),
    // as they arrived.
    void acaoInvocada(const QDBusMessage& mensagem);
    void notificacaoFechada(const QDBusMessage& mensagem);

private:
    QDBusPendingCall chamar(const QString& metodo, const QList<QVariant>& argumentos);

    QDBusConnection m_barramento;
    int m_limiteMs;
    bool m_assinouAcao = false;
    bool m_assinouFechada = false;
};

} // namespace ServicoNotificacoes

// Notifications through the desktop's notification service
// (org.freedesktop.Notifications) on the session bus. Every call is
// asynchronous. "Permission" is whether the service answers; its capabilities
// decide whether the body is marked up (then `& < >` are escaped, since the
// service would read them as markup) and whether actions are offered. A click
// comes back as the service's ActionInvoked for an id this object sent;
// every other id is ignored.
class NotificadorDBus final : public Notificador {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificadorDBus)

public:
    // How long a call may wait for the service.
    static constexpr std::chrono::milliseconds limitePadrao { 10000 };

    explicit NotificadorDBus(const QDBusConnection& barramento,
        std::chrono::milliseconds limite = limitePadrao, QObject* pai = nullptr);
    ~NotificadorDBus() override;

    void definirCategorias(const QList<CategoriaAviso>& categorias) override;
    TarefaStore<bool> garantirPermissao() override;
    TarefaStore<bool> adicionar(const PedidoAviso& pedido) override;
    void remover(const QStringList& identificadores) override;

    // What the service said it can do, at its last answer.
    const QSet<QString>& capacidades() const { return m_capacidades; }

    // `& < >` as entities, for a body the service reads as markup.
    static QString escapar(const QString& texto);

private:
    struct Mostrada {
        QString identificador;
        QMap<QString, QString> userInfo;
    };

    void aoAcionar(const QDBusMessage& mensagem);
    void aoFechar(const QDBusMessage& mensagem);
    void esquecer(uint id);
    void esquecerPedido(const QString& identificador);

    ServicoNotificacoes::Proxy* m_proxy;
    QSet<QString> m_capacidades;
    QHash<QString, CategoriaAviso> m_categorias;
    // The notifications shown and not closed yet, by the service's id, and
    // the service's id of each request; the oldest are forgotten past a bound.
    QHash<uint, Mostrada> m_mostradas;
    QHash<QString, uint> m_idPorPedido;
    QList<uint> m_ordem;
    // Requests sent and not answered yet, and those among them to take away
    // as soon as the service gives their id.
    QHash<QString, int> m_aCaminho;
    QSet<QString> m_removerAoChegar;
};
