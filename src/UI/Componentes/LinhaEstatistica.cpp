/*
 * Shows label and value pairs as divided rows, either as one widget per row or as a grid that
 * paints many rows itself in one or two columns. In both, the texts are measured when set and
 * fitted again on each resize, with the label giving up space to the value. The grid keeps its
 * items, measured texts and rectangles in three lists with matching indices, rebuilt together when
 * the items change. Its rows are not widgets, so accessible elements created by index read their
 * text and place from those lists.
 */
#include "Componentes/LinhaEstatistica.h"

#include "Componentes/ElementoAcessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

LinhaEstatistica::LinhaEstatistica(const QString& rotulo, const QString& valor, const CorAdaptativa& cor,
    const std::optional<QString>& dica, std::optional<Conceito> conceito, NavegacaoJanela* navegacao,
    QWidget* pai)
    : QWidget(pai), m_cor(cor)
{
    setFont(Tipo::base());
    setToolTip(dica.value_or(QString()));
    if (conceito) {
        // The term label needs a navigation object to refer to, so a missing one ends the program
        // here.
        if (!navegacao)
            qFatal("A statistic that explains a concept needs the navigation state");
        m_conceito = new RotuloConceito(rotulo, *conceito, Tipo::base(), *navegacao, this);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Comes after the term label is created, because this call also positions it.
    definir(rotulo, valor, cor);
}

void LinhaEstatistica::definir(const QString& rotulo, const QString& valor, const CorAdaptativa& cor)
{
    m_rotulo.definir(rotulo, Tipo::base());
    m_valor.definir(valor, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
    m_cor = cor;
    setAccessibleName(rotulo + QStringLiteral(", ") + valor);
    // New texts change the widths without necessarily causing a resize, so the fitting is repeated
    // here.
    preparar();
    updateGeometry();
    update();
}

double LinhaEstatistica::larguraRotulo() const
{
    return m_conceito ? m_conceito->sizeHint().width() : m_rotulo.larguraNatural();
}

double LinhaEstatistica::alturaLinha() const
{
    // The taller of value and label decides, so a term label higher than plain text is not cut.
    return std::max(
        m_valor.altura(), m_conceito ? double(m_conceito->sizeHint().height()) : m_rotulo.altura());
}

void LinhaEstatistica::preparar()
{
    // The value keeps its ideal size; the label gives way.
    m_rotulo.limitar(std::max(0.0, width() - espacoMinimo - m_valor.larguraNatural()));
    if (m_conceito) {
        const QSize s = m_conceito->sizeHint();
        const int livre = int(std::floor(std::max(0.0, width() - espacoMinimo - m_valor.larguraNatural())));
        m_conceito->setGeometry(0, int(margem), std::min(s.width(), livre), s.height());
    }
}

QSize LinhaEstatistica::sizeHint() const
{
    // The extra 1 is the divider's own line, below the lower margin.
    return { int(std::ceil(larguraRotulo() + espacoMinimo + m_valor.larguraNatural())),
        int(std::ceil(2 * margem + alturaLinha())) + 1 };
}

QSize LinhaEstatistica::minimumSizeHint() const
{
    // The label is left out because it may shrink to nothing; the value and the gap are what must
    // fit.
    return { int(std::ceil(espacoMinimo + m_valor.larguraNatural())), sizeHint().height() };
}

void LinhaEstatistica::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_conceito)
        m_rotulo.desenhar(p, QPointF(0, margem), PrimeiroPlano::secundario(*this));
    // Placed by its drawn width, so values of different lengths end at the same right edge.
    m_valor.desenhar(p, QPointF(width() - m_valor.largura(), margem), m_cor.em(*this));
    p.fillRect(QRectF(0, height() - 1, width(), 1), CarteiraTheme::divisorLinha().em(*this));
}

void LinhaEstatistica::resizeEvent(QResizeEvent*)
{
    preparar();
}

namespace {

// A grid row for assistive technology: one element reading "label, value".
class LinhaGradeAcessivel final : public ElementoAcessivel {
public:
    // Keeps an index, not a row, so it stays attached to the position when the grid's items are
    // replaced.
    LinhaGradeAcessivel(GradeEstatisticas* grade, int indice) : ElementoAcessivel(grade), m_indice(indice) { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? grade()->textoLinha(m_indice) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s = ElementoAcessivel::state();
        s.readOnly = true;
        return s;
    }

protected:
    // Checked against the current items, since an assistive client may still hold this element
    // after the list has become shorter.
    bool existe() const override { return m_indice < grade()->itens().size(); }
    QRectF retangulo() const override
    {
        return m_indice < grade()->retangulos().size() ? grade()->retangulos().at(m_indice) : QRectF();
    }

private:
    GradeEstatisticas* grade() const { return static_cast<GradeEstatisticas*>(dono()); }

