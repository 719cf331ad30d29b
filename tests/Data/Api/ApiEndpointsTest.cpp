/*
 * Drives the service object `api` through table-driven tests against a test server that records
 * what it receives. A test scripts an answer for a method and path, runs an operation to its end
 * with `esperar`, then compares the recorded request and the decoded result. The first table
 * covers the plain success path, one request per row; the later tests cover refusals read as
 * absence, unreadable answers, and checks that stop an import before it is sent. The server, the
 * client-side recorder `espiao` and the account `conta` come from the fixture, so an answer must
 * be scripted before the call that needs it.
 */
#include "FixturaApi.h"

#include <functional>
#include <vector>

namespace {

using Itens = QList<std::pair<QString, QString>>;
using Operacao = std::function<Resultado<Vazio, FalhaServico>(ApiCarteiraService&)>;

// Runs an operation to its end, checks its value with `checar` and keeps
// only success or failure.
template <class T, class C> Resultado<Vazio, FalhaServico> conferir(const TarefaServico<T>& t, C checar)
{
    const auto r = esperar(t);
    // A failed operation leaves here with its error, so `checar` never sees a missing value. The
    // table loop then reports the error through its own assertion.
    if (!r)
        return falha(r.erro());
    // An ASSERT inside `checar` returns only from that lambda. The failure is recorded, but this
    // function still returns success, so the request checks that follow in the table loop run as
    // well.
    checar(r.valor());
    return Vazio {};
}

// For rows where decoding without an error is proof enough. It passes a check that does nothing,
// so both forms share the same error path.
template <class T> Resultado<Vazio, FalhaServico> conferir(const TarefaServico<T>& t)
{
    return conferir(t, [](const T&) {});
}

// A fixed clock keeps the dates derived by the forms repeatable. The fixed income row expects a
// maturity of 2028-03-10, two years after this day, so changing it means changing that row too.
const QDateTime agoraFormulario(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The ticker is lower case on purpose: the expected body holds "PETR4", which shows that the
// conversion happens on the way out. That body has no other key, so the fields left unset here
// must not be sent.
Cadastro cadastroBolsa()
{
    Cadastro c(agoraFormulario);
    c.tipo = TipoCadastro::bolsa;
    c.ticker = QStringLiteral("petr4");
    return c;
}

// Fills the form with text, as a user would type it. The expected body holds the numbers 110 and
// 1000, a quantity of 1, and the type CDB and index CDI, which are not set here and so come from
// the form's defaults.
Cadastro cadastroRendaFixa()
{
    Cadastro c(agoraFormulario);
    c.tipo = TipoCadastro::rendaFixa;
    c.rfEmissor = QStringLiteral("Banco Inter");
    c.rfTaxa = QStringLiteral("110");
    c.rfValor = QStringLiteral("1000");
    return c;
}

// Leaves out everything but ticker and class, so the PATCH row shows how blanks are sent: a rate
// of 0, a price of 0, a null maturity and empty strings for name and issuer.
EdicaoCadastro edicao()
{
    Ativo a;
    a.ticker = QStringLiteral("CDB-INTER");
    a.classe = QStringLiteral("Renda Fixa");
    return EdicaoCadastro(a, agoraFormulario);
}

// The figures agree with each other: 3 units at 20.5 make 61.5. The edit row expects neither the
// total nor the type in its body, and the empty last field goes out as an empty "observacao".
Lancamento lancamento()
{
    return Lancamento { QStringLiteral("l1"), QStringLiteral("compra"), 3, 20.5, 61.5,
        QStringLiteral("2026-01-05"), std::nullopt };
}

// Both import rows expect exactly these bytes in base64: 28 bytes become 40 characters, the last
// two being padding. Changing this text means changing the two encoded strings as well.
const QByteArray csv = "ticker;qtd;pm\nPETR4;10;20,5\n";

// Builds a list of pairs rather than a map, so the comparison with the recorded query also checks
// the order of the parameters and would notice a repeated one.
Itens q(std::initializer_list<std::pair<const char*, const char*>> itens)
{
    Itens saida;
    for (const auto& [nome, valor] : itens)
        saida.append({ QString::fromUtf8(nome), QString::fromUtf8(valor) });
    return saida;
}

// A statement as the import sheet hands it over (the service sends the bytes
// and reads nothing of the preview).
ExtratoLido extratoDe(const QByteArray& dados, TipoArquivoImportacao tipo = TipoArquivoImportacao::csv)
{
    return ExtratoLido { dados, tipo, {} };
}

// Adds a ready CSV statement to the API fixture. It is constant, so a test that needs other bytes
// or another file type builds its own with `extratoDe`.
class ApiEndpointsTest : public FixturaApi {
protected:
    const ExtratoLido extrato = extratoDe(csv);
};

// One row describes one call: what to run, the request it must produce, the answer to give and the
// timeout to expect. A new operation needs only a new row, since the loop at the end does the
// comparing for all of them.
TEST_F(ApiEndpointsTest, EveryOperationSendsItsRequestAndReadsItsAnswer)
{
    struct Linha {
        const char* nome;
        // Operations return tasks of different types. Wrapping them in `conferir` reduces them to
        // one signature, which is what lets them share a table.
        Operacao rodar;
        QByteArray metodo;
        const char* caminho; // under /api/
        // Compared in order. An empty list means that the request must carry no query at all.
        Itens consulta;
        // Empty means that the request must have neither a body nor a content type, which is
        // stricter than an empty JSON object.
        std::optional<QJsonObject> corpo;
        RespostaTeste resposta;
        // The usual limit. Two rows override it: 90 seconds for the import and 60 for its preview.
        int segundos = 30;
    };
    // The `::` is needed. Without it the name would refer to the lambda being declared here, not
    // to the fixture's helper.
    auto json = [](const char* texto) { return ::json(texto).toObject(); };
    auto ok = [](const char* corpo) { return RespostaTeste::json(200, corpo); };
    // An answer with no content. Rows that use it show that the write succeeds without anything to
    // decode.
    const RespostaTeste vazia = RespostaTeste::json(204, "");

    // A page beyond the first and a scope are set so that they appear in the query. The plain news
    // row, called without a filter, expects just the limit.
    FiltroNoticias filtro;
    filtro.escopo = FiltroNoticias::Escopo::mercado;
    filtro.ticker = QStringLiteral("VALE3");
    filtro.pagina = 3;

    // A lambda can't capture a member by name, so the statement is copied to a local first. The
    // import rows then hold their own copies.
    const ExtratoLido extratoCsv = extrato;

    const std::vector<Linha> linhas = {
        { "carteira",
            [](auto& a) {
                // Counting the assets shows that the answer was decoded into the record, not just
                // accepted for its status.
                return conferir(
                    a.carteira(), [](const CarteiraResposta& c) { EXPECT_EQ(c.ativos.size(), 1); });
            },
            "GET", "carteira-get", {}, {}, ok(R"({"ativos":[{"ticker":"PETR4"}]})") },
        { "proventos", [](auto& a) { return conferir(a.proventos()); }, "GET", "proventos-eventos", {}, {},
            ok(R"({"eventos":[]})") },
        { "noticias", [](auto& a) { return conferir(a.noticias()); }, "GET", "news-feed",
            q({ { "limit", "20" } }), {}, ok(R"({"artigos":[]})") },
        { "adicionar", [](auto& a) { return conferir(a.adicionar(cadastroBolsa())); }, "POST",
            "carteira-ativo", {}, json(R"({"ticker":"PETR4"})"), ok(R"({"ok":true})") },
        { "adicionar renda fixa", [](auto& a) { return conferir(a.adicionar(cadastroRendaFixa())); }, "POST",
            "carteira-ativo", {},
            json(R"({"ticker":"CDB-BANCO-INTER-MAR2","nome":"CDB — Banco Inter","classe":"Renda Fixa",
                     "rf_tipo":"CDB","rf_emissor":"Banco Inter","rf_indexador":"CDI","rf_taxa":110,
                     "qtd":1,"pm":1000,"rf_vencimento":"2028-03-10"})"),
            ok(R"({"ok":true})") },
        { "editar", [](auto& a) { return conferir(a.editar(edicao())); }, "PATCH", "carteira-ativo", {},
            json(R"({"ticker":"CDB-INTER","nome":"","rf_tipo":"CDB","rf_emissor":"","rf_indexador":"CDI",
                     "rf_taxa":0,"rf_vencimento":null,"pm":0})"),
            vazia },
        { "registrar",
            [](auto& a) {
                // The time is 01:00 UTC on 10 March but the expected date is 9 March, so the day
                // is not the UTC one. In a zone three hours behind, for example, it is still 22:00
                // on the day before.
                return conferir(a.registrar(Movimento { QStringLiteral("petr4"), Movimento::Tipo::venda, 10,
                    12.5, QDateTime(QDate(2026, 3, 10), QTime(1, 0), Qt::UTC) }));
            },
            "POST", "carteira-aporte", {},
            json(R"({"ticker":"PETR4","tipo":"venda","qtd":10,"preco":12.5,"data":"2026-03-09"})"), vazia },
        { "removerAtivo", [](auto& a) { return conferir(a.removerAtivo(QStringLiteral("itsa4"))); }, "DELETE",
            "carteira-ativo", {}, json(R"({"ticker":"ITSA4"})"), vazia },
        { "lancamentos", [](auto& a) { return conferir(a.lancamentos(QStringLiteral("bbas3"))); }, "GET",
            "carteira-lancamentos", q({ { "ticker", "BBAS3" } }), {}, ok(R"({"lancamentos":[]})") },
        { "editar lancamento",
            [](auto& a) { return conferir(a.editar(lancamento(), QStringLiteral("petr4"))); }, "PATCH",
            "carteira-lancamentos", {},
            json(R"({"id":"l1","ticker":"PETR4","qtd":3,"preco":20.5,"data":"2026-01-05","observacao":""})"),
            vazia },
        { "excluir", [](auto& a) { return conferir(a.excluir(lancamento(), QStringLiteral("petr4"))); },
            "DELETE", "carteira-lancamentos", {}, json(R"({"id":"l1","ticker":"PETR4"})"), vazia },
        { "todosLancamentos",
            [](auto& a) {
                // Limit and offset are passed in that order. The next offset, 150, is read from
                // the answer's "proximo_offset", and the flag next to it says that more entries
                // follow.
                return conferir(a.todosLancamentos(50, 100), [](const TodosLancamentosResposta& r) {
                    EXPECT_TRUE(r.temMais);
                    EXPECT_EQ(r.proximoOffset, 150);
                });
            },
            "GET", "carteira-lancamentos", q({ { "todos", "1" }, { "limit", "50" }, { "offset", "100" } }),
            {}, ok(R"({"lancamentos":[],"tem_mais":true,"proximo_offset":150})") },
        { "ajustarEvento", [](auto& a) { return conferir(a.ajustarEvento(QStringLiteral("mglu3"), 0.1)); },
            "POST", "carteira-ajustar-evento", {}, json(R"({"ticker":"MGLU3","fator":0.1})"), vazia },
        { "serie", [](auto& a) { return conferir(a.serie(QStringLiteral("petr4"), QStringLiteral("1y"))); },
            "GET", "cotacoes-serie", q({ { "ticker", "PETR4" }, { "range", "1y" } }), {},
            ok(R"({"serie":[]})") },
        { "tickers",
            [](auto& a) {
                // The space inside the search text must arrive unchanged, so the text is neither
                // split nor trimmed in the middle.
                return conferir(a.tickers(QStringLiteral("pe tr")), [](const QList<TickerSugestao>& l) {
                    // Stops the lambda here when the list is empty, because `first()` may not be
                    // called on an empty list.
                    ASSERT_EQ(l.size(), 1);
                    EXPECT_EQ(l.first().ticker, QStringLiteral("PETR4"));
                });
            },
            "GET", "tickers-list", q({ { "search", "pe tr" } }), {},
            ok(R"({"stocks":[{"ticker":"PETR4"}]})") },
        { "evolucao",
            [](auto& a) { return conferir(a.evolucao(PeriodoEvolucao::vinteQuatro, TipoEvolucao::todos)); },
            "GET", "evolucao-patrimonio", q({ { "periodo", "24m" }, { "tipo", "todos" } }), {},
            ok(R"({"serie":[]})") },
        { "topMovimentos", [](auto& a) { return conferir(a.topMovimentos()); }, "GET", "top-movimentos", {},
            {}, ok(R"({"tickers":[]})") },
        { "perfil",
            [](auto& a) {
                return conferir(
                    a.perfil(), [](const PerfilConta& p) { EXPECT_EQ(p.plano, QStringLiteral("pro")); });
            },
            "GET", "perfil", {}, {}, ok(R"({"plano":"pro"})") },
        { "salvarPerfil",
            [](auto& a) {
                // The name keeps its outer spaces in the body, while the phone is reduced to its
                // digits: "+55 (11) 9 8765-4321" becomes "5511987654321". The returned profile is
                // the server's, shown by a login address that the form never had.
                return conferir(a.salvarPerfil(QStringLiteral(" Ana "), QStringLiteral("ana@x.com"),
                                    QStringLiteral("+55 (11) 9 8765-4321")),
                    [](const PerfilConta& p) { EXPECT_EQ(p.email_login, QStringLiteral("ana@login")); });
            },
            "PATCH", "perfil", {},
            json(R"({"nome":" Ana ","email_contato":"ana@x.com","telefone":"5511987654321"})"),
            ok(R"({"nome":"Ana","email_login":"ana@login"})") },
        { "completarPerfil",
            [](auto& a) { return conferir(a.completarPerfil(std::nullopt, QStringLiteral("a@b.c"))); },
            "PATCH", "perfil", {}, json(R"({"email_contato":"a@b.c"})"), ok("{}") },
        { "noticias com filtro", [filtro](auto& a) { return conferir(a.noticias(filtro)); }, "GET",
            "news-feed",
            q({ { "limit", "20" }, { "page", "3" }, { "escopo", "mercado" }, { "ticker", "VALE3" } }), {},
            ok(R"({"artigos":[],"total":0})") },
        { "noticiasResumo",
            [](auto& a) {
                // The number of days is capped: 45 goes out as 30. A 200 answer with the body
                // "null" is a success with an empty optional, not a decoding failure.
                return conferir(a.noticiasResumo(45),
                    [](const std::optional<NoticiasResumo>& r) { EXPECT_FALSE(r.has_value()); });
            },
            "GET", "noticias-resumo", q({ { "dias", "30" } }), {}, ok("null") },
        { "noticiasResumo minimo",
            [](auto& a) {
                // The lower end of the same range: 0 is raised to 1. Here the answer is an object,
                // so the optional holds a value.
                return conferir(a.noticiasResumo(0),
                    [](const std::optional<NoticiasResumo>& r) { EXPECT_TRUE(r.has_value()); });
            },
            "GET", "noticias-resumo", q({ { "dias", "1" } }), {}, ok(R"({"total":2})") },
        { "notificacoesNaoLidas",
            [](auto& a) {
                return conferir(
                    a.notificacoesNaoLidas(), [](const QList<NotificacoesResposta::Notificacao>& l) {
                        ASSERT_EQ(l.size(), 1);
                        // The server sends the id as the number 7, and it is kept as text. This
                        // lets ids be compared and sent back as strings, as the next row does.
                        EXPECT_EQ(l.first().id.texto, QStringLiteral("7"));
                    });
            },
            "GET", "news-notificacoes", {}, {}, ok(R"({"notificacoes":[{"id":7}]})") },
        { "marcarLidas",
            [](auto& a) {
                return conferir(a.marcarLidas({ QStringLiteral("a"), QStringLiteral("b") }));
            },
            "PATCH", "news-notificacoes", {}, json(R"({"ids":["a","b"]})"), vazia },
        { "enviarContato",
            [](auto& a) {
                // Whitespace is cut at both ends, line breaks and tabs included, but the blank
                // line between the two words is part of the message and stays.
                return conferir(
                    a.enviarContato(AssuntoContato::sugestao, QStringLiteral("\n \tOi\n\nTchau \r\n")));
            },
            "POST", "contato", {}, json(R"({"assunto":"Sugestão","mensagem":"Oi\n\nTchau"})"),
            ok(R"({"ok":true})") },
        { "excluirConta",
            [](auto& a) {
                // A table that could not be cleared does not make the deletion fail. Its name is
                // returned in a successful result, so the caller has to look at the list.
                return conferir(a.excluirConta(),
                    [](const QStringList& l) { EXPECT_EQ(l, QStringList { QStringLiteral("metas") }); });
            },
            "DELETE", "account-delete", {}, {}, ok(R"({"tabelas_falhas":["metas"]})") },
        { "importar",
            [extratoCsv](auto& a) {
                // The last argument is the user's confirmation and is sent as "confirm". The
                // quantity mode `definir` is written out in the body, unlike `somar` in the next
                // row.
                return conferir(a.importar(extratoCsv, ModoImportacao::merge, QuantidadeImportacao::definir, true),
                    [](const ResultadoImportacao& r) { EXPECT_EQ(r.imported, 1); });
            },
            "POST", "carteira-import", {},
            json(R"({"file_type":"csv","file_base64":"dGlja2VyO3F0ZDtwbQpQRVRSNDsxMDsyMCw1Cg==",
                     "mode":"merge","confirm":true,"quantidade":"definir"})"),
            ok(R"({"imported":1})"), 90 },
        { "previaImportacao",
            [extratoCsv](auto& a) {
                // The preview goes to the same path as the import, told apart by "previa" in place
                // of "confirm". With `somar` the expected body has no "quantidade" key.
                return conferir(a.previaImportacao(extratoCsv, ModoImportacao::replace, QuantidadeImportacao::somar),
                    [](const std::optional<PlanoImportacao>& p) {
                        ASSERT_TRUE(p.has_value());
                        // Marks the plan as the server's own. An empty optional would mean instead
                        // that the server could not give one.
                        EXPECT_TRUE(p->doServidor);
                        EXPECT_EQ(p->itens.size(), 1);
                    });
            },
            "POST", "carteira-import", {},
            json(R"({"file_type":"csv","file_base64":"dGlja2VyO3F0ZDtwbQpQRVRSNDsxMDsyMCw1Cg==",
                     "mode":"replace","previa":true})"),
            ok(R"({"previa":true,"itens":[{"ticker":"PETR4","efeito":"novo"}]})"), 60 },
        { "avisos",
            [](auto& a) {
                return conferir(a.avisos(25), [](const std::optional<AvisosResposta>& r) {
                    ASSERT_TRUE(r.has_value());
                    EXPECT_EQ(r->nao_vistos, 4);
                });
            },
            "GET", "avisos", q({ { "limite", "25" } }), {}, ok(R"({"avisos":[],"nao_vistos":4})") },
        { "marcarAvisosVistos",
            [](auto& a) {
                // A list sends just those ids and returns the new unseen count from the answer.
                return conferir(a.marcarAvisosVistos(QStringList { QStringLiteral("x1") }),
                    [](const std::optional<qint64>& n) { EXPECT_EQ(n, 3); });
            },
            "POST", "avisos-visto", {}, json(R"({"ids":["x1"]})"), ok(R"({"nao_vistos":3})") },
        { "marcarAvisosVistos todos",
            [](auto& a) {
                return conferir(a.marcarAvisosVistos(std::nullopt),
                    [](const std::optional<qint64>& n) { EXPECT_EQ(n, 0); });
            },
            "POST", "avisos-visto", {}, json(R"({"todos":true})"), ok(R"({"nao_vistos":0})") },
        { "preferenciasNotificacao",
            [](auto& a) {
                return conferir(a.preferenciasNotificacao(), [](const PrefNotificacoes& p) {
                    EXPECT_TRUE(p.valor(PrefNotificacoes::Chave::data_com));
                });
            },
            "GET", "notificacoes-preferencias", {}, {}, ok(R"({"data_com":true})") },
        { "salvarPreferenciasNotificacao",
            [](auto& a) {
                // Only the changed preference is sent, so the others keep their stored values. The
                // answer names two keys, and that is why two preferences count as available.
                return conferir(
                    a.salvarPreferenciasNotificacao({ { PrefNotificacoes::Chave::noticias, false } }),
                    [](const PrefNotificacoes& p) {
                        EXPECT_FALSE(p.valor(PrefNotificacoes::Chave::noticias));
                        EXPECT_EQ(p.disponiveis.size(), 2);
                    });
            },
            "PUT", "notificacoes-preferencias", {}, json(R"({"noticias":false})"),
            ok(R"({"noticias":false,"meta":true})") },
        { "metas", [](auto& a) { return conferir(a.metas()); }, "GET", "carteira-metas", {}, {}, ok("{}") },
        { "salvarMetas",
            [](auto& a) {
                // An absent allocation and the omitted monthly income leave no trace in the body.
                // Only the field that is being changed is sent.
                return conferir(a.salvarMetas(MudancaPatrimonio::definir(500000), std::nullopt),
                    [](const MetasCarteira& m) { EXPECT_EQ(m.patrimonio, 500000); });
            },
            "PUT", "carteira-metas", {}, json(R"({"patrimonio":500000})"), ok(R"({"patrimonio":500000})") },
        { "salvarMetas completo",
            [](auto& a) {
                // Removing a goal sends an explicit null, which differs from leaving the key out.
                // The allocation becomes an object keyed by class name, accents included.
                return conferir(a.salvarMetas(MudancaPatrimonio::remover(),
                    QMap<QString, qint64> { { QStringLiteral("Ações"), 60 }, { QStringLiteral("FIIs"), 40 } },
                    MudancaPatrimonio::definir(3000)));
            },
            "PUT", "carteira-metas", {},
            json(R"({"patrimonio":null,"renda_mensal":3000,"alocacao":{"Ações":60,"FIIs":40}})"), ok("{}") },
        { "composicao", [](auto& a) { return conferir(a.composicao(1500.5)); }, "GET", "carteira-composicao",
            q({ { "aporte", "1500.50" } }), {}, ok(R"({"patrimonio":10})") },
        { "composicao sem aporte", [](auto& a) { return conferir(a.composicao(std::nullopt)); }, "GET",
            "carteira-composicao", {}, {}, ok("null") },
        { "indicesMensais",
            [](auto& a) {
                // The month is padded to two digits: year 2025 and month 3 give "2025-03".
                return conferir(a.indicesMensais(Rentabilidade::ChaveMes { 2025, 3 }));
            },
            "GET", "indices-mensais", q({ { "desde", "2025-03" } }), {}, ok(R"({"cdi":{"2025-03":1.0}})") },
        { "indicesMensais tudo", [](auto& a) { return conferir(a.indicesMensais(std::nullopt)); }, "GET",
            "indices-mensais", {}, {}, ok("{}") },
    };

    for (const Linha& l : linhas) {
        // Names the row in failure messages, since the assertions below share the same lines for
        // the whole table.
        SCOPED_TRACE(l.nome);
        const QString caminho = u"/api/" + QString::fromLatin1(l.caminho);
        servidor.responder(l.metodo, caminho, l.resposta);
        // The server keeps recording across rows, so the requests of this one are counted from
        // here.
        const qsizetype antes = servidor.pedidos().size();
        const auto r = l.rodar(*api);
        ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();
        // Exactly one request: more would mean a retry or a token refresh. It also guarantees that
        // the last recorded request belongs to this row.
        ASSERT_EQ(servidor.pedidos().size(), antes + 1);
        const PedidoGravado& p = servidor.pedidos().last();
        EXPECT_EQ(p.metodo, l.metodo);
        EXPECT_EQ(p.caminho, caminho);
        EXPECT_EQ(p.consulta, l.consulta);
        EXPECT_TRUE(portador(p.cabecalho("authorization"), "acesso-1"));
        if (l.corpo) {
            // Both sides are compared as parsed JSON, so key order and spacing don't matter, but a
            // missing or an extra key does.
            EXPECT_EQ(corpoJson(p.corpo), QJsonValue(*l.corpo));
            EXPECT_EQ(p.cabecalho("content-type"), "application/json");
        } else {
            EXPECT_TRUE(p.corpo.isEmpty());
            EXPECT_FALSE(p.temCabecalho("content-type"));
        }
        // The timeout is a setting of the client and can't be seen in the request the server
        // records. It is read from the recorder on the client side instead.
        EXPECT_EQ(espiao.pedidos().last().tempo, std::chrono::milliseconds(l.segundos * 1000));
    }
    EXPECT_TRUE(api->gravaNoServidor());
}

