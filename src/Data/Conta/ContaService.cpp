/*
 * Sends account requests to the authentication endpoints under auth/v1 and turns the answers into
 * a stored session or an error with user text. pedidoAuth builds a request, enviarAuth folds
 * transport failures and server refusals into FalhaConta, and sessaoDe parses the tokens. Sign-ins
 * end in guardarNovaSessao, while a session close to expiry passes from sessaoValida through
 * renovar to terminarRenovacao. These paths share m_renovando, the refresh in flight, and m_epoca,
 * which encerrarRenovacao raises so that a late refresh result is dropped. A keychain failure does
 * not fail the operation; it is announced through guardaFalhou.
 */
#include "Conta/ContaService.h"

#include "Base/Texto.h"
#include "Conta/GuardaSessaoKeychain.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

QString ContaErro::descricao() const
{
    switch (caso) {
    case Caso::servidor:
        if (mensagem)
            return *mensagem;
        // Without a message from the server, the generic text after the switch is used, the same
        // as for respostaInvalida; the status is not shown.
        break;
    case Caso::semSessao:
        return QCoreApplication::translate("ContaErro", "Sign in to see your portfolio.");
    case Caso::credenciaisInvalidas:
        return QCoreApplication::translate("ContaErro", "Wrong email or password.");
    case Caso::emailNaoConfirmado:
        return QCoreApplication::translate("ContaErro", "Confirm your email first, using the link we sent you.");
    case Caso::contaJaExiste:
        return QCoreApplication::translate(
            "ContaErro", "There’s already an account with this email. Sign in, or use “Forgot password?”.");
    case Caso::senhaFraca:
        return QCoreApplication::translate("ContaErro", "Choose a stronger password: at least 8 characters.");
    case Caso::emailInvalido:
        return QCoreApplication::translate("ContaErro", "This email doesn’t look right.");
    case Caso::respostaInvalida:
        break;
    }
    return QCoreApplication::translate("ContaErro", "The server didn’t answer. Try again in a moment.");
}

QString ErroNavegador::descricao() const
{
    return QCoreApplication::translate("ErroNavegador", "Couldn’t open your web browser to sign in.");
}

QString FalhaConta::descricao() const
{
    // The generic lambda needs a descricao() on every alternative of causa, so a new kind of
    // failure without one will not compile.
    return std::visit([](const auto& e) { return e.descricao(); }, causa);
}

