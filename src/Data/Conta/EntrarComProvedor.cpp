/*
 * Signs in through an Apple or Google page opened outside the program, using PKCE. entrar creates
 * a Fluxo with a new verifier and state and hands its address to m_abrir; receberCallback matches
 * the returning address by that state and trades its code for a session through ContaService.
 * m_fluxo is the one flow in progress. Its promise is settled by the exchange, a refusal, a
 * browser that did not open or a cancellation, and terminar then clears it.
 */
#include "Conta/EntrarComProvedor.h"

#include "Base/Texto.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>

QString textoDe(Provedor p)
{
    return p == Provedor::apple ? QStringLiteral("apple") : QStringLiteral("google");
}

QString nomeExibido(Provedor p)
{
    return p == Provedor::apple ? QStringLiteral("Apple") : QStringLiteral("Google");
}

std::array<Provedor, 2> todosProvedores()
{
    return {Provedor::apple, Provedor::google};
}

namespace {

// PKCE wants this alphabet without "=" padding, and the result can stand in a query without
// escaping.
QString base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// `N` words from the operating system's secure source, as Base64url.
template <std::size_t N> QString aleatorio()
{
    // 16 words are 64 bytes and give 86 characters, within the 43 to 128 that PKCE allows for a
    // verifier; 8 words give 43.
    std::array<quint32, N> palavras {};
    QRandomGenerator::system()->fillRange(palavras.data(), palavras.size());
    return base64url(QByteArray(reinterpret_cast<const char*>(palavras.data()), qsizetype(sizeof palavras)));
}

// The value of the first query item of that name; none when it is missing
// or has no "=". Read by hand: QUrlQuery cannot tell those two apart from an
// empty value.
std::optional<QString> primeiroItem(const QUrl& url, QStringView nome)
{
    const QString consulta = url.query(QUrl::FullyEncoded);
    const auto itens = consulta.isEmpty() ? QStringList() : consulta.split(u'&');
    for (const QString& item : itens) {
        const qsizetype igual = item.indexOf(u'=');
        // Names are compared after decoding, so "st%61te" matches "state". The first match
        // decides: "code&code=x" gives none.
        if (QUrl::fromPercentEncoding(item.left(igual < 0 ? item.size() : igual).toUtf8()) != nome)
            continue;
        if (igual < 0)
            return std::nullopt;
        return QUrl::fromPercentEncoding(item.mid(igual + 1).toUtf8());
    }
    return std::nullopt;
}

// Someone else's words, shown to the user: their first line, without
// control characters, cut to a short line.
QString umaLinha(const QString& texto)
{
    QString linha;
    for (QChar c : texto) {
        if (Texto::quebraDeLinha(c))
            break;
        // A control character becomes a space so the words around it stay apart; those at the ends
        // are then trimmed.
        linha.append(c.category() == QChar::Other_Control ? QChar(u' ') : c);
    }
    return Texto::abreviado(Texto::aparado(linha), EntrarComProvedor::limiteMensagem);
}

} // namespace

PKCE PKCE::novo()
{
    PKCE p;
    p.verificador = aleatorio<16>();
    p.desafio = calcularDesafio(p.verificador);
    return p;
}

// Hashes the verifier's text, not the random bytes behind it. The server repeats this calculation
// on the verifier sent with the code, so both must match the "s256" method announced in
// urlAutorizacao.
QString PKCE::calcularDesafio(const QString& verificador)
{
    return base64url(QCryptographicHash::hash(verificador.toUtf8(), QCryptographicHash::Sha256));
}

// State of one sign-in attempt. url is kept for abrirNovamente, recebeu turns true at the first
// matching callback, and troca is assigned only when the code exchange starts.
struct EntrarComProvedor::Fluxo {
    Promessa<Sessao, FalhaConta> promessa;
    QString verificador;
    QString estado;
    QUrl url;
    bool recebeu = false;
    Tarefa<Sessao, FalhaConta> troca;
};

EntrarComProvedor::EntrarComProvedor(ContaService& conta, Abridor abrir, QObject* pai)
    : QObject(pai), m_conta(conta), m_abrir(std::move(abrir))
{
}

EntrarComProvedor::~EntrarComProvedor()
{
    if (m_fluxo)
        m_fluxo->promessa.tarefa().cancelar();
}

QUrl EntrarComProvedor::urlAutorizacao(
    const QUrl& supabase, Provedor provedor, const QString& desafio, const QString& estado)
{
    // The server hands the callback address back with its query kept.
    QUrl retorno = urlCallback();
    // estado needs no escaping, being Base64url text.
    retorno.setQuery(QStringLiteral("state=") + estado);
    return EnderecoURL::comConsulta(EnderecoURL::anexar(supabase, QStringLiteral("auth/v1/authorize")),
                                    {
                                        {QStringLiteral("provider"), textoDe(provedor)},
                                        {QStringLiteral("redirect_to"), retorno.toString(QUrl::FullyEncoded)},
                                        {QStringLiteral("code_challenge"), desafio},
                                        {QStringLiteral("code_challenge_method"), QStringLiteral("s256")},
                                    });
}

