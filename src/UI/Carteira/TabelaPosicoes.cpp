/*
 * Draws the positions as a tree of class groups and asset rows, painting whole rows itself and
 * turning clicks, keys and menus into calls on the window's navigation. Data enters through
 * mostrar. The selection is held by m_navegacao: aplicarSelecao copies it to the view and
 * selectionChanged sends the user's choice back, with m_aplicandoSelecao cutting the loop. Column
 * changes go from the header to m_layout and, after a delay, to m_padroes, while m_restaurando
 * marks header changes made by code. Laid-out text is cached in m_desenhos and m_subtotais, which
 * must be dropped when data, font or style change.
 */
#include "Carteira/TabelaPosicoes.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Base/Padroes.h"
#include "Carteira/CabecalhoTabela.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinha.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Store/NomesGuardados.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Column values double as logical section numbers and as indexes into the per-column arrays, so
// they must run from 0 to this count less one.
constexpr int quantidadeColunas = ColunasPosicoes::quantidade;
constexpr double ladoEtiqueta = 6; // the tag's padding, as the shared tag has it
constexpr double topoEtiqueta = 2;
constexpr double raioEtiqueta = 6;
constexpr double ladoPonto = 7;
constexpr double antesMarca = 8;
constexpr double antesTextoPeso = 8;
constexpr double larguraMinimaPeso = 34;
constexpr double raioSelecao = 6;

// Rows are one height: a title on two lines fits, and the view skips
// measuring every row.
class DelegadoPosicoes final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height counts here: the widths come from the header.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return { 0, TabelaPosicoes::alturaLinha };
    }
    // Left empty because drawRow paints the whole row and never calls the delegate.
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override { }
};

// Used both to measure the widest figures and to paint them, so that column minimums match what is
// drawn.
QFont fonteForte()
{
    return Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
}

// Takes the widget so that the colour is resolved when painting, not when the text is laid out.
QColor corDaTinta(CelulasPosicoes::Tinta tinta, const QWidget& w)
{
    switch (tinta) {
    case CelulasPosicoes::Tinta::primaria:
        return PrimeiroPlano::primario(w);
    case CelulasPosicoes::Tinta::secundaria:
        return PrimeiroPlano::secundario(w);
    case CelulasPosicoes::Tinta::ganho:
        return CarteiraTheme::ganho().em(w);
    case CelulasPosicoes::Tinta::perda:
        return CarteiraTheme::perda().em(w);
    case CelulasPosicoes::Tinta::alerta:
        return CarteiraTheme::alerta().em(w);
    }
    // Reached only by a value outside the enum; with no default case above, a compiler that checks
    // switches can point out a new tint.
    return PrimeiroPlano::primario(w);
}

// The first line of `texto` broken at a word to fit `largura`, and the rest.
std::pair<QString, QString> quebrarEmDuas(const QString& texto, const QFont& fonte, double largura)
{
    // Only the first line is laid out. The rest is returned as one string, and the caller shortens
    // it if it is still too long.
    QTextLayout layout(texto, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QTextLine primeira = layout.createLine();
    // With no line to measure, the whole text counts as the first part.
    if (!primeira.isValid()) {
        layout.endLayout();
        return { texto, QString() };
    }
    // The available width can be 0 in a very narrow column, so at least 1 is given. Word wrap does
    // not split a word: one wider than the column stays whole in the first part, and the caller
    // must limit that part too.
    primeira.setLineWidth(std::max(1.0, largura));
    layout.endLayout();
    // If "Alpha Beta" fits and "Alpha Beta Gamma" does not, the parts are "Alpha Beta" and
    // "Gamma": trimming drops the space at the break.
    const int n = primeira.textLength();
    return { texto.left(n).trimmed(), texto.mid(n).trimmed() };
}

// Either key is enough, whatever else is held. Press and double click both ask here, so two quick
// clicks read the keys alike.
bool modificadorTodos(Qt::KeyboardModifiers m)
{
    // Alt-click is taken for moving windows on several desktops: Ctrl-click
    // does the same.
    return m & (Qt::AltModifier | Qt::ControlModifier);
}

} // namespace

// The laid-out texts of one asset row, kept by ticker and indexed by logical column. Colours are
// not part of it, so a change of selection or theme colour needs no new layout.
struct TabelaPosicoes::DesenhoLinha {
    std::array<TextoCelula, quantidadeColunas> texto;
    std::array<TextoCelula, quantidadeColunas> segunda;
    // The column width each text was laid out for; a different width at paint time makes
    // desenharPosicao lay that column out again.
    std::array<double, quantidadeColunas> largura;
    // Set only once a column has been painted, so columns scrolled out of sight are laid out when
    // they first appear.
    std::array<bool, quantidadeColunas> feito {};
    // The second half of a title broken in two; empty when the cell has a line of its own below
    // the title.
    TextoCelula tituloSegunda;
    TextoCelula etiqueta;
    // Being relative to the cell, it stays right while the table scrolls. It is invalid when the
    // row has no mark.
    QRectF marca; // from the cell's top left

    // No column is ever -1 wide, so a fresh entry matches no real width.
    DesenhoLinha() { largura.fill(-1); }
};

// How much wider than the base design the current font needs the columns to be, measured on one
// sample figure. If the sample with its padding took 108 and the day column's maximum were 90, the
// scale would be 1.2; at 72 the ratio is 0.8, and the result stays at 1 because columns never
// shrink below the design.
double TabelaPosicoes::escalaColunas(const QFont& fonte)
{
    const double largura
        = QFontMetricsF(fonte).horizontalAdvance(QStringLiteral("▼ 12,34%")) + 2 * recuoCelula;
    return std::max(1.0, largura / ColunasPosicoes::de(ColunaPosicao::diaPct).maximo);
}

