/*
 * Turns the store's dividend events into one year's table and shows it as a painted grid.
 * `TabelaAnual::definir` picks the year, computes the table and hands it to `GradeAnual`, which
 * formats and measures its texts; `AreaGradeAnual::ajustar` must follow, as it chooses between the
 * flexible and the fixed grid from those measures. The year and the selected asset live in the
 * navigation: a pick or a click is written there and read back from there.
 */
#include "Proventos/TabelaAnual.h"

#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinha.h"
#include "Exportacao/Exportacao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/ApoioProventos.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

QFont fonteCelulaAnual(bool forte)
{
    return Tipo::fonte(Tipo::Estilo::base, forte ? Tipo::Peso::semibold : Tipo::Peso::regular);
}

} // namespace

const std::array<QString, 12>& GradeAnual::meses()
{
    static const std::array<QString, 12> m = { QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
        QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"),
        QStringLiteral("ago"), QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"),
        QStringLiteral("dez") };
    return m;
}

// The empty test comes before the hidden one, so a month without a payment stays empty with values
// hidden too. Written as `!(valor > 0)`, it also catches a NaN.
QString GradeAnual::celula(double valor, bool total, bool oculto)
{
    if (!total && !(valor > 0))
        return QString();
    return oculto ? QStringLiteral("•••") : Formato::numero(valor, 0);
}

// `naturais` has no entry for the asset column, hence the shift by one. When no text exceeds its
// minimum, 92 + 12 * 46 + 70 = 714 is used; a flexible grid 844 wide shares the other 130 as 10
// each, giving months of 56 and a total of 80. Fixed, both `naturais` and `largura` are ignored,
// so long texts are elided when painted.
std::array<double, 14> GradeAnual::colunas(const std::array<double, 13>& naturais, double largura, bool flexivel)
{
    std::array<double, 14> r {};
    r[0] = colunaAtivo;
    for (int c = 0; c < 13; ++c) {
        const double minimo = c < 12 ? colunaMes : colunaTotal;
        r[c + 1] = flexivel ? std::max(minimo, std::ceil(naturais[c])) : minimo;
    }
    if (flexivel) {
        const double usado = std::accumulate(r.begin(), r.end(), 0.0);
        const double sobra = largura - usado;
        if (sobra > 0)
            for (int c = 1; c < 14; ++c)
                r[c] += sobra / 13;
    }
    return r;
}

