/*
 * Checks the demo service, which answers portfolio requests from JSON files in a folder and moves
 * their dates to the current clock. Most tests write the files a request reads, wait for its
 * answer with `esperar` and compare the value or the kind of failure. The service reads the folder
 * again on each request, so a test can rewrite or delete a file, or move the clock, and ask the
 * same instance again. The last test uses the files built into the program instead of a temporary
 * folder.
 */
#include "Store/FixtureCarteiraService.h"

#include "Importacao/LeitorImportacao.h"

#include "Base/Fuso.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "TesteJson.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QStringList nomes(std::initializer_list<const char*> lista)
{
    QStringList saida;
    for (const char* n : lista)
        saida.append(QString::fromUtf8(n));
    return saida;
}

// A sample folder of the test's own, with a clock the test moves.
class FixtureDemo : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    // Takes the name without its extension and replaces an earlier file of that name. The file is
    // closed on return, so the next request reads the full content. A failed `ASSERT_TRUE` leaves
    // this helper only; the calling test goes on.
    void escrever(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(pasta.filePath(nome + QStringLiteral(".json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    QTemporaryDir pasta;
    // Sample dates written for this day come back unchanged, so a test that leaves the clock alone
    // can compare with the text it wrote.
    RelogioTeste relogio { QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC) };
    // Built from the clock and the folder, so both must stay declared above it.
    FixtureCarteiraService demo { relogio.relogio(), pasta.path() };
};

// Articles 0 to n-1, all about PETR4, with the even ones marked as held: `artigos(7)` has 0, 2, 4
// and 6 in the portfolio. The total of 999 matches no real count, which shows whether an answer
// took the file's total or counted for itself.
QByteArray artigos(int n)
{
    QByteArray a = R"({"escopo":"x","tickers_carteira":["PETR4"],"total":999,"artigos":[)";
    for (int i = 0; i < n; ++i) {
        if (i)
            a += ',';
        a += R"({"id":)" + QByteArray::number(i) + R"(,"titulo":"Notícia )" + QByteArray::number(i)
            + R"(","tickers":["PETR4"],"tickers_em_carteira":)" + (i % 2 ? "[]" : R"(["PETR4"])") + "}";
    }
    return a + "]}";
}

TEST_F(FixtureDemo, AMissingFileFailsOnlyTheRequestsThatReadIt)
{
    // The one file this test writes. The requests that fail below do so because theirs is absent.
    escrever(QStringLiteral("proventos-eventos"), R"({"eventos":[]})");
    const auto carteira = esperar(demo.carteira());
    ASSERT_FALSE(carteira);
    ASSERT_TRUE(carteira.erro().demonstracao());
    EXPECT_EQ(*carteira.erro().demonstracao(),
        CarteiraServiceError::fixtureAusente(QStringLiteral("carteira-get")));
    EXPECT_FALSE(carteira.erro().descricao().isEmpty());

    // The series and the movers read the portfolio too; the rest do not.
    EXPECT_EQ(esperar(demo.serie(QStringLiteral("PETR4"), QStringLiteral("1m"))).erro(), carteira.erro());
    EXPECT_EQ(esperar(demo.topMovimentos()).erro(), carteira.erro());
    // Dividends have their file. The market and ticker requests succeed although nothing was
    // written for them.
    EXPECT_TRUE(esperar(demo.proventos()));
    EXPECT_TRUE(esperar(demo.mercado()));
    EXPECT_TRUE(esperar(demo.tickers(QStringLiteral("petr"))));

    const auto metas = esperar(demo.metas());
    ASSERT_FALSE(metas);
    EXPECT_EQ(metas.erro().demonstracao()->nome, QStringLiteral("carteira-metas"));
    // The failure names the twelve-month file because the six-month period is cut from it and has
    // no file of its own.
    const auto evolucao = esperar(demo.evolucao(PeriodoEvolucao::seis, TipoEvolucao::todos));
    ASSERT_FALSE(evolucao);
    EXPECT_EQ(evolucao.erro().demonstracao()->nome, QStringLiteral("evolucao-patrimonio-12m"));
    const auto mercado = esperar(demo.noticias(FiltroNoticias { FiltroNoticias::Escopo::mercado }));
    ASSERT_FALSE(mercado);
    EXPECT_EQ(mercado.erro().demonstracao()->nome, QStringLiteral("news-feed-mercado"));
}

