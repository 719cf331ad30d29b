/*
 * Shows the news page by deriving it from the store, the feed and the navigation, which hold the
 * data, the filter and the selection. Their signals ask for a redraw, which picks one of four
 * views and, for the content, rebuilds the parts whose inputs differ from those last drawn. User
 * choices travel the other way: a changed copy of the filter goes to the feed and a selection to
 * the navigation, and their signals bring the next redraw. Scroll and layout events update what
 * the list counts as on screen and may ask for the next page.
 */
#include "Noticias/NoticiasPage.h"

#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Calculos/FeedNoticias.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/IndicadorAtividade.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/RolagemPagina.h"
#include "Componentes/VistaIndisponivel.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Noticias/ControlesNoticias.h"
#include "Noticias/ListaNoticias.h"
#include "Noticias/ResumoNoticias.h"
#include "Store/CarteiraStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A column of the page's padding around one view.
QWidget* comMargensNoticias(QWidget* conteudo, Qt::Alignment alinhamento)
{
    // The view becomes a child of this wrapper, and the wrapper is what the stack holds.
    // renderizar gets back to it through parentWidget(), so a view must not be moved to another
    // parent.
    auto* w = new QWidget;
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(28, 24, 28, 24);
    coluna->addWidget(conteudo, 0, alinhamento);
    // The stretch takes the height left over below a view aligned to the top; without it the
    // view's own cell would share out that height.
    if (alinhamento & Qt::AlignTop)
        coluna->addStretch(1);
    return w;
}

// A place in the content column that holds one view or none.
QWidget* lugarNoticias(QWidget* pai)
{
    auto* w = new QWidget(pai);
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // A hidden widget takes neither room nor spacing in the content column, so an empty place
    // leaves no gap.
    w->hide();
    return w;
}

// Takes ownership of the new view and deletes the old one at once, so plain pointers to the old
// view are dead afterwards. Passing the view the place already holds would delete it before adding
// it. Null empties the place and hides it.
void porNoLugar(QWidget* lugar, QWidget* vista)
{
    auto* coluna = static_cast<QVBoxLayout*>(lugar->layout());
    // takeAt hands over the layout item but leaves its widget alone, so both are deleted here.
    while (QLayoutItem* item = coluna->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (vista)
        coluna->addWidget(vista);
    lugar->setVisible(vista != nullptr);
}

} // namespace

