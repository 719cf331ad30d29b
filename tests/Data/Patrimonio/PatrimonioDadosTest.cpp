/*
 * Checks the object that holds the portfolio page's months, returns, indices, composition and
 * simulated contribution. A load asks for the chosen period, then for 12 months apart if another
 * period was chosen, then for the indices if this owner has none yet; each answer or failure
 * starts the next step, so tests answer the fake's requests by index in that order. An answer is
 * dropped once the owner (mode plus e-mail) has changed or, for a simulation, once a newer one has
 * started. The period and the planned contribution live in Padroes and outlast a change of owner.
 */
#include "Patrimonio/PatrimonioDados.h"

#include "Base/Padroes.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "ServicoPatrimonioFalso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Rentabilidade::ChaveMes;
using P = PeriodoEvolucao;

// "01/24", "02/24", … : n months from January 2024, invested 1000 each.
EvolucaoResposta meses(int n, int primeiroMes = 1)
{
    EvolucaoResposta r;
    for (int i = 0; i < n; ++i) {
        // Months run over into the next year: with primeiroMes 11 and i = 2, (10 + 2) % 12 + 1 is
        // 1 and 24 + 12 / 12 is 25, so the label is "01/25".
        const int mes = (primeiroMes - 1 + i) % 12 + 1;
        const int ano = 24 + (primeiroMes - 1 + i) / 12;
        EvolucaoResposta::Mes m;
        m.mes = QString::asprintf("%02d/%02d", mes, ano);
        // A running total: 1000, 2000, 3000 and so on.
        m.aplicado = 1000.0 * (i + 1);
        r.serie.append(m);
    }
    return r;
}

// `aporte` fills both the amount and its single split; `patrimonio` tells apart two compositions
// made for the same contribution.
ComposicaoCarteira composicao(double aporte, double patrimonio = 10000)
{
    ComposicaoCarteira c;
    c.patrimonio = patrimonio;
    ComposicaoCarteira::ProximoAporte p;
    p.valor = aporte;
    p.sugestao = { { QStringLiteral("Ações"), aporte } };
    c.proximo_aporte = p;
    return c;
}

IndicesMensais indicesCdi()
{
    return lerOk<IndicesMensais>(R"({"cdi": {"2024-01": 0.97}})");
}

QList<ChaveMes> chaves(const QList<Rentabilidade::Mes>& meses)
{
    QList<ChaveMes> saida;
    for (const auto& m : meses)
        saida.append(m.chave);
    return saida;
}

// Counts signals from its construction on, so a test creates it after the setup whose signals
// should stay out of the count.
struct Contagem {
    int meses = 0;
    int carregando = 0;
    int periodo = 0;
    int composicao = 0;
    int simulando = 0;

    explicit Contagem(PatrimonioDados& d)
    {
        QObject::connect(&d, &PatrimonioDados::mesesMudou, [this] { ++meses; });
        QObject::connect(&d, &PatrimonioDados::carregandoMudou, [this] { ++carregando; });
        QObject::connect(&d, &PatrimonioDados::periodoMudou, [this] { ++periodo; });
        QObject::connect(&d, &PatrimonioDados::composicaoMudou, [this] { ++composicao; });
        QObject::connect(&d, &PatrimonioDados::simulandoMudou, [this] { ++simulando; });
    }
};

class PatrimonioDadosTeste : public ::testing::Test {
protected:
    PatrimonioDadosTeste() { loja.servico = servico; }

    // Built on first use: the constructor reads the stored preferences, so a test must write to
    // padroes before its first call of dados().
    PatrimonioDados& dados()
    {
        if (!m_dados)
            m_dados = std::make_unique<PatrimonioDados>(padroes);
        return *m_dados;
    }

    // One load whose evolution answer is published at once; the rest of the
    // run (12 months, indices) is cancelled.
    void publicar(const EvolucaoResposta& r)
    {
        const auto t = dados().carregar(loja.fonte());
        // The last request is the one this load has just made. Its answer is published before
        // responder() returns, so the run can be cancelled right after it.
        servico->evolucoes.responder(servico->evolucoes.quantos() - 1, r);
        t.cancelar();
    }

    // A whole load of the 12-month period, the indices answered with `indices`.
    void carregarDoze(const EvolucaoResposta& r, std::optional<IndicesMensais> indices = std::nullopt)
    {
        const auto t = dados().carregar(loja.fonte());
        servico->evolucoes.responder(servico->evolucoes.quantos() - 1, r);
        // A load asks for no indices when the owner already has them, so there may be nothing open
        // to answer; the check keeps a finished request from being answered twice.
        if (servico->indices.quantos() > 0 && !servico->indices.lista.last().promessa.concluida())
            servico->indices.responder(servico->indices.quantos() - 1, indices);
        // A fatal failure here leaves this helper, not the test that called it.
        ASSERT_TRUE(esperar(t));
    }

    Padroes padroes;
    std::shared_ptr<ServicoPatrimonioFalso> servico = std::make_shared<ServicoPatrimonioFalso>();
    LojaTeste loja;

private:
    // Declared after padroes and so destroyed before it: the object keeps writing its preferences
    // there.
    std::unique_ptr<PatrimonioDados> m_dados;
};

} // namespace

// Stored preferences and the state at start.

TEST_F(PatrimonioDadosTeste, StartsLoadingWithNoDataAndWritesNothing)
{
    PatrimonioDados& d = dados();
    EXPECT_EQ(d.periodo(), P::doze);
    // The months count as loading before any load has been asked for, whereas the composition's
    // flag starts false.
    EXPECT_TRUE(d.carregando());
    EXPECT_FALSE(d.falhou());
    EXPECT_TRUE(d.meses().isEmpty());
    EXPECT_TRUE(d.meses12().isEmpty());
    EXPECT_EQ(d.rentabilidade(), std::nullopt);
    EXPECT_EQ(d.indices(), std::nullopt);
    EXPECT_EQ(d.composicao(), std::nullopt);
    EXPECT_FALSE(d.carregandoComposicao() || d.falhouComposicao() || d.semComposicao() || d.simulando());
    EXPECT_EQ(d.aporte(), std::nullopt);
    EXPECT_EQ(d.dono(), std::nullopt);
    EXPECT_TRUE(padroes.chaves().isEmpty());
}

