/*
 * Shows kit symbols as a plain widget or as a button. The widget looks up its colour at each
 * paint, while the button holds a tinted picture that has to be made again when its palette
 * changes.
 */
#include "Componentes/IconeSimbolo.h"

#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Simbolos/DovaSymbol.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A side in whole points: the kit draws symbols on whole pixels.
int ladoInteiro(double lado, int senaoNumero)
{
    // Rounds up after limiting to 1 to 256, so 12.2 becomes 13. An infinite or NaN side takes the
    // fallback.
    return std::isfinite(lado) ? int(std::ceil(std::clamp(lado, 1.0, 256.0))) : senaoNumero;
}

} // namespace

IconeSimbolo::IconeSimbolo(QString nome, double lado, std::optional<CorAdaptativa> cor, QWidget* pai)
    : QWidget(pai), m_nome(std::move(nome)), m_lado(ladoInteiro(lado, 16)), m_cor(cor)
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
    return { m_lado, m_lado };
}

void IconeSimbolo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DovaSymbol::desenhar(p, m_nome, cor(), QRectF(0, 0, m_lado, m_lado));
}

BotaoSimbolo::BotaoSimbolo(QString nome, double lado, QWidget* pai)
    : QToolButton(pai), m_nome(std::move(nome)), m_lado(ladoInteiro(lado, 12))
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(m_lado, m_lado));
    pintarIcone();
}

void BotaoSimbolo::pintarIcone()
{
    // The colour and pixel ratio are fixed in the pixmap at this moment.
    setIcon(QIcon(DovaSymbol::pixmap(m_nome, PrimeiroPlano::secundario(*this), m_lado, devicePixelRatioF())));
}

void BotaoSimbolo::changeEvent(QEvent* evento)
{
    // Without this the icon would keep the old palette's tint.
    if (evento->type() == QEvent::PaletteChange)
        pintarIcone();
    QToolButton::changeEvent(evento);
}