NoticiasPage::NoticiasPage(CarteiraStore& store, NavegacaoJanela& navegacao, FeedNoticias& feed,
    Padroes& padroes, DovaAbridor abrir, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_feed(feed), m_padroes(padroes),
      m_abrir(abrir ? std::move(abrir) : DovaEnderecos::sistema())
{
    m_pilha = new QStackedLayout(this);
    m_pilha->setContentsMargins(0, 0, 0, 0);

    // One shot per start: each new start puts the search off again, and the text is read when the
    // timer fires, not when it was started.
    m_busca.setSingleShot(true);
    m_busca.setInterval(esperaBusca);
    connect(
        &m_busca, &QTimer::timeout, this, [this] { m_feed.buscar(m_navegacao.busca(), m_store.service()); });

    // The signals say only that something changed; renderizar reads the current values itself, so
    // one handler serves them all.
    const auto pedir = [this] { m_redesenho.pedir(); };
    for (auto sinal :
        { &CarteiraStore::noticiasMudou, &CarteiraStore::temNoticiasMudou, &CarteiraStore::erroNoticiasMudou,
            &CarteiraStore::erroMudou, &CarteiraStore::carregandoMudou, &CarteiraStore::resumoNoticiasMudou })
        connect(&m_store, sinal, this, pedir);
    for (auto sinal :
        { &FeedNoticias::filtroMudou, &FeedNoticias::consultadasMudou, &FeedNoticias::extrasMudou,
            &FeedNoticias::totalMudou, &FeedNoticias::carregandoMudou, &FeedNoticias::erroMudou })
        connect(&m_feed, sinal, this, pedir);
    // Only this page's own context matters: a switch between other pages
    // changes the context on show, not the selection kept here.
    m_contextoProprio = contextoProprio();
    for (auto sinal : { &NavegacaoJanela::contextoMudou, &NavegacaoJanela::contextosMudou })
        connect(&m_navegacao, sinal, this, [this] {
            // The new context is stored before the redraw is asked for, so a second signal about
            // the same change does nothing.
            if (std::optional<NavegacaoJanela::Contexto> c = contextoProprio(); c != m_contextoProprio) {
                m_contextoProprio = std::move(c);
                m_redesenho.pedir();
            }
        });
    connect(&m_navegacao, &NavegacaoJanela::buscaMudou, this, [this] {
        m_redesenho.pedir();
        // While the page is hidden a change of text starts no search; showEvent runs it for
        // whatever text the window then holds.
        if (isVisible())
            iniciarBusca();
    });
    // Gives the page a view before any signal comes. The page is not visible yet, so this pass
    // does not mark news as read.
    renderizar();
}

NoticiasPage::~NoticiasPage() = default;

CartaoResumoNoticias* NoticiasPage::resumo() const
{
    return m_resumo.data();
}

AtencaoNoticias* NoticiasPage::atencao() const
{
    return m_atencao.data();
}

RodapeNoticias* NoticiasPage::rodape() const
{
    return m_rodape.data();
}

QString NoticiasPage::chaveAgrupamento()
{
    return QStringLiteral("carteira.noticias.agrupamento");
}

QString NoticiasPage::tituloVazio()
{
    return QStringLiteral("No news about your assets");
}

QString NoticiasPage::descricaoVazio()
{
    return QStringLiteral("News that mention the assets in your portfolio show up here.");
}

QString NoticiasPage::textoMercado()
{
    return QStringLiteral("See Market News");
}

QString NoticiasPage::tituloSemFiltro()
{
    return QStringLiteral("No news for this filter");
}

QString NoticiasPage::textoErroLista()
{
    return QStringLiteral("Couldn’t load the news.");
}

NoticiasPage::Estado NoticiasPage::estadoPara(const CarteiraStore& store, const FeedNoticias& feed)
{
    // Until the store has news, an error wins over the skeleton; once it has, a later error no
    // longer replaces the page.
    if (!store.temNoticias())
        return store.erroSemNoticias() ? Estado::erro : Estado::esqueleto;
    const std::optional<NoticiasResumo>& resumo = store.resumoNoticias();
    const bool comTotal = resumo && resumo->total && *resumo->total != 0;
    // Without articles the content still shows if the feed is not at its default or the summary
    // counts something. The controls exist only there: on the empty view the user could not undo a
    // filter, as its one button just switches to the market.
    if (!store.noticias().artigos.isEmpty() || !feed.padrao() || comTotal)
        return Estado::conteudo;
    return Estado::vazio;
}

NoticiasPage::Sem NoticiasPage::semSecoesPara(const FeedNoticias& feed, const QString& busca)
{
    // The order decides when several hold: loading hides an earlier error, and an error hides the
    // search text, so "no results" is not claimed for a query that failed.
    if (feed.carregando())
        return Sem::carregando;
    if (feed.erro())
        return Sem::erro;
    // Not trimmed: blanks alone are a search too.
    if (!busca.isEmpty())
        return Sem::busca;
    return Sem::filtro;
}

std::optional<qsizetype> NoticiasPage::vizinho(
    const QList<Artigo>& ordem, const std::optional<QString>& selecionada, int passo)
{
    if (ordem.isEmpty())
        return std::nullopt;
    const qsizetype ultimo = ordem.size() - 1;
    // Of five articles with the third chosen (index 2), a step of 1 gives 3; from index 4 it stays
    // at 4, as the ends do not wrap. A selection no longer in the list counts as none: a step down
    // then starts at the first article, a step up at the last.
    if (selecionada)
        for (qsizetype i = 0; i < ordem.size(); ++i)
            if (ordem.at(i).identificador() == *selecionada)
                return std::clamp<qsizetype>(i + passo, 0, ultimo);
    return passo > 0 ? 0 : ultimo;
}

QString NoticiasPage::agrupamento() const
{
    // The raw stored text, "data" when nothing is stored. The picker gets this text, while the
    // list gets the value agrupamentoEfetivo reads from it.
    return m_padroes.texto(chaveAgrupamento()).value_or(QStringLiteral("data"));
}

NoticiasCalc::Agrupamento NoticiasPage::agrupamentoEfetivo() const
{
    return NoticiasCalc::Agrupamento::daPreferencia(agrupamento());
}

std::optional<NavegacaoJanela::Contexto> NoticiasPage::contextoProprio() const
{
    return m_navegacao.contextoDe(Pagina::noticias);
}

std::optional<QString> NoticiasPage::selecionada() const
{
    // The page's own, also while another page is on show.
    const std::optional<NavegacaoJanela::Contexto> c = contextoProprio();
    if (!c)
        return std::nullopt;
    // A context of another kind counts as no selection.
    if (const auto* noticia = c->como<NavegacaoJanela::Contexto::Noticia>())
        return noticia->artigo.identificador();
    return std::nullopt;
}

void NoticiasPage::escolher(const Artigo& artigo)
{
    // Choosing the chosen article again clears the selection. The arrow keys do not come through
    // here: at either end vizinho returns the same article, which this would deselect.
    if (selecionada() == artigo.identificador())
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(NavegacaoJanela::Contexto::noticia(artigo));
}

void NoticiasPage::aplicar(const FiltroNoticias& filtro)
{
    // Callers pass a whole filter, so they start from a copy of the feed's and change one field; a
    // fresh FiltroNoticias would lose the user's other choices.
    m_feed.aplicar(filtro, m_store.service());
}

void NoticiasPage::carregarMais()
{
    m_feed.carregarMais(m_store.noticias(), m_store.service());
}

void NoticiasPage::iniciarBusca()
{
    // The pending timer is stopped because it would otherwise fire later and run the same empty
    // search again.
    if (m_navegacao.busca().isEmpty()) {
        // Clearing the field searches at once.
        m_busca.stop();
        m_feed.buscar(QString(), m_store.service());
        return;
    }
    // Starting a running timer begins its wait anew, so typing with pauses shorter than
    // esperaBusca ends in one search.
    m_busca.start();
}

void NoticiasPage::renderizarAgora()
{
    renderizar();
}

void NoticiasPage::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Each appearance: the week's summary, the search of the window's text,
    // and (once the content shows) the unread news marked read.
    m_store.carregarResumoNoticias(7);
    iniciarBusca();
    // Cleared before the redraw is asked for, so the next pass that shows the content calls
    // aoMostrarConteudo again.
    m_conteudoVisto = false;
    m_redesenho.pedir();
}