// The width that keeps the column's widest known figures whole, each measured in the face it is
// painted with.
int TabelaPosicoes::larguraFiguras(ColunaPosicao coluna)
{
    using F = CelulasPosicoes::Figura::Face;
    double largura = 0;
    for (const CelulasPosicoes::Figura& f : CelulasPosicoes::figurasMaisLargas(coluna)) {
        const QFont fonte = f.face == F::forte ? fonteForte() : f.face == F::legenda ? Tipo::legenda() : Tipo::base();
        largura = std::max(largura, TextoLinha::larguraDe(f.texto, fonte));
    }
    // A column with no listed figures sets no floor of its own, and limites then uses the scaled
    // minimum alone.
    if (largura <= 0)
        return 0;
    // The weight's text stands in its box after the bar.
    if (coluna == ColunaPosicao::peso)
        largura = CelulasPosicoes::larguraBarra + antesTextoPeso + std::max(larguraMinimaPeso, largura);
    // Rounded up, since losing a fraction of a pixel would be enough to cut the widest figure.
    return int(std::ceil(largura + 2 * recuoCelula));
}

// Pixel limits of one column, with the minimum winning over the maximum. With a design range of 60
// to 90, a scale of 1.2 and figures 115 wide, the minimum is max(72, 115) = 115 and the maximum
// max(108, 115) = 115, so the column has one fixed width. std::clamp relies on the maximum never
// being below the minimum.
TabelaPosicoes::Limites TabelaPosicoes::limites(ColunaPosicao coluna, double escala)
{
    const DescricaoColuna& d = ColunasPosicoes::de(coluna);
    Limites l;
    l.minimo = std::max(int(std::lround(d.minimo * escala)), larguraFiguras(coluna));
    l.maximo = std::max(int(std::lround(d.maximo * escala)), l.minimo);
    return l;
}

// The order of the steps matters: limits are measured before any layout is applied, and the stored
// layout is applied last, once the header has its sections. The row cache holds at most 256
// entries and drops the least recently used ones.
TabelaPosicoes::TabelaPosicoes(
    CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai)
    : QTreeView(pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes),
      m_modelo(new ModeloPosicoes(this)), m_cabecalho(new CabecalhoTabela(this)), m_desenhos(256)
{
    setObjectName(QStringLiteral("carteira.tabela"));
    setAccessibleName(QStringLiteral("Positions"));
    medirColunas();
    // Setting the model tells the view its selection is empty: that is no
    // choice of the user's, and the window's selection stays.
    m_aplicandoSelecao = true;
    setHeader(m_cabecalho);
    setModel(m_modelo);
    m_aplicandoSelecao = false;
    setItemDelegate(new DelegadoPosicoes(this));
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setAllColumnsShowFocus(true);
    // The page sorts; the titles only report their clicks (turning the
    // view's own sorting off made them unclickable).
    setSortingEnabled(false);
    m_cabecalho->setSectionsClickable(true);
    setAlternatingRowColors(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(false);
    // The card behind shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QString());
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, Qt::transparent);
    setPalette(paleta);

    m_cabecalho->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_cabecalho, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        // The menu is built anew at each request, so its ticks and order follow the header as it
        // stands, and it deletes itself on closing.
        QMenu* menu = criarMenuColunas(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_cabecalho->mapToGlobal(ponto));
    });
    // The section number is the logical index, so it names the same column after the user has
    // moved it.
    connect(m_cabecalho, &QHeaderView::sectionClicked, this,
        [this](int secao) { Q_EMIT colunaClicada(ColunaPosicao(secao)); });
    connect(m_cabecalho, &QHeaderView::sectionResized, this, &TabelaPosicoes::colunaRedimensionada);
    // Moves made by aplicarLayout are passed over: reading the header halfway through would store
    // a mixed order.
    connect(m_cabecalho, &QHeaderView::sectionMoved, this, [this] {
        if (!m_restaurando)
            lerLayoutDoCabecalho();
    });

    // Each start begins the wait again, so the many resize signals of one drag end in a single
    // write.
    m_gravar.setSingleShot(true);
    m_gravar.setInterval(esperaGravarMs);
    connect(&m_gravar, &QTimer::timeout, this, &TabelaPosicoes::gravarLayout);

    connect(m_modelo, &QAbstractItemModel::dataChanged, this, &TabelaPosicoes::tickerMudou);
    // A reset may replace every row, so neither cache can be kept.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        m_desenhos.clear();
        m_subtotais.clear();
    });
    // Cached rows are found by ticker, not by position, and survive a new order; subtotals are
    // found by group number and do not.
    connect(m_modelo, &QAbstractItemModel::layoutChanged, this, [this] { m_subtotais.clear(); });
    // Selection changes made elsewhere in the window arrive here, as do the echoes of the table's
    // own.
    connect(&m_navegacao, &NavegacaoJanela::selecaoMudou, this, &TabelaPosicoes::aplicarSelecao);
    for (QScrollBar* barra : { horizontalScrollBar(), verticalScrollBar() }) {
        // A scroll bar cuts a value to its present range. A kept position that did not fit is
        // therefore tried again each time the range changes.
        connect(barra, &QScrollBar::rangeChanged, this, &TabelaPosicoes::aplicarRolagem);
        // Scrolling by the user gives up the kept position. setValue does not send this signal, so
        // aplicarRolagem does not cancel itself.
        connect(barra, &QScrollBar::actionTriggered, this, [this] { m_rolagem.reset(); });
    }

    // The stored text is kept as read, so that gravarLayout can skip writing the same thing back.
    m_layoutGravado = m_padroes.texto(LayoutColunas::chave()).value_or(QString());
    aplicarLayout(LayoutColunas::ler(m_layoutGravado));
}

TabelaPosicoes::~TabelaPosicoes()
{
    // A resize still waiting is written before the page goes.
    if (m_gravar.isActive())
        gravarLayout();
}

// Takes new groups, order and collapsed state in one step. The groups, context and collapsed set
// are moved out of the entry, so nothing may read them from it after the call to definir.
void TabelaPosicoes::mostrar(Entrada entrada)
{
    m_ordem = entrada.ordem;
    m_filtrando = entrada.filtrando;
    // Only the first sort key gets a chevron. A key that belongs to no column leaves the header
    // without one.
    std::optional<std::pair<int, bool>> chevron;
    if (!m_ordem.isEmpty())
        if (const auto coluna = ColunasPosicoes::porChave(m_ordem.first().chave))
            chevron = std::make_pair(int(*coluna), m_ordem.first().sentido == SentidoOrdem::direta);
    m_cabecalho->definirOrdem(chevron);

    // Replacing the rows empties the view's selection. Without this flag that would reach
    // m_navegacao as if the user had deselected everything.
    m_aplicandoSelecao = true;
    m_modelo->definir(std::move(entrada.grupos), std::move(entrada.contexto), std::move(entrada.recolhidos));
    m_aplicandoSelecao = false;
    // A reset leaves the tree closed, so groups are opened first; aplicarSelecao then scrolls to a
    // row that already has its place.
    aplicarExpansao();
    aplicarSelecao();
}

