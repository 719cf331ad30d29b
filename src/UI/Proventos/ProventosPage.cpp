/*
 * Shows the dividends page in one of four states: loading, error, empty or content. Store signals
 * lead to renderizar, which rebuilds the body when the state or what it shows has changed, and
 * otherwise refills the existing cards. Selection, search and year changes take narrower paths
 * that refresh just the cards concerned. Arrow keys travel from the scrolling area through
 * moverSelecao to the navigation object, whose context change then comes back as a selection
 * refresh. The card pointers are set only while the content state is up, so code outside
 * renderizar has to check first.
 */
#include "Proventos/ProventosPage.h"

#include "Base/Fuso.h"
#include "Calculos/EstimativaProventos.h"
#include "Calculos/ProventosTela.h"
#include "Componentes/LadoALado.h"
#include "Componentes/Cartao.h"
#include "Componentes/Divisores.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/VistaIndisponivel.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/BarrasProventos.h"
#include "Proventos/CabecalhoProventos.h"
#include "Proventos/CartaoEventos.h"
#include "Proventos/CartaoPagadores.h"
#include "Proventos/PorClasse.h"
#include "Proventos/TabelaAnual.h"
#include "Store/CarteiraStore.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Strong focus lets the area receive the arrow keys it turns into selection moves. The content
// follows the viewport's width, and the horizontal bar stays hidden.
RolagemProventos::RolagemProventos(QWidget* pai) : QScrollArea(pai)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

void RolagemProventos::keyPressEvent(QKeyEvent* evento)
{
    // Combinations with Ctrl, Alt or Meta keep their usual handling. Shift is not in the mask, so
    // Shift with an arrow still moves the selection.
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QScrollArea::keyPressEvent(evento);
        return;
    }
    switch (evento->key()) {
    // Arrows move the selection instead of scrolling; other keys, such as Page Down, reach the
    // base class and still scroll. Returning without calling it keeps the arrow from doing both.
    case Qt::Key_Left:
    case Qt::Key_Up:
        Q_EMIT mover(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Q_EMIT mover(1);
        return;
    case Qt::Key_Escape:
        Q_EMIT limpar();
        return;
    default:
        QScrollArea::keyPressEvent(evento);
    }
}

// Data is checked before errors: once the store has dividends, a later failure leaves them on
// screen instead of replacing them with the error view.
ProventosPage::Estado ProventosPage::estado(const CarteiraStore& store)
{
    if (!store.temProventos())
        return store.erroSemProventos() ? Estado::erro : Estado::carregando;
    if (store.proventos().eventos.isEmpty())
        return Estado::vazio;
    return Estado::conteudo;
}

// Works out the next selection without touching the page. A selected month steps through the
// calendar; anything else steps through the payers. An empty result means there is nowhere to go.
std::optional<ContextoInspector> ProventosPage::mover(
    const std::optional<ContextoInspector>& atual, const QStringList& pagadores, int passo)
{
    if (atual)
        if (const auto* m = atual->como<ContextoInspector::MesProventos>()) {
            // The month is counted in São Paulo time, since an instant early on the 1st in UTC can
            // still belong to the previous month there. addMonths caps the day, so 31 January plus
            // one lands in February and skips no month.
            const QDateTime proximo = m->data.toTimeZone(Fuso::saoPaulo()).addMonths(passo);
            if (!proximo.isValid())
                return std::nullopt;
            return ContextoInspector::mesProventos(proximo);
        }
    if (pagadores.isEmpty())
        return std::nullopt;
    const auto* a = atual ? atual->como<ContextoInspector::ProventosAtivo>() : nullptr;
    qsizetype i = a ? pagadores.indexOf(a->ticker) : -1;
    // With no payer selected, or one no longer in the list, the start lies just outside it. Among
    // three payers, a step of 1 goes from -1 to 0, the first, and a step of -1 goes from 3 to 2,
    // the last.
    if (i < 0)
        i = passo > 0 ? -1 : pagadores.size();
    // The ends do not wrap: stepping on from the last payer returns that same payer.
    const qsizetype n = std::clamp(i + passo, qsizetype(0), pagadores.size() - 1);
    return ContextoInspector::proventosAtivo(pagadores.at(n));
}