bool EntrarComProvedor::ehCallback(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(esquema(), Qt::CaseInsensitive) == 0
        && url.host().compare(QLatin1String("auth-callback"), Qt::CaseInsensitive) == 0;
}

// A non-empty code wins even if an error is present too. "error_description=Access%20denied" alone
// gives servidor with "Access denied"; the 400 is set here, not received.
Resultado<QString, ContaErro> EntrarComProvedor::codigo(const QUrl& callback)
{
    const std::optional<QString> valor = primeiroItem(callback, u"code");
    if (valor && !valor->isEmpty())
        return *valor;
    // An empty description would show an empty error: the generic text instead.
    const QString descricao = umaLinha(primeiroItem(callback, u"error_description").value_or(QString()));
    QString mensagem = !descricao.isEmpty()
        ? descricao
        : QCoreApplication::translate("EntrarComProvedor", "Sign in was cancelled.");
    return falha(ContaErro::servidor(400, mensagem));
}

Tarefa<Sessao, FalhaConta> EntrarComProvedor::entrar(Provedor provedor)
{
    // Only one flow at a time: a new attempt cancels the previous one, whose caller is told
    // through its own promise.
    if (m_fluxo)
        m_fluxo->promessa.tarefa().cancelar();

    auto fluxo = std::make_shared<Fluxo>();
    const PKCE pkce = PKCE::novo();
    fluxo->verificador = pkce.verificador;
    fluxo->estado = aleatorio<8>();
    fluxo->url = urlAutorizacao(m_conta.ambiente().supabase, provedor, pkce.desafio, fluxo->estado);
    Tarefa<Sessao, FalhaConta> tarefa = fluxo->promessa.tarefa();

    m_fluxo = fluxo;
    // The callbacks are stored with a promise that the flow owns, so a strong pointer in them
    // would keep the flow alive in a cycle.
    std::weak_ptr<Fluxo> fraco = fluxo;
    fluxo->promessa.aoCancelar([fraco] {
        if (auto f = fraco.lock())
            f->troca.cancelar();
    });
    tarefa.entao(this, [this, fraco](const Resultado<Sessao, FalhaConta>&) {
        if (auto f = fraco.lock())
            terminar(f);
    });
    Q_EMIT emAndamentoMudou(true);

    // Comes after m_fluxo and the callbacks are in place, so a browser that does not open ends the
    // flow through terminar like any other outcome.
    if (!m_abrir || !m_abrir(fluxo->url))
        fluxo->promessa.cumprir(falha(FalhaConta(ErroNavegador{})));
    return tarefa;
}

void EntrarComProvedor::terminar(const std::shared_ptr<Fluxo>& fluxo)
{
    // The late end of a replaced flow must not clear the newer one or announce that nothing is in
    // progress.
    if (m_fluxo != fluxo)
        return;
    m_fluxo.reset();
    Q_EMIT emAndamentoMudou(false);
}

bool EntrarComProvedor::receberCallback(const QUrl& url)
{
    if (!ehCallback(url) || !aguardandoCallback())
        return false;
    // A local owner, since settling the promise can lead to terminar and reset m_fluxo while this
    // method still uses the flow.
    const auto fluxo = m_fluxo;
    // Only the flow's own state ends it: another flow's callback, or a code
    // or an error anyone could have sent, leaves it waiting for its own.
    const std::optional<QString> estado = primeiroItem(url, u"state");
    if (estado != fluxo->estado)
        return false;
    auto lido = codigo(url);
    // From here a repeated callback is turned away by aguardandoCallback, while emAndamento stays
    // true until the exchange settles the promise.
    fluxo->recebeu = true;

    if (!lido) {
        fluxo->promessa.cumprir(falha(FalhaConta(lido.erro())));
        return true;
    }
    // Kept in the flow so that cancelling the sign-in also cancels the exchange, through
    // aoCancelar in entrar.
    fluxo->troca = m_conta.entrarComCodigo(lido.valor(), fluxo->verificador);
    fluxo->troca.entao([promessa = fluxo->promessa](const Resultado<Sessao, FalhaConta>& r) {
        promessa.cumprir(r);
    });
    return true;
}

bool EntrarComProvedor::abrirNovamente()
{
    if (!aguardandoCallback() || !m_abrir)
        return false;
    // Opens the same address, with the same state and challenge, so a callback from either browser
    // page fits this flow.
    return m_abrir(m_fluxo->url);
}

void EntrarComProvedor::cancelar()
{
    if (m_fluxo)
        m_fluxo->promessa.tarefa().cancelar();
}

bool EntrarComProvedor::emAndamento() const
{
    return m_fluxo != nullptr;
}

// Narrower than emAndamento: false once a callback was accepted, even though the exchange may
// still be running.
bool EntrarComProvedor::aguardandoCallback() const
{
    return m_fluxo && !m_fluxo->recebeu && !m_fluxo->promessa.concluida();
}
