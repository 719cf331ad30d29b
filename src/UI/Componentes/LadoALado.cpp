#include "Componentes/LadoALado.h"

#include <QWidgetItem>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Places the two columns from the width it is given.
class LayoutLadoALado final : public QLayout {
public:
    LayoutLadoALado(double largura, double minimo, QWidget* pai)
        : QLayout(pai), m_largura(largura), m_minimo(minimo)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~LayoutLadoALado() override
    {
        while (QLayoutItem* i = takeAt(0))
            delete i;
    }

    double disponivel = 10000;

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

    int heightForWidth(int w) const override
    {
        if (m_itens.size() < 2)
            return 0;
        const int e = int(LadoALado::espaco);
        if (LadoALado::ladoALado(w, m_largura, m_minimo)) {
            const int lateral = int(std::round(m_largura));
            return std::max(altura(m_itens[0], w - e - lateral), altura(m_itens[1], lateral));
        }
        return altura(m_itens[0], w) + e + altura(m_itens[1], larguraNatural(w));
    }

    QSize sizeHint() const override
    {
        if (m_itens.size() < 2)
            return {};
        // Side by side until measured.
        const int lateral = int(std::round(m_largura));
        const int w = std::max(m_itens[0]->sizeHint().width(), int(std::ceil(m_minimo)))
            + int(LadoALado::espaco) + lateral;
        return { w, heightForWidth(w) };
    }

    QSize minimumSize() const override
    {
        if (m_itens.size() < 2)
            return {};
        // The height follows the width (heightForWidth): the least is side
        // by side, at the width that allows it.
        const int w = std::max(m_itens[0]->minimumSize().width(), m_itens[1]->minimumSize().width());
        return { w, sizeHint().height() };
    }

    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        disponivel = r.width();
        if (m_itens.size() < 2)
            return;
        const int e = int(LadoALado::espaco);
        if (LadoALado::ladoALado(r.width(), m_largura, m_minimo)) {
            const int lateral = int(std::round(m_largura));
            const int principal = r.width() - e - lateral;
            m_itens[0]->setGeometry(QRect(r.x(), r.y(), principal, altura(m_itens[0], principal)));
            m_itens[1]->setGeometry(
                QRect(r.x() + principal + e, r.y(), lateral, altura(m_itens[1], lateral)));
        } else {
            const int h = altura(m_itens[0], r.width());
            m_itens[0]->setGeometry(QRect(r.x(), r.y(), r.width(), h));
            const int w = larguraNatural(r.width());
            m_itens[1]->setGeometry(QRect(r.x(), r.y() + h + e, w, altura(m_itens[1], w)));
        }
    }

private:
    static int altura(QLayoutItem* i, int w)
    {
        return i->hasHeightForWidth() ? i->heightForWidth(w) : i->sizeHint().height();
    }
    int larguraNatural(int disponivel) const
    {
        return std::min(
            disponivel, std::max(m_itens[1]->sizeHint().width(), m_itens[1]->minimumSize().width()));
    }

    double m_largura;
    double m_minimo;
    QList<QLayoutItem*> m_itens;
};

} // namespace

LadoALado::LadoALado(
    double largura, double minimoPrincipal, QWidget* principal, QWidget* lateral, QWidget* pai)
    : QWidget(pai), m_largura(std::isfinite(largura) ? std::max(0.0, largura) : 0),
      m_minimo(std::isfinite(minimoPrincipal) ? std::max(0.0, minimoPrincipal) : 0), m_principal(principal),
      m_lateral(lateral)
{
    auto* layout = new LayoutLadoALado(m_largura, m_minimo, this);
    layout->addWidget(principal);
    layout->addWidget(lateral);
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

bool LadoALado::ladoALado(double disponivel, double largura, double minimoPrincipal)
{
    return disponivel >= minimoPrincipal + espaco + largura;
}

double LadoALado::disponivel() const
{
    return static_cast<LayoutLadoALado*>(layout())->disponivel;
}
