// The generated account: which assets it holds, their prices through time,
// five years of transactions, the issuers' payments, news and alerts.

#include "Aleatorio.h"
#include "Conta.h"
#include "ContaApoio.h"

#include "Formato/Formato.h"
#include "Formularios/Cadastro.h"

#include <algorithm>
#include <cmath>

namespace Backend {

using namespace Apoio;

namespace {

using T = ItemCatalogo::Tipo;

// How many assets of each kind an account of 150 holds.
struct Cota {
    T tipo;
    int n;
};
// The counts add up to 150, the number cotas() divides by when it scales them. Stocks must stay in
// the first entry, because cotas() corrects the rounding in entry 0.
constexpr Cota cotasBase[] = {
    { T::acao, 56 }, { T::fii, 34 }, { T::etf, 12 }, { T::bdr, 14 }, { T::tesouro, 6 },
    { T::rendaFixa, 16 }, { T::fundo, 6 }, { T::cripto, 4 }, { T::outros, 1 }, { T::caixa, 1 },
};

// Scales the table to the requested number of positions. For 30, the rounded counts come to 31
// (stocks 11, real-estate funds 7 and so on), so the stocks drop to 10 to make the sum 30.
QList<Cota> cotas(int posicoes)
{
    QList<Cota> saida;
    int total = 0;
    for (const Cota& c : cotasBase) {
        // These two kinds get one asset whatever the size, so a request for 1 position still
        // yields quotas for 2: the stock count is clamped at 0 and cannot absorb the excess.
        const bool unica = c.tipo == T::outros || c.tipo == T::caixa;
        const int n = unica ? 1 : std::max(0, int(std::lround(double(c.n) * posicoes / 150.0)));
        saida.append({ c.tipo, n });
        total += n;
    }
    // The stocks take up the rounding.
    saida[0].n = std::max(0, saida[0].n + posicoes - total);
    return saida;
}

// Daily volatility of a kind's price.
double volatilidade(T tipo)
{
    // The figures are standard deviations of a daily step in the logarithm of the price, so 0.018
    // is about 1.8% a day. Kinds left to the default are priced by a yearly rate in novaPosicao
    // and take no random steps.
    switch (tipo) {
    case T::acao: return 0.018;
    case T::fii: return 0.007;
    case T::etf: return 0.011;
    case T::bdr: return 0.016;
    case T::cripto: return 0.032;
    case T::fundo: return 0.004;
    default: return 0;
    }
}

int decimaisDoPreco(T tipo)
{
    // The number of decimals also sets the lowest price novaPosicao can produce: 0.000001 for
    // funds and 0.01 for the rest.
    return tipo == T::fundo ? 6 : 2;
}

// The yearly rate of a fixed-income product, as a fraction.
double taxaAnual(const QString& indexador, double taxa)
{
    // Here the rate is a percentage of the CDI: with a CDI of 10% a year, a rate of 110 gives
    // 0.11.
    if (indexador == u"CDI")
        return cdiAnual() / 100.0 * taxa / 100.0;
    // Inflation is fixed at 4.5% and compounded with the real rate, not added to it: a rate of 6
    // gives 1.045 * 1.06 - 1 = 0.1077.
    if (indexador == u"IPCA")
        return (1.045) * (1.0 + taxa / 100.0) - 1.0;
    // The rate is a spread in percentage points added to the base rate, unlike the CDI case, where
    // it multiplies.
    if (indexador == u"SELIC")
        return cdiAnual() / 100.0 + taxa / 100.0;
    // Any other index, PREFIXADO included, takes the rate as the whole yearly yield.
    return taxa / 100.0;
}

// A fund's ticker, as the server makes one from its name.
QString tickerFundo(const QString& nome)
{
    // Spaces go before the cut, so the 16 characters are all visible ones. Two names that agree in
    // those 16 get one ticker, and gerada() then passes over the second.
    QString base;
    for (QChar c : nome.toUpper())
        if (!c.isSpace())
            base.append(c);
    return QStringLiteral("FND-") + base.left(16);
}

QString tickerTesouro(const ItemCatalogo& item, QDate vencimento)
{
    QString indice = item.indexador == u"PREFIXADO" ? QStringLiteral("PREFIXADO") : item.indexador;
    // The match is case-sensitive and overrides the index, so such a bond doesn't collide with
    // another one of the same index and year.
    if (item.produto.contains(u"RendA"))
        indice = QStringLiteral("RENDA");
    // Only the year of maturity enters the ticker. Two bonds of one index maturing in the same
    // year collide, and gerada() keeps the first.
    return QStringLiteral("TESOURO-") + indice + u'-' + QString::number(vencimento.year());
}

QString nomeTesouro(const ItemCatalogo& item, QDate vencimento)
{
    return item.produto + u' ' + QString::number(vencimento.year());
}

} // namespace

// ---- prices and payments of one asset

Posicao Conta::novaPosicao(const ItemCatalogo& item, QDate desde) const
{
    Posicao p;
    p.item = item;
    // The generator is keyed by the account's seed and the asset, not drawn from a shared stream,
    // so an asset's prices don't depend on how many others were built before it. The ticker must
    // therefore be final before this call.
    Aleatorio a = Aleatorio::para(m_semente, item.ticker.isEmpty() ? item.nome : item.ticker);
    const QList<QDate>& dias = m_pregoes.dias();
    if (item.listado() || item.tipo == T::fundo) {
        // A bridge between a price years ago and today's, with the kind's
        // daily moves in between.
        const qsizetype n = dias.size();
        // Both ends are drawn around the catalogue price and held as logarithms. A price of 40
        // starts between 22 and 42 and ends between 34 and 46.
        const double inicio = std::log(item.preco * a.entre(0.55, 1.05));
        const double fim = std::log(item.preco * a.entre(0.85, 1.15));
        const double sigma = volatilidade(item.tipo);
        QList<double> passeio(n, 0.0);
        // Entry 0 stays at zero and each later entry adds one random step, giving a free walk that
        // the next loop pins down at both ends.
        for (qsizetype i = 1; i < n; ++i)
            passeio[i] = passeio[i - 1] + sigma * a.normal();
        const int dec = decimaisDoPreco(item.tipo);
        p.preco.decimais = dec;
        p.preco.fechamentos.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            // The share of the period gone by, from 0 on the first day to 1 on the last. A
            // calendar of one day gets 1, which avoids dividing by zero and yields the end price.
            const double t = n > 1 ? double(i) / double(n - 1) : 1.0;
            // Taking away a growing share of the walk's final value makes this zero on the first
            // and last day, so the closes hit the two drawn prices up to rounding.
            const double ponte = passeio[i] - t * passeio[n - 1];
            // There is one close per trading day, in the order of m_pregoes.dias(). The
            // exponential is positive, but rounding could bring a very cheap asset to zero, and
            // gerada() divides by the price, hence the floor of one last decimal.
            p.preco.fechamentos.append(std::max(casas(std::exp(inicio + (fim - inicio) * t + ponte), dec),
                std::pow(10.0, -dec)));
        }
    } else {
        // These assets have no list of closes: their price is described by a start date, a value
        // on it and a yearly rate.
        p.preco.desde = desde;
        p.preco.base = item.preco;
        // The catalogue's dividendos field holds the yearly percentage here, read directly for
        // T::outros and through the index for fixed income. Cash stays at its base value.
        p.preco.taxa = item.tipo == T::caixa ? 0.0
            : item.tipo == T::outros        ? item.dividendos / 100.0
                                            : taxaAnual(item.indexador, item.dividendos);
    }
    return p;
}