TEST_F(PatrimonioDadosTeste, OnlyThePeriodsThePageOffersAreRead)
{
    // The text must match exactly, so "12M" falls back to 12 months. "6m" and "3m" are periods
    // that exist, but not among those of this page, and fall back as well.
    struct Caso {
        const char* guardado;
        P esperado;
    } casos[] = {
        { "12m", P::doze },
        { "24m", P::vinteQuatro },
        { "36m", P::trintaSeis },
        { "tudo", P::tudo },
        { "6m", P::doze },
        { "3m", P::doze },
        { "12M", P::doze },
        { "", P::doze },
    };
    for (const auto& c : casos) {
        Padroes p;
        p.definirTexto(PatrimonioDados::chavePeriodo(), QString::fromUtf8(c.guardado));
        PatrimonioDados d(p);
        EXPECT_EQ(d.periodo(), c.esperado) << c.guardado;
        // Nothing is written back at start.
        EXPECT_EQ(p.texto(PatrimonioDados::chavePeriodo()), QString::fromUtf8(c.guardado)) << c.guardado;
    }
    // The number 24 is not read as "24m": a value of another type counts as no preference.
    Padroes numero;
    numero.definirInteiro(PatrimonioDados::chavePeriodo(), 24);
    EXPECT_EQ(PatrimonioDados(numero).periodo(), P::doze);
}

TEST_F(PatrimonioDadosTeste, OnlyAContributionAbove0IsKept)
{
    struct Caso {
        std::optional<double> guardado;
        std::optional<double> esperado;
    } casos[] = {
        { 1500.5, 1500.5 },
        { 0.01, 0.01 },
        { 0.0, std::nullopt },
        { -3.0, std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto& c : casos) {
        Padroes p;
        if (c.guardado)
            p.definirNumero(PatrimonioDados::chaveAporte(), *c.guardado);
        PatrimonioDados d(p);
        EXPECT_EQ(d.aporte(), c.esperado) << c.guardado.value_or(-999);
        // A refused contribution is also removed from the preferences, unlike a refused period,
        // whose stored text stays.
        EXPECT_EQ(p.numero(PatrimonioDados::chaveAporte()), c.esperado) << c.guardado.value_or(-999);
    }
    Padroes texto;
    // A text that looks like a valid amount is still of the wrong type, so it is refused and
    // removed.
    texto.definirTexto(PatrimonioDados::chaveAporte(), QStringLiteral("1500"));
    EXPECT_EQ(PatrimonioDados(texto).aporte(), std::nullopt);
    EXPECT_FALSE(texto.contem(PatrimonioDados::chaveAporte()));
}

TEST_F(PatrimonioDadosTeste, WritingThePeriodAlwaysStoresItButSignalsOnlyAChange)
{
    // "6m" is read as 12 months, so setting 12 months below changes no value and sends no signal,
    // but it does replace the stored text.
    padroes.definirTexto(PatrimonioDados::chavePeriodo(), QStringLiteral("6m"));
    PatrimonioDados& d = dados();
    Contagem contagem(d);
    d.definirPeriodo(P::doze);
    EXPECT_EQ(padroes.texto(PatrimonioDados::chavePeriodo()), u"12m");
    EXPECT_EQ(contagem.periodo, 0);
    d.definirPeriodo(P::tudo);
    EXPECT_EQ(padroes.texto(PatrimonioDados::chavePeriodo()), u"tudo");
    EXPECT_EQ(contagem.periodo, 1);
    // The setter does not check the period against those of the page: "6m" is stored, and it is
    // the next object that reads it as 12 months.
    d.definirPeriodo(P::seis);
    EXPECT_EQ(padroes.texto(PatrimonioDados::chavePeriodo()), u"6m");
    EXPECT_EQ(PatrimonioDados(padroes).periodo(), P::doze);
}

TEST_F(PatrimonioDadosTeste, PeriodsOfThePage)
{
    const auto periodos = P::doPatrimonio();
    EXPECT_EQ(QList<P>(periodos.begin(), periodos.end()),
        (QList<P> { P::doze, P::vinteQuatro, P::trintaSeis, P::tudo }));
}

// Derived values.

TEST_F(PatrimonioDadosTeste, FewerMonthsThanThePeriodAsks)
{
    // Too few means at least two months and fewer than the period's number: for 12 months that is
    // 2 to 11, not 0, 1 or 12. The whole history has no number to fall short of.
    struct Caso {
        P periodo;
        int meses;
        bool veioMenos;
    } casos[] = {
        { P::doze, 0, false },
        { P::doze, 1, false },
        { P::doze, 2, true },
        { P::doze, 11, true },
        { P::doze, 12, false },
        { P::doze, 13, false },
        { P::tres, 2, true },
        { P::tres, 3, false },
        { P::trintaSeis, 35, true },
        { P::tudo, 5, false },
        { P::tudo, 1, false },
    };
    for (const auto& c : casos) {
        dados().definirPeriodo(c.periodo);
        publicar(meses(c.meses));
        ASSERT_EQ(dados().meses().size(), c.meses);
        EXPECT_EQ(dados().veioMenos(), c.veioMenos) << c.periodo.rawValue().toStdString() << " " << c.meses;
    }
}

TEST_F(PatrimonioDadosTeste, ValuesOfTheReturnsBlock)
{
    auto r = meses(3);
    // The block has no growth of its own, so it is worked out as 1000 + 250 = 1250. "desde" is the
    // third month, later than the second, so the origin counts as starting late. The curve's point
    // with month "x" cannot be read and is dropped.
    r.rentabilidade = lerOk<BlocoRentabilidade>(R"({
        "origem": {"aportes": 1000, "valorizacao": 250, "desde": "2024-03", "proventos_da_serie": true},
        "indices": {"pct_cdi": 112.5, "ipca": {"curva": [{"mes": "2024-01", "valor": 0.4}, {"mes": "x", "valor": 1}]}}
    })");
    publicar(r);
    PatrimonioDados& d = dados();
    EXPECT_EQ(d.crescimento(), 1250);
    EXPECT_EQ(d.percentualDoCDI(), 112.5);
    EXPECT_EQ(d.origemComecaDepois(), (ChaveMes { 2024, 3 }));
    EXPECT_EQ(d.curva(IndicesMensais::Nome::ipca), (QList<Rentabilidade::Ponto> { { { 2024, 1 }, 0.4 } }));
    EXPECT_TRUE(d.curva(IndicesMensais::Nome::cdi).isEmpty());
    EXPECT_FALSE(d.indicesIndisponiveis());
    EXPECT_TRUE(d.proventosIncluidos());

    // A growth given by the service wins over the sum, which would still be 1250.
    r.rentabilidade->origem->crescimento = -40;
    r.rentabilidade->origem->desde = QStringLiteral("2024-02");
    r.meta = EvolucaoResposta::Avaliacao {};
    // The evaluation's answer on dividends wins over proventos_da_serie, which is still true in
    // the block.
    r.meta->proventos_incluidos = false;
    publicar(r);
    EXPECT_EQ(d.crescimento(), -40);
    EXPECT_EQ(d.origemComecaDepois(), std::nullopt); // the second month itself
    EXPECT_FALSE(d.proventosIncluidos());

    // Neither the first month nor a text that is no month counts as a late start.
    for (const char* desde : { "2024-01", "março" }) {
        r.rentabilidade->origem->desde = QString::fromUtf8(desde);
        publicar(r);
        EXPECT_EQ(d.origemComecaDepois(), std::nullopt) << desde;
    }
    r.rentabilidade->origem->desde = QStringLiteral("2024-03");
    // "2024-03" gave a late start above, but with a single month there is no second one to compare
    // it with.
    auto umMes = r;
    umMes.serie = meses(1).serie;
    publicar(umMes);
    EXPECT_EQ(d.origemComecaDepois(), std::nullopt);

    // Without the block's parts the values are absent rather than 0, and dividends count as not
    // included when neither source says anything.
    r.rentabilidade->origem.reset();
    r.rentabilidade->indices.reset();
    r.meta.reset();
    publicar(r);
    EXPECT_EQ(d.crescimento(), std::nullopt);
    EXPECT_EQ(d.percentualDoCDI(), std::nullopt);
    EXPECT_FALSE(d.proventosIncluidos());
}