// Reads the view's selection, not the window's. Rows without an asset add nothing, and tickers
// rather than indexes are returned because indexes do not outlive a model reset.
QSet<QString> TabelaPosicoes::tickersSelecionados() const
{
    QSet<QString> tickers;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (const LinhaAtivo* l = m_modelo->linha(i))
            tickers.insert(l->ticker);
    return tickers;
}

// The model decides which groups are open and the tree follows. Only groups that differ are
// touched, which spares needless layout work.
void TabelaPosicoes::aplicarExpansao()
{
    for (int g = 0; g < m_modelo->rowCount(); ++g) {
        const QModelIndex i = m_modelo->index(g, 0);
        const bool aberto = !m_modelo->recolhido(g);
        if (isExpanded(i) != aberto)
            setExpanded(i, aberto);
    }
}

// Brings the view to the window's selection. Tickers with no row here stay selected in the window:
// with A and B selected and only A shown, the view marks A and m_navegacao keeps both.
void TabelaPosicoes::aplicarSelecao()
{
    const QSet<QString>& alvo = m_navegacao.selecao();
    // Ends the round trip of a user's click, when view and window already agree. It also leaves
    // the current row and the scroll position alone in that case.
    if (alvo == tickersSelecionados())
        return;
    QItemSelection selecao;
    for (const QString& t : alvo) {
        const QModelIndex i = m_modelo->indiceDe(t);
        // The range spans all columns because selectedRows reports only rows that are selected in
        // full.
        if (i.isValid())
            selecao.select(i, i.siblingAtColumn(quantidadeColunas - 1));
    }
    m_aplicandoSelecao = true;
    selectionModel()->select(selecao, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (const std::optional<QString> primeiro = m_navegacao.tickerSelecionado()) {
        const QModelIndex i = m_modelo->indiceDe(*primeiro);
        if (i.isValid()) {
            // NoUpdate moves the keyboard's current row without changing the selection just made.
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            scrollTo(i);
        }
    }
    m_aplicandoSelecao = false;
}

// While a restored position is still waiting, that position is the answer: the bars may still
// stand elsewhere, and saving their values would lose it.
QPoint TabelaPosicoes::rolagem() const
{
    return m_rolagem.value_or(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// On a visible table the position is applied once and forgotten; otherwise it is kept until the
// Show event.
void TabelaPosicoes::restaurarRolagem(QPoint rolagem)
{
    m_rolagem = rolagem;
    aplicarRolagem();
    if (isVisible())
        m_rolagem.reset();
}

void TabelaPosicoes::aplicarRolagem()
{
    // Kept until the view has shown: showing brings the current row into
    // sight, and the position is taken again after that.
    if (!m_rolagem)
        return;
    horizontalScrollBar()->setValue(m_rolagem->x());
    verticalScrollBar()->setValue(m_rolagem->y());
}

void TabelaPosicoes::selectionChanged(const QItemSelection& selecionados, const QItemSelection& desmarcados)
{
    QTreeView::selectionChanged(selecionados, desmarcados);
    // Every change not made by this class's own code counts as the user's choice and replaces the
    // window's selection.
    if (!m_aplicandoSelecao)
        m_navegacao.definirSelecao(tickersSelecionados());
}

// Drops only what the changed rows made stale. A group row clears the subtotals, which are rebuilt
// together at the next paint; asset rows lose their own cached texts and no others.
void TabelaPosicoes::tickerMudou(const QModelIndex& topo, const QModelIndex& fim)
{
    if (m_modelo->ehGrupo(topo)) {
        m_subtotais.clear();
        return;
    }
    const QModelIndex pai = topo.parent();
    for (int r = topo.row(); r <= fim.row(); ++r)
        if (const LinhaAtivo* l = m_modelo->linha(m_modelo->index(r, 0, pai)))
            m_desenhos.remove(l->ticker);
}

// Column layout.

void TabelaPosicoes::aplicarLayout(const LayoutColunas& layout)
{
    // Resizing and moving sections sends signals that would read the header back into m_layout.
    // That must not happen midway, least of all when changeEvent passes m_layout itself as the
    // argument.
    m_restaurando = true;
    for (int c = 0; c < quantidadeColunas; ++c) {
        const LayoutColunas::Coluna& col = layout.colunas[size_t(c)];
        m_cabecalho->setSectionHidden(c, !col.visivel);
        // A hidden section takes the size too, and keeps it for when it is shown.
        m_cabecalho->resizeSection(c, larguraEmPixels(ColunaPosicao(c), col.largura));
    }
    // Places columns from left to right, so those before v are already final and a move never
    // disturbs them. From A B C to C A B, C moves from 2 to 0 in the first pass and the other two
    // passes find nothing to do.
    for (int v = 0; v < quantidadeColunas; ++v) {
        const int logica = int(layout.ordem[size_t(v)]);
        const int atual = m_cabecalho->visualIndex(logica);
        if (atual != v)
            m_cabecalho->moveSection(atual, v);
    }
    m_layout = layout;
    m_restaurando = false;
}

// Must run before any call to larguraEmPixels, and again when the font changes.
void TabelaPosicoes::medirColunas()
{
    m_escala = escalaColunas(Tipo::base());
    for (int c = 0; c < quantidadeColunas; ++c)
        m_limites[size_t(c)] = limites(ColunaPosicao(c), m_escala);
}

// Stored widths are in design units, free of the font. With a scale of 1.2 and limits of 72 to
// 144, a stored 100 becomes 120 pixels and a stored 130 comes to 156 and is held at 144.
int TabelaPosicoes::larguraEmPixels(ColunaPosicao coluna, int largura) const
{
    const Limites& l = m_limites[size_t(coluna)];
    return std::clamp(int(std::lround(largura * m_escala)), l.minimo, l.maximo);
}

void TabelaPosicoes::lerLayoutDoCabecalho()
{
    // Starts from the present layout so that a hidden column keeps its last width.
    LayoutColunas l = m_layout;
    for (int c = 0; c < quantidadeColunas; ++c) {
        l.colunas[size_t(c)].visivel = !m_cabecalho->isSectionHidden(c);
        if (!m_cabecalho->isSectionHidden(c)) {
            const DescricaoColuna& d = ColunasPosicoes::de(c);
            // The inverse of larguraEmPixels, held to the design limits: 120 pixels at a scale of
            // 1.2 are stored as 100. As the scale is at least 1, rounding to pixels and back
            // returns the same width unless a limit has cut it.
            l.colunas[size_t(c)].largura
                = std::clamp(int(std::lround(m_cabecalho->sectionSize(c) / m_escala)), d.minimo, d.maximo);
        }
        // Stored the other way round from the header's question: the index is the place on screen,
        // the value the column standing there.
        l.ordem[size_t(m_cabecalho->visualIndex(c))] = ColunaPosicao(c);
    }
    // Signals that change nothing worth storing do not start the timer.
    if (l == m_layout)
        return;
    m_layout = l;
    m_gravar.start();
}

void TabelaPosicoes::gravarLayout()
{
    // Also called directly, by the destructor and by definirColunaVisivel, so a timer still
    // running is stopped lest it fire a second time for the same change.
    m_gravar.stop();
    const QString json = m_layout.json();
    if (json == m_layoutGravado)
        return;
    m_layoutGravado = json;
    m_padroes.definirTexto(LayoutColunas::chave(), json);
}

void TabelaPosicoes::colunaRedimensionada(int secao, int, int depois)
{
    // Code that sets widths reads or stores the layout itself, and a hidden column has no width to
    // learn from.
    if (m_restaurando || m_cabecalho->isSectionHidden(secao))
        return;
    // The header has one limit for all columns: each column's own are kept here.
    const Limites& l = m_limites[size_t(secao)];
    // With limits of 72 to 144, a drag to 200 is pulled back to 144 while the mouse is still
    // moving.
    const int preso = std::clamp(depois, l.minimo, l.maximo);
    if (preso != depois) {
        // resizeSection sends this same signal again; the flag makes that inner call return at
        // once.
        m_restaurando = true;
        m_cabecalho->resizeSection(secao, preso);
        m_restaurando = false;
    }
    lerLayoutDoCabecalho();
}

// Shows or hides one column and stores the change at once, since it is a single deliberate act and
// not a drag.
void TabelaPosicoes::definirColunaVisivel(ColunaPosicao coluna, bool visivel)
{
    const DescricaoColuna& d = ColunasPosicoes::de(coluna);
    // A column that may not be hidden can still be shown, should a stored layout have hidden it.
    if (!d.ocultavel && !visivel)
        return;
    const int c = int(coluna);
    if (m_cabecalho->isSectionHidden(c) == !visivel)
        return;
    m_restaurando = true;
    m_cabecalho->setSectionHidden(c, !visivel);
    // The width comes from the stored layout, turned into pixels with the present scale.
    if (visivel)
        m_cabecalho->resizeSection(c, larguraEmPixels(coluna, m_layout.colunas[size_t(c)].largura));
    m_restaurando = false;
    // This first brings m_layout up to date and starts the timer; gravarLayout then writes and
    // stops it.
    lerLayoutDoCabecalho();
    gravarLayout();
}

QMenu* TabelaPosicoes::criarMenuColunas(QWidget* pai)
{
    auto* menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("carteira.tabela.colunas"));
    // The entries follow the columns' order on screen, hidden ones included in their places.
    for (int v = 0; v < quantidadeColunas; ++v) {
        const DescricaoColuna& d = ColunasPosicoes::de(int(m_layout.ordem[size_t(v)]));
        QAction* a = menu->addAction(d.titulo);
        a->setObjectName(QStringLiteral("carteira.tabela.coluna.") + d.id);
        a->setCheckable(true);
        // Set before the signal is connected, so that ticking the entry here does not call
        // definirColunaVisivel.
        a->setChecked(!m_cabecalho->isSectionHidden(int(d.coluna)));
        a->setEnabled(d.ocultavel);
        const ColunaPosicao coluna = d.coluna;
        connect(a, &QAction::toggled, this,
            [this, coluna](bool ligado) { definirColunaVisivel(coluna, ligado); });
    }
    return menu;
}

// Commands.

QSet<QString> TabelaPosicoes::alvo(const QModelIndex& indice) const
{
    const LinhaAtivo* l = m_modelo->linha(indice);
    if (!l)
        return {};
    // A click on a selected row means the whole selection, and on another row that row alone,
    // without selecting it. With A and B selected, B gives both and C gives only C. Where there is
    // no asset the set is empty.
    const QSet<QString>& selecao = m_navegacao.selecao();
    if (selecao.contains(l->ticker))
        return selecao;
    return { l->ticker };
}

// Returns null when there is nothing to offer, so callers must check before showing it. The caller
// also decides when the menu is deleted.
QMenu* TabelaPosicoes::criarMenu(const QSet<QString>& tickers, QWidget* pai)
{
    const QList<ComandosTabela::ItemMenu> itens
        = ComandosTabela::menu(tickers, [this](const QString& t) { return m_store.ativo(t); });
    if (itens.isEmpty())
        return nullptr;
    auto* menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("carteira.tabela.menu"));
    for (const ComandosTabela::ItemMenu& item : itens) {
        // An item without an action stands for a separator.
        if (!item.acao) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(item.texto);
        const ComandosTabela::Acao acao = *item.acao;
        // The action and the tickers are copied into the connection, so the command acts on the
        // rows the menu was opened for even if the selection changes meanwhile.
        connect(a, &QAction::triggered, this, [this, acao, tickers] { executar(acao, tickers); });
    }
    return menu;
}

void TabelaPosicoes::executar(ComandosTabela::Acao acao, const QSet<QString>& tickers)
{
    using ComandosTabela::Acao;
    // Null when there are no tickers or more than one. Every action except copiar works with this
    // single value instead of the set.
    const QString unico = tickers.size() == 1 ? *tickers.cbegin() : QString();
    switch (acao) {
    case Acao::comprar:
        m_navegacao.definirFolha(Folha::registrar(unico, Movimento::Tipo::compra));
        return;
    case Acao::vender:
        m_navegacao.definirFolha(Folha::registrar(unico, Movimento::Tipo::venda));
        return;
    case Acao::editar:
        m_navegacao.definirFolha(Folha::editarAtivo(unico));
        return;
    case Acao::mostrarInspector:
        // The selection is set before the signal, so whoever answers it already finds the asset
        // chosen.
        m_navegacao.definirSelecao({ unico });
        Q_EMIT m_navegacao.inspectorPedido();
        return;
    case Acao::copiar: {
        // The menu's copy always writes at least the header line.
        const QList<LinhaAtivo> linhas = ComandosTabela::linhasCopia(m_modelo->grupos(), tickers);
        QApplication::clipboard()->setText(Posicoes::textoTabulado(linhas, Privacidade::ativo()));
        return;
    }
    case Acao::remover:
        m_navegacao.definirRemovendo(unico);
        return;
    }
}

// The keyboard's copy: with no rows to copy it leaves the clipboard as it was and returns false.
bool TabelaPosicoes::copiarSelecao()
{
    const QList<LinhaAtivo> linhas = ComandosTabela::linhasCopia(m_modelo->grupos(), m_navegacao.selecao());
    if (linhas.isEmpty())
        return false;
    QApplication::clipboard()->setText(Posicoes::textoTabulado(linhas, Privacidade::ativo()));
    return true;
}

// Shared by double click and Return. With an empty set nothing is chosen, but the inspector is
// still asked for.
void TabelaPosicoes::acaoPrincipal(const QSet<QString>& tickers)
{
    if (!tickers.isEmpty()) {
        // The row under the cursor when it is one of them, else the first.
        const LinhaAtivo* atual = m_modelo->linha(currentIndex());
        QString escolhido = atual && tickers.contains(atual->ticker) ? atual->ticker : QString();
        // Null marks that the current row was not among the tickers. A QSet has no fixed order, so
        // the tickers are sorted to make the choice repeatable: from B and A, A is always taken.
        if (escolhido.isNull()) {
            QStringList ordenados(tickers.cbegin(), tickers.cend());
            std::sort(ordenados.begin(), ordenados.end());
            escolhido = ordenados.first();
        }
        m_navegacao.definirTickerSelecionado(escolhido);
    }
    Q_EMIT m_navegacao.inspectorPedido();
}

// Only stores the new collapsed set and announces it. Neither the model nor the tree changes here:
// they take the new state from the next mostrar, so the listener to recolhidosMudaram has to lead
// there.
void TabelaPosicoes::alternarGrupo(int grupo, bool todos)
{
    // Also covers -1, the row of an invalid index.
    if (grupo < 0 || grupo >= m_modelo->grupos().size())
        return;
    QStringList mostradas;
    for (const GrupoClasse& g : m_modelo->grupos())
        mostradas.append(g.classe);
    const QString atual = m_padroes.texto(GruposRecolhidos::chave()).value_or(QString());
    const QString novo = ComandosTabela::alternarGrupos(
        m_modelo->grupos()[grupo].classe, todos, m_modelo->recolhido(grupo), mostradas, atual);
    m_padroes.definirTexto(GruposRecolhidos::chave(), novo);
    Q_EMIT recolhidosMudaram();
}

// Events.

void TabelaPosicoes::mousePressEvent(QMouseEvent* evento)
{
    const QModelIndex i = indexAt(evento->position().toPoint());
    if (m_modelo->ehGrupo(i)) {
        // A subtotal row is a button: it never takes part in the selection.
        setFocus(Qt::MouseFocusReason);
        if (evento->button() == Qt::LeftButton)
            alternarGrupo(i.row(), modificadorTodos(evento->modifiers()));
        evento->accept();
        return;
    }
    QTreeView::mousePressEvent(evento);
}

void TabelaPosicoes::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const QModelIndex i = indexAt(evento->position().toPoint());
    if (m_modelo->ehGrupo(i)) {
        // The second click of a double click is one more click on the button.
        if (evento->button() == Qt::LeftButton)
            alternarGrupo(i.row(), modificadorTodos(evento->modifiers()));
        evento->accept();
        return;
    }
    // Acts on the clicked row alone, even when several are selected. Other buttons fall through to
    // the base class.
    if (const LinhaAtivo* l = m_modelo->linha(i); l && evento->button() == Qt::LeftButton) {
        acaoPrincipal({ l->ticker });
        evento->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(evento);
}

bool TabelaPosicoes::event(QEvent* evento)
{
    // Accepting this event makes Qt send the key to the table as an ordinary press instead of
    // running a matching shortcut.
    if (evento->type() == QEvent::ShortcutOverride) {
        // The table's own keys win over the window's shortcuts while it has focus.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        // True when nothing but Shift or the keypad flag is held, so Left and Shift+Left are
        // claimed while Ctrl+Left stays with the window.
        const bool simples = !(tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
        if (tecla->matches(QKeySequence::Copy)
            || (simples
                && (k == Qt::Key_Escape || k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter
                    || k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Left
                    || k == Qt::Key_Right))) {
            evento->accept();
            return true;
        }
    }
    const bool tratado = QTreeView::event(evento);
    // The kept position is applied one last time, after the base class has handled the event, and
    // then dropped, so later range changes no longer pull the view back to it.
    if (evento->type() == QEvent::Show && m_rolagem) {
        aplicarRolagem();
        m_rolagem.reset();
    }
    return tratado;
}

void TabelaPosicoes::keyPressEvent(QKeyEvent* evento)
{
    const int k = evento->key();
    // Keys on the number pad carry a flag of their own; without this, its Enter would not count as
    // unmodified.
    const Qt::KeyboardModifiers m = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->matches(QKeySequence::Copy)) {
        copiarSelecao();
        evento->accept();
        return;
    }
    // Shift is let in for F10 alone. Other combinations, such as Shift with an arrow, go on to the
    // base class, which extends the selection.
    if (m == Qt::NoModifier || (m == Qt::ShiftModifier && k == Qt::Key_F10)) {
        switch (k) {
        case Qt::Key_Escape:
            m_navegacao.definirSelecao({});
            evento->accept();
            return;
        case Qt::Key_Space:
            // Shows or hides the inspector; the selection stays.
            Q_EMIT m_navegacao.alternarInspectorPedido();
            evento->accept();
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Removal is asked for only with exactly one asset selected. With none or several the
            // key is still consumed and does nothing.
            if (m_navegacao.selecao().size() == 1)
                m_navegacao.definirRemovendo(*m_navegacao.selecao().cbegin());
            evento->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_modelo->ehGrupo(currentIndex()))
                alternarGrupo(currentIndex().row(), false);
            else
                acaoPrincipal(m_navegacao.selecao());
            evento->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // Collapse or open the group of the current row, as its subtotal
            // row does; while filtering every group shows its rows anyway.
            const int g = m_modelo->grupoDe(currentIndex());
            const bool fechar = k == Qt::Key_Left;
            // Left on a group already collapsed, or Right on an open one, would otherwise toggle
            // it the wrong way, since alternarGrupo only flips the state.
            if (!m_filtrando && g >= 0 && m_modelo->recolhido(g) != fechar) {
                // The current row is about to disappear, so the cursor first moves to the group's
                // subtotal row. NoUpdate leaves the selection as it was.
                if (fechar && !m_modelo->ehGrupo(currentIndex()))
                    selectionModel()->setCurrentIndex(m_modelo->index(g, 0), QItemSelectionModel::NoUpdate);
                alternarGrupo(g, false);
            }
            evento->accept();
            return;
        }
        case Qt::Key_Menu:
        case Qt::Key_F10: {
            const QSet<QString> tickers = m_navegacao.selecao();
            if (QMenu* menu = criarMenu(tickers, this)) {
                menu->setAttribute(Qt::WA_DeleteOnClose);
                QRect r = visualRect(currentIndex());
                // With no current row, or one not laid out, the menu opens near the table's top
                // left corner.
                if (!r.isValid())
                    r = QRect(0, 0, 1, 1);
                menu->popup(viewport()->mapToGlobal(r.bottomLeft()));
            }
            evento->accept();
            return;
        }
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(evento);
}

void TabelaPosicoes::contextMenuEvent(QContextMenuEvent* evento)
{
    QSet<QString> tickers;
    QPoint ponto = evento->pos();
    // The mouse names the row under it; a menu asked for by other means works on the selection and
    // opens below the current row.
    if (evento->reason() == QContextMenuEvent::Mouse) {
        tickers = alvo(indexAt(viewport()->mapFrom(this, evento->pos())));
    } else {
        tickers = m_navegacao.selecao();
        ponto = viewport()->mapTo(this, visualRect(currentIndex()).bottomLeft());
    }
    QMenu* menu = criarMenu(tickers, this);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(ponto));
    evento->accept();
}