GradeAnual::GradeAnual(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : ListaLinhas(alturaLinha, alturaLinha + 1, pai), m_store(store), m_navegacao(navegacao)
{
    setAccessibleName(QStringLiteral("Year by asset"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GradeAnual::definir(const ProventosCalc::TabelaAnual& tabela)
{
    m_tabela = tabela;
    // Kept with the formatted texts, so that the totals, built later by `celulasTotal`, are hidden
    // or shown as the rows are.
    m_oculto = Privacidade::ativo();
    m_nomes.clear();
    m_celulas.clear();
    m_celulas.reserve(tabela.linhas.size());
    // Each cell formatted once: measuring, painting and reading the rows
    // use the same texts.
    for (const ProventosCalc::LinhaAnual& l : tabela.linhas) {
        const std::optional<Ativo> ativo = m_store.ativo(l.ticker);
        // An asset the store doesn't know goes by its ticker.
        m_nomes.append(ativo ? ativo->nomeNaLista() : l.ticker);
        // The order the other methods index by: the name at 0, the months at 1 to 12, the total at
        // 13.
        QStringList celulas { m_nomes.last() };
        for (double v : l.meses)
            celulas.append(celula(v, false, m_oculto));
        celulas.append(celula(l.total(), true, m_oculto));
        m_celulas.append(std::move(celulas));
    }
    // Leaves room above the rows for the header and its divider, and below them for the totals,
    // both painted by `desenharResto`.
    definirMargens(alturaCabecalho + 1, alturaLinha);
    medir();
    definirQuantidade(int(tabela.linhas.size()));
}

// Needs `m_celulas`, `m_tabela` and `m_oculto` already set. Each column starts from its heading's
// width and grows to its widest text, measured in the font it is painted with: the last column and
// the totals row are semibold. Names are not measured, since their column is fixed.
void GradeAnual::medir()
{
    // Widths remembered by text: the same amounts recur across rows and
    // every time the page is made again.
    const QFont normal = fonteCelulaAnual(false);
    const QFont forte = fonteCelulaAnual(true);
    const QFont mini = Tipo::mini();
    for (int c = 0; c < 12; ++c)
        m_naturais[c] = TextoLinha::larguraDe(meses()[c], mini);
    m_naturais[12] = TextoLinha::larguraDe(QStringLiteral("Total"), mini);
    const auto medirLinha = [&](const QStringList& celulas, bool totais) {
        for (int c = 0; c < 12; ++c) {
            const QString& t = celulas.at(c + 1);
            if (!t.isEmpty())
                m_naturais[c] = std::max(m_naturais[c], TextoLinha::larguraDe(t, totais ? forte : normal));
        }
        m_naturais[12] = std::max(m_naturais[12], TextoLinha::larguraDe(celulas.at(13), forte));
    };
    for (const QStringList& celulas : std::as_const(m_celulas))
        medirLinha(celulas, false);
    medirLinha(celulasTotal(), true);
    // A little air between a number and its neighbour.
    for (double& n : m_naturais)
        n += 8;
    m_larguras = colunas(m_naturais, width(), m_flexivel);
    update();
}

void GradeAnual::definirFlexivel(bool flexivel)
{
    if (flexivel == m_flexivel)
        return;
    m_flexivel = flexivel;
    // The texts' widths don't depend on the mode, so only the columns are shared out again.
    m_larguras = colunas(m_naturais, width(), m_flexivel);
    update();
}

double GradeAnual::larguraFlexivel() const
{
    // A width of 0 leaves nothing to share, so this gives the least widths.
    const std::array<double, 14> c = colunas(m_naturais, 0, true);
    return std::ceil(std::accumulate(c.begin(), c.end(), 0.0));
}

double GradeAnual::larguraFixa() const
{
    return colunaAtivo + 12 * colunaMes + colunaTotal;
}

void GradeAnual::resizeEvent(QResizeEvent*)
{
    m_larguras = colunas(m_naturais, width(), m_flexivel);
}

QStringList GradeAnual::celulasLinha(int i) const
{
    return m_celulas.at(i);
}

// The grand total sums the month values themselves, not their texts.
QStringList GradeAnual::celulasTotal() const
{
    QStringList r { QStringLiteral("Total") };
    double soma = 0;
    for (double v : m_tabela.totaisMes) {
        r.append(celula(v, false, m_oculto));
        soma += v;
    }
    r.append(celula(soma, true, m_oculto));
    return r;
}

void GradeAnual::desenharCelulas(QPainter& p, const QStringList& celulas, const QRectF& r, const QFont& fonte,
    const QFont& fonteNome, bool ultimaForte)
{
    const QColor cor = PrimeiroPlano::primario(*this);
    p.setPen(cor);
    double x = r.left();
    for (int c = 0; c < 14 && c < celulas.size(); ++c) {
        const double w = m_larguras[c];
        const QString& t = celulas.at(c);
        if (!t.isEmpty()) {
            const QFont& f = c == 0 ? fonteNome : (c == 13 && ultimaForte ? fonteCelulaAnual(true) : fonte);
            p.setFont(f);
            const QFontMetricsF m(f);
            // Names are cut 4 short of their column, which keeps them off January's numbers.
            const QString visivel = m.elidedText(t, Qt::ElideRight, c == 0 ? w - 4 : w);
            p.drawText(QRectF(x, r.top(), c == 0 ? w - 4 : w, r.height()),
                (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, visivel);
        }
        // Empty cells advance too, or the later months would slide left under the wrong headings.
        x += w;
    }
}

// The selection is painted first so that the texts stay on top of it. The divider lies just under
// the row, in the extra point the constructor adds to the row height.
void GradeAnual::desenharLinha(QPainter& p, int i, const QRectF& r)
{
    desenharSelecao(p, i, r, 7);
    desenharCelulas(p, celulasLinha(i), r, fonteCelulaAnual(false), fonteCelulaAnual(true), true);
    p.fillRect(QRectF(0, r.bottom(), width(), 1), CarteiraTheme::divisorLinha().em(*this));
}

void GradeAnual::desenharResto(QPainter& p, const QRectF&)
{
    // The header and its divider.
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    p.setFont(Tipo::mini());
    p.setPen(secundaria);
    double x = 0;
    for (int c = 0; c < 14; ++c) {
        const QString t = c == 0 ? QStringLiteral("Asset") : c == 13 ? QStringLiteral("Total") : meses()[c - 1];
        p.drawText(QRectF(x, 0, m_larguras[c], alturaCabecalho), (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, t);
        x += m_larguras[c];
    }
    p.fillRect(QRectF(0, alturaCabecalho, width(), 1), CarteiraTheme::divisorLinha().em(*this));
    // The totals under the last row's divider.
    const QRectF total(0, topo() + quantidade() * passo(), width(), alturaLinha);
    // The totals are painted here rather than counted as a row, so `m_celulas` and `quantidade()`
    // leave them out.
    desenharCelulas(p, celulasTotal(), total, fonteCelulaAnual(true), fonteCelulaAnual(true), true);
}

// Months without a payment are skipped: an asset paid only in March reads as its name, "mar 120",
// "Total 120", joined by commas.
QString GradeAnual::textoLinha(int i) const
{
    const QStringList c = celulasLinha(i);
    QStringList partes { c.first() };
    for (int m = 0; m < 12; ++m)
        if (!c.at(m + 1).isEmpty())
            partes.append(meses()[m] + u' ' + c.at(m + 1));
    partes.append(QStringLiteral("Total ") + c.last());
    return partes.join(QStringLiteral(", "));
}

// Matched by ticker, not by position, so the selection stays on its asset when the rows change. No
// context, or one of another kind, selects no row.
bool GradeAnual::selecionada(int i) const
{
    const std::optional<NavegacaoJanela::Contexto> c = m_navegacao.contexto();
    const auto* a = c ? c->como<ContextoInspector::ProventosAtivo>() : nullptr;
    return a && a->ticker == m_tabela.linhas.at(i).ticker;
}

void GradeAnual::clicada(int i)
{
    m_navegacao.selecionar(ContextoInspector::proventosAtivo(m_tabela.linhas.at(i).ticker));
}

AreaGradeAnual::AreaGradeAnual(GradeAnual* grade, QWidget* pai) : QScrollArea(pai), m_grade(grade)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::NoRole);
    viewport()->setAutoFillBackground(false);
    // The area takes ownership of the grid, created without a parent. `setWidget` also turns on
    // the grid's background filling, so turning it off has to come after.
    setWidget(grade);
    grade->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The mode is set before the resize, whose event shares out the columns by it. If the flexible
// grid needs 900, a viewport of 800 gets the fixed 714 without scrolling, and one of 600 gets it
// with the scroll bar.
void AreaGradeAnual::ajustar()
{
    const int largura = viewport()->width();
    const bool flexivel = largura >= m_grade->larguraFlexivel();
    m_grade->definirFlexivel(flexivel);
    const int alturaGrade = m_grade->sizeHint().height();
    m_grade->resize(flexivel ? largura : int(std::ceil(m_grade->larguraFixa())), alturaGrade);
    // Before its first layout its room is unknown: it is taken to fit, as in
    // a window of the usual width, rather than growing and shrinking again.
    const bool rola = m_disposta && !flexivel && m_grade->larguraFixa() > largura;
    const int altura = alturaGrade + (rola ? horizontalScrollBar()->sizeHint().height() + 8 : 0);
    // A new height brings another resize event and so another call here; the test ends that once
    // the height matches.
    if (height() != altura)
        setFixedHeight(altura);
}

QSize AreaGradeAnual::sizeHint() const
{
    return { int(std::ceil(m_grade->larguraFlexivel())), m_grade->sizeHint().height() };
}

// No least width, so that a layout may make the area narrower than the grid and let it scroll.
QSize AreaGradeAnual::minimumSizeHint() const
{
    return { 0, m_grade->sizeHint().height() };
}

void AreaGradeAnual::resizeEvent(QResizeEvent* evento)
{
    QScrollArea::resizeEvent(evento);
    // Set before `ajustar`, which reads it to decide whether to make room for the scroll bar.
    m_disposta = true;
    ajustar();
}

TabelaAnual::TabelaAnual(CarteiraStore& store, NavegacaoJanela& navegacao, Exportacao* exportacao, QWidget* pai)
    : Cartao(24, pai), m_store(store), m_navegacao(navegacao), m_exportacao(exportacao)
{
    conteudo()->setSpacing(14);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(8);
    auto* titulo = ApoioProventos::titulo(QStringLiteral("Year by asset"), this);
    cabecalho->addWidget(titulo, 0, Qt::AlignBottom);
    auto* emReais = ApoioProventos::rotuloSecundario(QStringLiteral("in R$"), Tipo::rotulo(), this);
    cabecalho->addWidget(emReais, 0, Qt::AlignBottom);
    cabecalho->addStretch(1);
    m_anos = new QComboBox(this);
    m_anos->setAccessibleName(QStringLiteral("Year"));
    m_anos->setObjectName(QStringLiteral("proventos.tabela.ano"));
    m_anos->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // `activated` comes from the user's picks alone, so refilling the list in `definir` doesn't
    // write a year back to the navigation.
    connect(m_anos, &QComboBox::activated, this, &TabelaAnual::escolherAno);
    cabecalho->addWidget(m_anos, 0, Qt::AlignVCenter);
    m_exportar = new QPushButton(QStringLiteral("Export CSV…"), this);
    m_exportar->setObjectName(QStringLiteral("proventos.tabela.exportar"));
    m_exportar->setToolTip(QStringLiteral("Export the year as CSV (")
        + QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_E))
              .toString(QKeySequence::NativeText)
        + u')');
    m_exportar->setEnabled(m_exportacao != nullptr);
    connect(m_exportar, &QPushButton::clicked, this, &TabelaAnual::exportar);
    cabecalho->addWidget(m_exportar, 0, Qt::AlignVCenter);
    conteudo()->addLayout(cabecalho);

    m_vazio = ApoioProventos::rotuloSecundario(QString(), Tipo::base(), this);
    m_vazio->setObjectName(QStringLiteral("proventos.tabela.vazio"));
    conteudo()->addWidget(m_vazio);

    m_grade = new GradeAnual(store, navegacao);
    m_grade->setObjectName(QStringLiteral("proventos.tabela.grade"));
    m_area = new AreaGradeAnual(m_grade, this);
    conteudo()->addWidget(m_area);
}

void TabelaAnual::definir()
{
    const QList<EventoProvento>& eventos = m_store.proventos().eventos;
    m_listaAnos = ProventosCalc::anos(eventos, m_store.relogio()());
    m_ano = ProventosCalc::anoMostrado(m_listaAnos, m_navegacao.anoProventos());

    m_anos->clear();
    for (int ano : std::as_const(m_listaAnos))
        m_anos->addItem(QString::number(ano), ano);
    m_anos->setCurrentIndex(int(m_listaAnos.indexOf(m_ano)));

    const ProventosCalc::TabelaAnual tabela = ProventosCalc::tabelaAnual(eventos, m_ano);
    m_vazio->setText(QStringLiteral("No dividends paid in ") + QString::number(m_ano) + u'.');
    m_vazio->setVisible(tabela.linhas.isEmpty());
    m_area->setVisible(!tabela.linhas.isEmpty());
    // The grid goes first: `ajustar` reads its new widths and height.
    m_grade->definir(tabela);
    m_area->ajustar();
}

void TabelaAnual::escolherAno(int indice)
{
    if (indice < 0 || indice >= m_listaAnos.size())
        return;
    const int ano = m_listaAnos.at(indice);
    // Compared with the navigation's year, not the one on show: if it holds a year not offered and
    // the newest is shown instead, picking that newest one still records it.
    if (m_navegacao.anoProventos() != ano)
        m_navegacao.definirAnoProventos(ano);
}

void TabelaAnual::selecaoMudou()
{
    m_grade->selecaoMudou();
}

// The guard matters because callers other than the disabled button can get here. The events and
// the hiding of values are read at the moment of the call, while the year is the one `definir`
// last chose.
void TabelaAnual::exportar()
{
    if (!m_exportacao)
        return;
    const QList<EventoProvento>& eventos = m_store.proventos().eventos;
    m_exportacao->salvar(ProventosCalc::csvAnual(eventos, m_ano, Privacidade::ativo()), ProventosCalc::nomeCsvAnual(m_ano));
}
