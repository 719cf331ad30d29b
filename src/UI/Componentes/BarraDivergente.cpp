/*
 * Draws a signed value as a bar on one side of a centre line. `geometria` turns value, scale and
 * width into rectangles without touching any widget state, and `desenhar` paints them with any
 * painter. The widget itself only stores the value and scale and calls `desenhar` from
 * `paintEvent`, so a row that paints the bar directly gets the same result.
 */
#include "Componentes/BarraDivergente.h"

#include "Componentes/Acessivel.h"
#include "Tema/CarteiraTheme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

BarraDivergente::Geometria BarraDivergente::geometria(double valor, double escala, double largura)
{
    const double w = std::isfinite(largura) ? std::max(0.0, largura) : 0;
    // One point is set aside for the centre line: a width of 101 leaves 50 on each side.
    const double metade = std::max(0.0, (w - 1) / 2);
    const double v = std::isfinite(valor) ? valor : 0;
    double comprimento = 0;
    // A zero value or an unusable scale leaves the length at 0, and then only the centre line is
    // drawn. With 50 points a side and a scale of 120, -30 gives 12.5, 500 is capped at 50, and
    // 0.1 is raised to 2. The outer limit wins over the minimum in a very narrow bar.
    if (std::isfinite(escala) && escala > 0 && v != 0)
        comprimento
            = std::min(metade, std::max(comprimentoMinimo, std::min(std::abs(v) / escala, 1.0) * metade));
    const double topo = (altura - alturaBarra) / 2;
    Geometria g;
    g.centro = QRectF(metade, 0, 1, altura);
    if (comprimento > 0 && v < 0)
        g.perda = QRectF(metade - comprimento, topo, comprimento, alturaBarra);
    // Starts one point further on, past the centre line, while the loss ends exactly where the
    // line begins.
    if (comprimento > 0 && v > 0)
        g.ganho = QRectF(metade + 1, topo, comprimento, alturaBarra);
    return g;
}

BarraDivergente::BarraDivergente(double valor, double escala, QWidget* pai)
    : QWidget(pai), m_valor(valor), m_escala(escala)
{
    Acessivel::ocultar(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(altura));
}

void BarraDivergente::definir(double valor, double escala)
{
    if (valor == m_valor && escala == m_escala)
        return;
    m_valor = valor;
    m_escala = escala;
    update();
}

QSize BarraDivergente::sizeHint() const
{
    return { 80, int(altura) };
}

QSize BarraDivergente::minimumSizeHint() const
{
    // Room for the shortest bar on both sides plus the line: 5 points.
    return { 2 * int(comprimentoMinimo) + 1, int(altura) };
}

void BarraDivergente::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    desenhar(p, QPointF(0, 0), width(), m_valor, m_escala, *this);
}

void BarraDivergente::desenhar(
    QPainter& p, const QPointF& topo, double largura, double valor, double escala, const QWidget& cores)
{
    const Geometria g = geometria(valor, escala, largura);
    // The painter may belong to a row that goes on drawing, so the shift, pen and antialiasing set
    // here must be undone by the `restore` at the end.
    p.save();
    p.translate(topo);
    p.fillRect(g.centro, CarteiraTheme::anunciado().em(cores));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The outer end is rounded, the end at the centre line square: the
    // rounded rectangle is drawn wider and cut at the line.
    const auto barra = [&](const QRectF& r, bool esquerda, const QColor& cor) {
        // A bar shorter than the radius uses its own length as the radius. The shape is widened by
        // the same amount, which puts both inner rounded corners outside the cut.
        const double r0 = std::min(raio, r.width());
        QPainterPath forma;
        forma.addRoundedRect(esquerda ? r.adjusted(0, 0, r0, 0) : r.adjusted(-r0, 0, 0, 0), r0, r0);
        QPainterPath recorte;
        recorte.addRect(r);
        p.fillPath(forma.intersected(recorte), cor);
    };
    if (g.perda)
        barra(*g.perda, true, CarteiraTheme::perda().em(cores));
    if (g.ganho)
        barra(*g.ganho, false, CarteiraTheme::ganho().em(cores));
    p.restore();
}
