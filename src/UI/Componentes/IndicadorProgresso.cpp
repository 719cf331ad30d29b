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
    m_giro = new QVariantAnimation(this);
    m_giro->setStartValue(0.0);
    m_giro->setEndValue(360.0);
    m_giro->setDuration(1000);
    m_giro->setLoopCount(-1);
    connect(m_giro, &QVariantAnimation::valueChanged, this, [this] { update(); });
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
    const QRectF r(1, 1, m_lado - 2, m_lado - 2);
    p.setPen(QPen(PrimeiroPlano::secundario(*this), 1.6, Qt::SolidLine, Qt::RoundCap));
    const int inicio = int(-m_giro->currentValue().toDouble() * 16);
    p.drawArc(r, inicio, 270 * 16);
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
