#include "Componentes/Cartao.h"

#include "Tema/CarteiraTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

Cartao::Cartao(double padding, QWidget* pai)
    : QWidget(pai), m_padding(std::isfinite(padding) ? std::max(0.0, padding) : 0)
{
    const int p = int(std::lround(m_padding));
    m_conteudo = new QVBoxLayout(this);
    m_conteudo->setContentsMargins(p, p, p, p);
    m_conteudo->setSpacing(0);
    m_conteudo->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

Cartao::Moldura Cartao::moldura(const QSizeF& tamanho)
{
    const QRectF r(QPointF(0, 0), tamanho);
    return { r, r.adjusted(0.5, 0.5, -0.5, -0.5), raio - 0.5 };
}

void Cartao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Moldura m = moldura(size());
    p.setPen(Qt::NoPen);
    p.setBrush(CarteiraTheme::cartao().em(*this));
    p.drawRoundedRect(m.preenchimento, raio, raio);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 1));
    p.drawRoundedRect(m.borda, m.raioBorda, m.raioBorda);
}
