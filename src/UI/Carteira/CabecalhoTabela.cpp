#include "Carteira/CabecalhoTabela.h"

#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ladoSimboloCabecalho = 9;

} // namespace

CabecalhoTabela::Desenho CabecalhoTabela::desenho(const QRectF& r, bool comChevron)
{
    Desenho d;
    d.separador = QRectF(r.right() - 1, r.top() + 0.25 * r.height(), 1, 0.5 * r.height());
    QRectF texto = r.adjusted(recuoTexto, 0, -recuoTexto, 0);
    if (comChevron) {
        d.chevron = QRectF(r.right() - distanciaChevron, r.top(), larguraChevron, r.height());
        texto.setRight(texto.right() - perdaChevron);
    }
    if (texto.width() < 0)
        texto.setWidth(0);
    d.texto = texto;
    return d;
}

CabecalhoTabela::CabecalhoTabela(QWidget* pai) : QHeaderView(Qt::Horizontal, pai)
{
    setObjectName(QStringLiteral("carteira.tabela.cabecalho"));
    setFont(Tipo::fonte(Tipo::Estilo::mini, Tipo::Peso::semibold));
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSectionResizeMode(QHeaderView::Interactive);
}

void CabecalhoTabela::definirOrdem(std::optional<std::pair<int, bool>> ordem)
{
    if (ordem == m_ordem)
        return;
    m_ordem = ordem;
    viewport()->update();
}

QSize CabecalhoTabela::sizeHint() const
{
    return { QHeaderView::sizeHint().width(), altura };
}

void CabecalhoTabela::paintEvent(QPaintEvent* evento)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(evento->rect(), CarteiraTheme::cartao().em(*this));
    p.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), CarteiraTheme::divisor().em(*this));
    for (int v = 0; v < count(); ++v) {
        const int secao = logicalIndex(v);
        if (isSectionHidden(secao))
            continue;
        const QRect quadro(sectionViewportPosition(secao), 0, sectionSize(secao), area.height());
        if (quadro.width() <= 0 || !quadro.intersects(evento->rect()))
            continue;
        p.save();
        paintSection(&p, quadro, secao);
        p.restore();
    }
}

void CabecalhoTabela::paintSection(QPainter* p, const QRect& quadro, int secao) const
{
    if (!p || quadro.width() <= 0)
        return;
    // Standalone (a moving column's picture) it paints its own strip.
    p->fillRect(quadro, CarteiraTheme::cartao().em(*this));
    const QColor fio = CarteiraTheme::divisor().em(*this);
    p->fillRect(QRect(quadro.left(), viewport()->rect().bottom(), quadro.width(), 1), fio);

    const bool comChevron = m_ordem && m_ordem->first == secao;
    const Desenho d = desenho(QRectF(quadro), comChevron);
    p->fillRect(d.separador, fio);

    const QColor texto = CarteiraTheme::mudo().em(*this);
    if (d.chevron) {
        const QRectF caixa(d.chevron->center().x() - ladoSimboloCabecalho / 2,
            d.chevron->center().y() - ladoSimboloCabecalho / 2, ladoSimboloCabecalho, ladoSimboloCabecalho);
        DovaSymbol::desenhar(*p,
            m_ordem->second ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), texto, caixa);
    }

    const QString titulo = model() ? model()->headerData(secao, orientation()).toString() : QString();
    const auto alinhamento = model()
        ? Qt::Alignment(
            model()->headerData(secao, orientation(), Qt::TextAlignmentRole).value<Qt::Alignment>())
        : Qt::Alignment(Qt::AlignLeft);
    const QFontMetricsF medida(font());
    const double h = std::ceil(medida.height());
    const QRectF linha(d.texto.left(), d.texto.center().y() - h / 2, d.texto.width(), h);
    p->setFont(font());
    p->setPen(texto);
    p->drawText(linha, int((alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
        medida.elidedText(titulo, Qt::ElideRight, d.texto.width()));
}