// Lets the base class choose the target and corrects it only when that is a subtotal row. With
// rows G1, A, G2, B, Down from A lands on G2 and goes on to B; Up from A lands on G1, finds
// nothing above and turns back to A.
QModelIndex TabelaPosicoes::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex i = QTreeView::moveCursor(acao, modificadores);
    if (!m_modelo->ehGrupo(i))
        return i;
    // Subtotal rows are passed over: on to the next position the same way,
    // or back the other way at either end.
    const bool descer = acao == MoveDown || acao == MoveNext || acao == MovePageDown || acao == MoveHome;
    // Walks over visible rows only, so several collapsed groups in a row are crossed in one go.
    const auto seguir = [this, i](bool paraBaixo) {
        QModelIndex j = i;
        while (j.isValid() && m_modelo->ehGrupo(j))
            j = paraBaixo ? indexBelow(j) : indexAbove(j);
        return j;
    };
    QModelIndex j = seguir(descer);
    if (!j.isValid())
        j = seguir(!descer);
    // When every group is collapsed there is no asset row either way, and the cursor stays where
    // it is.
    return j.isValid() ? j : currentIndex();
}

bool TabelaPosicoes::viewportEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        const QModelIndex i = indexAt(ajuda->pos());
        QString texto;
        if (m_modelo->ehGrupo(i)) {
            texto = m_modelo->subtotal(i.row()).ajuda;
        } else if (const LinhaAtivo* l = m_modelo->linha(i);
                   l && ColunaPosicao(i.column()) == ColunaPosicao::ativo) {
            const CelulasPosicoes::Celula& c
                = m_modelo->celula(m_modelo->grupoDe(i), i.row(), ColunaPosicao::ativo);
            const QRect celula = visualRect(i);
            const QRectF marca = quadroMarca(i).translated(celula.topLeft());
            // The mark's area is widened by 2 at the sides and 4 above and below, so a dot 7 wide
            // and 7 high answers within 11 by 15. Elsewhere in the cell the full title is shown.
            texto = marca.isValid() && marca.adjusted(-2, -4, 2, 4).contains(ajuda->pos()) ? c.ajudaMarca
                                                                                           : c.texto;
        } else if (m_modelo->linha(i)) {
            // A figure too wide for a column narrowed by hand says itself whole.
            const DesenhoLinha& d = desenhoDe(i);
            const size_t c = size_t(i.column());
            const std::array<const TextoCelula*, 2> linhas { &d.texto[c], &d.segunda[c] };
            // The visible text differs from the full one only when it was shortened. If either
            // line was, both are shown whole.
            if (std::any_of(linhas.begin(), linhas.end(),
                    [](const TextoCelula* t) { return t->visivel() != t->texto(); })) {
                QStringList inteiras;
                for (const TextoCelula* t : linhas)
                    if (!t->texto().isEmpty())
                        inteiras << t->texto();
                texto = inteiras.join(u'\n');
            }
        }
        if (texto.isEmpty()) {
            QToolTip::hideText();
            evento->ignore();
        } else {
            // Given the cell's rectangle, Qt hides the tip as soon as the mouse leaves that cell.
            QToolTip::showText(ajuda->globalPos(), texto, viewport(), visualRect(i));
        }
        return true;
    }
    return QTreeView::viewportEvent(evento);
}