TEST_F(FixtureDemo, AFileThatDoesNotDecodeFailsWithTheReadersError)
{
    // The quantity is text where a number is expected. The failure must carry the path to the
    // field, index included, and not just say that the file is bad.
    escrever(QStringLiteral("carteira-get"), R"({"ativos":[{"ticker":"PETR4","qtd":"10"}]})");
    // Broken JSON counts as a reading failure too, distinct from the missing file of the test
    // above.
    escrever(QStringLiteral("carteira-metas"), "{");
    const auto carteira = esperar(demo.carteira());
    ASSERT_FALSE(carteira);
    ASSERT_TRUE(carteira.erro().leitura());
    EXPECT_EQ(carteira.erro().leitura()->caminho, QStringLiteral("ativos[0].qtd"));
    const auto metas = esperar(demo.metas());
    ASSERT_FALSE(metas);
    EXPECT_TRUE(metas.erro().leitura());
}

TEST_F(FixtureDemo, EveryReadReDatesTheFileToTheClock)
{
    escrever(QStringLiteral("carteira-get"),
        R"({"ativos":[{"ticker":"PETR4","preco_data":"2026-11-17","cotado_em":"2026-11-17T21:00:00Z"}],)"
        R"("_atualizado_em":"2026-11-17T21:58:40Z"})");
    auto r = esperar(demo.carteira());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ativos.first().preco_data, QStringLiteral("2026-11-17"));

    // Two weeks and a month end later; nothing is kept between calls.
    relogio.definir(QDateTime(QDate(2026, 12, 1), QTime(22, 0), Qt::UTC));
    // The clock moved 14 days, so 17 November becomes 1 December while the times of day stay:
    // 21:00:00 and 21:58:40 are unchanged. A date kept from the first read would still say
    // November.
    r = esperar(demo.carteira());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ativos.first().preco_data, QStringLiteral("2026-12-01"));
    EXPECT_EQ(r->ativos.first().cotado_em, QStringLiteral("2026-12-01T21:00:00Z"));
    EXPECT_EQ(r->_atualizado_em, QStringLiteral("2026-12-01T21:58:40Z"));
}

