/*
 * Turns each portfolio operation into an HTTP request and its answer into a typed result or a
 * FalhaServico. Most operations fill a Pedido and pass it to enviar, which encodes the body, asks
 * the account for a valid session, sends, and after a 401 repeats at most once for the same
 * account. The helpers ler, lerOpcional, escrever and lerPreferencias sit on top and decode or
 * discard the bytes that enviar returns. mercado goes its own way, to a different base address and
 * without the repeat. The static builders at the end make the bodies and queries, where leaving a
 * field out and sending it empty or null are different things.
 */
#include "Api/ApiCarteiraService.h"

#include "Rede/Ambiente.h"
#include "Conta/ContaService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>
#include <cmath>

// The state that outlives a call. Continuations hold it by shared pointer instead of holding the
// service, so a request under way does not depend on the service object still existing.
struct ApiCarteiraService::Nucleo {
    // Becomes null when the account object is destroyed; the steps that run later test it and end
    // as semSessao.
    QPointer<ContaService> conta;
    // Not owned and not tracked: unlike the account it is used without a test, so the client has
    // to outlive the requests that may still reach it.
    ClienteHTTP* http = nullptr;
};

// One request to the API, as the operations describe it.
struct ApiCarteiraService::Pedido {
    QString caminho; // under <api base>/api/
    QByteArray metodo = "GET";
    Itens consulta;
    // Without a body no Content-Type header is sent either.
    std::optional<QJsonObject> corpo;
    std::chrono::milliseconds tempo = tempoPadrao;
    MapaErro erro; // empty: ApiErro::daResposta
};

namespace {

// The one failure for every way of having no usable session: the account object is gone, nobody is
// signed in, the account changed on the way, or the repeat was refused too.
FalhaServico semSessao()
{
    return ContaErro::Caso::semSessao;
}

// A number JSON cannot hold would be written as null without a word: refuse
// the whole body instead, naming where it was.
std::optional<Json::Erro> naoFinito(const QJsonValue& v)
{
    // The recursion ends at the number itself, and each level adds its own key or index on the way
    // back. For {"a": [1, inf]} the error is made here, then gets index 1, then key "a".
    if (v.isDouble() && !std::isfinite(v.toDouble()))
        return Json::Erro { Json::Erro::Tipo::numeroNaoFinito, {}, {} };
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            if (auto e = naoFinito(a.at(i)))
                return e->dentro(i);
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (auto e = naoFinito(it.value()))
                return e->dentro(it.key());
    }
    return std::nullopt;
}

// The check has to come before toJson, which reports nothing about a number it could not write.
Resultado<QByteArray, FalhaServico> textoDoCorpo(const QJsonObject& corpo)
{
    if (auto e = naoFinito(corpo))
        return falha(*e);
    return QJsonDocument(corpo).toJson(QJsonDocument::Compact);
}

// What enviar falls back on when a Pedido brings no error mapping of its own.
FalhaServico erroApi(int status, const QByteArray& dados)
{
    return ApiErro::daResposta(status, dados);
}

// Used by both import requests, so that their refusals arrive as ErroImportacao; previaImportacao
// depends on this to recognise a server that will not plan.
FalhaServico erroImportacao(int status, const QByteArray& dados)
{
    return ErroImportacao::daResposta(status, dados);
}

// Decodes an answer and turns a decoding error into the failure type the operations share, so an
// unreadable answer reaches the caller the same way as a refused request.
template <class T> Resultado<T, FalhaServico> decodificado(const QByteArray& corpo)
{
    auto lido = Json::decodificar<T>(corpo);
    if (!lido)
        return falha(std::move(lido).erro());
    return std::move(lido).valor();
}

// Spaces and tabs only, as the profile form trims.
bool espacoOuTab(QChar c)
{
    // Separator_Space covers the no-break space and its kin but not line breaks, so a text holding
    // only a newline does not count as blank.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// An empty text is blank too, as the loop then finds nothing against it.
bool emBranco(const QString& texto)
{
    for (QChar c : texto)
        if (!espacoOuTab(c))
            return false;
    return true;
}

// Works on whole code points, so a digit outside the basic plane is not cut into two surrogates.
// "(11) 98-76" becomes "119876", and a text without digits becomes empty.
QString soNumeros(const QString& texto)
{
    QString saida;
    for (char32_t c : texto.toUcs4())
        if (QChar::isNumber(c))
            saida.append(QString::fromUcs4(&c, 1));
    return saida;
}

// A change that carries no value becomes an explicit JSON null. corpoMetas calls this only for
// changes other than manter, so null is never written for a goal that is to stay as it is.
QJsonValue valorDaMudanca(const MudancaPatrimonio& m)
{
    if (const auto v = m.valor())
        return *v;
    return QJsonValue::Null;
}

} // namespace