TEST_F(PatrimonioDadosTeste, IndicesAreUnavailableOnlyForALoadedBlockWithoutCurves)
{
    auto r = meses(2);
    // The block is present but empty, which differs from no block at all: only the present one
    // reports the indices as unavailable.
    r.rentabilidade = BlocoRentabilidade {};
    publicar(r);
    EXPECT_TRUE(dados().indicesIndisponiveis());

    // While loading again, or with one month, or without the block: not said.
    const auto t = dados().carregar(loja.fonte());
    EXPECT_FALSE(dados().indicesIndisponiveis());
    t.cancelar();
    auto um = r;
    um.serie.removeLast();
    publicar(um);
    EXPECT_FALSE(dados().indicesIndisponiveis());
    publicar(meses(2));
    EXPECT_FALSE(dados().indicesIndisponiveis());
}

TEST_F(PatrimonioDadosTeste, MonthLookups)
{
    auto r = meses(4);
    // The four months stand for a return alone, a month at cost, a month at cost with a return,
    // and a revaluation of less than one real.
    r.serie[0].retorno = 1.5;
    r.serie[1].pelocusto = true;
    r.serie[2].pelocusto = true;
    r.serie[2].retorno = -0.25;
    r.serie[3].reavaliacao = -0.99;
    publicar(r);
    PatrimonioDados& d = dados();
    ASSERT_EQ(chaves(d.meses()), (QList<ChaveMes> { { 2024, 1 }, { 2024, 2 }, { 2024, 3 }, { 2024, 4 } }));
    EXPECT_EQ(d.mes({ 2024, 3 }), d.meses()[2]);
    EXPECT_EQ(d.mes({ 2023, 3 }), std::nullopt);
    EXPECT_EQ(d.retorno(r.serie[2]), -0.25);
    EXPECT_EQ(d.retorno(r.serie[0]), 1.5);
    EXPECT_EQ(d.retorno(r.serie[1]), std::nullopt);
    // July was not loaded, so its lookup finds nothing; the answers' months are matched by their
    // label.
    EXPECT_EQ(d.retorno(meses(1, 7).serie[0]), std::nullopt);
    // Two months are at cost, the second and the third; the later one is returned.
    EXPECT_EQ(d.ultimoPeloCusto(), d.meses()[2]);
    EXPECT_EQ(d.mesReavaliado(), std::nullopt);

    // A revaluation counts from 1 in either direction, limit included, which is why the -0.99
    // above did not.
    for (double reavaliacao : { -1.0, 1.0, 250.0 }) {
        r.serie[3].reavaliacao = reavaliacao;
        publicar(r);
        EXPECT_EQ(d.mesReavaliado(), d.meses()[3]) << reavaliacao;
    }
    // Only the last month counts.
    r.serie[3].reavaliacao = 0;
    r.serie[2].reavaliacao = 500;
    publicar(r);
    EXPECT_EQ(d.mesReavaliado(), std::nullopt);
    publicar(EvolucaoResposta {});
    EXPECT_EQ(d.mesReavaliado(), std::nullopt);
    EXPECT_EQ(d.ultimoPeloCusto(), std::nullopt);
}

// The evolution load.