// The returns table names a month by its year and place, which the clock's
// text rule cannot see: it moves with the month texts, years split and
// joined, each total compounded again from the months it then holds.
TEST_F(FixtureDemo, TheReturnsTableMovesWithTheMonths)
{
    // November and December 2025 hold 1.0 and 2.0, and 1.01 x 1.02 = 1.0302 gives the year's 3.02.
    // The ten nulls put the values in their places, since a month is known by its position alone.
    escrever(QStringLiteral("evolucao-patrimonio-12m"),
        R"({"serie":[{"mes":"11/25"},{"mes":"12/25"},{"mes":"01/26"}],"rentabilidade":{"anos":[)"
        R"({"ano":2025,"meses":[null,null,null,null,null,null,null,null,null,null,1.0,2.0],"total":3.02},)"
        R"({"ano":2026,"meses":[3.0],"total":3.0}]}})");
    const auto anos = [&] {
        const auto r = esperar(demo.evolucao(PeriodoEvolucao::doze, TipoEvolucao::todos));
        EXPECT_TRUE(r && r->rentabilidade);
        return r && r->rentabilidade ? r->rentabilidade->anos : QList<BlocoRentabilidade::Ano> {};
    };
    using Ano = BlocoRentabilidade::Ano;
    // Parentheses make ten empty months; braces would make a list of one value, 10.
    const QList<std::optional<double>> vazio(10);

    // At the recording the table is the file's.
    EXPECT_EQ(anos(),
        (QList<Ano> { { 2025, vazio + QList<std::optional<double>> { 1.0, 2.0 }, 3.02 }, { 2026, { 3.0 }, 3.0 } }));

    // Two months on the three months share a year.
    relogio.definir(QDateTime(QDate(2027, 1, 5), QTime(12, 0), Qt::UTC));
    // From November to January counts as two months although the day of the month is earlier. The
    // values land in January, February and March 2026, so no empty places come before them, and
    // 1.01 x 1.02 x 1.03 = 1.0611 gives 6.11. The year 2025 has no months left and its row is
    // gone.
    EXPECT_EQ(anos(), (QList<Ano> { { 2026, { 1.0, 2.0, 3.0 }, 6.11 } }));

    // One month on, what was November 2025 is its December; the rest is 2026.
    relogio.definir(QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC));
    // December is the twelfth place, hence eleven empty months before the 1.0, which is now the
    // whole of that year's total. January and February 2026 compound to 1.02 x 1.03 = 1.0506, so
    // 5.06.
    EXPECT_EQ(anos(),
        (QList<Ano> { { 2025, QList<std::optional<double>>(11) + QList<std::optional<double>> { 1.0 }, 1.0 },
            { 2026, { 2.0, 3.0 }, 5.06 } }));
}