    int m_indice;
};

// The grid itself: a list whose items are its rows.
class GradeAcessivel final : public ListaDeElementos {
public:
    explicit GradeAcessivel(GradeEstatisticas* g) : ListaDeElementos(g, QAccessible::List) { }

    int childCount() const override { return int(grade()->itens().size()); }

private:
    GradeEstatisticas* grade() const { return static_cast<GradeEstatisticas*>(widget()); }
    QAccessibleInterface* novoElemento(int indice) const override
    {
        return new LinhaGradeAcessivel(grade(), indice);
    }
};

// Returning null for other classes lets Qt go on to the other factories; the cast confirms that
// the object really is a grid before it is wrapped.
QAccessibleInterface* fabricaGrade(const QString& classe, QObject* objeto)
{
    if (classe == u"GradeEstatisticas")
        if (auto* g = qobject_cast<GradeEstatisticas*>(objeto))
            return new GradeAcessivel(g);
    return nullptr;
}

} // namespace

GradeEstatisticas::GradeEstatisticas(const QList<Item>& itens, QWidget* pai) : QWidget(pai)
{
    // The static initialiser runs once per process, with the first grid, so further grids do not
    // install the factory again.
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaGrade);
        return true;
    }();
    Q_UNUSED(instalada);
    setFont(Tipo::base());
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    definir(itens);
}

void GradeEstatisticas::definir(const QList<Item>& itens)
{
    m_itens = itens;
    // Kept the same length as the items, because painting and tooltips use one index for both
    // lists.
    m_linhas.resize(m_itens.size());
    const QFont valor = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium);
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        m_linhas[i].rotulo.definir(m_itens.at(i).rotulo, Tipo::base());
        m_linhas[i].valor.definir(m_itens.at(i).valor, valor);
    }
    updateGeometry();
    // Called here as well as on resize: paintEvent indexes the rectangles by row, so they must
    // match the new rows before the next repaint.
    posicionar();
    update();
}

QString GradeEstatisticas::textoLinha(int indice) const
{
    // An index out of range gives an empty text, which covers an accessible element whose row is
    // gone.
    if (indice < 0 || indice >= m_itens.size())
        return {};
    return m_itens.at(indice).rotulo + QStringLiteral(", ") + m_itens.at(indice).valor;
}

double GradeEstatisticas::alturaLinha() const
{
    // A font 17 high gives 16 + 17 + 1 = 34, the last unit being the divider. Rounding up keeps
    // row edges on whole units.
    return std::ceil(2 * LinhaEstatistica::margem + QFontMetricsF(Tipo::base()).height()) + 1;
}

int GradeEstatisticas::naEsquerda(int n)
{
    // Five items split as 3 and 2, four as 2 and 2, and none gives 0.
    return std::max(0, (n + 1) / 2);
}

bool GradeEstatisticas::cabemDuas(const QList<double>& ideais, double largura)
{
    const int h = naEsquerda(int(ideais.size()));
    double esquerda = 0;
    double direita = 0;
    // Each column is as wide as its widest row. Widths 100, 140 and 120 put the first two on the
    // left, so the test is 140 + 18 + 120 = 278 against the available width.
    for (qsizetype i = 0; i < ideais.size(); ++i)
        (i < h ? esquerda : direita) = std::max(i < h ? esquerda : direita, ideais.at(i));
    return esquerda + espacoColunas + direita <= largura;
}

QList<double> GradeEstatisticas::ideais() const
{
    QList<double> r;
    r.reserve(m_linhas.size());
    for (const Linha& l : m_linhas)
        r.append(
            std::ceil(l.rotulo.larguraNatural() + LinhaEstatistica::espacoMinimo + l.valor.larguraNatural()));
    return r;
}

int GradeEstatisticas::heightForWidth(int largura) const
{
    const int n = int(m_linhas.size());
    // Uses the same test as posicionar, so the height asked for matches the rows placed. Five rows
    // of 34 take 102 in two columns and 170 in one.
    const int linhas = cabemDuas(ideais(), largura) ? naEsquerda(n) : n;
    return int(std::ceil(linhas * alturaLinha()));
}