void TabelaPosicoes::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange) {
        // Cached texts were laid out with the old fonts, and an unchanged column width would not
        // make them be redone.
        m_desenhos.clear();
        m_subtotais.clear();
        const double antes = m_escala;
        medirColunas();
        // Pixel widths are worked out again from the stored design widths, not from the present
        // pixels, so rounding does not build up over repeated font changes.
        if (m_escala != antes)
            aplicarLayout(m_layout);
    }
    QTreeView::changeEvent(evento);
}

// Painting.

TabelaPosicoes::DesenhoLinha& TabelaPosicoes::desenhoDe(const QModelIndex& indice) const
{
    // The index must belong to an asset row: the result is used without a check.
    const LinhaAtivo* l = m_modelo->linha(indice);
    if (DesenhoLinha* d = m_desenhos.object(l->ticker))
        return *d;
    // A new entry is empty and desenharPosicao fills it. The cache owns it and may delete it at a
    // later insertion, so the returned reference must not be kept beyond the current use.
    auto* d = new DesenhoLinha;
    m_desenhos.insert(l->ticker, d);
    return *d;
}

void TabelaPosicoes::drawRow(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    // The row covers the full width of the viewport, not just its columns, so backgrounds and
    // cards reach both edges however the columns are scrolled.
    const QRect linha(0, opcao.rect.top(), viewport()->width(), opcao.rect.height());
    if (m_modelo->ehGrupo(indice))
        desenharGrupo(*p, linha, indice);
    else
        desenharPosicao(*p, linha, indice);
}

