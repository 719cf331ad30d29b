/*
 * Draws a faint ring with a brighter arc turning on it. An endless animation supplies the angle
 * and requests each repaint; the show and hide events start and stop it.
 */
#include "Componentes/IndicadorAtividade.h"

#include "Componentes/PrimeiroPlano.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

IndicadorAtividade::IndicadorAtividade(double lado, QWidget* pai)
    : QWidget(pai), m_lado(std::max(8, int(std::lround(lado))))
{
    setFixedSize(sizeHint());
    setAccessibleName(textoAcessivel());
    m_giro = new QVariantAnimation(this);
    m_giro->setStartValue(0.0);
    m_giro->setEndValue(360.0);
    m_giro->setDuration(1000);
    // A count of −1 repeats until stopped, so hideEvent has to end it.
    m_giro->setLoopCount(-1);
    connect(m_giro, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_angulo = v.toDouble();
        update();
    });
}

QString IndicadorAtividade::textoAcessivel()
{
    return QStringLiteral("Loading");
}

QSize IndicadorAtividade::sizeHint() const
{
    return { m_lado, m_lado };
}

void IndicadorAtividade::showEvent(QShowEvent*)
{
    m_giro->start();
}

void IndicadorAtividade::hideEvent(QHideEvent*)
{
    m_giro->stop();
}

void IndicadorAtividade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An eighth of the side, but at least 1.5: a side of 16 gives 2, while 8 would give only 1.
    const double traco = std::max(1.5, m_lado / 8.0);
    // The pen reaches half its width outwards, so this inset keeps the whole stroke inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(traco, traco, -traco, -traco);
    const QColor cor = PrimeiroPlano::secundario(*this);
    p.setPen(QPen(PrimeiroPlano::comOpacidade(cor, 0.25), traco));
    p.drawEllipse(area);
    p.setPen(QPen(cor, traco, Qt::SolidLine, Qt::RoundCap));
    // Qt's arcs go counter-clockwise in sixteenths of a degree.
    p.drawArc(area, int(-m_angulo * 16), 100 * 16);
}