TEST_F(FixtureDemo, NewsArePagedAfterTheFilter)
{
    escrever(QStringLiteral("news-feed"), artigos(7));
    escrever(QStringLiteral("news-feed-mercado"), artigos(120));
    struct Caso {
        FiltroNoticias::Escopo escopo;
        qint64 pagina;
        qint64 limite;
        std::vector<qint64> ids;
        qint64 total;
    };
    using E = FiltroNoticias::Escopo;
    // Pages below 1 read as page 1, and the limit is held between 1 and 50. With four articles
    // left by the filter, page 2 of 3 starts at the fourth, id 6; page 2 with limit 0 means one
    // article a page, so the second, id 2. Pages past the end are empty but keep the total. The
    // rows with huge numbers make sure that working out the start of the page does not overflow.
    const std::vector<Caso> casos = {
        // The portfolio scope keeps the articles about assets held: 0, 2, 4, 6.
        { E::carteira, 1, 20, { 0, 2, 4, 6 }, 4 },
        { E::carteira, 2, 3, { 6 }, 4 },
        { E::carteira, 0, 3, { 0, 2, 4 }, 4 },
        { E::carteira, -5, 3, { 0, 2, 4 }, 4 },
        { E::carteira, 3, 2, {}, 4 },
        { E::carteira, std::numeric_limits<qint64>::max(), 50, {}, 4 },
        { E::carteira, 2, 0, { 2 }, 4 },
        { E::mercado, 2, 5, { 5, 6, 7, 8, 9 }, 120 },
        { E::mercado, 1, 80, {}, 120 }, // checked below: fifty articles
        { E::mercado, 3, 50, {}, 120 }, // twenty articles
        { E::mercado, 4, 50, {}, 120 },
        { E::mercado, std::numeric_limits<qint64>::max() / 2, std::numeric_limits<qint64>::max(), {}, 120 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(
            testing::Message() << c.escopo.rawValue().toStdString() << " p" << c.pagina << " l" << c.limite);
        FiltroNoticias f;
        f.escopo = c.escopo;
        f.pagina = c.pagina;
        f.limite = c.limite;
        const auto r = esperar(demo.noticias(f));
        ASSERT_TRUE(r);
        // The total counts what the filter left, not the page's articles and not the file's 999.
        EXPECT_EQ(r->total, c.total);
        EXPECT_EQ(r->escopo, c.escopo.rawValue());
        EXPECT_EQ(r->tickers_carteira, (QList<QString> { QStringLiteral("PETR4") }));
        // These rows leave `ids` empty because the page is too long to list, so the size is
        // compared instead: 120 articles make pages of 50, 50 and 20, and the fourth has none. The
        // row with the huge page number is not caught here and does expect an empty list.
        if (c.escopo == E::mercado && c.limite >= 50 && c.pagina <= 4) {
            EXPECT_EQ(r->artigos.size(), c.pagina == 1 ? 50 : c.pagina == 3 ? 20 : 0);
            continue;
        }
        std::vector<qint64> ids;
        for (const Artigo& a : r->artigos)
            ids.push_back(a.id->texto.toLongLong());
        EXPECT_EQ(ids, c.ids);
    }

    // The filter itself: a ticker typed in lower case, an impact, a search.
    FiltroNoticias f;
    // The titles say "Notícia", so the search must ignore case. Just one of the seven titles has
    // the 4.
    f.busca = QStringLiteral("notícia 4");
    const auto busca = esperar(demo.noticias(f));
    ASSERT_TRUE(busca);
    EXPECT_EQ(busca->total, 1);
    f.busca.reset();
    // The search was cleared first, so the ticker filters alone. All the articles are about PETR4,
    // and none is left.
    f.ticker = QStringLiteral(" vale3 ");
    EXPECT_EQ(esperar(demo.noticias(f))->total, 0);

    // The first page of the store's load is the file as it stands.
    const auto inteiro = esperar(demo.noticias());
    ASSERT_TRUE(inteiro);
    EXPECT_EQ(inteiro->artigos.size(), 7);
    EXPECT_EQ(inteiro->total, 999);
    EXPECT_EQ(inteiro->escopo, QStringLiteral("x"));
}

TEST_F(FixtureDemo, ShortPeriodsAreTheLastMonthsOfTheYearWithoutReturns)
{
    // The months end at the clock's own month, so the texts come back as written. Five months are
    // enough to tell a cut to three from a period longer than the file.
    escrever(QStringLiteral("evolucao-patrimonio-12m"),
        R"({"serie":[{"mes":"07/26"},{"mes":"08/26"},{"mes":"09/26"},{"mes":"10/26"},{"mes":"11/26"}],)"
        R"("meta":{"mes_cadastro":"2022-03"},"rentabilidade":{"acumulado":11.2}})");
    escrever(QStringLiteral("evolucao-patrimonio-24m"), R"({"serie":[{"mes":"01/25"}]})");
    escrever(QStringLiteral("evolucao-patrimonio-36m"), R"({"serie":[{"mes":"01/24"}]})");
    escrever(QStringLiteral("evolucao-patrimonio-tudo"), R"({"serie":[{"mes":"03/22"}]})");

    const auto meses = [&](PeriodoEvolucao p) {
        QStringList saida;
        const auto r = esperar(demo.evolucao(p, TipoEvolucao::acoes));
        EXPECT_TRUE(r);
        // `EXPECT_TRUE` records a failure and goes on, so the result is tested again before it is
        // read. `ASSERT_TRUE` cannot be used in a lambda that returns a value.
        if (!r)
            return saida;
        for (const auto& m : r->serie)
            saida.append(m.mes);
        // Three and six months keep the registration month of the twelve-month file they are cut
        // from. The longer periods read files that have none.
        EXPECT_EQ(r->meta->mes_cadastro,
            p == PeriodoEvolucao::doze || p == PeriodoEvolucao::tres || p == PeriodoEvolucao::seis
                ? std::optional<QString>(QStringLiteral("2022-03"))
                : std::nullopt);
        // The returns belong to the full twelve months, so the shorter cuts must come without
        // them.
        EXPECT_EQ(r->rentabilidade.has_value(), p == PeriodoEvolucao::doze);
        return saida;
    };
    EXPECT_EQ(meses(PeriodoEvolucao::tres), nomes({ "09/26", "10/26", "11/26" }));
    // Six months are asked for and the file has five: all five come back, with no padding.
    EXPECT_EQ(meses(PeriodoEvolucao::seis), nomes({ "07/26", "08/26", "09/26", "10/26", "11/26" }));
    EXPECT_EQ(meses(PeriodoEvolucao::doze).size(), 5);
    EXPECT_EQ(meses(PeriodoEvolucao::vinteQuatro), nomes({ "01/25" }));
    EXPECT_EQ(meses(PeriodoEvolucao::trintaSeis), nomes({ "01/24" }));
    EXPECT_EQ(meses(PeriodoEvolucao::tudo), nomes({ "03/22" }));
}

TEST_F(FixtureDemo, AContributionTakesItsSplitFromTheMapByTheRequestsText)
{
    escrever(QStringLiteral("carteira-composicao"),
        R"({"patrimonio":1000,"proximo_aporte":{"valor":1500,"sugestao":[{"classe":"FIIs","valor":1500}]}})");
    // The keys are the amounts as text: a whole number without decimals, any other with two, so
    // 1234.5 is looked up as "1234.50".
    escrever(QStringLiteral("carteira-composicao-aportes"),
        R"({"1000":{"valor":1000,"sugestao":[{"classe":"ETFs","valor":1000}]},)"
        R"("1234.50":{"valor":1234.5,"sugestao":[{"classe":"BDRs","valor":1234.5}]}})");

    // An empty result means that the answer came without a split; a failed request is recorded by
    // the expectation before it.
    const auto sugestao = [&](std::optional<double> aporte) -> std::optional<QString> {
        const auto r = esperar(demo.composicao(aporte));
        EXPECT_TRUE(r && *r);
        if (!r || !*r || !(*r)->proximo_aporte)
            return std::nullopt;
        return (*r)->proximo_aporte->sugestao.first().classe;
    };
    EXPECT_EQ(sugestao(std::nullopt), QStringLiteral("FIIs"));
    // Zero and negative amounts count as no contribution, so the split of the main file is kept.
    EXPECT_EQ(sugestao(0.0), QStringLiteral("FIIs"));
    EXPECT_EQ(sugestao(-10.0), QStringLiteral("FIIs"));
    EXPECT_EQ(sugestao(1000.0), QStringLiteral("ETFs"));
    // Rounded to cents before the lookup, 999.999 becomes 1000 and finds that entry.
    EXPECT_EQ(sugestao(999.999), QStringLiteral("ETFs"));
    EXPECT_EQ(sugestao(1234.5), QStringLiteral("BDRs"));
    EXPECT_EQ(sugestao(777.0), std::nullopt);
    // Rounds to zero but is still above zero, so it goes to the map, finds no entry and gets no
    // split. It does not fall back to the main file's FIIs.
    EXPECT_EQ(sugestao(0.004), std::nullopt);

    // Without the map, or with null in it, no split at all.
    QFile::remove(pasta.filePath(QStringLiteral("carteira-composicao-aportes.json")));
    EXPECT_EQ(sugestao(1000.0), std::nullopt);
    escrever(QStringLiteral("carteira-composicao-aportes"), "null");
    EXPECT_EQ(sugestao(1000.0), std::nullopt);
    EXPECT_EQ(sugestao(std::nullopt), QStringLiteral("FIIs"));

    // The main file is needed even when an amount is given, and its absence fails the request; a
    // missing map merely drops the split.
    QFile::remove(pasta.filePath(QStringLiteral("carteira-composicao.json")));
    const auto semArquivo = esperar(demo.composicao(1000.0));
    ASSERT_FALSE(semArquivo);
    EXPECT_EQ(semArquivo.erro().demonstracao()->nome, QStringLiteral("carteira-composicao"));
}

TEST_F(FixtureDemo, MonthlyIndicesAreTheWholeFileOrNone)
{
    escrever(QStringLiteral("indices-mensais"), R"({"cdi":{"2026-10":1.07,"2026-11":0.56}})");
    // The request names one month, yet both months of the file come back: the argument does not
    // narrow the answer.
    const auto r = esperar(demo.indicesMensais(Rentabilidade::ChaveMes { 2026, 11 }));
    ASSERT_TRUE(r && *r);
    EXPECT_EQ((*r)->cdi->size(), 2);

    // A file holding null is a successful answer without a value, so the result is true and the
    // optional inside it is empty.
    escrever(QStringLiteral("indices-mensais"), "null");
    const auto nulo = esperar(demo.indicesMensais(std::nullopt));
    ASSERT_TRUE(nulo);
    EXPECT_FALSE(*nulo);

    escrever(QStringLiteral("noticias-resumo"), "null");
    const auto resumo = esperar(demo.noticiasResumo(7));
    ASSERT_TRUE(resumo);
    EXPECT_FALSE(*resumo);
}

TEST_F(FixtureDemo, EveryWriteAnswersThatTheDemoIsReadOnly)
{
    EXPECT_FALSE(demo.gravaNoServidor());
    const Lancamento lancamento { QStringLiteral("demo-PETR4-0"), QStringLiteral("compra"), 1, 1, 1,
        QStringLiteral("2026-11-01") };
    // Each call is wrapped in a function so that it runs inside the loop below, where the trace
    // names it if it fails.
    std::vector<std::pair<const char*, std::function<std::optional<FalhaServico>()>>> escritas;
    // Generic because the tasks have different result types. A call that succeeds gives an empty
    // optional, which the loop then reports as a failed test.
    const auto falhaDe = [](const auto& tarefa) -> std::optional<FalhaServico> {
        const auto r = esperar(tarefa);
        if (r)
            return std::nullopt;
        return r.erro();
    };
    escritas.push_back({ "adicionar", [&] { return falhaDe(demo.adicionar(Cadastro(relogio.agora()))); } });
    escritas.push_back(
        { "editar", [&] { return falhaDe(demo.editar(EdicaoCadastro(Ativo {}, relogio.agora()))); } });
    escritas.push_back({ "registrar", [&] { return falhaDe(demo.registrar(Movimento {})); } });
    escritas.push_back(
        { "removerAtivo", [&] { return falhaDe(demo.removerAtivo(QStringLiteral("PETR4"))); } });
    escritas.push_back(
        { "editar lancamento", [&] { return falhaDe(demo.editar(lancamento, QStringLiteral("PETR4"))); } });
    escritas.push_back(
        { "excluir", [&] { return falhaDe(demo.excluir(lancamento, QStringLiteral("PETR4"))); } });
    // This call passes no change to save, yet the demo refuses it with the same answer as the
    // writes.
    escritas.push_back({ "todosLancamentos", [&] { return falhaDe(demo.todosLancamentos(50, 0)); } });
    escritas.push_back(
        { "ajustarEvento", [&] { return falhaDe(demo.ajustarEvento(QStringLiteral("PETR4"), 2)); } });
    escritas.push_back({ "salvarPerfil", [&] { return falhaDe(demo.salvarPerfil({}, {}, {})); } });
    escritas.push_back(
        { "completarPerfil", [&] { return falhaDe(demo.completarPerfil(QString(), std::nullopt)); } });
    escritas.push_back({ "enviarContato",
        [&] { return falhaDe(demo.enviarContato(AssuntoContato::todos().front(), {})); } });
    escritas.push_back({ "excluirConta", [&] { return falhaDe(demo.excluirConta()); } });
    escritas.push_back(
        { "salvarPreferenciasNotificacao", [&] {
             return falhaDe(demo.salvarPreferenciasNotificacao({ { PrefNotificacoes::Chave::meta, false } }));
         } });
    escritas.push_back({ "salvarMetas",
        [&] { return falhaDe(demo.salvarMetas(MudancaPatrimonio::remover(), QMap<QString, qint64> {})); } });
    for (const auto& [nome, escrita] : escritas) {
        SCOPED_TRACE(nome);
        const std::optional<FalhaServico> f = escrita();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->api() && f->api()->ehSomenteLeitura());
        EXPECT_EQ(f->descricao(), QStringLiteral("Sign in to change your portfolio."));
    }
}