// Keeps pointers to both arguments and owns neither.
ApiCarteiraService::ApiCarteiraService(ContaService& conta, ClienteHTTP& http)
    : m_nucleo(std::make_shared<Nucleo>(Nucleo { &conta, &http }))
{
}

ApiCarteiraService::~ApiCarteiraService() = default;

// ---- the request core ----

TarefaServico<QByteArray> ApiCarteiraService::enviar(NucleoPtr n, Pedido p, std::optional<QString> repeteDe)
{
    // Nothing leaves this machine with a body that cannot be written whole.
    std::optional<QByteArray> corpo;
    // Encoded before the session is asked for, so a body with a non-finite number fails without
    // any network traffic, not even a token refresh.
    if (p.corpo) {
        auto texto = textoDoCorpo(*p.corpo);
        if (!texto)
            return servicoPronto<QByteArray>(falha(texto.erro()));
        corpo = texto.valor();
    }
    if (!n->conta)
        return servicoPronto<QByteArray>(falha(semSessao()));

    // Built afresh on each pass: the repeat calls enviar again with the same Pedido, so it never
    // inherits the Authorization header of the refused attempt.
    PedidoHTTP h;
    h.url = EnderecoURL::comConsulta(
        EnderecoURL::anexar(n->conta->ambiente().api, u"api/" + p.caminho), p.consulta);
    h.metodo = p.metodo;
    h.tempo = p.tempo;
    h.corpo = corpo;

    // The session may take a while to come, so what follows captures the core and the request by
    // value and nothing of the service.
    return n->conta->sessaoValida().depois(
        [n, p = std::move(p), h = std::move(h), repeteDe](
            const Resultado<Sessao, FalhaConta>& sessao) mutable -> TarefaServico<QByteArray> {
            if (!sessao)
                return servicoPronto<QByteArray>(falha(FalhaServico(sessao.erro())));
            // A request goes again only with a session of the account it was
            // made for: another account's token must never carry it.
            const QString conta = sessao->conta();
            // On the first pass repeteDe is empty and whichever account is signed in will do. On
            // the repeat an empty account id counts as a mismatch, since it cannot show that the
            // account is still the same.
            if (repeteDe && (conta.isEmpty() || conta != *repeteDe))
                return servicoPronto<QByteArray>(falha(semSessao()));
            h.cabecalho("Authorization", "Bearer " + sessao->tokenAcesso.toUtf8());
            if (h.corpo)
                h.cabecalho("Content-Type", "application/json");
            const bool repeticao = repeteDe.has_value();
            // The token and account of this very send are kept with the continuation. The stored
            // session can change while the answer travels, and the checks below compare against
            // what was really sent.
            return n->http->enviar(h).depois(
                [n, p = std::move(p), repeticao, conta, usado = sessao->tokenAcesso](
                    const Resultado<RespostaHTTP, ErroHTTP>& r) -> TarefaServico<QByteArray> {
                    // A transport failure goes straight to the caller: only a 401 leads to a
                    // second send, so a write whose answer was lost is not sent twice from here.
                    if (!r)
                        return servicoPronto<QByteArray>(falha(r.erro()));
                    // Holds the request and the answer by reference, which is sound only because
                    // it is called before this continuation returns; it must not be captured by a
                    // later step.
                    const auto recusa = [&p, &r] {
                        return servicoPronto<QByteArray>(
                            falha(p.erro ? p.erro(r->status, r->corpo) : erroApi(r->status, r->corpo)));
                    };
                    // The first pass has no repeteDe, so a 401 enters here and goes on to enviar
                    // with the account set. That second pass has repeticao true and skips this
                    // block, which limits an operation to two sends.
                    if (r->status == 401 && !repeticao) {
                        if (!n->conta)
                            return servicoPronto<QByteArray>(falha(semSessao()));
                        // Signed out, or another account signed in, since it
                        // left: it ends here, as its own account's.
                        const auto guardada = n->conta->sessaoGuardada();
                        if (!guardada || conta.isEmpty() || guardada->conta() != conta)
                            return servicoPronto<QByteArray>(falha(semSessao()));
                        // Refused with a token that a refresh has replaced
                        // meanwhile: repeat with the stored one. Refreshing
                        // again would rotate the refresh token once more for
                        // every late refusal.
                        if (guardada->tokenAcesso != usado)
                            return enviar(n, p, conta);
                        return n->conta->renovar().depois(
                            [n, p, conta](const Resultado<Sessao, FalhaConta>& s) -> TarefaServico<QByteArray> {
                                // A refresh that failed reports its own reason, so the caller can
                                // tell it from a missing session.
                                if (!s)
                                    return servicoPronto<QByteArray>(falha(FalhaServico(s.erro())));
                                // A sign-in that ended the refresh hands its
                                // own session to those who waited.
                                if (s->conta() != conta)
                                    return servicoPronto<QByteArray>(falha(semSessao()));
                                return enviar(n, p, conta);
                            });
                    }
                    // Any success status counts, and the bytes go out undecoded: whether an empty
                    // or odd body matters is for each operation to decide.
                    if (r->sucesso())
                        return servicoPronto<QByteArray>(r->corpo);
                    // Only a repeat gets this far with a 401, as the first refusal has already
                    // returned above.
                    if (r->status == 401) {
                        // Refused again with a fresh token. Only that session
                        // is no good: one of this account that a refresh has
                        // stored since stays, and this answer is only a refusal.
                        if (n->conta) {
                            const auto guardada = n->conta->sessaoGuardada();
                            if (guardada && guardada->tokenAcesso != usado && guardada->conta() == conta)
                                return recusa();
                            // The refused token is passed along, because by now the stored session
                            // may be another one, for instance that of an account that signed in
                            // meanwhile.
                            n->conta->descartarSessao(usado);
                        }
                        return servicoPronto<QByteArray>(falha(semSessao()));
                    }
                    return recusa();
                });
        });
}

