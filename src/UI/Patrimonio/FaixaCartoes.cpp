/*
 * Lays its items side by side in widths proportional to their weights, or stacked at full width,
 * as emLinha decides for the width at hand. Measuring and placing share visiveis, larguras and
 * medir, so the height reported by heightForWidth fits what setGeometry does. Measured heights are
 * remembered until invalidate.
 */
#include "Patrimonio/FaixaCartoes.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

FaixaCartoes::FaixaCartoes(QList<double> pesos, double minimo, double espaco, QWidget* pai)
    : QLayout(pai), m_pesos(std::move(pesos)), m_minimo(std::isfinite(minimo) ? minimo : 0),
      m_espaco(std::isfinite(espaco) ? std::max(0.0, espaco) : 0)
{
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
FaixaCartoes::~FaixaCartoes()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// Shares what is left after the n - 1 gaps. Weights 2 and 1 over 720 with a gap of 15 split 705
// into 470 and 235. An item beyond the list weighs 1; a negative or non-finite weight counts as 0.
QList<double> FaixaCartoes::larguras(const QList<double>& pesos, qsizetype n, double total, double espaco)
{
    QList<double> saida;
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
    // With no usable sum the items share equally, which also avoids dividing by zero.
    if (!(soma > 0) || !std::isfinite(soma)) {
        w.fill(1.0);
        soma = double(n);
    }
    const double disponivel = total - espaco * double(n - 1);
    for (double peso : std::as_const(w))
        saida.append(peso * disponivel / soma);
    return saida;
}

// A row is as tall as its tallest item, a stack the sum plus the gaps: 40 and 60 with a gap of 10
// give 60 or 110.
double FaixaCartoes::altura(
    const QList<double>& alturasNaLinha, const QList<double>& alturasEmPilha, bool linha, double espaco)
{
    if (linha) {
        double maior = 0;
        for (double h : alturasNaLinha)
            maior = std::max(maior, h);
        return maior;
    }
    if (alturasEmPilha.isEmpty())
        return 0;
    double soma = espaco * double(alturasEmPilha.size() - 1);
    for (double h : alturasEmPilha)
        soma += h;
    return soma;
}

void FaixaCartoes::addItem(QLayoutItem* item)
{
    m_itens.append(item);
    invalidate();
}

int FaixaCartoes::count() const
{
    return int(m_itens.size());
}

QLayoutItem* FaixaCartoes::itemAt(int indice) const
{
    return indice >= 0 && indice < m_itens.size() ? m_itens.at(indice) : nullptr;
}

QLayoutItem* FaixaCartoes::takeAt(int indice)
{
    if (indice < 0 || indice >= m_itens.size())
        return nullptr;
    QLayoutItem* item = m_itens.takeAt(indice);
    invalidate();
    return item;
}

Qt::Orientations FaixaCartoes::expandingDirections() const
{
    return Qt::Horizontal;
}

// Hidden widgets take neither room nor a gap. Weights go by position in this list, so when the
// first card is hidden the second one takes the first weight.
QList<QLayoutItem*> FaixaCartoes::visiveis() const
{
    QList<QLayoutItem*> saida;
    for (QLayoutItem* item : m_itens)
        if (!item->isEmpty())
            saida.append(item);
    return saida;
}

int FaixaCartoes::medir(QLayoutItem* item, int largura)
{
    return item->hasHeightForWidth() ? item->heightForWidth(largura) : item->sizeHint().height();
}

// Heights depend on the items' content, so the remembered ones are dropped with the base layout's
// own state.
void FaixaCartoes::invalidate()
{
    m_alturas.clear();
    QLayout::invalidate();
}

int FaixaCartoes::heightForWidth(int largura) const
{
    for (const auto& [w, h] : std::as_const(m_alturas))
        if (w == largura)
            return h;
    const int h = medirAltura(largura);
    // Holds four widths at most; a fifth pushes out the one stored first.
    if (m_alturas.size() >= 4)
        m_alturas.removeFirst();
    m_alturas.append({ largura, h });
    return h;
}

int FaixaCartoes::medirAltura(int largura) const
{
    const QList<QLayoutItem*> itens = visiveis();
    const bool linha = emLinha(largura);
    QList<double> alturas;
    if (linha) {
        const QList<double> w = larguras(m_pesos, itens.size(), largura, m_espaco);
        // Rounded down, since setGeometry may give a card the lower whole width; measuring at a
        // larger one could miss a wrapped line.
        for (qsizetype i = 0; i < itens.size(); ++i)
            alturas.append(medir(itens.at(i), int(std::floor(w.at(i)))));
    } else {
        for (QLayoutItem* item : itens)
            alturas.append(medir(item, largura));
    }
    return int(std::ceil(altura(alturas, alturas, linha, m_espaco)));
}

QSize FaixaCartoes::sizeHint() const
{
    const int largura = int(std::ceil(std::max(m_minimo, 0.0)));
    return { largura, heightForWidth(largura) };
}

QSize FaixaCartoes::minimumSize() const
{
    int largura = 0;
    for (QLayoutItem* item : visiveis())
        largura = std::max(largura, item->minimumSize().width());
    // The widest single item is enough, because a stack needs no more. The height is left at 0 as
    // it depends on the width.
    return { largura, 0 };
}

void FaixaCartoes::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    const QList<QLayoutItem*> itens = visiveis();
    if (emLinha(area.width())) {
        const QList<double> w = larguras(m_pesos, itens.size(), area.width(), m_espaco);
        // The position stays fractional so rounding does not add up: three equal cards over 100
        // without gaps get 33, 34 and 33.
        double x = area.left();
        for (qsizetype i = 0; i < itens.size(); ++i) {
            // Whole pixels: each card from the rounded start to the rounded end.
            const int inicio = int(std::lround(x));
            const int fim = int(std::lround(x + w.at(i)));
            itens.at(i)->setGeometry(QRect(inicio, area.top(), fim - inicio, area.height()));
            x += w.at(i) + m_espaco;
        }
        return;
    }
    int y = area.top();
    for (QLayoutItem* item : itens) {
        const int h = medir(item, area.width());
        item->setGeometry(QRect(area.left(), y, area.width(), h));
        y += h + int(std::lround(m_espaco));
    }
}
