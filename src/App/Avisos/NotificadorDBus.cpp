/*
 * Shows notifications through the desktop's D-Bus service and matches its answers and signals to
 * the requests that caused them. The Proxy makes the raw asynchronous calls; NotificadorDBus keeps
 * the state. garantirPermissao() stores the service's capabilities, which adicionar() reads to
 * shape the next request. When the service answers with an id, the notification is entered in
 * m_mostradas, m_idPorPedido and m_ordem, and esquecer() takes it out of all three. Since an
 * answer comes later than its call, m_aCaminho and m_removerAoChegar track requests that have no
 * id yet.
 */
#include "Avisos/NotificadorDBus.h"

#include <QDBusPendingCallWatcher>
#include <QMetaMethod>

#include <algorithm>

namespace ServicoNotificacoes {

QString servico()
{
    return QStringLiteral("org.freedesktop.Notifications");
}
QString caminho()
{
    return QStringLiteral("/org/freedesktop/Notifications");
}
QString interface()
{
    return QStringLiteral("org.freedesktop.Notifications");
}

namespace {

    // QDBusConnection subscribes by method signature only; taking it from the
    // signal itself keeps it checked by the compiler.
    template <class Sinal> QByteArray assinatura(Sinal sinal)
    {
        // QSIGNAL_CODE is the prefix the SIGNAL() macro puts before a signature, and the string
        // form of connect() expects it.
        return QByteArray::number(QSIGNAL_CODE) + QMetaMethod::fromSignal(sinal).methodSignature();
    }

} // namespace

// Subscribing through the well-known name makes the bus library accept these
// signals only from the name's current owner.
Proxy::Proxy(const QDBusConnection& barramento, std::chrono::milliseconds limite, QObject* pai)
    : QObject(pai), m_barramento(barramento), m_limiteMs(int(std::clamp<qint64>(limite.count(), 1, 600000)))
{
    // Each result is kept so that the destructor undoes just the subscriptions that were made.
    m_assinouAcao = m_barramento.connect(servico(), caminho(), interface(), QStringLiteral("ActionInvoked"),
        this, assinatura(&Proxy::acaoInvocada).constData());
    m_assinouFechada = m_barramento.connect(servico(), caminho(), interface(),
        QStringLiteral("NotificationClosed"), this, assinatura(&Proxy::notificacaoFechada).constData());
}

Proxy::~Proxy()
{
    if (m_assinouAcao)
        m_barramento.disconnect(servico(), caminho(), interface(), QStringLiteral("ActionInvoked"), this,
            assinatura(&Proxy::acaoInvocada).constData());
    if (m_assinouFechada)
        m_barramento.disconnect(servico(), caminho(), interface(), QStringLiteral("NotificationClosed"), this,
            assinatura(&Proxy::notificacaoFechada).constData());
}

QDBusPendingCall Proxy::chamar(const QString& metodo, const QList<QVariant>& argumentos)
{
    QDBusMessage pedido = QDBusMessage::createMethodCall(servico(), caminho(), interface(), metodo);
    pedido.setArguments(argumentos);
    // The constructor clamps the limit to 1 to 600000 ms: a limit of 0 becomes 1, and a negative
    // one cannot reach Qt, where -1 means its default timeout.
    return m_barramento.asyncCall(pedido, m_limiteMs);
}

QDBusPendingReply<QStringList> Proxy::capacidades()
{
    return chamar(QStringLiteral("GetCapabilities"), {});
}

QDBusPendingReply<uint> Proxy::notificar(const QString& aplicativo, uint substitui, const QString& icone,
    const QString& resumo, const QString& corpo, const QStringList& acoes, const QVariantMap& dicas,
    int expiraMs)
{
    // Order and types form the D-Bus signature of Notify, so the uint, the int, the string list
    // and the variant map must keep their C++ types; a changed type would make a different
    // signature.
    return chamar(
        QStringLiteral("Notify"), { aplicativo, substitui, icone, resumo, corpo, acoes, dicas, expiraMs });
}

QDBusPendingReply<> Proxy::fechar(uint id)
{
    return chamar(QStringLiteral("CloseNotification"), { id });
}

} // namespace ServicoNotificacoes

namespace {

// Notifications shown and not closed that are remembered for their clicks:
// the oldest go first past this.
constexpr qsizetype maximoLembradas = 200;

const QString nomeAplicativo = QStringLiteral("DovaCarteira");
// The program's desktop entry, which also names its icon.
const QString entradaDesktop = QStringLiteral("dovacarteira");

} // namespace

