/*
 * Answers a request for a price series from an in-memory table while the entry is fresh, and
 * otherwise asks the current service and stores a successful answer on arrival. Storing depends on
 * a session counter that rises each time the table is emptied. The counter lets an answer that was
 * on its way notice the change.
 */
#include "Patrimonio/CacheSeries.h"

#include "Store/CarteiraStore.h"

CacheSeries::CacheSeries(Relogio relogio, QObject* pai) : QObject(pai), m_relogio(std::move(relogio))
{
}

QString CacheSeries::chave(const QString& modo, const QString& ticker, const QString& range)
{
    return modo % u'|' % ticker % u'|' % range;
}

void CacheSeries::acompanhar(CarteiraStore& store)
{
    connect(&store, &CarteiraStore::sessaoMudou, this, &CacheSeries::esvaziar);
}

void CacheSeries::esvaziar()
{
    // Requests already waiting hold the old number, so their answers cannot refill the table
    // cleared next.
    ++m_sessao;
    m_itens.clear();
}

TarefaServico<SerieResposta> CacheSeries::serie(
    const QString& ticker, const QString& range, const FonteCarteira& fonte)
{
    const QString modo = fonte.modo();
    const QString k = chave(modo, ticker, range);
    const auto it = m_itens.constFind(k);
    // Strictly less than 1,800,000 ms: an entry of exactly 30 minutes is fetched again.
    if (it != m_itens.constEnd() && it->guardadoEm.msecsTo(m_relogio()) < validadeSegundos * 1000)
        return TarefaServico<SerieResposta>::pronta(it->serie);

    const std::shared_ptr<CarteiraService> servico = fonte.servico();
    if (!servico)
        return TarefaServico<SerieResposta>::pronta(falha(FalhaServico(ContaErro::Caso::semSessao)));
    return servico->serie(ticker, range)
        .depois(this,
            [this, k, modo, sessao = m_sessao, fonte](
                const Resultado<SerieResposta, FalhaServico>& r) -> Resultado<SerieResposta, FalhaServico> {
                // An answer of a session that has ended is not kept for the next one.
                if (r && sessao == m_sessao && fonte.modo() == modo)
                    m_itens.insert(k, Item { *r, m_relogio() });
                return r;
            });
}