// For these four reads some refusals mean that the server has nothing to offer, and they give a
// successful empty optional. Other statuses stay errors, so the caller can still tell a broken
// server from an absent answer.
TEST_F(ApiEndpointsTest, SomeRefusalsMeanTheServiceHasNoSuchAnswer)
{
    struct Linha {
        const char* nome;
        QString caminho;
        std::function<Resultado<bool, FalhaServico>(ApiCarteiraService&)> presente;
        // Statuses that count as absence for this read. The loop expects the remaining ones to
        // fail.
        QList<int> ausente;
    };
    // Keeps three outcomes apart: an error, a success without a value (false) and a success with
    // one (true). The value itself plays no part in this test.
    auto presenca = [](const auto& tarefa) -> Resultado<bool, FalhaServico> {
        const auto r = esperar(tarefa);
        if (!r)
            return falha(r.erro());
        return r->has_value();
    };
    // The monthly indices differ from the other three by also accepting 503 as absence. For the
    // others a 503 is an ordinary failure.
    const std::vector<Linha> linhas = {
        { "noticiasResumo", QStringLiteral("/api/noticias-resumo"),
            [presenca](ApiCarteiraService& a) { return presenca(a.noticiasResumo(7)); }, { 404, 405 } },
        { "avisos", QStringLiteral("/api/avisos"),
            [presenca](ApiCarteiraService& a) { return presenca(a.avisos(20)); }, { 404, 405 } },
        { "composicao", QStringLiteral("/api/carteira-composicao"),
            [presenca](ApiCarteiraService& a) { return presenca(a.composicao(100)); }, { 404, 405 } },
        { "indicesMensais", QStringLiteral("/api/indices-mensais"),
            [presenca](ApiCarteiraService& a) { return presenca(a.indicesMensais(std::nullopt)); },
            { 404, 405, 503 } },
    };
    for (const Linha& l : linhas) {
        // Four reads with six statuses give 24 combinations. 400, 409 and 500 are on no row's
        // list, so they show that the rule doesn't spread to other refusals.
        for (int status : { 400, 404, 405, 409, 500, 503 }) {
            SCOPED_TRACE(std::string(l.nome) + " " + std::to_string(status));
            servidor.responder("GET", l.caminho, RespostaTeste::json(status, R"({"error":"nope"})"));
            const auto r = l.presente(*api);
            if (l.ausente.contains(status)) {
                ASSERT_TRUE(r.ok()) << r.erro().descricao().toStdString();
                EXPECT_FALSE(r.valor());
            } else {
                ASSERT_FALSE(r.ok());
                // The failure must still carry the status that the server sent.
                EXPECT_TRUE(r.erro().ehStatus({ status }));
            }
        }
        // A body that is neither null nor the record is no absence.
        servidor.responder("GET", l.caminho, RespostaTeste::json(200, "[1]"));
        const auto r = l.presente(*api);
        ASSERT_FALSE(r.ok());
        // A list where an object is expected is a decoding failure, even though the status was
        // 200.
        EXPECT_TRUE(r.erro().leitura());
    }
    // The missing session is never an absence.
    conta->guarda().apagar();
    // This comes last because the session is gone from here on, and the reads in the loop would
    // fail for that reason instead.
    EXPECT_TRUE(esperar(api->avisos(1)).erro().semSessao());
}

