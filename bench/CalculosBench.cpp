/*
 * Times the portfolio grouping and the dividend calculations on generated data. The builders
 * derive each field from the index or a constant, so two runs work on identical input. A benchmark
 * takes its size from Arg through state.range(0), builds its input before the loop and times only
 * the calls inside it, with DoNotOptimize keeping results nobody reads. The present moment is the
 * fixed hoje rather than the system clock, so the share of past and future events stays the same
 * from run to run.
 */
#include "Calculos/BuscaCarteira.h"
#include "Calculos/FiltroDecisao.h"
#include "Calculos/OrdemCarteira.h"
#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/ProventosTela.h"

#include <benchmark/benchmark.h>

namespace {

// 15 March 2025, noon in São Paulo.
const QDateTime hoje(QDate(2025, 3, 15), QTime(15, 0), Qt::UTC);

// A portfolio of n positions over every class, with names that need folding,
// signals on some and fixed-income data on others.
CarteiraResposta carteira(int n)
{
    // Ten slots for eight classes: Ações and FIIs appear twice, so at n = 500 they hold 100
    // positions each and the others 50.
    static const char* const classes[]
        = { "Ações", "FIIs", "ETF", "BDRs", "Renda Fixa", "Fundos", "Cripto", "Caixa", "Ações", "FIIs" };
    CarteiraResposta c;
    c.ativos.reserve(n);
    for (int i = 0; i < n; ++i) {
        Ativo a;
        a.ticker = QStringLiteral("TCK%1").arg(i);
        a.nome = QStringLiteral("Companhia Petróleo São João %1").arg(i);
        a.classe = QString::fromUtf8(classes[i % 10]);
        a.qtd = 100 + i;
        // Every seventh position has an average price of zero, which puts the no-cost case among
        // the ordinary ones.
        a.pm = i % 7 ? 10.0 + i * 0.01 : 0.0;
        a.preco = 11.0 + i * 0.02;
        // Cycles through -2.5, -1.5, -0.5, 0.5 and 1.5, so rises and falls mix and no change is
        // exactly zero.
        a.varPct = (i % 5) - 2.5;
        a.preco_fonte = i % 3 ? QStringLiteral("live") : QStringLiteral("fechamento");
        a.proventos12m = 0.8;
        // A quarter of the positions, 125 of 500, carry two signals of different severity.
        if (i % 4 == 0)
            a.sinais
                = QList<Sinal> { { QStringLiteral("queda"), QStringLiteral("media"), QStringLiteral("x") },
                      { QStringLiteral("preco"), QStringLiteral("alta"), QStringLiteral("y") } };
        // Remainder 4 is the Renda Fixa slot of classes, so the fixed-income data lands on that
        // class alone; reordering the array means changing this number too.
        if (i % 10 == 4)
            a.rf = Ativo::RendaFixa { QStringLiteral("Tesouro IPCA+"), QStringLiteral("IPCA"), 6.1,
                std::nullopt, QStringLiteral("Tesouro Nacional") };
        c.ativos.append(a);
    }
    return c;
}

// n dividend events over ten years up to a year ahead, one in five announced.
QList<EventoProvento> eventos(int n)
{
    QList<EventoProvento> l;
    l.reserve(n);
    const QDate inicio(2016, 3, 1);
    for (int i = 0; i < n; ++i) {
        EventoProvento e;
        // 300 tickers share the events, about 33 each at n = 10,000. As 300 is divisible by 2 and
        // 3, a ticker keeps the same type and class in all its events.
        e.ticker = QStringLiteral("TCK%1").arg(i % 300);
        e.tipo = i % 3 ? QStringLiteral("Dividendo") : QStringLiteral("JCP");
        e.classe = i % 2 ? QStringLiteral("Ação") : QStringLiteral("FII");
        e.valor_total = 10.0 + i % 97;
        e.yoc_evento = 0.3;
        // Spreads the events evenly in date order: at n = 10,000, event 5000 falls 2009 days after
        // the start, and two or three events share a day. The product is int arithmetic, so n must
        // stay below roughly 534,000.
        const QDate dia = inicio.addDays(i * 4018 / n); // to March 2027
        e.status
            = i % 5 == 0 || dia > QDate(2025, 3, 15) ? QStringLiteral("receber") : QStringLiteral("pago");
        // Dates travel as ISO text, so the code under test also pays for reading them.
        e.data_pagto = dia.toString(Qt::ISODate);
        e.data_com = dia.addDays(-10).toString(Qt::ISODate);
        l.append(e);
    }
    return l;
}

// Twelve monthly estimates, from 100 for March 2025 to 111 for February 2026. The keys come from
// ProventosCalc::inicioDoMes itself, so they follow its idea of where a month starts.
QMap<QDateTime, double> estimados()
{
    QMap<QDateTime, double> m;
    for (int i = 0; i < 12; ++i)
        m.insert(ProventosCalc::inicioDoMes(hoje.addMonths(i)), 100 + i);
    return m;
}

// The baseline for grouping: no class, search or decision filter, ordered by weight.
void BM_GruposSemFiltro(benchmark::State& state)
{
    const CarteiraResposta c = carteira(int(state.range(0)));
    const auto ordem = OrdemCarteira(OrdemCarteira::peso).comparadores();
    for (auto _ : state)
        benchmark::DoNotOptimize(Posicoes::grupos(c, std::nullopt, QString(), std::nullopt, ordem));
}
BENCHMARK(BM_GruposSemFiltro)->Arg(500)->Unit(benchmark::kMillisecond);

// Adds a search and the signals filter to the work of BM_GruposPorNome, with the same order by
// name.
void BM_GruposBuscaSinaisPorNome(benchmark::State& state)
{
    const CarteiraResposta c = carteira(int(state.range(0)));
    const auto ordem = OrdemCarteira(OrdemCarteira::nome).comparadores();
    // Each generated name holds both words, but with accents and in another case, so a plain
    // comparison would find neither.
    const QString busca = QStringLiteral("petroleo JOAO");
    for (auto _ : state)
        benchmark::DoNotOptimize(Posicoes::grupos(c, std::nullopt, busca, FiltroDecisao::sinais, ordem));
}
BENCHMARK(BM_GruposBuscaSinaisPorNome)->Arg(500)->Unit(benchmark::kMillisecond);

// Differs from BM_GruposSemFiltro in the order alone, so the gap between their times is the price
// of comparing names instead of weights.
void BM_GruposPorNome(benchmark::State& state)
{
    const CarteiraResposta c = carteira(int(state.range(0)));
    const auto ordem = OrdemCarteira(OrdemCarteira::nome).comparadores();
    for (auto _ : state)
        benchmark::DoNotOptimize(Posicoes::grupos(c, std::nullopt, QString(), std::nullopt, ordem));
}
BENCHMARK(BM_GruposPorNome)->Arg(500)->Unit(benchmark::kMillisecond);

// Both calls count as one iteration; the figure is their sum.
void BM_ContagensEClasses(benchmark::State& state)
{
    const CarteiraResposta c = carteira(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FiltroDecisao::contagens(c));
        benchmark::DoNotOptimize(Posicoes::classes(c));
    }
}
BENCHMARK(BM_ContagensEClasses)->Arg(500)->Unit(benchmark::kMillisecond);