NotificadorDBus::NotificadorDBus(
    const QDBusConnection& barramento, std::chrono::milliseconds limite, QObject* pai)
    : Notificador(pai), m_proxy(new ServicoNotificacoes::Proxy(barramento, limite, this))
{
    connect(m_proxy, &ServicoNotificacoes::Proxy::acaoInvocada, this, &NotificadorDBus::aoAcionar);
    connect(m_proxy, &ServicoNotificacoes::Proxy::notificacaoFechada, this, &NotificadorDBus::aoFechar);
}

NotificadorDBus::~NotificadorDBus() = default;

QString NotificadorDBus::escapar(const QString& texto)
{
    // A single pass over the input, so the ampersand of an entity just written is not escaped
    // again: "a<b" becomes "a&lt;b".
    QString saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'&':
            saida += QStringLiteral("&amp;");
            break;
        case u'<':
            saida += QStringLiteral("&lt;");
            break;
        case u'>':
            saida += QStringLiteral("&gt;");
            break;
        default:
            saida += c;
        }
    }
    return saida;
}

void NotificadorDBus::definirCategorias(const QList<CategoriaAviso>& categorias)
{
    // The new list replaces the old one whole; if two categories share an identifier, the later
    // one wins.
    m_categorias.clear();
    for (const CategoriaAviso& c : categorias)
        m_categorias.insert(c.identificador, c);
}

TarefaStore<bool> NotificadorDBus::garantirPermissao()
{
    Promessa<bool, Interrompida> fim;
    auto* espera = new QDBusPendingCallWatcher(m_proxy->capacidades(), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera, fim] {
        espera->deleteLater();
        const QDBusPendingReply<QStringList> resposta = *espera;
        // An error leaves m_capacidades as the last good answer set it.
        if (resposta.isError()) {
            fim.cumprir(false);
            return;
        }
        const QStringList lista = resposta.value();
        m_capacidades = QSet<QString>(lista.begin(), lista.end());
        fim.cumprir(true);
    });
    return fim.tarefa();
}

TarefaStore<bool> NotificadorDBus::adicionar(const PedidoAviso& pedido)
{
    // Actions are a flat list of key and label pairs. A category with key "abrir" and label "Open"
    // gives default, Open, abrir, Open. Until garantirPermissao() has had an answer m_capacidades
    // is empty, so no action is sent.
    QStringList acoes;
    if (m_capacidades.contains(QStringLiteral("actions"))) {
        const auto categoria = m_categorias.constFind(pedido.categoria);
        if (categoria != m_categorias.cend()) {
            // A click on the notification itself opens the alert as its action does.
            acoes << acaoPadrao() << categoria->tituloAcao << categoria->acao << categoria->tituloAcao;
        } else {
            acoes << acaoPadrao() << QString();
        }
    }
    const QString corpo
        = m_capacidades.contains(QStringLiteral("body-markup")) ? escapar(pedido.corpo) : pedido.corpo;
    QVariantMap dicas;
    dicas.insert(QStringLiteral("desktop-entry"), entradaDesktop);
    // The urgency hint has to travel as a byte, hence uchar; a plain int would be sent as another
    // D-Bus type. The value 1 is normal urgency.
    dicas.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    dicas.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));

    // A known id makes the service replace that notification; 0 asks for a new one.
    const uint substitui = m_idPorPedido.value(pedido.identificador, 0);
    // A count and not a flag, because the same identifier can be sent again before the first
    // answer arrives.
    ++m_aCaminho[pedido.identificador];
    // Asking to show it again overrides a removal requested while an earlier send was on its way.
    m_removerAoChegar.remove(pedido.identificador);
    Promessa<bool, Interrompida> fim;
    // The final -1 leaves the display time to the service.
    auto* espera = new QDBusPendingCallWatcher(
        m_proxy->notificar(nomeAplicativo, substitui, entradaDesktop, pedido.titulo, corpo, acoes, dicas, -1),
        this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera, fim, pedido] {
        espera->deleteLater();
        // The entry is erased at zero, so contains() on m_aCaminho means that a send is still
        // unanswered.
        if (--m_aCaminho[pedido.identificador] <= 0)
            m_aCaminho.remove(pedido.identificador);
        const QDBusPendingReply<uint> resposta = *espera;
        // The service's ids are greater than zero, so an id of 0 is treated as a failure too.
        if (resposta.isError() || resposta.value() == 0) {
            // With nothing left on its way the removal mark has no answer to wait for, and is
            // dropped so that it does not linger.
            if (!m_aCaminho.contains(pedido.identificador))
                m_removerAoChegar.remove(pedido.identificador);
            fim.cumprir(false);
            return;
        }
        const uint id = resposta.value();
        if (m_removerAoChegar.contains(pedido.identificador) && !m_aCaminho.contains(pedido.identificador)) {
            // Taken away while it was on its way.
            m_removerAoChegar.remove(pedido.identificador);
            // An earlier notification of the same request may still be recorded; its entry goes as
            // well.
            esquecerPedido(pedido.identificador);
            m_proxy->fechar(id);
            // The service did accept the notification, so the request counts as shown even though
            // it is closed at once.
            fim.cumprir(true);
            return;
        }
        // The service may answer with a new id, for instance when the notification to replace had
        // already gone. The old id is then forgotten, so the request maps to one id.
        if (const auto antigo = m_idPorPedido.constFind(pedido.identificador);
            antigo != m_idPorPedido.cend() && *antigo != id)
            esquecer(*antigo);
        // A replacement keeps its id and its place in m_ordem. Appending it again would list the
        // id twice, while esquecer() takes out one occurrence.
        if (!m_mostradas.contains(id))
            m_ordem.append(id);
        m_mostradas.insert(id, Mostrada { pedido.identificador, pedido.userInfo });
        m_idPorPedido.insert(pedido.identificador, id);
        // With 201 ids remembered, the first one is dropped. The loop ends because ids in m_ordem
        // are also in m_mostradas: esquecer() returns early for an id missing there and would
        // leave m_ordem as long as before.
        while (m_ordem.size() > maximoLembradas)
            esquecer(m_ordem.constFirst());
        fim.cumprir(true);
    });
    return fim.tarefa();
}

