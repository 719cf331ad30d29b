/*
 * Turns a month of a list into an inspector context and finds it again by linear search:
 * contexto() matches on chave, selecionado() on the month text, and alvo() steps from the index
 * selecionado() gives.
 */
#include "Patrimonio/SelecaoMes.h"

#include "Navegacao/NavegacaoJanela.h"

#include <algorithm>

namespace SelecaoMes {

ContextoInspector contexto(const Rentabilidade::Mes& mes, const QList<Rentabilidade::Mes>& meses)
{
    std::optional<double> anterior;
    for (qsizetype i = 0; i < meses.size(); ++i)
        if (meses.at(i).chave == mes.chave) {
            if (i > 0)
                anterior = meses.at(i - 1).aplicado;
            break;
        }
    return ContextoInspector::mes(mes.original, anterior);
}

std::optional<qsizetype> selecionado(
    const QList<Rentabilidade::Mes>& meses, const std::optional<ContextoInspector>& contexto)
{
    // Null both when nothing is selected and when the context is of another kind.
    const ContextoInspector::Mes* m = contexto ? contexto->como<ContextoInspector::Mes>() : nullptr;
    if (!m)
        return std::nullopt;
    for (qsizetype i = 0; i < meses.size(); ++i)
        if (meses.at(i).original.mes == m->mes.mes)
            return i;
    return std::nullopt;
}

std::optional<qsizetype> alvo(
    const QList<Rentabilidade::Mes>& meses, const std::optional<ContextoInspector>& contexto, int passo)
{
    if (meses.isEmpty())
        return std::nullopt;
    const std::optional<qsizetype> atual = selecionado(meses, contexto);
    if (!atual)
        return meses.size() - 1;
    // Only the sign of passo counts, and 0 goes back. In a list of 12, index 0 with −1 stays at 0
    // and index 11 with +1 stays at 11.
    return std::clamp<qsizetype>(*atual + (passo > 0 ? 1 : -1), 0, meses.size() - 1);
}

} // namespace SelecaoMes

void selecionarMes(const Rentabilidade::Mes& mes, const QList<Rentabilidade::Mes>& meses, NavegacaoJanela& navegacao)
{
    navegacao.selecionar(SelecaoMes::contexto(mes, meses));
}