ProventosPage::ProventosPage(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
    const AjustesDesktop& desktop, Exportacao* exportacao, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes), m_desktop(desktop),
      m_exportacao(exportacao), m_render(this, [this] { renderizar(); }),
      m_selecao(this, [this] { selecaoMudou(); }), m_busca(this,
                                                        [this] {
                                                            // The events card exists only in the content state,
                                                            // and a search change can arrive in any other.
                                                            if (m_eventos)
                                                                m_eventos->definir();
                                                        }),
      m_ano(this, [this] {
          if (m_tabela)
              m_tabela->definir();
      })
{
    m_coluna = new QVBoxLayout(this);
    m_coluna->setContentsMargins(0, 0, 0, 0);
    m_coluna->setSpacing(0);

    // These signals share one signature, which lets a single loop connect them to the same render
    // request.
    for (auto sinal : { &CarteiraStore::proventosMudou, &CarteiraStore::temProventosMudou,
             &CarteiraStore::erroProventosMudou, &CarteiraStore::erroMudou, &CarteiraStore::carregandoMudou,
             &CarteiraStore::carteiraMudou, &CarteiraStore::metasMudou })
        connect(&store, sinal, this, [this] { m_render.pedir(); });
    connect(&navegacao, &NavegacaoJanela::contextoMudou, this, [this] { m_selecao.pedir(); });
    connect(&navegacao, &NavegacaoJanela::buscaMudou, this, [this] { m_busca.pedir(); });
    connect(&navegacao, &NavegacaoJanela::anoProventosMudou, this, [this] { m_ano.pedir(); });
    // The first render runs directly, so the page already has a body when the constructor returns.
    renderizar();
}

// Rebuilds the body only when the state, the error text or the need for the button differs from
// what is shown. Otherwise the same widgets are refilled, which keeps the scrolling area and its
// position.
void ProventosPage::renderizar()
{
    const Estado novo = estado(m_store);
    // Read only in the error state, so the text is present when the error view dereferences it,
    // and an error elsewhere does not force a rebuild.
    const std::optional<QString> erro = novo == Estado::erro ? m_store.erroSemProventos() : std::nullopt;
    const bool comBotao = novo == Estado::vazio && m_store.carteira().ativos.isEmpty();
    const bool refazer = !m_corpo || novo != m_estado || erro != m_erroMostrado || comBotao != m_comBotao;
    QWidget* novoConteudo = nullptr;
    if (refazer) {
        // Deleting the body also destroys the cards inside it, so every pointer to them is cleared
        // before the new state is built. One left behind would dangle and pass the null checks
        // used by the refresh callbacks.
        delete m_corpo;
        m_corpo = nullptr;
        m_rolagem = nullptr;
        m_cabecalho = nullptr;
        m_barras = nullptr;
        m_porClasse = nullptr;
        m_pagadores = nullptr;
        m_eventos = nullptr;
        m_metades = nullptr;
        m_tabela = nullptr;
        m_estado = novo;
        m_erroMostrado = erro;
        m_comBotao = comBotao;
        switch (novo) {
        case Estado::carregando: {
            auto* esqueleto = new EsqueletoLinhas(8, this);
            m_corpo = esqueleto;
            m_coluna->addWidget(esqueleto, 1, Qt::AlignTop);
            break;
        }
        case Estado::erro: {
            m_corpo = new ErroCarregamento(*erro, false, [this] { m_store.carregar(); }, this);
            m_coluna->addWidget(m_corpo);
            break;
        }
        case Estado::vazio: {
            auto* vazio = new VistaIndisponivel(QStringLiteral("dollarsign.circle"), QStringLiteral("No dividends yet"),
                QStringLiteral("Dividends, interest on equity and REIT income from your assets show up here."), this);
            if (comBotao) {
                auto* botao = new QPushButton(QStringLiteral("Add Asset…"), vazio);
                botao->setObjectName(QStringLiteral("proventos.adicionar"));
                connect(botao, &QPushButton::clicked, this,
                    [this] { m_navegacao.definirFolha(Folha::adicionar(TipoCadastro::bolsa)); });
                vazio->adicionarAcao(botao);
            }
            m_corpo = vazio;
            m_coluna->addWidget(vazio);
            break;
        }
        case Estado::conteudo:
            // The new content is held back here and enters the scrolling area at the end, once its
            // cards are filled.
            novoConteudo = montarConteudo();
            break;
        }
        m_corpo->setObjectName(QStringLiteral("proventos.corpo"));
    }
    if (m_estado != Estado::conteudo)
        return;
    // The estimate once for the header and the bars.
    const EstimativaProventos::Resultado projecao = EstimativaProventos::doServidor(m_store.proventos().projecao);
    const QDateTime hoje = m_store.relogio()();
    m_cabecalho->definir(projecao);
    m_barras->definir(projecao);
    m_porClasse->definir(m_store.proventos().eventos, m_store.proventos().resumo, hoje);
    m_pagadores->definir();
    m_eventos->definir();
    m_tabela->definir();
    // Before the first show a child's new size reaches no layout above it:
    // left stale, the first layouts would squeeze the cards, paint them, and
    // grow them again on later turns.
    QWidget* conteudo = novoConteudo ? novoConteudo : m_rolagem->widget();
    if (!isVisible()) {
        // Widgets and layouts cache their sizes separately, so both are refreshed. The search for
        // layouts also finds the content's own, which is its direct child.
        for (QWidget* w : conteudo->findChildren<QWidget*>())
            w->updateGeometry();
        for (QLayout* l : conteudo->findChildren<QLayout*>())
            l->invalidate();
    }
    // The scrolling area measures the content it is handed: filled, not
    // empty and then again.
    if (novoConteudo)
        m_rolagem->setWidget(novoConteudo);
}