TEST_F(PatrimonioDadosTeste, TwelveMonthsReuseThePeriodsMonthsThenTheIndicesArrive)
{
    PatrimonioDados& d = dados();
    // Three months from November cross into the next year, which the keys below must follow.
    auto r = meses(3, 11);
    r.meta = EvolucaoResposta::Avaliacao {};
    r.meta->mes_cadastro = QStringLiteral("2024-11");
    r.rentabilidade = BlocoRentabilidade {};
    r.rentabilidade->acumulado = 4.2;
    const auto t = d.carregar(loja.fonte());
    EXPECT_EQ(d.dono(), u"conta|ana@exemplo.com.br");
    ASSERT_EQ(servico->evolucoes.quantos(), 1);
    EXPECT_EQ(servico->evolucoes.args(0).periodo, P::doze);
    EXPECT_EQ(servico->evolucoes.args(0).tipo, TipoEvolucao::todos);
    servico->evolucoes.responder(0, r);

    EXPECT_FALSE(d.carregando());
    EXPECT_FALSE(d.falhou());
    EXPECT_EQ(chaves(d.meses()), (QList<ChaveMes> { { 2024, 11 }, { 2024, 12 }, { 2025, 1 } }));
    // The chosen period is already 12 months, so its answer fills both lists and no second
    // evolution request is made.
    EXPECT_EQ(d.meses12(), d.meses());
    EXPECT_EQ(d.avaliacao(), r.meta);
    EXPECT_EQ(d.rentabilidade(), r.rentabilidade);
    EXPECT_EQ(servico->evolucoes.quantos(), 1);
    ASSERT_EQ(servico->indices.quantos(), 1);
    // The indices are asked from November 2024, which here is both the first month and the
    // registration month.
    EXPECT_EQ(servico->indices.args(0), (ChaveMes { 2024, 11 }));
    // The months are already shown, but the run ends only when the indices have been answered.
    EXPECT_FALSE(t.concluida());

    servico->indices.responder(0, indicesCdi());
    EXPECT_EQ(d.indices(), indicesCdi());
    EXPECT_TRUE(esperar(t));
}

TEST_F(PatrimonioDadosTeste, AnotherPeriodAsksForTwelveMonthsApart)
{
    PatrimonioDados& d = dados();
    d.definirPeriodo(P::tudo);
    const auto t = d.carregar(loja.fonte());
    servico->evolucoes.responder(0, meses(30));
    EXPECT_FALSE(d.carregando());
    EXPECT_EQ(d.meses().size(), 30);
    ASSERT_EQ(servico->evolucoes.quantos(), 2);
    EXPECT_EQ(servico->evolucoes.args(0).periodo, P::tudo);
    EXPECT_EQ(servico->evolucoes.args(1).periodo, P::doze);
    // The indices wait for the separate 12-month answer, even though the months of the period are
    // already shown.
    EXPECT_EQ(servico->indices.quantos(), 0);

    servico->evolucoes.responder(1, meses(12, 7));
    EXPECT_EQ(d.meses12().size(), 12);
    EXPECT_EQ(d.meses12().first().chave, (ChaveMes { 2024, 7 }));
    ASSERT_EQ(servico->indices.quantos(), 1);
    // The start comes from the chosen period, whose first month is January, not from the 12
    // months, which begin in July.
    EXPECT_EQ(servico->indices.args(0), (ChaveMes { 2024, 1 }));
    // An answer without indices is no error: the run still ends well.
    servico->indices.responder(0, std::nullopt);
    EXPECT_TRUE(esperar(t));
    EXPECT_EQ(d.indices(), std::nullopt);
}

TEST_F(PatrimonioDadosTeste, AFailedLoadEmptiesTheMonthsAndStillAsksTheRest)
{
    PatrimonioDados& d = dados();
    auto r = meses(12);
    r.meta = EvolucaoResposta::Avaliacao {};
    r.meta->meses_com_cotacao = 12;
    r.rentabilidade = BlocoRentabilidade {};
    // The indices are answered with nothing here, so the next load asks for them again.
    carregarDoze(r);
    ASSERT_EQ(d.meses12().size(), 12);

    // A period other than 12 months makes the second load send its 12-month request separately, so
    // the two failures can be told apart.
    d.definirPeriodo(P::vinteQuatro);
    const auto t = d.carregar(loja.fonte());
    EXPECT_TRUE(d.carregando());
    EXPECT_FALSE(d.falhou());
    EXPECT_EQ(d.meses().size(), 12); // the same owner: nothing cleared
    servico->evolucoes.falhar(1);
    EXPECT_FALSE(d.carregando());
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.meses().isEmpty());
    EXPECT_EQ(d.rentabilidade(), std::nullopt);
    // The evaluation survives the failure, while the months and the returns are cleared.
    EXPECT_EQ(d.avaliacao(), r.meta);

    ASSERT_EQ(servico->evolucoes.quantos(), 3);
    EXPECT_EQ(servico->evolucoes.args(2).periodo, P::doze);
    servico->evolucoes.falhar(2);
    // A failed 12-month request keeps the twelve months of the earlier load, unlike a failure of
    // the chosen period.
    EXPECT_EQ(d.meses12().size(), 12);
    ASSERT_EQ(servico->indices.quantos(), 2);
    // The failed period left no month to start from, so the indices are asked without one.
    EXPECT_EQ(servico->indices.args(1), std::nullopt);
    servico->indices.falhar(1);
    // The run itself succeeds although its three requests failed; falhou() is what reports the
    // failure of the period.
    EXPECT_TRUE(esperar(t));
    EXPECT_EQ(d.indices(), std::nullopt);

    // The next good answer clears the failure.
    d.definirPeriodo(P::doze);
    carregarDoze(meses(2));
    EXPECT_FALSE(d.falhou());
    EXPECT_EQ(d.meses().size(), 2);
    EXPECT_EQ(d.meses12().size(), 2);
}

