/*
 * Arranges two widgets either as columns or one under the other, through a private layout that
 * decides again for each width it is given. The static ladoALado functions hold the thresholds,
 * and the layout's height, placement and state queries go through them, so they agree on the
 * arrangement. The layout also records the last width it was laid out at, which the widget reads
 * back to answer disponivel and emColunas.
 */
#include "Componentes/LadoALado.h"

#include <QWidgetItem>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Turns a negative, infinite or NaN measure into 0, so the width sums and comparisons below work
// on finite numbers.
double naoNegativo(double x)
{
    return std::isfinite(x) ? std::max(0.0, x) : 0;
}

// Places the two parts from the width it is given: a side column of a fixed
// width, or (without one) two halves.
class LayoutLadoALado final : public QLayout {
public:
    // An empty `lateral` is what selects the two halves; with a value, `minimo` applies to the
    // main column alone.
    LayoutLadoALado(std::optional<double> lateral, double minimo, double espaco, QWidget* pai)
        : QLayout(pai), m_lateral(lateral), m_minimo(minimo), m_espaco(int(espaco))
    {
        setContentsMargins(0, 0, 0, 0);
    }
    // The layout owns its items, though not the widgets in them. takeAt gives null once the list
    // is empty, which ends the loop.
    ~LayoutLadoALado() override
    {
        while (QLayoutItem* i = takeAt(0))
            delete i;
    }

    double disponivel = 10000;

    bool emColunas(double w) const
    {
        return m_lateral ? LadoALado::ladoALado(w, *m_lateral, m_minimo)
                         : LadoALado::ladoALado(w, LadoALado::Metades { m_minimo });
    }

    // Ownership of the item passes to the layout, so one beyond the second is deleted here instead
    // of leaking.
    void addItem(QLayoutItem* item) override
    {
        if (m_itens.size() < 2)
            m_itens.append(item);
        else
            delete item;
    }
    int count() const override { return int(m_itens.size()); }
    QLayoutItem* itemAt(int i) const override
    {
        return i >= 0 && i < m_itens.size() ? m_itens.at(i) : nullptr;
    }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_itens.size() ? m_itens.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }

    // Must choose the same arrangement as setGeometry for the same width, or the parent reserves
    // the wrong height. Parts 200 and 120 high take 200 in columns; stacked, if their heights stay
    // the same, they take the sum plus the gap.
    int heightForWidth(int w) const override
    {
        if (m_itens.size() < 2)
            return 0;
        if (emColunas(w)) {
            const auto [a, b] = colunas(w);
            return std::max(altura(m_itens[0], a), altura(m_itens[1], b));
        }
        return altura(m_itens[0], w) + m_espaco + altura(m_itens[1], larguraEmbaixo(w));
    }

    QSize sizeHint() const override
    {
        // With a main part hinting 300, a minimum of 400 and a side column of 250, the width is
        // 400 + 18 + 250 = 668; two halves of at least 200 ask for 2 * 200 + 16 = 416.
        if (m_itens.size() < 2)
            return {};
        // Side by side until measured.
        const int w = m_lateral ? std::max(m_itens[0]->sizeHint().width(), int(std::ceil(m_minimo))) + m_espaco
                + int(std::round(*m_lateral))
                                : int(std::ceil(2 * m_minimo + m_espaco));
        return { w, heightForWidth(w) };
    }

    QSize minimumSize() const override
    {
        if (m_itens.size() < 2)
            return {};
        // The height follows the width (heightForWidth); beside a side
        // column the least is side by side, at the width that allows it.
        const int w = std::max(m_itens[0]->minimumSize().width(), m_itens[1]->minimumSize().width());
        // The wider of the two minimums is enough because the parts can be stacked. Halves report
        // no least height and leave it to heightForWidth.
        return { w, m_lateral ? sizeHint().height() : 0 };
    }

    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        // Recorded before the early return and before anything is placed, so the widget's
        // emColunas answers for the width in use here.
        disponivel = r.width();
        if (m_itens.size() < 2)
            return;
        if (emColunas(r.width())) {
            const auto [a, b] = colunas(r.width());
            m_itens[0]->setGeometry(QRect(r.x(), r.y(), a, altura(m_itens[0], a)));
            m_itens[1]->setGeometry(QRect(r.x() + a + m_espaco, r.y(), b, altura(m_itens[1], b)));
        } else {
            const int h = altura(m_itens[0], r.width());
            m_itens[0]->setGeometry(QRect(r.x(), r.y(), r.width(), h));
            const int w = larguraEmbaixo(r.width());
            m_itens[1]->setGeometry(QRect(r.x(), r.y() + h + m_espaco, w, altura(m_itens[1], w)));
        }
    }

