// The generated account as the API client reads it: every figure agrees with
// the transactions and the exchange's calendar.

#include "FixturaBackend.h"

#include "Base/Fuso.h"
#include "Calculos/EstimativaProventos.h"
#include "Calculos/ProventosCalc.h"
#include "Formato/Formato.h"
#include "Mercado/CalendarioB3.h"

#include <QHash>

#include <cmath>

namespace {

// One complete reading of the account, kept as the client decoded it, so the tests compare the
// server's answers with one another.
struct Leitura {
    CarteiraResposta carteira;
    ProventosResposta proventos;
    QHash<QString, QList<Lancamento>> lancamentos; // by ticker, as the all-assets pages list them
    QList<Artigo> noticias;
    std::optional<AvisosResposta> avisos;
    MetasCarteira metas;
    std::optional<ComposicaoCarteira> composicao;
    EvolucaoResposta evolucao;
};

class ContaGeradaTest : public FixturaBackend {
protected:
    // Everything is read once, through the real client, for all the cases.
    static const Leitura& leitura()
    {
        // Filled by the first test that asks and shared by the rest, which saves reading a large
        // account for each one. Only that first test gets signed in on the way, so a test that
        // makes calls of its own must call entrar() itself.
        static std::unique_ptr<Leitura> lida;
        if (!lida) {
            // A static method has no fixture of its own, so it borrows the running test's client.
            // EXPECT is used because the ASSERT macros cannot return from a function that gives
            // back a value.
            ContaGeradaTest* t = atual;
            EXPECT_TRUE(t->entrar());
            auto l = std::make_unique<Leitura>();
            l->carteira = t->valor(t->api->carteira());
            l->proventos = t->valor(t->api->proventos());
            // Follows the offset the server hands back until it reports no more pages or gives
            // none. Appending keeps the server's order within each ticker, newest first, which the
            // position check relies on.
            for (qint64 offset = 0;;) {
                const TodosLancamentosResposta pagina = t->valor(t->api->todosLancamentos(200, offset));
                for (const LancamentoComTicker& l2 : pagina.lancamentos)
                    l->lancamentos[l2.ticker].append(l2.lancamento);
                if (!pagina.temMais || !pagina.proximoOffset)
                    break;
                offset = *pagina.proximoOffset;
            }
            // Pages count from 1. Reading stops once the announced total is reached, or at an
            // empty page, so a total that is too high cannot make it loop forever; a missing total
            // ends it after the first page.
            for (qint64 pagina = 1;; ++pagina) {
                FiltroNoticias f;
                f.pagina = pagina;
                f.limite = 50;
                const NoticiasResposta r = t->valor(t->api->noticias(f));
                l->noticias += r.artigos;
                if (r.artigos.isEmpty() || l->noticias.size() >= r.total.value_or(0))
                    break;
            }
            l->avisos = t->valor(t->api->avisos(100));
            l->metas = t->valor(t->api->metas());
            l->composicao = t->valor(t->api->composicao(std::nullopt));
            l->evolucao = t->valor(t->api->evolucao(PeriodoEvolucao::tudo, TipoEvolucao::todos));
            lida = std::move(l);
        }
        return *lida;
    }

    // Runs before each test body, so leitura() finds the current fixture and not one already
    // destroyed.
    void SetUp() override { atual = this; }

    static QDate hoje() { return contaGerada().hoje(); }
    static QDate dia(const QString& texto) { return QDate::fromString(texto, QStringLiteral("yyyy-MM-dd")); }

    // Held at the end of a day: purchases less sales up to it.
    static double detido(const QList<Lancamento>& lancamentos, QDate ate)
    {
        // The limit is inclusive: with 100 bought on Monday and 30 sold on Wednesday, Tuesday
        // gives 100 and Wednesday gives 70.
        double q = 0;
        for (const Lancamento& l : lancamentos)
            if (dia(l.data) <= ate)
                q += l.tipo == u"venda" ? -l.qtd : l.qtd;
        return q;
    }

