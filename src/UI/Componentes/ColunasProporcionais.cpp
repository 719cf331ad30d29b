#include "Componentes/ColunasProporcionais.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

ColunasProporcionais::ColunasProporcionais(double esquerda, double direita, double minimo, QWidget* pai)
    : QLayout(pai), m_esquerda(esquerda), m_direita(direita), m_minimo(minimo)
{
    setContentsMargins(0, 0, 0, 0);
}

ColunasProporcionais::~ColunasProporcionais()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

bool ColunasProporcionais::emColunas(int largura, double minimo, int n)
{
    return n == 2 && largura >= minimo;
}

std::pair<int, int> ColunasProporcionais::larguras(int largura, double esquerda, double direita)
{
    const int util = std::max(0, largura - espaco);
    const double soma = esquerda + direita;
    const double fracao = soma > 0 && std::isfinite(soma) ? std::clamp(esquerda / soma, 0.0, 1.0) : 0.5;
    const int esq = int(std::floor(util * fracao));
    return { esq, util - esq };
}

QList<QRect> ColunasProporcionais::posicionar(const QRect& area, int n, double esquerda, double direita,
    double minimo, const std::function<int(int, int)>& altura)
{
    QList<QRect> r;
    if (emColunas(area.width(), minimo, n)) {
        const auto [esq, dir] = larguras(area.width(), esquerda, direita);
        r.append(QRect(area.x(), area.y(), esq, area.height()));
        r.append(QRect(area.x() + esq + espaco, area.y(), dir, area.height()));
        return r;
    }
    int y = area.y();
    for (int i = 0; i < n; ++i) {
        const int h = altura(i, area.width());
        r.append(QRect(area.x(), y, area.width(), h));
        y += h + espaco;
    }
    return r;
}

int ColunasProporcionais::alturaPara(int largura, int n, double esquerda, double direita, double minimo,
    const std::function<int(int, int)>& altura)
{
    if (emColunas(largura, minimo, n)) {
        const auto [esq, dir] = larguras(largura, esquerda, direita);
        return std::max(altura(0, esq), altura(1, dir));
    }
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += altura(i, largura) + (i > 0 ? espaco : 0);
    return total;
}

int ColunasProporcionais::alturaItem(int indice, int largura) const
{
    QLayoutItem* item = m_itens.at(indice);
    if (item->isEmpty())
        return 0;
    return item->hasHeightForWidth() ? item->heightForWidth(largura) : item->sizeHint().height();
}

void ColunasProporcionais::addItem(QLayoutItem* item)
{
    m_itens.append(item);
    invalidate();
}

int ColunasProporcionais::count() const
{
    return int(m_itens.size());
}

QLayoutItem* ColunasProporcionais::itemAt(int indice) const
{
    return indice >= 0 && indice < m_itens.size() ? m_itens.at(indice) : nullptr;
}

QLayoutItem* ColunasProporcionais::takeAt(int indice)
{
    if (indice < 0 || indice >= m_itens.size())
        return nullptr;
    QLayoutItem* item = m_itens.takeAt(indice);
    invalidate();
    return item;
}

Qt::Orientations ColunasProporcionais::expandingDirections() const
{
    return Qt::Horizontal;
}

int ColunasProporcionais::heightForWidth(int largura) const
{
    if (largura != m_larguraCache) {
        m_alturaCache = alturaPara(largura, count(), m_esquerda, m_direita, m_minimo,
            [this](int i, int w) { return alturaItem(i, w); });
        m_larguraCache = largura;
    }
    return m_alturaCache;
}

QSize ColunasProporcionais::sizeHint() const
{
    return { larguraPadrao, heightForWidth(larguraPadrao) };
}

QSize ColunasProporcionais::minimumSize() const
{
    int largura = 0;
    for (QLayoutItem* item : m_itens)
        largura = std::max(largura, item->minimumSize().width());
    return { largura, 0 };
}

void ColunasProporcionais::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    const QList<QRect> lugares = posicionar(
        area, count(), m_esquerda, m_direita, m_minimo, [this](int i, int w) { return alturaItem(i, w); });
    for (int i = 0; i < lugares.size(); ++i)
        m_itens.at(i)->setGeometry(lugares.at(i));
}

void ColunasProporcionais::invalidate()
{
    m_larguraCache = -1;
    QLayout::invalidate();
}
