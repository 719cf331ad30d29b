/*
 * Reads one page of transactions in two steps: the reader fills loose `Bruto` records, then
 * `completo()` turns each into a full transaction or yields nothing, which skips it. Reader errors
 * are checked before that conversion, so a failed page returns no partial list.
 */
#include "Registros/TodosLancamentos.h"

namespace {

// A transaction as the page sends it: an item of one asset's list, plus its ticker.
struct Bruto {
    std::optional<QString> ticker;
    Lancamento::Bruto item;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.texto("ticker", s.ticker, Texto::Limite::codigo);
        // The item's keys sit in the same JSON object as the ticker, so one visitor reads both.
        Lancamento::Bruto::campos(s.item, v);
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
        if (!b.ticker || b.ticker->isEmpty())
            continue;
        if (auto l = std::move(b.item).completo())
            r.lancamentos.append({ *b.ticker, std::move(*l) });
    }
    return r;
}
