#include "Componentes/IconeSimbolo.h"

#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

IconeSimbolo::IconeSimbolo(Simbolo::Nome nome, double lado, std::optional<CorAdaptativa> cor, QWidget* pai)
    : QWidget(pai), m_nome(nome), m_lado(std::isfinite(lado) ? std::clamp(lado, 1.0, 256.0) : 16), m_cor(cor)
{
    Acessivel::ocultar(this);
    setFixedSize(sizeHint());
}

QColor IconeSimbolo::cor() const
{
    return m_cor ? m_cor->em(*this) : PrimeiroPlano::secundario(*this);
}

QSize IconeSimbolo::sizeHint() const
{
    const int l = int(std::ceil(m_lado));
    return { l, l };
}

void IconeSimbolo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Simbolo::desenhar(p, m_nome, QRectF(0, 0, m_lado, m_lado), cor());
}

BotaoSimbolo::BotaoSimbolo(Simbolo::Nome nome, double lado, QWidget* pai)
    : QToolButton(pai), m_nome(nome), m_lado(std::isfinite(lado) ? std::clamp(lado, 1.0, 256.0) : 12)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    const int l = int(std::ceil(m_lado));
    setIconSize(QSize(l, l));
    pintarIcone();
}

void BotaoSimbolo::pintarIcone()
{
    setIcon(Simbolo::icone(m_nome, PrimeiroPlano::secundario(*this), m_lado, devicePixelRatioF()));
}

void BotaoSimbolo::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange)
        pintarIcone();
    QToolButton::changeEvent(evento);
}
