// The real account service, API client and store against the local backend:
// what a user does with an account, and what the backend then holds.

#include "ExtratoExemplo.h"
#include "FixturaBackend.h"
#include "ServidorHTTPTeste.h"

#include "Importacao/LeitorImportacao.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/CarteiraStore.h"
#include "Base/Padroes.h"

#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using Modo = CarteiraStore::Modo;

// The store as the program builds it, signed out over the demo, with its
// snapshot in a folder of the test and the backend's day for a clock.
class BackendStoreTest : public FixturaBackend {
protected:
    // The clock and the demo factory copy the generated account's moment, so store, demo and
    // backend agree on what today is whatever the date of the run. The factory is used twice:
    // called once for the service the store starts with, then handed over itself as the last
    // argument.
    BackendStoreTest()
    {
        const QDateTime agora = contaGerada().agora();
        relogio = [agora] { return agora; };
        CarteiraStore::FabricaDemo demo = [agora] {
            return std::make_shared<FixtureCarteiraService>([agora] { return agora; });
        };
        store = std::make_unique<CarteiraStore>(demo(), Modo::semConta, conta.get(), cache, padroes, relogio, demo);
    }

    ::testing::AssertionResult entrarNaLoja()
    {
        // Waits for the sign-in and turns a service error into an assertion message, so a test can
        // stop on one line and still show the cause.
        const auto r = esperar(store->entrar(backend->emailPrincipal(), backend->senha()));
        if (!r)
            return ::testing::AssertionFailure() << r.erro().descricao().toStdString();
        // A sign-in that succeeds is not enough: the store must also have left the demo, or the
        // tests would go on to check demo data.
        if (store->modo() != Modo::conta)
            return ::testing::AssertionFailure() << "not in the account mode";
        return ::testing::AssertionSuccess();
    }

    // For writes whose result value doesn't matter: any value counts as success, and a failure
    // carries the service's description into the test output.
    template <class T> ::testing::AssertionResult gravou(const TarefaServico<T>& tarefa)
    {
        const auto r = esperar(tarefa);
        if (!r)
            return ::testing::AssertionFailure() << r.erro().descricao().toStdString();
        return ::testing::AssertionSuccess();
    }

    std::optional<Ativo> ativo(const QString& ticker) const { return store->ativo(ticker); }

    // A listed asset the generated account does not hold.
    QString tickerNaoDetido() const
    {
        // Takes the first stock in catalogue order that the account lacks. If every one were held
        // the result would be an empty string, so the caller asserts that it isn't before using
        // it.
        for (const Backend::ItemCatalogo& i : Backend::Catalogo::itens())
            if (i.tipo == Backend::ItemCatalogo::Tipo::acao && !contaGerada().posicao(i.ticker))
                return i.ticker;
        return QString();
    }

    // The order of these members counts. The cache path is built from pasta, so the folder must
    // exist first, and the store comes last so that it is destroyed before the cache and the
    // preferences it was given. The temporary folder is deleted only after all of them are gone.
    Relogio relogio;
    QTemporaryDir pasta;
    CacheDisco cache { pasta.filePath(QStringLiteral("dovacarteira/cache-127.0.0.1.json")) };
    Padroes padroes;
    std::unique_ptr<CarteiraStore> store;
};

