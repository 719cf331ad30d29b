/*
 * Ranks the assets that paid the most income in 12 months in a four-column table, cut to a limit
 * until the user expands it. A refresh takes the payers from the store, rebuilds the header if its
 * button must change, and passes the visible part to the list. The list formats all its rows at
 * once, because the column widths depend on the widest text, then places the columns from the
 * right edge and lays out each row when it is first drawn. Expanding runs the same refresh and
 * then animates the list's height. The selected row is not stored: it is read from the navigation
 * context whenever it is needed.
 */
#include "Proventos/CartaoPagadores.h"

#include "Aparencia/AjustesDesktop.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/ApoioProventos.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The values are listed in the order of the struct's fields. A ticker without an asset in the
// store is shown as its own name and has no class; a missing share or yield becomes a dash, so it
// is not mistaken for 0%.
ListaPagadores::Textos ListaPagadores::textos(
    const ProventosTela::Pagador& pagador, const CarteiraStore& store, bool oculto)
{
    const std::optional<Ativo> ativo = store.ativo(pagador.ticker);
    return { ativo ? ativo->nomeNaLista() : pagador.ticker, ativo ? ativo->classe : std::nullopt,
        Formato::dinheiro(pagador.pago, true, oculto),
        pagador.pctTotal ? Formato::percentual(*pagador.pctTotal, 1, false) : ApoioProventos::travessao(),
        pagador.yoc ? Formato::percentual(*pagador.yoc, 1, false) : ApoioProventos::travessao() };
}

