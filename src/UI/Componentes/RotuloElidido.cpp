/*
 * Shows a label's text whole through `QLabel` when it fits, and otherwise paints a cut copy and
 * offers the whole text as tooltip. `elidido` makes that choice for the painting, the visible text
 * and the tooltip alike, so they agree. Text and font can change without a call into this class,
 * so the measurements are cached against both and checked on each use.
 */
#include "Componentes/RotuloElidido.h"

#include "Componentes/TextoLinha.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

RotuloElidido::RotuloElidido(QWidget* pai) : RotuloElidido(QString(), pai) { }

RotuloElidido::RotuloElidido(const QString& texto, QWidget* pai) : QLabel(texto, pai)
{
    // Keeps a text that looks like markup literal, so that what is measured is also what is drawn.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // From here on the label manages its tooltip, until the caller sets one.
    m_dicaPropria = true;
}

void RotuloElidido::definirLarguraPreferida(int largura)
{
    m_preferida = std::max(0, largura);
    updateGeometry();
}

// A new text or font also voids the cut text, which would otherwise be reused when the width
// happens to be the same.
double RotuloElidido::larguraNatural() const
{
    if (text() != m_medido || font() != m_fonteMedida) {
        m_medido = text();
        m_fonteMedida = font();
        m_natural = TextoLinha::larguraDe(m_medido, m_fonteMedida);
        m_larguraVisivel = -1;
    }
    return m_natural;
}

// `QLabel` uses a negative indent for an automatic one; it counts as 0 here and in the size hints.
int RotuloElidido::disponivel() const
{
    return std::max(0, contentsRect().width() - 2 * margin() - std::max(0, indent()));
}

bool RotuloElidido::elidido() const
{
    // Half a point of rounding: a text exactly as wide as its room fits.
    return larguraNatural() > disponivel() + 0.5;
}

// `elidido` has to run before the cached cut is looked at, since it remeasures and voids a stale
// one.
QString RotuloElidido::visivel() const
{
    if (!elidido())
        return text();
    // Cut once per width: a label is painted far more often than resized.
    const int largura = disponivel();
    if (largura != m_larguraVisivel) {
        m_visivel = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, largura);
        m_larguraVisivel = largura;
    }
    return m_visivel;
}

QSize RotuloElidido::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin() + std::max(0, indent());
    // A text 700 wide asks for 480 by default, one 120 wide for 120.
    const int largura = int(std::ceil(std::min<double>(larguraNatural(), m_preferida)));
    const int altura = int(std::ceil(QFontMetricsF(font()).height())) + m.top() + m.bottom() + 2 * margin();
    return { largura + extra, altura };
}

QSize RotuloElidido::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin() + std::max(0, indent());
    const double reticencias = TextoLinha::larguraDe(QString(QChar(0x2026)), font());
    // A text narrower than the ellipsis, such as an empty one, asks for its own width instead.
    const int largura = int(std::ceil(std::min(larguraNatural(), reticencias)));
    return { largura + extra, sizeHint().height() };
}

bool RotuloElidido::event(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::ToolTip:
        // Brought up to date before the base class shows it, in case the text changed since the
        // last paint.
        atualizarDica();
        break;
    case QEvent::ToolTipChange:
        // A tooltip the caller sets is kept; clearing it gives it back.
        if (!m_mudandoDica)
            m_dicaPropria = toolTip().isEmpty();
        break;
    case QEvent::FontChange:
        updateGeometry();
        break;
    default:
        break;
    }
    return QLabel::event(evento);
}

void RotuloElidido::resizeEvent(QResizeEvent* evento)
{
    QLabel::resizeEvent(evento);
    atualizarDica();
}

void RotuloElidido::atualizarDica()
{
    if (!m_dicaPropria)
        return;
    const QString dica = elidido() ? text() : QString();
    if (dica == toolTip())
        return;
    // `setToolTip` sends `ToolTipChange` back through `event` before it returns. Without the flag,
    // the label's own text would be taken for the caller's and never updated again.
    m_mudandoDica = true;
    setToolTip(dica);
    m_mudandoDica = false;
}

void RotuloElidido::paintEvent(QPaintEvent* evento)
{
    // A text set since the last resize is checked where it is drawn.
    atualizarDica();
    if (!elidido()) {
        QLabel::paintEvent(evento);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (indent() > 0)
        r.adjust(indent(), 0, 0, 0);
    // An alignment with no vertical part, such as `Qt::AlignLeft` alone, is centred vertically.
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    p.drawText(r, int(vertical ? vertical : Qt::AlignVCenter) | Qt::AlignLeft | Qt::TextSingleLine, visivel());
}
