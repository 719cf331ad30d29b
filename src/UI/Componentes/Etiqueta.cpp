#include "Componentes/Etiqueta.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Contraste.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <cmath>

Etiqueta::Etiqueta(const QString& texto, const CorAdaptativa& cor, bool neutra, QWidget* pai)
    : QWidget(pai), m_texto(texto, Tipo::mini()), m_cor(cor), m_neutra(neutra)
{
    // A tag is a word or two; a ticker or name from the server that is
    // longer ends in "…" and says itself whole in the tooltip.
    m_texto.limitar(larguraMaximaTexto);
    if (m_texto.larguraNatural() > m_texto.largura())
        setToolTip(texto);
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor Etiqueta::corTexto() const
{
    return corTexto(m_cor, m_neutra, palette());
}

QColor Etiqueta::corFundo() const
{
    return corFundo(m_cor, m_neutra, palette());
}

QColor Etiqueta::corTexto(const CorAdaptativa& cor, bool neutra, const QPalette& paleta)
{
    if (neutra)
        return PrimeiroPlano::primario(paleta);
    // A light colour (a class's yellow or grey) on its own pale tint cannot
    // be read: the text moves toward the scheme's ink until it reads on the
    // tag over any surface.
    const QColor fundo = corFundo(cor, false, paleta);
    QList<QColor> fundos;
    for (const QColor& superficie : CarteiraTheme::superficies(paleta))
        fundos.append(Contraste::sobre(fundo, superficie));
    return Contraste::legivel(cor.em(paleta), CarteiraTheme::tinta().em(paleta), fundos);
}

QColor Etiqueta::corFundo(const CorAdaptativa& cor, bool neutra, const QPalette& paleta)
{
    return neutra ? CarteiraTheme::selecao().em(paleta) : PrimeiroPlano::comOpacidade(cor.em(paleta), 0.14);
}

QSizeF Etiqueta::medir(const TextoLinha& texto)
{
    return { texto.largura() + 2 * lados, texto.altura() + 2 * topoBase };
}

int Etiqueta::altura()
{
    return int(std::ceil(QFontMetricsF(Tipo::mini()).height() + 2 * topoBase));
}

QSize Etiqueta::sizeHint() const
{
    return { int(std::ceil(m_texto.largura() + 2 * lados)), altura() };
}

void Etiqueta::pintar(
    QPainter& p, const QPointF& origem, const TextoLinha& texto, const QColor& corTexto, const QColor& corFundo)
{
    const QSizeF t = medir(texto);
    FormaPronta::arredondado(p, origem, t, raio, corFundo);
    texto.desenhar(p, origem + QPointF(lados, topoBase), corTexto);
}

void Etiqueta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, QPointF(0, (height() - medir(m_texto).height()) / 2), m_texto, corTexto(), corFundo());
}