TEST_F(FixtureDemo, FixedAnswersNeverFail)
{
    // No sample file was written in this test, so the answers below cannot depend on one.
    const auto perfil = esperar(demo.perfil());
    ASSERT_TRUE(perfil);
    EXPECT_EQ(*perfil, PerfilConta {});
    const auto naoLidas = esperar(demo.notificacoesNaoLidas());
    ASSERT_TRUE(naoLidas);
    EXPECT_TRUE(naoLidas->isEmpty());
    EXPECT_TRUE(esperar(demo.marcarLidas({ QStringLiteral("1") })));
    const auto vistos = esperar(demo.marcarAvisosVistos(std::nullopt));
    ASSERT_TRUE(vistos);
    // Success with an empty optional inside, not a failure.
    EXPECT_FALSE(*vistos);

    const auto prefs = esperar(demo.preferenciasNotificacao());
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->valores.isEmpty());
    EXPECT_EQ(prefs->disponiveis.size(), 10);
    for (PrefNotificacoes::Chave c : PrefNotificacoes::Chave::todos()) {
        EXPECT_TRUE(prefs->disponiveis.contains(c));
        // No values are stored, so `valor` gives the default of each key: on for all but
        // `data_com`.
        EXPECT_EQ(prefs->valor(c), c != PrefNotificacoes::Chave::data_com);
    }
}

