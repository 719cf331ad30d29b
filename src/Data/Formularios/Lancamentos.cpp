/*
 * Turns a server's answer about one asset's transactions into records and back, and checks a typed
 * purchase or sale before it becomes a Movimento. Reading goes through Lancamento::Bruto, whose
 * optional amounts let an incomplete item be filtered out; writing takes the finished Lancamento
 * list directly. On the form side, problema comes first and movimento then reads the same texts
 * again without checking them.
 */
#include "Formularios/Lancamentos.h"

#include "Formato/Formato.h"
#include "Formularios/Formulario.h"
#include "Formato/NumeroBR.h"
#include "Formato/Privacidade.h"

#include <QCoreApplication>

// Tests presence, not value: a quantity or price of 0 still makes a transaction. The strings are
// moved out, so the item is spent afterwards.
std::optional<Lancamento> Lancamento::Bruto::completo() &&
{
    if (!qtd || !preco)
        return std::nullopt;
    return Lancamento { std::move(id), std::move(tipo), *qtd, *preco, total, std::move(data), std::move(observacao) };
}

Json::Lido<LancamentosResposta> Json::Codec<LancamentosResposta>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject objeto = v.toObject();
    LeitorCampos leitor(objeto);
    LancamentosResposta r;
    std::optional<QList<Lancamento::Bruto>> itens;
    leitor("ticker", r.ticker);
    leitor("posicao", r.posicao);
    leitor("lancamentos", itens);
    if (leitor.erro())
        return falha(*leitor.erro());
    // An answer without a list still succeeds, with no transactions.
    if (itens) {
        for (Lancamento::Bruto& i : *itens)
            if (auto l = std::move(i).completo())
                r.lancamentos.append(std::move(*l));
    }
    return r;
}

Json::Lido<QJsonValue> Json::Codec<LancamentosResposta>::escrever(const LancamentosResposta& r)
{
    EscritorCampos escritor;
    escritor("ticker", r.ticker);
    escritor("posicao", r.posicao);
    escritor("lancamentos", r.lancamentos);
    auto objeto = std::move(escritor).concluir();
    if (!objeto)
        return falha(std::move(objeto).erro());
    return QJsonValue(std::move(objeto).valor());
}

std::optional<QString> RascunhoMovimento::problema(const QDateTime& hoje) const
{
    if (ticker.isEmpty())
        return QCoreApplication::translate("RascunhoMovimento", "Choose the asset.");
    const std::optional<double> q = NumeroBR::ler(quantidade);
    if (!quantidade.isEmpty() && !q)
        return QCoreApplication::translate("RascunhoMovimento", "The quantity isn’t a number.");
    // An empty field ends here, as do 0 and negatives. Written as !(x > 0) because NaN would slip
    // through x <= 0.
    if (!q || !(*q > 0))
        return QCoreApplication::translate("RascunhoMovimento", "Enter the quantity.");
    // A hair of tolerance: a quantity typed from a rounded display of the
    // position must still sell all of it.
    if (tipo == Movimento::Tipo::venda && *q > posicao + 0.000000001)
        return QCoreApplication::translate("RascunhoMovimento", "You have %1 to sell.")
            .arg(Formato::quantidade(posicao, Privacidade::ativo()));
    const std::optional<double> p = NumeroBR::ler(preco);
    if (!preco.isEmpty() && !p)
        return QCoreApplication::translate("RascunhoMovimento", "The price isn’t a number.");
    if (!p || !(*p > 0))
        return QCoreApplication::translate("RascunhoMovimento", "Enter the price.");
    // With hoje at 10:00, a date at 18:00 that same day still passes.
    if (data > Formulario::limiteDoDia(hoje))
        return QCoreApplication::translate("RascunhoMovimento", "The date can’t be in the future.");
    return std::nullopt;
}

Movimento RascunhoMovimento::movimento() const
{
    // posicao stays behind: it only bounds a sale in problema.
    return Movimento { ticker, tipo, Formulario::numero(quantidade), Formulario::numero(preco), data };
}