template <class T>
TarefaServico<T> ApiCarteiraService::ler(const NucleoPtr& n, const QString& caminho, const Itens& consulta)
{
    // The common path of the plain reads: a GET without a body, with the standard time limit. The
    // empty last member leaves the error mapping unset, so refusals go through erroApi.
    return enviar(n, Pedido { caminho, "GET", consulta, std::nullopt, tempoPadrao, {} })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<T, FalhaServico> {
            if (!r)
                return falha(r.erro());
            return decodificado<T>(r.valor());
        });
}

// An answer the service may not have: a JSON null, or a refusal with one of
// the listed statuses, is absent.
template <class T>
TarefaServico<std::optional<T>> ApiCarteiraService::lerOpcional(
    const QString& caminho, const Itens& consulta, QList<int> ausenteCom) const
{
    // Asking ler for an optional is what lets a JSON null decode to "absent"; the step after it
    // only has to deal with refusals.
    return ler<std::optional<T>>(m_nucleo, caminho, consulta)
        .depois([ausenteCom](const Resultado<std::optional<T>, FalhaServico>& r)
                    -> Resultado<std::optional<T>, FalhaServico> {
            if (!r) {
                // A failure that carries no API status, such as a lost connection or a missing
                // session, yields nullopt here and stays a failure. Only a status in the caller's
                // list is turned into an absent value.
                const std::optional<int> status = r.erro().api() ? r.erro().api()->status() : std::nullopt;
                if (status && ausenteCom.contains(*status))
                    return std::optional<T>();
            }
            return r;
        });
}

TarefaServico<Vazio> ApiCarteiraService::escrever(
    const QByteArray& metodo, const QString& caminho, QJsonObject corpo) const
{
    // The path of the writes whose answer does not matter. Success is judged by the status alone,
    // so a body that is empty or not JSON cannot turn a completed write into a failure.
    return enviar(m_nucleo, Pedido { caminho, metodo, {}, std::move(corpo), tempoPadrao, {} })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<Vazio, FalhaServico> {
            if (!r)
                return falha(r.erro());
            return Vazio {};
        });
}

// ---- reads ----

TarefaServico<CarteiraResposta> ApiCarteiraService::carteira()
{
    return ler<CarteiraResposta>(m_nucleo, QStringLiteral("carteira-get"));
}

TarefaServico<ProventosResposta> ApiCarteiraService::proventos()
{
    return ler<ProventosResposta>(m_nucleo, QStringLiteral("proventos-eventos"));
}

TarefaServico<NoticiasResposta> ApiCarteiraService::noticias()
{
    // This overload asks for a fixed 20 items; the one that takes a FiltroNoticias leaves the
    // whole query to the filter.
    return ler<NoticiasResposta>(
        m_nucleo, QStringLiteral("news-feed"), { { QStringLiteral("limit"), QStringLiteral("20") } });
}

TarefaServico<LancamentosResposta> ApiCarteiraService::lancamentos(const QString& ticker)
{
    return ler<LancamentosResposta>(m_nucleo, QStringLiteral("carteira-lancamentos"),
        { { QStringLiteral("ticker"), tickerEnviado(ticker) } });
}