TEST_F(PatrimonioDadosTeste, IndicesAreAskedOncePerOwner)
{
    PatrimonioDados& d = dados();
    carregarDoze(meses(12), indicesCdi());
    EXPECT_EQ(d.indices(), indicesCdi());
    d.definirPeriodo(P::tudo);
    const auto t = d.carregar(loja.fonte());
    // Requests 1 and 2 belong to the second load, the period and then the 12 months. The run ends
    // there, because this owner's indices are already held.
    servico->evolucoes.responder(1, meses(20));
    servico->evolucoes.responder(2, meses(12));
    EXPECT_TRUE(esperar(t));
    EXPECT_EQ(servico->indices.quantos(), 1);
    EXPECT_EQ(d.indices(), indicesCdi());
}

TEST_F(PatrimonioDadosTeste, AnotherOwnerClearsEverythingAtTheStartOfItsLoad)
{
    padroes.definirNumero(PatrimonioDados::chaveAporte(), 500);
    PatrimonioDados& d = dados();
    auto r = meses(12);
    r.rentabilidade = BlocoRentabilidade {};
    r.meta = EvolucaoResposta::Avaliacao {};
    carregarDoze(r, indicesCdi());
    const auto c = d.carregarComposicao(loja.fonte());
    servico->composicoes.responder(0, composicao(500));
    ASSERT_TRUE(esperar(c));
    ASSERT_TRUE(d.proximoAporte());

    // A second load for the same owner keeps what is shown while it runs.
    const auto mesmo = d.carregar(loja.fonte());
    EXPECT_EQ(d.meses().size(), 12);
    EXPECT_EQ(d.indices(), indicesCdi());
    mesmo.cancelar();

    loja.modo = QStringLiteral("demonstracao");
    loja.email.reset();
    Contagem contagem(d);
    const auto t = d.carregar(loja.fonte());
    EXPECT_EQ(d.dono(), u"demonstracao|");
    EXPECT_TRUE(d.meses().isEmpty());
    EXPECT_TRUE(d.meses12().isEmpty());
    EXPECT_EQ(d.rentabilidade(), std::nullopt);
    EXPECT_EQ(d.avaliacao(), std::nullopt);
    EXPECT_EQ(d.indices(), std::nullopt);
    EXPECT_EQ(d.composicao(), std::nullopt);
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    // Months, twelve months, returns and evaluation are cleared together under a single signal.
    EXPECT_EQ(contagem.meses, 1);
    // The preferences of this computer stay.
    EXPECT_EQ(d.aporte(), 500);

    // The cancelled load above also left a request in the list, so the last index is used and not
    // a fixed number.
    servico->evolucoes.responder(servico->evolucoes.quantos() - 1, meses(3));
    // Clearing dropped the former owner's indices, so they are asked again for the new one.
    ASSERT_EQ(servico->indices.quantos(), 2);
    servico->indices.responder(1, indicesCdi());
    EXPECT_TRUE(esperar(t));
    EXPECT_EQ(d.indices(), indicesCdi());
}

TEST_F(PatrimonioDadosTeste, AnEqualAnswerChangesNothing)
{
    PatrimonioDados& d = dados();
    carregarDoze(meses(3));
    Contagem contagem(d);
    // The answer is a new object with the same contents: months are compared by value before a
    // change is signalled.
    carregarDoze(meses(3));
    EXPECT_EQ(contagem.meses, 0);
    EXPECT_EQ(contagem.carregando, 2); // true while loading, false again
}

// Cancellation.

TEST_F(PatrimonioDadosTeste, ACancelledLoadPublishesNothingAndIsNoFailure)
{
    PatrimonioDados& d = dados();
    Contagem contagem(d);
    const auto t = d.carregar(loja.fonte());
    t.cancelar();
    EXPECT_TRUE(servico->evolucoes.cancelado(0));
    const auto r = esperar(t);
    EXPECT_FALSE(r);
    servico->evolucoes.responder(0, meses(12)); // too late: ignored
    passarEventos();
    EXPECT_TRUE(d.meses().isEmpty());
    // The flag keeps its initial value, since no answer has settled the load; a cancelled run
    // leaves it for the next one.
    EXPECT_TRUE(d.carregando());
    EXPECT_FALSE(d.falhou());
    EXPECT_EQ(contagem.meses, 0);
    EXPECT_EQ(servico->evolucoes.quantos(), 1);
    EXPECT_EQ(servico->indices.quantos(), 0);
}

TEST_F(PatrimonioDadosTeste, AnAnswerAlreadyOnItsWayIsDroppedAfterCancelling)
{
    PatrimonioDados& d = dados();
    // The answers end their requests at once; the run hears them only from
    // the event loop, after the view cancelled it.
    servico->evolucoes.pronta = Resultado<EvolucaoResposta, FalhaServico>(meses(12));
    const auto t = d.carregar(loja.fonte());
    t.cancelar();
    passarEventos();
    EXPECT_TRUE(d.meses().isEmpty());
    EXPECT_EQ(servico->indices.quantos(), 0);

    // A server error that arrives after the cancellation is a cancellation too.
    servico->evolucoes.pronta = falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)));
    const auto u = d.carregar(loja.fonte());
    u.cancelar();
    passarEventos();
    EXPECT_FALSE(d.falhou());
    EXPECT_TRUE(d.carregando());
}

TEST_F(PatrimonioDadosTeste, ACancelledRequestIsNoFailure)
{
    EXPECT_TRUE(PatrimonioDados::cancelada(FalhaServico::cancelamento()));
    // The cancellation may lie one level down, as an HTTP failure inside an account failure; it
    // must be recognised there as well.
    EXPECT_TRUE(PatrimonioDados::cancelada(FalhaServico(FalhaConta(ErroHTTP::cancelamento()))));
    EXPECT_FALSE(PatrimonioDados::cancelada(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt))));
    // Having no session is a real failure and must not pass for a cancellation.
    EXPECT_FALSE(PatrimonioDados::cancelada(FalhaServico(ContaErro::Caso::semSessao)));

    // The request was cancelled under the run (the service gave up on it).
    PatrimonioDados& d = dados();
    const auto t = d.carregar(loja.fonte());
    // Nobody calls cancelar() on the task here: the kind of failure alone ends the run without a
    // result and without going on to the indices.
    servico->evolucoes.falhar(0, FalhaServico::cancelamento());
    EXPECT_FALSE(esperar(t));
    EXPECT_FALSE(d.falhou());
    EXPECT_TRUE(d.carregando());
    EXPECT_EQ(servico->indices.quantos(), 0);
}

