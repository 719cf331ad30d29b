/*
 * Arranges two widgets in equal halves, or one above the other, through a private layout whose
 * height depends on its width. The constructor gives both parts to that layout; Qt then asks it
 * for sizes and calls its setGeometry, which places the parts and records the width received. The
 * widget reads that width back in disponivel(). Measuring, placing and the public query share the
 * ladoALado test, so the height reported for a width matches the arrangement drawn at it.
 */
#include "Proventos/MetadeMetade.h"

#include <QLayout>

#include <algorithm>
#include <cmath>

namespace {

// Places the two parts from the width it is given.
class LayoutMetades final : public QLayout {
public:
    LayoutMetades(double minimo, QWidget* pai) : QLayout(pai), m_minimo(minimo) { setContentsMargins(0, 0, 0, 0); }
    ~LayoutMetades() override
    {
        // takeAt returns null once the list is empty, which ends the loop. Deleting a widget's
        // layout item leaves the widget itself alive; its parent owns it.
        while (QLayoutItem* i = takeAt(0))
            delete i;
    }

    double disponivel = 10000;

    void addItem(QLayoutItem* item) override
    {
        // addItem takes ownership, so an item beyond the second has to be deleted here or it would
        // leak.
        if (m_itens.size() < 2)
            m_itens.append(item);
        else
            delete item;
    }
    int count() const override { return int(m_itens.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < m_itens.size() ? m_itens.at(i) : nullptr; }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_itens.size() ? m_itens.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int w) const override
    {
        if (m_itens.size() < 2)
            return 0;
        const int e = int(MetadeMetade::espaco);
        if (MetadeMetade::ladoALado(w, m_minimo)) {
            // The second part takes the pixel lost to integer division: at 701 wide, 685 remain
            // after the gap and split into 342 and 343.
            const int metade = (w - e) / 2;
            return std::max(altura(m_itens[0], metade), altura(m_itens[1], w - e - metade));
        }
        return altura(m_itens[0], w) + e + altura(m_itens[1], w);
    }

    QSize sizeHint() const override
    {
        // The narrowest whole width that still fits both parts side by side: a minimum of 330
        // gives 676. Rounding down a fractional minimum would land under the threshold and stack
        // them.
        const int w = int(std::ceil(2 * m_minimo + MetadeMetade::espaco));
        return { w, heightForWidth(w) };
    }

    QSize minimumSize() const override
    {
        if (m_itens.size() < 2)
            return {};
        // Stacked, each part as narrow as it may be.
        const int w = std::max(m_itens[0]->minimumSize().width(), m_itens[1]->minimumSize().width());
        // The height stays 0 because it depends on the width; heightForWidth supplies it.
        return { w, 0 };
    }

    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        // Recorded before the early return, so the width is known even while a part is missing.
        disponivel = r.width();
        if (m_itens.size() < 2)
            return;
        const int e = int(MetadeMetade::espaco);
        if (MetadeMetade::ladoALado(r.width(), m_minimo)) {
            const int metade = (r.width() - e) / 2;
            const int outra = r.width() - e - metade;
            m_itens[0]->setGeometry(QRect(r.x(), r.y(), metade, altura(m_itens[0], metade)));
            m_itens[1]->setGeometry(QRect(r.x() + metade + e, r.y(), outra, altura(m_itens[1], outra)));
        } else {
            const int h = altura(m_itens[0], r.width());
            m_itens[0]->setGeometry(QRect(r.x(), r.y(), r.width(), h));
            m_itens[1]->setGeometry(QRect(r.x(), r.y() + h + e, r.width(), altura(m_itens[1], r.width())));
        }
    }

private:
    static int altura(QLayoutItem* i, int w)
    {
        return i->hasHeightForWidth() ? i->heightForWidth(w) : i->sizeHint().height();
    }

    double m_minimo;
    QList<QLayoutItem*> m_itens;
};

} // namespace

// A minimum that is not finite becomes 0 and a negative one is raised to 0. The layout receives
// the cleaned m_minimo, so both compare against the same value.
MetadeMetade::MetadeMetade(double minimo, QWidget* esquerda, QWidget* direita, QWidget* pai)
    : QWidget(pai), m_minimo(std::isfinite(minimo) ? std::max(0.0, minimo) : 0), m_esquerda(esquerda),
      m_direita(direita)
{
    auto* layout = new LayoutMetades(m_minimo, this);
    layout->addWidget(esquerda);
    layout->addWidget(direita);
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

bool MetadeMetade::ladoALado(double disponivel, double minimo)
{
    return disponivel >= 2 * minimo + espaco;
}

double MetadeMetade::disponivel() const
{
    // The cast relies on the constructor having installed a LayoutMetades; replacing the layout
    // would break it.
    return static_cast<LayoutMetades*>(layout())->disponivel;
}
