/*
 * Paints a dot in the colour the theme gives its class, in a fixed square widget.
 */
#include "Componentes/MarcaClasse.h"

#include "Componentes/Acessivel.h"
#include "Componentes/FormaPronta.h"
#include "Tema/CarteiraTheme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// NaN would pass through the clamp unchanged, so a size that isn't finite becomes 0 first.
MarcaClasse::MarcaClasse(const std::optional<QString>& classe, double tamanho, QWidget* pai)
    : QWidget(pai), m_classe(classe), m_tamanho(std::isfinite(tamanho) ? std::clamp(tamanho, 0.0, 256.0) : 0)
{
    Acessivel::ocultar(this);
    setFixedSize(sizeHint());
}

QColor MarcaClasse::cor() const
{
    return CarteiraTheme::corDaClasse(m_classe);
}

QSize MarcaClasse::sizeHint() const
{
    // Rounds up so the dot fits: 7.5 takes 8.
    const int lado = int(std::ceil(m_tamanho));
    return { lado, lado };
}

void MarcaClasse::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FormaPronta::circulo(p, QPointF(0, 0), m_tamanho, cor());
}
