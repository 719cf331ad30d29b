#pragma once

#include "Api/CarteiraService.h"
#include "Noticias/Noticias.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// What the News page lists: the current news query, the articles of its
// first page, the further pages loaded since, the total the server reported
// and whether a request is running or the first page failed. One instance,
// owned by the application, on the UI thread.
//
// While the query is the default one (the held assets, no ticker, search or
// impact) the feed asks nothing itself: the news the store loaded with the
// portfolio stand in for page 1 and further pages follow them. The callers
// pass that answer (`daCarteira`, an empty one before the first load) and the
// store's current service.
//
// Every `aplicar` starts a new generation; an answer or failure of an older
// one is dropped whole when it arrives, so a slow answer never overwrites a
// newer query. Each property signals only when its value really changed, and
// only once all fields of a step are set.
class FeedNoticias final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedNoticias)

public:
    explicit FeedNoticias(QObject* pai = nullptr);
    ~FeedNoticias() override;

    // The current query; its page is always 1.
    const FiltroNoticias& filtro() const { return m_filtro; }
    // The page-1 articles of the current non-default query: absent while the
    // store's own articles stand in, empty after a failed request.
    const std::optional<QList<Artigo>>& consultadas() const { return m_consultadas; }
    // The articles of the further pages, in arrival order.
    const QList<Artigo>& extras() const { return m_extras; }
    // The number of articles the server reported for the current query.
    std::optional<qint64> total() const { return m_total; }
    // A request of the current query is running.
    bool carregando() const { return m_carregando; }
    // The page-1 request of the current query failed.
    bool erro() const { return m_erro; }

    // The default query: scope of the held assets, no ticker (an empty one
    // counts as given), no search text and no impact.
    bool padrao() const;

    // The articles to show: page 1 then the further pages, each article once
    // (by `Artigo::identificador`), at its first place.
    QList<Artigo> artigos(const NoticiasResposta& daCarteira) const;

    // Whether a further page can be asked for.
    bool temMais(const NoticiasResposta& daCarteira) const;

    // Makes `novo` the current query, on page 1, and loads that page unless
    // it is the default query.
    void aplicar(const FiltroNoticias& novo, CarteiraService& servico);

    // Makes the typed text, trimmed, the search of the current query; the
    // same text again asks nothing.
    void buscar(const QString& texto, CarteiraService& servico);

    // Loads the page after the last one loaded; nothing while a request runs
    // or when no further page exists. A failure changes nothing: the user may
    // ask again.
    void carregarMais(const NoticiasResposta& daCarteira, CarteiraService& servico);

Q_SIGNALS:
    void filtroMudou();
    void consultadasMudou();
    void extrasMudou();
    void totalMudou();
    void carregandoMudou();
    void erroMudou();

private:
    enum Mudanca : unsigned {
        mudouFiltro = 1u << 0,
        mudouConsultadas = 1u << 1,
        mudouExtras = 1u << 2,
        mudouTotal = 1u << 3,
        mudouCarregando = 1u << 4,
        mudouErro = 1u << 5,
    };

    QList<Artigo> artigosSobre(const QList<Artigo>& daCarteira) const;
    void publicar(unsigned mudancas);

    FiltroNoticias m_filtro;
    std::optional<QList<Artigo>> m_consultadas;
    QList<Artigo> m_extras;
    std::optional<qint64> m_total;
    bool m_carregando = false;
    bool m_erro = false;
    qint64 m_pagina = 1; // the last page loaded
    quint64 m_geracao = 0; // of the current query
};

// The demo service's filter over its sample articles: the articles that
// match the query's scope, ticker, impact and (at most five) search words, in
// their order. Tags and paging are left to the caller. Pure.
namespace DemoNoticias {

QList<Artigo> filtrar(const QList<Artigo>& artigos, const FiltroNoticias& filtro);

} // namespace DemoNoticias
