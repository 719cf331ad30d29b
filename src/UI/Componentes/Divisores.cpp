/*
 * Paints a separator by filling the whole fixed-height widget with one adaptive colour, looked up
 * against the widget on each paint; the two subclasses differ only in the theme colour they pass
 * up.
 */
#include "Componentes/Divisores.h"

#include "Componentes/Acessivel.h"
#include "Tema/CarteiraTheme.h"

#include <QPainter>

Divisor::Divisor(const CorAdaptativa& cor, QWidget* pai) : QWidget(pai), m_cor(cor)
{
    Acessivel::ocultar(this);
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divisor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_cor.em(*this));
}

DivisorLinha::DivisorLinha(QWidget* pai) : Divisor(CarteiraTheme::divisorLinha(), pai)
{
}

DivisorSecao::DivisorSecao(QWidget* pai) : Divisor(CarteiraTheme::divisor(), pai)
{
}
