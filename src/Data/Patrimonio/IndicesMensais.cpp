/*
 * Looks up one index's value for one month by turning the month key into the text that the series
 * and the partial marks share.
 */
#include "Patrimonio/IndicesMensais.h"

const std::optional<QMap<QString, double>>& IndicesMensais::serie(Nome nome) const
{
    switch (nome.caso()) {
    case Nome::cdi:
        return cdi;
    case Nome::ipca:
        return ipca;
    case Nome::ibov:
        return ibov;
    }
    return cdi;
}

QString IndicesMensais::textoMes(const Rentabilidade::ChaveMes& chave)
{
    // Zero padding matters because the text is compared exactly: March 2025 must give "2025-03",
    // not "2025-3".
    return QString::asprintf(
        "%04lld-%02lld", static_cast<long long>(chave.ano), static_cast<long long>(chave.mes));
}

std::optional<IndicesMensais::Valor> IndicesMensais::valor(Nome nome, const Rentabilidade::ChaveMes& em) const
{
    const auto& mapa = serie(nome);
    if (!mapa)
        return std::nullopt;
    const QString mes = textoMes(em);
    const auto it = mapa->constFind(mes);
    if (it == mapa->constEnd())
        return std::nullopt;
    bool parcial = false;
    if (meta && meta->parciais) {
        // Each index has at most one partial month, so "2025-03" marks March alone and leaves
        // February final.
        const auto p = meta->parciais->constFind(nome.texto());
        parcial = p != meta->parciais->constEnd() && *p == mes;
    }
    return Valor { *it, parcial };
}
