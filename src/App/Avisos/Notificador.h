#pragma once

#include "Store/CarteiraStore.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// One notification to show at once.
struct PedidoAviso {
    QString identificador; // "aviso-" + the alert's id: a second request with it replaces the first
    QString titulo; // plain text
    QString corpo; // plain text; empty shows the title alone
    QString grupo; // notifications of one group belong together
    QString categoria; // one of the registered categories: which action it offers
    QMap<QString, QString> userInfo; // handed back when the user clicks it

    bool operator==(const PedidoAviso&) const = default;
};

// A kind of notification and the one action it offers beside a click on the
// notification itself.
struct CategoriaAviso {
    QString identificador;
    QString acao; // the action's key
    QString tituloAcao; // the action's label

    bool operator==(const CategoriaAviso&) const = default;
};

// Where the alert centre shows its notifications: the desktop's notification
// service, the tray's balloon, or a test's fake. Lives on the UI thread.
class Notificador : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Notificador)

public:
    // The key a click on the notification itself arrives with.
    static QString acaoPadrao() { return QStringLiteral("default"); }

    explicit Notificador(QObject* pai = nullptr) : QObject(pai) { }

    // The categories later requests name.
    virtual void definirCategorias(const QList<CategoriaAviso>& categorias) = 0;
    // Whether notifications can be shown now (a notification service
    // answers). Never fails.
    virtual TarefaStore<bool> garantirPermissao() = 0;
    // What the settings call when the user turns alerts on here; the answer
    // is not wanted.
    virtual void pedirPermissao();
    // Shows one notification: true once it is shown, false when it was not.
    virtual TarefaStore<bool> adicionar(const PedidoAviso& pedido) = 0;
    // Takes away the notifications of these requests that are still shown;
    // others are ignored.
    virtual void remover(const QStringList& identificadores) = 0;

Q_SIGNALS:
    // The user clicked a notification this object showed (`acao` is
    // `acaoPadrao()`) or chose the action of its category.
    void acionado(const QMap<QString, QString>& userInfo, const QString& acao);
};

// The desktop's notification service first; when it does not answer, a
// second way (the tray's balloon). Each permission question decides which of
// the two the requests that follow go to.
class NotificadorComReserva final : public Notificador {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificadorComReserva)

public:
    // Both must outlive this object.
    NotificadorComReserva(Notificador& principal, Notificador& reserva, QObject* pai = nullptr);

    void definirCategorias(const QList<CategoriaAviso>& categorias) override;
    TarefaStore<bool> garantirPermissao() override;
    TarefaStore<bool> adicionar(const PedidoAviso& pedido) override;
    void remover(const QStringList& identificadores) override;

    // Whether requests go to the second way now.
    bool usandoReserva() const { return m_usandoReserva; }

private:
    Notificador& m_principal;
    Notificador& m_reserva;
    bool m_usandoReserva = false;
};