TEST_F(PatrimonioDadosTeste, CancellingDuringTheTwelveMonthsStopsTheRun)
{
    PatrimonioDados& d = dados();
    // A period other than 12 months is needed to have a separate 12-month request to cancel.
    d.definirPeriodo(P::trintaSeis);
    const auto t = d.carregar(loja.fonte());
    servico->evolucoes.responder(0, meses(36));
    ASSERT_EQ(servico->evolucoes.quantos(), 2);
    t.cancelar();
    EXPECT_TRUE(servico->evolucoes.cancelado(1));
    passarEventos();
    // What was published before the cancellation stays; only the later steps are missing.
    EXPECT_EQ(d.meses().size(), 36);
    EXPECT_TRUE(d.meses12().isEmpty());
    EXPECT_EQ(servico->indices.quantos(), 0);
}

// The composition.

TEST_F(PatrimonioDadosTeste, SignedOutThereIsNoCompositionAndNothingIsAsked)
{
    loja.modo = FonteCarteira::semConta();
    loja.email.reset();
    PatrimonioDados& d = dados();
    const auto t = d.carregarComposicao(loja.fonte());
    // The flag goes up at the call even though no request will be made, and it is down again once
    // the task has ended.
    EXPECT_TRUE(d.carregandoComposicao());
    EXPECT_TRUE(esperar(t));
    EXPECT_EQ(servico->composicoes.quantos(), 0);
    EXPECT_TRUE(d.semComposicao());
    EXPECT_EQ(d.composicao(), std::nullopt);
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    EXPECT_FALSE(d.falhouComposicao());
    EXPECT_FALSE(d.carregandoComposicao());
    // A composition load sets the owner too. Without an e-mail the part after the bar is empty.
    EXPECT_EQ(d.dono(), u"semConta|");

    // Nor without a service that has one.
    loja.modo = QStringLiteral("demonstracao");
    loja.servico.reset();
    EXPECT_TRUE(esperar(d.carregarComposicao(loja.fonte())));
    EXPECT_TRUE(d.semComposicao());
}

TEST_F(PatrimonioDadosTeste, CompositionForThePlannedContribution)
{
    padroes.definirNumero(PatrimonioDados::chaveAporte(), 1234.5);
    PatrimonioDados& d = dados();
    const auto t = d.carregarComposicao(loja.fonte());
    EXPECT_TRUE(d.carregandoComposicao());
    ASSERT_EQ(servico->composicoes.quantos(), 1);
    // The stored contribution travels with the request, so the answer already holds the split for
    // it.
    EXPECT_EQ(servico->composicoes.args(0), 1234.5);
    servico->composicoes.responder(0, composicao(1234.5));
    EXPECT_TRUE(esperar(t));
    EXPECT_EQ(d.composicao(), composicao(1234.5));
    EXPECT_EQ(d.proximoAporte(), composicao(1234.5).proximo_aporte);
    EXPECT_FALSE(d.semComposicao());
    EXPECT_FALSE(d.carregandoComposicao());

    // A failure keeps what is shown.
    const auto u = d.carregarComposicao(loja.fonte());
    servico->composicoes.falhar(1);
    EXPECT_TRUE(esperar(u));
    EXPECT_TRUE(d.falhouComposicao());
    EXPECT_EQ(d.composicao(), composicao(1234.5));
    EXPECT_TRUE(d.proximoAporte());
    EXPECT_FALSE(d.carregandoComposicao());

    // An absent answer clears the composition; the failure is over.
    const auto v = d.carregarComposicao(loja.fonte());
    // Absent is an answer here, meaning there is no composition, and so it replaces what is shown;
    // the failure above did not.
    servico->composicoes.responder(2, std::nullopt);
    EXPECT_TRUE(esperar(v));
    EXPECT_TRUE(d.semComposicao());
    EXPECT_FALSE(d.falhouComposicao());
    EXPECT_EQ(d.composicao(), std::nullopt);
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
}

TEST_F(PatrimonioDadosTeste, ACancelledCompositionLoadOnlyStopsLoading)
{
    PatrimonioDados& d = dados();
    const auto t = d.carregarComposicao(loja.fonte());
    servico->composicoes.responder(0, composicao(100));
    ASSERT_TRUE(esperar(t));
    const auto u = d.carregarComposicao(loja.fonte());
    // Sets the failure flag first, to show below that a cancelled run does not clear it.
    servico->composicoes.falhar(1);
    ASSERT_TRUE(d.falhouComposicao());

    const auto v = d.carregarComposicao(loja.fonte());
    // No contribution is stored in this test, so the request goes out without an amount.
    EXPECT_EQ(servico->composicoes.args(2), std::nullopt);
    v.cancelar();
    EXPECT_TRUE(servico->composicoes.cancelado(2));
    // Read before waiting on the task: cancelar() itself lowers the loading flag, without the
    // event loop having to run.
    EXPECT_FALSE(d.carregandoComposicao());
    EXPECT_TRUE(d.falhouComposicao());
    EXPECT_EQ(d.composicao(), composicao(100));
    EXPECT_FALSE(esperar(v));

    // The next run clears the flag again when it is cancelled from within.
    const auto w = d.carregarComposicao(loja.fonte());
    servico->composicoes.falhar(3, FalhaServico::cancelamento());
    EXPECT_FALSE(esperar(w));
    EXPECT_FALSE(d.carregandoComposicao());
    EXPECT_TRUE(d.falhouComposicao());
}

// The simulation.

