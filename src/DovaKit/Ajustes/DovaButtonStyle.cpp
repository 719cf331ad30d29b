#include "Ajustes/DovaButtonStyle.h"

#include "Ajustes/DovaSettingsMetrics.h"
#include "Tokens/DovaTheme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace DovaButtonStyle {

bool isNeutral(DovaControlSize tamanho)
{
    return tamanho == DovaControlSize::small || tamanho == DovaControlSize::mini;
}

Aspecto aspecto(DovaControlSize tamanho, bool ativo, bool pressionado, const QPalette& paleta)
{
    Aspecto a;
    if (isNeutral(tamanho)) {
        a.texto = DovaSettingsMetrics::textPrimary().em(paleta);
        a.fundo = DovaSettingsMetrics::neutralButtonFill().em(paleta);
        a.margens = QMargins(10, 4, 10, 4);
    } else {
        a.texto = QColor(Qt::white);
        a.fundo = DovaTheme::controlAccent(paleta);
        a.margens = QMargins(14, 6, 14, 6);
    }
    a.opacidade = !ativo ? 0.4 : pressionado ? 0.75 : 1.0;
    return a;
}

QFont fonte()
{
    return DovaFonte::fonte(12, QFont::DemiBold);
}

} // namespace DovaButtonStyle

DovaBotao::DovaBotao(const QString& texto, DovaControlSize tamanho, QWidget* pai)
    : QPushButton(texto, pai), m_tamanho(tamanho)
{
    setFont(DovaButtonStyle::fonte());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAutoDefault(false);
    // Like the desktop's other buttons here: reached by Tab, not taken by a click.
    setFocusPolicy(Qt::TabFocus);
}

void DovaBotao::definirTamanho(DovaControlSize tamanho)
{
    if (tamanho == m_tamanho)
        return;
    m_tamanho = tamanho;
    updateGeometry();
    update();
}

QSize DovaBotao::sizeHint() const
{
    const QFontMetrics m(font());
    const QMargins margens = DovaButtonStyle::aspecto(m_tamanho, true, false, palette()).margens;
    return { m.horizontalAdvance(text()) + margens.left() + margens.right(),
        m.height() + margens.top() + margens.bottom() };
}

QSize DovaBotao::minimumSizeHint() const
{
    return sizeHint();
}

void DovaBotao::paintEvent(QPaintEvent*)
{
    const DovaButtonStyle::Aspecto a = DovaButtonStyle::aspecto(m_tamanho, isEnabled(), isDown(), palette());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(a.opacidade);
    const QRectF caixa = QRectF(rect());
    const double raio = caixa.height() / 2;
    QPainterPath capsula;
    capsula.addRoundedRect(caixa, raio, raio);
    p.fillPath(capsula, a.fundo);
    p.setPen(a.texto);
    p.setFont(font());
    p.drawText(rect().marginsRemoved(a.margens), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        // Inside the capsule: white on the accent fill, the accent on grey.
        p.setOpacity(1);
        const QColor cor
            = DovaButtonStyle::isNeutral(m_tamanho) ? DovaTheme::controlAccent(palette()) : QColor(Qt::white);
        p.setPen(QPen(cor, 1.5));
        p.setBrush(Qt::NoBrush);
        const QRectF anel = caixa.adjusted(1.5, 1.5, -1.5, -1.5);
        p.drawRoundedRect(anel, anel.height() / 2, anel.height() / 2);
    }
}

bool DovaBotao::hitButton(const QPoint& ponto) const
{
    QPainterPath capsula;
    const QRectF caixa = QRectF(rect());
    capsula.addRoundedRect(caixa, caixa.height() / 2, caixa.height() / 2);
    return capsula.contains(QPointF(ponto));
}
