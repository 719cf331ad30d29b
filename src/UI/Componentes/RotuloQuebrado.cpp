/*
 * Decides per text whether `QLabel` can wrap it or whether its longest word calls for breaking
 * lines here. `quebraPropria` is the gate: the size, height and paint methods ask it first and
 * hand over to `QLabel` when it says no. It also runs `medir`, which refreshes the cached
 * measurements when text or font has changed, so the caches must not be read before it. Height and
 * painting break at the same text width, and so agree on the number of lines.
 */
#include "Componentes/RotuloQuebrado.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The widest a wrapping text asks to be: a readable measure.
constexpr int medidaLegivel = 420;

} // namespace

RotuloQuebrado::RotuloQuebrado(const QString& texto, QWidget* pai) : QLabel(texto, pai)
{
    setTextFormat(Qt::PlainText);
}

void RotuloQuebrado::medir() const
{
    // The flag tells a label not yet measured from one whose empty text and default font would
    // match the initial values.
    if (m_medido && text() == m_textoMedido && font() == m_fonteMedida)
        return;
    m_textoMedido = text();
    m_fonteMedida = font();
    m_medido = true;
    m_larguraLinhas = -1;
    m_maiorPalavra = 0;
    const QFontMetricsF f(m_fonteMedida);
    // Words between runs of white space, found by hand: a pattern compiled
    // for every label measured cost more than measuring it.
    const QStringView texto(m_textoMedido);
    qsizetype inicio = -1;
    // Runs one step past the end and counts that as a space, so the last word is closed too: "ab
    // cde" gives 0 to 2 and 3 to 6.
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        const bool espaco = i == texto.size() || texto.at(i).isSpace();
        if (!espaco && inicio < 0) {
            inicio = i;
        } else if (espaco && inicio >= 0) {
            m_maiorPalavra
                = std::max(m_maiorPalavra, f.horizontalAdvance(texto.sliced(inicio, i - inicio).toString()));
            inicio = -1;
        }
    }
    // With a font of 13 pixels the limit is 156: a word 160 wide makes the label break its own
    // lines, one of 150 leaves it to `QLabel`.
    m_propria = m_maiorPalavra > 12 * QFontInfo(m_fonteMedida).pixelSize();
    // Holds the text only when the label breaks it itself; otherwise it is emptied, so it is of
    // use only after `quebraPropria` returns true.
    m_medida = m_propria ? TextoLinhas::Medida(m_textoMedido, m_fonteMedida) : TextoLinhas::Medida();
}

// A label that does not wrap is never measured here.
bool RotuloQuebrado::quebraPropria() const
{
    if (!wordWrap())
        return false;
    medir();
    return m_propria;
}

// Never below 1, even when the margins take up the whole width.
int RotuloQuebrado::larguraTexto(int largura) const
{
    const QMargins m = contentsMargins();
    return std::max(1, largura - m.left() - m.right() - 2 * margin());
}

int RotuloQuebrado::alturaDe(int linhas) const
{
    const QFontMetricsF f(font());
    const QMargins m = contentsMargins();
    const double texto = linhas > 0 ? linhas * f.height() + (linhas - 1) * f.leading() : 0;
    return int(std::ceil(texto)) + m.top() + m.bottom() + 2 * margin();
}

// An empty list means that `QLabel` does the drawing.
QStringList RotuloQuebrado::linhas(int largura) const
{
    if (!quebraPropria())
        return {};
    // Broken once per width: painting asks again for the same lines.
    const int texto = larguraTexto(largura);
    if (texto != m_larguraLinhas) {
        m_linhas = m_medida.linhas(texto, 0);
        m_larguraLinhas = texto;
    }
    return m_linhas;
}

int RotuloQuebrado::heightForWidth(int largura) const
{
    if (!quebraPropria())
        return QLabel::heightForWidth(largura);
    return alturaDe(std::max(1, m_medida.contar(larguraTexto(largura), 0)));
}

QSize RotuloQuebrado::sizeHint() const
{
    if (!quebraPropria())
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin();
    // A text 900 wide on one line asks for 420 and the height of its lines at that width.
    const int largura = int(std::ceil(std::min<double>(m_medida.larguraNatural(), medidaLegivel))) + extra;
    return { largura, heightForWidth(largura) };
}

QSize RotuloQuebrado::minimumSizeHint() const
{
    if (!quebraPropria())
        return QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin();
    // Room for about four average characters is enough, because long words can be broken; a
    // shorter text asks for its own width.
    const double poucas = QFontMetricsF(font()).averageCharWidth() * 4;
    return { int(std::ceil(std::min(m_medida.larguraNatural(), poucas))) + extra, alturaDe(1) };
}

void RotuloQuebrado::paintEvent(QPaintEvent* evento)
{
    if (!quebraPropria()) {
        QLabel::paintEvent(evento);
        return;
    }
    // The same lines the height was reckoned for.
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QFontMetricsF f(font());
    const QStringList partes = linhas(width());
    // Mirrors left and right in a right-to-left layout, so the tests below can compare against
    // actual sides.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    const double total = partes.isEmpty() ? 0 : partes.size() * f.height() + (partes.size() - 1) * f.leading();
    double y = r.top();
    if (alignment() & Qt::AlignVCenter)
        y += std::max(0.0, (r.height() - total) / 2);
    else if (alignment() & Qt::AlignBottom)
        y += std::max(0.0, r.height() - total);
    for (const QString& linha : partes) {
        const double w = f.horizontalAdvance(linha);
        double x = r.left();
        if (horizontal & Qt::AlignRight)
            x = r.right() + 1 - w;
        else if (horizontal & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        p.drawText(QPointF(x, y + f.ascent()), linha);
        y += f.height() + f.leading();
    }
}