    static inline ContaGeradaTest* atual = nullptr;
};

// Rounds to whole cents, halves away from zero: 10.125 becomes 10.13.
double centavos(double v)
{
    return std::round(v * 100) / 100;
}

TEST_F(ContaGeradaTest, HoldsAboutOneHundredFiftyPositionsOfEveryClass)
{
    const Leitura& l = leitura();
    EXPECT_EQ(l.carteira.ativos.size(), 150);
    QHash<QString, int> porClasse;
    for (const Ativo& a : l.carteira.ativos)
        ++porClasse[a.classe.value_or(QString())];
    // The names hold accented letters, so they are decoded as UTF-8 before the lookup. At least
    // one position is needed in each class, or later checks would pass without covering it.
    for (const char* classe : { "Ações", "FIIs", "ETFs", "BDRs", "Renda Fixa", "Fundos", "Cripto", "Outros", "Caixa" })
        EXPECT_GT(porClasse.value(QString::fromUtf8(classe)), 0) << classe;
    int tesouro = 0, bancarios = 0;
    // Fixed income splits in two by ticker prefix: the conditional picks which counter to raise.
    for (const Ativo& a : l.carteira.ativos)
        if (a.rf)
            (a.ticker.startsWith(u"TESOURO") ? tesouro : bancarios) += 1;
    EXPECT_GT(tesouro, 0);
    EXPECT_GT(bancarios, 0);
}

// A position is what its transactions add up to: a purchase moves the
// average cost, a sale keeps it.
TEST_F(ContaGeradaTest, PositionsAreWhatTheirTransactionsAddUpTo)
{
    const Leitura& l = leitura();
    double investido = 0, atual = 0;
    for (const Ativo& a : l.carteira.ativos) {
        SCOPED_TRACE(a.ticker.toStdString());
        const QList<Lancamento>& lancamentos = l.lancamentos.value(a.ticker);
        ASSERT_FALSE(lancamentos.isEmpty());
        double qtd = 0, custo = 0;
        for (auto it = lancamentos.crbegin(); it != lancamentos.crend(); ++it) { // oldest first
            // For example, 100 at 10 and 100 at 12 make 200 shares costing 2200, or 11 each.
            // Selling 50 takes 50 times 11 off the cost, leaving 150 shares and 1650, still 11
            // each.
            if (it->tipo == u"compra") {
                qtd += it->qtd;
                custo += it->qtd * it->preco;
            } else {
                // Stops the test before the division below if a sale comes when nothing is held.
                // The slack allows for rounding in fractional quantities.
                ASSERT_LE(it->qtd, qtd + 1e-9) << "a sale of more than is held";
                custo -= custo / qtd * it->qtd;
                qtd -= it->qtd;
            }
        }
        EXPECT_NEAR(*a.qtd, qtd, 1e-6);
        EXPECT_NEAR(*a.pm, custo / qtd, 1e-4);
        EXPECT_NEAR(*a.investido, custo, 0.01);
        EXPECT_NEAR(*a.valorAtual, *a.qtd * *a.preco, 0.01);
        // The totals add the server's own per-asset figures, so the check after the loop concerns
        // the aggregates alone; its wider tolerance leaves room for the rounding of many
        // positions.
        investido += *a.investido;
        atual += *a.valorAtual;
    }
    EXPECT_NEAR(*l.carteira.agregados->investido, investido, 0.05);
    EXPECT_NEAR(*l.carteira.agregados->atual, atual, 0.05);
    // One asset's own listing says the same.
    ASSERT_TRUE(entrar());
    const QString ticker = l.carteira.ativos.first().ticker;
    const LancamentosResposta um = valor(api->lancamentos(ticker));
    EXPECT_EQ(um.lancamentos, l.lancamentos.value(ticker));
    EXPECT_EQ(um.posicao->qtd, l.carteira.ativos.first().qtd);
}

TEST_F(ContaGeradaTest, TransactionsSpanFiveYearsOnTradingDaysUpToToday)
{
    const Leitura& l = leitura();
    // Starts at today and moves back to the earliest transaction found, which must then fall
    // within the first three months of the five-year span.
    QDate primeira = hoje();
    int total = 0;
    for (const QList<Lancamento>& lista : l.lancamentos) {
        for (const Lancamento& x : lista) {
            const QDate d = dia(x.data);
            ASSERT_TRUE(CalendarioB3::ehPregao(d)) << x.data.toStdString();
            ASSERT_LE(d, hoje());
            primeira = std::min(primeira, d);
            ++total;
        }
    }
    EXPECT_GE(primeira, hoje().addYears(-5));
    EXPECT_LE(primeira, hoje().addYears(-5).addMonths(3));
    EXPECT_GT(total, 500);
}

// Every payment: record and payment days are sessions, the shares are those
// held at the end of the record day, the amount is per share times shares,
// and interest on equity is net of the year's withholding.
TEST_F(ContaGeradaTest, DividendsArePerShareTimesSharesHeldOnTheRecordDay)
{
    const Leitura& l = leitura();
    ASSERT_GT(l.proventos.eventos.size(), 1000);
    QSet<QString> tipos;
    // These record that each case really occurred; without them the loop could pass having never
    // met an interest payment at one of the two rates, or a payment still to come.
    bool jcpA15 = false, jcpA175 = false, aReceber = false;
    for (const EventoProvento& e : l.proventos.eventos) {
        SCOPED_TRACE(QString(*e.ticker + u' ' + *e.data_com + u' ' + *e.tipo).toStdString());
        const QDate com = dia(*e.data_com);
        const QDate pagto = dia(*e.data_pagto);
        ASSERT_TRUE(CalendarioB3::ehPregao(com));
        ASSERT_TRUE(CalendarioB3::ehPregao(pagto));
        ASSERT_LT(com, pagto);
        // A payment due today already counts as paid.
        EXPECT_EQ(*e.status, pagto <= hoje() ? u"pago" : u"receber");
        aReceber = aReceber || *e.status == u"receber";
        // Shares bought on the record day itself count, and those sold on it do not, since detido
        // includes the whole day.
        EXPECT_NEAR(*e.qtd_posicao, detido(l.lancamentos.value(*e.ticker), com), 1e-6);
        tipos.insert(*e.tipo);
        if (*e.tipo == u"JCP") {
            // The rate follows the year of payment, not of the record day: 15% up to 2025 and
            // 17.5% from 2026. With 100 shares at 0.50 gross, 50.00 is due; in 2026, 8.75 is
            // withheld and 41.25 paid.
            const double aliquota = pagto.year() >= 2026 ? 0.175 : 0.15;
            (aliquota == 0.15 ? jcpA15 : jcpA175) = true;
            EXPECT_DOUBLE_EQ(*e.valor_bruto, centavos(*e.valor_cota_bruto * *e.qtd_posicao));
            EXPECT_DOUBLE_EQ(*e.ir_retido, centavos(*e.valor_bruto * aliquota));
            EXPECT_NEAR(*e.valor_total, *e.valor_bruto - *e.ir_retido, 0.005);
            EXPECT_NEAR(*e.valor_cota, *e.valor_cota_bruto * (1 - aliquota), 1e-7);
        } else {
            // Other kinds have nothing withheld, so the single per-share value gives the total
            // directly.
            EXPECT_DOUBLE_EQ(*e.valor_total, centavos(*e.valor_cota * *e.qtd_posicao));
        }
    }
    EXPECT_TRUE(jcpA15 && jcpA175);
    EXPECT_TRUE(aReceber);
    EXPECT_EQ(tipos, (QSet<QString> { QStringLiteral("Dividendo"), QStringLiteral("JCP"), QStringLiteral("Rendimento") }));
}

// A position's twelve-month income is per share, and its yield on cost is
// that over the average cost.
TEST_F(ContaGeradaTest, PositionIncomeAgreesWithThePaymentsOfTheYear)
{
    const Leitura& l = leitura();
    // Income per share over the last twelve months, paid events only. A payment made exactly
    // twelve months ago falls outside.
    QHash<QString, double> porCota;
    for (const EventoProvento& e : l.proventos.eventos)
        if (*e.status == u"pago" && dia(*e.data_pagto) > hoje().addMonths(-12))
            porCota[*e.ticker] += *e.valor_cota;
    int pagadores = 0;
    for (const Ativo& a : l.carteira.ativos) {
        SCOPED_TRACE(a.ticker.toStdString());
        // An asset with no income figure counts as zero here, so it passes only if it had no
        // payments in the period either.
        EXPECT_NEAR(a.proventos12m.value_or(0), porCota.value(a.ticker), 1e-5);
        if (a.proventos12m) {
            ++pagadores;
            // For example, 1.20 a share over an average cost of 24 is a yield of 5%. The tolerance
            // covers a percentage rounded to two decimals.
            EXPECT_NEAR(*a.yoc, *a.proventos12m / *a.pm * 100, 0.006);
        }
    }
    EXPECT_GT(pagadores, 60);
    double pago12 = 0;
    // The summary states where its window begins, and that day is used instead of one worked out
    // here. Unlike the per-share sum above, this one includes the first day.
    for (const EventoProvento& e : l.proventos.eventos)
        if (*e.status == u"pago" && dia(*e.data_pagto) >= dia(*l.proventos.resumo->janela->inicio))
            pago12 += *e.valor_total;
    EXPECT_NEAR(*l.proventos.resumo->total_pago_12m, pago12, 0.05);
}

TEST_F(ContaGeradaTest, NewsAlertsAndGoalsPointAtWhatTheAccountHolds)
{
    const Leitura& l = leitura();
    QSet<QString> tickers;
    for (const Ativo& a : l.carteira.ativos)
        tickers.insert(a.ticker);
    int cvm = 0;
    QSet<QString> artigos;
    for (const Artigo& a : l.noticias) {
        // Each article must name at least one held ticker. The loop below dereferences the list,
        // which is valid only because this check has passed.
        ASSERT_FALSE(a.tickers_em_carteira.value_or(QList<QString>()).isEmpty());
        for (const QString& t : *a.tickers_em_carteira)
            EXPECT_TRUE(tickers.contains(t));
        cvm += a.ehCVM() ? 1 : 0;
        artigos.insert(a.identificador());
        ASSERT_TRUE(a.linkParaAbrir());
    }
    EXPECT_GE(l.noticias.size(), 60);
    EXPECT_GE(cvm, 2);

    // Alerts may lead to a payment event or an article, so the known identifiers are collected
    // first and each link looked up in them.
    QSet<QString> eventos;
    for (const EventoProvento& e : l.proventos.eventos)
        eventos.insert(*e.evento_id);
    ASSERT_TRUE(l.avisos);
    EXPECT_GE(l.avisos->avisos.size(), 8);
    EXPECT_GT(*l.avisos->nao_vistos, 0);
    QSet<QString> tiposAviso;
    for (const AvisoConta& a : l.avisos->avisos) {
        SCOPED_TRACE(a.id.toStdString());
        tiposAviso.insert(a.tipo);
        EXPECT_TRUE(a.rota->pagina());
        // A material fact is exempt: its ticker need not be one the account holds.
        if (a.rota->ticker && a.tipo != u"fato_relevante") {
            EXPECT_TRUE(tickers.contains(*a.rota->ticker));
        }
        if (a.rota->evento_id) {
            EXPECT_TRUE(eventos.contains(a.rota->evento_id->texto));
        }
        if (a.rota->artigo_id) {
            EXPECT_TRUE(artigos.contains(a.rota->artigo_id->texto));
        }
    }
    for (const char* tipo : { "fechamento", "provento_recebido", "fato_relevante", "resumo_semanal" })
        EXPECT_TRUE(tiposAviso.contains(QString::fromLatin1(tipo))) << tipo;

    // The goals of the classes are percentages of the whole, so together they must make 100.
    qint64 soma = 0;
    for (qint64 v : l.metas.alocacao)
        soma += v;
    EXPECT_EQ(soma, 100);
    EXPECT_GT(*l.metas.patrimonio, *l.carteira.agregados->atual);
    ASSERT_TRUE(l.metas.projecao);
    EXPECT_NEAR(*l.metas.projecao->atual, *l.carteira.agregados->atual, 0.05);
}

TEST_F(ContaGeradaTest, CompositionAndEvolutionAddUpToTheNetWorth)
{
    const Leitura& l = leitura();
    const double patrimonio = *l.carteira.agregados->atual;
    ASSERT_TRUE(l.composicao);
    double porClasse = 0;
    // A class without a value adds nothing, and the sum must still reach the net worth.
    for (const auto& linha : l.composicao->alocacao->linhas)
        porClasse += linha.valor.value_or(0);
    EXPECT_NEAR(porClasse, patrimonio, 0.1);
    // The three liquidity groups must cover the portfolio once: a position left out or counted
    // twice would break the sum.
    EXPECT_NEAR(l.composicao->liquidez->rapido->valor + l.composicao->liquidez->vencimento->valor
            + l.composicao->liquidez->depende->valor,
        patrimonio, 0.1);
    EXPECT_FALSE(l.composicao->fgc->instituicoes.isEmpty());
    EXPECT_FALSE(l.composicao->vencimentos->itens.isEmpty());

    // Five years and the month under way; the last month is today's portfolio.
    ASSERT_GE(l.evolucao.serie.size(), 60);
    // Months are labelled as two-digit month and year, such as 05/26, the same form used as a key
    // in the tests below.
    EXPECT_EQ(l.evolucao.serie.last().mes, hoje().toString(QStringLiteral("MM/yy")));
    EXPECT_NEAR(l.evolucao.serie.last().patrimonio(), patrimonio, 0.5);
    EXPECT_NEAR(*l.evolucao.serie.last().aplicado, *l.carteira.agregados->investido, 0.5);
    ASSERT_TRUE(l.evolucao.rentabilidade);
    EXPECT_TRUE(l.evolucao.rentabilidade->indices->cdi);
}

// ---- the identities a reader of the pages can recompute ----

// Each period's net worth: where its growth came from (contributions plus
// appreciation, gains the sales realised included), and each month's return
// by the rule the returns table states under it.
TEST_F(ContaGeradaTest, GrowthIsContributionsPlusAppreciationAndReturnsAreModifiedDietz)
{
    ASSERT_TRUE(entrar());
    const EvolucaoResposta tudo = valor(api->evolucao(PeriodoEvolucao::tudo, TipoEvolucao::todos));
    // The shorter periods start in the middle of the history, so the value just before their first
    // month has to come from the full series.
    QHash<QString, double> patrimonio; // by month, over the whole history
    for (const EvolucaoResposta::Mes& m : tudo.serie)
        patrimonio.insert(m.mes, m.patrimonio());
    for (PeriodoEvolucao periodo : { PeriodoEvolucao::doze, PeriodoEvolucao::trintaSeis, PeriodoEvolucao::tudo }) {
        SCOPED_TRACE(periodo.rawValue().toStdString());
        const EvolucaoResposta e = valor(api->evolucao(periodo, TipoEvolucao::todos));
        ASSERT_GE(e.serie.size(), 12);
        ASSERT_TRUE(e.rentabilidade && e.rentabilidade->origem);
        const BlocoRentabilidade::Origem& o = *e.rentabilidade->origem;
        const QDate inicio = Fuso::diaEm(*e.serie.first().data());
        // For the full history there is no earlier month, so it starts from zero and all its net
        // worth is growth.
        double antes = patrimonio.value(inicio.addMonths(-1).toString(QStringLiteral("MM/yy")), 0);
        const double inicial = antes;
        double fluxos = 0;
        int meses = 0;
        for (const EvolucaoResposta::Mes& m : e.serie) {
            SCOPED_TRACE(m.mes.toStdString());
            fluxos += *m.fluxo;
            // Valued at its prices every month: no revaluation to tell of.
            EXPECT_EQ(m.reavaliacao.value_or(0), 0);
            // A month that starts from nothing has no return to check, so it is passed over,
            // though its contributions still count in fluxos.
            if (antes > 0) {
                // (end − start − contributions) ÷ (start + half the contributions).
                ASSERT_TRUE(m.retorno);
                // With 1000 at the start, 100 contributed and 1152.50 at the end, the gain is
                // 52.50 over 1050, a return of 5%. The tolerance covers rounding to two decimals.
                EXPECT_NEAR(*m.retorno, (m.patrimonio() - antes - *m.fluxo) / (antes + *m.fluxo / 2) * 100, 0.006);
                ++meses;
            }
            antes = m.patrimonio();
        }
        EXPECT_GE(meses, 11);
        ASSERT_TRUE(o.crescimento);
        // The three figures of the origin are checked apart, then against each other: growth from
        // the series, contributions from the monthly flows, and their difference as appreciation.
        EXPECT_NEAR(*o.crescimento, e.serie.last().patrimonio() - inicial, 0.05);
        EXPECT_NEAR(o.aportes, fluxos, 0.05);
        EXPECT_NEAR(*o.crescimento, o.aportes + o.valorizacao, 0.011);
    }
}

// A month's dividends are its events, to the cent: in the evolution, in the
// server's estimate of the coming months, and in the Dividends chart, which
// draws the whole estimate.
TEST_F(ContaGeradaTest, MonthTotalsAreTheirEventsAndTheChartDrawsTheWholeEstimate)
{
    const Leitura& l = leitura();
    const QList<EventoProvento>& eventos = l.proventos.eventos;
    // Both are keyed by year and month, the first seven characters of the payment date, as in
    // 2026-05.
    QHash<QString, double> pagos, anunciados;
    for (const EventoProvento& e : eventos)
        (*e.status == u"pago" ? pagos : anunciados)[e.data_pagto->left(7)] += *e.valor_total;
    for (const EvolucaoResposta::Mes& m : l.evolucao.serie) {
        // Turns the series label into that key: 03/26 becomes 2026-03.
        const QString chave = QStringLiteral("20") + m.mes.right(2) + u'-' + m.mes.left(2);
        EXPECT_NEAR(*m.proventos, pagos.value(chave), 0.001) << m.mes.toStdString();
    }

    const ProjecaoProventosServidor& projecao = *l.proventos.projecao;
    QHash<QString, double> estimados;
    // Announced items are left out because they are already counted from the events; adding them
    // here would count them twice.
    for (const auto& i : *projecao.itens)
        if (i.origem != u"anunciado")
            estimados[i.mes.value_or(i.data.left(7))] += *i.valor;
    double meses = 0;
    for (const auto& m : *projecao.meses) {
        SCOPED_TRACE(m.mes.toStdString());
        EXPECT_NEAR(*m.anunciado, anunciados.value(m.mes), 0.001);
        EXPECT_NEAR(*m.estimado, estimados.value(m.mes), 0.001);
        EXPECT_NEAR(*m.valor, *m.anunciado + *m.estimado, 0.001);
        meses += *m.valor;
    }
    EXPECT_NEAR(*projecao.total_12m, meses, 0.001);
    double porAtivo = 0;
    // The same twelve-month total has to come out whether it is split by month or by asset.
    for (const auto& a : *projecao.por_ativo)
        porAtivo += *a.total;
    EXPECT_NEAR(porAtivo, *projecao.total_12m, 0.001);

    const QDateTime agora = contaGerada().agora();
    // Takes the server's projection through the program's own conversion and chart code, so the
    // bars are checked as the page would draw them.
    const EstimativaProventos::Resultado estimativa = EstimativaProventos::doServidor(l.proventos.projecao);
    const QList<ProventosCalc::Barra> barras = ProventosCalc::barras(
        eventos, ProventosCalc::Periodo::doze, l.proventos.resumo, agora, estimativa.porMes);
    const QDateTime mesAtual = ProventosCalc::inicioDoMes(agora);
    double desenhado = 0;
    // Only bars after the current month are summed, estimated and announced amounts together, to
    // compare with the total of the estimate.
    for (const ProventosCalc::Barra& b : barras)
        if (b.mes > mesAtual)
            desenhado += b.estimado + b.aReceber;
    EXPECT_NEAR(desenhado, estimativa.total, 0.01);
}

// A split changes the number of shares and their price, not what they are
// worth: the net worth is the same to the cent on every page.
TEST_F(ContaGeradaTest, ASplitLeavesTheNetWorthWhereItWas)
{
    ASSERT_TRUE(entrar());
    const CarteiraResposta antes = valor(api->carteira());
    // A listed position whose price in cents is odd, so that half of it is
    // not a whole cent.
    const Ativo* alvo = nullptr;
    // Among the odd prices the largest holding wins, since it shows rounding best: 10.01 halves to
    // 5.005, and half a cent lost on each of 2000 shares would be 10.00. The pointer refers into
    // antes, which must outlive it.
    for (const Ativo& a : antes.ativos)
        if (a.preco_fonte && std::llround(*a.preco * 100) % 2 == 1 && (!alvo || *a.qtd > *alvo->qtd))
            alvo = &a;
    ASSERT_TRUE(alvo);
    SCOPED_TRACE(alvo->ticker.toStdString());
    const double patrimonio = *antes.agregados->atual;
    const double investido = *antes.agregados->investido;
    valor(api->ajustarEvento(alvo->ticker, 2));

    const CarteiraResposta depois = valor(api->carteira());
    EXPECT_NEAR(*depois.agregados->atual, patrimonio, 0.001);
    EXPECT_NEAR(*depois.agregados->investido, investido, 0.011);
    for (const Ativo& a : depois.ativos)
        if (a.ticker == alvo->ticker) {
            // The quantity doubles exactly, while the value must stay put, so the halved price
            // cannot have been rounded to cents before multiplying.
            EXPECT_EQ(*a.qtd, *alvo->qtd * 2);
            EXPECT_NEAR(*a.valorAtual, *alvo->valorAtual, 0.001);
        }
    const std::optional<ComposicaoCarteira> composicao = valor(api->composicao(std::nullopt));
    EXPECT_NEAR(*composicao->patrimonio, patrimonio, 0.001);
    const EvolucaoResposta evolucao = valor(api->evolucao(PeriodoEvolucao::doze, TipoEvolucao::todos));
    EXPECT_NEAR(evolucao.serie.last().patrimonio(), patrimonio, 0.011);
}

TEST_F(ContaGeradaTest, TheSameSeedGivesTheSameAccount)
{
    // Only the moment is set, so the seed keeps its default and the two accounts must match. With
    // seed 7 at the same moment they must differ, which proves that the seed is really used.
    Backend::Parametros p;
    p.agora = contaGerada().agora();
    EXPECT_EQ(Backend::Conta::gerada(p).carteira(), contaGerada().carteira());
    p.semente = 7;
    EXPECT_NE(Backend::Conta::gerada(p).carteira(), contaGerada().carteira());
}

} // namespace