void NoticiasPage::renderizar()
{
    m_estado = estadoPara(m_store, m_feed);
    switch (m_estado) {
    case Estado::esqueleto:
        // Each view other than the content clears this flag, so news is marked read again when the
        // content comes back, even if the page never left the screen.
        m_conteudoVisto = false;
        // Views are made the first time they are needed and then stay in the stack, so switching
        // back costs nothing.
        if (!m_esqueleto) {
            m_esqueleto = new EsqueletoLinhas(8);
            m_esqueleto->setObjectName(QStringLiteral("noticias.esqueleto"));
            m_pilha->addWidget(comMargensNoticias(m_esqueleto, Qt::AlignTop));
        }
        m_pilha->setCurrentWidget(m_esqueleto->parentWidget());
        return;
    case Estado::erro: {
        m_conteudoVisto = false;
        const QString mensagem = m_store.erroSemNoticias().value_or(QString());
        // The message is fixed when the view is made, so another message needs a new view. The old
        // wrapper goes through deleteLater(), which lets a handler still running inside it finish
        // first.
        if (!m_erro || mensagem != m_mensagemErro) {
            if (m_erro)
                m_erro->parentWidget()->deleteLater();
            m_mensagemErro = mensagem;
            m_erro = new ErroCarregamento(mensagem, false, [this] { m_store.carregar(); });
            m_erro->setObjectName(QStringLiteral("noticias.erro"));
            m_pilha->addWidget(comMargensNoticias(m_erro, Qt::AlignVCenter));
        }
        m_pilha->setCurrentWidget(m_erro->parentWidget());
        return;
    }
    case Estado::vazio:
        m_conteudoVisto = false;
        if (!m_vazio) {
            m_vazio = new VistaIndisponivel(QStringLiteral("newspaper"), tituloVazio(), descricaoVazio());
            m_vazio->setObjectName(QStringLiteral("noticias.vazio"));
            auto* botao = new BotaoPrincipal(textoMercado(), false, m_vazio);
            botao->setObjectName(QStringLiteral("noticias.verMercado"));
            connect(botao, &QPushButton::clicked, this, [this] {
                // Starts from the current filter, so just the scope changes.
                FiltroNoticias f = m_feed.filtro();
                f.escopo = FiltroNoticias::Escopo::mercado;
                aplicar(f);
            });
            m_vazio->adicionarAcao(botao);
            m_pilha->addWidget(comMargensNoticias(m_vazio, Qt::AlignCenter));
        }
        m_pilha->setCurrentWidget(m_vazio->parentWidget());
        return;
    case Estado::conteudo:
        // The order matters: m_rolagem is null until the content is built, and atualizarVisivel,
        // which ends renderizarConteudo, measures the list only once the stack shows it.
        montarConteudo();
        m_pilha->setCurrentWidget(m_rolagem);
        renderizarConteudo();
        // A redraw while another page is on show must not mark news as read; the flag limits it to
        // once for each time the content appears.
        if (isVisible() && !m_conteudoVisto) {
            m_conteudoVisto = true;
            aoMostrarConteudo();
        }
        return;
    }
}