// Adding an exchange asset that the server already has counts as done. The exception is narrow: it
// needs both the status 409 and an exchange form.
TEST_F(ApiEndpointsTest, AnExchangeAssetAlreadyHeldIsASuccessButNoOtherConflict)
{
    struct Caso {
        const char* nome;
        Cadastro cadastro;
        int status;
        bool sucesso;
    };
    // The second and third cases each change one thing from the first, the status or the kind of
    // asset, and each change turns the success into a failure.
    const std::vector<Caso> casos = {
        { "exchange 409", cadastroBolsa(), 409, true },
        { "exchange 400", cadastroBolsa(), 400, false },
        { "fixed income 409", cadastroRendaFixa(), 409, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.responder("POST", QStringLiteral("/api/carteira-ativo"),
            RespostaTeste::json(c.status, R"({"error":"ja_existe"})"));
        const auto r = esperar(api->adicionar(c.cadastro));
        EXPECT_EQ(r.ok(), c.sucesso);
        if (!r) {
            EXPECT_TRUE(r.erro().ehStatus({ c.status }));
        }
    }
}

TEST_F(ApiEndpointsTest, EmptyListsSendNothing)
{
    // Nothing to mark is a success decided on this side, without asking the server.
    EXPECT_TRUE(esperar(api->marcarLidas({})).ok());
    const auto vistos = esperar(api->marcarAvisosVistos(QStringList()));
    ASSERT_TRUE(vistos.ok());
    // No answer was received, so there is no unseen count to report. Zero would be an invented
    // figure.
    EXPECT_FALSE(vistos->has_value());
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

// Deleting the account and marking notices have done their work once the server accepts them. The
// body is only information, so a body that can't be read may cost the information but not the
// success.
TEST_F(ApiEndpointsTest, AnswersThatOnlyInformNeverFailTheirOperation)
{
    struct Caso {
        QByteArray corpo;
        QStringList tabelas;
        std::optional<qint64> naoVistos;
    };
    // Each body is given to both operations, and each reads its own key. For `["a",1]` the number
    // spoils the list, so the raw JSON text becomes the only entry; a count of 2.5 or "2" is not a
    // whole number and gives no count.
    const std::vector<Caso> casos = {
        { R"({"tabelas_falhas":["a","b"],"nao_vistos":2})", { QStringLiteral("a"), QStringLiteral("b") }, 2 },
        { "", {}, std::nullopt },
        { "not json", {}, std::nullopt },
        { R"(["a"])", {}, std::nullopt },
        // A list of data left behind that cannot be read still tells that
        // something was left: as the server wrote it.
        { R"({"tabelas_falhas":"a","nao_vistos":"2"})", { QStringLiteral(R"("a")") }, std::nullopt },
        { R"({"tabelas_falhas":["a",1],"nao_vistos":2.5})", { QStringLiteral(R"(["a",1])") }, std::nullopt },
        { R"({"tabelas_falhas":{}})", { QStringLiteral("{}") }, std::nullopt },
        { R"({"tabelas_falhas":[],"nao_vistos":null})", {}, std::nullopt },
        { R"({"tabelas_falhas":null})", {}, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corpo.toStdString());
        // Both paths are scripted again for each case, so the two operations see the same body.
        servidor.responder(
            "DELETE", QStringLiteral("/api/account-delete"), RespostaTeste::json(200, c.corpo));
        servidor.responder("POST", QStringLiteral("/api/avisos-visto"), RespostaTeste::json(200, c.corpo));
        const auto tabelas = esperar(api->excluirConta());
        ASSERT_TRUE(tabelas.ok());
        EXPECT_EQ(tabelas.valor(), c.tabelas);
        const auto vistos = esperar(api->marcarAvisosVistos(std::nullopt));
        ASSERT_TRUE(vistos.ok());
        EXPECT_EQ(vistos.valor(), c.naoVistos);
    }
    // The request itself can fail.
    servidor.responder("DELETE", QStringLiteral("/api/account-delete"),
        RespostaTeste::json(500, R"({"error":"delete_auth_falhou"})"));
    // Only the body is forgiven. A refused deletion fails, and its code is turned into a message
    // for the user.
    const auto r = esperar(api->excluirConta());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().descricao(), QStringLiteral("Couldn’t delete your account. Try again in a moment."));
}

// Reading and saving preferences return the same record and follow the same rule: the answer must
// be a JSON object. Within the object, a single unusable value is skipped rather than failing the
// whole.
TEST_F(ApiEndpointsTest, PreferencesAnswersMustBeObjects)
{
    struct Caso {
        QByteArray corpo;
        bool ok;
        // Left empty where the detail is not checked, as for the bodies that fail before their
        // shape is looked at.
        QString detalhe; // of the decoding failure
    };
    // In the first case 1 is read as true, while the text "false" is no usable value, so that key
    // does not count as available. A preference that is false still does.
    const std::vector<Caso> casos = {
        { R"({"proventos":false,"data_com":1,"meta":"false"})", true, {} },
        { R"([{"proventos":false}])", false, QStringLiteral("preferências fora do formato") },
        // A bare value is no JSON document at all.
        { "true", false, {} },
        { "null", false, {} },
        { "{broken", false, {} },
    };
    // Functions rather than tasks, so that each case makes a new call. They capture the fixture
    // because `api` is its member.
    const std::vector<std::pair<const char*, std::function<TarefaServico<PrefNotificacoes>()>>> operacoes = {
        { "read", [this] { return api->preferenciasNotificacao(); } },
        { "save",
            [this] {
                return api->salvarPreferenciasNotificacao({ { PrefNotificacoes::Chave::meta, true } });
            } },
    };
    for (const auto& [nome, chamar] : operacoes) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nome) + " " + c.corpo.toStdString());
            // Scripts both methods whichever operation runs, which keeps the loop free of a case
            // distinction.
            servidor.responder(
                "GET", QStringLiteral("/api/notificacoes-preferencias"), RespostaTeste::json(200, c.corpo));
            servidor.responder(
                "PUT", QStringLiteral("/api/notificacoes-preferencias"), RespostaTeste::json(200, c.corpo));
            const auto r = esperar(chamar());
            ASSERT_EQ(r.ok(), c.ok);
            if (r) {
                // Only keys with a usable value are listed. "meta" was in the answer but is
                // missing here.
                EXPECT_EQ(r->disponiveis,
                    (QSet<PrefNotificacoes::Chave> {
                        PrefNotificacoes::Chave::proventos, PrefNotificacoes::Chave::data_com }));
                EXPECT_TRUE(r->valor(PrefNotificacoes::Chave::data_com));
                // A success has no error to look at, and the checks below would read one.
                continue;
            }
            ASSERT_TRUE(r.erro().leitura());
            EXPECT_EQ(r.erro().leitura()->tipo, Json::Erro::Tipo::dadosCorrompidos);
            if (!c.detalhe.isEmpty()) {
                EXPECT_EQ(r.erro().leitura()->detalhe, c.detalhe);
            }
            // The user sees the same sentence for every unreadable body. The detail checked above
            // stays in the error and is not shown in it.
            EXPECT_EQ(r.erro().descricao(),
                QStringLiteral("The data couldn’t be read because it isn’t in the correct format."));
        }
    }
}

