/*
 * Builds the toolbar's items once, in the order they appear, and afterwards only adjusts them.
 * `aplicar` turns a state into enabled flags through `habilitados`, and `definirTitulo` changes
 * the two text lines and the room they reserve. Two fixed spacers get their widths in
 * `acompanharColunas`, which runs when the column split reports a change, so the items stay in
 * line with the columns below. A palette change sets the subtitle's colour again, while the
 * background is painted from the theme each time.
 */
#include "Janela/BarraFerramentasJanela.h"

#include "Janela/DivisaoJanela.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Only the text for a tooltip, written the way the platform writes shortcuts; it registers no
// shortcut.
QString atalho(QKeyCombination tecla)
{
    return QKeySequence(tecla).toString(QKeySequence::NativeText);
}

// An invisible gap. The flexible kind takes the free width and pushes what follows to the trailing
// end; the other waits for a width from `acompanharColunas`. Mouse events pass through to the
// toolbar.
QWidget* espaco(QWidget* pai, bool flexivel)
{
    auto* w = new QWidget(pai);
    w->setSizePolicy(flexivel ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
    w->setFixedHeight(1);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

} // namespace

CampoBusca::CampoBusca(QWidget* pai) : QLineEdit(pai)
{
    setObjectName(BarraFerramentasJanela::idBusca());
    setClearButtonEnabled(true);
    setPlaceholderText(textoIndicativo(Pagina::resumo));
    // The field may shrink to this when room is short; `sizeHint` asks for 280 to 340.
    setMinimumWidth(140);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    addAction(DovaSymbol::iconeDaPaleta(QStringLiteral("magnifyingglass"), QPalette::PlaceholderText),
        QLineEdit::LeadingPosition);
    setAccessibleName(QStringLiteral("Search"));
    // Qt's clear button has no name of its own for a screen reader.
    for (QToolButton* botao : findChildren<QToolButton*>())
        botao->setAccessibleName(QStringLiteral("Clear"));
}

QSize CampoBusca::sizeHint() const
{
    // 280 points, or wider where the desktop's font would cut the longest
    // placeholder short (the leading symbol and the clear button take their
    // room at both ends); one width for every page, so the field holds still.
    const int indicativo = fontMetrics().horizontalAdvance(textoIndicativo(Pagina::carteira)) + 2 * 28;
    // With 28 kept at each end, a placeholder of 250 asks for 306, one of 200 is raised to 280 and
    // one of 300 is held at 340.
    return { qBound(280, indicativo, 340), QLineEdit::sizeHint().height() };
}

QString CampoBusca::textoIndicativo(Pagina pagina)
{
    if (pagina == Pagina::carteira)
        return QStringLiteral("Search your portfolio: ticker, name, bank");
    if (pagina == Pagina::noticias)
        return QStringLiteral("Search news");
    return QStringLiteral("Search ticker or name");
}

// A locked state turns everything off. Without an account, only Refresh stays on. Otherwise Buy or
// Sell also needs exchange positions, and Your AI needs a position of some kind.
BarraFerramentasJanela::Habilitados BarraFerramentasJanela::habilitados(const Estado& e)
{
    const bool livre = !e.travada && !e.semConta;
    // Designated initialisers must keep the order in which `Habilitados` declares its fields.
    return {
        .registrar = e.posicoesBolsa && livre,
        .analiseIA = !e.semPosicoes && livre,
        .adicionar = livre,
        .busca = livre,
        .inspector = livre,
        .atualizar = !e.travada,
    };
}

// The order of the `acao` and `addWidget` calls is the order on screen, so moving one moves the
// item.
BarraFerramentasJanela::BarraFerramentasJanela(DivisaoJanela& divisao, QWidget* pai)
    : QToolBar(pai), m_divisao(divisao)
{
    setObjectName(QStringLiteral("DovaCarteiraJanela"));
    setWindowTitle(QStringLiteral("Toolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(18, 18));
    // Keeps a right click from reaching the main window, whose standard menu could hide the
    // toolbar.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_barraLateral = acao(QStringLiteral("carteira.toolbar.barraLateral"), QStringLiteral("Toggle Sidebar"),
        QStringLiteral("sidebar.left"), QStringLiteral("Show or hide the sidebar"));
    m_espacoBarra = espaco(this, false);
    addWidget(m_espacoBarra);

    auto* bloco = new QWidget(this);
    bloco->setObjectName(QStringLiteral("carteira.toolbar.titulo"));
    auto* coluna = new QVBoxLayout(bloco);
    coluna->setContentsMargins(8, 0, 8, 0);
    coluna->setSpacing(0);
    m_titulo = new QLabel(bloco);
    m_titulo->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::bold));
    m_subtitulo = new QLabel(bloco);
    m_subtitulo->setObjectName(QStringLiteral("subtitulo"));
    m_subtitulo->setFont(Tipo::legenda());
    m_subtitulo->hide();
    coluna->addStretch(1);
    coluna->addWidget(m_titulo);
    coluna->addWidget(m_subtitulo);
    coluna->addStretch(1);
    // Room for both lines always, so the toolbar keeps its height.
    bloco->setFixedHeight(
        QFontMetrics(m_titulo->font()).height() + QFontMetrics(m_subtitulo->font()).height());
    addWidget(bloco);
    addWidget(espaco(this, true));

    m_registrar = acao(idRegistrar(), QStringLiteral("Buy or Sell"), QStringLiteral("arrow.left.arrow.right"),
        QStringLiteral("Record a purchase or sale (%1)").arg(atalho(Qt::CTRL | Qt::Key_L)));
    m_analiseIA = acao(idAnaliseIA(), QStringLiteral("Your AI"), QStringLiteral("sparkles"),
        QStringLiteral(
            "Copies your portfolio, ready to paste into the AI you prefer. The app doesn’t call any AI."));
    m_busca = new CampoBusca(this);
    addWidget(m_busca);
    m_atualizar = acao(idAtualizar(), QStringLiteral("Refresh"), QStringLiteral("arrow.clockwise"),
        QStringLiteral("Refresh (%1)").arg(atalho(Qt::CTRL | Qt::Key_R)));

    // A button of its own rather than an action, because it shows its text beside the icon while
    // the toolbar's style is icons only. Its state is therefore set on the widget.
    m_novo = new QToolButton(this);
    m_novo->setObjectName(idAdicionar());
    m_novo->setText(QStringLiteral("New Entry"));
    m_novo->setIcon(DovaSymbol::iconeDaPaleta(QStringLiteral("plus")));
    m_novo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_novo->setToolTip(
        QStringLiteral("Buy, sell or add an investment (%1)").arg(atalho(Qt::CTRL | Qt::Key_N)));
    m_novo->setAccessibleName(QStringLiteral("New Entry"));
    addWidget(m_novo);

    m_espacoInspector = espaco(this, false);
    addWidget(m_espacoInspector);
    m_inspector = acao(idInspector(), QStringLiteral("Inspector"), QStringLiteral("sidebar.right"),
        QStringLiteral("Show or hide the inspector (%1)").arg(atalho(Qt::CTRL | Qt::ALT | Qt::Key_I)));

    // Nothing sets the spacers' widths here; they wait for the first time this signal arrives.
    connect(&m_divisao, &DivisaoJanela::colunasMudaram, this, &BarraFerramentasJanela::acompanharColunas);
    aplicarCores();
}

