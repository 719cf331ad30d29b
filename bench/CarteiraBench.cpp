/*
 * Measures how fast a portfolio answer is decoded from JSON into CarteiraResposta, alone and
 * followed by encoding it again. The body is generated once per benchmark, outside the timed loop,
 * and each iteration decodes it from scratch. Both benchmarks use the same body and report
 * throughput in bytes of that input, so the difference between their times is the cost of
 * encoding.
 */
#include "Registros/Carteira.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>

namespace {

// A portfolio answer of n positions with every kind of field filled.
QByteArray carteira(int n)
{
    QJsonArray ativos;
    for (int i = 0; i < n; ++i) {
        // Value and cost follow from quantity and prices: position 0 has 100 × 13.21 = 1321 and
        // 100 × 12.34 = 1234, a gain of 87. Fields such as dy and peso are constants, there to be
        // parsed.
        QJsonObject a{
            {QStringLiteral("ticker"), QStringLiteral("TICK%1").arg(i)},
            {QStringLiteral("nome"), QStringLiteral("Empresa %1 S.A.").arg(i)},
            {QStringLiteral("classe"), i % 3 ? QStringLiteral("Ações") : QStringLiteral("FIIs")},
            {QStringLiteral("qtd"), 100 + i},
            {QStringLiteral("pm"), 12.34 + i * 0.01},
            {QStringLiteral("preco"), 13.21 + i * 0.01},
            {QStringLiteral("valorAtual"), (100 + i) * (13.21 + i * 0.01)},
            {QStringLiteral("investido"), (100 + i) * (12.34 + i * 0.01)},
            {QStringLiteral("lucroAbs"), 87.0 + i},
            {QStringLiteral("lucroPct"), 7.05},
            {QStringLiteral("varPct"), -0.42},
            {QStringLiteral("setor"), QStringLiteral("Energia")},
            {QStringLiteral("dy"), 8.1},
            {QStringLiteral("preco_fonte"), QStringLiteral("live")},
            {QStringLiteral("impactoDia"), -5.5},
            {QStringLiteral("peso"), 0.05},
            {QStringLiteral("sinais"),
             QJsonArray{QJsonObject{{QStringLiteral("tipo"), QStringLiteral("queda")},
                                    {QStringLiteral("gravidade"), QStringLiteral("alta")},
                                    {QStringLiteral("texto"), QStringLiteral("Caiu 12% no mês")}}}},
            {QStringLiteral("faixa_52s"),
             QJsonObject{{QStringLiteral("minima"), 10.0}, {QStringLiteral("maxima"), 15.5}}},
            {QStringLiteral("cotado_em"), QStringLiteral("2026-03-05T14:29:00Z")},
        };
        ativos.append(a);
    }
    QJsonObject raiz{{QStringLiteral("ativos"), ativos},
                     {QStringLiteral("agregados"), QJsonObject{{QStringLiteral("atual"), 1e6}}}};
    // Compact output has no indentation, so the byte rate reflects content and not white space.
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

void BM_LerCarteira(benchmark::State& state)
{
    const QByteArray corpo = carteira(int(state.range(0)));
    for (auto _ : state) {
        auto lida = Json::decodificar<CarteiraResposta>(corpo);
        benchmark::DoNotOptimize(lida);
    }
    // Turns the time into bytes per second; corpo.size() is the UTF-8 length, in which an accented
    // letter takes two bytes.
    state.SetBytesProcessed(state.iterations() * corpo.size());
}
BENCHMARK(BM_LerCarteira)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LerEEscreverCarteira(benchmark::State& state)
{
    const QByteArray corpo = carteira(int(state.range(0)));
    for (auto _ : state) {
        auto lida = Json::decodificar<CarteiraResposta>(corpo);
        auto escrita = Json::codificar(lida.valor());
        benchmark::DoNotOptimize(escrita);
    }
    // Counts the bytes read and not those written, although the time covers both directions.
    state.SetBytesProcessed(state.iterations() * corpo.size());
}
BENCHMARK(BM_LerEEscreverCarteira)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
