/*
 * Reads one page of transactions in two steps: the rows go first into a looser type whose figures
 * may be missing, and the complete ones are then turned into `Lancamento` entries paired with
 * their ticker.
 */
#include "Modelo/TodosLancamentos.h"

namespace {

// A transaction as the page sends it.
struct Bruto {
    QString id;
    std::optional<QString> ticker;
    QString tipo;
    std::optional<double> qtd;
    std::optional<double> preco;
    std::optional<double> total;
    QString data;
    std::optional<QString> observacao;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("id", s.id);
        v("ticker", s.ticker);
        v("tipo", s.tipo);
        v("qtd", s.qtd);
        v("preco", s.preco);
        v("total", s.total);
        v("data", s.data);
        v("observacao", s.observacao);
    }
};

} // namespace

Json::Lido<TodosLancamentosResposta> Json::Codec<TodosLancamentosResposta>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject objeto = v.toObject();
    LeitorCampos leitor(objeto);
    std::optional<QList<Bruto>> brutos;
    std::optional<bool> temMais;
    TodosLancamentosResposta r;
    leitor("lancamentos", brutos);
    leitor("tem_mais", temMais);
    leitor("proximo_offset", r.proximoOffset);
    if (leitor.erro())
        return falha(*leitor.erro());
    r.temMais = temMais.value_or(false);
    for (Bruto& b : brutos.value_or(QList<Bruto>())) {
        // An incomplete row is dropped without failing the page, so the result can be shorter than
        // the page sent. Only presence is tested: a quantity or price of 0 is kept.
        if (!b.ticker || b.ticker->isEmpty() || !b.qtd || !b.preco)
            continue;
        // The loop runs over a copy made by `value_or`, so these moves leave `brutos` untouched.
        r.lancamentos.append({ *b.ticker,
            Lancamento { std::move(b.id), std::move(b.tipo), *b.qtd, *b.preco, b.total, std::move(b.data),
                std::move(b.observacao) } });
    }
    return r;
}
