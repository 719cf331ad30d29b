#pragma once

#include "Base/Relogio.h"
#include "Componentes/Adiado.h"
#include "Enderecos/DovaAbridor.h"
#include "Navegacao/Contexto.h"
#include "Noticias/NoticiasCalc.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>

class AtencaoNoticias;
class CarteiraStore;
class CartaoResumoNoticias;
class ControlesNoticias;
class ErroCarregamento;
class EsqueletoLinhas;
class FeedNoticias;
class ListaNoticias;
class NavegacaoJanela;
class Padroes;
class QKeyEvent;
class QStackedLayout;
class RodapeNoticias;
class RolagemPagina;
class VistaIndisponivel;

// The News page: the feed of articles about the assets held (or the
// market), with the week's summary and the articles that need attention
// over the controls, the list in sections by day or by asset, and a footer
// that pages on. Before the first news answer it shows skeleton rows or the
// load's error; with no news at all, a notice that offers the market's.
//
// The feed is the application's one `FeedNoticias`: its query and pages
// outlive the page. The page turns the window's search text into a feed
// search 0.35 s after the last keystroke (at once when it is cleared), marks
// the account's unread news read whenever its content shows (the articles
// they named show as "New" for the visit), and keeps its only choice, the
// grouping, under `carteira.noticias.agrupamento`. The selection is the
// page's inspector context: a click, the arrows, Return (opens) and Escape
// (clears) act on it.
class NoticiasPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticiasPage)

public:
    enum class Estado { esqueleto, erro, vazio, conteudo };
    // What the list shows in place of sections when there are none.
    enum class Sem { carregando, erro, busca, filtro };

    NoticiasPage(CarteiraStore& store, NavegacaoJanela& navegacao, FeedNoticias& feed, Padroes& padroes,
        DovaAbridor abrir = {}, QWidget* pai = nullptr);
    ~NoticiasPage() override;

    static QString chaveAgrupamento(); // "carteira.noticias.agrupamento"
    static QString tituloVazio(); // "No news about your assets"
    static QString descricaoVazio();
    static QString textoMercado(); // "See Market News"
    static QString tituloSemFiltro(); // "No news for this filter"
    static QString textoErroLista(); // "Couldn’t load the news."
    // How long typing rests before the feed is searched.
    static constexpr int esperaBusca = 350;

    static Estado estadoPara(const CarteiraStore& store, const FeedNoticias& feed);
    static Sem semSecoesPara(const FeedNoticias& feed, const QString& busca);
    // The article `passo` places from the selection along `ordem`: from none
    // (or one not in the list) down goes to the first and up to the last;
    // never past either end. None for an empty list.
    static std::optional<qsizetype> vizinho(
        const QList<Artigo>& ordem, const std::optional<QString>& selecionada, int passo);

    Estado estado() const { return m_estado; }
    // The stored grouping as it reads.
    QString agrupamento() const;
    NoticiasCalc::Agrupamento agrupamentoEfetivo() const;
    // The identity of the chosen article, if the context is one.
    std::optional<QString> selecionada() const;
    const QSet<QString>& novas() const { return m_novas; }

    // Chooses an article for the inspector; the chosen one again clears it.
    void escolher(const Artigo& artigo);

    // What shows.
    RolagemPagina* rolagem() const { return m_rolagem; }
    CartaoResumoNoticias* resumo() const;
    AtencaoNoticias* atencao() const;
    ControlesNoticias* controles() const { return m_controles; }
    ListaNoticias* lista() const { return m_lista; }
    QWidget* semSecoes() const { return m_semSecoes.data(); }
    std::optional<Sem> semSecoesAtual() const { return m_semAtual; }
    RodapeNoticias* rodape() const;
    VistaIndisponivel* vazio() const { return m_vazio; }
    ErroCarregamento* erro() const { return m_erro; }
    EsqueletoLinhas* esqueleto() const { return m_esqueleto; }
    const QTimer& temporizadorBusca() const { return m_busca; }

    // Runs the pending redraw now (tests, the screenshots, the benchmark).
    void renderizarAgora();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void renderizar();
    // The feed's sections, made again only when the articles, the grouping
    // or the day changes: every redraw (a selection, a summary) asks.
    const QList<NoticiasCalc::Secao>& grupos(const QList<Artigo>& artigos, NoticiasCalc::Agrupamento por,
        const QDateTime& agora);
    void montarConteudo();
    void renderizarConteudo();
    void aoMostrarConteudo();
    void atualizarVisivel();
    void aplicar(const FiltroNoticias& filtro);
    void carregarMais();
    void iniciarBusca();
    bool tecla(QKeyEvent* evento);
    void selecionarNaOrdem(qsizetype indice);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    FeedNoticias& m_feed;
    Padroes& m_padroes;
    DovaAbridor m_abrir;
    Estado m_estado = Estado::esqueleto;
    bool m_conteudoVisto = false; // the content state was on screen at the last redraw
    QSet<QString> m_novas;
    QStackedLayout* m_pilha;
    EsqueletoLinhas* m_esqueleto = nullptr;
    ErroCarregamento* m_erro = nullptr;
    QString m_mensagemErro;
    VistaIndisponivel* m_vazio = nullptr;
    RolagemPagina* m_rolagem = nullptr;
    QPointer<CartaoResumoNoticias> m_resumo;
    QPointer<AtencaoNoticias> m_atencao;
    ControlesNoticias* m_controles = nullptr;
    ListaNoticias* m_lista = nullptr;
    QPointer<QWidget> m_semSecoes;
    std::optional<Sem> m_semAtual;
    QPointer<RodapeNoticias> m_rodape;
    // What the summary card and the attention block were made from.
    std::optional<std::pair<NoticiasResumo, std::optional<QString>>> m_feitoResumo;
    std::optional<std::pair<QList<Artigo>, std::optional<QString>>> m_feitoAtencao;
    QWidget* m_lugarResumo = nullptr;
    QWidget* m_lugarAtencao = nullptr;
    QWidget* m_lugarSemSecoes = nullptr;
    QWidget* m_lugarRodape = nullptr;
    // The footer's and the spinner row's last appearance on screen.
    std::optional<qsizetype> m_rodapeVistoCom;
    bool m_maisVisto = false;
    struct Agrupados {
        QList<Artigo> artigos;
        NoticiasCalc::Agrupamento por;
        QDate dia;
        QList<NoticiasCalc::Secao> grupos;
    };
    std::optional<Agrupados> m_agrupados;
    QTimer m_busca;
    // The News page's entry of the navigation's contexts, as last seen.
    std::optional<ContextoInspector> contextoProprio() const;
    std::optional<ContextoInspector> m_contextoProprio;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
