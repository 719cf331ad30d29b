/*
 * Decides how a capsule button looks, measures it, paints it and tests clicks against it.
 * geometria is the shared base: painting and hit testing both derive the capsule from it, so the
 * area that takes clicks is the area drawn. tamanhoPara adds the same focus room that geometria
 * later takes off, and the two must change together. DovaBotao holds only its size class and asks
 * these functions again at each size hint, paint and click.
 */
#include "Ajustes/DovaButtonStyle.h"

#include "Ajustes/DovaSettingsMetrics.h"
#include "Tokens/DovaTheme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace DovaButtonStyle {

bool isNeutral(DovaControlSize tamanho)
{
    return tamanho == DovaControlSize::small || tamanho == DovaControlSize::mini;
}

Aspecto aspecto(DovaControlSize tamanho, bool ativo, bool pressionado, const QPalette& paleta)
{
    return aspecto(isNeutral(tamanho) ? Tom::neutro : Tom::proeminente, tamanho, ativo, pressionado, paleta);
}

// The tone sets only the colours. Margins follow the size, so a neutral button at the regular size
// still gets the wider ones.
Aspecto aspecto(Tom tom, DovaControlSize tamanho, bool ativo, bool pressionado, const QPalette& paleta)
{
    Aspecto a;
    if (tom == Tom::neutro) {
        a.texto = DovaSettingsMetrics::textPrimary().em(paleta);
        a.fundo = DovaSettingsMetrics::neutralButtonFill().em(paleta);
    } else {
        a.texto = QColor(Qt::white);
        a.fundo = DovaTheme::controlAccent(paleta);
    }
    a.margens = isNeutral(tamanho) ? QMargins(10, 4, 10, 4) : QMargins(14, 6, 14, 6);
    // Disabled wins over pressed: a button that is both is drawn at 0.4.
    a.opacidade = !ativo ? 0.4 : pressionado ? 0.75 : 1.0;
    return a;
}

QFont fonte()
{
    return DovaFonte::fonte(12, QFont::DemiBold);
}

QFont fonteRotulo(QFont fonte)
{
    fonte.setWeight(QFont::DemiBold);
    return fonte;
}

// A 100 × 40 button gives a 94 × 34 capsule with radius 17 and a ring line of 97 × 37 with radius
// 18.5. The ring is inset by half the room, so a pen as wide as the room fills it exactly and
// meets the capsule's edge.
Geometria geometria(const QSizeF& tamanho)
{
    const QRectF todo(QPointF(0, 0), tamanho);
    const QRectF capsula = todo.adjusted(margemFoco, margemFoco, -margemFoco, -margemFoco);
    const QRectF anel = todo.adjusted(margemFoco / 2, margemFoco / 2, -margemFoco / 2, -margemFoco / 2);
    // A button smaller than the focus room would give a negative radius.
    const double raio = std::max(0.0, std::min(capsula.width(), capsula.height()) / 2);
    const double raioAnel = std::max(0.0, std::min(anel.width(), anel.height()) / 2);
    return { capsula, anel, raio, raioAnel };
}

// A label of 40 × 15 with margins of 14 and 6 makes a 68 × 27 capsule and a 74 × 33 button.
// Rounding up keeps fractional text widths from being cut.
QSize tamanhoPara(double texto, double alturaTexto, const QMargins& margens)
{
    const double altura = alturaTexto + margens.top() + margens.bottom();
    const double largura = std::max(texto + margens.left() + margens.right(), altura);
    return { int(std::ceil(largura + 2 * margemFoco)), int(std::ceil(altura + 2 * margemFoco)) };
}

