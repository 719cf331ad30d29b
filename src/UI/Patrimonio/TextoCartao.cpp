#include "Patrimonio/TextoCartao.h"

#include "Componentes/PrimeiroPlano.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

#include <algorithm>
#include <QWidget>

TextoCartao::TextoCartao(const QString& texto, const QFont& fonte, Tom tom, bool quebrar, QWidget* pai)
    : QLabel(texto, pai)
{
    setTextFormat(Qt::PlainText);
    setFont(fonte);
    setWordWrap(quebrar);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setForegroundRole(tom == Tom::secundario ? QPalette::PlaceholderText : QPalette::WindowText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    m_terciario = tom == Tom::terciario;
    aplicarCor();
    if (quebrar) {
        // A new policy drops the height-for-width flag word wrap set: without
        // it a layout gives the text its height at its ideal width and cuts
        // the lines a narrower card wraps onto.
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Minimum);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }
}

TextoCartao::TextoCartao(const QString& texto, const QFont& fonte, const CorAdaptativa& cor, bool quebrar, QWidget* pai)
    : TextoCartao(texto, fonte, Tom::primario, quebrar, pai)
{
    definirCor(cor);
}

void TextoCartao::definirCor(std::optional<CorAdaptativa> cor)
{
    m_cor = std::move(cor);
    if (!m_cor) {
        setPalette(QPalette()); // inherits again
        if (!m_terciario)
            return;
    }
    aplicarCor();
}

void TextoCartao::aplicarCor()
{
    if (!m_cor && !m_terciario)
        return;
    // The tertiary colour derives from the secondary one, which stays
    // inherited, so it follows the surface and the appearance.
    const QColor c = m_cor ? m_cor->em(*this) : PrimeiroPlano::terciario(*this);
    if (palette().color(QPalette::WindowText) == c && palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void TextoCartao::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange)
        aplicarCor();
    QLabel::changeEvent(evento);
}

QSize TextoCartao::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    // Wrapping text prefers one line up to a readable measure; its height
    // follows the width it gets (QLabel's own guess tries several widths,
    // each laid out, and costs more than the rest of a card).
    conferirMedidas();
    if (!m_ideal) {
        const QMargins m = contentsMargins();
        const int ideal = std::min(fontMetrics().horizontalAdvance(text()), 420) + m.left() + m.right();
        m_ideal = QSize(ideal, heightForWidth(ideal));
    }
    return *m_ideal;
}

void TextoCartao::conferirMedidas() const
{
    if (text() == m_textoMedido && font() == m_fonteMedida)
        return;
    m_alturas.clear();
    m_ideal.reset();
    m_textoMedido = text();
    m_fonteMedida = font();
}

int TextoCartao::heightForWidth(int largura) const
{
    conferirMedidas();
    for (const auto& [w, h] : std::as_const(m_alturas))
        if (w == largura)
            return h;
    const int h = QLabel::heightForWidth(largura);
    if (m_alturas.size() >= 4)
        m_alturas.removeFirst();
    m_alturas.append({ largura, h });
    return h;
}

QSize TextoCartao::minimumSizeHint() const
{
    if (wordWrap()) {
        // Wrapping text gives way down to a narrow column; the layout asks
        // its height for the width it gets.
        const QMargins m = contentsMargins();
        return { std::min(sizeHint().width(), 80 + m.left() + m.right()), fontMetrics().height() + m.top() + m.bottom() };
    }
    // One line gives way down to its ellipsis.
    const QMargins m = contentsMargins();
    return { fontMetrics().horizontalAdvance(QChar(0x2026)) + m.left() + m.right(), QLabel::minimumSizeHint().height() };
}

void TextoCartao::paintEvent(QPaintEvent* evento)
{
    const QRect r = contentsRect();
    if (wordWrap() || fontMetrics().horizontalAdvance(text()) <= r.width()) {
        QLabel::paintEvent(evento);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()) | Qt::TextSingleLine, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
}

void esvaziar(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        else if (QLayout* l = item->layout())
            esvaziar(l);
        delete item;
    }
}