// Creates an action owned by the toolbar and puts it at the end. The toolbar makes the button
// while adding the action, so the button can be looked up and named only after that. The button's
// object name gets a suffix, which leaves the plain identifier to the action.
QAction* BarraFerramentasJanela::acao(
    const QString& id, const QString& rotulo, const QString& simbolo, const QString& dica)
{
    auto* a = new QAction(DovaSymbol::iconeDaPaleta(simbolo), rotulo, this);
    a->setObjectName(id);
    a->setToolTip(dica);
    addAction(a);
    if (QWidget* botao = widgetForAction(a)) {
        botao->setObjectName(id + QStringLiteral(".botao"));
        botao->setAccessibleName(rotulo);
    }
    return a;
}

void BarraFerramentasJanela::aplicar(const Estado& estado)
{
    const Habilitados h = habilitados(estado);
    m_registrar->setEnabled(h.registrar);
    m_analiseIA->setEnabled(h.analiseIA);
    m_novo->setEnabled(h.adicionar);
    m_busca->setEnabled(h.busca);
    m_inspector->setEnabled(h.inspector);
    m_atualizar->setEnabled(h.atualizar);
}

void BarraFerramentasJanela::definirTitulo(const QString& titulo, const QString& subtitulo)
{
    // With both texts unchanged there is nothing to measure or lay out again.
    if (m_titulo->text() == titulo && m_subtitulo->text() == subtitulo)
        return;
    // Room for the widest page title always, and for the subtitle shown: the
    // label is never narrower than its text while the page changes, and the
    // items after it do not move from page to page.
    const QFontMetrics medidas(m_titulo->font());
    // Starts from the given title, which may be wider than the page titles. If it measures 90 and
    // the widest page title 120, the label reserves 121.
    int largura = medidas.horizontalAdvance(titulo);
    for (Pagina pagina : Pagina::todos())
        largura = std::max(largura, medidas.horizontalAdvance(pagina.titulo()));
    m_titulo->setMinimumWidth(largura + 1);
    m_subtitulo->setMinimumWidth(QFontMetrics(m_subtitulo->font()).horizontalAdvance(subtitulo) + 1);
    m_titulo->setText(titulo);
    m_subtitulo->setText(subtitulo);
    m_subtitulo->setVisible(!subtitulo.isEmpty());
}

