/*
 * Draws an open arc that turns while the widget is shown. criarGiro and desenhar take their
 * widget, painter and angle from the caller, so the animation and the drawing do not depend on
 * this widget's own state.
 */
#include "Componentes/IndicadorProgresso.h"

#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

IndicadorProgresso::IndicadorProgresso(double lado, QWidget* pai)
    : QWidget(pai), m_lado(std::isfinite(lado) ? std::clamp(lado, 4.0, 64.0) : 16)
{
    setAccessibleName(QStringLiteral("Loading"));
    Acessivel::definirPapel(this, QAccessible::Animation);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_giro = criarGiro(this);
}

QVariantAnimation* IndicadorProgresso::criarGiro(QWidget* dono)
{
    // Owned by dono and returned unstarted, so the caller decides when it runs.
    auto* giro = new QVariantAnimation(dono);
    giro->setStartValue(0.0);
    giro->setEndValue(360.0);
    giro->setDuration(1000);
    giro->setLoopCount(-1);
    // Only a repaint is requested; paintEvent reads the angle from the animation's current value.
    QObject::connect(giro, &QVariantAnimation::valueChanged, dono, [dono] { dono->update(); });
    return giro;
}

void IndicadorProgresso::desenhar(QPainter& p, const QRectF& quadro, const QColor& cor, double angulo)
{
    p.setPen(QPen(cor, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts sixteenths of a degree counter-clockwise, so the minus sign turns the arc
    // clockwise; it spans 270 degrees.
    p.drawArc(quadro, int(-angulo * 16), 270 * 16);
}

bool IndicadorProgresso::girando() const
{
    return m_giro->state() == QAbstractAnimation::Running;
}

QSize IndicadorProgresso::sizeHint() const
{
    const int l = int(std::ceil(m_lado));
    return { l, l };
}

void IndicadorProgresso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1.6 pen reaches 0.8 beyond its line, which the inset of 1 contains.
    desenhar(p, QRectF(1, 1, m_lado - 2, m_lado - 2), PrimeiroPlano::secundario(*this),
        m_giro->currentValue().toDouble());
}

void IndicadorProgresso::showEvent(QShowEvent* evento)
{
    m_giro->start();
    QWidget::showEvent(evento);
}

void IndicadorProgresso::hideEvent(QHideEvent* evento)
{
    m_giro->stop();
    QWidget::hideEvent(evento);
}