ListaPagadores::ListaPagadores(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : ListaLinhas(alturaLinha, alturaLinha + 1, pai), m_store(store), m_navegacao(navegacao)
{
    setAccessibleName(QStringLiteral("Top payers"));
    // Keeps a strip free above the first row for the column titles and the 1-point line under
    // them, which desenharResto() paints.
    definirMargens(alturaCabecalho + 1, 0);
    const QFont mini = Tipo::mini();
    m_cabecalho[0].definir(QStringLiteral("Asset"), mini);
    m_cabecalho[1].definir(QStringLiteral("12 months"), mini);
    m_cabecalho[2].definir(QStringLiteral("Share of total"), mini);
    // The fourth title is a child widget rather than painted text, so it has to be measured and
    // moved along with its column.
    m_yoc = new RotuloConceito(QStringLiteral("on cost"), Conceito(Conceito::yoc), mini, navegacao, this);
}

// The order matters: measuring needs the texts of all rows, and the row count is set last, when
// texts and columns are ready for it.
void ListaPagadores::definir(const QList<ProventosTela::Pagador>& pagadores)
{
    const bool oculto = Privacidade::ativo();
    m_pagadores = pagadores;
    m_textos.clear();
    m_textos.reserve(pagadores.size());
    for (const ProventosTela::Pagador& p : pagadores)
        m_textos.append(textos(p, m_store, oculto));
    m_preparadas.clear();
    medir();
    definirQuantidade(int(pagadores.size()));
}

const ListaPagadores::Textos& ListaPagadores::textosLinha(int i) const
{
    return m_textos.at(i);
}

void ListaPagadores::medir()
{
    // Columns 2 to 4 as wide as their widest text, the header's included.
    const QFontMetricsF base(Tipo::base());
    const QFontMetricsF forte(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    // Entry c - 1 belongs to column c: the first column has no entry here, since it takes whatever
    // width is left.
    m_larguras = { m_cabecalho[1].larguraNatural(), m_cabecalho[2].larguraNatural(), double(m_yoc->sizeHint().width()) };
    double nome = m_cabecalho[0].larguraNatural();
    for (const Textos& t : std::as_const(m_textos)) {
        // Each column is measured in the font it is drawn with; the yield is semibold and
        // therefore wider than the same digits in the base font.
        m_larguras[0] = std::max(m_larguras[0], base.horizontalAdvance(t.pago));
        m_larguras[1] = std::max(m_larguras[1], base.horizontalAdvance(t.parte));
        m_larguras[2] = std::max(m_larguras[2], forte.horizontalAdvance(t.yoc));
        // The 14 points are the 8-point class dot and a gap of 6 before the name.
        nome = std::max(nome, 14 + forte.horizontalAdvance(t.nome));
    }
    // Whole numbers, so that a fraction of a point does not cut the widest text.
    for (double& l : m_larguras)
        l = std::ceil(l);
    // The width at which no name is cut: both side margins, the four columns and the three gaps
    // between them.
    definirLarguraNatural(2 * recuo + nome + 3 * espacoColunas + m_larguras[0] + m_larguras[1] + m_larguras[2]);
    // New texts can change the column widths while the widget keeps its size, so the columns are
    // placed again here. The handler does not use its event, so null will do.
    resizeEvent(nullptr);
}

// Works from the right edge to the left. With width 400, margin 4, gaps of 12 and columns of 80,
// 60 and 50: the last spans 346 to 396, the next 274 to 334, the next 182 to 262, and names get 4
// to 170. The rectangles carry horizontal positions only; their height is 0.
void ListaPagadores::resizeEvent(QResizeEvent*)
{
    const double fim = width() - recuo;
    double x = fim;
    for (int c = 3; c >= 1; --c) {
        x -= m_larguras[c - 1];
        m_colunas[c] = QRectF(x, 0, m_larguras[c - 1], 0);
        x -= espacoColunas;
    }
    // In a very narrow list the name column shrinks to nothing instead of getting a negative
    // width.
    m_colunas[0] = QRectF(recuo, 0, std::max(0.0, x - recuo), 0);
    const QSize yoc = m_yoc->sizeHint();
    // Right-aligned with the figures below it and centred in the header strip. Rounding outwards
    // to whole pixels keeps the label's edges from being cut.
    m_yoc->setGeometry(QRectF(m_colunas[3].right() - yoc.width(), (alturaCabecalho - yoc.height()) / 2.0,
        yoc.width(), yoc.height())
                           .toAlignedRect());
    // Names are cut to the first column's new width.
    m_preparadas.clear();
    update();
}

// The reference points into the hash, so it must be used before another row is prepared or the
// cache is cleared.
const ListaPagadores::Preparada& ListaPagadores::preparada(int i)
{
    auto existente = m_preparadas.find(i);
    if (existente != m_preparadas.end())
        return *existente;
    Preparada& p = *m_preparadas.insert(i, Preparada {});
    const Textos& t = m_textos.at(i);
    const QFont forte = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
    p.nome.definir(t.nome, forte);
    // Just the name is cut to fit, after the dot's 14 points; the other columns were measured to
    // hold their widest text.
    p.nome.limitar(std::max(0.0, m_colunas[0].width() - 14));
    p.pago.definir(t.pago, Tipo::base());
    p.parte.definir(t.parte, Tipo::base());
    p.yoc.definir(t.yoc, forte);
    return p;
}

// Horizontal positions come from the column rectangles and vertical ones from the row's, so the
// columns must have been placed before a row is drawn.
void ListaPagadores::desenharLinha(QPainter& p, int i, const QRectF& r)
{
    desenharSelecao(p, i, r, 6);
    const Preparada& t = preparada(i);
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    const double meio = r.center().y();
    FormaPronta::circulo(p, QPointF(m_colunas[0].left(), meio - 4), 8, CarteiraTheme::corDaClasse(m_textos.at(i).classe));
    t.nome.desenhar(p, QPointF(m_colunas[0].left() + 14, meio - t.nome.altura() / 2), primaria);
    // Right alignment lines up the figures of a column whatever their length.
    const auto aDireita = [&](const TextoLinha& texto, int coluna, const QColor& cor) {
        texto.desenhar(p, QPointF(m_colunas[coluna].right() - texto.largura(), meio - texto.altura() / 2), cor);
    };
    aDireita(t.pago, 1, primaria);
    aDireita(t.parte, 2, secundaria);
    aDireita(t.yoc, 3, primaria);
    // Drawn under the last row too, in the extra point that the row pitch leaves below each row.
    p.fillRect(QRectF(recuo, r.bottom(), width() - 2 * recuo, 1), CarteiraTheme::divisorLinha().em(*this));
}

void ListaPagadores::desenharResto(QPainter& p, const QRectF&)
{
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    const double meio = alturaCabecalho / 2;
    m_cabecalho[0].desenhar(p, QPointF(m_colunas[0].left(), meio - m_cabecalho[0].altura() / 2), secundaria);
    // Stops at column 2, because the title of column 3 is the child label, which paints itself.
    for (int c = 1; c <= 2; ++c)
        m_cabecalho[c].desenhar(
            p, QPointF(m_colunas[c].right() - m_cabecalho[c].largura(), meio - m_cabecalho[c].altura() / 2), secundaria);
    p.fillRect(QRectF(recuo, alturaCabecalho, width() - 2 * recuo, 1), CarteiraTheme::divisorLinha().em(*this));
}

// Names the share and the yield in words, since someone listening to the row does not hear the
// column titles.
QString ListaPagadores::textoLinha(int i) const
{
    const Textos& t = m_textos.at(i);
    return t.nome + QStringLiteral(", ") + t.pago + QStringLiteral(", share of total ") + t.parte
        + QStringLiteral(", on cost ") + t.yoc;
}

// Matches by ticker, so the selection stays with the asset when a refresh moves it to another row.
// A context of another kind selects nothing.
bool ListaPagadores::selecionada(int i) const
{
    const std::optional<NavegacaoJanela::Contexto> c = m_navegacao.contexto();
    const auto* a = c ? c->como<ContextoInspector::ProventosAtivo>() : nullptr;
    return a && a->ticker == m_pagadores.at(i).ticker;
}

void ListaPagadores::clicada(int i)
{
    if (selecionada(i))
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(ContextoInspector::proventosAtivo(m_pagadores.at(i).ticker));
}

// Selects without toggling, so repeating the action does not clear the selection as a second click
// would.
void ListaPagadores::acaoAcessivel(int i)
{
    m_navegacao.selecionar(ContextoInspector::proventosAtivo(m_pagadores.at(i).ticker));
}

QString ListaPagadores::dica(int) const
{
    return QStringLiteral("Show in the inspector");
}

// A list exactly at the limit is returned whole, which matches tituloBotao(): no button is offered
// when nothing is held back.
QList<ProventosTela::Pagador> CartaoPagadores::visiveis(const QList<ProventosTela::Pagador>& todos, bool expandido)
{
    if (expandido || todos.size() <= limite)
        return todos;
    return todos.first(limite);
}

// No title means no button. The count is the full number of payers, not the hidden ones: 12 payers
// with a lower limit give "See all (12)".
std::optional<QString> CartaoPagadores::tituloBotao(qsizetype pagadores, bool expandido)
{
    if (pagadores <= limite)
        return std::nullopt;
    if (expandido)
        return QStringLiteral("Show fewer");
    return QStringLiteral("See all (") + QString::number(pagadores) + u')';
}

CartaoPagadores::CartaoPagadores(
    CarteiraStore& store, NavegacaoJanela& navegacao, const AjustesDesktop& desktop, QWidget* pai)
    // 4 points less than the page's cards: the selection reaches past the grid.
    : Cartao(20 - ListaPagadores::recuo, pai), m_store(store), m_navegacao(navegacao), m_desktop(desktop)
{
    conteudo()->setSpacing(10);
    // The list spans the card's full content width and insets its own columns; the other widgets
    // get the same inset as margins, so their text lines up with the rows.
    const int recuo = int(ListaPagadores::recuo);
    // Starts without a button, since the number of payers is not known until definir() runs.
    m_cabecalho = new CabecalhoSecao(QStringLiteral("Top payers"), std::nullopt, std::nullopt, Tipo::tituloCartao(), this);
    m_cabecalho->setContentsMargins(recuo, 0, recuo, 0);
    conteudo()->addWidget(m_cabecalho);
    m_lista = new ListaPagadores(store, navegacao, this);
    m_lista->setObjectName(QStringLiteral("proventos.pagadores.lista"));
    conteudo()->addWidget(m_lista);

    m_nota = ApoioProventos::rotuloSecundario(
        QStringLiteral("“on cost” = yield on the asset’s cost: paid in 12 months ÷ quantity × average price."),
        Tipo::legenda(), this);
    m_nota->setWordWrap(true);
    m_nota->setContentsMargins(recuo, 0, recuo, 0);
    conteudo()->addWidget(m_nota);

    m_vazio = ApoioProventos::rotuloSecundario(QStringLiteral("No dividends paid in the last 12 months."), Tipo::base(), this);
    m_vazio->setWordWrap(true);
    m_vazio->setContentsMargins(recuo, 0, recuo, 0);
    m_vazio->setObjectName(QStringLiteral("proventos.pagadores.vazio"));
    conteudo()->addWidget(m_vazio);

    m_animacao.setDuration(200);
    m_animacao.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animacao, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { m_lista->setFixedHeight(v.toInt()); });
    // A fixed height sets both the minimum and the maximum. Both are released at the end, or the
    // list could no longer follow its number of rows.
    connect(&m_animacao, &QVariantAnimation::finished, this, [this] {
        m_lista->setMinimumHeight(0);
        m_lista->setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

// The expanded state survives a refresh. While collapsed, a change from 12 to 13 payers changes
// the title and so rebuilds the header; while expanded the title stays "Show fewer" and the header
// is kept.
void CartaoPagadores::definir()
{
    m_pagadores = ProventosTela::pagadores(m_store.proventos(), m_store.relogio()());
    const std::optional<QString> titulo = tituloBotao(m_pagadores.size(), m_todos);
    // The header is made again when its action's title changes.
    if (titulo != m_tituloBotao) {
        std::optional<AcaoSecao> acao;
        if (titulo)
            acao = AcaoSecao { *titulo, [this] { alternar(); } };
        auto* novo = new CabecalhoSecao(QStringLiteral("Top payers"), std::nullopt, acao, Tipo::tituloCartao(), this);
        novo->setContentsMargins(m_cabecalho->contentsMargins());
        // The layout hands back the old layout item, which the caller must delete; that does not
        // delete the widget, so the old header is deleted separately.
        delete conteudo()->replaceWidget(m_cabecalho, novo);
        delete m_cabecalho;
        m_cabecalho = novo;
        // The button belongs to the header, so this pointer has to be renewed together with it; it
        // is null when there is no action.
        m_botao = novo->acao();
        if (m_botao)
            m_botao->setObjectName(QStringLiteral("proventos.pagadores.todos"));
        m_tituloBotao = titulo;
    }
    const bool vazio = m_pagadores.isEmpty();
    m_lista->setVisible(!vazio);
    m_nota->setVisible(!vazio);
    m_vazio->setVisible(vazio);
    m_lista->definir(visiveis(m_pagadores, m_todos));
}

void CartaoPagadores::alternar()
{
    // Read before the refresh. During a running animation this is the height reached so far, so a
    // second click turns back from there without a jump.
    const int antes = m_lista->height();
    m_todos = !m_todos;
    definir();
    // The size hint gives the height the new rows ask for, whereas the widget's real height may
    // still be the old one.
    const int depois = m_lista->sizeHint().height();
    if (m_desktop.reduzirMovimento() || antes == depois || !isVisible())
        return;
    // The previous run is stopped before its end points change. The list is then held at the old
    // height so that the first frame starts there: from 240 to 420, for example, it grows through
    // the values between over 200 ms.
    m_animacao.stop();
    m_animacao.setStartValue(antes);
    m_animacao.setEndValue(depois);
    m_lista->setFixedHeight(antes);
    m_animacao.start();
}

void CartaoPagadores::selecaoMudou()
{
    m_lista->selecaoMudou();
}