TarefaServico<TodosLancamentosResposta> ApiCarteiraService::todosLancamentos(qint64 limite, qint64 offset)
{
    return ler<TodosLancamentosResposta>(m_nucleo, QStringLiteral("carteira-lancamentos"),
        { { QStringLiteral("todos"), QStringLiteral("1") },
            { QStringLiteral("limit"), QString::number(limite) },
            { QStringLiteral("offset"), QString::number(offset) } });
}

TarefaServico<SerieResposta> ApiCarteiraService::serie(const QString& ticker, const QString& range)
{
    return ler<SerieResposta>(m_nucleo, QStringLiteral("cotacoes-serie"),
        { { QStringLiteral("ticker"), tickerEnviado(ticker) }, { QStringLiteral("range"), range } });
}

TarefaServico<QList<TickerSugestao>> ApiCarteiraService::tickers(const QString& busca)
{
    // The search text is sent as typed, without the upper-casing that tickerEnviado gives a
    // ticker.
    return ler<TickersResposta>(
        m_nucleo, QStringLiteral("tickers-list"), { { QStringLiteral("search"), busca } })
        .depois([](const Resultado<TickersResposta, FalhaServico>& r)
                    -> Resultado<QList<TickerSugestao>, FalhaServico> {
            if (!r)
                return falha(r.erro());
            return r->stocks;
        });
}

TarefaServico<EvolucaoResposta> ApiCarteiraService::evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo)
{
    return ler<EvolucaoResposta>(
        m_nucleo, QStringLiteral("evolucao-patrimonio"), consultaEvolucao(periodo, tipo));
}

TarefaServico<TopMovimentosResposta> ApiCarteiraService::topMovimentos()
{
    return ler<TopMovimentosResposta>(m_nucleo, QStringLiteral("top-movimentos"));
}

TarefaServico<Mercado> ApiCarteiraService::mercado()
{
    // The hosted backend's table: its key and the bearer token, but no
    // refresh and no repeat; any refusal is only its status.
    const NucleoPtr n = m_nucleo;
    if (!n->conta)
        return servicoPronto<Mercado>(falha(semSessao()));
    // A reference into the account object, so it is used only here, before the first wait. The
    // continuations below get the finished request instead.
    const Ambiente& ambiente = n->conta->ambiente();
    PedidoHTTP h;
    // The filter lists the wanted keys in one parameter: for keys a and b it reads in.(a,b), so a
    // single request brings every row.
    h.url = EnderecoURL::comConsulta(
        EnderecoURL::anexar(ambiente.supabase, QStringLiteral("rest/v1/intel_cache")),
        { { QStringLiteral("select"), QStringLiteral("key,payload") },
            { QStringLiteral("key"), u"in.(" + Mercado::chaves().join(u',') + u')' } });
    h.metodo = "GET";
    h.tempo = tempoTabela;
    h.cabecalho("apikey", ambiente.chave.toUtf8());
    return n->conta->tokenValido().depois(
        [n, h](const Resultado<QString, FalhaConta>& token) mutable -> TarefaServico<Mercado> {
            if (!token)
                return servicoPronto<Mercado>(falha(FalhaServico(token.erro())));
            h.cabecalho("Authorization", "Bearer " + token->toUtf8());
            return n->http->enviar(h).depois(
                [](const Resultado<RespostaHTTP, ErroHTTP>& r) -> Resultado<Mercado, FalhaServico> {
                    if (!r)
                        return falha(r.erro());
                    // The body of a refusal is not looked at here, unlike in enviar, where the
                    // error mapping reads it.
                    if (!r->sucesso())
                        return falha(ApiErro::http(r->status));
                    auto linhas = decodificado<QList<Mercado::Linha>>(r->corpo);
                    if (!linhas)
                        return falha(linhas.erro());
                    return Mercado::deLinhas(linhas.valor());
                });
        });
}

TarefaServico<PerfilConta> ApiCarteiraService::perfil()
{
    return ler<PerfilConta>(m_nucleo, QStringLiteral("perfil"));
}

TarefaServico<NoticiasResposta> ApiCarteiraService::noticias(const FiltroNoticias& filtro)
{
    return ler<NoticiasResposta>(m_nucleo, QStringLiteral("news-feed"), filtro.consulta());
}

TarefaServico<std::optional<NoticiasResumo>> ApiCarteiraService::noticiasResumo(qint64 dias)
{
    // The day count is forced into 1 to 30: 0 is sent as 1 and 90 as 30. A 404 or 405 gives an
    // absent summary, not an error.
    return lerOpcional<NoticiasResumo>(QStringLiteral("noticias-resumo"),
        { { QStringLiteral("dias"), QString::number(std::clamp<qint64>(dias, 1, 30)) } }, { 404, 405 });
}