void NoticiasPage::aoMostrarConteudo()
{
    // The set of ids that comes back becomes the list's "new" articles, so they stay marked on
    // screen although the store has just been told they are read. On failure the previous set
    // stays.
    m_store.marcarNoticiasLidas().entao(this, [this](const Resultado<QSet<QString>, Interrompida>& r) {
        if (!r)
            return;
        m_novas = *r;
        m_redesenho.pedir();
    });
}

void NoticiasPage::montarConteudo()
{
    // Built once and then kept, so the scroll position and the list's rows outlast a switch to
    // another view. The order of the addWidget calls below is the order on screen.
    if (m_rolagem)
        return;
    m_rolagem = new RolagemPagina(16, this);
    m_rolagem->setObjectName(QStringLiteral("noticias.conteudo"));
    // The page takes the keys; a focus ring round the whole page says nothing.
    m_rolagem->setFocusPolicy(Qt::StrongFocus);
    // The scroll area is watched for keys, its column for moves and resizes; eventFilter tells
    // them apart by object.
    m_rolagem->installEventFilter(this);
    m_rolagem->coluna()->installEventFilter(this);
    QWidget* coluna = m_rolagem->coluna();
    QVBoxLayout* conteudo = m_rolagem->conteudo();

    m_lugarResumo = lugarNoticias(coluna);
    conteudo->addWidget(m_lugarResumo);
    m_lugarAtencao = lugarNoticias(coluna);
    conteudo->addWidget(m_lugarAtencao);

    ControlesNoticias::Acoes acoes;
    acoes.escopo = [this](FiltroNoticias::Escopo e) {
        FiltroNoticias f = m_feed.filtro();
        f.escopo = e;
        aplicar(f);
    };
    acoes.limparTicker = [this] {
        FiltroNoticias f = m_feed.filtro();
        f.ticker.reset();
        aplicar(f);
    };
    acoes.impacto = [this](bool alto) {
        FiltroNoticias f = m_feed.filtro();
        const std::optional<QString> novo
            = alto ? std::optional<QString>(QStringLiteral("alto")) : std::nullopt;
        // Picking the value already in force sends no query.
        if (f.impacto == novo)
            return;
        f.impacto = novo;
        aplicar(f);
    };
    acoes.agrupamento = [this](const QString& raw) {
        // Only the list regroups: no query.
        m_padroes.definirTexto(chaveAgrupamento(), raw);
        // No signal connected here reports a stored preference, so the redraw is asked for by
        // hand.
        m_redesenho.pedir();
    };
    m_controles = new ControlesNoticias(std::move(acoes), coluna);
    conteudo->addWidget(m_controles);

    m_lista = new ListaNoticias(m_store.relogio(), m_abrir, coluna);
    // Watched because the list can move, resize or appear without any scrolling, and the area on
    // screen then changes too.
    m_lista->installEventFilter(this);
    connect(m_lista, &ListaNoticias::escolhido, this, [this](const Artigo& a) {
        // Rows take no focus, so a click hands it to the scroll area; the arrows then work from
        // the article just clicked.
        m_rolagem->setFocus(Qt::MouseFocusReason);
        escolher(a);
    });
    conteudo->addWidget(m_lista);
    m_lugarSemSecoes = lugarNoticias(coluna);
    conteudo->addWidget(m_lugarSemSecoes);
    m_lugarRodape = lugarNoticias(coluna);
    conteudo->addWidget(m_lugarRodape);

    m_pilha->addWidget(m_rolagem);
    connect(m_rolagem->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { atualizarVisivel(); });
    // The range changes when the content grows or shrinks while the scroll value may stay the
    // same, so both signals are needed.
    connect(m_rolagem->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { atualizarVisivel(); });
}