void TabelaPosicoes::desenharGrupo(QPainter& p, const QRect& linha, const QModelIndex& indice) const
{
    // The list is built whole on first need. Clearing it is how other methods ask for new
    // subtotals; a size that matches is taken as up to date.
    if (m_subtotais.size() != m_modelo->grupos().size()) {
        m_subtotais.clear();
        for (int g = 0; g < m_modelo->grupos().size(); ++g)
            m_subtotais.append(SubtotalGrupo(m_modelo->subtotal(g), m_modelo->grupos()[g].classe));
    }
    const int g = indice.row();
    // The card stays at the left edge while the columns scroll sideways.
    const bool recolhido = !isExpanded(indice);
    m_subtotais[g].desenhar(p, QRectF(linha), recolhido, *this);
    if (DovaButtonStyle::focoVisivel(*this) && currentIndex().isValid() && m_modelo->ehGrupo(currentIndex())
        && currentIndex().row() == g) {
        // A pen 2 wide spreads 1 to each side of its path, so the ring is drawn 1 inside the card
        // and with a radius 1 smaller, and ends flush with the card's edge.
        const SubtotalGrupo::Geometria geo
            = SubtotalGrupo::geometria(QRectF(linha), m_subtotais[g].medidas(), 0);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(
            geo.cartao.adjusted(1, 1, -1, -1), SubtotalGrupo::raio - 1, SubtotalGrupo::raio - 1);
        p.restore();
    }
}