TEST_F(BackendStoreTest, SignsInLoadsTheWholePortfolioAndSignsOutLeavingNothing)
{
    ASSERT_TRUE(entrarNaLoja());
    EXPECT_EQ(store->carteira().ativos.size(), contaGerada().posicoes().size());
    EXPECT_FALSE(store->erro());
    EXPECT_FALSE(store->erroProventos());
    EXPECT_FALSE(store->erroNoticias());
    // These are lower bounds, since the generated history decides the exact number. The twenty
    // articles are one page, and a total above twenty shows that more remain on the server; a
    // missing total counts as zero and fails.
    EXPECT_GT(store->proventos().eventos.size(), 1000);
    EXPECT_EQ(store->noticias().artigos.size(), 20);
    EXPECT_GT(store->noticias().total.value_or(0), 20);
    ASSERT_TRUE(store->metas());
    EXPECT_FALSE(store->metas()->alocacao.isEmpty());
    // The extras follow the load.
    ASSERT_TRUE(esperarAte([&] {
        return store->perfil() && !store->avisos().isEmpty() && store->prefNotificacoes() && !store->naoLidas().isEmpty();
    }));
    EXPECT_EQ(store->perfil()->email_login, backend->emailPrincipal());
    EXPECT_GT(store->avisosNaoVistos(), 0);
    // The snapshot is this account's.
    const auto instantaneo = cache.ler();
    ASSERT_TRUE(instantaneo);
    EXPECT_EQ(instantaneo->carteira, store->carteira());
    // The stored session is dereferenced here, so this has to come before the sign-out below,
    // which clears it.
    EXPECT_EQ(instantaneo->conta, CacheDisco::contaDa(*conta->sessaoGuardada()));
    EXPECT_EQ(backend->sessoesAtivas(), 1);

    ASSERT_TRUE(esperar(store->sair()));
    // Signing out has to empty every place that held the account: the store's portfolio, the saved
    // session, and the snapshot, both as the cache reads it and as a file on disk.
    EXPECT_EQ(store->modo(), Modo::semConta);
    EXPECT_TRUE(store->carteira().ativos.isEmpty());
    EXPECT_FALSE(conta->sessaoGuardada());
    EXPECT_FALSE(cache.ler());
    EXPECT_FALSE(QFile::exists(cache.arquivo()));
    // The server ended the session too: its token opens nothing.
    EXPECT_EQ(backend->sessoesAtivas(), 0);
    EXPECT_EQ(backend->pedidos(QStringLiteral("POST /auth/v1/logout")), 1);
}

TEST_F(BackendStoreTest, ARegisteredAssetAndItsPurchaseShowInTheNextLoad)
{
    ASSERT_TRUE(entrarNaLoja());
    const QString ticker = tickerNaoDetido();
    ASSERT_FALSE(ticker.isEmpty());
    Cadastro cadastro(relogio());
    // Lower case on purpose: the service must answer with the ticker as the catalogue writes it,
    // and the lookups below use that form.
    cadastro.ticker = ticker.toLower();
    const auto adicionado = esperar(store->adicionar(cadastro));
    ASSERT_TRUE(adicionado) << adicionado.erro().descricao().toStdString();
    EXPECT_EQ(adicionado.valor(), ticker);
    ASSERT_TRUE(ativo(ticker));
    // Registering an asset records no transaction, so it shows in the portfolio with zero shares
    // until the purchase.
    EXPECT_EQ(ativo(ticker)->qtd, 0.0);

    // Yesterday, not today, so that the date check on the server would notice a transaction
    // stamped with the current day instead of the one given.
    const QDateTime ontem = relogio().addDays(-1);
    ASSERT_TRUE(gravou(store->registrar(Movimento { ticker, Movimento::Tipo::compra, 120, 23.45, ontem })));
    ASSERT_TRUE(ativo(ticker));
    EXPECT_EQ(ativo(ticker)->qtd, 120.0);
    // With a single purchase the average cost is simply its price, 23.45.
    EXPECT_DOUBLE_EQ(*ativo(ticker)->pm, 23.45);
    EXPECT_EQ(store->carteira().ativos.size(), contaGerada().posicoes().size() + 1);
    // Looks into the backend's own state, past the client, to prove that the purchase was stored
    // there and not just shown by the store.
    const Backend::Posicao* noServidor = estado().posicao(ticker);
    ASSERT_TRUE(noServidor);
    ASSERT_EQ(noServidor->lancamentos.size(), 1);
    EXPECT_EQ(noServidor->lancamentos.first().data, Movimento::dia(ontem));

    // A sale of more than is held is refused, and nothing changes.
    const auto venda = esperar(store->registrar(Movimento { ticker, Movimento::Tipo::venda, 121, 25, relogio() }));
    // 120 shares are held and 121 offered, one too many. The server answers 400, and the purchase
    // must still be the only transaction it holds.
    ASSERT_FALSE(venda);
    EXPECT_TRUE(venda.erro().ehStatus({ 400 }));
    EXPECT_EQ(estado().posicao(ticker)->lancamentos.size(), 1);
    // Adding it again is what the user wanted already.
    EXPECT_TRUE(gravou(store->adicionar(cadastro)));
}

