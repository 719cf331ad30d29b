// What the account's writes do: registrations, transactions, splits, goals,
// profile, preferences, read marks and statement imports.

#include "Conta.h"
#include "ContaApoio.h"

#include "Base/Json.h"
#include "Base/Texto.h"
#include "Importacao/Importacao.h"
#include "Importacao/LeitorImportacao.h"
#include "Registros/AssuntoContato.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Backend {

using namespace Apoio;

namespace {

using T = ItemCatalogo::Tipo;

// The status falls back to 400, and callers pass 404 for something not found, 409 for a ticker
// already registered, 413 for a file too large and 500 for an answer that can't be written.
// `extra` stays empty, so a refusal with more members builds its `Recusa` directly, as `importar`
// does.
Recusa recusa(const char* codigo, int status = 400)
{
    return Recusa { status, QString::fromLatin1(codigo) };
}

// The answer of a write that has nothing to send back. `conferirSaldos` returns it too, so a
// transaction change passes its result straight on as the answer.
QJsonValue ok()
{
    return QJsonObject { { QStringLiteral("ok"), true } };
}

// A number member: absent, or not a finite number, is none.
std::optional<double> numero(const QJsonObject& o, const char* chave)
{
    // Only a JSON number counts: the string "10" gives none, as null does, and the callers refuse
    // it like a missing member.
    const QJsonValue v = o.value(QLatin1String(chave));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

// A missing member, a null and a value of another type all come back as the empty string, so
// callers can't tell them apart here. Where the difference matters they ask `contains` or `isNull`
// first.
QString texto(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toString();
}

// Purchases and sales sorted by day, keeping the order of one day's trades.
void ordenar(QList<Lancamento>& lancamentos)
{
    // The days are ISO text (yyyy-MM-dd), so comparing the strings orders them by date. The sort
    // has to be stable because `conferirSaldos` depends on the order of trades within one day.
    std::stable_sort(lancamentos.begin(), lancamentos.end(),
        [](const Lancamento& x, const Lancamento& y) { return x.data < y.data; });
}

// Gives assets without a ticker one made from their name: with the prefix "OUT-", "Casa 2" becomes
// "OUT-CASA2". Only A-Z and 0-9 are kept, 16 of them at most, so two names that agree in those
// characters give the same ticker and the second is refused as already registered.
QString tickerDeNome(const QString& prefixo, const QString& nome)
{
    QString base;
    for (QChar c : Texto::semDiacriticos(nome).toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            base.append(c);
    return prefixo + base.left(16);
}

} // namespace

// Takes the ids from one counter for the whole account, so two positions never share an event id.
// It is a step of its own after `declarar`, which is const and can't advance the counter.
void Conta::numerar(Posicao& p)
{
    for (Declaracao& d : p.declaracoes)
        d.numero = m_proximaDeclaracao++;
}

// No sale may take more than is held on its day.
Resposta<QJsonValue> Conta::conferirSaldos(const Posicao& p) const
{
    // Walks the list in its stored order, which `ordenar` must have set, and at each sale adds up
    // what came before it and the sale itself. Purchases of 100 with sales of 60 and 50 fail at
    // the second sale: 110 sold against 100 bought.
    QList<Lancamento> ate;
    for (const Lancamento& l : p.lancamentos) {
        ate.append(l);
        if (l.tipo != u"venda")
            continue;
        double comprado = 0;
        double vendido = 0;
        for (const Lancamento& x : ate)
            if (x.data <= l.data)
                (x.tipo == u"venda" ? vendido : comprado) += x.qtd;
        // The margin absorbs binary rounding of fractional quantities: selling 0.1 and then 0.2
        // adds up to slightly more than a purchase of 0.3.
        if (vendido > comprado + 1e-9)
            return falha(recusa("venda_maior_que_posicao"));
    }
    return ok();
}

// ---- assets

Resposta<QJsonValue> Conta::adicionar(const QJsonObject& corpo)
{
    // The class picks the branch, and an empty one means a listed asset. Each branch checks its
    // fields and builds `p` on the side; it joins the account only at the end, so a refusal on the
    // way leaves the list of positions as it was.
    const QString classe = texto(corpo, "classe");
    // The last session on or before today, so what is registered on a weekend starts on a day that
    // has a close.
    const QDate hoje = pregaoAte(m_hoje);
    Posicao p;
    if (classe.isEmpty()) {
        const QString ticker = Texto::aparado(texto(corpo, "ticker")).toUpper();
        if (!Catalogo::tickerListado(ticker))
            return falha(recusa("ticker_invalido"));
        if (posicao(ticker))
            return falha(recusa("ativo_ja_existe", 409));
        ItemCatalogo item;
        if (const auto conhecido = Catalogo::item(ticker)) {
            item = *conhecido;
        } else {
            // The catalogue is asked first because the suffix is only a rough guide: ETFs and
            // units also end in 11, which here would make them FIIs. Without an entry, 34 or 35
            // gives a BDR, 11 a FII and the rest a share.
            item.tipo = ticker.endsWith(u"34") || ticker.endsWith(u"35") ? T::bdr
                : ticker.endsWith(u"11")                               ? T::fii
                                                                       : T::acao;
            item.ticker = ticker;
            item.nome = texto(corpo, "nome").isEmpty() ? ticker : texto(corpo, "nome");
            item.setor = QStringLiteral("Outros");
            item.perfil = QStringLiteral("equilibrio");
            item.preco = 20.0;
        }
        // This branch adds no transaction: the purchases of a listed asset come through
        // `registrar`, which needs the position to exist. `declarar` must run before `numerar`,
        // which numbers only the declarations already in the list.
        p = novaPosicao(item, hoje);
        declarar(p);
        numerar(p);
    } else if (classe == u"Renda Fixa") {
        const QString ticker = texto(corpo, "ticker");
        const auto pm = numero(corpo, "pm");
        const auto taxa = numero(corpo, "rf_taxa");
        // The amount must be above zero, while a rate of zero is accepted. Writing `!(x > 0)`
        // refuses zero and negatives in one test.
        if (ticker.isEmpty() || !pm || !(*pm > 0) || !taxa || *taxa < 0)
            return falha(recusa("valor_invalido"));
        if (posicao(ticker))
            return falha(recusa("ativo_ja_existe", 409));
        ItemCatalogo item;
        item.tipo = texto(corpo, "rf_tipo").startsWith(u"Tesouro") ? T::tesouro : T::rendaFixa;
        item.ticker = ticker;
        item.nome = texto(corpo, "nome");
        item.setor = QStringLiteral("Renda Fixa");
        item.perfil = QStringLiteral("renda");
        item.preco = *pm;
        // For fixed income this field carries the contracted rate, not a dividend; `importar`
        // reads it back as the rate when it fills `rf`.
        item.dividendos = *taxa;
        item.indexador = texto(corpo, "rf_indexador");
        item.emissor = texto(corpo, "rf_emissor");
        item.produto = texto(corpo, "rf_tipo");
        p = novaPosicao(item, hoje);
        Ativo::RendaFixa rf;
        rf.tipo = item.produto;
        rf.indexador = item.indexador;
        rf.taxa = *taxa;
        rf.emissor = item.emissor;
        // A missing or impossible date doesn't refuse the asset; it is registered without a due
        // date.
        if (const QDate v = deDia(texto(corpo, "rf_vencimento")); v.isValid())
            rf.vencimento = dia(v);
        p.rf = rf;
        // Fixed income is held as one unit whose price is the whole amount: R$ 1.000 is 1 × 1000.
        // Its growth then shows in the unit's price and never in the quantity.
        p.lancamentos.append({ novoIdLancamento(), QStringLiteral("compra"), 1.0, *pm, *pm, dia(hoje), std::nullopt });
    } else if (classe == u"Fundos" || classe == u"Outros") {
        const QString nome = Texto::aparado(texto(corpo, "nome"));
        const auto valor = numero(corpo, "valor_investido");
        const QDate compra = deDia(texto(corpo, "dt_compra"));
        // The purchase may be today but not later. The check uses the day as typed, before it is
        // moved back to a session.
        if (nome.isEmpty() || !valor || !(*valor > 0) || !compra.isValid() || compra > m_hoje)
            return falha(recusa("valor_invalido"));
        const bool fundo = classe == u"Fundos";
        const QString ticker = tickerDeNome(fundo ? QStringLiteral("FND-") : QStringLiteral("OUT-"), nome);
        if (posicao(ticker))
            return falha(recusa("ativo_ja_existe", 409));
        ItemCatalogo item;
        // Both grow on a curve from the purchase; a fund is one again below.
        item.tipo = T::outros;
        item.ticker = ticker;
        item.nome = nome;
        item.setor = classe;
        item.perfil = QStringLiteral("equilibrio");
        // A purchase on a day without a session counts from the session before it, so the price
        // history and the transaction start on the same day.
        const QDate dia0 = pregaoAte(compra);
        if (fundo) {
            const auto cota = numero(corpo, "preco_cota");
            if (!cota || !(*cota > 0))
                return falha(recusa("valor_invalido"));
            item.preco = *cota;
            item.dividendos = 8.0;
            p = novaPosicao(item, dia0);
            // Set only after `novaPosicao` has built the price from the other type. From here on
            // the type is what sends `editar` to its fund branch.
            p.item.tipo = T::fundo;
            p.fundo = Ativo::Fundo { texto(corpo, "fundo_tipo"), dia(dia0), std::nullopt, std::nullopt };
            // The shares come from the amount paid: 1000 at 3 a share gives 333.333333. The
            // transaction keeps the stated 1000 as its total, since the rounded shares times the
            // price would miss it slightly.
            const double qtd = casas(*valor / *cota, 6);
            p.lancamentos.append({ novoIdLancamento(), QStringLiteral("compra"), qtd, *cota, *valor, dia(dia0), std::nullopt });
        } else {
            // The yearly rate is optional and in percent; without one the asset keeps a rate of
            // zero. Like fixed income, it is held as one unit worth the whole amount.
            const auto juros = numero(corpo, "juros_anual").value_or(0);
            item.preco = *valor;
            item.dividendos = juros;
            p = novaPosicao(item, dia0);
            p.outros = Ativo::Outros { dia(dia0), juros, std::nullopt };
            p.lancamentos.append({ novoIdLancamento(), QStringLiteral("compra"), 1.0, *valor, *valor, dia(dia0), std::nullopt });
        }
    } else if (classe == u"Cripto") {
        const QString ticker = Texto::aparado(texto(corpo, "ticker")).toUpper();
        const auto qtd = numero(corpo, "qtd");
        const auto pm = numero(corpo, "pm");
        if (ticker.isEmpty() || !qtd || !(*qtd > 0) || !pm || !(*pm > 0))
            return falha(recusa("valor_invalido"));
        if (posicao(ticker))
            return falha(recusa("ativo_ja_existe", 409));
        ItemCatalogo item;
        // A catalogue entry counts only when it is itself a cryptocurrency; otherwise a code that
        // also names a listed asset would bring that asset's type and price with it.
        if (const auto conhecido = Catalogo::item(ticker); conhecido && conhecido->tipo == T::cripto) {
            item = *conhecido;
        } else {
            item.tipo = T::cripto;
            item.ticker = ticker;
            item.nome = ticker;
            item.setor = QStringLiteral("Cripto");
            item.perfil = QStringLiteral("valorizacao");
            item.preco = *pm;
        }
        p = novaPosicao(item, hoje);
        // The total is rounded to cents while quantity and price stay as sent: 0.333 at 10.01 is
        // 3.33333 and is stored as 3.33.
        p.lancamentos.append({ novoIdLancamento(), QStringLiteral("compra"), *qtd, *pm, centavos(*qtd * *pm), dia(hoje), std::nullopt });
    } else {
        return falha(recusa("classe_invalida"));
    }
    m_posicoes.append(std::move(p));
    return ok();
}

// Changes the name of any asset, and the fields its type allows. For fixed income, cash, other
// assets and crypto the amounts sent replace the transaction history, while a fund only has its
// prices rescaled.
Resposta<QJsonValue> Conta::editar(const QJsonObject& corpo)
{
    Posicao* p = posicaoMutavel(texto(corpo, "ticker"));
    if (!p)
        return falha(recusa("ativo_nao_encontrado", 404));
    // The name is written before the fields of the type are checked, so a refusal further down
    // puts this copy back. Without it, a refused edit would still rename the asset.
    const Posicao antes = *p;
    // Collapses the history into one purchase with the given quantity and price. It keeps the day
    // of the oldest transaction, the first in the list, so the holding still starts when it did;
    // with no transactions it takes the last session.
    auto substituir = [p, this](double qtd, double preco) {
        const QString data = p->lancamentos.isEmpty() ? dia(pregaoAte(m_hoje)) : p->lancamentos.first().data;
        p->lancamentos = { Lancamento { novoIdLancamento(), QStringLiteral("compra"), qtd, preco,
            centavos(qtd * preco), data, std::nullopt } };
    };
    if (corpo.contains(QLatin1String("nome"))) {
        const QString nome = Texto::aparado(texto(corpo, "nome"));
        if (nome.isEmpty())
            return falha(recusa("valor_invalido"));
        p->item.nome = nome;
    }
    switch (p->item.tipo) {
    case T::tesouro:
    case T::rendaFixa: {
        const auto pm = numero(corpo, "pm");
        const auto taxa = numero(corpo, "rf_taxa");
        if (!pm || !(*pm > 0) || !taxa || *taxa < 0) {
            *p = antes;
            return falha(recusa("valor_invalido"));
        }
        Ativo::RendaFixa rf = p->rf.value_or(Ativo::RendaFixa {});
        rf.tipo = texto(corpo, "rf_tipo");
        rf.emissor = Texto::aparado(texto(corpo, "rf_emissor"));
        rf.indexador = texto(corpo, "rf_indexador");
        rf.taxa = *taxa;
        // Three cases: null clears the due date, a valid day replaces it, and a missing or
        // unreadable one keeps what was there, because an absent member is undefined rather than
        // null.
        const QJsonValue vencimento = corpo.value(QLatin1String("rf_vencimento"));
        if (vencimento.isNull())
            rf.vencimento.reset();
        else if (const QDate v = deDia(vencimento.toString()); v.isValid())
            rf.vencimento = dia(v);
        p->rf = rf;
        substituir(1.0, *pm);
        // The base of the price curve moves with the purchase price. If only one of them changed,
        // the difference would show up as a gain or loss that never happened.
        p->preco.base = *pm;
        break;
    }
    case T::fundo: {
        const auto cota = numero(corpo, "preco_cota");
        if (!cota || !(*cota > 0)) {
            *p = antes;
            return falha(recusa("valor_invalido"));
        }
        // Today's share price moves the whole history with it.
        const double atual = p->preco.em(m_pregoes, m_hoje);
        // If the share is worth 10 today and 12 is sent, the factor is 1.2 and an old close of 8
        // becomes 9.6, so past returns keep their proportions. A current price of zero has no
        // ratio, and the history is left alone. The transactions don't change, so the cost stays
        // and only the value moves.
        const double fator = atual > 0 ? *cota / atual : 1.0;
        for (double& f : p->preco.fechamentos)
            f = casas(f * fator, 6);
        p->preco.base *= fator;
        break;
    }
    case T::outros:
    case T::caixa: {
        const auto pm = numero(corpo, "pm");
        if (!pm || !(*pm > 0)) {
            *p = antes;
            return falha(recusa("valor_invalido"));
        }
        substituir(1.0, *pm);
        p->preco.base = *pm;
        // The request gives percent and `Preco` keeps a fraction: 6 becomes 0.06 in `taxa`, while
        // `juros_anual` stays 6. Without the member, both keep their old rate.
        if (const auto juros = numero(corpo, "juros_anual")) {
            p->preco.taxa = *juros / 100.0;
            if (p->outros)
                p->outros->juros_anual = *juros;
        }
        break;
    }
    case T::cripto: {
        const auto qtd = numero(corpo, "qtd");
        const auto pm = numero(corpo, "pm");
        if (!qtd || !(*qtd > 0) || !pm || !(*pm > 0)) {
            *p = antes;
            return falha(recusa("valor_invalido"));
        }
        // Only the holding changes here. The price history stays, since what was paid for a coin
        // doesn't alter its market price.
        substituir(*qtd, *pm);
        break;
    }
    // Listed assets take only the name here; their quantity and cost change through the
    // transaction writes.
    default:
        break;
    }
    return ok();
}

Resposta<QJsonValue> Conta::remover(const QJsonObject& corpo)
{
    const QString ticker = texto(corpo, "ticker");
    const auto it = std::find_if(m_posicoes.begin(), m_posicoes.end(),
        [&](const Posicao& p) { return p.ticker() == ticker; });
    if (it == m_posicoes.end())
        return falha(recusa("ativo_nao_encontrado", 404));
    // The transactions and declarations live inside the position and go with it. Erasing shifts
    // the positions after it, so no pointer into the list may be kept across this call.
    m_posicoes.erase(it);
    return ok();
}

// ---- transactions

qsizetype Conta::indiceLancamento(const Posicao& p, const QString& id)
{
    // The index holds only until the list is next changed or sorted, so callers look it up and use
    // it within the same write.
    for (qsizetype i = 0; i < p.lancamentos.size(); ++i)
        if (p.lancamentos[i].id == id)
            return i;
    return -1;
}

// The common path of registering, editing and deleting a transaction: apply the change, sort,
// check every sale again, and restore the old list on a refusal. The whole history is checked
// because a change in the past can break a later sale: deleting a purchase of 100 fails when 60 of
// them were sold afterwards.
Resposta<QJsonValue> Conta::mudarLancamentos(Posicao& p, const std::function<void(QList<Lancamento>&)>& mudar)
{
    const QList<Lancamento> antes = p.lancamentos;
    mudar(p.lancamentos);
    // Must come before the check, which reads the list as chronological. A backdated purchase is
    // appended last and only covers later sales once it is in its place.
    ordenar(p.lancamentos);
    auto conferido = conferirSaldos(p);
    if (!conferido)
        p.lancamentos = antes;
    return conferido;
}

Resposta<QJsonValue> Conta::registrar(const QJsonObject& corpo)
{
    Posicao* p = posicaoMutavel(texto(corpo, "ticker"));
    if (!p)
        return falha(recusa("ativo_nao_encontrado", 404));
    const QString tipo = texto(corpo, "tipo");
    const auto qtd = numero(corpo, "qtd");
    const auto preco = numero(corpo, "preco");
    const QDate data = deDia(texto(corpo, "data"));
    if ((tipo != u"compra" && tipo != u"venda") || !qtd || !(*qtd > 0) || !preco || !(*preco > 0))
        return falha(recusa("valor_invalido"));
    // Any calendar day up to today is accepted, with or without a session.
    if (!data.isValid() || data > m_hoje)
        return falha(recusa("data_invalida"));
    const Lancamento novo { novoIdLancamento(), tipo, *qtd, *preco, centavos(*qtd * *preco), dia(data), std::nullopt };
    // Appended last, the entry lands after the others of its day once the stable sort has run, so
    // a sale can use what was bought earlier that same day.
    return mudarLancamentos(*p, [&novo](QList<Lancamento>& lancamentos) { lancamentos.append(novo); });
}

Resposta<QJsonValue> Conta::editarLancamento(const QJsonObject& corpo)
{
    Posicao* p = posicaoMutavel(texto(corpo, "ticker"));
    if (!p)
        return falha(recusa("ativo_nao_encontrado", 404));
    const qsizetype i = indiceLancamento(*p, texto(corpo, "id"));
    if (i < 0)
        return falha(recusa("lancamento_nao_encontrado", 404));
    const auto qtd = numero(corpo, "qtd");
    const auto preco = numero(corpo, "preco");
    const QDate data = deDia(texto(corpo, "data"));
    if (!qtd || !(*qtd > 0) || !preco || !(*preco > 0))
        return falha(recusa("valor_invalido"));
    if (!data.isValid() || data > m_hoje)
        return falha(recusa("data_invalida"));
    const QString observacao = texto(corpo, "observacao");
    // The index is still right inside this function because `mudarLancamentos` sorts only after it
    // returns. A purchase stays a purchase: the type is not among the fields an edit changes.
    return mudarLancamentos(*p, [&](QList<Lancamento>& lancamentos) {
        Lancamento& l = lancamentos[i];
        l.qtd = *qtd;
        l.preco = *preco;
        l.total = centavos(*qtd * *preco);
        l.data = dia(data);
        // The note is replaced as a whole, so an edit sent without one clears the old note.
        l.observacao = observacao.isEmpty() ? std::nullopt : std::optional<QString>(observacao);
    });
}

Resposta<QJsonValue> Conta::excluirLancamento(const QJsonObject& corpo)
{
    Posicao* p = posicaoMutavel(texto(corpo, "ticker"));
    if (!p)
        return falha(recusa("ativo_nao_encontrado", 404));
    const qsizetype i = indiceLancamento(*p, texto(corpo, "id"));
    if (i < 0)
        return falha(recusa("lancamento_nao_encontrado", 404));
    return mudarLancamentos(*p, [i](QList<Lancamento>& lancamentos) { lancamentos.removeAt(i); });
}

// A split (factor above 1) or reverse split (below 1): quantities, prices,
// past closes and the amounts per share all change by it, so neither the
// position's value nor a past payment does.
Resposta<QJsonValue> Conta::ajustarEvento(const QJsonObject& corpo)
{
    Posicao* p = posicaoMutavel(Texto::aparado(texto(corpo, "ticker")).toUpper());
    if (!p)
        return falha(recusa("ativo_nao_encontrado", 404));
    const auto fator = numero(corpo, "fator");
    // A factor of 1 would change nothing and is refused, as are those outside 0.001 to 1000. Being
    // above zero also makes it fit for the divisions below.
    if (!fator || !(*fator > 0) || *fator == 1.0 || *fator > 1000 || *fator < 0.001)
        return falha(recusa("fator_invalido"));
    for (Lancamento& l : p->lancamentos) {
        // With a factor of 2, 100 shares at 40 become 200 at 20. The total paid is 4000 either
        // way, which is why `total` is not touched.
        l.qtd = casas(l.qtd * *fator, 8);
        l.preco = l.preco / *fator;
    }
    // Past closes are restated in today's shares; otherwise the chart would show the split as a
    // sudden fall and past holdings would be misvalued.
    for (double& f : p->preco.fechamentos)
        f /= *fator;
    p->preco.base /= *fator;
    // The quote takes the decimals that keep a share's part of the old price
    // whole (a 1:2 split of R$ 40,37 quotes R$ 20,185), so the split moves no
    // value; a factor without such decimals (3) gets six more.
    int mais = 0;
    // Looks for the fewest extra decimals that make 10^mais / factor a whole number. For 2 it
    // tries 0.5, then 5, and stops at one; for 4 it goes 0.25, 2.5, 25 and stops at two; for 0.1
    // the first try gives 10 and none is needed. The tolerance allows for factors with no exact
    // binary form.
    while (mais < 6) {
        const double partes = std::pow(10.0, mais) / *fator;
        if (std::abs(partes - std::round(partes)) < 1e-9)
            break;
        ++mais;
    }
    // The decimals add up over successive splits, so the cap of 12 keeps them bounded.
    p->preco.decimais = std::min(p->preco.decimais + mais, 12);
    // An announced 0.50 on 100 shares paid 50; after a split by 2 it reads 0.25 on 200 shares,
    // still 50.
    for (Declaracao& d : p->declaracoes)
        d.porCota /= *fator;
    return ok();
}

// ---- goals, profile, preferences, marks

Resposta<QJsonValue> Conta::salvarMetas(const QJsonObject& corpo)
{
    if (!corpo.contains(QLatin1String("patrimonio")) && !corpo.contains(QLatin1String("renda_mensal"))
        && !corpo.contains(QLatin1String("alocacao")))
        return falha(recusa("sem_campos"));
    // The fields are checked one after another on a copy, so a bad allocation doesn't leave a new
    // net worth goal half saved.
    MetasCarteira novas = m_metas;
    // A goal amount: null clears it; otherwise between 1 and a trillion.
    const auto meta = [&corpo](const char* campo, std::optional<double>& destino) {
        // A field that isn't in the request is fine and keeps its current goal, unlike null, which
        // clears it.
        if (!corpo.contains(QLatin1String(campo)))
            return true;
        if (corpo.value(QLatin1String(campo)).isNull()) {
            destino.reset();
            return true;
        }
        const auto n = numero(corpo, campo);
        if (!n || *n < 1 || *n > 1e12)
            return false;
        destino = *n;
        return true;
    };
    if (!meta("patrimonio", novas.patrimonio))
        return falha(recusa("patrimonio_invalido"));
    if (!meta("renda_mensal", novas.renda_mensal))
        return falha(recusa("renda_invalida"));
    if (corpo.contains(QLatin1String("alocacao"))) {
        const QJsonValue v = corpo.value(QLatin1String("alocacao"));
        if (!v.isObject())
            return falha(recusa("alocacao_invalida"));
        static const QStringList classes { QStringLiteral("Ações"), QStringLiteral("FIIs"), QStringLiteral("ETFs"),
            QStringLiteral("BDRs"), QStringLiteral("Renda Fixa"), QStringLiteral("Fundos"), QStringLiteral("Cripto"),
            QStringLiteral("Outros") };
        const QJsonObject mapa = v.toObject();
        QMap<QString, qint64> alocacao;
        qint64 soma = 0;
        // Each key must match a class name exactly, accents included, and each value must be a
        // whole percentage from 0 to 100. A zero is accepted but not stored, so that class simply
        // has no target.
        for (auto it = mapa.begin(); it != mapa.end(); ++it) {
            if (!classes.contains(it.key()))
                return falha(recusa("alocacao_classe_invalida"));
            const std::optional<qint64> n = Json::inteiro(it.value());
            if (!n || *n < 0 || *n > 100)
                return falha(recusa("alocacao_valor_invalido"));
            soma += *n;
            if (*n > 0)
                alocacao.insert(it.key(), *n);
        }
        // An empty object clears the allocation. Anything else must close at 100: 60 and 40 pass,
        // 60 and 30 are refused, and so is a map holding only zeros.
        if (!mapa.isEmpty() && soma != 100)
            return falha(recusa("alocacao_soma"));
        novas.alocacao = alocacao;
    }
    // Stamped with the account's own "now", not the machine's clock, so the same requests give the
    // same answer on any day.
    novas.atualizado_em = instante(m_agora);
    m_metas = novas;
    return metas();
}

Resposta<QJsonValue> Conta::salvarPerfil(const QJsonObject& corpo)
{
    // Edited on a copy and stored only when every field sent has passed. Fields left out keep
    // their value, and an empty one clears it.
    PerfilConta novo = m_perfil;
    if (corpo.contains(QLatin1String("nome"))) {
        const QString nome = texto(corpo, "nome");
        if (nome.size() > 120)
            return falha(recusa("perfil_falhou"));
        novo.nome = nome;
    }
    if (corpo.contains(QLatin1String("email_contato"))) {
        const QString email = Texto::aparado(texto(corpo, "email_contato"));
        // Only a rough check: empty is allowed, and otherwise an @ and at most 254 characters are
        // enough.
        if (!email.isEmpty() && (!email.contains(u'@') || email.size() > 254))
            return falha(recusa("perfil_falhou"));
        novo.email_contato = email;
    }
    if (corpo.contains(QLatin1String("telefone"))) {
        const QString telefone = texto(corpo, "telefone");
        // Digits only, so a number typed with spaces, brackets or a plus sign is refused rather
        // than cleaned up.
        for (QChar c : telefone)
            if (!c.isDigit())
                return falha(recusa("perfil_falhou"));
        if (telefone.size() > 15)
            return falha(recusa("perfil_falhou"));
        novo.telefone = telefone;
    }
    m_perfil = novo;
    return perfil();
}

Resposta<QJsonValue> Conta::salvarPreferencias(const QJsonObject& corpo)
{
    // Everything is checked before anything is written, so one value that isn't a boolean leaves
    // all the preferences as they were.
    for (auto it = corpo.begin(); it != corpo.end(); ++it)
        if (!it.value().isBool())
            return falha(recusa("preferencia_invalida"));
    // Keys the account doesn't know are skipped without an error, so a request can't add new
    // preferences.
    for (auto it = corpo.begin(); it != corpo.end(); ++it)
        if (m_preferencias.contains(it.key()))
            m_preferencias.insert(it.key(), it.value().toBool());
    return preferencias();
}

Resposta<QJsonValue> Conta::marcarLidas(const QJsonObject& corpo)
{
    const QJsonValue ids = corpo.value(QLatin1String("ids"));
    if (!ids.isArray())
        return falha(recusa("ids_invalidos"));
    // Ids may come as text or as numbers and are kept as text, so 42 and "42" mark the same item.
    // Marking one twice changes nothing.
    for (const QJsonValue& id : ids.toArray())
        m_lidas.insert(id.isString() ? id.toString() : QString::number(id.toInteger()));
    return ok();
}

Resposta<QJsonValue> Conta::marcarAvisosVistos(const QJsonObject& corpo)
{
    // Only the boolean true marks them all; with any other value the request must bring a list of
    // ids.
    if (corpo.value(QLatin1String("todos")) == QJsonValue(true)) {
        for (const AvisoConta& a : m_avisos)
            m_avisosVistos.insert(a.id);
    } else {
        const QJsonValue ids = corpo.value(QLatin1String("ids"));
        if (!ids.isArray())
            return falha(recusa("ids_invalidos"));
        for (const QJsonValue& id : ids.toArray())
            m_avisosVistos.insert(id.toString());
    }
    // An alert is seen when its own flag says so or its id is in the set. With five alerts, one
    // flagged and two others marked, the answer is 2. Ids that match no alert are stored but don't
    // affect the count.
    qint64 naoVistos = 0;
    for (const AvisoConta& a : m_avisos)
        naoVistos += a.visto == true || m_avisosVistos.contains(a.id) ? 0 : 1;
    return QJsonValue(QJsonObject { { QStringLiteral("nao_vistos"), naoVistos } });
}

Resposta<QJsonValue> Conta::contato(const QJsonObject& corpo)
{
    if (!AssuntoContato::deRawValue(texto(corpo, "assunto")))
        return falha(recusa("assunto_invalido"));
    // The trimmed text serves only for the checks, so a message of blanks is refused; what is
    // stored is the request as it came.
    const QString mensagem = texto(corpo, "mensagem").trimmed();
    if (mensagem.isEmpty() || mensagem.size() > 5000)
        return falha(recusa("mensagem_invalida"));
    m_contatos.append(corpo);
    return ok();
}

// ---- statement import

Resposta<QJsonValue> Conta::importar(const QJsonObject& corpo)
{
    // The import runs in stages: check the parameters, decode and read the file, compute the plan
    // against the current assets, then either return that plan or carry it out. All refusals about
    // the request or the file come before the first change to the account.
    const auto tipo = TipoArquivoImportacao::deRawValue(texto(corpo, "file_type"));
    const auto modo = ModoImportacao::deRawValue(texto(corpo, "mode"));
    if (!tipo || !modo)
        return falha(recusa("parametros_invalidos"));
    // With both flags set the preview wins, since it returns before anything is written.
    const bool previa = corpo.value(QLatin1String("previa")) == QJsonValue(true);
    const bool confirmar = corpo.value(QLatin1String("confirm")) == QJsonValue(true);
    if (!previa && !confirmar)
        return falha(recusa("confirmacao_ausente"));
    // Any other text, or none, means adding to what is held.
    const QuantidadeImportacao quantidade = texto(corpo, "quantidade") == u"definir"
        ? QuantidadeImportacao::definir
        : QuantidadeImportacao::somar;
    // Decoding stops at the first invalid character instead of skipping it, so a damaged upload is
    // refused rather than read as a different file.
    const auto base64 = QByteArray::fromBase64Encoding(
        texto(corpo, "file_base64").toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!base64 || base64.decoded.isEmpty())
        return falha(recusa("arquivo_invalido"));
    // The limit applies to the decoded file, not to the base64 text, which is about a third
    // longer.
    if (base64.decoded.size() > CorpoImportacao::limiteArquivo)
        return falha(recusa("arquivo_grande", 413));

    auto lida = LeitorImportacao::previa(base64.decoded, *tipo);
    if (!lida) {
        // A spreadsheet sent as CSV, or the reverse, gets a hint the client can turn into a
        // specific message; other reading errors share one code.
        switch (lida.erro().caso()) {
        case ErroImportacao::xlsxComoCsv:
            return falha(Recusa { 400, QStringLiteral("formato_errado"),
                { { QStringLiteral("hint"), QStringLiteral("wrong_format_xlsx_as_csv") } } });
        case ErroImportacao::naoEXlsx:
            return falha(Recusa { 400, QStringLiteral("formato_errado"),
                { { QStringLiteral("hint"), QStringLiteral("wrong_format_csv_as_xlsx") } } });
        default:
            return falha(recusa("arquivo_invalido"));
        }
    }
    const PreviaImportacao& linhas = lida.valor();
    // When no line can be used, the refusal carries the reason for each skipped one.
    if (linhas.linhas.isEmpty()) {
        QJsonArray detalhes;
        for (const LinhaIgnorada& l : linhas.ignoradas)
            detalhes.append(QJsonObject { { QStringLiteral("ticker"), l.ticker }, { QStringLiteral("motivo"), l.motivo } });
        return falha(Recusa { 400, QStringLiteral("nenhum_ativo"), { { QStringLiteral("skipped_details"), detalhes } } });
    }
    // A snapshot taken before any write. Both the plan and the result are computed from it, so the
    // import carries out the same plan a preview would show for the same account and file.
    const QList<Ativo> atuais = ativos();
    const PlanoImportacao plano = PlanoImportacao::local(linhas, atuais, *modo, quantidade);
    if (previa) {
        auto escrito = Json::escrever(plano);
        return escrito ? Resposta<QJsonValue>(escrito.valor()) : falha(recusa("plano_falhou", 500));
    }

    ResultadoImportacao resultado = ResultadoImportacao::simular(linhas, atuais, *modo, quantidade);
    // Replacing starts from an empty account, so the items below find no position and build new
    // ones, and assets missing from the file are gone.
    if (*modo == ModoImportacao::replace)
        m_posicoes.clear();
    const QDate hoje = pregaoAte(m_hoje);
    for (const PlanoImportacao::Item& i : plano.itens) {
        using E = PlanoImportacao::Efeito;
        // Only these three effects change a holding; items with any other are left alone.
        if (i.efeito != E::novo && i.efeito != E::soma && i.efeito != E::ajuste)
            continue;
        // Looked up again for each item, because appending a position may move the whole list in
        // memory and leave an earlier pointer dangling.
        Posicao* p = posicaoMutavel(i.ticker);
        if (!p) {
            const PreviaImportacao::Linha* linha = nullptr;
            // There is no break, so when the file repeats a ticker its last line supplies the name
            // and class.
            for (const PreviaImportacao::Linha& l : linhas.linhas)
                if (l.ticker == i.ticker)
                    linha = &l;
            ItemCatalogo item;
            if (const auto conhecido = Catalogo::item(i.ticker)) {
                item = *conhecido;
            } else {
                item.ticker = i.ticker;
                item.nome = linha && linha->nome ? *linha->nome : i.ticker;
                const QString classe = linha ? linha->classe.value_or(QString()) : QString();
                // Only for assets the catalogue doesn't have: the type follows the class in the
                // file, and anything not recognised becomes a share.
                item.tipo = classe == u"FII" ? T::fii
                    : classe == u"BDR"       ? T::bdr
                    : classe == u"Renda Fixa" ? (linha && linha->tesouro ? T::tesouro : T::rendaFixa)
                                              : T::acao;
                item.setor = item.tipo == T::rendaFixa || item.tipo == T::tesouro ? QStringLiteral("Renda Fixa")
                                                                                  : QStringLiteral("Outros");
                item.perfil = QStringLiteral("equilibrio");
                item.preco = i.pmDepois > 0 ? i.pmDepois : 10.0;
                item.indexador = QStringLiteral("CDI");
                item.dividendos = 100;
                item.produto = item.tipo == T::tesouro ? QStringLiteral("Tesouro") : item.nome.section(u' ', 0, 0);
            }
            Posicao nova = novaPosicao(item, hoje);
            if (item.tipo == T::rendaFixa || item.tipo == T::tesouro)
                nova.rf = Ativo::RendaFixa { item.produto, item.indexador, item.dividendos };
            declarar(nova);
            numerar(nova);
            m_posicoes.append(std::move(nova));
            // Points at the stored position, since `nova` was moved from. It stays good for the
            // rest of this turn because nothing else is appended before the next lookup.
            p = &m_posicoes.last();
        }
        // The file's quantity and average cost: a purchase of what it adds
        // at the price that gives that cost, or one purchase in place of the
        // history when it sets a lower quantity.
        const Saldo s = saldo(p->lancamentos);
        const double mais = i.qtdDepois - s.qtd;
        const double custoDepois = i.qtdDepois * i.pmDepois;
        // Holding 100 at 10 and ending at 150 at 12, the cost goes from 1000 to 1800, so the 50
        // new units enter at 800 / 50 = 16, and 1800 / 150 gives back 12. Without new units there
        // is nothing to divide by, and the price is not used.
        const double preco = mais > 0 ? (custoDepois - s.custo) / mais : 0;
        if (mais > 1e-9 && preco >= 0) {
            p->lancamentos.append(Lancamento { novoIdLancamento(), QStringLiteral("compra"), casas(mais, 8), preco,
                centavos(custoDepois - s.custo), dia(hoje), QStringLiteral("Importação") });
            // Needed because the history may hold entries dated after the last session, such as
            // one registered on a Sunday, and the list must stay oldest first.
            ordenar(p->lancamentos);
        } else if (std::abs(mais) > 1e-9 || std::abs(custoDepois - s.custo) > 0.005) {
            // Also reached when the added units would need a negative price: from 100 at 10 to 110
            // at 8 the cost falls by 120, which no purchase can do. When quantity and cost already
            // match, within half a cent, neither branch runs and the history stays as it is.
            p->lancamentos = { Lancamento { novoIdLancamento(), QStringLiteral("compra"), i.qtdDepois, i.pmDepois,
                centavos(custoDepois), dia(hoje), QStringLiteral("Importação") } };
        }
    }
    // The result was produced by the simulation, so the mark is cleared now that the changes are
    // in the account.
    resultado.simulado = false;
    auto escrito = Json::escrever(resultado);
    return escrito ? Resposta<QJsonValue>(escrito.valor()) : falha(recusa("importacao_falhou", 500));
}

} // namespace Backend