TEST_F(PatrimonioDadosTeste, NoSimulationWithoutAnAmountAbove0)
{
    padroes.definirNumero(PatrimonioDados::chaveAporte(), 800);
    PatrimonioDados& d = dados();
    const auto t = d.carregarComposicao(loja.fonte());
    servico->composicoes.responder(0, composicao(800));
    ASSERT_TRUE(esperar(t));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (std::optional<double> valor : { std::optional<double>(0.0), std::optional<double>(-100.0),
             std::optional<double>(), std::optional<double>(nan), std::optional<double>(inf) }) {
        // Stored again for each value, because the round before removed it; otherwise only the
        // first round would show the removal.
        padroes.definirNumero(PatrimonioDados::chaveAporte(), 800);
        Contagem contagem(d);
        EXPECT_TRUE(esperar(d.simular(valor, loja.fonte())));
        EXPECT_EQ(d.aporte(), std::nullopt);
        EXPECT_FALSE(padroes.contem(PatrimonioDados::chaveAporte()));
        // The split goes because it belonged to the former amount; the composition does not depend
        // on it and stays.
        EXPECT_EQ(d.proximoAporte(), std::nullopt);
        EXPECT_EQ(d.composicao(), composicao(800));
        EXPECT_EQ(contagem.simulando, 0);
    }
    // The single request is the load at the top: none of the five amounts reached the service.
    EXPECT_EQ(servico->composicoes.quantos(), 1);
}

TEST_F(PatrimonioDadosTeste, SimulatingKeepsTheAmountAndTakesTheSplit)
{
    PatrimonioDados& d = dados();
    const auto t = d.simular(500, loja.fonte());
    // The amount is kept and stored when the simulation starts, not when its answer arrives.
    EXPECT_EQ(d.aporte(), 500);
    EXPECT_EQ(padroes.numero(PatrimonioDados::chaveAporte()), 500);
    EXPECT_TRUE(d.simulando());
    ASSERT_EQ(servico->composicoes.quantos(), 1);
    EXPECT_EQ(servico->composicoes.args(0), 500);
    servico->composicoes.responder(0, composicao(500));
    EXPECT_TRUE(esperar(t));
    EXPECT_FALSE(d.simulando());
    EXPECT_EQ(d.composicao(), composicao(500));
    EXPECT_EQ(d.proximoAporte(), composicao(500).proximo_aporte);
    // The simulation is not a composition load and has no owner of its own.
    EXPECT_FALSE(d.carregandoComposicao() || d.falhouComposicao() || d.semComposicao());
    EXPECT_EQ(d.dono(), std::nullopt);

    // No answer: no split, the composition stays.
    const auto u = d.simular(700, loja.fonte());
    servico->composicoes.responder(1, std::nullopt);
    EXPECT_TRUE(esperar(u));
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    EXPECT_EQ(d.composicao(), composicao(500));

    // A failure clears the split and sets no flag.
    const auto v = d.simular(900, loja.fonte());
    // A net worth of 1 marks this composition, so the check after the failure shows that it was
    // this one that stayed.
    servico->composicoes.responder(2, composicao(900, 1));
    ASSERT_TRUE(esperar(v));
    const auto w = d.simular(1000, loja.fonte());
    servico->composicoes.falhar(3);
    EXPECT_TRUE(esperar(w));
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    EXPECT_EQ(d.composicao(), composicao(900, 1));
    EXPECT_FALSE(d.falhouComposicao());
    EXPECT_FALSE(d.simulando());
    // The failure does not undo the new amount: 1000 stays although no split for it arrived.
    EXPECT_EQ(d.aporte(), 1000);
}

TEST_F(PatrimonioDadosTeste, ACancelledSimulationOnlyStops)
{
    PatrimonioDados& d = dados();
    const auto t = d.simular(500, loja.fonte());
    servico->composicoes.responder(0, composicao(500));
    ASSERT_TRUE(esperar(t));

    const auto u = d.simular(600, loja.fonte());
    EXPECT_TRUE(d.simulando());
    u.cancelar();
    EXPECT_TRUE(servico->composicoes.cancelado(1));
    EXPECT_FALSE(d.simulando());
    // The amount changed at the start and the split would have changed with the answer, so after
    // the cancellation the split for 500 stands beside the amount 600.
    EXPECT_EQ(d.proximoAporte(), composicao(500).proximo_aporte);
    EXPECT_EQ(d.aporte(), 600);
    EXPECT_FALSE(esperar(u));
}

// Late answers of another owner or of an older simulation.

TEST_F(PatrimonioDadosTeste, ALoadAnswerOfThePreviousOwnerIsDropped)
{
    PatrimonioDados& d = dados();
    const auto a = d.carregar(loja.fonte());
    loja.modo = QStringLiteral("demonstracao");
    loja.email.reset();
    const auto demo = d.carregar(loja.fonte());
    servico->evolucoes.responder(0, meses(12));
    // The outdated run ends without an error but publishes nothing. The loading flag stays up
    // because it now belongs to the demo's load, and no indices are asked for the former owner.
    EXPECT_TRUE(esperar(a));
    EXPECT_TRUE(d.meses().isEmpty());
    EXPECT_TRUE(d.carregando());
    EXPECT_EQ(servico->indices.quantos(), 0);

    servico->evolucoes.responder(1, meses(3));
    EXPECT_EQ(d.meses().size(), 3);
    EXPECT_FALSE(d.carregando());
    demo.cancelar();

    // The store changed owner and no load for the new one started yet: the
    // answer is dropped all the same.
    const auto b = d.carregar(loja.fonte());
    loja.modo = QStringLiteral("conta");
    loja.email = QStringLiteral("bia@exemplo.com.br");
    // A failure from the former owner is dropped just like an answer: the demo's three months stay
    // and falhou() stays false.
    servico->evolucoes.falhar(2);
    EXPECT_TRUE(esperar(b));
    EXPECT_FALSE(d.falhou());
    EXPECT_EQ(d.meses().size(), 3);
}