// Builds the cards empty and leaves filling them to renderizar. The returned widget has no parent
// yet: the caller must pass it to setWidget, which takes ownership.
QWidget* ProventosPage::montarConteudo()
{
    m_rolagem = new RolagemProventos(this);
    m_corpo = m_rolagem;
    connect(m_rolagem, &RolagemProventos::mover, this, &ProventosPage::moverSelecao);
    // Passing no context clears the selection, unlike an empty result from mover, which leaves it
    // alone.
    connect(m_rolagem, &RolagemProventos::limpar, this, [this] { m_navegacao.selecionar(std::nullopt); });

    auto* conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(28, 24, 28, 24);
    coluna->setSpacing(16);

    m_cabecalho = new CabecalhoProventos(m_store, m_navegacao, conteudo);
    m_cabecalho->setObjectName(QStringLiteral("proventos.cabecalho"));
    coluna->addWidget(m_cabecalho);

    auto* cartaoBarras = new Cartao(20, conteudo);
    m_barras = new BarrasProventos(m_store, m_navegacao, m_padroes, cartaoBarras);
    m_barras->setObjectName(QStringLiteral("proventos.barras"));
    cartaoBarras->conteudo()->addWidget(m_barras);
    cartaoBarras->conteudo()->addSpacing(18);
    cartaoBarras->conteudo()->addWidget(new DivisorSecao(cartaoBarras));
    cartaoBarras->conteudo()->addSpacing(18);
    m_porClasse = new PorClasse(cartaoBarras);
    m_porClasse->setObjectName(QStringLiteral("proventos.porClasse"));
    cartaoBarras->conteudo()->addWidget(m_porClasse);
    coluna->addWidget(cartaoBarras);

    m_pagadores = new CartaoPagadores(m_store, m_navegacao, m_desktop);
    m_pagadores->setObjectName(QStringLiteral("proventos.pagadores"));
    m_eventos = new CartaoEventos(m_store, m_navegacao, m_padroes);
    m_eventos->setObjectName(QStringLiteral("proventos.eventos"));
    m_metades = new LadoALado(LadoALado::Metades { 330 }, m_pagadores, m_eventos, conteudo);
    coluna->addWidget(m_metades);

    m_tabela = new TabelaAnual(m_store, m_navegacao, m_exportacao, conteudo);
    m_tabela->setObjectName(QStringLiteral("proventos.tabela"));
    coluna->addWidget(m_tabela);
    // The stretch absorbs spare height, so on a tall window the cards stay at the top instead of
    // spreading out.
    coluna->addStretch(1);

    m_coluna->addWidget(m_rolagem);
    return conteudo;
}

void ProventosPage::selecaoMudou()
{
    // Outside the content state the card pointers below are null.
    if (m_estado != Estado::conteudo)
        return;
    // Passes on the change without recomputing the estimate or refilling the cards through
    // definir.
    m_barras->selecaoMudou();
    m_pagadores->selecaoMudou();
    m_eventos->selecaoMudou();
    m_tabela->selecaoMudou();
}

void ProventosPage::moverSelecao(int passo)
{
    // The tickers come from the store's data rather than from the rows on show, so whether the
    // payers' card is expanded has no bearing on the steps.
    QStringList tickers;
    for (const ProventosTela::Pagador& p : ProventosTela::pagadores(m_store.proventos(), m_store.relogio()()))
        tickers.append(p.ticker);
    // With no payers to step through, or no valid month, the current selection stays as it is.
    if (const auto novo = mover(m_navegacao.contexto(), tickers, passo))
        m_navegacao.selecionar(*novo);
}
