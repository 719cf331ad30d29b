/*
 * Supplies the chart's colour set and paints a legend from it. The legend keeps its own copy of
 * the style and draws left to right with a running `x`. `sizeHint` adds up the same advances as
 * `paintEvent`, so a change to spacing or order in one must be made in the other.
 */
#include "Componentes/EstiloEvolucao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CoresPalco.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

EstiloEvolucao EstiloEvolucao::cartao()
{
    QColor fim = CoresPalco::veu();
    // The same colour at zero alpha, so the area fades out without shifting hue.
    fim.setAlpha(0);
    return {
        CarteiraTheme::gradienteFita(),
        { { 0.0, CoresPalco::veu() }, { 1.0, fim } },
        CoresPalco::pontaDaFita(),
        CarteiraTheme::mudo(),
        CarteiraTheme::divisorLinha(),
        CarteiraTheme::divisor(),
    };
}

QString LegendaEvolucao::textoLinha()
{
    return QStringLiteral("Net worth");
}

QString LegendaEvolucao::textoAplicado()
{
    return QStringLiteral("Invested");
}

LegendaEvolucao::LegendaEvolucao(const EstiloEvolucao& estilo, QWidget* pai) : QWidget(pai), m_estilo(estilo)
{
    Acessivel::ocultar(this);
    // Set on the widget so that measuring and painting both use `font()`.
    setFont(Tipo::rotulo());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LegendaEvolucao::sizeHint() const
{
    const QFontMetricsF m(font());
    // The fixed parts are 16 + 6 + 18 + 12 + 4 + 6 = 62, to which the two text widths are added.
    const double w = traco + espaco + m.horizontalAdvance(textoLinha()) + espacoItens + 3 * tracinho + 2 * 2
        + espaco + m.horizontalAdvance(textoAplicado());
    return { int(std::ceil(w)), int(std::ceil(m.height())) };
}

void LegendaEvolucao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF m(font());
    const QColor secundario = PrimeiroPlano::secundario(*this);
    const double meio = height() / 2.0;
    // `drawText` at a point takes the baseline, so the ascent is added to the top of the centred
    // line.
    const double base = (height() - m.height()) / 2 + m.ascent();

    QLinearGradient linha(0, 0, traco, 0);
    linha.setStops(m_estilo.linha);
    p.setPen(Qt::NoPen);
    p.setBrush(linha);
    p.drawRoundedRect(QRectF(0, meio - 1.5, traco, 3), 1.5, 1.5);
    double x = traco + espaco;
    p.setPen(secundario);
    p.drawText(QPointF(x, base), textoLinha());
    x += m.horizontalAdvance(textoLinha()) + espacoItens;

    p.setPen(Qt::NoPen);
    p.setBrush(m_estilo.aplicado.em(*this));
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRectF(x, meio - 1, tracinho, 2), 1, 1);
        x += tracinho + 2;
    }
    // The loop also steps 2 past the last dash; taking that back leaves exactly `espaco` before
    // the text.
    x += espaco - 2;
    p.setPen(secundario);
    p.drawText(QPointF(x, base), textoAplicado());
}
