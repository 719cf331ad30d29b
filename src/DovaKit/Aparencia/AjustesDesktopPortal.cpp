/*
 * Follows the desktop's colour scheme and animation switch over D-Bus. Proxy does the talking: it
 * sends Read calls and turns SettingChanged messages into a Qt signal. AjustesDesktopPortal sends
 * both the answers and the changes through receber, which checks the value's type, updates the
 * member and signals a real change. The two paths race at start, so receber is told which one a
 * value came by.
 */
#include "Aparencia/AjustesDesktopPortal.h"

#include "Base/Observavel.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMetaMethod>
#include <QMetaType>

namespace PortalConfiguracoes {

QString servico()
{
    return QStringLiteral("org.freedesktop.portal.Desktop");
}
QString caminho()
{
    return QStringLiteral("/org/freedesktop/portal/desktop");
}
QString interface()
{
    return QStringLiteral("org.freedesktop.portal.Settings");
}
QString espacoAparencia()
{
    return QStringLiteral("org.freedesktop.appearance");
}
QString chaveEsquema()
{
    return QStringLiteral("color-scheme");
}
QString espacoInterface()
{
    return QStringLiteral("org.gnome.desktop.interface");
}
QString chaveAnimacoes()
{
    return QStringLiteral("enable-animations");
}

namespace {

    // QDBusConnection subscribes by method signature only; taking the
    // signature from the signal itself keeps it checked by the compiler.
    QByteArray assinaturaDaMudanca()
    {
        // QSIGNAL_CODE is the digit that the SIGNAL macro puts before a signature, and the
        // string-based connect expects it. Connect and disconnect both take the text from here, so
        // the destructor undoes exactly what the constructor subscribed.
        return QByteArray::number(QSIGNAL_CODE) + QMetaMethod::fromSignal(&Proxy::mudanca).methodSignature();
    }

} // namespace

Proxy::Proxy(const QDBusConnection& barramento, QObject* pai) : QObject(pai), m_barramento(barramento)
{
    // The receiver is the signal mudanca itself, so a message is passed on without a slot in
    // between.
    m_assinado = m_barramento.connect(servico(), caminho(), interface(), QStringLiteral("SettingChanged"),
        this, assinaturaDaMudanca().constData());
}

Proxy::~Proxy()
{
    if (m_assinado)
        m_barramento.disconnect(servico(), caminho(), interface(), QStringLiteral("SettingChanged"), this,
            assinaturaDaMudanca().constData());
}

QDBusPendingCall Proxy::ler(const QString& espaco, const QString& chave)
{
    // Read, not ReadOne: every portal version has it. Its answer is a variant
    // inside a variant, which the reader unwraps.
    QDBusMessage pedido
        = QDBusMessage::createMethodCall(servico(), caminho(), interface(), QStringLiteral("Read"));
    pedido << espaco << chave;
    return m_barramento.asyncCall(pedido);
}

} // namespace PortalConfiguracoes

namespace {

// A D-Bus variant may arrive wrapped once or twice, depending on the call and
// the portal's version.
QVariant desembrulhar(QVariant valor)
{
    // Each pass takes off one layer: a variant in a variant around the number 1 gives the plain 1
    // after two passes. The limit bounds the loop; a value still wrapped after it fails the type
    // checks in receber.
    for (int i = 0; i < 4 && valor.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        valor = qvariant_cast<QDBusVariant>(valor).variant();
    return valor;
}

std::optional<quint32> inteiroSemSinal(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::LongLong: {
        bool ok = false;
        // Going through a signed 64-bit number lets one range check refuse negatives and numbers
        // too big for 32 bits: 2 passes, while -1 and 4294967296 give none.
        const qlonglong n = valor.toLongLong(&ok);
        if (ok && n >= 0 && n <= 0xFFFFFFFFLL)
            return quint32(n);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

AjustesDesktopPortal::AjustesDesktopPortal(
    const QDBusConnection& barramento, bool escuroSemPortal, QObject* pai)
    : AjustesDesktop(pai), m_portal(new PortalConfiguracoes::Proxy(barramento, this)),
      m_escuroSemPortal(escuroSemPortal), m_escuro(escuroSemPortal)
{
    connect(m_portal, &PortalConfiguracoes::Proxy::mudanca, this, [this](const QDBusMessage& mensagem) {
        const QList<QVariant> argumentos = mensagem.arguments();
        // Only a message of two strings and a variant is read, which makes the three at() calls
        // below valid.
        if (mensagem.signature() != u"ssv" || argumentos.size() != 3)
            return;
        receber(
            argumentos.at(0).toString(), argumentos.at(1).toString(), desembrulhar(argumentos.at(2)), true);
    });
    // Asked after the change signal is connected, so a change made in between is not missed. The
    // answers come through the event loop, so both questions are counted before the first answer
    // can lower the count.
    perguntar(PortalConfiguracoes::espacoAparencia(), PortalConfiguracoes::chaveEsquema());
    perguntar(PortalConfiguracoes::espacoInterface(), PortalConfiguracoes::chaveAnimacoes());
}

void AjustesDesktopPortal::perguntar(const QString& espaco, const QString& chave)
{
    ++m_pendentes;
    auto* espera = new QDBusPendingCallWatcher(m_portal->ler(espaco, chave), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espera, espaco, chave] {
        // Deferred, because the watcher is still emitting the signal that runs this code.
        espera->deleteLater();
        const QDBusMessage resposta = espera->reply();
        if (resposta.type() == QDBusMessage::ReplyMessage && !resposta.arguments().isEmpty())
            receber(espaco, chave, desembrulhar(resposta.arguments().constFirst()), false);
        // An error (no portal, no such key) leaves the fallback in place.
        if (--m_pendentes == 0)
            Q_EMIT leiturasConcluidasAgora();
    });
}

void AjustesDesktopPortal::receber(
    const QString& espaco, const QString& chave, const QVariant& valor, bool mudanca)
{
    if (espaco == PortalConfiguracoes::espacoAparencia() && chave == PortalConfiguracoes::chaveEsquema()) {
        // A late first answer may be older than the change already received, so it is dropped.
        if (!mudanca && m_esquemaMudou)
            return;
        // Set before the value is checked: even a change with an unusable value shuts out the
        // first answer.
        m_esquemaMudou = m_esquemaMudou || mudanca;
        const std::optional<quint32> esquema = inteiroSemSinal(valor);
        if (!esquema)
            return;
        m_portalRespondeu = true;
        // Any number but 1 and 2 goes back to the lightness given at construction, not to the last
        // scheme. Built with false, the values 1 and then 0 give dark and then light.
        definirEscuro(*esquema == 1 ? true : *esquema == 2 ? false : m_escuroSemPortal);
    } else if (espaco == PortalConfiguracoes::espacoInterface()
        && chave == PortalConfiguracoes::chaveAnimacoes()) {
        if (!mudanca && m_animacoesMudaram)
            return;
        m_animacoesMudaram = m_animacoesMudaram || mudanca;
        if (valor.typeId() != QMetaType::Bool)
            return;
        // The portal's switch says that animations are on, the member that they are reduced, hence
        // the negation: false from the portal gives true here.
        if (Observavel::atribuir(m_reduzir, !valor.toBool()))
            Q_EMIT reduzirMovimentoMudou(m_reduzir);
    }
}

void AjustesDesktopPortal::definirEscuro(bool escuro)
{
    if (Observavel::atribuir(m_escuro, escuro))
        Q_EMIT escuroMudou(m_escuro);
}