QRectF TabelaPosicoes::quadroMarca(const QModelIndex& indice) const
{
    if (m_modelo->linha(indice) == nullptr)
        return {};
    // Only looks in the cache and never adds to it, so a row not painted yet has no mark to point
    // at.
    const DesenhoLinha* d = m_desenhos.object(m_modelo->linha(indice)->ticker);
    return d ? d->marca : QRectF();
}

void TabelaPosicoes::desenharPosicao(QPainter& p, const QRect& linha, const QModelIndex& indice) const
{
    const int g = m_modelo->grupoDe(indice);
    const int r = indice.row();
    const LinhaAtivo& dados = *m_modelo->linha(indice);
    DesenhoLinha& d = desenhoDe(indice);
    const QWidget& w = *this;

    // A selected row gets the tint and no ring. The ring shows the current row only when it is
    // unselected; row numbers repeat from group to group, so the internal id is compared as well.
    const bool selecionada = selectionModel()->isSelected(indice);
    if (selecionada) {
        // The theme's tint, whether or not the window is active.
        FormaPronta::arredondado(
            p, QPointF(linha.topLeft()), QSizeF(linha.size()), raioSelecao, CarteiraTheme::selecao().em(w));
    } else if (DovaButtonStyle::focoVisivel(*this) && currentIndex().row() == r
        && currentIndex().internalId() == indice.internalId()) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(linha).adjusted(1, 1, -1, -1), raioSelecao, raioSelecao);
        p.restore();
    }

    const QFont base = Tipo::base();
    const QFont forte = fonteForte();
    const QFont legenda = Tipo::legenda();
    const double alto = linha.height();
    const double topo = linha.top();

    for (int v = 0; v < quantidadeColunas; ++v) {
        // v is the place on screen and c the column's fixed number, which the model and the cached
        // arrays use.
        const int c = m_cabecalho->logicalIndex(v);
        if (m_cabecalho->isSectionHidden(c))
            continue;
        const double x = columnViewportPosition(c);
        const double largura = columnWidth(c);
        // Columns outside the viewport are neither drawn nor laid out, and their cached state is
        // left as it was.
        if (largura <= 0 || x > linha.right() || x + largura < linha.left())
            continue;
        const ColunaPosicao coluna = ColunaPosicao(c);
        const CelulasPosicoes::Celula& cel = m_modelo->celula(g, r, coluna);
        const double util = std::max(0.0, largura - 2 * recuoCelula);
        const double esquerda = x + recuoCelula;
        TextoCelula& t = d.texto[size_t(c)];
        TextoCelula& s = d.segunda[size_t(c)];
        // Laying text out is the costly part, so it is repeated only for a new entry or a changed
        // width. Scrolling and selecting reuse what is there.
        const bool refazer = !d.feito[size_t(c)] || d.largura[size_t(c)] != largura;

        p.save();
        // Keeps a mark or a figure wider than its column from running into the next one.
        p.setClipRect(QRectF(x, topo, largura, alto));
        switch (coluna) {
        case ColunaPosicao::ativo: {
            if (refazer) {
                // The mark's width is found first, because the title gets only what is left over.
                double marca = 0;
                if (cel.marca == CelulasPosicoes::Marca::encerrado
                    || cel.marca == CelulasPosicoes::Marca::revisar) {
                    d.etiqueta.definir(cel.etiqueta, Tipo::mini());
                    marca = d.etiqueta.larguraNatural() + 2 * ladoEtiqueta;
                } else if (cel.marca != CelulasPosicoes::Marca::nenhuma) {
                    marca = ladoPonto;
                }
                // With 180 usable, a dot leaves 180 - (7 + 8) = 165 for the text, and a tag whose
                // text is 40 wide leaves 180 - (52 + 8) = 120.
                const double espaco = std::max(0.0, util - (marca > 0 ? marca + antesMarca : 0));
                // Cleared each time, since a narrower column may have broken the title in two
                // before.
                d.tituloSegunda.definir(QString(), forte);
                t.definir(cel.texto, forte);
                // A cell with a second line of its own keeps the title on one line; only without
                // it may a long title take two.
                if (!cel.segunda.isEmpty()) {
                    s.definir(cel.segunda, legenda);
                    s.limitar(espaco);
                    t.limitar(espaco);
                } else {
                    s.definir(QString(), legenda);
                    if (t.larguraNatural() > espaco) {
                        const auto [um, dois] = quebrarEmDuas(cel.texto, forte, espaco);
                        t.definir(um, forte);
                        d.tituloSegunda.definir(dois, forte);
                        d.tituloSegunda.limitar(espaco);
                    }
                    // Needed after breaking as well, for a first word that is by itself wider than
                    // the space.
                    t.limitar(espaco);
                }
                const double texto = std::max({ t.largura(), s.largura(), d.tituloSegunda.largura() });
                // The mark follows the widest of the lines, so it does not overlap the longer one
                // when their lengths differ.
                const double xm = recuoCelula + texto + antesMarca;
                if (cel.marca == CelulasPosicoes::Marca::encerrado
                    || cel.marca == CelulasPosicoes::Marca::revisar)
                    d.marca = QRectF(xm, (alto - d.etiqueta.altura() - 2 * topoEtiqueta) / 2, marca,
                        d.etiqueta.altura() + 2 * topoEtiqueta);
                else if (cel.marca != CelulasPosicoes::Marca::nenhuma)
                    d.marca = QRectF(xm, (alto - ladoPonto) / 2, ladoPonto, ladoPonto);
                else
                    d.marca = QRectF();
            }
            const QColor primaria = PrimeiroPlano::primario(w);
            const bool duas = !d.tituloSegunda.texto().isEmpty();
            const bool sub = !s.texto().isEmpty();
            const double h = t.altura() + (sub ? 1 + s.altura() : 0) + (duas ? d.tituloSegunda.altura() : 0);
            double y = topo + (alto - h) / 2;
            t.desenhar(p, QPointF(esquerda, y), primaria);
            y += t.altura();
            if (duas)
                d.tituloSegunda.desenhar(p, QPointF(esquerda, y), primaria);
            if (sub)
                s.desenhar(p, QPointF(esquerda, y + 1), PrimeiroPlano::secundario(w));
            if (d.marca.isValid()) {
                const QRectF m = d.marca.translated(x, topo);
                if (cel.marca == CelulasPosicoes::Marca::encerrado
                    || cel.marca == CelulasPosicoes::Marca::revisar) {
                    const QColor cor = cel.marca == CelulasPosicoes::Marca::encerrado
                        ? PrimeiroPlano::secundario(w)
                        : CarteiraTheme::alerta().em(w);
                    // The tag's background is its text colour at 14% opacity, so both change
                    // together.
                    FormaPronta::arredondado(
                        p, m.topLeft(), m.size(), raioEtiqueta, PrimeiroPlano::comOpacidade(cor, 0.14));
                    d.etiqueta.desenhar(p, QPointF(m.left() + ladoEtiqueta, m.top() + topoEtiqueta), cor);
                } else {
                    PontoSinal::desenhar(p, m.topLeft(), ladoPonto,
                        cel.marca == CelulasPosicoes::Marca::sinalAlto, PontoSinal::cor().em(w));
                }
            }
            break;
        }
        case ColunaPosicao::peso: {
            if (refazer)
                t.definir(cel.texto, base);
            const double yBarra = topo + (alto - CelulasPosicoes::alturaBarra) / 2;
            const QSizeF trilha(CelulasPosicoes::larguraBarra, CelulasPosicoes::alturaBarra);
            FormaPronta::arredondado(
                p, QPointF(esquerda, yBarra), trilha, trilha.height() / 2, CarteiraTheme::controle().em(w));
            FormaPronta::arredondado(p, QPointF(esquerda, yBarra), QSizeF(cel.barra, trilha.height()),
                trilha.height() / 2, CarteiraTheme::corDaClasse(dados.classe));
            // The text is aligned right in a box at least 34 wide, so shorter weights line up down
            // the column: one 28 wide starts 6 into the box. A wider text widens its own box.
            const double caixa = std::max(larguraMinimaPeso, t.larguraNatural());
            const double xt = esquerda + CelulasPosicoes::larguraBarra + antesTextoPeso + caixa - t.largura();
            t.desenhar(p, QPointF(xt, topo + (alto - t.altura()) / 2), corDaTinta(cel.tinta, w));
            break;
        }
        case ColunaPosicao::resultado: {
            if (refazer) {
                t.definir(cel.texto, forte);
                t.limitar(util);
                s.definir(cel.segunda, legenda);
                s.limitar(util);
            }
            const QColor cor = corDaTinta(cel.tinta, w);
            const double h = t.altura() + 1 + s.altura();
            const double y = topo + (alto - h) / 2;
            // Both lines are measured from the same right edge, so they stay aligned though their
            // fonts and lengths differ.
            const double direita = x + largura - recuoCelula;
            t.desenhar(p, QPointF(direita - t.largura(), y), cor);
            s.desenhar(p, QPointF(direita - s.largura(), y + t.altura() + 1), cor);
            break;
        }
        default: {
            if (refazer) {
                t.definir(cel.texto, cel.semibold ? forte : base);
                t.limitar(util);
            }
            const double y = topo + (alto - t.altura()) / 2;
            // Placed by the width left after shortening, so a cut figure also ends at the column's
            // padding.
            const double xt
                = ColunasPosicoes::de(coluna).aDireita ? x + largura - recuoCelula - t.largura() : esquerda;
            t.desenhar(p, QPointF(xt, y), corDaTinta(cel.tinta, w));
            break;
        }
        }
        p.restore();
        // Recorded after the column is done; refazer reads both values at the next paint.
        d.feito[size_t(c)] = true;
        d.largura[size_t(c)] = largura;
    }
}