// The groups are flattened into one list before the loop, so grouping stays out of the time and
// only the text building is measured.
void BM_TextoTabulado(benchmark::State& state)
{
    const CarteiraResposta c = carteira(int(state.range(0)));
    QList<LinhaAtivo> linhas;
    for (const GrupoClasse& g : Posicoes::grupos(c, std::nullopt, QString(), std::nullopt, {}))
        linhas.append(g.linhas);
    for (auto _ : state)
        benchmark::DoNotOptimize(Posicoes::textoTabulado(linhas, false));
}
BENCHMARK(BM_TextoTabulado)->Arg(500)->Unit(benchmark::kMillisecond);

// The second argument picks the period: 0 is doze and 1 is tudo, over the same events and
// estimates.
void BM_Barras(benchmark::State& state)
{
    const QList<EventoProvento> l = eventos(int(state.range(0)));
    const auto m = estimados();
    const auto periodo = state.range(1) ? ProventosCalc::Periodo::tudo : ProventosCalc::Periodo::doze;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProventosCalc::barras(l, periodo, std::nullopt, hoje, m));
}
BENCHMARK(BM_Barras)->Args({ 10000, 0 })->Args({ 10000, 1 })->Unit(benchmark::kMillisecond);

// About 910 of the 10,000 events have a payment date in 2024, since that year covers 366 of the
// 4018 days.
void BM_TabelaAnual(benchmark::State& state)
{
    const QList<EventoProvento> l = eventos(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProventosCalc::tabelaAnual(l, 2024));
}
BENCHMARK(BM_TabelaAnual)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CsvAnual(benchmark::State& state)
{
    const QList<EventoProvento> l = eventos(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProventosCalc::csvAnual(l, 2024, false));
}
BENCHMARK(BM_CsvAnual)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Calendario(benchmark::State& state)
{
    const QList<EventoProvento> l = eventos(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProventosCalc::calendario(l, hoje, 50));
}
BENCHMARK(BM_Calendario)->Arg(10000)->Unit(benchmark::kMillisecond);

// Takes the same events, date and limit argument as BM_Calendario, so the two times can be
// compared directly.
void BM_CalendarioPainel(benchmark::State& state)
{
    const QList<EventoProvento> l = eventos(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProventosTela::calendarioPainel(l, hoje, 50));
}
BENCHMARK(BM_CalendarioPainel)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PaginaProventos(benchmark::State& state)
{
    // What the Dividends page computes on one render besides the bars.
    ProventosResposta r;
    // Only the events are filled in; resumo keeps its default values in the calls that take it.
    // The last call searches for tck1, which, case aside, begins 111 of the 300 tickers: 1, 10 to
    // 19 and 100 to 199.
    r.eventos = eventos(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProventosCalc::anos(r.eventos, hoje));
        benchmark::DoNotOptimize(ProventosCalc::yieldOnCost(r.eventos, r.resumo, hoje));
        benchmark::DoNotOptimize(ProventosCalc::porClasse(r.eventos, r.resumo, hoje));
        benchmark::DoNotOptimize(ProventosTela::totalAReceber(r, hoje));
        benchmark::DoNotOptimize(ProventosTela::pagadores(r, hoje));
        benchmark::DoNotOptimize(
            ProventosTela::eventos(r.eventos, ProventosTela::Prazo::dias90, hoje, QStringLiteral("tck1")));
    }
}
BENCHMARK(BM_PaginaProventos)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