void NoticiasPage::renderizarConteudo()
{
    const QDateTime agora = m_store.relogio()();
    const QList<Artigo> artigos = m_feed.artigos(m_store.noticias());
    const NoticiasCalc::Agrupamento por = agrupamentoEfetivo();
    const QList<NoticiasCalc::Secao> grupos = this->grupos(artigos, por, agora);
    const bool daCarteira = m_feed.filtro().escopo == FiltroNoticias::Escopo::carteira;
    const std::optional<QString> escolhida = selecionada();
    const std::optional<NoticiasResumo>& resumo = m_store.resumoNoticias();

    // The summary card: a summary with a total, on the portfolio's scope.
    const bool comResumo = daCarteira && resumo && resumo->total && *resumo->total != 0;
    // Holds all that the card is built from; an empty value stands for no card. One comparison
    // then covers a card that appears, changes or goes.
    std::optional<std::pair<NoticiasResumo, std::optional<QString>>> feitoResumo;
    if (comResumo)
        feitoResumo.emplace(*resumo, m_feed.filtro().ticker);
    if (feitoResumo != m_feitoResumo) {
        m_feitoResumo = feitoResumo;
        if (comResumo) {
            // A chip says itself whether it is chosen, and a chosen one clears the filter. A line
            // gives just its ticker, which is compared with the filter: with PETR4 in force, the
            // PETR4 line clears it and the VALE3 line replaces it.
            const auto escolherChip = [this](const QString& ticker, bool escolhido) {
                FiltroNoticias f = m_feed.filtro();
                f.ticker = escolhido ? std::nullopt : std::optional<QString>(ticker);
                aplicar(f);
            };
            const auto escolherLinha = [this](const QString& ticker) {
                FiltroNoticias f = m_feed.filtro();
                f.ticker = f.ticker == ticker ? std::nullopt : std::optional<QString>(ticker);
                aplicar(f);
            };
            m_resumo = new CartaoResumoNoticias(*resumo, m_feed.filtro().ticker, escolherChip, escolherLinha);
        }
        // The place still holds the previous card at this point and deletes it before taking the
        // new one.
        porNoLugar(m_lugarResumo, comResumo ? m_resumo.data() : nullptr);
    }

    // The attention block: whatever the summary lists, whatever its total.
    const bool comAtencao = daCarteira && resumo && resumo->atencao && !resumo->atencao->isEmpty();
    // The selection is part of the comparison because the block receives it when made: choosing an
    // article rebuilds the block.
    std::optional<std::pair<QList<Artigo>, std::optional<QString>>> feitoAtencao;
    if (comAtencao)
        feitoAtencao.emplace(*resumo->atencao, escolhida);
    if (feitoAtencao != m_feitoAtencao) {
        m_feitoAtencao = feitoAtencao;
        if (comAtencao)
            m_atencao = new AtencaoNoticias(*resumo->atencao, escolhida, m_store.relogio(), m_abrir,
                [this](const Artigo& a) { escolher(a); });
        porNoLugar(m_lugarAtencao, comAtencao ? m_atencao.data() : nullptr);
    }

    m_controles->definir(m_feed.filtro(), m_feed.carregando(), agrupamento());

    const bool temMais = m_feed.temMais(m_store.noticias());
    if (grupos.isEmpty()) {
        m_lista->hide();
        const Sem sem = semSecoesPara(m_feed, m_navegacao.busca());
        // A view is made again when the reason changes or, for a search, when the text does, since
        // its title quotes that text. The text is kept as a property on the view to compare with
        // later.
        if (m_semAtual != sem || !m_semSecoes
            || (sem == Sem::busca && m_semSecoes->property("busca") != m_navegacao.busca())) {
            m_semAtual = sem;
            QWidget* vista = nullptr;
            switch (sem) {
            case Sem::carregando: {
                vista = new QWidget;
                auto* linha = new QHBoxLayout(vista);
                linha->setContentsMargins(0, 30, 0, 30);
                linha->addStretch(1);
                linha->addWidget(new IndicadorAtividade(16, vista));
                linha->addStretch(1);
                break;
            }
            case Sem::erro:
                // Retrying applies the filter already in force.
                vista = new ErroCarregamento(textoErroLista(), false, [this] { aplicar(m_feed.filtro()); });
                break;
            case Sem::busca:
                vista = new VistaIndisponivel(QStringLiteral("magnifyingglass"),
                    VistaIndisponivel::tituloSemResultados(m_navegacao.busca()),
                    VistaIndisponivel::descricaoSemResultados());
                vista->setProperty("busca", m_navegacao.busca());
                break;
            case Sem::filtro:
                vista = new VistaIndisponivel(QStringLiteral("newspaper"), tituloSemFiltro(), QString());
                break;
            }
            vista->setObjectName(QStringLiteral("noticias.semSecoes"));
            m_semSecoes = vista;
            porNoLugar(m_lugarSemSecoes, vista);
        }
        // Forgets the count the last footer was seen with, so the next footer counts as new even
        // if it shows the same number.
        m_rodapeVistoCom.reset();
        porNoLugar(m_lugarRodape, nullptr);
        m_rodape = nullptr;
    } else {
        if (m_semSecoes) {
            porNoLugar(m_lugarSemSecoes, nullptr);
            m_semAtual.reset();
        }
        ListaNoticias::Estado estado;
        estado.grupos = grupos;
        estado.novas = m_novas;
        estado.porAtivo = por == NoticiasCalc::Agrupamento::ativo;
        estado.selecionada = escolhida;
        estado.temMais = temMais;
        // definir rebuilds the items and measures the headlines again, so an equal state is
        // skipped; a redraw caused by the summary alone leaves the list as it is.
        if (estado != m_lista->estado())
            m_lista->definir(std::move(estado));
        m_lista->show();

        const bool carregando = m_feed.carregando();
        const qsizetype mostradas = artigos.size();
        // The footer cannot be updated, so a change in any of its three values makes a new one.
        if (!m_rodape || m_rodape->carregando() != carregando || m_rodape->temMais() != temMais
            || m_rodape->mostradas() != mostradas) {
            m_rodape = new RodapeNoticias(carregando, temMais, mostradas, [this] { carregarMais(); });
            // It comes on screen once laid out, after this pass.
            m_rodape->installEventFilter(this);
            porNoLugar(m_lugarRodape, m_rodape);
        }
    }
    atualizarVisivel();
}