// Once the server has accepted the full form, an unreadable body doesn't undo the save, so the
// values just sent stand in for the answer. A partial save can't do this, since it doesn't know
// the fields it left out.
TEST_F(ApiEndpointsTest, ASavedProfileWithoutAReadableAnswerIsTheFormItself)
{
    // Three ways to be unreadable: no body, a list in place of an object, and an object with a
    // field of the wrong type.
    for (const QByteArray& corpo : { QByteArray(""), QByteArray("[]"), QByteArray(R"({"nome":5})") }) {
        SCOPED_TRACE(corpo.toStdString());
        servidor.responder("PATCH", QStringLiteral("/api/perfil"), RespostaTeste::json(200, corpo));
        const auto salvo = esperar(
            api->salvarPerfil(QStringLiteral(" Ana "), QStringLiteral(""), QStringLiteral("(11) 5555-0000")));
        ASSERT_TRUE(salvo.ok());
        // The phone comes back as it was typed, not as the bare digits that go into the request.
        // Qt treats a null and an empty string as equal, so the address matches either.
        PerfilConta esperado;
        esperado.nome = QStringLiteral(" Ana ");
        esperado.email_contato = QString();
        esperado.telefone = QStringLiteral("(11) 5555-0000");
        EXPECT_EQ(salvo.valor(), esperado);

        // The partial save has no such stand-in.
        const auto parcial = esperar(api->completarPerfil(QStringLiteral("Ana"), std::nullopt));
        ASSERT_FALSE(parcial.ok());
        EXPECT_TRUE(parcial.erro().leitura());
    }
    // A refusal is no stand-in either.
    servidor.responder(
        "PATCH", QStringLiteral("/api/perfil"), RespostaTeste::json(500, R"({"error":"perfil_falhou"})"));
    const auto r = esperar(api->salvarPerfil(QStringLiteral("Ana"), QString(), QString()));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro().descricao(), QStringLiteral("Couldn’t save your profile. Try again in a moment."));
}

