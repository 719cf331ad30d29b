/*
 * Arranges items in wrapping rows and reports the height those rows need for a given width. medir
 * and posicionar walk the same ideal sizes with the same wrap rule: the first answers
 * heightForWidth and sizeHint, the second gives setGeometry its rectangles. The two must break
 * lines alike, or the rows would not fit the height reported. The layout owns its items until
 * takeAt hands them out.
 */
#include "Componentes/FluxoLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

FluxoLayout::FluxoLayout(double espaco, double linha, QWidget* pai)
    : QLayout(pai), m_espaco(std::isfinite(espaco) ? espaco : 0), m_linha(std::isfinite(linha) ? linha : 0)
{
    setContentsMargins(0, 0, 0, 0);
}

FluxoLayout::~FluxoLayout()
{
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

QSizeF FluxoLayout::medir(const QList<QSizeF>& ideais, double largura, double espaco, double linha)
{
    // A width that is not a number counts as no limit.
    const double w = std::isnan(largura) ? std::numeric_limits<double>::infinity() : largura;
    double x = 0;
    double y = 0;
    double alturaLinha = 0;
    double maisLarga = 0;
    for (const QSizeF& s : ideais) {
        // The first item of a line never wraps, so one wider than w gets a line to itself. With w
        // = 100, a gap of 10 and three items 40 wide, the second ends at 90 and the third, which
        // would end at 140, wraps.
        if (x > 0 && x + s.width() > w) {
            y += alturaLinha + linha;
            x = 0;
            alturaLinha = 0;
        }
        // Taken before the gap is added, so no trailing gap counts towards the width.
        maisLarga = std::max(maisLarga, x + s.width());
        x += s.width() + espaco;
        alturaLinha = std::max(alturaLinha, s.height());
    }
    return { std::min(w, maisLarga), y + alturaLinha };
}

QList<QRectF> FluxoLayout::posicionar(
    const QList<QSizeF>& ideais, const QRectF& limites, double espaco, double linha, bool centrada)
{
    QList<QRectF> r;
    r.reserve(ideais.size());
    double x = limites.left();
    double y = limites.top();
    double alturaLinha = 0;
    qsizetype inicioLinha = 0;
    // A finished line moves right by half the room it leaves.
    const auto centrar = [&](qsizetype fim) {
        if (!centrada || fim <= inicioLinha)
            return;
        // The last item's right edge ends the line: 90 used of 100 leaves 10, and each item moves
        // by 5. A line that is too wide leaves nothing and stays at the left.
        const double sobra = limites.right() - r.at(fim - 1).right();
        if (sobra > 0)
            for (qsizetype i = inicioLinha; i < fim; ++i)
                r[i].translate(sobra / 2, 0);
    };
    for (const QSizeF& s : ideais) {
        if (x > limites.left() && x + s.width() > limites.right()) {
            // Centred before inicioLinha moves on, while it still marks the finished line.
            centrar(r.size());
            inicioLinha = r.size();
            x = limites.left();
            y += alturaLinha + linha;
            alturaLinha = 0;
        }
        r.append(QRectF(QPointF(x, y), s));
        x += s.width() + espaco;
        alturaLinha = std::max(alturaLinha, s.height());
    }
    // No wrap follows the last line, so it is centred here.
    centrar(r.size());
    return r;
}

void FluxoLayout::definirCentrada(bool centrada)
{
    if (m_centrada == centrada)
        return;
    m_centrada = centrada;
    // Drops cached layout information so that the new alignment can take effect.
    invalidate();
}

void FluxoLayout::addItem(QLayoutItem* item)
{
    m_itens.append(item);
}

int FluxoLayout::count() const
{
    return int(m_itens.size());
}

QLayoutItem* FluxoLayout::itemAt(int indice) const
{
    return indice >= 0 && indice < m_itens.size() ? m_itens.at(indice) : nullptr;
}

QLayoutItem* FluxoLayout::takeAt(int indice)
{
    return indice >= 0 && indice < m_itens.size() ? m_itens.takeAt(indice) : nullptr;
}

Qt::Orientations FluxoLayout::expandingDirections() const
{
    // No direction asks for spare room.
    return {};
}

QList<QSizeF> FluxoLayout::ideais() const
{
    QList<QSizeF> r;
    r.reserve(m_itens.size());
    // An empty item, such as a hidden widget's, keeps a 0 × 0 entry, so that index i means the
    // same item here and in setGeometry.
    for (const QLayoutItem* item : m_itens)
        r.append(item->isEmpty() ? QSizeF(0, 0) : QSizeF(item->sizeHint()));
    return r;
}

int FluxoLayout::heightForWidth(int largura) const
{
    // A box layout asks with the room it has, even past the widget's own
    // maximum width: the widget will be no wider than that.
    if (const QWidget* pai = parentWidget())
        largura = std::min(largura, pai->maximumWidth());
    const QMargins m = contentsMargins();
    const QSizeF s = medir(ideais(), largura - m.left() - m.right(), m_espaco, m_linha);
    // Rounded up, so that a fractional line gap cannot cut off the last row.
    return int(std::ceil(s.height())) + m.top() + m.bottom();
}

QSize FluxoLayout::sizeHint() const
{
    // Unbounded: everything on one line.
    const QMargins m = contentsMargins();
    const QSizeF s = medir(ideais(), std::numeric_limits<double>::infinity(), m_espaco, m_linha);
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())))
        + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FluxoLayout::minimumSize() const
{
    // As narrow as the widest widget; the height follows the width
    // (heightForWidth), so the least is one line's.
    QSizeF maior;
    for (const QSizeF& s : ideais())
        maior = maior.expandedTo(s);
    const QMargins m = contentsMargins();
    return QSize(int(std::ceil(maior.width())), int(std::ceil(maior.height())))
        + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FluxoLayout::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    const QRect dentro = area.marginsRemoved(contentsMargins());
    const QList<QRectF> lugares = posicionar(ideais(), QRectF(dentro), m_espaco, m_linha, m_centrada);
    // toAlignedRect grows outwards to whole pixels, so an item never gets less than its ideal
    // size: from 2.5 to 42.5 becomes 2 to 43.
    for (qsizetype i = 0; i < m_itens.size(); ++i)
        m_itens.at(i)->setGeometry(lugares.at(i).toAlignedRect());
}