const QList<NoticiasCalc::Secao>& NoticiasPage::grupos(
    const QList<Artigo>& artigos, NoticiasCalc::Agrupamento por, const QDateTime& agora)
{
    // The sections read only the day of `agora` (and its year).
    const QDate dia = Fuso::diaEm(agora);
    // Keeps the last grouping and reuses it while articles, grouping and day are equal: redraws at
    // 10:00 and 18:00 share it, the first one after midnight groups again. The list of articles is
    // compared last, as it costs the most. The reference returned holds until the next call.
    if (!m_agrupados || m_agrupados->por != por || m_agrupados->dia != dia || m_agrupados->artigos != artigos)
        m_agrupados = Agrupados { artigos, por, dia, NoticiasCalc::agrupar(artigos, por, agora) };
    return m_agrupados->grupos;
}

void NoticiasPage::atualizarVisivel()
{
    // Hidden or in another view, the positions say nothing about the screen, and acting on them
    // could ask for pages nobody sees.
    if (!m_rolagem || m_estado != Estado::conteudo || !isVisible())
        return;
    QWidget* tela = m_rolagem->viewport();
    const QRect areaTela(QPoint(0, 0), tela->size());
    bool maisNaTela = false;
    if (m_lista->isVisible()) {
        // The viewport's corner in the list's own coordinates: with the list's top 900 above the
        // screen, the area starts at y = 900. The list gets the area first, then says where its
        // spinner row lies.
        const QRect area(m_lista->mapFrom(tela, QPoint(0, 0)), tela->size());
        m_lista->definirVisivel(area);
        const QRect mais = m_lista->retanguloMais();
        maisNaTela = !mais.isEmpty() && area.intersects(mais);
    }
    // Each comes on screen: the spinner row when it was not, the footer also
    // when it is a new one (another count).
    const bool pedirPelaLinha = maisNaTela && !m_maisVisto;
    // Remembers the last state, so the row asks once when it comes into view and not on each
    // scroll step while it stays there.
    m_maisVisto = maisNaTela;
    bool pedirPeloRodape = false;
    if (m_rodape && m_rodape->isVisible()) {
        const QRect r(m_rodape->mapTo(tela, QPoint(0, 0)), m_rodape->size());
        // Leaving the screen clears the count, so the same footer can ask again when it comes
        // back.
        if (!r.intersects(areaTela)) {
            m_rodapeVistoCom.reset();
        } else if (m_rodapeVistoCom != m_rodape->mostradas()) {
            // Seen with 20 articles, the footer asks once; when 40 are shown and it is still on
            // screen, 40 differs from 20 and it asks again, until the screen is full or the feed
            // has no more. A load that brings nothing leaves the count at 20, so the footer does
            // not repeat the request by itself.
            m_rodapeVistoCom = m_rodape->mostradas();
            pedirPeloRodape = m_rodape->temMais() && !m_rodape->carregando();
        }
    }
    // The feed asks for one page however many ask.
    if (pedirPelaLinha || pedirPeloRodape)
        carregarMais();
}