// Bad imports are stopped before they cost an upload. The order of the checks matters too, because
// a statement with two problems must report the expected one.
TEST_F(ApiEndpointsTest, AnImportIsCheckedHereBeforeAnythingIsSent)
{
    struct Caso {
        const char* nome;
        ExtratoLido extrato;
        bool confirmar;
        ErroImportacao::Caso esperado;
    };
    // The second case is both empty and unconfirmed and must report the missing confirmation, so
    // that check runs first. The last one declares a workbook but holds CSV bytes, so the content
    // is checked against the declared type.
    const std::vector<Caso> casos = {
        { "not confirmed", extrato, false, ErroImportacao::semConfirmacao },
        { "not confirmed, empty", extratoDe({}), false, ErroImportacao::semConfirmacao },
        { "too large", extratoDe(QByteArray(6'000'000, 'a')), true, ErroImportacao::grandeDemais },
        { "empty", extratoDe({}), true, ErroImportacao::arquivoVazio },
        { "not a workbook", extratoDe(csv, TipoArquivoImportacao::xlsxB3), true, ErroImportacao::naoEXlsx },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = esperar(
            api->importar(c.extrato, ModoImportacao::merge, QuantidadeImportacao::somar, c.confirmar));
        ASSERT_FALSE(r.ok());
        ASSERT_TRUE(r.erro().importacao());
        // Tells which check refused the import, as any of them would make the operation fail.
        EXPECT_EQ(r.erro().importacao()->caso(), c.esperado);
        // The plan checks the same bytes, but needs no confirmation.
        const auto plano
            = esperar(api->previaImportacao(c.extrato, ModoImportacao::merge, QuantidadeImportacao::somar));
        // For confirmed statements the import and the plan must fail with the same error. The
        // unconfirmed ones are left out because there the two differ by design.
        if (c.confirmar) {
            ASSERT_FALSE(plano.ok());
            EXPECT_EQ(plano.erro(), r.erro());
        }
    }
    // Only the plan of the unconfirmed, readable statement went out.
    EXPECT_EQ(servidor.contagem("POST", QStringLiteral("/api/carteira-import")), 1);
}