TarefaServico<QList<NotificacoesResposta::Notificacao>> ApiCarteiraService::notificacoesNaoLidas()
{
    return ler<NotificacoesResposta>(m_nucleo, QStringLiteral("news-notificacoes"))
        .depois([](const Resultado<NotificacoesResposta, FalhaServico>& r)
                    -> Resultado<QList<NotificacoesResposta::Notificacao>, FalhaServico> {
            if (!r)
                return falha(r.erro());
            return r->notificacoes;
        });
}

TarefaServico<std::optional<AvisosResposta>> ApiCarteiraService::avisos(qint64 limite)
{
    return lerOpcional<AvisosResposta>(
        QStringLiteral("avisos"), { { QStringLiteral("limite"), QString::number(limite) } }, { 404, 405 });
}

// Takes an envio already started, so reading and saving the preferences share one decoder: both
// answers carry the full set.
TarefaServico<PrefNotificacoes> ApiCarteiraService::lerPreferencias(TarefaServico<QByteArray> envio) const
{
    return envio.depois(
        [](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<PrefNotificacoes, FalhaServico> {
            if (!r)
                return falha(r.erro());
            QJsonParseError erro {};
            const QJsonDocument doc = QJsonDocument::fromJson(r.valor(), &erro);
            if (erro.error != QJsonParseError::NoError)
                return falha(Json::Erro { Json::Erro::Tipo::dadosCorrompidos, {},
                    QStringLiteral("%1 at offset %2").arg(erro.errorString()).arg(erro.offset) });
            // Valid JSON can still be a list or null. Those are reported as corrupted data instead
            // of being read as an object without fields.
            if (!doc.isObject())
                return falha(Json::Erro {
                    Json::Erro::Tipo::dadosCorrompidos, {}, QStringLiteral("preferências fora do formato") });
            return PrefNotificacoes::deJson(doc.object());
        });
}

TarefaServico<PrefNotificacoes> ApiCarteiraService::preferenciasNotificacao()
{
    return lerPreferencias(enviar(m_nucleo,
        Pedido { QStringLiteral("notificacoes-preferencias"), "GET", {}, std::nullopt, tempoPadrao, {} }));
}

TarefaServico<MetasCarteira> ApiCarteiraService::metas()
{
    return ler<MetasCarteira>(m_nucleo, QStringLiteral("carteira-metas"));
}

TarefaServico<std::optional<ComposicaoCarteira>> ApiCarteiraService::composicao(std::optional<double> aporte)
{
    // When consultaAporte finds no usable amount the query is empty, and the composition is asked
    // for without a contribution.
    return lerOpcional<ComposicaoCarteira>(
        QStringLiteral("carteira-composicao"), consultaAporte(aporte), { 404, 405 });
}

TarefaServico<std::optional<IndicesMensais>> ApiCarteiraService::indicesMensais(
    std::optional<Rentabilidade::ChaveMes> desde)
{
    // Without a starting month the parameter is left out altogether, not sent empty.
    Itens consulta;
    if (desde)
        consulta.append({ QStringLiteral("desde"), IndicesMensais::textoMes(*desde) });
    // Here a 503 counts as absent as well, which the other optional reads treat as a failure.
    return lerOpcional<IndicesMensais>(QStringLiteral("indices-mensais"), consulta, { 404, 405, 503 });
}

// ---- writes ----

TarefaServico<Vazio> ApiCarteiraService::adicionar(const Cadastro& cadastro)
{
    // An exchange asset already in the portfolio is what the user wanted.
    const bool bolsa = cadastro.tipo == TipoCadastro::bolsa;
    // Only the flag is captured: the cadastro is a reference that may be gone by the time the
    // answer comes.
    return escrever("POST", QStringLiteral("carteira-ativo"), cadastro.corpo())
        .depois([bolsa](const Resultado<Vazio, FalhaServico>& r) -> Resultado<Vazio, FalhaServico> {
            // For any other kind of asset a 409 remains a failure, and so does every other status
            // for an exchange asset.
            if (!r && bolsa && r.erro().ehStatus({ 409 }))
                return Vazio {};
            return r;
        });
}

TarefaServico<Vazio> ApiCarteiraService::editar(const EdicaoCadastro& edicao)
{
    return escrever("PATCH", QStringLiteral("carteira-ativo"), edicao.corpo());
}

TarefaServico<Vazio> ApiCarteiraService::registrar(const Movimento& movimento)
{
    return escrever("POST", QStringLiteral("carteira-aporte"), movimento.corpo());
}

TarefaServico<Vazio> ApiCarteiraService::removerAtivo(const QString& ticker)
{
    // The DELETE requests for assets and entries name their target in a JSON body, not in the
    // query.
    return escrever("DELETE", QStringLiteral("carteira-ativo"),
        QJsonObject { { QStringLiteral("ticker"), tickerEnviado(ticker) } });
}

TarefaServico<Vazio> ApiCarteiraService::editar(const Lancamento& lancamento, const QString& ticker)
{
    return escrever(
        "PATCH", QStringLiteral("carteira-lancamentos"), corpoEdicaoLancamento(lancamento, ticker));
}

TarefaServico<Vazio> ApiCarteiraService::excluir(const Lancamento& lancamento, const QString& ticker)
{
    return escrever("DELETE", QStringLiteral("carteira-lancamentos"),
        QJsonObject {
            { QStringLiteral("id"), lancamento.id }, { QStringLiteral("ticker"), tickerEnviado(ticker) } });
}

TarefaServico<Vazio> ApiCarteiraService::ajustarEvento(const QString& ticker, double fator)
{
    // The factor has no range check here; an infinite or NaN one is stopped in enviar before
    // anything is sent.
    return escrever("POST", QStringLiteral("carteira-ajustar-evento"),
        QJsonObject {
            { QStringLiteral("ticker"), tickerEnviado(ticker) }, { QStringLiteral("fator"), fator } });
}

TarefaServico<PerfilConta> ApiCarteiraService::salvarPerfil(
    const QString& nome, const QString& emailContato, const QString& telefone)
{
    // Some servers answer a saved profile with no body: the form's values
    // then stand for it.
    PerfilConta dado;
    dado.nome = nome;
    dado.email_contato = emailContato;
    dado.telefone = telefone;
    return enviar(m_nucleo,
        Pedido { QStringLiteral("perfil"), "PATCH", {}, corpoPerfil(nome, emailContato, telefone),
            tempoPadrao, {} })
        .depois([dado](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<PerfilConta, FalhaServico> {
            if (!r)
                return falha(r.erro());
            // Any answer that does not decode as a profile gives way to the form's values, not
            // only an empty one. The request has already succeeded, so the user must not be told
            // that saving failed.
            return Json::decodificar<PerfilConta>(r.valor()).valorOu(dado);
        });
}

TarefaServico<PerfilConta> ApiCarteiraService::completarPerfil(
    const std::optional<QString>& nome, const std::optional<QString>& emailContato)
{
    return enviar(m_nucleo,
        Pedido {
            QStringLiteral("perfil"), "PATCH", {}, corpoPerfilParcial(nome, emailContato), tempoPadrao, {} })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<PerfilConta, FalhaServico> {
            if (!r)
                return falha(r.erro());
            // Here the answer has to decode: the call knows at most a name and an e-mail, too
            // little to stand in for the whole profile as salvarPerfil does.
            return decodificado<PerfilConta>(r.valor());
        });
}

TarefaServico<Vazio> ApiCarteiraService::marcarLidas(const QStringList& ids)
{
    // Nothing to mark is already done, so no request is made and no session is needed.
    if (ids.isEmpty())
        return servicoPronto<Vazio>(Vazio {});
    return escrever("PATCH", QStringLiteral("news-notificacoes"),
        QJsonObject { { QStringLiteral("ids"), QJsonArray::fromStringList(ids) } });
}

TarefaServico<Vazio> ApiCarteiraService::enviarContato(AssuntoContato assunto, const QString& mensagem)
{
    return escrever("POST", QStringLiteral("contato"), corpoContato(assunto, mensagem));
}

TarefaServico<QStringList> ApiCarteiraService::excluirConta()
{
    // Success carries the names the server lists under tabelas_falhas; an empty list means it
    // named none. A refused deletion is a failure, not a list.
    return enviar(
        m_nucleo, Pedido { QStringLiteral("account-delete"), "DELETE", {}, std::nullopt, tempoPadrao, {} })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<QStringList, FalhaServico> {
            if (!r)
                return falha(r.erro());
            // The answer only informs: whatever it holds, the deletion happened.
            const auto valor = Json::analisar(r.valor());
            if (!valor || !valor->isObject())
                return QStringList();
            const QJsonValue falhas = valor->toObject().value(QLatin1String("tabelas_falhas"));
            if (falhas.isUndefined() || falhas.isNull())
                return QStringList();
            // A list of data left behind that cannot be read is no all-clear:
            // what the server wrote stands for it.
            auto lista = Json::ler<QList<QString>>(falhas);
            if (!lista)
                return QStringList { QString::fromUtf8(
                    QJsonDocument(QJsonArray { falhas }).toJson(QJsonDocument::Compact).chopped(1).mid(1)) };
            return QStringList(lista.valor());
        });
}

