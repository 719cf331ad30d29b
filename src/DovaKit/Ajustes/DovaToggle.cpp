/*
 * Draws a checkable button as a sliding switch and leaves the on/off state, clicks and keys to
 * QAbstractButton. The size is fixed, and paintEvent works out the whole picture from the button's
 * current state, with no animation or state of its own.
 */
#include "Ajustes/DovaToggle.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSettingsMetrics.h"

#include <QPainter>
#include <QPainterPath>

DovaToggle::DovaToggle(bool ligado, QWidget* pai) : QAbstractButton(pai)
{
    setCheckable(true);
    setChecked(ligado);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize DovaToggle::sizeHint() const
{
    return tamanho;
}

QSize DovaToggle::minimumSizeHint() const
{
    return tamanho;
}

bool DovaToggle::hitButton(const QPoint& ponto) const
{
    return rect().contains(ponto);
}

void DovaToggle::paintEvent(QPaintEvent*)
{
    const QPalette& paleta = palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.4);
    else if (isDown())
        p.setOpacity(0.85);

    // Centred, so the track keeps its size even if a layout makes the widget larger.
    const QRectF pista
        = QRectF(QPointF(0, 0), QSizeF(tamanho))
              .translated((width() - tamanho.width()) / 2.0, (height() - tamanho.height()) / 2.0);
    const double raio = pista.height() / 2;
    QPainterPath capsula;
    capsula.addRoundedRect(pista, raio, raio);
    p.fillPath(capsula,
        isChecked() ? DovaTheme::controlAccent(paleta) : DovaSettingsMetrics::neutralButtonFill().em(paleta));

    // The knob keeps 2 pixels clear on each side: in a track of 32 by 18 it is 14 wide, at x 2
    // when off and 32 - 2 - 14 = 16 when on.
    const double diametro = pista.height() - 4;
    const double x = isChecked() ? pista.right() - 2 - diametro : pista.left() + 2;
    const QRectF botao(x, pista.top() + 2, diametro, diametro);
    p.setPen(QPen(DovaSettingsMetrics::rowBorder().em(paleta), 0.5));
    p.setBrush(QColor(Qt::white));
    p.drawEllipse(botao);

    if (DovaButtonStyle::focoVisivel(*this)) {
        // Undoes the pressed state's 0.85, so the focus ring keeps its full strength.
        p.setOpacity(1);
        p.setPen(QPen(DovaTheme::controlAccent(paleta), 1.5));
        p.setBrush(Qt::NoBrush);
        const QRectF anel = pista.adjusted(-1.5, -1.5, 1.5, 1.5);
        p.drawRoundedRect(anel, anel.height() / 2, anel.height() / 2);
    }
}
