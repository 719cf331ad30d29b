/*
 * Paints a sidebar row by hand and reports its size from the same metrics. The owner pushes in
 * content and selection through the two setters, which do nothing when the value is unchanged and
 * otherwise ask for a repaint; the button's checked state and accessible name are kept in step
 * with them.
 */
#include "Janela/ItemLateral.h"

#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>
#include <QPainterPath>

ItemLateral::ItemLateral(Conteudo conteudo, bool selecionado, QWidget* pai)
    : QAbstractButton(pai), m_conteudo(std::move(conteudo)), m_selecionado(selecionado)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Checked stands for "selected" to assistive technologies; the click
    // itself never changes it.
    setCheckable(true);
    setChecked(selecionado);
    // The parameter has been moved from by now, so the text comes from the member.
    setText(m_conteudo.titulo);
    setAccessibleName(m_conteudo.titulo);
}

void ItemLateral::definirSelecionado(bool selecionado)
{
    if (m_selecionado == selecionado)
        return;
    m_selecionado = selecionado;
    setChecked(selecionado);
    update();
}

void ItemLateral::definirConteudo(Conteudo conteudo)
{
    if (m_conteudo == conteudo)
        return;
    m_conteudo = std::move(conteudo);
    setText(m_conteudo.titulo);
    setAccessibleName(m_conteudo.titulo);
    updateGeometry();
    update();
}

QSize ItemLateral::sizeHint() const
{
    // Measured in semibold, the selected weight, so that selecting a row does not change its hint.
    // A title 60 wide with a symbol asks for 16 + 60 + 26 = 102.
    const QFontMetrics fm(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    int largura = 2 * margem + fm.horizontalAdvance(m_conteudo.titulo);
    if (m_conteudo.simbolo)
        largura += quadroSimbolo + espaco;
    if (m_conteudo.contagem)
        largura += espaco + 4 + QFontMetrics(Tipo::mini()).horizontalAdvance(*m_conteudo.contagem);
    return { largura, altura };
}

QSize ItemLateral::minimumSizeHint() const
{
    return { 2 * margem + quadroSimbolo, altura };
}

void ItemLateral::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (m_selecionado) {
        QPainterPath fundo;
        fundo.addRoundedRect(area, raio, raio);
        p.fillPath(fundo, CarteiraTheme::selecao().em(*this));
    }

    const QColor tinta = CarteiraTheme::tinta().em(*this);
    const QColor mudo = CarteiraTheme::mudo().em(*this);
    double x = margem;
    const double direita = area.width() - margem;

    if (m_conteudo.simbolo) {
        // The symbol is 15 points in an 18-point frame, like the text's cap height.
        const QColor cor = m_selecionado ? DovaTheme::accent() : mudo;
        // The frame spans x 8 to 26, so its centre is 17 and the symbol runs from 9.5 to 24.5.
        const QRectF quadro(x, 0, quadroSimbolo, area.height());
        DovaSymbol::desenhar(p, *m_conteudo.simbolo, isEnabled() ? cor : mudo,
            QRectF(0, 0, 15, 15).translated(quadro.center() - QPointF(7.5, 7.5)));
        x += quadroSimbolo + espaco;
    }

    double fimTitulo = direita;
    if (m_conteudo.contagem) {
        const QFont fonte = Tipo::mini();
        const QFontMetricsF fm(fonte);
        const double largura = fm.horizontalAdvance(*m_conteudo.contagem);
        p.setFont(fonte);
        p.setPen(mudo);
        p.drawText(QRectF(direita - largura, 0, largura, area.height()), Qt::AlignVCenter | Qt::AlignRight,
            *m_conteudo.contagem);
        fimTitulo = direita - largura - 4;
    }

    const QFont fonte
        = Tipo::fonte(Tipo::Estilo::base, m_selecionado ? Tipo::Peso::semibold : Tipo::Peso::regular);
    p.setFont(fonte);
    p.setPen(m_conteudo.tituloApagado || !isEnabled() ? mudo : tinta);
    // In a row at its minimum width of 34 with a symbol, x is already 34 while the right edge is
    // 26; the clamp gives the title an empty box instead of a negative one.
    const QRectF caixa(x, 0, qMax(0.0, fimTitulo - x), area.height());
    const QString texto = QFontMetricsF(fonte).elidedText(m_conteudo.titulo, Qt::ElideRight, caixa.width());
    p.drawText(caixa, Qt::AlignVCenter | Qt::AlignLeft, texto);
}