TEST_F(BackendStoreTest, EditsDeletesSplitsAndRemovalsChangeWhatLaterLoadsShow)
{
    ASSERT_TRUE(entrarNaLoja());
    // A stock with a sale after its first purchase: that purchase cannot go.
    QString ticker;
    // The generated account keeps transactions oldest first, so a sale at index 1 directly follows
    // the first purchase. Declared payments are required too, because the split and the removal
    // below are checked against the payments of this ticker.
    for (const Backend::Posicao& p : contaGerada().posicoes())
        if (p.item.tipo == Backend::ItemCatalogo::Tipo::acao && p.lancamentos.size() >= 3
            && p.lancamentos.at(1).tipo == u"venda" && !p.declaracoes.isEmpty()) {
            ticker = p.ticker();
            break;
        }
    ASSERT_FALSE(ticker.isEmpty());
    const LancamentosResposta antes = valor(api->lancamentos(ticker));
    // The API lists the newest transaction first, the reverse of the generated account, so the
    // first purchase is the last entry.
    const Lancamento primeira = antes.lancamentos.last();
    const auto recusada = esperar(api->excluir(primeira, ticker));
    ASSERT_FALSE(recusada);
    // Without that purchase the sale after it would sell shares never held, so the server refuses
    // the deletion with its own code, and the list read next must equal the one from before.
    EXPECT_EQ(recusada.erro().api()->codigo(), QStringLiteral("venda_maior_que_posicao"));
    EXPECT_EQ(valor(api->lancamentos(ticker)).lancamentos, antes.lancamentos);

    // A bigger first purchase: the position grows by the difference.
    Lancamento maior = primeira;
    // Only the quantity of the copy changes. Later sales keep their sizes, so ten more shares
    // bought at the start are ten more held at the end.
    maior.qtd += 10;
    ASSERT_TRUE(gravou(api->editar(maior, ticker)));
    EXPECT_EQ(*valor(api->lancamentos(ticker)).posicao->qtd, *antes.posicao->qtd + 10);

    // A split doubles the shares and halves the prices; value and past
    // payments stay.
    ASSERT_TRUE(esperar(store->carregar()));
    // A copy, because the split below changes the store's portfolio. The load just above is needed
    // since the edit went straight through the API client and the store had not seen it.
    const Ativo antesDoDesdobramento = *ativo(ticker);
    double pagoAntes = 0;
    for (const EventoProvento& e : store->proventos().eventos)
        if (e.ticker == ticker)
            pagoAntes += *e.valor_total;
    ASSERT_TRUE(gravou(store->ajustarEvento(ticker, 2)));
    const Ativo depois = *ativo(ticker);
    // Doubling a quantity is exact in floating point, so equality is fair here, while the halved
    // average cost gets a small tolerance for rounding.
    EXPECT_EQ(*depois.qtd, *antesDoDesdobramento.qtd * 2);
    EXPECT_NEAR(*depois.pm, *antesDoDesdobramento.pm / 2, 1e-4);
    // The halved price is quoted in cents: half a cent a share either way.
    EXPECT_NEAR(*depois.valorAtual, *antesDoDesdobramento.valorAtual, *depois.qtd * 0.005 + 0.01);
    double pagoDepois = 0;
    for (const EventoProvento& e : store->proventos().eventos)
        if (e.ticker == ticker)
            pagoDepois += *e.valor_total;
    // Each payment is rounded to the cent on its own, so the sum may drift by up to a cent an
    // event.
    EXPECT_NEAR(pagoDepois, pagoAntes, 0.01 * store->proventos().eventos.size());

    // Removing it takes its history and payments along.
    ASSERT_TRUE(gravou(store->remover(ticker)));
    EXPECT_FALSE(ativo(ticker));
    for (const EventoProvento& e : store->proventos().eventos)
        ASSERT_NE(e.ticker, ticker);
    // The store no longer shows the position, and this confirms that the backend dropped it as
    // well.
    EXPECT_FALSE(estado().posicao(ticker));
}

