/*
 * Paints a row's selection and then its focus ring over it, restoring the caller's painter state
 * afterwards.
 */
#include "Componentes/FundoLinha.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Tema/CarteiraTheme.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace FundoLinha {

void pintar(QPainter& p, const QWidget& linha, const QRectF& area, double raio, bool selecionada)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (selecionada) {
        p.setPen(Qt::NoPen);
        p.setBrush(CarteiraTheme::selecao().em(linha));
        p.drawRoundedRect(area, raio, raio);
    }
    if (DovaButtonStyle::focoVisivel(linha)) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(CarteiraTheme::anelFoco(linha.palette()), 2));
        // Half of the 2-wide pen falls outside its line, so an inset of 1 keeps the ring within
        // area; the radius shrinks equally.
        const double r = std::max(0.0, raio - 1);
        p.drawRoundedRect(area.adjusted(1, 1, -1, -1), r, r);
    }
    p.restore();
}

} // namespace FundoLinha