void pintar(
    QPainter& p, const QSizeF& tamanho, const Pintura& pintura, const QString& rotulo, const QFont& fonte)
{
    const Geometria g = geometria(tamanho);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Multiplied, not replaced, so a fade already set on the painter by the caller still counts
    // for the capsule and label.
    p.setOpacity(p.opacity() * pintura.opacidade);
    p.setPen(Qt::NoPen);
    p.setBrush(pintura.fundo);
    p.drawRoundedRect(g.capsula, g.raioCapsula, g.raioCapsula);

    // Icon and label centred together on the capsule.
    const QFontMetricsF medidas(fonte);
    const double largTexto = medidas.horizontalAdvance(rotulo);
    const bool comIcone = !pintura.icone.isNull() && pintura.tamanhoIcone.isValid();
    // The gap of 6 is counted only when there is a label, so an icon alone sits in the exact
    // centre.
    const double largIcone = comIcone ? pintura.tamanhoIcone.width() + (rotulo.isEmpty() ? 0 : 6) : 0;
    // On a capsule centred at 50, a label of 40 and an icon of 16 take 62 in all and start at 19.
    // With the icon first, it spans 19 to 35 and the label starts at 41; with the icon last, the
    // label ends at 59 and the icon starts at 65.
    double x = g.capsula.center().x() - (largTexto + largIcone) / 2;
    if (comIcone) {
        const double xIcone
            = pintura.iconeDepois ? x + largTexto + largIcone - pintura.tamanhoIcone.width() : x;
        const QRectF area(QPointF(xIcone, g.capsula.center().y() - pintura.tamanhoIcone.height() / 2.0),
            QSizeF(pintura.tamanhoIcone));
        pintura.icone.paint(&p, area.toAlignedRect());
        if (!pintura.iconeDepois)
            x += largIcone;
    }
    p.setFont(fonte);
    p.setPen(pintura.texto);
    p.drawText(QRectF(x, g.capsula.top(), std::max(0.0, g.capsula.right() - x), g.capsula.height()),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, rotulo);

    if (pintura.foco) {
        // The ring is drawn at full opacity even when the capsule is dimmed.
        p.setOpacity(1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(pintura.anel, margemFoco));
        p.drawRoundedRect(g.anel, g.raioAnel, g.raioAnel);
    }
    p.restore();
}

// Points in the cut corners miss: in a 100 × 40 button, (4, 4) is about 22.6 from the centre of
// the left end, beyond the radius of 17.
bool naCapsula(const QSizeF& tamanho, const QPointF& ponto)
{
    const Geometria g = geometria(tamanho);
    QPainterPath capsula;
    capsula.addRoundedRect(g.capsula, g.raioCapsula, g.raioCapsula);
    return capsula.contains(ponto);
}

bool focoVisivel(const QWidget& controle)
{
    const QWidget* janela = controle.window();
    return controle.hasFocus() && janela && janela->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace DovaButtonStyle

DovaBotao::DovaBotao(const QString& texto, DovaControlSize tamanho, QWidget* pai)
    : QPushButton(texto, pai), m_tamanho(tamanho)
{
    setFont(DovaButtonStyle::fonte());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Inside a dialog a push button is auto-default unless told otherwise, and Return could then
    // press it.
    setAutoDefault(false);
    // Like the desktop's other buttons here: reached by Tab, not taken by a click.
    setFocusPolicy(Qt::TabFocus);
}

void DovaBotao::definirTamanho(DovaControlSize tamanho)
{
    if (tamanho == m_tamanho)
        return;
    // The size class changes both the margins and the fill, so the layout and the painting are
    // both refreshed.
    m_tamanho = tamanho;
    updateGeometry();
    update();
}

QSize DovaBotao::sizeHint() const
{
    const QFontMetricsF m(font());
    // Only the margins are read, and they depend on the size class alone, so the fixed enabled and
    // pressed values do not matter and pressing never resizes the button.
    const QMargins margens = DovaButtonStyle::aspecto(m_tamanho, true, false, palette()).margens;
    return DovaButtonStyle::tamanhoPara(m.horizontalAdvance(text()), m.height(), margens);
}

QSize DovaBotao::minimumSizeHint() const
{
    return sizeHint();
}

void DovaBotao::paintEvent(QPaintEvent*)
{
    const DovaButtonStyle::Aspecto a = DovaButtonStyle::aspecto(m_tamanho, isEnabled(), isDown(), palette());
    DovaButtonStyle::Pintura pintura;
    pintura.fundo = a.fundo;
    pintura.texto = a.texto;
    pintura.opacidade = a.opacidade;
    pintura.foco = DovaButtonStyle::focoVisivel(*this);
    pintura.anel = DovaTheme::controlAccent(palette());
    QPainter p(this);
    DovaButtonStyle::pintar(p, size(), pintura, text(), font());
}

bool DovaBotao::hitButton(const QPoint& ponto) const
{
    return DovaButtonStyle::naCapsula(size(), QPointF(ponto));
}
