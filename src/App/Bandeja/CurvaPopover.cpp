/*
 * Turns a monthly series into dated points and paints them as a smooth line over a fading fill.
 * New data enters through definir, which keeps the points and asks for a repaint; paintEvent then
 * scales them to the widget's current size, taking the vertical range from dominio and the colour
 * from tendencia.
 */
#include "Bandeja/CurvaPopover.h"

#include "Componentes/CurvaMonotona.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

QList<CurvaPopover::Ponto> CurvaPopover::pontos(const QList<EvolucaoResposta::Mes>& serie)
{
    QList<Ponto> r;
    // A month without a readable date is dropped, so there can be fewer points than months.
    for (const EvolucaoResposta::Mes& m : serie)
        if (const std::optional<QDateTime> d = m.data())
            r.append({ d->toSecsSinceEpoch(), m.patrimonio() });
    return r;
}

int CurvaPopover::tendencia(const QList<Ponto>& pontos)
{
    if (pontos.isEmpty())
        return 0;
    // Compares only the two ends: 100, 140, 90 gives -10 and so -1, whatever the peak between.
    const double v = pontos.last().valor - pontos.first().valor;
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

std::pair<double, double> CurvaPopover::dominio(const QList<Ponto>& pontos)
{
    if (pontos.isEmpty())
        return { 0, 1 };
    const auto [menor, maior] = std::minmax_element(
        pontos.begin(), pontos.end(), [](const Ponto& a, const Ponto& b) { return a.valor < b.valor; });
    // The minimum height of 1 keeps paintEvent from dividing by zero: a flat series at 500 gives
    // 500 to 501 and is drawn along the bottom.
    return { menor->valor, std::max(maior->valor, menor->valor + 1) };
}

CurvaPopover::CurvaPopover(QWidget* pai) : QWidget(pai)
{
    setFixedHeight(altura);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CurvaPopover::definir(const QList<EvolucaoResposta::Mes>& serie)
{
    const QList<Ponto> novos = pontos(serie);
    // Equal points skip the repaint, so calling this with unchanged data is cheap.
    if (novos == m_pontos)
        return;
    m_pontos = novos;
    update();
}

void CurvaPopover::paintEvent(QPaintEvent*)
{
    if (m_pontos.size() < 2)
        return;
    const auto [menor, maior] = dominio(m_pontos);
    const qint64 x0 = m_pontos.first().x;
    const qint64 x1 = m_pontos.last().x;
    const double traco = 1.5;
    // Inset by the pen width so that the stroke is not cut off at the edges when the curve touches
    // its minimum or maximum.
    const QRectF area = QRectF(rect()).adjusted(traco, traco, -traco, -traco);
    QList<QPointF> tela;
    for (const Ponto& p : m_pontos) {
        // Months are spaced by real time, not by index; if the first and last instants coincide,
        // every point falls on the left edge.
        const double fx = x1 > x0 ? double(p.x - x0) / double(x1 - x0) : 0;
        const double fy = (p.valor - menor) / (maior - menor);
        // Screen y grows downwards, hence the subtraction: in a range of 100 to 200, the value 150
        // lands halfway up.
        tela.append(QPointF(area.left() + fx * area.width(), area.bottom() - fy * area.height()));
    }
    const int t = tendencia(m_pontos);
    const QColor cor = t > 0 ? CarteiraTheme::ganho().em(*this)
        : t < 0              ? CarteiraTheme::perda().em(*this)
                             : PrimeiroPlano::secundario(*this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient veu(area.topLeft(), area.bottomLeft());
    veu.setColorAt(0, PrimeiroPlano::comOpacidade(cor, 0.25));
    veu.setColorAt(1, PrimeiroPlano::comOpacidade(cor, 0));
    p.fillPath(CurvaMonotona::area(tela, area.bottom()), veu);
    p.setPen(QPen(cor, traco, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(CurvaMonotona::linha(tela));
}
