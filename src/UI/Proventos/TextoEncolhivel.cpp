/*
 * Keeps one line of text in m_texto and fits it again to the widget's width whenever the text, the
 * letter spacing or the size changes, so that painting only has to pick the colour and draw.
 */
#include "Proventos/TextoEncolhivel.h"

#include "Componentes/PrimeiroPlano.h"

#include <QPainter>

#include <cmath>

TextoEncolhivel::TextoEncolhivel(const QFont& fonte, double escalaMinima, QWidget* pai)
    : QWidget(pai), m_fonte(fonte), m_escalaMinima(escalaMinima)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_texto.definir(QString(), m_fonte);
}

void TextoEncolhivel::definir(const QString& texto, std::optional<CorAdaptativa> cor)
{
    m_cor = cor;
    m_texto.definir(texto, m_fonte);
    m_texto.limitar(width(), m_escalaMinima);
    setAccessibleName(texto);
    updateGeometry();
    update();
}

void TextoEncolhivel::definirEspacamento(double pontos)
{
    m_fonte.setLetterSpacing(QFont::AbsoluteSpacing, pontos);
    // The line was measured with the old spacing, so the same text and colour go through definir
    // again.
    definir(m_texto.texto(), m_cor);
}

QSize TextoEncolhivel::sizeHint() const
{
    return { int(std::ceil(m_texto.larguraNatural())), int(std::ceil(m_texto.altura())) };
}

QSize TextoEncolhivel::minimumSizeHint() const
{
    // A minimum width of zero lets a layout make the widget narrower than its text, which is when
    // the shrinking starts.
    return { 0, int(std::ceil(m_texto.altura())) };
}

void TextoEncolhivel::resizeEvent(QResizeEvent*)
{
    m_texto.limitar(width(), m_escalaMinima);
}

void TextoEncolhivel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor cor = m_cor ? m_cor->em(*this) : PrimeiroPlano::primario(*this);
    m_texto.desenhar(p, QPointF(0, 0), cor);
}