namespace {

QString textoGravacaoFalhou()
{
    return QCoreApplication::translate(
        "ContaService", "The system keychain didn’t answer, so your session is kept only until you quit "
                        "DovaCarteira. You’ll need to sign in again next time.");
}

QString textoRemocaoFalhou()
{
    return QCoreApplication::translate(
        "ContaService", "The system keychain didn’t answer, so your session may still be saved there.");
}

// Tabs need their own test because Unicode files them under control characters, not space
// separators. The category covers the ordinary space and others such as the no-break space, which
// often comes along with pasted text.
bool ehEspacoDasPontas(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Seconds beyond this are no instant QDateTime can hold.
constexpr double limiteSegundos = 1e11;

} // namespace

// One refresh in flight, held by m_renovando and by the callback waiting for its answer. epoca is
// m_epoca at the start, anterior supplies the account when the answer names none, and esperando
// has one promise per caller, the first included. pedido is kept so that encerrarRenovacao can
// cancel it.
struct ContaService::Renovacao {
    quint64 epoca = 0;
    Sessao anterior;
    Tarefa<Sessao, FalhaConta> pedido;
    std::vector<Promessa<Sessao, FalhaConta>> esperando;
};

ContaService::ContaService(Ambiente ambiente, ClienteHTTP& http, std::unique_ptr<GuardaSessao> guarda,
                           Relogio agora, QObject* pai)
    : QObject(pai), m_ambiente(std::move(ambiente)), m_http(http), m_guarda(std::move(guarda)),
      m_agora(std::move(agora))
{
    // Reads the member and not the parameter `ambiente`, which has already been moved from at this
    // point.
    if (!m_guarda)
        m_guarda = std::make_unique<GuardaSessaoKeychain>(m_ambiente.nomeDoHost());
    if (!m_agora)
        m_agora = Relogios::sistema();
}

ContaService::~ContaService() = default;

TarefaGuarda ContaService::carregar()
{
    return m_guarda->carregar();
}

QString ContaService::emailAparado(const QString& email)
{
    qsizetype inicio = 0;
    qsizetype fim = email.size();
    while (inicio < fim && ehEspacoDasPontas(email.at(inicio)))
        ++inicio;
    while (fim > inicio && ehEspacoDasPontas(email.at(fim - 1)))
        --fim;
    return email.mid(inicio, fim - inicio);
}

// The common start of each request here: POST, the project key and a JSON content type. The caller
// adds the body, and sair also adds the user's own token.
PedidoHTTP ContaService::pedidoAuth(const QString& caminho, const Itens& consulta) const
{
    PedidoHTTP p;
    p.url = EnderecoURL::comConsulta(EnderecoURL::anexar(m_ambiente.supabase, u"auth/v1/" + caminho), consulta);
    p.metodo = "POST";
    p.tempo = std::chrono::seconds(20);
    p.cabecalho("apikey", m_ambiente.chave.toUtf8());
    p.cabecalho("Content-Type", "application/json");
    return p;
}

namespace {

// Values go in as JSON strings. A key given twice would keep only its last value, since insert
// replaces.
QByteArray corpoDeTextos(const ContaService::Itens& itens)
{
    QJsonObject o;
    for (const auto& [chave, valor] : itens)
        o.insert(chave, valor);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// After this step a success means the server accepted the request, so callers only have to read
// the body. An HTTP refusal becomes a failure through erro, and a transport failure is wrapped
// with its cause kept, so cancelada() still recognises a cancellation.
Tarefa<RespostaHTTP, FalhaConta> ContaService::enviarAuth(const PedidoHTTP& pedido)
{
    return m_http.enviar(pedido).depois([](const Resultado<RespostaHTTP, ErroHTTP>& r)
                                            -> Resultado<RespostaHTTP, FalhaConta> {
        if (!r)
            return falha(FalhaConta(r.erro()));
        if (!r->sucesso())
            return falha(FalhaConta(ContaService::erro(r->status, r->corpo)));
        return r.valor();
    });
}

Tarefa<Sessao, FalhaConta> ContaService::pedirToken(const QString& tipo, const Itens& corpo)
{
    PedidoHTTP p = pedidoAuth(QStringLiteral("token"), {{QStringLiteral("grant_type"), tipo}});
    p.corpo = corpoDeTextos(corpo);
    return enviarAuth(p).depois(this, [this](const Resultado<RespostaHTTP, FalhaConta>& r)
                                          -> Resultado<Sessao, FalhaConta> {
        if (!r)
            return falha(r.erro());
        // The clock is read when the answer arrives, not when the request leaves, so a relative
        // lifetime counts from here.
        auto sessao = sessaoDe(r->corpo, m_agora());
        if (!sessao)
            return falha(FalhaConta(sessao.erro()));
        return sessao.valor();
    });
}

Tarefa<Sessao, FalhaConta> ContaService::entrar(const QString& email, const QString& senha)
{
    return pedirToken(QStringLiteral("password"),
                      {{QStringLiteral("email"), emailAparado(email)}, {QStringLiteral("password"), senha}})
        .depois(this, [this](const Resultado<Sessao, FalhaConta>& r) {
            // Only a success reaches storage. A refused sign-in leaves the stored session, and any
            // refresh running for it, as they were.
            return r ? guardarNovaSessao(r.valor()) : Tarefa<Sessao, FalhaConta>::pronta(r);
        });
}

// The same route as entrar with another grant type. The verifier must be the one whose challenge
// went into the authorization address, or the server refuses the code.
Tarefa<Sessao, FalhaConta> ContaService::entrarComCodigo(const QString& codigo, const QString& verificador)
{
    return pedirToken(QStringLiteral("pkce"),
                      {{QStringLiteral("auth_code"), codigo}, {QStringLiteral("code_verifier"), verificador}})
        .depois(this, [this](const Resultado<Sessao, FalhaConta>& r) {
            return r ? guardarNovaSessao(r.valor()) : Tarefa<Sessao, FalhaConta>::pronta(r);
        });
}

Tarefa<ResultadoCadastro, FalhaConta> ContaService::criarConta(const QString& email, const QString& senha)
{
    // The page that the confirmation link leads to travels in the query, while the credentials go
    // in the body.
    PedidoHTTP p = pedidoAuth(QStringLiteral("signup"),
                              {{QStringLiteral("redirect_to"), Ambiente::paginaConfirmacao().toString()}});
    p.corpo = corpoDeTextos({{QStringLiteral("email"), emailAparado(email)}, {QStringLiteral("password"), senha}});
    return enviarAuth(p).depois(this, [this](const Resultado<RespostaHTTP, FalhaConta>& r) {
        using T = Tarefa<ResultadoCadastro, FalhaConta>;
        if (!r)
            return T::pronta(falha(r.erro()));
        // A successful answer that yields no session, such as one without tokens, is taken as an
        // account waiting for confirmation. Nothing is stored then, and entrou() is false.
        auto sessao = sessaoDe(r->corpo, m_agora());
        if (!sessao)
            return T::pronta(ResultadoCadastro{});
        return guardarNovaSessao(sessao.valor()).depois([](const Resultado<Sessao, FalhaConta>& g) {
            return g ? Resultado<ResultadoCadastro, FalhaConta>(ResultadoCadastro{g.valor()})
                     : Resultado<ResultadoCadastro, FalhaConta>(falha(g.erro()));
        });
    });
}

// Common end of both sign-ins and of a sign-up that returns tokens. The caller gets the session
// even when the keychain write fails, because the sign-in itself succeeded; only
// m_somenteNestaExecucao and the signal tell the difference. A cancelled write leaves the flag
// alone and says nothing.
Tarefa<Sessao, FalhaConta> ContaService::guardarNovaSessao(const Sessao& sessao)
{
    // A new account in use: whatever refresh still runs belongs to the old one.
    encerrarRenovacao(sessao);
    TarefaGuarda gravacao = m_guarda->gravar(sessao);
    Promessa<Sessao, FalhaConta> promessa;
    gravacao.entao(this, [this, promessa, sessao](const Resultado<Vazio, ErroGuarda>& r) {
        // The user hears about a session that will not outlive this run before
        // hearing that the sign-in succeeded.
        if (!r && !r.erro().cancelado) {
            m_somenteNestaExecucao = true;
            Q_EMIT guardaFalhou(textoGravacaoFalhou());
        } else if (r) {
            m_somenteNestaExecucao = false;
        }
        promessa.cumprir(sessao);
    });
    return promessa.tarefa();
}

// Follows a write whose result no caller waits for: the waiters of a refresh are answered without
// it. A later successful write clears the flag that an earlier failure set.
void ContaService::vigiarGravacao(const TarefaGuarda& t)
{
    t.entao(this, [this](const Resultado<Vazio, ErroGuarda>& r) {
        if (r) {
            m_somenteNestaExecucao = false;
        } else if (!r.erro().cancelado) {
            m_somenteNestaExecucao = true;
            Q_EMIT guardaFalhou(textoGravacaoFalhou());
        }
    });
}

// Leaves m_somenteNestaExecucao alone, since apagarSessao has cleared it before asking for the
// removal.
void ContaService::vigiarRemocao(const TarefaGuarda& t)
{
    t.entao(this, [this](const Resultado<Vazio, ErroGuarda>& r) {
        if (!r && !r.erro().cancelado)
            Q_EMIT guardaFalhou(textoRemocaoFalhou());
    });
}

Tarefa<Sessao, FalhaConta> ContaService::sessaoValida()
{
    const auto sessao = m_guarda->ler();
    if (!sessao)
        return Tarefa<Sessao, FalhaConta>::pronta(falha(FalhaConta(ContaErro::Caso::semSessao)));
    // With expiry at 12:01:00, a call at 12:00:00 sees 60,000 ms and returns the stored session,
    // while one at 12:00:01 sees 59,000 ms and refreshes. A session already expired gives a
    // negative difference and refreshes too.
    if (m_agora().msecsTo(sessao->expiraEm) >= 60'000)
        return Tarefa<Sessao, FalhaConta>::pronta(*sessao);
    return renovar();
}

Tarefa<QString, FalhaConta> ContaService::tokenValido()
{
    return sessaoValida().depois([](const Resultado<Sessao, FalhaConta>& r) -> Resultado<QString, FalhaConta> {
        if (!r)
            return falha(r.erro());
        return r->tokenAcesso;
    });
}

// Refreshes whatever time is left, so a caller can force it. Three calls during one refresh make
// one request and three promises. Sharing matters: a second request with the same refresh token
// could come back as refresh_token_already_used, which erro maps to credenciaisInvalidas, and
// terminarRenovacao would then delete the session.
Tarefa<Sessao, FalhaConta> ContaService::renovar()
{
    Promessa<Sessao, FalhaConta> promessa;
    if (m_renovando) {
        m_renovando->esperando.push_back(promessa);
        return promessa.tarefa();
    }
    const auto sessao = m_guarda->ler();
    if (!sessao)
        return Tarefa<Sessao, FalhaConta>::pronta(falha(FalhaConta(ContaErro::Caso::semSessao)));

    auto r = std::make_shared<Renovacao>();
    r->epoca = m_epoca;
    r->anterior = *sessao;
    r->esperando.push_back(promessa);
    // Must be set before the answer is handled: terminarRenovacao drops a result whose r is not
    // the current m_renovando.
    m_renovando = r;
    // The refresh is the service's own, not its first caller's: a caller that
    // cancels stops waiting, the refresh goes on for the others.
    r->pedido = pedirToken(QStringLiteral("refresh_token"),
                           {{QStringLiteral("refresh_token"), sessao->tokenRenovacao}});
    // The callback holds r, so the record outlives a reset of m_renovando and can still be
    // compared with it.
    r->pedido.entao(this, [this, r](const Resultado<Sessao, FalhaConta>& res) { terminarRenovacao(r, res); });
    return promessa.tarefa();
}

void ContaService::terminarRenovacao(const std::shared_ptr<Renovacao>& r, const Resultado<Sessao, FalhaConta>& res)
{
    // Signed out or in again meanwhile: the waiters were answered then, and
    // this result must not bring the old account back.
    if (m_renovando != r || r->epoca != m_epoca)
        return;
    // Cleared before anyone is answered, so a waiter that calls renovar again starts a new refresh
    // instead of joining this finished one. It also makes the apagarSessao below find no refresh
    // to end, which leaves the waiters to the loop at the end.
    m_renovando.reset();

    Resultado<Sessao, FalhaConta> saida = res;
    if (res) {
        // The same account: an answer that leaves out the user must not make
        // the session no one's.
        Sessao nova = res.valor();
        // The old account is copied only when both fields are missing. An answer with just an id
        // or just an e-mail is taken as it came.
        if (!nova.usuarioID && !nova.email) {
            nova.usuarioID = r->anterior.usuarioID;
            nova.email = r->anterior.email;
        }
        saida = nova;
        // The waiters do not wait for this write; they get the new session in the loop below, and
        // vigiarGravacao reports a failure separately.
        vigiarGravacao(m_guarda->gravar(nova));
    } else if (res.erro().eh(ContaErro::Caso::credenciaisInvalidas)) {
        // The refresh token itself was refused, so the session cannot be renewed and the waiters
        // hear semSessao. Other failures, such as a lost connection, keep the stored session, and
        // a later call can try again.
        apagarSessao();
        saida = falha(FalhaConta(ContaErro::Caso::semSessao));
    }
    for (const auto& p : r->esperando)
        p.cumprir(saida);
}

// Ends the current epoch. Waiters receive the given session, or semSessao when there is none. The
// counter goes up even with no refresh running.
void ContaService::encerrarRenovacao(const std::optional<Sessao>& paraQuemEspera)
{
    ++m_epoca;
    if (!m_renovando)
        return;
    // Taken out of the member first, so code run by a waiter sees no refresh in flight, while the
    // local pointer keeps the list alive during the loop.
    const auto r = std::move(m_renovando);
    m_renovando.reset();
    for (const auto& p : r->esperando) {
        if (paraQuemEspera)
            p.cumprir(*paraQuemEspera);
        else
            p.cumprir(falha(FalhaConta(ContaErro::Caso::semSessao)));
    }
    // Cancelled last, once the waiters have their answers. If the cancellation reaches
    // terminarRenovacao, it is dropped there because r is no longer current.
    r->pedido.cancelar();
}

void ContaService::apagarSessao()
{
    // Must come before the removal: a refresh still in its epoch could otherwise write a session
    // back after it.
    encerrarRenovacao(std::nullopt);
    m_somenteNestaExecucao = false;
    vigiarRemocao(m_guarda->apagar());
}

void ContaService::descartarSessao(const std::optional<QString>& seTokenAcesso)
{
    if (seTokenAcesso) {
        const auto atual = m_guarda->ler();
        // If a request sent with token A is refused after a new sign-in stored token B, the two
        // differ and B stays. With nothing stored the removal still runs.
        if (atual && atual->tokenAcesso != *seTokenAcesso)
            return;
    }
    apagarSessao();
}

Tarefa<Vazio, FalhaConta> ContaService::sair()
{
    const auto sessao = m_guarda->ler();
    if (!sessao) {
        // Having nothing in memory does not prove the keychain is empty, as loading may have
        // failed, so the removal is requested anyway.
        apagarSessao();
        return Tarefa<Vazio, FalhaConta>::pronta(Vazio{});
    }
    // From here on no refresh may store a session, even one that ends before
    // the logout answer does.
    encerrarRenovacao(std::nullopt);
    PedidoHTTP p = pedidoAuth(QStringLiteral("logout"));
    // The stored token is sent as it is, without passing through sessaoValida, so signing out
    // never starts a refresh. The copy in `sessao` was taken before the epoch ended.
    p.cabecalho("Authorization", "Bearer " + sessao->tokenAcesso.toUtf8());
    p.corpo = QByteArray();
    // Skips enviarAuth because the outcome does not matter: offline, refused or accepted, the
    // local session is deleted once the request ends.
    return m_http.enviar(p).depois(this, [this](const Resultado<RespostaHTTP, ErroHTTP>&) {
        apagarSessao();
        return Resultado<Vazio, FalhaConta>(Vazio{});
    });
}

// Success means only that the server accepted the request; its body is not read.
Tarefa<Vazio, FalhaConta> ContaService::recuperarSenha(const QString& email)
{
    PedidoHTTP p = pedidoAuth(QStringLiteral("recover"));
    p.corpo = corpoDeTextos({{QStringLiteral("email"), emailAparado(email)}});
    return enviarAuth(p).depois([](const Resultado<RespostaHTTP, FalhaConta>& r) -> Resultado<Vazio, FalhaConta> {
        if (!r)
            return falha(r.erro());
        return Vazio{};
    });
}

namespace {

// An optional member: absent or null is empty; another type fails the answer.
template <class F>
bool membroOpcional(const QJsonObject& o, QLatin1String chave, F&& ler)
{
    const QJsonValue v = o.value(chave);
    if (v.isUndefined() || v.isNull())
        return true;
    return ler(v);
}

} // namespace

// Requires both tokens as strings. Expiry and user are optional, but one of the wrong type rejects
// the whole answer instead of being ignored.
Resultado<Sessao, ContaErro> ContaService::sessaoDe(const QByteArray& resposta, const QDateTime& agora)
{
    const ContaErro invalida = ContaErro::de(ContaErro::Caso::respostaInvalida);
    QJsonParseError erroJson{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erroJson);
    if (erroJson.error != QJsonParseError::NoError || !doc.isObject())
        return falha(invalida);
    const QJsonObject o = doc.object();

    const QJsonValue acesso = o.value(QLatin1String("access_token"));
    const QJsonValue renovacao = o.value(QLatin1String("refresh_token"));
    if (!acesso.isString() || !renovacao.isString())
        return falha(invalida);

    std::optional<double> expiraEmSegundos;
    std::optional<double> expiraEmAbsoluto;
    std::optional<QString> id;
    std::optional<QString> email;
    // Makes a reader that checks a number and stores it in the given optional. The limit also
    // keeps the later conversion in range: 1e11 seconds times 1000 is 1e14 ms, well within qint64.
    // The reader holds a reference, so it must not outlive these locals.
    auto numero = [](std::optional<double>& destino) {
        return [&destino](const QJsonValue& v) {
            if (!v.isDouble() || !std::isfinite(v.toDouble()) || std::abs(v.toDouble()) > limiteSegundos)
                return false;
            destino = v.toDouble();
            return true;
        };
    };
    auto texto = [](std::optional<QString>& destino) {
        return [&destino](const QJsonValue& v) {
            if (!v.isString())
                return false;
            destino = v.toString();
            return true;
        };
    };
    bool ok = membroOpcional(o, QLatin1String("expires_in"), numero(expiraEmSegundos))
        && membroOpcional(o, QLatin1String("expires_at"), numero(expiraEmAbsoluto))
        && membroOpcional(o, QLatin1String("user"), [&](const QJsonValue& v) {
               if (!v.isObject())
                   return false;
               const QJsonObject u = v.toObject();
               return membroOpcional(u, QLatin1String("id"), texto(id))
                   && membroOpcional(u, QLatin1String("email"), texto(email));
           });
    if (!ok)
        return falha(invalida);

    Sessao s;
    s.tokenAcesso = acesso.toString();
    s.tokenRenovacao = renovacao.toString();
    // The absolute instant wins over the relative one, which depends on the local clock.
    // expires_at 1700000000 becomes 1700000000000 ms; expires_in 1800 received at 12:00 UTC gives
    // 12:30; with neither, one hour is assumed.
    if (expiraEmAbsoluto)
        s.expiraEm = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*expiraEmAbsoluto * 1000.0)), Qt::UTC);
    else if (expiraEmSegundos)
        s.expiraEm = agora.toUTC().addMSecs(qint64(std::llround(*expiraEmSegundos * 1000.0)));
    else
        s.expiraEm = agora.toUTC().addSecs(3600);
    s.usuarioID = id;
    s.email = email;
    return s;
}

// A body that is not a JSON object reads as an empty one, so the result is servidor with the
// status and no message.
ContaErro ContaService::erro(int status, const QByteArray& resposta)
{
    const QJsonDocument doc = QJsonDocument::fromJson(resposta);
    const QJsonObject o = doc.isObject() ? doc.object() : QJsonObject();
    // The service's words may reach an error line: a sane length, whatever it sent.
    auto textoDe = [&o](const char* chave) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(chave));
        return v.isString() ? std::optional<QString>(Texto::cortado(v.toString(), Texto::Limite::titulo))
                            : std::nullopt;
    };

    // error_code wins over error. A body with only "error": "invalid_grant" still gives a code
    // that the table below knows.
    const QString codigo = textoDe("error_code").value_or(textoDe("error").value_or(QString()));
    std::optional<QString> mensagem = textoDe("msg");
    if (!mensagem)
        mensagem = textoDe("error_description");
    if (!mensagem)
        mensagem = textoDe("message");

    using C = ContaErro::Caso;
    // Codes mapped to credenciaisInvalidas do more than choose a text: during a refresh they make
    // terminarRenovacao delete the stored session. Add one there only if it means that the session
    // cannot be renewed.
    static const QHash<QString, C> tabela = {
        {QStringLiteral("invalid_credentials"), C::credenciaisInvalidas},
        {QStringLiteral("invalid_grant"), C::credenciaisInvalidas},
        {QStringLiteral("refresh_token_not_found"), C::credenciaisInvalidas},
        {QStringLiteral("refresh_token_already_used"), C::credenciaisInvalidas},
        {QStringLiteral("session_not_found"), C::credenciaisInvalidas},
        {QStringLiteral("session_expired"), C::credenciaisInvalidas},
        {QStringLiteral("email_not_confirmed"), C::emailNaoConfirmado},
        {QStringLiteral("user_already_exists"), C::contaJaExiste},
        {QStringLiteral("email_exists"), C::contaJaExiste},
        {QStringLiteral("weak_password"), C::senhaFraca},
        {QStringLiteral("email_address_invalid"), C::emailInvalido},
    };
    if (auto it = tabela.constFind(codigo); it != tabela.cend())
        return ContaErro::de(*it);
    // Fallback for answers without a known code: status 400 with "Invalid login credentials"
    // counts as wrong credentials, while the same words with status 422 stay a servidor error.
    if (status == 400 && mensagem && mensagem->contains(QLatin1String("invalid"), Qt::CaseInsensitive))
        return ContaErro::de(C::credenciaisInvalidas);
    return ContaErro::servidor(status, mensagem);
}
