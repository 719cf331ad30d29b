/*
 * Holds the state of the news list and decides when the service is asked for articles. Applying a
 * query resets that state, then either lets the portfolio's articles stand as page 1 or requests
 * that page; loading more adds the next page to the extras. The visible list is not stored but
 * merged from both parts on demand. Callbacks compare the generation they captured with the
 * current one before touching anything. Steps collect change bits while writing fields and emit
 * the signals at the end. The demo filter is separate and works only on the list it is given.
 */
#include "Calculos/FeedNoticias.h"

#include "Base/Observavel.h"
#include "Base/Texto.h"

#include <QSet>

#include <algorithm>

namespace {

// Case and accents folded away, with no locale: "AÇÃO" and "acao" are one word.
QString dobrado(const QString& texto)
{
    return Texto::semDiacriticos(texto.toCaseFolded());
}

// The pieces between runs of white space (line breaks included).
QStringList palavrasDe(const QString& texto)
{
    QStringList saida;
    qsizetype inicio = -1;
    // One step past the end counts as a blank, which closes a word that reaches the end of the
    // text. No empty piece is ever added.
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        const bool branco = i == texto.size() || texto.at(i).isSpace();
        if (branco && inicio >= 0) {
            saida.append(texto.mid(inicio, i - inicio));
            inicio = -1;
        } else if (!branco && inicio < 0) {
            inicio = i;
        }
    }
    return saida;
}

bool contem(const std::optional<QList<QString>>& lista, const QString& ticker)
{
    if (!lista)
        return false;
    return std::any_of(
        lista->cbegin(), lista->cend(), [&](const QString& t) { return Texto::equivalentes(t, ticker); });
}

} // namespace

FeedNoticias::FeedNoticias(QObject* pai) : QObject(pai)
{
}

FeedNoticias::~FeedNoticias() = default;

bool FeedNoticias::padrao() const
{
    return m_filtro.escopo == FiltroNoticias::Escopo::carteira && !m_filtro.ticker
        && (!m_filtro.busca || m_filtro.busca->isEmpty()) && !m_filtro.impacto;
}

QList<Artigo> FeedNoticias::artigosSobre(const QList<Artigo>& daCarteira) const
{
    // A list that is present but empty, as after a failed request, still replaces the portfolio's
    // articles, so they do not pass for results of another query.
    const QList<Artigo>& primeira = m_consultadas ? *m_consultadas : daCarteira;
    QList<Artigo> saida;
    saida.reserve(primeira.size() + m_extras.size());
    QSet<QString> vistos;
    // Both calls share the set of seen keys, so an article of page 1 that comes again in a later
    // page keeps its first place and is not repeated.
    const auto juntar = [&](const QList<Artigo>& lista) {
        for (const Artigo& a : lista) {
            const QString chave = a.identificador();
            if (vistos.contains(chave))
                continue;
            vistos.insert(chave);
            saida.append(a);
        }
    };
    juntar(primeira);
    juntar(m_extras);
    return saida;
}

QList<Artigo> FeedNoticias::artigos(const NoticiasResposta& daCarteira) const
{
    return artigosSobre(daCarteira.artigos);
}

bool FeedNoticias::temMais(const NoticiasResposta& daCarteira) const
{
    // The limit stays 0 when a non-default query has no reported total, and then no further page
    // is offered. A total kept from an answer takes precedence over the portfolio's.
    qint64 limite = 0;
    if (m_total)
        limite = *m_total;
    else if (!m_consultadas)
        limite = daCarteira.total.value_or(0);
    return artigos(daCarteira).size() < limite;
}

void FeedNoticias::aplicar(const FiltroNoticias& novo, CarteiraService& servico)
{
    // The page is set to 1 before the comparison, so a query that differs only in its page does
    // not count as a changed filter.
    FiltroNoticias filtro = novo;
    filtro.pagina = 1;
    unsigned mudancas = 0;
    if (Observavel::atribuir(m_filtro, filtro))
        mudancas |= mudouFiltro;
    if (Observavel::atribuir(m_extras, QList<Artigo>()))
        mudancas |= mudouExtras;
    if (Observavel::atribuir(m_total, std::nullopt))
        mudancas |= mudouTotal;
    if (Observavel::atribuir(m_erro, false))
        mudancas |= mudouErro;
    m_pagina = 1;
    // Raised on both paths below, so going back to the default query also makes a running request
    // obsolete.
    const quint64 geracao = ++m_geracao;

    if (padrao()) {
        if (Observavel::atribuir(m_consultadas, std::nullopt))
            mudancas |= mudouConsultadas;
        // The obsolete request will return early without clearing this flag, so it has to be
        // cleared here; otherwise loading more would stay blocked.
        if (Observavel::atribuir(m_carregando, false))
            mudancas |= mudouCarregando;
        publicar(mudancas);
        return;
    }

    // The previous page 1 stays visible while the new one loads.
    if (Observavel::atribuir(m_carregando, true))
        mudancas |= mudouCarregando;
    TarefaServico<NoticiasResposta> pedido = servico.noticias(filtro);
    // Signals go out only after the request exists and the fields are set. If a slot applies
    // another query from here, the generation captured above is already old and this answer is
    // dropped.
    publicar(mudancas);
    pedido.entao(this, [this, geracao](const Resultado<NoticiasResposta, FalhaServico>& r) {
        if (geracao != m_geracao)
            return;
        unsigned m = 0;
        if (r) {
            // The error flag needs no reset on success, because applying the query has already
            // cleared it.
            if (Observavel::atribuir(m_consultadas, r->artigos))
                m |= mudouConsultadas;
            if (Observavel::atribuir(m_total, r->total))
                m |= mudouTotal;
        } else {
            // Every failure, a cancellation included, reads the same: no error text is kept.
            if (Observavel::atribuir(m_consultadas, QList<Artigo>()))
                m |= mudouConsultadas;
            if (Observavel::atribuir(m_erro, true))
                m |= mudouErro;
        }
        if (Observavel::atribuir(m_carregando, false))
            m |= mudouCarregando;
        publicar(m);
    });
}

