/*
 * Plays the servers a client of this portfolio service talks to: sign-in by password, refresh
 * token or PKCE code, one REST table, and the portfolio API. The constructor creates the first
 * user and registers the handlers, which pass requests to a method here or to an operation of
 * Conta. Signing in turns a user id into an access and a refresh token held in hash tables; later
 * requests go from bearer token to user id to that user's Conta, whose result becomes the JSON
 * answer. State lives in memory, so a handler that erases an entry must read what it needs from it
 * first.
 */
#include "BackendLocal.h"

#include "ServidorHTTPTeste.h"

#include "Base/Json.h"
#include "Conta/EntrarComProvedor.h"
#include "Rede/Ambiente.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace Backend {

namespace {

RespostaTeste jsonResposta(int status, const QJsonValue& valor)
{
    return RespostaTeste::json(status, Json::texto(valor));
}

// An error of the hosted authentication service.
RespostaTeste erroAuth(int status, const char* codigo, const char* mensagem)
{
    // The body repeats the HTTP status as a number in "code"; the text a client can branch on is
    // in "error_code".
    return jsonResposta(status, QJsonObject { { QStringLiteral("code"), status },
        { QStringLiteral("error_code"), QString::fromLatin1(codigo) }, { QStringLiteral("msg"), QString::fromLatin1(mensagem) } });
}

// Errors of the portfolio API have a shape of their own, a single "error" string, so they can't be
// swapped with those of erroAuth().
RespostaTeste erroApi(int status, const QString& codigo)
{
    return jsonResposta(status, QJsonObject { { QStringLiteral("error"), codigo } });
}

// Bridges an account operation to HTTP: a failure brings its own status and JSON body, which pass
// through unchanged, and a success is sent as 200.
RespostaTeste daResposta(const Resposta<QJsonValue>& r)
{
    if (!r)
        return jsonResposta(r.erro().status, r.erro().corpo());
    return jsonResposta(200, r.valor());
}

// Gives nothing for an empty body, malformed JSON or valid JSON that isn't an object, such as [1],
// so callers need one test before reading fields.
std::optional<QJsonObject> corpoObjeto(const PedidoGravado& p)
{
    QJsonParseError erro {};
    const QJsonDocument doc = QJsonDocument::fromJson(p.corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString segredo(const char* prefixo)
{
    // The size must stay a multiple of 4: fillRange() writes whole 32-bit words, here 24 / 4 = 6,
    // and a remainder would stay uninitialized. 24 bytes become 32 base64 characters, with no
    // padding to strip.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(prefixo)
        + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The S256 transform of PKCE: the SHA-256 of the verifier in unpadded base64url, 43 characters for
// its 32 bytes. token() compares the result as text, so alphabet and padding must match what the
// client sent to autorizar().
QString desafioDe(const QString& verificador)
{
    return QString::fromLatin1(QCryptographicHash::hash(verificador.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool emailValido(const QString& email)
{
    static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return forma.match(email).hasMatch();
}

} // namespace

// The first user signs in with the e-mail in Opcoes::conta even when a ready account is supplied.
// It counts as confirmed, since Usuario::confirmado defaults to true, so confirmarEmail only
// touches later sign-ups.
BackendLocal::BackendLocal(Opcoes opcoes, QObject* pai)
    : QObject(pai), m_opcoes(std::move(opcoes)), m_servidor(std::make_unique<ServidorHTTPTeste>())
{
    m_chave = m_opcoes.chave.isEmpty() ? Ambiente::producao().chave : m_opcoes.chave;
    // A date set by the caller is kept. Otherwise agora() supplies it, which reads
    // m_opcoes.relogio and so needs m_opcoes filled already.
    if (!m_opcoes.conta.agora.isValid())
        m_opcoes.conta.agora = agora();
    Usuario u;
    // Number 1 is taken here; cadastro() numbers its users from 2.
    u.id = QStringLiteral("00000000-0000-4000-8000-000000000001");
    u.email = m_opcoes.conta.email;
    u.senha = m_opcoes.senha;
    u.conta = std::make_shared<Conta>(m_opcoes.pronta ? *m_opcoes.pronta : Conta::gerada(m_opcoes.conta));
    // The user holds its own copy of the account by now, so the one in the options is dropped.
    m_opcoes.pronta.reset();
    m_usuarios.insert(u.email.toLower(), std::move(u));
    rotear();
}

// Defined here and not in the header because the unique_ptr needs the full type of
// ServidorHTTPTeste to destroy it, and the header only declares that class.
BackendLocal::~BackendLocal() = default;

QUrl BackendLocal::base() const
{
    return m_servidor->base();
}

// The clock for account data. Token expiry reads the machine's clock instead, so a fixed relogio
// neither ends a session nor prolongs it.
QDateTime BackendLocal::agora() const
{
    return m_opcoes.relogio ? m_opcoes.relogio() : QDateTime::currentDateTimeUtc();
}

// Null for an unknown e-mail; upper and lower case don't matter. The Conta sits behind a
// shared_ptr, so the pointer survives new sign-ups that move the table's entries, but not the
// deletion of the account.
Conta* BackendLocal::conta(const QString& email)
{
    auto it = m_usuarios.find(email.toLower());
    return it == m_usuarios.end() ? nullptr : it->conta.get();
}

const Conta* BackendLocal::conta(const QString& email) const
{
    auto it = m_usuarios.constFind(email.toLower());
    return it == m_usuarios.cend() ? nullptr : it->conta.get();
}

void BackendLocal::expirarTokens()
{
    // Refresh tokens stay in m_renovacoes, which is what lets a client recover through the refresh
    // grant.
    m_acessos.clear();
}

// Expired tokens stay in the table until a refresh, a logout, a deletion or expirarTokens()
// removes them, so each expiry is compared here and the table's size would not do.
int BackendLocal::sessoesAtivas() const
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    int n = 0;
    for (const Token& t : m_acessos)
        n += t.expira > agora ? 1 : 0;
    return n;
}

int BackendLocal::pedidos(const QString& rota) const
{
    // Splits at the first space: "POST /auth/v1/token" becomes the method POST and the path
    // /auth/v1/token.
    const qsizetype espaco = rota.indexOf(u' ');
    return m_servidor->contagem(rota.left(espaco).toLatin1(), rota.mid(espaco + 1));
}

bool BackendLocal::chaveValida(const PedidoGravado& p) const
{
    return p.cabecalho("apikey") == m_chave.toUtf8();
}

// Null when the header is missing or not a bearer token, or when the token is unknown or expired.
// The result points into m_usuarios, so it must not be kept across an insertion or removal there.
BackendLocal::Usuario* BackendLocal::usuarioDoToken(const PedidoGravado& p)
{
    const QByteArray autorizacao = p.cabecalho("authorization");
    if (!autorizacao.startsWith("Bearer "))
        return nullptr;
    // Skips the 7 characters of "Bearer ", space included.
    const auto it = m_acessos.constFind(QString::fromUtf8(autorizacao.mid(7)));
    if (it == m_acessos.cend() || it->expira <= QDateTime::currentDateTimeUtc())
        return nullptr;
    // Tokens hold the user's id while the table is keyed by e-mail, hence the search through the
    // values.
    for (Usuario& u : m_usuarios)
        if (u.id == it->usuario)
            return &u;
    return nullptr;
}

// A new session of a user: an access token and the refresh token that
// replaces it.
RespostaTeste BackendLocal::sessao(const QString& usuario)
{
    // The id may outlive its user: a PKCE code issued before the account was deleted ends here
    // with user_not_found.
    const Usuario* u = nullptr;
    for (const Usuario& x : m_usuarios)
        if (x.id == usuario)
            u = &x;
    if (!u)
        return erroAuth(400, "user_not_found", "User not found");
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const QString acesso = segredo("acesso-");
    const QString renovacao = segredo("renovacao-");
    // The access token remembers its refresh token, so that a refresh or a logout can end both.
    // Sessions the user already has are left alone: two sign-ins give two independent pairs.
    m_acessos.insert(acesso, Token { usuario, agora.addSecs(m_opcoes.validadeSegundos), renovacao });
    m_renovacoes.insert(renovacao, usuario);
    return jsonResposta(200, QJsonObject {
        { QStringLiteral("access_token"), acesso },
        { QStringLiteral("token_type"), QStringLiteral("bearer") },
        { QStringLiteral("expires_in"), m_opcoes.validadeSegundos },
        { QStringLiteral("expires_at"), agora.toSecsSinceEpoch() + m_opcoes.validadeSegundos },
        { QStringLiteral("refresh_token"), renovacao },
        { QStringLiteral("user"), QJsonObject { { QStringLiteral("id"), u->id }, { QStringLiteral("email"), u->email },
            { QStringLiteral("aud"), QStringLiteral("authenticated") } } },
    });
}

// Serves the three grants, each ending in sessao() once its proof is accepted. The key is checked
// first, then the body, so a bad key gets 401 whatever else is wrong.
RespostaTeste BackendLocal::token(const PedidoGravado& p)
{
    if (!chaveValida(p))
        return jsonResposta(401, QJsonObject { { QStringLiteral("message"), QStringLiteral("Invalid API key") } });
    const auto corpo = corpoObjeto(p);
    if (!corpo)
        return erroAuth(400, "bad_json", "Could not parse request body as JSON");
    const QString tipo = p.item(QStringLiteral("grant_type"));
    if (tipo == u"password") {
        // An unknown e-mail and a wrong password get the same answer. Confirmation is tested only
        // afterwards, so email_not_confirmed appears just for the right password.
        auto it = m_usuarios.find(corpo->value(QLatin1String("email")).toString().toLower());
        if (it == m_usuarios.end() || it->senha != corpo->value(QLatin1String("password")).toString())
            return erroAuth(400, "invalid_credentials", "Invalid login credentials");
        if (!it->confirmado)
            return erroAuth(400, "email_not_confirmed", "Email not confirmed");
        return sessao(it->id);
    }
    if (tipo == u"refresh_token") {
        // Each refresh token works once; its access token ends with it.
        const QString renovacao = corpo->value(QLatin1String("refresh_token")).toString();
        const auto it = m_renovacoes.find(renovacao);
        if (it == m_renovacoes.end())
            return erroAuth(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
        // Copied before the erase, which invalidates the iterator.
        const QString usuario = *it;
        m_renovacoes.erase(it);
        // With the pair A1 and R1, presenting R1 removes both and sessao() issues A2 and R2;
        // presenting R1 again gives refresh_token_not_found. After expirarTokens() the loop finds
        // nothing to remove and the refresh still succeeds.
        for (auto a = m_acessos.begin(); a != m_acessos.end();)
            a = a->renovacao == renovacao ? m_acessos.erase(a) : std::next(a);
        return sessao(usuario);
    }
    if (tipo == u"pkce") {
        const auto it = m_codigos.find(corpo->value(QLatin1String("auth_code")).toString());
        if (it == m_codigos.end())
            return erroAuth(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
        const CodigoPkce codigo = *it;
        // Erased before the verifier is tested, so a code gets one attempt: a wrong verifier uses
        // it up too.
        m_codigos.erase(it);
        if (desafioDe(corpo->value(QLatin1String("code_verifier")).toString()) != codigo.desafio)
            return erroAuth(400, "bad_code_verifier", "code challenge does not match previously saved code verifier");
        return sessao(codigo.usuario);
    }
    return erroAuth(400, "unsupported_grant_type", "Unsupported grant type");
}

RespostaTeste BackendLocal::cadastro(const PedidoGravado& p)
{
    if (!chaveValida(p))
        return jsonResposta(401, QJsonObject { { QStringLiteral("message"), QStringLiteral("Invalid API key") } });
    const auto corpo = corpoObjeto(p);
    if (!corpo)
        return erroAuth(400, "bad_json", "Could not parse request body as JSON");
    const QString email = corpo->value(QLatin1String("email")).toString();
    const QString senha = corpo->value(QLatin1String("password")).toString();
    if (!emailValido(email))
        return erroAuth(400, "email_address_invalid", "Email address is invalid");
    // Counts UTF-16 units, as QString does; 7 are refused and 8 accepted.
    if (senha.size() < 8)
        return erroAuth(422, "weak_password", "Password should be at least 8 characters.");
    if (m_usuarios.contains(email.toLower()))
        return erroAuth(422, "user_already_exists", "User already registered");
    Usuario u;
    // Twelve decimal digits padded with zeros: the first sign-up raises the counter to 1 and gets
    // ...000000000002. The counter never goes back, so an id isn't reused after an account is
    // deleted.
    u.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_contador + 1, 12, 10, QChar(u'0'));
    u.email = email;
    u.senha = senha;
    u.confirmado = !m_opcoes.confirmarEmail;
    u.conta = std::make_shared<Conta>(Conta::vazia(agora(), email));
    // Taken before u is moved into the table, as both answers below need it.
    const QString id = u.id;
    m_usuarios.insert(email.toLower(), std::move(u));
    // No tokens are issued here, and token() refuses the password grant while confirmado is false.
    if (m_opcoes.confirmarEmail)
        return jsonResposta(200, QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("email"), email },
            { QStringLiteral("confirmation_sent_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate) } });
    return sessao(id);
}

// The provider's page, as if the user had signed in there with the generated
// account's identity: back to the callback address with a code.
RespostaTeste BackendLocal::autorizar(const PedidoGravado& p)
{
    const QUrl volta(p.item(QStringLiteral("redirect_to")), QUrl::StrictMode);
    const QString desafio = p.item(QStringLiteral("code_challenge"));
    // The callback must use the program's own scheme, and a challenge with the s256 method is
    // required, because token() can only check that transform.
    if (volta.scheme() != EntrarComProvedor::esquema() || desafio.isEmpty()
        || p.item(QStringLiteral("code_challenge_method")) != u"s256")
        return erroAuth(400, "validation_failed", "Invalid authorize request");
    const QString codigo = segredo("codigo-");
    // The code is tied to the first user's id. If that account was deleted, value() gives an empty
    // Usuario with an empty id, and the later exchange fails in sessao().
    m_codigos.insert(codigo, CodigoPkce { desafio, m_usuarios.value(emailPrincipal().toLower()).id });
    QUrl destino = volta;
    // Starts from the callback's own query so its items are kept: ?x=1 becomes
    // ?x=1&code=codigo-...
    QUrlQuery consulta(volta);
    consulta.addQueryItem(QStringLiteral("code"), codigo);
    destino.setQuery(consulta);
    RespostaTeste r = RespostaTeste::texto(302, QByteArray());
    r.cabecalhos.append({ "Location", destino.toEncoded() });
    return r;
}

// Registers a route under /api/ that needs a live token: the handler runs only after the user is
// found and receives that user's account. The publishable key isn't looked at on these routes.
void BackendLocal::api(const QByteArray& metodo, const QString& caminho,
    std::function<RespostaTeste(Conta&, const PedidoGravado&)> resposta)
{
    m_servidor->responderCom(metodo, u"/api/" + caminho, [this, resposta](const PedidoGravado& p) {
        Usuario* u = usuarioDoToken(p);
        if (!u)
            return erroApi(401, QStringLiteral("unauthorized"));
        RespostaTeste r = resposta(*u->conta, p);
        // Only 200 answers are lengthened, so error codes reach the client intact. A body that
        // doesn't parse as JSON goes out as it was.
        if (m_opcoes.textosLongos > 0 && r.status == 200) {
            const auto valor = Json::analisar(r.corpo);
            if (valor)
                r.corpo = Json::texto(alongado(valor.valor(), m_opcoes.textosLongos, m_opcoes.codigosLongos));
        }
        return r;
    });
}

namespace {

// The keys whose texts the user reads, and those that are codes the program
// also shows (tickers, classes, kinds).
bool chaveDeTexto(QStringView chave)
{
    static const QStringList chaves { QStringLiteral("nome"), QStringLiteral("titulo"), QStringLiteral("fonte"),
        QStringLiteral("descricao"), QStringLiteral("texto"), QStringLiteral("detalhe"), QStringLiteral("setor"),
        QStringLiteral("emissor"), QStringLiteral("assunto"), QStringLiteral("corpo"),
        QStringLiteral("corpo_sem_valores"), QStringLiteral("instituicao"), QStringLiteral("aviso"),
        QStringLiteral("observacao"), QStringLiteral("nota_jcp"), QStringLiteral("tags"),
        QStringLiteral("preco_fonte"), QStringLiteral("cotacao_fonte") };
    // Exact match, case included: a key missing from the list keeps its text at the account's
    // length.
    return chaves.contains(chave);
}

bool chaveDeCodigo(QStringView chave)
{
    static const QStringList chaves { QStringLiteral("ticker"), QStringLiteral("tickers"),
        QStringLiteral("tickers_em_carteira"), QStringLiteral("tickers_carteira"), QStringLiteral("sucessor"),
        QStringLiteral("classe"), QStringLiteral("tipo") };
    return chaves.contains(chave);
}

// The text with a run of wide letters after its first word, so a first name
// grows too and nothing breaks the run.
QString longo(const QString& texto, qsizetype n)
{
    // Grows to exactly n characters and never cuts. "Ana Silva" with n = 12 has 9, so three
    // letters go in after "Ana": "AnaWWW Silva". With no space the run goes at the end, and an
    // empty text becomes n letters.
    if (texto.size() >= n)
        return texto;
    const qsizetype espaco = texto.indexOf(u' ');
    const qsizetype corte = espaco < 0 ? texto.size() : espaco;
    return texto.left(corte) + QString(n - texto.size(), u'W') + texto.mid(corte);
}

// A ticker repeats in every point of every series and every event: at the
// texts' full length an answer would run to hundreds of megabytes, more than
// this backend writes in a test's time. Codes grow to this length instead,
// still fifty times what the program keeps of one.
constexpr qsizetype comprimentoCodigo = 2000;

// Rebuilds the value recursively. `comprimento` is the length for strings at this level, set by
// the key they were found under; 0 leaves them alone.
QJsonValue alongar(const QJsonValue& v, qsizetype n, bool codigos, qsizetype comprimento)
{
    if (v.isString())
        return comprimento > 0 ? QJsonValue(longo(v.toString(), comprimento)) : v;
    if (v.isArray()) {
        QJsonArray a;
        // Items inherit the length of the array's key, so each string under "tags" grows.
        for (const QJsonValue& item : v.toArray())
            a.append(alongar(item, n, codigos, comprimento));
        return a;
    }
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Chosen afresh for each key, so an object nested under a text key doesn't inherit its
            // length. With codes enabled, n = 500 gives tickers 500 characters, and n = 100000
            // gives them 2000.
            const qsizetype c = chaveDeTexto(it.key())   ? n
                : codigos && chaveDeCodigo(it.key()) ? std::min(n, comprimentoCodigo)
                                                       : 0;
            it.value() = alongar(it.value(), n, codigos, c);
        }
        return o;
    }
    // Numbers, booleans and null keep their type and value.
    return v;
}

} // namespace

QJsonValue BackendLocal::alongado(const QJsonValue& valor, qsizetype n, bool codigos)
{
    // Starts at 0 because no key leads to the outermost value: a bare string comes back unchanged.
    return alongar(valor, n, codigos, 0);
}

// Called once, at the end of the constructor. The handlers capture `this`, whose m_servidor holds
// them. Routes with rules of their own register directly; the rest go through api().
void BackendLocal::rotear()
{
    // ---- the hosted authentication service
    m_servidor->responderCom("POST", QStringLiteral("/auth/v1/token"), [this](const PedidoGravado& p) { return token(p); });
    m_servidor->responderCom("POST", QStringLiteral("/auth/v1/signup"), [this](const PedidoGravado& p) { return cadastro(p); });
    m_servidor->responderCom("GET", QStringLiteral("/auth/v1/authorize"), [this](const PedidoGravado& p) { return autorizar(p); });
    m_servidor->responderCom("POST", QStringLiteral("/auth/v1/recover"), [this](const PedidoGravado& p) {
        if (!chaveValida(p))
            return jsonResposta(401, QJsonObject { { QStringLiteral("message"), QStringLiteral("Invalid API key") } });
        const auto corpo = corpoObjeto(p);
        if (!corpo || !emailValido(corpo->value(QLatin1String("email")).toString()))
            return erroAuth(400, "email_address_invalid", "Email address is invalid");
        // Known or not, the answer is the same: it must not tell who has an account.
        m_recuperacoes.append(corpo->value(QLatin1String("email")).toString());
        return jsonResposta(200, QJsonObject {});
    });
    m_servidor->responderCom("POST", QStringLiteral("/auth/v1/logout"), [this](const PedidoGravado& p) {
        if (!chaveValida(p))
            return jsonResposta(401, QJsonObject { { QStringLiteral("message"), QStringLiteral("Invalid API key") } });
        const QByteArray autorizacao = p.cabecalho("authorization");
        // Looked up before the prefix is tested, but the iterator is used only once both tests
        // pass. Expiry isn't checked, so a token past its time can still end its session while it
        // is in the table.
        const auto it = m_acessos.find(QString::fromUtf8(autorizacao.mid(7)));
        if (!autorizacao.startsWith("Bearer ") || it == m_acessos.end())
            return erroAuth(401, "session_not_found", "Session not found");
        // Goes first, since it reads the refresh token from the entry erased next.
        m_renovacoes.remove(it->renovacao);
        m_acessos.erase(it);
        RespostaTeste r;
        r.status = 204;
        return r;
    });
    // ---- the hosted table of market indicators
    m_servidor->responderCom("GET", QStringLiteral("/rest/v1/intel_cache"), [this](const PedidoGravado& p) {
        // This table asks for both proofs: the publishable key, then a live access token.
        if (!chaveValida(p))
            return jsonResposta(401, QJsonObject { { QStringLiteral("message"), QStringLiteral("Invalid API key") } });
        Usuario* u = usuarioDoToken(p);
        if (!u)
            return jsonResposta(401, QJsonObject { { QStringLiteral("message"), QStringLiteral("JWT expired") } });
        QString chaves = p.item(QStringLiteral("key"));
        QStringList lista;
        // The filter has the form in.(a,b). Its 8 characters less the 4 in front and the closing
        // one leave 3, "a,b", split into two keys. Another form leaves the list empty.
        if (chaves.startsWith(u"in.(") && chaves.endsWith(u')'))
            lista = chaves.mid(4, chaves.size() - 5).split(u',', Qt::SkipEmptyParts);
        return jsonResposta(200, u->conta->mercado(lista));
    });

    // ---- the portfolio API: reads
    api("GET", QStringLiteral("carteira-get"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.carteira()); });
    api("GET", QStringLiteral("proventos-eventos"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.proventos()); });
    api("GET", QStringLiteral("news-feed"), [](Conta& c, const PedidoGravado& p) {
        ConsultaNoticias q;
        q.mercado = p.item(QStringLiteral("escopo")) == u"mercado";
        q.ticker = p.item(QStringLiteral("ticker"));
        q.busca = p.item(QStringLiteral("q"));
        q.impacto = p.item(QStringLiteral("impacto"));
        q.tags = p.item(QStringLiteral("tags")).split(u',', Qt::SkipEmptyParts);
        // Page and limit replace the defaults of ConsultaNoticias only when present; one that
        // isn't a number becomes 0.
        if (const QString pagina = p.item(QStringLiteral("page")); !pagina.isEmpty())
            q.pagina = pagina.toLongLong();
        if (const QString limite = p.item(QStringLiteral("limit")); !limite.isEmpty())
            q.limite = limite.toLongLong();
        return jsonResposta(200, c.noticias(q));
    });
    api("GET", QStringLiteral("carteira-lancamentos"), [](Conta& c, const PedidoGravado& p) {
        // A missing limit or offset reaches the account as 0, which is what toLongLong() gives for
        // an empty text.
        if (p.item(QStringLiteral("todos")) == u"1")
            return jsonResposta(200, c.todosLancamentos(p.item(QStringLiteral("limit")).toLongLong(),
                p.item(QStringLiteral("offset")).toLongLong()));
        return daResposta(c.lancamentos(p.item(QStringLiteral("ticker"))));
    });
    api("GET", QStringLiteral("cotacoes-serie"), [](Conta& c, const PedidoGravado& p) {
        return jsonResposta(200, c.serie(p.item(QStringLiteral("ticker")), p.item(QStringLiteral("range"))));
    });
    api("GET", QStringLiteral("tickers-list"), [](Conta& c, const PedidoGravado& p) {
        return jsonResposta(200, c.tickers(p.item(QStringLiteral("search"))));
    });
    api("GET", QStringLiteral("evolucao-patrimonio"), [](Conta& c, const PedidoGravado& p) {
        return daResposta(c.evolucao(p.item(QStringLiteral("periodo")), p.item(QStringLiteral("tipo"))));
    });
    api("GET", QStringLiteral("top-movimentos"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.topMovimentos()); });
    api("GET", QStringLiteral("perfil"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.perfil()); });
    api("GET", QStringLiteral("noticias-resumo"), [](Conta& c, const PedidoGravado& p) {
        return jsonResposta(200, c.noticiasResumo(p.item(QStringLiteral("dias")).toLongLong()));
    });
    api("GET", QStringLiteral("news-notificacoes"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.notificacoes()); });
    api("GET", QStringLiteral("avisos"), [](Conta& c, const PedidoGravado& p) {
        return jsonResposta(200, c.avisos(p.item(QStringLiteral("limite")).toLongLong()));
    });
    api("GET", QStringLiteral("notificacoes-preferencias"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.preferencias()); });
    api("GET", QStringLiteral("carteira-metas"), [](Conta& c, const PedidoGravado&) { return jsonResposta(200, c.metas()); });
    api("GET", QStringLiteral("carteira-composicao"), [](Conta& c, const PedidoGravado& p) {
        bool ok = false;
        const double aporte = p.item(QStringLiteral("aporte")).toDouble(&ok);
        // Keeps "no amount" apart from an amount of zero: a missing or unreadable text gives
        // nullopt, while "0" gives 0.0.
        return jsonResposta(200, c.composicao(ok ? std::optional<double>(aporte) : std::nullopt));
    });
    api("GET", QStringLiteral("indices-mensais"), [](Conta& c, const PedidoGravado& p) {
        return jsonResposta(200, c.indices(p.item(QStringLiteral("desde"))));
    });