// A CSV statement as the import sheet hands it over: its bytes and what the
// reader found in them.
ExtratoLido extratoCsv(const QByteArray& dados)
{
    const auto previa = LeitorImportacao::previa(dados, TipoArquivoImportacao::csv);
    return ExtratoLido { dados, TipoArquivoImportacao::csv, previa ? previa.valor() : PreviaImportacao {} };
}

TEST_F(FixtureDemo, AnImportIsCheckedAndSimulatedAndSavesNothing)
{
    escrever(QStringLiteral("carteira-get"), R"({"ativos":[{"ticker":"PETR4","qtd":100,"pm":30}]})");
    const auto importar = [&](const QByteArray& dados, bool confirmar = true) {
        return esperar(
            demo.importar(extratoCsv(dados), ModoImportacao::merge, QuantidadeImportacao::somar, confirmar));
    };
    // Gives an empty optional for a success or for a failure of another kind, so the comparisons
    // fail cleanly instead of reading an error that is not there.
    const auto importacaoDe = [](const auto& r) -> std::optional<ErroImportacao> {
        if (r || !r.erro().importacao())
            return std::nullopt;
        return *r.erro().importacao();
    };

    // The file itself is good, so the missing confirmation is the sole reason to refuse it.
    EXPECT_EQ(importacaoDe(importar("ticker;qtd\nPETR4;1\n", false)), ErroImportacao(ErroImportacao::semConfirmacao));
    EXPECT_EQ(importacaoDe(importar({})), ErroImportacao(ErroImportacao::arquivoVazio));
    EXPECT_EQ(importacaoDe(importar(QByteArray(6'000'000, 'a'))), ErroImportacao(ErroImportacao::grandeDemais));
    // The literal is split because a, b and c are hexadecimal digits: written together, they would
    // be read as part of the `\x04` escape.
    EXPECT_EQ(importacaoDe(importar(QByteArray("PK\x03\x04", 4) + "abc")),
        ErroImportacao(ErroImportacao::xlsxComoCsv));
    // X1 is not accepted as a ticker, so no position is left. The error carries the refused line,
    // which lets the caller show why.
    const auto invalidas = importar("ticker;qtd\nX1;1\n");
    ASSERT_TRUE(importacaoDe(invalidas));
    EXPECT_EQ(importacaoDe(invalidas)->caso(), ErroImportacao::nenhumAtivo);
    EXPECT_EQ(importacaoDe(invalidas)->ignoradas().size(), 1);

    const QByteArray csv = "ticker;qtd;pm\nPETR4;50;40\nWEGE3;10;45\n";
    const auto r = importar(csv);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->simulado);
    // PETR4 is already in the portfolio and counts as merged; WEGE3 is new and counts as imported.
    // The portfolio read afterwards still has its one asset, so nothing was written.
    EXPECT_EQ(r->imported, 1);
    EXPECT_EQ(r->merged, 1);
    EXPECT_EQ(esperar(demo.carteira())->ativos.size(), 1);

    const auto plano
        = esperar(demo.previaImportacao(extratoCsv(csv), ModoImportacao::merge, QuantidadeImportacao::somar));
    ASSERT_TRUE(plano && *plano);
    EXPECT_TRUE((*plano)->doServidor);
    ASSERT_EQ((*plano)->itens.size(), 2);
    EXPECT_EQ((*plano)->itens.first().ticker, QStringLiteral("PETR4"));
    // The 100 shares held plus the 50 in the file, as `somar` adds the quantities.
    EXPECT_EQ((*plano)->itens.first().qtdDepois, 150);

    // A plan of a file without positions is an empty plan, not a failure.
    const auto semLinhas = esperar(demo.previaImportacao(
        extratoCsv("ticker;qtd\nX1;1\n"), ModoImportacao::merge, QuantidadeImportacao::somar));
    ASSERT_TRUE(semLinhas && *semLinhas);
    EXPECT_TRUE((*semLinhas)->itens.isEmpty());
    // A file without any bytes fails here just as it does on import, unlike the file above, whose
    // one line was read and refused.
    EXPECT_EQ(importacaoDe(esperar(
                  demo.previaImportacao(extratoCsv({}), ModoImportacao::merge, QuantidadeImportacao::somar))),
        ErroImportacao(ErroImportacao::arquivoVazio));
}