TarefaServico<ResultadoImportacao> ApiCarteiraService::importar(
    const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade, bool confirmar)
{
    // Checked before the body is built, so an unconfirmed import never gets as far as the network.
    if (!confirmar)
        return servicoPronto<ResultadoImportacao>(falha(ErroImportacao(ErroImportacao::semConfirmacao)));
    // The last argument is what separates the two import calls: false here, where the import is
    // carried out, and true in previaImportacao, where only a plan is wanted. Both go to the same
    // address, so mixing them up would turn a preview into an import.
    auto corpo = CorpoImportacao::montar(extrato.dados, extrato.tipo, modo, quantidade, false);
    if (!corpo)
        return servicoPronto<ResultadoImportacao>(falha(corpo.erro()));
    return enviar(m_nucleo,
        Pedido {
            QStringLiteral("carteira-import"), "POST", {}, corpo.valor(), tempoImportacao, erroImportacao })
        .depois(
            [](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<ResultadoImportacao, FalhaServico> {
                if (!r)
                    return falha(r.erro());
                return decodificado<ResultadoImportacao>(r.valor());
            });
}

TarefaServico<std::optional<PlanoImportacao>> ApiCarteiraService::previaImportacao(
    const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade)
{
    using R = Resultado<std::optional<PlanoImportacao>, FalhaServico>;
    auto corpo = CorpoImportacao::montar(extrato.dados, extrato.tipo, modo, quantidade, true);
    if (!corpo)
        return servicoPronto<std::optional<PlanoImportacao>>(falha(corpo.erro()));
    // Differs from importar in its time limit too; the shared error mapping is what makes the test
    // for a 400 further down possible.
    return enviar(m_nucleo,
        Pedido { QStringLiteral("carteira-import"), "POST", {}, corpo.valor(), tempoPlano, erroImportacao })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> R {
            if (r) {
                // A plan this version cannot read: the local plan stands in.
                auto plano = Json::decodificar<PlanoImportacao>(r.valor());
                if (!plano)
                    return std::optional<PlanoImportacao>();
                return std::optional<PlanoImportacao>(std::move(plano).valor());
            }
            // A server that refuses to plan (400) leaves the plan to this machine.
            const ErroImportacao* e = r.erro().importacao();
            // Every part of the test is needed: an import error, of the servidor case, with
            // exactly status 400. A timeout, a missing session or a 500 stays a failure and does
            // not quietly fall back to the local plan.
            if (e && e->caso() == ErroImportacao::servidor && e->api() && e->api()->status() == 400)
                return std::optional<PlanoImportacao>();
            return falha(r.erro());
        });
}

