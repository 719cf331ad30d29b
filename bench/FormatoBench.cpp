/*
 * Compares the cost of the number and date formatters, and of reading a number back, over batches
 * of 1000 values. The inputs are prepared before the loop, and one iteration walks a whole batch,
 * so the reported time is for 1000 calls while the items rate is per call. The QLocale benchmark
 * runs over the same amounts as the money ones.
 */
#include "Formato/Formato.h"
#include "Formato/NumeroBR.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A table's worth of amounts: cents, ties, large sums, negatives.
std::vector<double> valores()
{
    std::vector<double> v;
    // Even indexes are positive and odd ones negative: 0 gives 0, 1 gives -1234.692 and 999 gives
    // about -1,233,457.31. The eighths vary the digits after the cents.
    for (int i = 0; i < 1000; ++i)
        v.push_back((i % 2 ? -1 : 1) * (i * 1234.567 + i / 8.0));
    return v;
}

void BM_Dinheiro(benchmark::State& state)
{
    const auto v = valores();
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(Formato::dinheiro(x, true, false));
    state.SetItemsProcessed(state.iterations() * qint64(v.size()));
}
BENCHMARK(BM_Dinheiro);

void BM_DinheiroCompacto(benchmark::State& state)
{
    const auto v = valores();
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(Formato::dinheiroCompacto(x, false));
    state.SetItemsProcessed(state.iterations() * qint64(v.size()));
}
BENCHMARK(BM_DinheiroCompacto);

void BM_PercentualSeta(benchmark::State& state)
{
    const auto v = valores();
    // Dividing by 1000 brings the amounts to between about -1233 and 1232 percent.
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(Formato::percentualSeta(x / 1000, 2));
    state.SetItemsProcessed(state.iterations() * qint64(v.size()));
}
BENCHMARK(BM_PercentualSeta);

void BM_Quantidade(benchmark::State& state)
{
    const auto v = valores();
    // Dividing by 997 leaves long fractions, so the formatter has decimals to cut.
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(Formato::quantidade(x / 997, false));
    state.SetItemsProcessed(state.iterations() * qint64(v.size()));
}
BENCHMARK(BM_Quantidade);

// What QLocale costs for the same cells (a reference figure; its rounding differs).
void BM_QLocaleReferencia(benchmark::State& state)
{
    const auto v = valores();
    // Built once outside the loop, so looking up the locale is not charged to each cell.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(pt.toString(x, 'f', 2));
    state.SetItemsProcessed(state.iterations() * qint64(v.size()));
}
BENCHMARK(BM_QLocaleReferencia);

void BM_DiaMes(benchmark::State& state)
{
    const QDateTime agora(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
    std::vector<QDateTime> datas;
    // Goes back from 5 March 2026 to 10 June 2023: 64 dates fall in the year of agora and 936 in
    // earlier ones.
    for (int i = 0; i < 1000; ++i)
        datas.push_back(agora.addDays(-i));
    for (auto _ : state)
        for (const auto& d : datas)
            benchmark::DoNotOptimize(Formato::diaMes(d, agora));
    state.SetItemsProcessed(state.iterations() * qint64(datas.size()));
}
BENCHMARK(BM_DiaMes);

void BM_DataISO(benchmark::State& state)
{
    std::vector<QString> textos;
    for (int i = 0; i < 1000; ++i)
        textos.push_back(QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate) + u"T13:45:00Z");
    for (auto _ : state)
        for (const auto& t : textos)
            benchmark::DoNotOptimize(Formato::dataISO(t));
    state.SetItemsProcessed(state.iterations() * qint64(textos.size()));
}
BENCHMARK(BM_DataISO);

void BM_NumeroBRLer(benchmark::State& state)
{
    std::vector<QString> textos;
    // The reader is fed the text that BM_Dinheiro produces, negatives included, so the two
    // benchmarks cover both directions of one format.
    for (double x : valores())
        textos.push_back(Formato::dinheiro(x, true, false));
    for (auto _ : state)
        for (const auto& t : textos)
            benchmark::DoNotOptimize(NumeroBR::ler(t));
    state.SetItemsProcessed(state.iterations() * qint64(textos.size()));
}
BENCHMARK(BM_NumeroBRLer);

} // namespace
