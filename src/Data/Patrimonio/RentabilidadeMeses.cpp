/*
 * Turns the server's monthly series into sorted rows, and averages the contributions of such rows.
 * Sorting comes first because a row without `fluxo` takes its contribution from the row before it,
 * and the mean needs the order to leave out the two ends.
 */
#include "Patrimonio/RentabilidadeMeses.h"

#include <algorithm>
#include <utility>

namespace Rentabilidade {

QList<Mes> meses(const QList<EvolucaoResposta::Mes>& serie)
{
    // The pointers refer into `serie`, so it must stay unchanged until the rows are built.
    QList<std::pair<ChaveMes, const EvolucaoResposta::Mes*>> datados;
    datados.reserve(serie.size());
    for (const EvolucaoResposta::Mes& m : serie) {
        const auto data = m.data();
        if (data)
            datados.append({ ChaveMes::de(*data), &m });
    }
    std::stable_sort(
        datados.begin(), datados.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    QList<Mes> saida;
    saida.reserve(datados.size());
    for (qsizetype i = 0; i < datados.size(); ++i) {
        const EvolucaoResposta::Mes& m = *datados[i].second;
        Mes linha;
        linha.chave = datados[i].first;
        linha.aplicado = m.aplicado.value_or(0);
        linha.ganho = m.ganho.value_or(0);
        linha.patrimonio = linha.aplicado + linha.ganho;
        // The previous row is the previous one after sorting: `aplicado` 1000 then 1300 without
        // `fluxo` gives 300. A missing `aplicado` counts as 0, so it would give -1000 there.
        if (i == 0)
            linha.aporte = 0;
        else if (m.fluxo)
            linha.aporte = *m.fluxo;
        else
            linha.aporte = m.aplicado.value_or(0) - datados[i - 1].second->aplicado.value_or(0);
        linha.retorno = m.retorno;
        linha.pelocusto = m.pelocusto.value_or(false);
        linha.cadastro = m.cadastro.value_or(false);
        linha.proventos = m.proventos;
        linha.reavaliacao = m.reavaliacao.value_or(0);
        linha.original = m;
        saida.append(std::move(linha));
    }
    return saida;
}

std::optional<double> mediaAportes(const QList<Mes>& meses)
{
    if (meses.size() < 3)
        return std::nullopt;
    double soma = 0;
    qsizetype n = 0;
    // Contributions 0, 200, 400 and 900 give (200 + 400) / 2 = 300.
    for (qsizetype i = 1; i + 1 < meses.size(); ++i) {
        if (meses[i].cadastro)
            continue;
        soma += meses[i].aporte;
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    return soma / double(n);
}

} // namespace Rentabilidade