TEST_F(BackendStoreTest, SavedGoalsComeBackFromTheServer)
{
    ASSERT_TRUE(entrarNaLoja());
    // The shares add up to 100 (40 + 25 + 30 + 5), which the server demands, as the refusal at the
    // end of this test shows.
    const QMap<QString, qint64> alocacao { { QStringLiteral("Ações"), 40 }, { QStringLiteral("FIIs"), 25 },
        { QStringLiteral("Renda Fixa"), 30 }, { QStringLiteral("Cripto"), 5 } };
    ASSERT_TRUE(gravou(store->salvarMetaAlocacao(alocacao)));
    ASSERT_TRUE(gravou(store->salvarMetaPatrimonio(2500000.0)));
    // No value clears the monthly income goal, and both the store and a fresh read must then show
    // it as absent, not as zero.
    ASSERT_TRUE(gravou(store->salvarMetaRenda(std::nullopt)));
    EXPECT_EQ(store->metas()->alocacao, alocacao);
    EXPECT_EQ(store->metas()->patrimonio, 2500000.0);
    EXPECT_FALSE(store->metas()->renda_mensal);
    // What a later load, or another device, reads.
    const MetasCarteira lidas = valor(api->metas());
    EXPECT_EQ(lidas.alocacao, alocacao);
    EXPECT_EQ(lidas.patrimonio, 2500000.0);
    EXPECT_FALSE(lidas.renda_mensal);
    // The projection is worked out on the server, and its target has to follow the net worth goal
    // just saved.
    EXPECT_EQ(lidas.projecao->alvo, 2500000.0);
    const auto composicao = valor(api->composicao(1000.0));
    // The same goal shows up in the composition, as the double 5.0 where the goals themselves hold
    // the integer 5.
    EXPECT_EQ(composicao->alocacao->meta->value(QStringLiteral("Cripto")), 5.0);
    // The server checks what it is sent.
    const auto errada = esperar(api->salvarMetas(MudancaPatrimonio::manter(),
        QMap<QString, qint64> { { QStringLiteral("Ações"), 60 } }, MudancaPatrimonio::manter()));
    // A single class at 60 does not reach 100. The whole change is refused, so the allocation
    // saved earlier must still be there afterwards.
    ASSERT_FALSE(errada);
    EXPECT_EQ(errada.erro().api()->codigo(), QStringLiteral("alocacao_soma"));
    EXPECT_EQ(valor(api->metas()).alocacao, alocacao);
}

