/*
 * Lays widgets out in a row when their widths fit, and in a column otherwise. heightForWidth and
 * setGeometry make that choice through the same test, cabe, and take widths and heights from the
 * same helpers, so the height promised for a width matches the placement made at it. Empty items
 * are skipped throughout, gap included. The last computed height is cached until invalidate, and a
 * change of arrangement is reported through the event loop after the placement.
 */
#include "Componentes/LinhaOuColuna.h"

#include <QWidget>

#include <algorithm>

LinhaOuColuna::LinhaOuColuna(Medidas medidas, QWidget* pai) : QLayout(pai), m_medidas(medidas)
{
    // The measuring and placing below use the full area and do not subtract margins, so they have
    // to stay at zero.
    setContentsMargins(0, 0, 0, 0);
}

LinhaOuColuna::~LinhaOuColuna()
{
    // The items belong to this layout and the base class does not know of m_itens, so they are
    // deleted here. takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void LinhaOuColuna::definirLarguraEmLinha(std::function<int(int)> largura)
{
    m_larguraEmLinha = std::move(largura);
    // Other row widths can change both the arrangement and the cached height.
    invalidate();
}

void LinhaOuColuna::definirAoMudar(std::function<void(bool)> aoMudar)
{
    m_aoMudar = std::move(aoMudar);
}

// Widths of 100, 80 and 60 with a gap of 8 need 256, so they fit in 256 and not in 255. An empty
// list needs 0.
bool LinhaOuColuna::cabeEmLinha(const QList<int>& larguras, int espaco, int largura)
{
    int total = 0;
    for (int i = 0; i < larguras.size(); ++i)
        total += larguras.at(i) + (i > 0 ? espaco : 0);
    return total <= largura;
}

QList<QRect> LinhaOuColuna::linha(const QRect& area, const QList<QSize>& tamanhos, const Medidas& medidas)
{
    int alturaLinha = 0;
    int ocupado = 0;
    for (int i = 0; i < tamanhos.size(); ++i) {
        alturaLinha = std::max(alturaLinha, tamanhos.at(i).height());
        ocupado += tamanhos.at(i).width() + (i > 0 ? medidas.espacoLinha : 0);
    }
    // In an area 300 wide, widths of 100 and 80 with a gap of 8 use 188 and leave 112. With
    // esticarApos 0 the second widget starts at 100 + 8 + 112 = 220 and ends at the right edge. If
    // the widgets need more than the area, nothing is left over and they run past it.
    const int sobra = std::max(0, area.width() - ocupado);
    QList<QRect> r;
    int x = area.x();
    for (int i = 0; i < tamanhos.size(); ++i) {
        const QSize t = tamanhos.at(i);
        int y = area.y();
        if (medidas.alinhamentoLinha & Qt::AlignBottom)
            y += alturaLinha - t.height();
        else if (medidas.alinhamentoLinha & Qt::AlignVCenter)
            y += (alturaLinha - t.height()) / 2;
        r.append(QRect(QPoint(x, y), t));
        x += t.width() + medidas.espacoLinha;
        if (i == medidas.esticarApos)
            x += sobra;
    }
    return r;
}

int LinhaOuColuna::larguraNaLinha(int indice) const
{
    // The index counts all items, empty ones included, so the callback's numbering does not shift
    // when a widget is hidden.
    return m_larguraEmLinha ? m_larguraEmLinha(indice) : m_itens.at(indice)->sizeHint().width();
}

int LinhaOuColuna::larguraNaLinha(int indice, int largura) const
{
    const int propria = larguraNaLinha(indice);
    if (indice != m_medidas.encher || m_itens.at(indice)->isEmpty())
        return propria;
    int ocupado = 0;
    bool primeiro = true;
    for (int i = 0; i < m_itens.size(); ++i) {
        if (m_itens.at(i)->isEmpty())
            continue;
        // The filling widget's own width is part of the sum, and it then gets the remainder on
        // top. With widths of 100 and 80, a gap of 8 and a row of 300, a first widget that fills
        // becomes 100 + 112 = 212 wide.
        ocupado += larguraNaLinha(i) + (primeiro ? 0 : m_medidas.espacoLinha);
        primeiro = false;
    }
    return propria + std::max(0, largura - ocupado);
}

QList<int> LinhaOuColuna::largurasEmLinha() const
{
    QList<int> r;
    for (int i = 0; i < m_itens.size(); ++i)
        if (!m_itens.at(i)->isEmpty())
            r.append(larguraNaLinha(i));
    return r;
}

bool LinhaOuColuna::cabe(int largura) const
{
    return cabeEmLinha(largurasEmLinha(), m_medidas.espacoLinha, largura);
}

int LinhaOuColuna::larguraNaColuna(int indice, int largura) const
{
    QLayoutItem* item = m_itens.at(indice);
    if (item->expandingDirections() & Qt::Horizontal)
        return largura;
    // A widget wider than the column is narrowed to it, and may then grow taller through
    // alturaItem.
    return std::min(largura, item->sizeHint().width());
}

int LinhaOuColuna::alturaItem(int indice, int largura) const
{
    QLayoutItem* item = m_itens.at(indice);
    return item->hasHeightForWidth() ? item->heightForWidth(largura) : item->sizeHint().height();
}

void LinhaOuColuna::addItem(QLayoutItem* item)
{
    m_itens.append(item);
    invalidate();
}

int LinhaOuColuna::count() const
{
    return int(m_itens.size());
}

QLayoutItem* LinhaOuColuna::itemAt(int indice) const
{
    return indice >= 0 && indice < m_itens.size() ? m_itens.at(indice) : nullptr;
}

// The caller owns the returned item; the widget inside it is not deleted.
QLayoutItem* LinhaOuColuna::takeAt(int indice)
{
    if (indice < 0 || indice >= m_itens.size())
        return nullptr;
    QLayoutItem* item = m_itens.takeAt(indice);
    invalidate();
    return item;
}

Qt::Orientations LinhaOuColuna::expandingDirections() const
{
    return Qt::Horizontal;
}

int LinhaOuColuna::heightForWidth(int largura) const
{
    // One width is remembered, with -1 meaning none. Layouts tend to ask for the same width
    // several times in a row, and each answer would otherwise measure every item again.
    if (largura == m_larguraCache)
        return m_alturaCache;
    int altura = 0;
    if (cabe(largura)) {
        for (int i = 0; i < m_itens.size(); ++i)
            if (!m_itens.at(i)->isEmpty())
                altura = std::max(altura, alturaItem(i, larguraNaLinha(i, largura)));
    } else {
        bool primeiro = true;
        for (int i = 0; i < m_itens.size(); ++i) {
            if (m_itens.at(i)->isEmpty())
                continue;
            // The column adds heights where the row takes the tallest: items 30 and 20 high give
            // 30 in a row, and 58 in a column with a gap of 8.
            altura += alturaItem(i, larguraNaColuna(i, largura)) + (primeiro ? 0 : m_medidas.espacoColuna);
            primeiro = false;
        }
    }
    m_larguraCache = largura;
    m_alturaCache = altura;
    return altura;
}

QSize LinhaOuColuna::sizeHint() const
{
    const QList<int> larguras = largurasEmLinha();
    int largura = 0;
    for (int i = 0; i < larguras.size(); ++i)
        largura += larguras.at(i) + (i > 0 ? m_medidas.espacoLinha : 0);
    // This width is exactly what the row needs, so the height returned is the row's.
    return { largura, heightForWidth(largura) };
}

QSize LinhaOuColuna::minimumSize() const
{
    int largura = 0;
    for (QLayoutItem* item : m_itens)
        if (!item->isEmpty())
            largura = std::max(largura, item->minimumSize().width());
    // The column is the fallback, so the widest single widget sets the minimum, not the sum. The
    // height is left at 0 because it depends on the width.
    return { largura, 0 };
}

void LinhaOuColuna::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    const bool emLinha = cabe(area.width());
    QList<int> visiveis;
    for (int i = 0; i < m_itens.size(); ++i)
        if (!m_itens.at(i)->isEmpty())
            visiveis.append(i);
    if (emLinha) {
        QList<QSize> tamanhos;
        for (int i : visiveis) {
            const int w = larguraNaLinha(i, area.width());
            tamanhos.append(QSize(w, alturaItem(i, w)));
        }
        // `linha` sees only the visible widgets, so the index is translated. With item 1 hidden
        // and esticarApos 2, visiveis is {0, 2} and the position becomes 1. If the chosen widget
        // is itself hidden, indexOf gives -1 and there is no flexible space.
        Medidas m = m_medidas;
        // The filling widget already took the width left.
        m.esticarApos = m_medidas.encher >= 0 ? -1 : int(visiveis.indexOf(m_medidas.esticarApos));
        const QList<QRect> lugares = linha(area, tamanhos, m);
        for (int k = 0; k < visiveis.size(); ++k)
            m_itens.at(visiveis.at(k))->setGeometry(lugares.at(k));
    } else {
        int y = area.y();
        for (int i : visiveis) {
            const int w = larguraNaColuna(i, area.width());
            const int h = alturaItem(i, w);
            m_itens.at(i)->setGeometry(QRect(area.x(), y, w, h));
            y += h + m_medidas.espacoColuna;
        }
    }
    // m_emLinha starts as true, so a first placement in a row is not reported, while a first one
    // in a column is.
    if (emLinha != m_emLinha) {
        m_emLinha = emLinha;
        // Told on a later turn: a change made now would lay this out again
        // from inside its own placement.
        if (m_aoMudar)
            QMetaObject::invokeMethod(
                this,
                [this, emLinha] {
                    // The arrangement may have changed again before this runs. Going from row to
                    // column and back queues two calls: the first finds m_emLinha true and is
                    // dropped, the second reports the row.
                    if (m_emLinha == emLinha && m_aoMudar)
                        m_aoMudar(emLinha);
                },
                Qt::QueuedConnection);
    }
}

void LinhaOuColuna::invalidate()
{
    // Changes to the items reach this through addItem and takeAt; without the reset,
    // heightForWidth would go on answering with the old height.
    m_larguraCache = -1;
    QLayout::invalidate();
}