// Refusals of an import turn into errors of its own kind, which can say more than a status. A
// refusal without a special meaning still keeps the server's error inside.
TEST_F(ApiEndpointsTest, ImportRefusalsBecomeImportErrors)
{
    struct Caso {
        int status;
        QByteArray corpo;
        ErroImportacao esperado;
    };
    // Two cases with status 400 differ only in their body: a hint about the format, or a list of
    // skipped lines that the error carries along. The status alone is therefore not enough to
    // choose the error.
    const std::vector<Caso> casos = {
        { 429, R"({"error":"rate_limit"})", ErroImportacao::limitePorHora },
        { 413, "", ErroImportacao::grandeDemais },
        { 400, R"({"hint":"wrong_format_xlsx_as_csv"})", ErroImportacao::xlsxComoCsv },
        { 400, R"({"skipped_details":[{"ticker":"X","motivo":"m"}]})",
            ErroImportacao::semAtivos({ LinhaIgnorada { QStringLiteral("X"), QStringLiteral("m") } }) },
        { 500, R"({"error":"Falhou"})",
            ErroImportacao::doServidor(ApiErro::http(500, QStringLiteral("Falhou"))) },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corpo.toStdString());
        servidor.responder(
            "POST", QStringLiteral("/api/carteira-import"), RespostaTeste::json(c.status, c.corpo));
        const auto r
            = esperar(api->importar(extrato, ModoImportacao::merge, QuantidadeImportacao::somar, true));
        ASSERT_FALSE(r.ok());
        ASSERT_TRUE(r.erro().importacao());
        EXPECT_EQ(*r.erro().importacao(), c.esperado);
    }
    // The refresh rule comes before the import's own mapping.
    servidor.responder("POST", tokenPath(), tokenNovo());
    // The answers are used in order: the first request gets the 401 and its repeat gets the 200.
    // If the 401 were mapped as an import refusal first, the import would fail without trying the
    // new token.
    servidor.responder("POST", QStringLiteral("/api/carteira-import"),
        { RespostaTeste::json(401, "{}"), RespostaTeste::json(200, R"({"imported":2})") });
    const auto r = esperar(api->importar(extrato, ModoImportacao::merge, QuantidadeImportacao::somar, true));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->imported, 2);
}