const Preco& Conta::precoDe(const ItemCatalogo& item) const
{
    // A held asset answers with its position's own price, so a quote agrees with the account's
    // figures, including a bond whose base gerada() has replaced.
    if (const Posicao* p = posicao(item.ticker))
        return p->preco;
    // Assets not held are generated on the first request and cached. The result refers to storage
    // the account owns, so copy it before adding to the account.
    auto it = m_cotacoes.find(item.ticker);
    if (it == m_cotacoes.end())
        it = m_cotacoes.insert(item.ticker, novaPosicao(item, m_hoje).preco);
    return *it;
}

// The issuer's payments per share from five years back to a few months
// ahead: monthly income of real-estate funds, quarterly or half-yearly
// dividends and interest on equity of stocks, quarterly dividends of BDRs.
void Conta::declarar(Posicao& p) const
{
    const ItemCatalogo& item = p.item;
    // Leaves the list empty for assets without payments. The negated comparison also turns away a
    // yield that is not a number.
    if (!item.listado() || item.tipo == T::cripto || !(item.dividendos > 0))
        return;
    // The seed is shifted by one so that these draws don't repeat the ones that shaped the same
    // ticker's prices.
    Aleatorio a = Aleatorio::para(m_semente + 1, item.ticker);
    // Starting on the first of a month keeps addMonths() from clipping the day in shorter months.
    const QDate primeiro(m_hoje.year() - 5, m_hoje.month(), 1);
    const QDate ultimo = m_hoje.addMonths(4);
    const double anual = item.dividendos / 100.0;
    // Payments reach four months ahead, but closes stop at today, so future dates use today's
    // price.
    auto preco = [&](QDate d) { return p.preco.em(m_pregoes, std::min(d, m_hoje)); };
    // Amounts of zero are dropped here, which lets the callers pass both parts of a split without
    // checking. The number stays 0 until gerada() numbers the payments of the whole account.
    auto declarar = [&](const QString& tipo, QDate com, QDate pagto, double porCota) {
        if (!(porCota > 0))
            return;
        p.declaracoes.append(Declaracao { 0, tipo, com, pagto, porCota });
    };

    if (item.tipo == T::fii) {
        for (QDate m = primeiro; m <= ultimo; m = m.addMonths(1)) {
            // The record date is worked out from the month's last day, and the payment from the
            // 14th of the next month.
            const QDate com = pregaoAte(QDate(m.year(), m.month(), m.daysInMonth()));
            const QDate proximo = m.addMonths(1);
            const QDate pagto = pregaoDesde(QDate(proximo.year(), proximo.month(), 14));
            // One twelfth of the yearly yield, varied by 10%: a price of 100 and a yield of 12%
            // give 0.90 to 1.10 per share. The floor of 0.01 keeps a cheap fund's month from
            // rounding to zero and being dropped.
            declarar(QStringLiteral("Rendimento"), com, pagto,
                std::max(0.01, centavos(preco(com) * anual / 12.0 * a.entre(0.9, 1.1))));
        }
    } else {
        // Stocks yielding 4% or more and BDRs pay four times a year; other stocks and the
        // remaining listed kinds pay twice.
        const int porAno = item.tipo == T::acao && item.dividendos >= 4 ? 4 : item.tipo == T::bdr ? 4 : 2;
        const int passo = 12 / porAno;
        // Shifts the first payment by 0 to 2 months, or 0 to 5 for half-yearly payers, so that
        // issuers don't all pay in the same months.
        const int deslocamento = a.inteiro(0, passo - 1);
        for (QDate m = primeiro.addMonths(deslocamento); m <= ultimo; m = m.addMonths(passo)) {
            // Days 10 to 24 exist in every month, so the date is valid in February too.
            const QDate com = pregaoAte(QDate(m.year(), m.month(), a.inteiro(10, 24)));
            const QDate pagto = pregaoDesde(com.addDays(a.inteiro(18, 75)));
            // A price of 20, a yield of 6% and four payments give 0.30 per share, varied to
            // between 0.24 and 0.36.
            const double total = preco(com) * anual / porAno * a.entre(0.8, 1.2);
            // The fraction of a stock's payment that goes out as interest on equity: 0.4 splits
            // 0.30 into 0.12 and 0.18. For other kinds it is 0, and the lambda drops that part.
            const double jcp = item.tipo == T::acao ? item.jcp : 0.0;
            declarar(QStringLiteral("JCP"), com, pagto, casas(total * jcp, 6));
            declarar(QStringLiteral("Dividendo"), com, pagto, casas(total * (1 - jcp), 6));
        }
    }
    // Interest and dividend of one payment share a date; a stable sort leaves the interest first.
    std::stable_sort(p.declaracoes.begin(), p.declaracoes.end(),
        [](const Declaracao& x, const Declaracao& y) { return x.dataCom < y.dataCom; });
}