TEST_F(PatrimonioDadosTeste, ACompositionOrSimulationOfThePreviousOwnerIsDropped)
{
    PatrimonioDados& d = dados();
    const auto c = d.carregarComposicao(loja.fonte());
    const auto s = d.simular(500, loja.fonte());
    // The mode stays the same; another e-mail alone makes another owner.
    loja.email = QStringLiteral("bia@exemplo.com.br");
    servico->composicoes.responder(0, composicao(0));
    servico->composicoes.responder(1, composicao(500));
    EXPECT_TRUE(esperar(c));
    EXPECT_TRUE(esperar(s));
    EXPECT_EQ(d.composicao(), std::nullopt);
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    // The dropped answers still lower both loading flags, since no newer run has taken them over.
    EXPECT_FALSE(d.carregandoComposicao());
    EXPECT_FALSE(d.simulando());
    EXPECT_FALSE(d.semComposicao());

    // The new owner's load cleared the data while a simulation was on its way.
    const auto s2 = d.simular(600, loja.fonte());
    loja.email = QStringLiteral("caio@exemplo.com.br");
    const auto c2 = d.carregarComposicao(loja.fonte());
    // Request 2 is the simulation asked before the owner changed, so its answer must not fill the
    // data the new load has just cleared.
    servico->composicoes.responder(2, composicao(600));
    EXPECT_EQ(d.composicao(), std::nullopt);
    EXPECT_FALSE(d.simulando());
    // The new owner's own load is still open after that and is taken normally; the net worth of 7
    // identifies it.
    servico->composicoes.responder(3, composicao(0, 7));
    EXPECT_TRUE(esperar(c2));
    EXPECT_EQ(d.composicao(), composicao(0, 7));
    EXPECT_TRUE(esperar(s2));
}

TEST_F(PatrimonioDadosTeste, AnOlderSimulationsAnswerIsDropped)
{
    PatrimonioDados& d = dados();
    const auto antiga = d.simular(500, loja.fonte());
    const auto nova = d.simular(800, loja.fonte());
    servico->composicoes.responder(0, composicao(500));
    EXPECT_TRUE(esperar(antiga));
    // The older answer ends its own task but leaves the flag up, because the simulation of 800 is
    // still waiting.
    EXPECT_TRUE(d.simulando());
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    servico->composicoes.responder(1, composicao(800));
    EXPECT_TRUE(esperar(nova));
    EXPECT_FALSE(d.simulando());
    EXPECT_EQ(d.proximoAporte(), composicao(800).proximo_aporte);

    // An amount cleared while a simulation was on its way: its answer is outdated.
    const auto outra = d.simular(900, loja.fonte());
    // Clearing the amount sends no request, yet it outdates the simulation of 900 and lowers the
    // flag at once.
    EXPECT_TRUE(esperar(d.simular(0, loja.fonte())));
    EXPECT_FALSE(d.simulando());
    servico->composicoes.responder(2, composicao(900));
    EXPECT_TRUE(esperar(outra));
    EXPECT_EQ(d.proximoAporte(), std::nullopt);
    EXPECT_EQ(d.composicao(), composicao(800));
}

TEST_F(PatrimonioDadosTeste, CompositionAndSimulationTheLastAnswerWins)
{
    PatrimonioDados& d = dados();
    const auto s = d.simular(500, loja.fonte());
    const auto c = d.carregarComposicao(loja.fonte());
    // The load was asked second and is answered first. Both runs write the same composition, so
    // the simulation's later answer, with net worth 1, replaces the 2. Between two simulations it
    // is the order of asking that decides instead.
    servico->composicoes.responder(1, composicao(500, 2));
    servico->composicoes.responder(0, composicao(500, 1));
    EXPECT_TRUE(esperar(s));
    EXPECT_TRUE(esperar(c));
    EXPECT_EQ(d.composicao(), composicao(500, 1));
}

// Over the portfolio store itself: its mode, e-mail and current service.
TEST_F(PatrimonioDadosTeste, TheStoresModeAndServiceDecide)
{
    RelogioTeste relogio;
    Padroes padroesStore;
    const auto demo = std::make_shared<ServicoPatrimonioFalso>();
    // The store has preferences of its own, apart from those that `d` reads, and starts on the
    // fixture's service; the factory supplies `demo` when the demo opens.
    CarteiraStore store(servico, CarteiraStore::Modo::semConta, nullptr, std::nullopt, padroesStore,
        relogio.relogio(), [demo] { return demo; });
    PatrimonioDados& d = dados();

    const auto t = d.carregar(store);
    EXPECT_EQ(d.dono(), u"semConta|");
    ASSERT_EQ(servico->evolucoes.quantos(), 1);
    EXPECT_TRUE(esperar(d.carregarComposicao(store)));
    EXPECT_TRUE(d.semComposicao());
    EXPECT_EQ(servico->composicoes.quantos(), 0);

    (void)store.verDemonstracao();
    servico->evolucoes.responder(0, meses(12)); // asked before the demo opened
    EXPECT_TRUE(esperar(t));
    EXPECT_TRUE(d.meses().isEmpty());

    const auto u = d.carregar(store);
    EXPECT_EQ(d.dono(), u"demonstracao|");
    // The service is taken from the store at each load, so after verDemonstracao() the requests go
    // to `demo`, whose list starts at index 0.
    ASSERT_EQ(demo->evolucoes.quantos(), 1);
    demo->evolucoes.responder(0, meses(3));
    EXPECT_EQ(d.meses().size(), 3);
    ASSERT_EQ(demo->indices.quantos(), 1);
    demo->indices.responder(0, indicesCdi());
    EXPECT_TRUE(esperar(u));
    EXPECT_EQ(d.indices(), indicesCdi());

    const auto s = d.simular(250, store);
    ASSERT_EQ(demo->composicoes.quantos(), 1);
    EXPECT_EQ(demo->composicoes.args(0), 250);
    demo->composicoes.responder(0, composicao(250));
    EXPECT_TRUE(esperar(s));
    EXPECT_EQ(d.proximoAporte(), composicao(250).proximo_aporte);
}