    // ---- the portfolio API: writes, each with a JSON object for a body
    using Escrita = Resposta<QJsonValue> (Conta::*)(const QJsonObject&);
    // Writes share one signature in Conta, so a member pointer is enough to describe each route.
    // DELETE needs a JSON object too; without one the operation isn't called and the answer is
    // 400.
    const auto escrita = [this](const QByteArray& metodo, const QString& caminho, Escrita operacao) {
        api(metodo, caminho, [operacao](Conta& c, const PedidoGravado& p) {
            const auto corpo = corpoObjeto(p);
            if (!corpo)
                return erroApi(400, QStringLiteral("json_invalido"));
            return daResposta((c.*operacao)(*corpo));
        });
    };
    escrita("POST", QStringLiteral("carteira-ativo"), &Conta::adicionar);
    escrita("PATCH", QStringLiteral("carteira-ativo"), &Conta::editar);
    escrita("DELETE", QStringLiteral("carteira-ativo"), &Conta::remover);
    escrita("POST", QStringLiteral("carteira-aporte"), &Conta::registrar);
    escrita("PATCH", QStringLiteral("carteira-lancamentos"), &Conta::editarLancamento);
    escrita("DELETE", QStringLiteral("carteira-lancamentos"), &Conta::excluirLancamento);
    escrita("POST", QStringLiteral("carteira-ajustar-evento"), &Conta::ajustarEvento);
    escrita("PUT", QStringLiteral("carteira-metas"), &Conta::salvarMetas);
    escrita("PATCH", QStringLiteral("perfil"), &Conta::salvarPerfil);
    escrita("PUT", QStringLiteral("notificacoes-preferencias"), &Conta::salvarPreferencias);
    escrita("PATCH", QStringLiteral("news-notificacoes"), &Conta::marcarLidas);
    escrita("POST", QStringLiteral("avisos-visto"), &Conta::marcarAvisosVistos);
    escrita("POST", QStringLiteral("contato"), &Conta::contato);
    escrita("POST", QStringLiteral("carteira-import"), &Conta::importar);

    // Deleting the account ends the user and every session of it.
    m_servidor->responderCom("DELETE", QStringLiteral("/api/account-delete"), [this](const PedidoGravado& p) {
        Usuario* u = usuarioDoToken(p);
        if (!u)
            return erroApi(401, QStringLiteral("unauthorized"));
        // Sessions are matched by id, so every device's tokens go, not only the pair that made
        // this request.
        const QString id = u->id;
        for (auto a = m_acessos.begin(); a != m_acessos.end();)
            a = a->usuario == id ? m_acessos.erase(a) : std::next(a);
        for (auto r = m_renovacoes.begin(); r != m_renovacoes.end();)
            r = *r == id ? m_renovacoes.erase(r) : std::next(r);
        // Last use of u, which points into the table being changed. Pending PKCE codes stay, but
        // sessao() will no longer find their user.
        m_usuarios.remove(u->email.toLower());
        return jsonResposta(200, QJsonObject { { QStringLiteral("ok"), true },
            { QStringLiteral("tabelas_falhas"), QJsonArray() } });
    });
}

} // namespace Backend