// The sample files are compiled into the program and found by the default folder.
TEST(FixtureRecurso, TheSampleFilesAreInTheProgramsResources)
{
    EXPECT_EQ(FixtureCarteiraService::pastaPadrao(), QStringLiteral(":/Fixtures"));
    const QStringList arquivos
        = QDir(FixtureCarteiraService::pastaPadrao()).entryList(QDir::Files, QDir::Name);
    // The whole sorted list is compared, so adding, renaming or removing a sample file means
    // changing it here too. A hyphen sorts before a dot, which puts the "-aportes" file ahead of
    // the shorter name.
    EXPECT_EQ(arquivos,
        nomes({ "carteira-composicao-aportes.json", "carteira-composicao.json", "carteira-get.json",
            "carteira-metas.json", "evolucao-patrimonio-12m.json", "evolucao-patrimonio-24m.json",
            "evolucao-patrimonio-36m.json", "evolucao-patrimonio-tudo.json", "indices-mensais.json",
            "news-feed-mercado.json", "news-feed.json", "noticias-resumo.json", "proventos-eventos.json" }));

    RelogioTeste relogio(QDateTime(QDate(2027, 2, 3), QTime(12, 0), Qt::UTC));
    // No folder is given, so the service takes the default one. The later clock makes the built-in
    // portfolio go through the date change as well as the reader.
    FixtureCarteiraService demo(relogio.relogio());
    EXPECT_EQ(demo.pasta(), QStringLiteral(":/Fixtures"));
    const auto carteira = esperar(demo.carteira());
    ASSERT_TRUE(carteira);
    EXPECT_FALSE(carteira->ativos.isEmpty());
}

} // namespace