TarefaServico<std::optional<qint64>> ApiCarteiraService::marcarAvisosVistos(
    const std::optional<QStringList>& ids)
{
    using R = Resultado<std::optional<qint64>, FalhaServico>;
    if (ids && ids->isEmpty())
        return servicoPronto<std::optional<qint64>>(std::optional<qint64>());
    const QJsonObject corpo = ids
        ? QJsonObject { { QStringLiteral("ids"), QJsonArray::fromStringList(*ids) } }
        : QJsonObject { { QStringLiteral("todos"), true } };
    return enviar(m_nucleo, Pedido { QStringLiteral("avisos-visto"), "POST", {}, corpo, tempoPadrao, {} })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> R {
            if (!r)
                return falha(r.erro());
            // The count only informs: an answer without it is no failure.
            const auto valor = Json::analisar(r.valor());
            if (!valor || !valor->isObject())
                return std::optional<qint64>();
            return std::optional<qint64>(Json::inteiro(valor->toObject().value(QLatin1String("nao_vistos"))));
        });
}

TarefaServico<PrefNotificacoes> ApiCarteiraService::salvarPreferenciasNotificacao(
    const QMap<PrefNotificacoes::Chave, bool>& mudancas)
{
    // The answer to the PUT is read as the preferences now in force, so the caller need not ask
    // for them again.
    return lerPreferencias(enviar(m_nucleo,
        Pedido { QStringLiteral("notificacoes-preferencias"), "PUT", {}, PrefNotificacoes::corpo(mudancas),
            tempoPadrao, {} }));
}

TarefaServico<MetasCarteira> ApiCarteiraService::salvarMetas(const MudancaPatrimonio& patrimonio,
    const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda)
{
    return enviar(m_nucleo,
        Pedido { QStringLiteral("carteira-metas"), "PUT", {}, corpoMetas(patrimonio, alocacao, renda),
            tempoPadrao, {} })
        .depois([](const Resultado<QByteArray, FalhaServico>& r) -> Resultado<MetasCarteira, FalhaServico> {
            if (!r)
                return falha(r.erro());
            // The saved goals come from the server's answer, not from the arguments, which may
            // hold only some of them. An answer that does not decode is a failure.
            return decodificado<MetasCarteira>(r.valor());
        });
}