QString Conta::novoIdLancamento()
{
    return QStringLiteral("lanc-%1").arg(m_proximoLancamento++);
}

// ---- the whole account

Conta Conta::vazia(const QDateTime& agora, const QString& email)
{
    Conta c;
    c.m_agora = agora;
    c.m_hoje = Fuso::diaEm(agora);
    // A placeholder seed that gerada() replaces before it builds anything.
    c.m_semente = 1;
    // The calendar starts on 1 January six years back, so it covers the trades and payments, which
    // begin about five years back.
    c.m_pregoes = Pregoes(QDate(c.m_hoje.year() - 6, 1, 1), c.m_hoje);
    c.m_email = email;
    c.m_perfil.email_login = email;
    c.m_perfil.plano = QStringLiteral("free");
    for (const char* chave : { "proventos", "provento_anunciado", "movimento_dia", "noticias", "meta",
             "vencimento_rf", "concentracao", "resumo_semanal", "mostrar_valores" })
        c.m_preferencias.insert(QString::fromLatin1(chave), true);
    c.m_preferencias.insert(QStringLiteral("data_com"), false);
    return c;
}

Conta Conta::gerada(const Parametros& parametros)
{
    Conta c = vazia(parametros.agora, parametros.email);
    // Must be set before the first position, because novaPosicao() and declarar() both read it.
    c.m_semente = parametros.semente;
    c.m_perfil = PerfilConta { parametros.nome, parametros.email, QStringLiteral("11987654321"),
        parametros.email, QStringLiteral("pro") };
    const QDate hoje = c.m_hoje;
    const QDate inicio = hoje.addYears(-5);
    // This generator serves the news alone. The positions use keyed ones, so their draws don't
    // shift its sequence.
    Aleatorio a(parametros.semente);

    for (const Cota& cota : cotas(parametros.posicoes)) {
        // A made-up asset can share its ticker with one already held (two
        // deposits of one bank and maturity month): the next one takes its place.
        const qsizetype alvo = c.m_posicoes.size() + cota.n;
        // Counts positions held against the target while i walks the catalogue. The cap, 80 tries
        // for a quota of 16, ends the loop if too many tickers repeat, and the kind then stays
        // short of its quota.
        for (int i = 0; c.m_posicoes.size() < alvo && i < 4 * cota.n + 16; ++i) {
            ItemCatalogo item = Catalogo::enesimo(cota.tipo, i);
            // Keyed by the catalogue's ticker and name, so it must come before the code below
            // rewrites them.
            Aleatorio r = Aleatorio::para(parametros.semente + 2, item.ticker + item.nome);

            if (item.tipo == T::tesouro || item.tipo == T::rendaFixa) {
                const QDate vencimento = pregaoDesde(hoje.addMonths(item.mesesAteVencer).addDays(r.inteiro(0, 20)));
                const int termo = r.inteiro(24, 60);
                // Assumes a term of 24 to 60 months: a bond maturing in 12 months with a term of
                // 24 was bought 12 months ago.
                QDate compra = std::max(inicio.addDays(30), vencimento.addMonths(-termo));
                // A distant maturity puts the purchase in the future: 80 months ahead less a term
                // of 40 is 40 months from now. Such dates, and those of the last 60 days, are
                // drawn again 90 to 400 days back.
                if (compra > hoje.addDays(-60))
                    compra = hoje.addDays(-r.inteiro(90, 400));
                compra = pregaoDesde(compra);
                if (item.tipo == T::tesouro) {
                    item.ticker = tickerTesouro(item, vencimento);
                    item.nome = nomeTesouro(item, vencimento);
                } else {
                    item.ticker = Cadastro::tickerRF(item.produto, item.emissor, em(vencimento, 12));
                    QString taxa = Formato::numero(item.dividendos, 2) + QStringLiteral("% a.a.");
                    if (item.indexador == u"CDI")
                        taxa = Formato::numero(item.dividendos, 0) + QStringLiteral("% CDI");
                    else if (item.indexador == u"IPCA")
                        taxa = QStringLiteral("IPCA + ") + Formato::numero(item.dividendos, 2) + u'%';
                    item.nome = item.produto + u' ' + item.emissor + u' ' + taxa;
                }
                // Tested before any transaction is made, so a skipped asset uses up no transaction
                // number.
                if (c.posicao(item.ticker))
                    continue;
                Posicao p = c.novaPosicao(item, compra);
                Ativo::RendaFixa rf;
                rf.tipo = item.produto;
                rf.indexador = item.indexador;
                rf.taxa = item.dividendos;
                rf.vencimento = dia(vencimento);
                rf.emissor = item.emissor;
                p.rf = rf;
                if (item.tipo == T::tesouro) {
                    // A unit price that grows from years ago; a few purchases
                    // of fractions of a unit.
                    p.preco.base = (item.indexador == u"SELIC" ? 11200.0
                                       : item.indexador == u"PREFIXADO" ? 640.0
                                                                        : 2900.0)
                        * r.entre(0.9, 1.1);
                    // Moves the start from the purchase to five years back, so the unit price has
                    // already grown by the first purchase.
                    p.preco.desde = inicio;
                    QDate d = compra;
                    const int compras = r.inteiro(2, 4);
                    // The first purchase falls on the purchase date; later ones are left out once
                    // they reach the last five days, so there may be fewer than drawn.
                    for (int k = 0; k < compras && d <= hoje.addDays(-5); ++k) {
                        const double unidade = p.preco.em(c.m_pregoes, d);
                        // The catalogue price is the total to invest, split evenly: 6000 in three
                        // purchases at 3000 a unit gives 0.67 units each.
                        const double qtd = std::max(0.01, casas(item.preco / compras / unidade, 2));
                        p.lancamentos.append(Lancamento { c.novoIdLancamento(), QStringLiteral("compra"), qtd,
                            centavos(unidade), centavos(qtd * unidade), dia(d), std::nullopt });
                        d = pregaoDesde(d.addDays(r.inteiro(60, 300)));
                    }
                } else {
                    // A deposit counts as one unit priced at the whole amount, so quantity stays 1
                    // and growth shows in the price.
                    p.lancamentos.append(Lancamento { c.novoIdLancamento(), QStringLiteral("compra"), 1.0,
                        item.preco, item.preco, dia(compra), std::nullopt });
                }
                c.m_posicoes.append(std::move(p));
                continue;
            }

            if (item.tipo == T::fundo)
                item.ticker = tickerFundo(item.nome);
            if (c.posicao(item.ticker))
                continue;
            // Other assets start at least about 120 days back, which leaves room for a first
            // purchase; cash is dated within the last few weeks.
            const QDate primeiro = pregaoDesde(item.tipo == T::caixa
                    ? hoje.addDays(-r.inteiro(3, 20))
                    : inicio.addDays(r.inteiro(0, int(inicio.daysTo(hoje.addDays(-120))))));
            Posicao p = c.novaPosicao(item, primeiro);

            if (item.tipo == T::caixa || item.tipo == T::outros) {
                p.lancamentos.append(Lancamento { c.novoIdLancamento(), QStringLiteral("compra"), 1.0, item.preco,
                    item.preco, dia(primeiro), std::nullopt });
                if (item.tipo == T::outros)
                    p.outros = Ativo::Outros { dia(primeiro), item.dividendos, std::nullopt };
                c.m_posicoes.append(std::move(p));
                continue;
            }

            // Listed assets, crypto and funds: purchases every few months,
            // now and then a partial sale, never two trades on one day.
            const double tamanho = item.tipo == T::cripto ? r.entre(600, 5000)
                : item.tipo == T::fundo                   ? r.entre(4000, 15000)
                : item.tipo == T::bdr                     ? r.entre(700, 3200)
                                                          : r.entre(1200, 6500);
            const bool fracionado = item.tipo == T::cripto || item.tipo == T::fundo;
            double qtd = 0;
            QDate d = primeiro;
            int trocas = 0;
            // The date moves on by 35 days or more even when no trade is made, so the loop ends
            // with or without the limit of 24.
            while (d <= hoje.addDays(-3) && trocas < 24) {
                const double fechamento = p.preco.em(c.m_pregoes, d);
                // Trades happen within 0.3% of the close. Funds deal at the exact close, since
                // rounding to cents would lose their six decimals.
                const double preco = item.tipo == T::fundo ? fechamento
                                                           : centavos(fechamento * r.entre(0.997, 1.003));
                // The first trade has to be a purchase. Assets traded in whole units also need
                // more than 3 in hand before a sale is tried.
                const bool venda = trocas > 0 && r.chance(0.22) && qtd > (fracionado ? 0 : 3);
                double quantos = 0;
                if (venda) {
                    quantos = qtd * r.entre(0.15, 0.5);
                    quantos = fracionado ? casas(quantos, 6) : std::floor(quantos);
                } else {
                    // An amount of 3000 at a price of 37.50 buys 80 units. At least one whole unit
                    // is bought, even when the price exceeds the amount.
                    quantos = tamanho * r.entre(0.5, 1.5) / preco;
                    quantos = fracionado ? casas(quantos, 6) : std::max(1.0, std::floor(quantos));
                }
                // A sale must leave something, so the holding stays above zero. Selling 15% of 4
                // shares rounds down to 0 and is skipped without counting as a trade.
                if (quantos > 0 && (!venda || quantos < qtd)) {
                    std::optional<QString> observacao;
                    if (!venda && r.chance(0.15))
                        observacao = QStringLiteral("Aporte mensal");
                    else if (venda && r.chance(0.3))
                        observacao = QStringLiteral("Rebalanceamento");
                    p.lancamentos.append(Lancamento { c.novoIdLancamento(),
                        venda ? QStringLiteral("venda") : QStringLiteral("compra"), quantos, preco,
                        centavos(quantos * preco), dia(d), observacao });
                    qtd += venda ? -quantos : quantos;
                    ++trocas;
                }
                d = pregaoDesde(d.addDays(r.inteiro(item.tipo == T::fundo ? 200 : 35, 240)));
            }
            if (item.tipo == T::fundo)
                p.fundo = Ativo::Fundo { item.produto, p.lancamentos.value(0).data, std::nullopt, std::nullopt };
            c.declarar(p);
            c.m_posicoes.append(std::move(p));
        }
    }
    // Events are numbered in the order the issuers announced them.
    QList<Declaracao*> todas;
    // Collects pointers into the positions' own lists, which is valid because no position or
    // payment is added from here on.
    for (Posicao& p : c.m_posicoes)
        for (Declaracao& d : p.declaracoes)
            todas.append(&d);
    // Payments with equal dates keep the order of the positions, and within one asset the interest
    // before the dividend.
    std::stable_sort(todas.begin(), todas.end(), [](const Declaracao* x, const Declaracao* y) {
        return x->dataCom < y->dataCom;
    });
    for (Declaracao* d : todas)
        d->numero = c.m_proximaDeclaracao++;

    // The order matters: the alerts read the articles and the goals made by the two calls before
    // them, and the goals need the finished positions.
    c.gerarNoticias(a);
    c.gerarMetas();
    c.gerarAvisos();
    return c;
}

} // namespace Backend