void NoticiasPage::selecionarNaOrdem(qsizetype indice)
{
    // The index must lie within the list's order. The article is copied because the selection
    // below can lead to a new state, which replaces that order.
    const Artigo artigo = m_lista->ordem().at(indice);
    m_navegacao.selecionar(NavegacaoJanela::Contexto::noticia(artigo));
    // The chosen row comes into view.
    const QRect r = m_lista->retanguloDe(artigo.identificador());
    if (!r.isEmpty()) {
        // The vertical margin is half the row plus 8, measured from its centre: a row 70 high asks
        // for 43 each way, so the whole row comes into view with a little space. The position is
        // known even if the row has no widget yet.
        const QPoint centro = m_lista->mapTo(m_rolagem->coluna(), r.center());
        m_rolagem->ensureVisible(centro.x(), centro.y(), 0, r.height() / 2 + 8);
    }
}

bool NoticiasPage::tecla(QKeyEvent* evento)
{
    if (m_estado != Estado::conteudo || !m_lista)
        return false;
    // A hidden list keeps the articles it last showed, since no new state reaches it, so the keys
    // get an empty order in that case.
    const QList<Artigo>& ordem = m_lista->isVisible() ? m_lista->ordem() : QList<Artigo> {};
    switch (evento->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        const int passo = evento->key() == Qt::Key_Down || evento->key() == Qt::Key_Right ? 1 : -1;
        // With no articles there is nothing to choose, but the arrow is still consumed and does
        // not scroll the page.
        if (const std::optional<qsizetype> i = vizinho(ordem, selecionada(), passo))
            selecionarNaOrdem(*i);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Handled only when something opened; otherwise the key goes on.
        const std::optional<QString> escolhida = selecionada();
        if (!escolhida)
            return false;
        for (const Artigo& a : ordem)
            if (a.identificador() == *escolhida) {
                const std::optional<QUrl> link = LinhaNoticia::endereco(a);
                if (!link)
                    return false;
                m_abrir(*link);
                return true;
            }
        return false;
    }
    case Qt::Key_Escape:
        // Consumed even when nothing was selected.
        m_navegacao.selecionar(std::nullopt);
        return true;
    default:
        return false;
    }
}

bool NoticiasPage::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_rolagem && evento->type() == QEvent::KeyPress) {
        // A key that tecla refuses goes on to the scroll area, so keys without a meaning here keep
        // their usual effect.
        if (tecla(static_cast<QKeyEvent*>(evento))) {
            evento->accept();
            return true;
        }
        return false;
    }
    const bool pedaco = objeto == m_lista || (m_rolagem && objeto == m_rolagem->coluna())
        || (m_rodape && objeto == m_rodape.data());
    // These events are only observed: the pieces still receive them, and the area on screen is
    // measured again.
    if (pedaco
        && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize
            || evento->type() == QEvent::Show))
        atualizarVisivel();
    return QWidget::eventFilter(objeto, evento);
}