void FeedNoticias::buscar(const QString& texto, CarteiraService& servico)
{
    const QString t = texto.trimmed();
    // An absent search is compared as empty text, so clearing an already empty search box sends no
    // request.
    if (Texto::equivalentes(t, m_filtro.busca.value_or(QString())))
        return;
    FiltroNoticias filtro = m_filtro;
    // Blank text is stored as absent, so clearing the search leads back to the default query when
    // nothing else is set.
    filtro.busca = t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    aplicar(filtro, servico);
}

void FeedNoticias::carregarMais(const NoticiasResposta& daCarteira, CarteiraService& servico)
{
    // Only one request runs at a time, so the next page number cannot be asked for twice in
    // parallel.
    if (m_carregando || !temMais(daCarteira))
        return;
    // The generation is read but not raised, because a further page belongs to the same query.
    // Applying a query meanwhile makes this answer obsolete.
    const quint64 geracao = m_geracao;
    FiltroNoticias filtro = m_filtro;
    filtro.pagina = m_pagina + 1;
    // Assigned directly: the guard above has shown it was false, so the signal below reports a
    // real change.
    m_carregando = true;
    TarefaServico<NoticiasResposta> pedido = servico.noticias(filtro);
    publicar(mudouCarregando);
    // The page is counted against the store's page 1 as it was when asked.
    pedido.entao(
        this, [this, geracao, base = daCarteira.artigos](const Resultado<NoticiasResposta, FalhaServico>& r) {
            if (geracao != m_geracao)
                return;
            unsigned m = 0;
            if (r) {
                // The page advances only on success, so a retry after a failure asks for the same
                // page again.
                ++m_pagina;
                // Distinct articles are counted before and after against the same base. With 40
                // before, a page of 20 with 5 repeats gives 55; one of repeats only leaves 40, so
                // the total becomes 40 and 40 < 40 offers no further page.
                const qsizetype antes = artigosSobre(base).size();
                if (!r->artigos.isEmpty()) {
                    m_extras.append(r->artigos);
                    m |= mudouExtras;
                }
                // An answer without a total keeps the one already known.
                if (r->total && Observavel::atribuir(m_total, r->total))
                    m |= mudouTotal;
                const qsizetype depois = artigosSobre(base).size();
                // A page with nothing new ends the paging.
                if (depois == antes && Observavel::atribuir(m_total, std::optional<qint64>(depois)))
                    m |= mudouTotal;
            }
            if (Observavel::atribuir(m_carregando, false))
                m |= mudouCarregando;
            publicar(m);
        });
}

// The signals follow this fixed order, not the order in which the fields were written. Callers
// must have finished their writes, since a directly connected slot may read any field.
void FeedNoticias::publicar(unsigned mudancas)
{
    if (mudancas & mudouFiltro)
        Q_EMIT filtroMudou();
    if (mudancas & mudouConsultadas)
        Q_EMIT consultadasMudou();
    if (mudancas & mudouExtras)
        Q_EMIT extrasMudou();
    if (mudancas & mudouTotal)
        Q_EMIT totalMudou();
    if (mudancas & mudouCarregando)
        Q_EMIT carregandoMudou();
    if (mudancas & mudouErro)
        Q_EMIT erroMudou();
}

namespace DemoNoticias {

QList<Artigo> filtrar(const QList<Artigo>& artigos, const FiltroNoticias& filtro)
{
    // Folding comes before the split, and words after the fifth are ignored rather than making the
    // search fail.
    QStringList palavras = palavrasDe(dobrado(filtro.busca.value_or(QString())));
    if (palavras.size() > 5)
        palavras.resize(5);
    // A ticker left empty here does not restrict the result, although the feed counts an empty one
    // as given when it tests for the default query.
    const QString ticker = filtro.ticker ? Texto::aparado(*filtro.ticker).toUpper() : QString();
    const bool comImpacto = filtro.impacto && !filtro.impacto->isEmpty();

    QList<Artigo> saida;
    for (const Artigo& a : artigos) {
        if (filtro.escopo == FiltroNoticias::Escopo::carteira
            && (!a.tickers_em_carteira || a.tickers_em_carteira->isEmpty()))
            continue;
        // Either list is enough: the article's tickers or those held in the portfolio.
        if (!ticker.isEmpty() && !contem(a.tickers, ticker) && !contem(a.tickers_em_carteira, ticker))
            continue;
        if (comImpacto && (!a.impacto || !Texto::equivalentes(a.impacto->toLower(), *filtro.impacto)))
            continue;
        if (!palavras.isEmpty()) {
            // The title is folded like the words, and only when there are words to find. An
            // article without a title then matches none of them and is left out.
            const QString titulo = dobrado(Artigo::semEntidades(a.titulo.value_or(QString())));
            const bool todas = std::all_of(
                palavras.cbegin(), palavras.cend(), [&](const QString& p) { return titulo.contains(p); });
            if (!todas)
                continue;
        }
        saida.append(a);
    }
    return saida;
}

} // namespace DemoNoticias
