/*
 * Shares a width among weighted columns, or stacks the items when it is too narrow, with the width
 * alone deciding. The static functions do the arithmetic on plain numbers and ask for heights
 * through a callback; the layout's overrides feed them the items that take up space, measured by
 * `medir`. Measuring and placing both go through `emColunas` and `larguras`, so the height
 * reported for a width matches the arrangement made at it. Heights are remembered in `m_alturas`
 * until `invalidate` empties it.
 */
#include "Componentes/ColunasProporcionais.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

ColunasProporcionais::ColunasProporcionais(QList<double> pesos, double minimo, QWidget* pai)
    : QLayout(pai), m_pesos(std::move(pesos)), m_minimo(std::isfinite(minimo) ? minimo : 0)
{
    setContentsMargins(0, 0, 0, 0);
}

ColunasProporcionais::~ColunasProporcionais()
{
    // The layout owns its items, so each is taken out and deleted until `takeAt` gives null; the
    // widgets themselves belong to their parent.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

bool ColunasProporcionais::emColunas(int largura, double minimo)
{
    return largura >= minimo;
}

QList<int> ColunasProporcionais::larguras(int largura, const QList<double>& pesos, qsizetype n)
{
    QList<int> saida;
    if (n <= 0)
        return saida;
    QList<double> w;
    double soma = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double p = i < pesos.size() ? pesos.at(i) : 1.0;
        const double peso = std::isfinite(p) && p > 0 ? p : 0.0;
        w.append(peso);
        soma += peso;
    }
    // Weights that are all 0, or so large that their sum overflows to infinity, fall back to equal
    // shares, so the division below has a finite, positive divisor.
    if (!(soma > 0) || !std::isfinite(soma)) {
        w.fill(1.0);
        soma = double(n);
    }
    // Gaps wider than the whole width leave 0, and every column then gets width 0.
    const int util = std::max(0, largura - espaco * int(n - 1));
    double acumulado = 0;
    int inicio = 0;
    // The running total is rounded, not each width, so errors don't pile up. Three equal weights
    // in 132 leave 100 after two gaps: the edges fall at 33, 66 and 100, giving widths 33, 33 and
    // 34.
    for (qsizetype i = 0; i < n; ++i) {
        acumulado += w.at(i) * util / soma;
        // Whole points: each edge rounded down, the last one at the end; the
        // tolerance keeps an exact share from losing a point to rounding.
        const int fim = i == n - 1 ? util : std::clamp(int(std::floor(acumulado + 1e-9)), inicio, util);
        saida.append(fim - inicio);
        inicio = fim;
    }
    return saida;
}

QList<QRect> ColunasProporcionais::posicionar(const QRect& area, int n, const QList<double>& pesos,
    double minimo, const std::function<int(int, int)>& altura)
{
    QList<QRect> r;
    if (emColunas(area.width(), minimo)) {
        int x = area.x();
        for (int w : larguras(area.width(), pesos, n)) {
            r.append(QRect(x, area.y(), w, area.height()));
            x += w + espaco;
        }
        return r;
    }
    int y = area.y();
    for (int i = 0; i < n; ++i) {
        // Stacked items take their measured height and ignore the area's, so in an area that is
        // too short they run past its bottom.
        const int h = altura(i, area.width());
        r.append(QRect(area.x(), y, area.width(), h));
        y += h + espaco;
    }
    return r;
}

int ColunasProporcionais::alturaPara(int largura, int n, const QList<double>& pesos, double minimo,
    const std::function<int(int, int)>& altura)
{
    if (emColunas(largura, minimo)) {
        const QList<int> w = larguras(largura, pesos, n);
        int maior = 0;
        for (int i = 0; i < n; ++i)
            maior = std::max(maior, altura(i, w.at(i)));
        return maior;
    }
    int total = 0;
    // The gap goes before each item but the first, so no items need height 0.
    for (int i = 0; i < n; ++i)
        total += altura(i, largura) + (i > 0 ? espaco : 0);
    return total;
}

QList<QLayoutItem*> ColunasProporcionais::visiveis() const
{
    QList<QLayoutItem*> saida;
    // The item of a hidden widget is empty. Weights go by position in this list, so the first
    // shown item takes the first weight.
    for (QLayoutItem* item : m_itens)
        if (!item->isEmpty())
            saida.append(item);
    return saida;
}

int ColunasProporcionais::medir(QLayoutItem* item, int largura)
{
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
    // Drops the remembered heights, which counted the removed item; the item now belongs to the
    // caller.
    invalidate();
    return item;
}

Qt::Orientations ColunasProporcionais::expandingDirections() const
{
    return Qt::Horizontal;
}

int ColunasProporcionais::heightForWidth(int largura) const
{
    for (const auto& [w, h] : std::as_const(m_alturas))
        if (w == largura)
            return h;
    const QList<QLayoutItem*> itens = visiveis();
    const int h = alturaPara(largura, int(itens.size()), m_pesos, m_minimo,
        [&itens](int i, int w) { return medir(itens.at(i), w); });
    // Keeps the last four widths computed, the oldest leaving first.
    if (m_alturas.size() >= 4)
        m_alturas.removeFirst();
    m_alturas.append({ largura, h });
    return h;
}

QSize ColunasProporcionais::sizeHint() const
{
    // The preferred width is the narrowest that gives columns, rounded up so that a minimum of
    // 600.5 asks for 601 and not for a stack at 600.
    const int largura = int(std::ceil(std::max(m_minimo, 0.0)));
    return { largura, heightForWidth(largura) };
}

QSize ColunasProporcionais::minimumSize() const
{
    // Only the widest item's minimum counts, not their sum, so the layout can shrink below
    // `m_minimo` and stack. The height is left to `heightForWidth`.
    int largura = 0;
    for (QLayoutItem* item : visiveis())
        largura = std::max(largura, item->minimumSize().width());
    return { largura, 0 };
}

void ColunasProporcionais::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    const QList<QLayoutItem*> itens = visiveis();
    const QList<QRect> lugares = posicionar(area, int(itens.size()), m_pesos, m_minimo,
        [&itens](int i, int w) { return medir(itens.at(i), w); });
    for (qsizetype i = 0; i < lugares.size(); ++i)
        itens.at(i)->setGeometry(lugares.at(i));
}

void ColunasProporcionais::invalidate()
{
    m_alturas.clear();
    QLayout::invalidate();
}