private:
    static int altura(QLayoutItem* i, int w)
    {
        return i->hasHeightForWidth() ? i->heightForWidth(w) : i->sizeHint().height();
    }
    // The two column widths at `w`, side by side.
    std::pair<int, int> colunas(int w) const
    {
        // At 700 with a side column of 250 the main one gets 700 - 18 - 250 = 432. Two halves at
        // 701 share 685 as 342 and 343: the second takes the odd pixel, so the columns and the gap
        // fill the width exactly.
        if (m_lateral) {
            const int lateral = int(std::round(*m_lateral));
            return { w - m_espaco - lateral, lateral };
        }
        const int metade = (w - m_espaco) / 2;
        return { metade, w - m_espaco - metade };
    }
    // The second part's width under the first: a side column's natural
    // width, a half's full width.
    int larguraEmbaixo(int disponivel) const
    {
        if (!m_lateral)
            return disponivel;
        // The side part is never made wider than the space available, even when its own minimum
        // asks for more.
        return std::min(
            disponivel, std::max(m_itens[1]->sizeHint().width(), m_itens[1]->minimumSize().width()));
    }

    std::optional<double> m_lateral;
    double m_minimo;
    int m_espaco;
    QList<QLayoutItem*> m_itens;
};

} // namespace

LadoALado::LadoALado(QWidget* principal, QWidget* lateral, QWidget* pai)
    : QWidget(pai), m_principal(principal), m_lateral(lateral)
{
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for the height at a given width, and
    // stacking could not make the widget taller.
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

LadoALado::LadoALado(double largura, double minimoPrincipal, QWidget* principal, QWidget* lateral, QWidget* pai)
    : LadoALado(principal, lateral, pai)
{
    // Passing `this` installs the layout on the widget. The parts must then be added in this
    // order, since index 0 is treated as the main part and index 1 as the side one.
    auto* layout = new LayoutLadoALado(naoNegativo(largura), naoNegativo(minimoPrincipal), espaco, this);
    layout->addWidget(principal);
    layout->addWidget(lateral);
}

LadoALado::LadoALado(Metades metades, QWidget* esquerda, QWidget* direita, QWidget* pai)
    : LadoALado(esquerda, direita, pai)
{
    auto* layout = new LayoutLadoALado(std::nullopt, naoNegativo(metades.minimo), espacoMetades, this);
    layout->addWidget(esquerda);
    layout->addWidget(direita);
}

bool LadoALado::ladoALado(double disponivel, double largura, double minimoPrincipal)
{
    return disponivel >= minimoPrincipal + espaco + largura;
}

bool LadoALado::ladoALado(double disponivel, Metades metades)
{
    return disponivel >= 2 * metades.minimo + espacoMetades;
}

double LadoALado::disponivel() const
{
    // The cast holds because each public constructor installs a LayoutLadoALado; replacing the
    // widget's layout would break it.
    return static_cast<LayoutLadoALado*>(layout())->disponivel;
}

bool LadoALado::emColunas() const
{
    return static_cast<LayoutLadoALado*>(layout())->emColunas(disponivel());
}
