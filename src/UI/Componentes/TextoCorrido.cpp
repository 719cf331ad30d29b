#include "Componentes/TextoCorrido.h"

#include "Componentes/Acessivel.h"

#include <QEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

TextoCorrido::TextoCorrido(
    const QString& texto, const QFont& fonte, double entrelinha, Tom tom, bool selecionavel, QWidget* pai)
    : QTextEdit(pai), m_entrelinha(std::max(0.0, entrelinha)), m_tom(tom)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFont(fonte);
    document()->setDefaultFont(fonte);
    document()->setDocumentMargin(0);
    setPlainText(texto);
    QTextCursor tudo(document());
    tudo.select(QTextCursor::Document);
    QTextBlockFormat bloco;
    bloco.setLineHeight(m_entrelinha, QTextBlockFormat::LineDistanceHeight);
    tudo.mergeBlockFormat(bloco);
    if (selecionavel) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFocusPolicy(Qt::ClickFocus);
    } else {
        setTextInteractionFlags(Qt::NoTextInteraction);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setCursor(Qt::ArrowCursor);
    }
    // Read as the paragraph it is, like a label, not as a field to fill.
    Acessivel::definirPapel(this, QAccessible::StaticText);
    setAccessibleName(texto);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Minimum);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    aplicarCor();
}

void TextoCorrido::definirCor(const CorAdaptativa& cor)
{
    m_cor = cor;
    aplicarCor();
}

QColor TextoCorrido::cor() const
{
    return palette().color(QPalette::Text);
}

void TextoCorrido::aplicarCor()
{
    // The text is drawn in the Text role; the colour comes from the token or
    // from the inherited text styles, which stay inherited.
    QPalette p = palette();
    const QColor c = m_cor ? m_cor->em(p)
                           : p.color(m_tom == Tom::secundario ? QPalette::PlaceholderText : QPalette::WindowText);
    if (p.color(QPalette::Text) == c && p.isBrushSet(QPalette::Active, QPalette::Text))
        return;
    m_aplicando = true;
    p.setColor(QPalette::Text, c);
    setPalette(p);
    m_aplicando = false;
}

void TextoCorrido::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange && !m_aplicando)
        aplicarCor();
    if (evento->type() == QEvent::FontChange) {
        document()->setDefaultFont(font());
        m_alturas.clear();
        m_natural = -1;
        updateGeometry();
    }
    QTextEdit::changeEvent(evento);
}

int TextoCorrido::heightForWidth(int largura) const
{
    for (const auto& [w, h] : std::as_const(m_alturas))
        if (w == largura)
            return h;
    const std::unique_ptr<QTextDocument> medida(document()->clone());
    const QMargins m = contentsMargins();
    medida->setTextWidth(std::max(1, largura - m.left() - m.right()));
    // The last line carries the same extra space as the others: not below it.
    const double altura = std::max(0.0, medida->size().height() - m_entrelinha);
    const int h = int(std::ceil(altura)) + m.top() + m.bottom();
    if (m_alturas.size() >= 4)
        m_alturas.removeFirst();
    m_alturas.append({ largura, h });
    return h;
}

QSize TextoCorrido::sizeHint() const
{
    // One line up to a readable measure; the height follows the width given.
    // Laying the whole text out on one line is dear, and every layout pass
    // asks for the hints: it is measured once per font.
    if (m_natural < 0) {
        const std::unique_ptr<QTextDocument> medida(document()->clone());
        medida->setTextWidth(-1);
        m_natural = int(std::ceil(medida->idealWidth()));
    }
    const QMargins m = contentsMargins();
    const int largura = std::min(m_natural, 420) + m.left() + m.right();
    return { largura, heightForWidth(largura) };
}

QSize TextoCorrido::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return { std::min(sizeHint().width(), 80 + m.left() + m.right()), fontMetrics().height() + m.top() + m.bottom() };
}

void TextoCorrido::resizeEvent(QResizeEvent* evento)
{
    QTextEdit::resizeEvent(evento);
    // Another width may need another height.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

void TextoCorrido::wheelEvent(QWheelEvent* evento)
{
    // Nothing scrolls here, not even the zoom a read-only text takes from
    // Ctrl and the wheel.
    evento->ignore();
}
