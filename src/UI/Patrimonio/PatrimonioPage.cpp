/*
 * Shows the net worth screen in one of four states read from the store, and builds the loaded
 * state in two steps. Store signals ask m_redesenho for a redraw, and renderizar() replaces the
 * shown widget only when the state or the error text differs from the last. The loaded page makes
 * its stage and first row at once and its lower sections later, through construirResto(). Its two
 * keyed loads start when it is shown, prepared or told of a changed input while visible, and stop
 * when it is hidden or destroyed.
 */
#include "Patrimonio/PatrimonioPage.h"

#include "Calculos/Resumo.h"
#include "Componentes/ColunasProporcionais.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/VazioCarteira.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CartaoComparacao.h"
#include "Patrimonio/CartaoEvolucao.h"
#include "Patrimonio/CartaoIsentometro.h"
#include "Patrimonio/CartaoMetaPatrimonio.h"
#include "Patrimonio/ChavesPatrimonio.h"
#include "Patrimonio/ComposicaoView.h"
#include "Patrimonio/PalcoPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/SelecaoMes.h"
#include "Patrimonio/TabelaRentabilidade.h"
#include "Patrimonio/TextoCartao.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

// The loaded page.

PaginaPatrimonio::PaginaPatrimonio(CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados,
    const AjustesDesktop& desktop, QWidget* pai)
    : QScrollArea(pai), m_store(store), m_navegacao(navegacao), m_dados(dados)
{
    setObjectName(QStringLiteral("patrimonio.pagina"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Takes focus by click and by Tab, so that the arrow keys and Escape reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);

    auto* interior = new QWidget;
    interior->setAutoFillBackground(false);
    auto* coluna = new QVBoxLayout(interior);
    coluna->setContentsMargins(28, 24, 28, 24);
    coluna->setSpacing(16);

    m_palco = new PalcoPatrimonio(m_dados, Resumo::patrimonio(m_store.carteira()), m_navegacao, desktop, interior);
    coluna->addWidget(m_palco);

    auto* faixa1 = new QWidget(interior);
    auto* linha1 = new ColunasProporcionais({ 2, 1 }, 720, faixa1);
    m_cartaoEvolucao = new CartaoEvolucao(m_navegacao, m_dados, faixa1);
    linha1->addWidget(m_cartaoEvolucao);
    m_meta = new CartaoMetaPatrimonio(m_store, m_dados, m_navegacao, faixa1);
    linha1->addWidget(m_meta);
    coluna->addWidget(faixa1);

    // Takes the spare height, so the sections stay at the top of a tall window. construirResto()
    // counts on it being the last item.
    coluna->addStretch(1);
    // The layout must be on the widget before this call: with one added later, QScrollArea would
    // not show the content.
    setWidget(interior);
    m_coluna = coluna;
    // What lies below the first screen comes once that screen is painted: a
    // page switch shows its stage and chart without waiting for the rest.
    interior->installEventFilter(this);

    // These three signals and periodoMudou below cover the inputs of the two keys. An input added
    // to a key needs its signal here too, or the visible page would keep its old load.
    for (auto sinal : { &CarteiraStore::atualizadoEmMudou, &CarteiraStore::modoMudou, &CarteiraStore::metasMudou })
        connect(&m_store, sinal, this, [this] { m_cargas.pedir(); });
    connect(&m_dados, &PatrimonioDados::periodoMudou, this, [this] { m_cargas.pedir(); });
    connect(&m_store, &CarteiraStore::carteiraMudou, this,
        [this] { m_palco->definirPatrimonio(Resumo::patrimonio(m_store.carteira())); });
}

bool PaginaPatrimonio::eventFilter(QObject* objeto, QEvent* evento)
{
    // The flag is set before the timer fires, so repaints in between queue nothing more. The
    // filter runs ahead of the paint itself; the zero timer lets that paint finish first.
    if (objeto == widget() && evento->type() == QEvent::Paint && !m_restoPedido) {
        m_restoPedido = true;
        QTimer::singleShot(0, this, &PaginaPatrimonio::construirResto);
    }
    return QScrollArea::eventFilter(objeto, evento);
}

void PaginaPatrimonio::construirResto()
{
    // The paint timer, the show timer, preparar() and adiantar() can each get here; the first one
    // builds and the others find the pointer set.
    if (m_cartaoComposicao)
        return;
    QWidget* interior = widget();
    auto* coluna = m_coluna;
    // With the stage, the first row and the stretch, count() is 3 and antes is 2: the new sections
    // go in at 2, 3 and 4, and the stretch moves to 5.
    const int antes = coluna->count() - 1; // ahead of the closing stretch
    m_cartaoComposicao = new ComposicaoView(m_store, m_navegacao, m_dados, 500, interior);
    coluna->insertWidget(antes, m_cartaoComposicao);

    m_tabela = new TabelaRentabilidade(m_navegacao, m_dados, interior);
    coluna->insertWidget(antes + 1, m_tabela);

    auto* faixa2 = new QWidget(interior);
    auto* linha2 = new ColunasProporcionais({ 1, 1 }, 820, faixa2);
    m_comparacao = new CartaoComparacao(m_dados, faixa2);
    linha2->addWidget(m_comparacao);
    m_isentometro = new CartaoIsentometro(m_store, faixa2);
    linha2->addWidget(m_isentometro);
    coluna->insertWidget(antes + 2, faixa2);
}

PaginaPatrimonio::~PaginaPatrimonio()
{
    // The load functions capture this page, so both tasks are stopped while its members still
    // exist.
    m_evolucao.parar();
    m_composicao.parar();
}

QString PaginaPatrimonio::chaveEvolucao() const
{
    return ChavesPatrimonio::evolucao(m_dados.periodo(), m_store.atualizadoEm(), m_store.modo());
}

// The targets take the place of the period here: a new period changes only the evolution key, new
// targets only this one.
QString PaginaPatrimonio::chaveComposicao() const
{
    return ChavesPatrimonio::composicao(m_store.atualizadoEm(), m_store.modo(), m_store.metas());
}

// A hidden page skips the change; showEvent() comes through here again, and the keys are then made
// from the values of that moment.
void PaginaPatrimonio::acompanharCargas()
{
    if (isVisible())
        iniciarCargas();
}

void PaginaPatrimonio::preparar()
{
    // Must come first: m_isentometro is null until the lower sections are built.
    construirResto();
    iniciarCargas();
    m_isentometro->preparar();
}

void PaginaPatrimonio::iniciarCargas()
{
    // No visibility check here, which lets preparar() load a page still out of sight.
    m_evolucao.executar(chaveEvolucao(), [this] { return m_dados.carregar(m_store); });
    m_composicao.executar(chaveComposicao(), [this] { return m_dados.carregarComposicao(m_store); });
}

void PaginaPatrimonio::showEvent(QShowEvent* evento)
{
    QScrollArea::showEvent(evento);
    // isVisible() is already true inside the show event, so the check in acompanharCargas()
    // passes.
    acompanharCargas();
    // Shown but never painted (covered, or of no size): the rest still comes.
    if (!m_cartaoComposicao)
        QTimer::singleShot(100, this, &PaginaPatrimonio::construirResto);
}

void PaginaPatrimonio::hideEvent(QHideEvent* evento)
{
    // What runs stops; what ended stays, as the window keeps the page: a
    // return with the same inputs loads nothing again.
    for (TarefaChaveada* t : { &m_evolucao, &m_composicao })
        if (t->emCurso())
            t->parar();
    QScrollArea::hideEvent(evento);
}

void PaginaPatrimonio::mover(int passo)
{
    const QList<Rentabilidade::Mes>& meses = m_dados.meses();
    // At either end of the list the target is the current month, which is then selected again.
    const std::optional<qsizetype> alvo = SelecaoMes::alvo(meses, m_navegacao.contexto(), passo);
    if (alvo)
        selecionarMes(meses.at(*alvo), meses, m_navegacao);
}

// Up and Down change the month instead of scrolling. Other keys, such as Page Down, go to the
// scroll area and return before accept(), which keeps only the handled ones from the parent.
void PaginaPatrimonio::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        m_navegacao.selecionar(std::nullopt);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        mover(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        mover(+1);
        break;
    default:
        QScrollArea::keyPressEvent(evento);
        return;
    }
    evento->accept();
}