TEST_F(BackendStoreTest, ImportingAStatementPlansOnTheServerThenAddsItsPositions)
{
    ASSERT_TRUE(entrarNaLoja());
    const QByteArray dados = ExtratoExemplo::realista();
    // The statement is first read locally. The result is dereferenced unchecked, so the sample
    // must be one the reader accepts; its lines are what the server's plan and the final portfolio
    // are compared with.
    const PreviaImportacao previa = *LeitorImportacao::previa(dados, TipoArquivoImportacao::xlsxB3);
    const ExtratoLido extrato { dados, TipoArquivoImportacao::xlsxB3, previa };
    const auto plano = valor(
        api->previaImportacao(extrato, ModoImportacao::merge, QuantidadeImportacao::somar));
    ASSERT_TRUE(plano);
    EXPECT_TRUE(plano->doServidor);
    // The plan answers for each line of the statement, those for assets already held included, so
    // the sizes must match.
    ASSERT_EQ(plano->itens.size(), previa.linhas.size());
    // The plan changed nothing.
    EXPECT_EQ(estado().posicoes().size(), contaGerada().posicoes().size());

    const ResultadoImportacao resultado
        = valor(api->importar(extrato, ModoImportacao::merge, QuantidadeImportacao::somar, true));
    // Only tickers new to the account count as imported, while the total processed covers every
    // line. The portfolio then grows by the new ones alone, because the rest merge into positions
    // already held.
    EXPECT_EQ(resultado.imported, plano->novos());
    EXPECT_EQ(resultado.total_processado, previa.linhas.size());
    EXPECT_FALSE(resultado.simulado);
    ASSERT_TRUE(esperar(store->carregar()));
    EXPECT_EQ(store->carteira().ativos.size(), contaGerada().posicoes().size() + plano->novos());
    for (const PreviaImportacao::Linha& l : previa.linhas) {
        const auto item = plano->item(-1, l.ticker);
        ASSERT_TRUE(ativo(l.ticker)) << l.ticker.toStdString();
        // The plan promised a quantity after the import for each line. Checking it against the
        // reloaded portfolio ties the preview to what the import really did.
        EXPECT_NEAR(*ativo(l.ticker)->qtd, item->qtdDepois, 1e-6) << l.ticker.toStdString();
    }

    // Replacing with a small CSV leaves exactly its lines.
    const QByteArray csv("ticker;qtd;pm\nPETR4;100;30,50\nHGLG11;12;155\n");
    const ExtratoLido pequeno { csv, TipoArquivoImportacao::csv,
        *LeitorImportacao::previa(csv, TipoArquivoImportacao::csv) };
    valor(api->importar(pequeno, ModoImportacao::replace, QuantidadeImportacao::somar, true));
    ASSERT_TRUE(esperar(store->carregar()));
    // Two positions remain out of more than a hundred: replacing drops whatever the file does not
    // list.
    ASSERT_EQ(store->carteira().ativos.size(), 2);
    EXPECT_EQ(ativo(QStringLiteral("PETR4"))->qtd, 100.0);
    // The file writes the price with a decimal comma, so 30,50 must be read as 30.5.
    EXPECT_DOUBLE_EQ(*ativo(QStringLiteral("PETR4"))->pm, 30.5);
    EXPECT_EQ(ativo(QStringLiteral("HGLG11"))->qtd, 12.0);
}

TEST_F(BackendStoreTest, AlertsNewsProfileAndPreferencesKeepWhatTheUserDid)
{
    ASSERT_TRUE(entrarNaLoja());
    // The extras arrive after the sign-in finishes. Without this wait the checks below could pass
    // on lists that are empty only because they had not loaded yet.
    ASSERT_TRUE(esperarAte([&] { return !store->avisos().isEmpty() && !store->naoLidas().isEmpty() && store->prefNotificacoes(); }));
    ASSERT_TRUE(esperar(store->marcarAvisosVistos(std::nullopt)));
    EXPECT_EQ(store->avisosNaoVistos(), 0);
    // The identifiers marked as read are kept, so that after the second sign-in they can be
    // compared with what the server still calls unread.
    const QSet<QString> lidas = esperar(store->marcarNoticiasLidas()).valor();
    EXPECT_FALSE(lidas.isEmpty());
    EXPECT_TRUE(store->naoLidas().isEmpty());
    ASSERT_TRUE(esperar(store->salvarPreferencia(PrefNotificacoes::Chave::data_com, true)));
    ASSERT_TRUE(gravou(store->salvarPerfil(QStringLiteral("Ana B. Souza"), QStringLiteral("ana@exemplo.com.br"),
        QStringLiteral("(11) 91234-5678"))));

    // Signed in again, elsewhere: the server kept all of it.
    ASSERT_TRUE(esperar(store->sair()));
    // Signing out emptied the store, so from here on whatever it shows has come back from the
    // server.
    ASSERT_TRUE(entrarNaLoja());
    ASSERT_TRUE(esperarAte([&] { return store->perfil() && store->prefNotificacoes() && !store->avisos().isEmpty(); }));
    EXPECT_EQ(store->avisosNaoVistos(), 0);
    // Articles not marked above may still be unread, so the list need not be empty; but if it has
    // a first entry, that must not be one of those marked.
    EXPECT_TRUE(valor(api->notificacoesNaoLidas()).isEmpty() || !lidas.contains(valor(api->notificacoesNaoLidas()).first().id.texto));
    EXPECT_TRUE(store->prefNotificacoes()->valor(PrefNotificacoes::Chave::data_com));
    EXPECT_EQ(store->perfil()->nome, QStringLiteral("Ana B. Souza"));
    // Typed as (11) 91234-5678, the number comes back as digits alone.
    EXPECT_EQ(store->perfil()->telefone, QStringLiteral("11912345678"));
}

