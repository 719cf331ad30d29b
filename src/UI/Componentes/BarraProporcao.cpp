/*
 * Lays weighted segments out as coloured pieces along a bar and reports clicks on them by id.
 * `pecas` computes the layout once for each change of segments or width, and the result is kept in
 * `m_pecas`. Painting and hit testing both read that list, so a click matches what is on screen. A
 * press remembers the id under the pointer, and the release decides whether it was a click.
 */
#include "Componentes/BarraProporcao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

BarraProporcao::BarraProporcao(
    QList<Segmento> segmentos, double altura, std::function<void(const QString&)> escolher, QWidget* pai)
    : QWidget(pai), m_altura(std::isfinite(altura) ? std::max(0.0, altura) : 0),
      m_escolher(std::move(escolher))
{
    Acessivel::ocultar(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(m_altura)));
    // The hand cursor appears only when a click has somewhere to go.
    if (m_escolher)
        setCursor(Qt::PointingHandCursor);
    definirSegmentos(std::move(segmentos));
}

void BarraProporcao::definirSegmentos(QList<Segmento> segmentos)
{
    m_segmentos = std::move(segmentos);
    m_pecas = pecas(m_segmentos, width());
    update();
}

QList<BarraProporcao::Peca> BarraProporcao::pecas(const QList<Segmento>& segmentos, double largura)
{
    // Points into the caller's list, which stays unchanged for the length of this function; the
    // pieces returned hold their own copies.
    QList<const Segmento*> mantidos;
    double total = 0;
    for (const Segmento& s : segmentos) {
        // The comparison already drops not-a-number; the second test drops infinity, which would
        // make the total useless.
        if (s.valor > 0 && std::isfinite(s.valor)) {
            mantidos.append(&s);
            total += s.valor;
        }
    }
    // An empty bar never divides by zero.
    total = std::max(total, std::numeric_limits<double>::epsilon());
    // Gaps lie only between pieces. Weights 60, 30 and 10 in a width of 106 leave 100 after two
    // gaps, so the widths are 60, 30 and 10, starting at 0, 63 and 96.
    const double lacunas = mantidos.isEmpty() ? 0 : espaco * double(mantidos.size() - 1);
    const double sala = std::isfinite(largura) ? largura - lacunas : 0;
    QList<Peca> resultado;
    resultado.reserve(mantidos.size());
    double x = 0;
    for (const Segmento* s : mantidos) {
        // The room can be negative when the bar is narrower than its gaps; the minimum still gives
        // a positive width.
        const double w = std::max(larguraMinima, s->valor / total * sala);
        resultado.append({ s->id, x, w, s->cor, s->esmaecido ? 0.3 : 1.0 });
        x += w + espaco;
    }
    return resultado;
}

// The right edge is exclusive, and a position in a gap belongs to no piece.
std::optional<QString> BarraProporcao::idEm(const QList<Peca>& pecas, double x)
{
    for (const Peca& p : pecas)
        if (x >= p.x && x < p.x + p.largura)
            return p.id;
    return std::nullopt;
}

QSize BarraProporcao::sizeHint() const
{
    return { 120, int(std::ceil(m_altura)) };
}

QSize BarraProporcao::minimumSizeHint() const
{
    return { 0, int(std::ceil(m_altura)) };
}

void BarraProporcao::paintEvent(QPaintEvent*)
{
    if (m_pecas.isEmpty())
        return;
    QPainter p(this);
    const double raio = m_altura / 2;
    for (const Peca& peca : m_pecas)
        FormaPronta::arredondado(p, QPointF(peca.x, 0), QSizeF(peca.largura, m_altura), raio,
            PrimeiroPlano::comOpacidade(peca.cor.em(*this), peca.opacidade));
}

void BarraProporcao::resizeEvent(QResizeEvent*)
{
    // The widths depend on the bar's width, so the kept pieces would be out of date after a
    // resize.
    m_pecas = pecas(m_segmentos, width());
}

void BarraProporcao::mousePressEvent(QMouseEvent* evento)
{
    // A press with another button, or in a gap, clears the remembered id.
    m_pressionado = evento->button() == Qt::LeftButton ? idEm(m_pecas, evento->position().x()) : std::nullopt;
    evento->accept();
}

void BarraProporcao::mouseReleaseEvent(QMouseEvent* evento)
{
    // Cleared before any early return, so an old press can't pair with a later release. The local
    // copy also keeps the id alive if the callback replaces the segments.
    const auto pressionado = std::exchange(m_pressionado, std::nullopt);
    if (evento->button() != Qt::LeftButton || !pressionado || !m_escolher)
        return;
    // One click on a piece: released on the same piece it was pressed on.
    if (idEm(m_pecas, evento->position().x()) == pressionado && rect().contains(evento->position().toPoint()))
        m_escolher(*pressionado);
}