// The page.

PatrimonioPage::PatrimonioPage(CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados,
    const AjustesDesktop& desktop, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_dados(dados), m_desktop(desktop)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    for (auto sinal : { &CarteiraStore::temDadosMudou, &CarteiraStore::carteiraMudou, &CarteiraStore::erroMudou,
             &CarteiraStore::carregandoMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    renderizar();
}

bool PatrimonioPage::prepararPasso()
{
    if (m_pagina)
        m_pagina->preparar();
    return false;
}

void PatrimonioPage::adiantar()
{
    if (m_pagina)
        m_pagina->adiantar();
}

// Data wins over an error: (true, true, true) is carregada. Without data temAtivos is not looked
// at, so (false, true, false) is esqueleto.
PatrimonioPage::Estado PatrimonioPage::estado(bool temDados, bool temAtivos, bool temErro)
{
    if (temDados)
        return temAtivos ? Estado::carregada : Estado::vazia;
    return temErro ? Estado::erro : Estado::esqueleto;
}

void PatrimonioPage::renderizar()
{
    const std::optional<QString> erro = m_store.erroSemCarteira();
    const Estado e = estado(m_store.temDados(), !m_store.carteira().ativos.isEmpty(), erro.has_value());
    // Kept for the error state alone, so a new error text rebuilds the notice but cannot rebuild
    // another state.
    const std::optional<QString> mensagem = e == Estado::erro ? erro : std::nullopt;
    // m_estado is empty on the first call, so that one builds. Later a portfolio change that
    // leaves the state alone keeps the loaded page, with its scroll position and loads.
    if (m_estado == e && m_mensagem == mensagem)
        return;
    m_estado = e;
    m_mensagem = mensagem;
    esvaziar(layout());
    // Only the loaded case sets it again; prepararPasso() and adiantar() test it to do nothing in
    // the other states.
    m_pagina = nullptr;
    switch (e) {
    case Estado::carregada:
        m_pagina = new PaginaPatrimonio(m_store, m_navegacao, m_dados, m_desktop, this);
        m_atual = m_pagina;
        break;
    case Estado::vazia:
        m_atual = new VazioCarteira(m_navegacao, this);
        break;
    case Estado::erro:
        // erro has a value here, since estado() gives this state only when has_value() was true.
        m_atual = new ErroCarregamento(*erro, false, [this] { m_store.carregar(); }, this);
        break;
    case Estado::esqueleto:
        m_atual = new EsqueletoLinhas(8, this);
        break;
    }
    auto* coluna = static_cast<QVBoxLayout*>(layout());
    // The placeholder rows keep their own height above a stretch; the other widgets fill the page.
    coluna->addWidget(m_atual, e == Estado::esqueleto ? 0 : 1);
    if (e == Estado::esqueleto)
        coluna->addStretch(1);
}