TEST_F(BackendStoreTest, DeletingTheAccountEndsIt)
{
    ASSERT_TRUE(entrarNaLoja());
    const auto excluida = esperar(store->excluirConta());
    ASSERT_TRUE(excluida) << excluida.erro().descricao().toStdString();
    EXPECT_EQ(store->modo(), Modo::semConta);
    EXPECT_FALSE(backend->conta(backend->emailPrincipal()));
    // Asks the account service directly with the credentials that worked before, so the refusal
    // comes from the server and not from the store's state.
    const auto r = esperar(conta->entrar(backend->emailPrincipal(), backend->senha()));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.erro().eh(ContaErro::Caso::credenciaisInvalidas));
}

// ---- the account service's grants against the backend

class BackendContaTest : public FixturaBackend { };

TEST_F(BackendContaTest, AnExpiredTokenIsRefreshedOnceAndTheRefreshTokenRotates)
{
    ASSERT_TRUE(entrar());
    const Sessao primeira = *conta->sessaoGuardada();
    backend->expirarTokens();
    // One read has to survive the expired token: it is refused, the session is renewed, and the
    // read is sent again. The counts below follow from that: two token requests (sign-in and
    // renewal) and two portfolio requests (refused and repeated).
    EXPECT_EQ(valor(api->carteira()).ativos.size(), contaGerada().posicoes().size());
    const Sessao segunda = *conta->sessaoGuardada();
    EXPECT_NE(segunda.tokenAcesso, primeira.tokenAcesso);
    EXPECT_NE(segunda.tokenRenovacao, primeira.tokenRenovacao);
    EXPECT_EQ(backend->pedidos(QStringLiteral("POST /auth/v1/token")), 2);
    EXPECT_EQ(backend->pedidos(QStringLiteral("GET /api/carteira-get")), 2);
    // Renewal continues the same session; it must not leave a second one open on the server.
    EXPECT_EQ(backend->sessoesAtivas(), 1);

    // The first refresh token was used up: handing it in again is refused.
    PedidoHTTP p;
    // Built by hand because the account service would send its current refresh token, and this
    // needs the spent one.
    p.url = EnderecoURL::comConsulta(EnderecoURL::anexar(backend->base(), QStringLiteral("auth/v1/token")),
        { { QStringLiteral("grant_type"), QStringLiteral("refresh_token") } });
    p.metodo = "POST";
    p.cabecalho("apikey", backend->chave().toUtf8());
    p.corpo = QJsonDocument(QJsonObject { { QStringLiteral("refresh_token"), primeira.tokenRenovacao } }).toJson();
    const auto reuso = esperar(http.enviar(p));
    ASSERT_TRUE(reuso);
    EXPECT_TRUE(ContaService::erro(reuso->status, reuso->corpo).caso == ContaErro::Caso::credenciaisInvalidas);
}