QSize GradeEstatisticas::sizeHint() const
{
    const QList<double> w = ideais();
    const int h = naEsquerda(int(w.size()));
    double esquerda = 0;
    double direita = 0;
    for (qsizetype i = 0; i < w.size(); ++i)
        (i < h ? esquerda : direita) = std::max(i < h ? esquerda : direita, w.at(i));
    // This is the narrowest width at which cabemDuas still accepts two columns, so the height
    // returned with it is the two-column one.
    const int largura = int(std::ceil(esquerda + espacoColunas + direita));
    return { largura, heightForWidth(largura) };
}

QSize GradeEstatisticas::minimumSizeHint() const
{
    // Its height follows its width (heightForWidth); the least is that of
    // two columns.
    // A value that is a name from the server gives way to a figure's width.
    double largura = 0;
    // Labels count for nothing here, and a value of 300 counts as 120, giving 8 + 120 = 128; a
    // shorter value counts at its natural width.
    for (const Linha& l : m_linhas)
        largura = std::max(
            largura, LinhaEstatistica::espacoMinimo + std::min(l.valor.larguraNatural(), larguraMinimaValor));
    return { int(std::ceil(largura)), sizeHint().height() };
}

// Decides the column count for the current width, then rebuilds the rectangles and refits the
// texts to them. Items run down the left column before the right one: with five in two columns,
// index 3 becomes the first row on the right.
void GradeEstatisticas::posicionar()
{
    const int n = int(m_linhas.size());
    m_duas = cabemDuas(ideais(), width());
    const int h = m_duas ? naEsquerda(n) : n;
    // At 319 wide the left column is 150.5 rounded to 151; the right one starts at 169 and takes
    // the remaining 150, so rounding leaves no strip at the edge.
    const double larguraColuna = m_duas ? std::round((width() - espacoColunas) / 2) : width();
    const double altura = alturaLinha();
    m_retangulos.clear();
    for (int i = 0; i < n; ++i) {
        const bool direita = i >= h;
        const double x = direita ? larguraColuna + espacoColunas : 0;
        const double w = direita ? width() - x : larguraColuna;
        const double y = (direita ? i - h : i) * altura;
        m_retangulos.append(QRectF(x, y, w, altura));
        // The value keeps its ideal size while it fits; the label gives way.
        Linha& l = m_linhas[i];
        // The value is limited first because the label gets what it leaves. In a column of 150 a
        // value of 60 stays whole and the label may use 150 - 8 - 60 = 82.
        l.valor.limitar(std::max(0.0, w - LinhaEstatistica::espacoMinimo));
        l.rotulo.limitar(std::max(0.0, w - LinhaEstatistica::espacoMinimo - l.valor.largura()));
    }
}

void GradeEstatisticas::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    const QColor secundario = PrimeiroPlano::secundario(*this);
    const QColor divisor = CarteiraTheme::divisorLinha().em(*this);
    const QRect area = evento->rect();
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const QRectF& r = m_retangulos.at(i);
        // Rows outside the area being repainted are skipped, which keeps a partial update of a
        // long grid cheap.
        if (!r.intersects(area))
            continue;
        const Linha& l = m_linhas.at(i);
        l.rotulo.desenhar(p, QPointF(r.x(), r.y() + LinhaEstatistica::margem), secundario);
        l.valor.desenhar(p, QPointF(r.right() - l.valor.largura(), r.y() + LinhaEstatistica::margem),
            m_itens.at(i).cor.em(*this));
        p.fillRect(QRectF(r.x(), r.bottom() - 1, r.width(), 1), divisor);
    }
}

bool GradeEstatisticas::event(QEvent* evento)
{
    if (evento->type() != QEvent::ToolTip)
        return QWidget::event(evento);
    // A row cut short says itself whole.
    const auto* ajuda = static_cast<QHelpEvent*>(evento);
    for (qsizetype i = 0; i < m_retangulos.size(); ++i) {
        const Linha& l = m_linhas.at(i);
        if (!m_retangulos.at(i).contains(ajuda->pos()))
            continue;
        // A drawn width below the natural one means that the text was shortened by posicionar.
        if (l.rotulo.largura() < l.rotulo.larguraNatural() || l.valor.largura() < l.valor.larguraNatural()) {
            // Passing the row's rectangle makes Qt hide the tip once the pointer leaves that row,
            // so it does not linger over another.
            QToolTip::showText(ajuda->globalPos(), textoLinha(int(i)), this, m_retangulos.at(i).toAlignedRect());
            return true;
        }
        // The row under the pointer is shown whole, so the search ends and the event gets
        // QWidget's usual tooltip handling.
        break;
    }
    return QWidget::event(evento);
}

void GradeEstatisticas::resizeEvent(QResizeEvent*)
{
    // A new width can change the number of columns as well as the room for each text, so
    // everything is placed again.
    posicionar();
}