QString BarraFerramentasJanela::subtitulo() const
{
    return m_subtitulo->text();
}

void BarraFerramentasJanela::acompanharColunas()
{
    // The title starts over the content column and the inspector toggle sits
    // over the inspector column, as far as the toolbar's own items allow.
    const auto largura = [](ColunaDivisao* c) { return c->recolhida() ? 0 : c->widget()->width(); };
    const QWidget* toggle = widgetForAction(m_barraLateral);
    // The space already taken before the spacer: margins, the sidebar toggle and one gap. With a
    // sidebar of 220 and 42 taken, the spacer gets 178; with the sidebar collapsed the difference
    // is negative and is held at zero.
    const int antes = contentsMargins().left() + layout()->contentsMargins().left()
        + (toggle ? toggle->sizeHint().width() : 0) + layout()->spacing();
    m_espacoBarra->setFixedWidth(qMax(0, largura(m_divisao.itemBarra()) - antes));
    const QWidget* inspector = widgetForAction(m_inspector);
    // The same sum from the trailing edge, with two gaps because the spacer has an item on each
    // side. An inspector of 260 with 46 taken leaves 214.
    const int depois = contentsMargins().right() + layout()->contentsMargins().right()
        + (inspector ? inspector->sizeHint().width() : 0) + 2 * layout()->spacing();
    m_espacoInspector->setFixedWidth(qMax(0, largura(m_divisao.itemInspector()) - depois));
}

void BarraFerramentasJanela::changeEvent(QEvent* evento)
{
    QToolBar::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange)
        aplicarCores();
}

void BarraFerramentasJanela::aplicarCores()
{
    // The colour is resolved for this toolbar's current appearance, so it has to be worked out
    // again after a palette change. Starting from the label's own palette keeps its other roles,
    // and the comparison avoids setting a colour that is already there.
    const QColor mudo = CarteiraTheme::mudo().em(*this);
    QPalette p = m_subtitulo->palette();
    if (p.color(QPalette::WindowText) != mudo) {
        p.setColor(QPalette::WindowText, mudo);
        m_subtitulo->setPalette(p);
    }
}

// Replaces the style's own toolbar drawing, as the base class is not called; the buttons and
// labels are child widgets and paint themselves.
void BarraFerramentasJanela::paintEvent(QPaintEvent*)
{
    // The window's title-bar colour, with a hairline above the columns.
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::nsFundoAlto().em(*this));
    p.setPen(CarteiraTheme::divisor().em(*this));
    // Half a unit up from the bottom edge is the middle of the last row: 39.5 for a height of 40.
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}