TEST_F(BackendContaTest, SignInAndSignUpAnswerAsTheHostedServiceDoes)
{
    // One row of the table: a label for the trace, an action run on the service, and the error it
    // must end in. Sign-in and sign-up return different types, so each action reduces its success
    // to Vazio and passes the failure through.
    struct Caso {
        const char* nome;
        std::function<Tarefa<Vazio, FalhaConta>(ContaService&)> fazer;
        ContaErro::Caso esperado;
    };
    // The inner function captures both strings by value, since it runs later from the table, when
    // the parameters of the outer one are gone.
    auto entrarCom = [](QString email, QString senha) {
        return [email, senha](ContaService& c) {
            return c.entrar(email, senha).depois([](const Resultado<Sessao, FalhaConta>& r) -> Resultado<Vazio, FalhaConta> {
                if (!r)
                    return falha(r.erro());
                return Vazio {};
            });
        };
    };
    auto criar = [](QString email, QString senha) {
        return [email, senha](ContaService& c) {
            return c.criarConta(email, senha).depois(
                [](const Resultado<ResultadoCadastro, FalhaConta>& r) -> Resultado<Vazio, FalhaConta> {
                    if (!r)
                        return falha(r.erro());
                    return Vazio {};
                });
        };
    };
    const QString email = backend->emailPrincipal();
    // A wrong password and an unknown address must give the same error. The taken address is sent
    // in upper case, so it has to be matched regardless of case, and novo.example.com fails for
    // lacking an @.
    const QList<Caso> casos {
        { "wrong password", entrarCom(email, QStringLiteral("outra-senha")), ContaErro::Caso::credenciaisInvalidas },
        { "unknown e-mail", entrarCom(QStringLiteral("ninguem@example.com"), backend->senha()),
            ContaErro::Caso::credenciaisInvalidas },
        { "e-mail taken", criar(email.toUpper(), QStringLiteral("uma-senha-longa")), ContaErro::Caso::contaJaExiste },
        { "short password", criar(QStringLiteral("novo@example.com"), QStringLiteral("curta")), ContaErro::Caso::senhaFraca },
        { "no e-mail", criar(QStringLiteral("novo.example.com"), QStringLiteral("uma-senha-longa")),
            ContaErro::Caso::emailInvalido },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = esperar(c.fazer(*conta));
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.erro().eh(c.esperado)) << r.erro().descricao().toStdString();
    }
    // None of the failed attempts may leave a session behind.
    EXPECT_FALSE(conta->sessaoGuardada());

    // A new account is signed in at once, and empty.
    const auto nova = esperar(conta->criarConta(QStringLiteral(" nova@example.com "), QStringLiteral("uma-senha-longa")));
    ASSERT_TRUE(nova);
    ASSERT_TRUE(nova->entrou());
    // The address was given with a space at each end, and the session must hold it trimmed.
    EXPECT_EQ(nova->sessao->email, QStringLiteral("nova@example.com"));
    EXPECT_TRUE(valor(api->carteira()).ativos.isEmpty());
    EXPECT_TRUE(valor(api->metas()).alocacao.isEmpty());
    EXPECT_TRUE(esperar(conta->recuperarSenha(QStringLiteral("nova@example.com"))));
    EXPECT_EQ(backend->recuperacoes(), QStringList { QStringLiteral("nova@example.com") });
}

TEST(BackendConfirmacaoTest, ASignUpThatWaitsForTheEmailCannotSignInYet)
{
    Backend::BackendLocal::Opcoes opcoes;
    // Only registration matters here, so the backend starts from an empty account.
    opcoes.pronta = Backend::Conta::vazia(contaGerada().agora(), opcoes.conta.email);
    opcoes.confirmarEmail = true;
    Backend::BackendLocal backend(opcoes);
    ClienteHTTPQt http;
    ContaService conta(Ambiente { backend.base(), backend.base(), backend.chave() }, http,
        std::make_unique<GuardaSessaoMemoria>());
    const auto cadastro = esperar(conta.criarConta(QStringLiteral("espera@example.com"), QStringLiteral("uma-senha-longa")));
    ASSERT_TRUE(cadastro);
    // Registration succeeds but gives no session. The sign-in that follows has the right password,
    // so its error must name the unconfirmed address and not bad credentials.
    EXPECT_FALSE(cadastro->entrou());
    const auto entrada = esperar(conta.entrar(QStringLiteral("espera@example.com"), QStringLiteral("uma-senha-longa")));
    ASSERT_FALSE(entrada);
    EXPECT_TRUE(entrada.erro().eh(ContaErro::Caso::emailNaoConfirmado));
}

