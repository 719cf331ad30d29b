#include "Entrada/MarcaD.h"

#include "Aparencia/AjustesDesktop.h"
#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <cmath>

namespace FitaD {

const QList<QPointF>& pontos()
{
    // A "D": up the stem, over the bowl and back to the foot of the stem,
    // ending short of it so the open end reads as a ribbon.
    static const QList<QPointF> p = {
        { 27, 80 },
        { 27, 20 },
        // The bowl: a half circle of radius 30 about (50, 50), in steps of 22.5°.
        { 50, 20 },
        { 61.48, 22.28 },
        { 71.21, 28.79 },
        { 77.72, 38.52 },
        { 80, 50 },
        { 77.72, 61.48 },
        { 71.21, 71.21 },
        { 61.48, 77.72 },
        { 50, 80 },
        { 38, 80 },
    };
    return p;
}

namespace {
    QPointF colocar(const QRectF& area, const QPointF& ponto)
    {
        const double v = qMin(area.width(), area.height()) / 100.0;
        return area.topLeft() + ponto * v;
    }
} // namespace

QPainterPath caminho(const QRectF& area)
{
    return aparado(area, 1.0);
}

QPainterPath aparado(const QRectF& area, double fracao)
{
    QPainterPath caminho;
    const QList<QPointF>& p = pontos();
    if (!(fracao > 0) || p.isEmpty())
        return caminho;
    fracao = qMin(fracao, 1.0);
    double total = 0;
    for (qsizetype i = 1; i < p.size(); ++i)
        total += QLineF(p.at(i - 1), p.at(i)).length();
    double resta = total * fracao;
    caminho.moveTo(colocar(area, p.first()));
    for (qsizetype i = 1; i < p.size(); ++i) {
        const QLineF trecho(p.at(i - 1), p.at(i));
        if (trecho.length() >= resta) {
            caminho.lineTo(colocar(area, trecho.pointAt(trecho.length() > 0 ? resta / trecho.length() : 1)));
            break;
        }
        resta -= trecho.length();
        caminho.lineTo(colocar(area, p.at(i)));
    }
    return caminho;
}

} // namespace FitaD

MarcaD::Geometria MarcaD::geometria(const QSizeF& espaco)
{
    Geometria g;
    const double lado = qMax(0.0, qMin(espaco.width(), espaco.height()));
    g.quadro = QRectF((espaco.width() - lado) / 2, (espaco.height() - lado) / 2, lado, lado);
    const double u = lado / 100.0;
    g.unidade = u;
    g.larguraLinha = 17 * u;
    const QPointF o = g.quadro.topLeft();
    g.fecho = QRectF(o + QPointF(63 * u, 40 * u), QSizeF(21 * u, 15 * u));
    g.raioFecho = 4 * u;
    g.linhaFecho = qMax(0.8 * u, 0.5);
    g.circulo = QRectF(o + QPointF(71.6 * u, 44.1 * u), QSizeF(6.8 * u, 6.8 * u));
    g.inicioGradiente = o + QPointF(0.26 * lado, 0.82 * lado);
    g.fimGradiente = o + QPointF(0.76 * lado, 0.2 * lado);
    return g;
}

QRectF MarcaD::fechoEm(const QRectF& repouso, const QPointF& origem, double f)
{
    const double s = 0.85 + 0.15 * f;
    const QPointF ancora = origem + QPointF(0.73 * repouso.width(), 0.47 * repouso.height());
    const auto escalar = [&](const QPointF& p) { return ancora + s * (p - ancora); };
    return QRectF(escalar(repouso.topLeft()), escalar(repouso.bottomRight()));
}

MarcaD::MarcaD(bool pronta, const AjustesDesktop& desktop, QWidget* pai)
    : QWidget(pai), m_inicio(pronta || desktop.reduzirMovimento() ? 1.0 : 0.0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MarcaD::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_progresso)
        return;
    m_progresso = m_inicio;
    m_fecho = m_inicio;
    if (m_inicio >= 1)
        return;

    // The letter draws itself over 1.1 s after 0.2 s; the clasp springs in as
    // it ends.
    auto* fita = new QSequentialAnimationGroup(this);
    fita->addPause(200);
    auto* tracado = new QVariantAnimation(fita);
    tracado->setStartValue(0.0);
    tracado->setEndValue(1.0);
    tracado->setDuration(1100);
    QEasingCurve suave(QEasingCurve::BezierSpline);
    suave.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    tracado->setEasingCurve(suave);
    connect(tracado, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progresso = v.toDouble();
        update();
    });
    fita->addAnimation(tracado);

    constexpr DovaMotion::Mola mola { 0.4, 0.7 };
    auto* fecho = new QSequentialAnimationGroup(this);
    fecho->addPause(1200);
    auto* mola_ = new QVariantAnimation(fecho);
    mola_->setStartValue(0.0);
    mola_->setEndValue(1.0);
    mola_->setDuration(mola.duracaoMs());
    mola_->setEasingCurve(mola.curva());
    connect(mola_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_fecho = v.toDouble();
        update();
    });
    fecho->addAnimation(mola_);

    fita->start(QAbstractAnimation::DeleteWhenStopped);
    fecho->start(QAbstractAnimation::DeleteWhenStopped);
}

void MarcaD::paintEvent(QPaintEvent*)
{
    const Geometria g = geometria(size());
    if (g.unidade <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient gradiente(g.inicioGradiente, g.fimGradiente);
    gradiente.setStops(CarteiraTheme::gradienteFita());
    QPen caneta(QBrush(gradiente), g.larguraLinha, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    caneta.setMiterLimit(10);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    p.drawPath(FitaD::aparado(g.quadro, progresso()));

    // The clasp fades in and grows into place from the upper left; the spring
    // may overshoot, so the fraction is clamped for the opacity only.
    const double f = fecho();
    p.setOpacity(qBound(0.0, f, 1.0));
    const QPointF origem = g.quadro.topLeft();
    const QRectF ret = fechoEm(g.fecho, origem, f);
    const double escala = ret.width() / g.fecho.width();
    const double raio = g.raioFecho * escala;
    p.setPen(Qt::NoPen);
    p.setBrush(corHex(0x1C2B47));
    p.drawRoundedRect(ret, raio, raio);
    // Stroked inside the border.
    const double linha = g.linhaFecho;
    p.setPen(QPen(corHex(0xFFFFFF, 46 / 255.0), linha));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(
        ret.adjusted(linha / 2, linha / 2, -linha / 2, -linha / 2), raio - linha / 2, raio - linha / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(corHex(0x16CDA4));
    p.drawEllipse(fechoEm(g.circulo, origem, f));
}