// ---- bodies and queries ----

QString ApiCarteiraService::tickerEnviado(const QString& ticker)
{
    // Tickers are sent in capitals, "abcd3" as "ABCD3", whether they go in a query or a body built
    // here.
    return ticker.toUpper();
}

QJsonObject ApiCarteiraService::corpoEdicaoLancamento(const Lancamento& lancamento, const QString& ticker)
{
    // Sends the entry's editable fields together, changed or not. A missing note goes out as an
    // empty text and not as an absent field.
    return QJsonObject {
        { QStringLiteral("id"), lancamento.id },
        { QStringLiteral("ticker"), tickerEnviado(ticker) },
        { QStringLiteral("qtd"), lancamento.qtd },
        { QStringLiteral("preco"), lancamento.preco },
        { QStringLiteral("data"), lancamento.data },
        { QStringLiteral("observacao"), lancamento.observacao.value_or(QString()) },
    };
}

QJsonObject ApiCarteiraService::corpoPerfil(
    const QString& nome, const QString& emailContato, const QString& telefone)
{
    // The phone is always in the body, even when empty, so clearing it in the form reaches the
    // server. Name and e-mail are left out when blank, and otherwise go exactly as typed, outer
    // spaces included.
    QJsonObject o { { QStringLiteral("telefone"), soNumeros(telefone) } };
    if (!emBranco(nome))
        o.insert(QStringLiteral("nome"), nome);
    if (!emBranco(emailContato))
        o.insert(QStringLiteral("email_contato"), emailContato);
    return o;
}

QJsonObject ApiCarteiraService::corpoPerfilParcial(
    const std::optional<QString>& nome, const std::optional<QString>& emailContato)
{
    // Unlike corpoPerfil this goes by presence, not content: an empty text that is given is sent,
    // and the phone never appears, so it is not overwritten.
    QJsonObject o;
    if (nome)
        o.insert(QStringLiteral("nome"), *nome);
    if (emailContato)
        o.insert(QStringLiteral("email_contato"), *emailContato);
    return o;
}

QJsonObject ApiCarteiraService::corpoContato(AssuntoContato assunto, const QString& mensagem)
{
    // trimmed also drops line breaks at both ends of the message; those inside it stay.
    return QJsonObject {
        { QStringLiteral("assunto"), assunto.rawValue() },
        { QStringLiteral("mensagem"), mensagem.trimmed() },
    };
}

QJsonObject ApiCarteiraService::corpoMetas(const MudancaPatrimonio& patrimonio,
    const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda)
{
    QJsonObject o;
    // Each goal has three outcomes: manter leaves the key out, a value sends the number, and a
    // change without a value sends null.
    if (patrimonio.caso() != MudancaPatrimonio::Caso::manter)
        o.insert(QStringLiteral("patrimonio"), valorDaMudanca(patrimonio));
    if (renda.caso() != MudancaPatrimonio::Caso::manter)
        o.insert(QStringLiteral("renda_mensal"), valorDaMudanca(renda));
    // An allocation that is not given leaves the key out, while an empty map is sent as {}, so the
    // two stay distinct for the server.
    if (alocacao) {
        QJsonObject mapa;
        for (auto it = alocacao->cbegin(); it != alocacao->cend(); ++it)
            mapa.insert(it.key(), it.value());
        o.insert(QStringLiteral("alocacao"), mapa);
    }
    return o;
}

// No amount, zero, a negative one, NaN or infinity all give an empty query. The test is written as
// !(x > 0) because NaN fails every comparison and is caught that way.
ApiCarteiraService::Itens ApiCarteiraService::consultaAporte(std::optional<double> aporte)
{
    // Infinity would go out as the text "inf": no amount at all is asked instead.
    if (!aporte || !(*aporte > 0) || !std::isfinite(*aporte))
        return {};
    // Rounded to cents first, so the choice of format sees the final amount: 99.999 becomes 100
    // and is sent as "100", while 1234.5 is sent as "1234.50".
    const double centavos = std::round(*aporte * 100) / 100;
    const QString texto = centavos == std::round(centavos) ? QString::number(centavos, 'f', 0)
                                                           : QString::asprintf("%.2f", centavos);
    return { { QStringLiteral("aporte"), texto } };
}

ApiCarteiraService::Itens ApiCarteiraService::consultaEvolucao(PeriodoEvolucao periodo, TipoEvolucao tipo)
{
    return { { QStringLiteral("periodo"), periodo.rawValue() }, { QStringLiteral("tipo"), tipo.rawValue() } };
}