// The provider's page sends the browser back with a code; only the verifier
// of its challenge turns the code into a session, and only once.
TEST_F(BackendContaTest, AProviderCodeNeedsItsVerifierAndWorksOnce)
{
    // Plays the browser's part: sends the challenge, never the verifier, and reads the code from
    // the redirect. Any answer but a 302 gives an empty string, which the test treats as no code.
    auto autorizar = [this](const PKCE& pkce) -> QString {
        PedidoHTTP p;
        p.url = EnderecoURL::comConsulta(EnderecoURL::anexar(backend->base(), QStringLiteral("auth/v1/authorize")),
            { { QStringLiteral("provider"), QStringLiteral("google") },
                { QStringLiteral("redirect_to"), QStringLiteral("dovacarteira://auth-callback?state=abc") },
                { QStringLiteral("code_challenge"), pkce.desafio },
                { QStringLiteral("code_challenge_method"), QStringLiteral("s256") } });
        p.metodo = "GET";
        const auto r = esperar(http.enviar(p));
        if (!r || r->status != 302)
            return QString();
        QUrl volta;
        // Header names are case-insensitive in HTTP, so the name is compared without regard to
        // case.
        for (const auto& [nome, valor] : r->cabecalhos)
            if (nome.compare("location", Qt::CaseInsensitive) == 0)
                volta = QUrl(QString::fromUtf8(valor));
        EXPECT_EQ(volta.scheme(), QStringLiteral("dovacarteira"));
        // The state must return unchanged, since that is how the program can match the answer to
        // its own request.
        EXPECT_EQ(QUrlQuery(volta).queryItemValue(QStringLiteral("state")), QStringLiteral("abc"));
        return EntrarComProvedor::codigo(volta).valorOu(QString());
    };
    const PKCE pkce = PKCE::novo();
    const QString codigo = autorizar(pkce);
    ASSERT_FALSE(codigo.isEmpty());
    // The verifier of a fresh pair does not match the challenge. The failed attempt still uses up
    // the code, which is why even the right verifier is refused next.
    const auto errado = esperar(conta->entrarComCodigo(codigo, PKCE::novo().verificador));
    ASSERT_FALSE(errado);
    EXPECT_FALSE(esperar(conta->entrarComCodigo(codigo, pkce.verificador))) << "a code works once";

    // The first code is spent, so success needs a new pair and a new authorization.
    const PKCE outro = PKCE::novo();
    const auto certo = esperar(conta->entrarComCodigo(autorizar(outro), outro.verificador));
    ASSERT_TRUE(certo);
    EXPECT_EQ(certo->email, backend->emailPrincipal());
    EXPECT_EQ(valor(api->carteira()).ativos.size(), contaGerada().posicoes().size());
}

TEST_F(BackendContaTest, TheHostedKeyAndALiveTokenAreRequired)
{
    // Without a session nothing of the API answers.
    PedidoHTTP semToken;
    semToken.url = EnderecoURL::anexar(backend->base(), QStringLiteral("api/carteira-get"));
    semToken.metodo = "GET";
    // The status is read without checking the result first: an HTTP refusal still counts as an
    // answer, and only a failed connection would leave none.
    EXPECT_EQ(esperar(http.enviar(semToken))->status, 401);
    // A client with another key is refused by the authentication service.
    ContaService outraChave(Ambiente { backend->base(), backend->base(), QStringLiteral("sb_publishable_outra") },
        http, std::make_unique<GuardaSessaoMemoria>());
    // The e-mail and password are right, so the 401 can only come from the different key.
    const auto recusada = esperar(outraChave.entrar(backend->emailPrincipal(), backend->senha()));
    ASSERT_FALSE(recusada);
    EXPECT_EQ(recusada.erro().conta()->status, 401);

    ASSERT_TRUE(entrar());
    const Mercado mercado = valor(api->mercado());
    EXPECT_TRUE(mercado.selic && mercado.ipca12m && mercado.dolar && mercado.ifixDY && mercado.ibovAno);
    // Each indicator the client knows by key must also come with its time of update.
    EXPECT_EQ(mercado.atualizados.size(), Mercado::chaves().size());
}

} // namespace