void NotificadorDBus::remover(const QStringList& identificadores)
{
    for (const QString& identificador : identificadores) {
        // A send without an answer has no id to close yet, so it is marked here and handled when
        // the answer comes. An earlier notification of the same request that is already shown is
        // still closed below.
        if (m_aCaminho.contains(identificador))
            m_removerAoChegar.insert(identificador);
        const auto it = m_idPorPedido.constFind(identificador);
        if (it == m_idPorPedido.cend())
            continue;
        // The id is copied because esquecer() erases the entry the iterator points to. Once
        // forgotten, the NotificationClosed signal that follows finds nothing to do.
        const uint id = *it;
        esquecer(id);
        m_proxy->fechar(id);
    }
}

void NotificadorDBus::aoAcionar(const QDBusMessage& mensagem)
{
    const QList<QVariant> argumentos = mensagem.arguments();
    // The message is passed on as it arrived, so its types are checked before its arguments are
    // read.
    if (mensagem.signature() != u"us" || argumentos.size() != 2)
        return;
    const uint id = argumentos.at(0).toUInt();
    const auto it = m_mostradas.constFind(id);
    if (it == m_mostradas.cend())
        return; // another program's notification, or one this object forgot
    Q_EMIT acionado(it->userInfo, argumentos.at(1).toString());
}

void NotificadorDBus::aoFechar(const QDBusMessage& mensagem)
{
    const QList<QVariant> argumentos = mensagem.arguments();
    // The second argument, the reason for closing, makes no difference here.
    if (mensagem.signature() != u"uu" || argumentos.size() != 2)
        return;
    esquecer(argumentos.at(0).toUInt());
}

void NotificadorDBus::esquecerPedido(const QString& identificador)
{
    // The id is passed by value, so erasing the map entry inside esquecer() does not affect it.
    if (const auto it = m_idPorPedido.constFind(identificador); it != m_idPorPedido.cend())
        esquecer(*it);
}

void NotificadorDBus::esquecer(uint id)
{
    // Unknown ids end here. That covers other programs' notifications and those this object has
    // already closed or dropped.
    const auto it = m_mostradas.constFind(id);
    if (it == m_mostradas.cend())
        return;
    // The request's entry goes only while it still points to this id, so that a newer id of the
    // same request would be kept.
    const auto pedido = m_idPorPedido.constFind(it->identificador);
    if (pedido != m_idPorPedido.cend() && *pedido == id)
        m_idPorPedido.erase(pedido);
    // Erased after the lookup above, which reads the identifier from this entry.
    m_mostradas.erase(it);
    m_ordem.removeOne(id);
}
