#include "Componentes/Etiqueta.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <cmath>

Etiqueta::Etiqueta(const QString& texto, const CorAdaptativa& cor, bool neutra, QWidget* pai)
    : QWidget(pai), m_texto(texto, Tipo::mini()), m_cor(cor), m_neutra(neutra)
{
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor Etiqueta::corTexto() const
{
    return m_neutra ? PrimeiroPlano::primario(*this) : m_cor.em(*this);
}

QColor Etiqueta::corFundo() const
{
    return m_neutra ? CarteiraTheme::selecao().em(*this) : PrimeiroPlano::comOpacidade(m_cor.em(*this), 0.14);
}

int Etiqueta::altura()
{
    return int(std::ceil(QFontMetricsF(Tipo::mini()).height() + 2 * topoBase));
}

QSize Etiqueta::sizeHint() const
{
    return { int(std::ceil(m_texto.larguraNatural() + 2 * lados)), altura() };
}

void Etiqueta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FormaPronta::arredondado(p, QPointF(0, 0), size(), raio, corFundo());
    m_texto.desenhar(p, QPointF(lados, (height() - m_texto.altura()) / 2), corTexto());
}