// Separates a server that can't plan, where the caller gets an empty optional, from a statement
// that the server refuses, where the plan fails like an import.
TEST_F(ApiEndpointsTest, APlanTheServerCannotGiveIsLeftToThisMachine)
{
    struct Caso {
        int status;
        QByteArray corpo;
        // Has three states: true for a plan, false for a success without one, and empty for a
        // failure.
        std::optional<bool> presente; // empty: fails
    };
    // Status 400 falls on both sides. With no body or the code "sem_previa" it means no plan,
    // while details or a hint describe the statement and make it an error. A 200 without the
    // "previa" mark is no plan either.
    const std::vector<Caso> casos = {
        { 200, R"({"previa":true,"itens":[]})", true },
        { 200, R"({"itens":[]})", false },
        { 200, "", false },
        { 400, R"({"error":"sem_previa"})", false },
        { 400, "", false },
        { 400, R"({"skipped_details":[]})", std::nullopt },
        { 400, R"({"hint":"wrong_format_csv_as_xlsx"})", std::nullopt },
        { 413, "", std::nullopt },
        { 500, R"({"error":"x"})", std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.corpo.toStdString());
        servidor.responder(
            "POST", QStringLiteral("/api/carteira-import"), RespostaTeste::json(c.status, c.corpo));
        const auto r
            = esperar(api->previaImportacao(extrato, ModoImportacao::merge, QuantidadeImportacao::somar));
        ASSERT_EQ(r.ok(), c.presente.has_value());
        if (r) {
            EXPECT_EQ(r->has_value(), *c.presente);
        } else {
            ASSERT_TRUE(r.erro().importacao());
            // The expected error is computed with the mapping itself. So this shows that the plan
            // uses that mapping, while the test before it checks what the mapping yields.
            EXPECT_EQ(*r.erro().importacao(), ErroImportacao::daResposta(c.status, c.corpo));
        }
    }
}

} // namespace
