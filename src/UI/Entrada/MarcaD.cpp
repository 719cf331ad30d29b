/*
 * Draws a letter-shaped ribbon with a clasp, from geometry given in a 100-unit square and scaled
 * to the space at hand. The widget's first show starts two animations that each move one fraction
 * and ask for a repaint; painting passes both fractions to a static routine that keeps no state.
 * The icon tile calls the same routine with both fractions at 1, so the widget and the icon share
 * one drawing. An icon engine renders that tile on request, at the size and scale asked for.
 */
#include "Entrada/MarcaD.h"

#include "Aparencia/AjustesDesktop.h"
#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

#include <QEasingCurve>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPauseAnimation>
#include <QPixmap>
#include <QRadialGradient>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace FitaD {

const QList<QPointF>& pontos()
{
    // A "D": up the stem, along the top, round the bowl and back along the
    // foot to where the stem began, so the two round ends make one corner.
    // The bowl is a half circle of radius 30 about (50, 50) in 5° steps,
    // fine enough that the stroke shows no facets at any size it is drawn.
    static const QList<QPointF> p = [] {
        QList<QPointF> lista { { 27, 80 }, { 27, 20 } };
        // Since y grows downwards, -90° is the top of the bowl at (50, 20), 0° its right edge at
        // (80, 50) and 90° its foot at (50, 80). That makes 37 points, and the straight runs to
        // and from x = 27 join them to the stem.
        for (int grau = -90; grau <= 90; grau += 5) {
            const double a = qDegreesToRadians(double(grau));
            lista.append({ 50 + 30 * std::cos(a), 50 + 30 * std::sin(a) });
        }
        lista.append({ 27, 80 });
        return lista;
    }();
    return p;
}

namespace {
    QPointF colocar(const QRectF& area, const QPointF& ponto)
    {
        // One scale for both axes keeps the letter's proportions. The result is not centred: an
        // area of 200 × 100 has a scale of 1 and uses only its left half.
        const double v = qMin(area.width(), area.height()) / 100.0;
        return area.topLeft() + ponto * v;
    }
} // namespace

QPainterPath caminho(const QRectF& area)
{
    return aparado(area, 1.0);
}

// Measures the whole polyline, then walks it until the wanted length is used up and cuts the last
// segment there. The full path is about 200 units long, so a fraction of 0.25 leaves about 50,
// which ends on the 60-unit stem near (27, 30).
QPainterPath aparado(const QRectF& area, double fracao)
{
    QPainterPath caminho;
    const QList<QPointF>& p = pontos();
    // Written as a negation so that NaN gives an empty path too, as zero and negative fractions
    // do.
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
        // The check on the segment's length avoids dividing by zero. If rounding leaves a little
        // length over at fraction 1, the loop simply runs out after adding the last point.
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
    // A negative size counts as zero, which gives a unit of 0 that the painting code tests for.
    const double lado = qMax(0.0, qMin(espaco.width(), espaco.height()));
    g.quadro = QRectF((espaco.width() - lado) / 2, (espaco.height() - lado) / 2, lado, lado);
    const double u = lado / 100.0;
    g.unidade = u;
    g.larguraLinha = 17 * u;
    const QPointF o = g.quadro.topLeft();
    g.fecho = QRectF(o + QPointF(63 * u, 40 * u), QSizeF(21 * u, 15 * u));
    g.raioFecho = 4 * u;
    // The floor keeps the outline from fading away at small sizes; it applies once the unit falls
    // below 0.625, that is, a square under 62.5 wide.
    g.linhaFecho = qMax(0.8 * u, 0.5);
    // The circle's centre is at (75, 47.5) units, level with the clasp's middle and a little to
    // its right.
    g.circulo = QRectF(o + QPointF(71.6 * u, 44.1 * u), QSizeF(6.8 * u, 6.8 * u));
    g.inicioGradiente = o + QPointF(0.26 * lado, 0.82 * lado);
    g.fimGradiente = o + QPointF(0.76 * lado, 0.2 * lado);
    return g;
}

// Moves both corners along the line to the anchor, so the shape shifts as well as grows. With a
// unit of 1 and the origin at zero, the clasp's anchor is (15.33, 7.05): at f = 0 its corner (63,
// 40) starts near (55.8, 35.1), and at f = 1 it is back at rest. Values above 1 carry it slightly
// past.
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
    // A value here means the mark has been shown before, so hiding and showing it again does not
    // restart the animation.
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
    // Runs beside the ribbon's group, not after it. The ribbon ends at 200 + 1100 = 1300 ms, so
    // the spring starts 100 ms before that.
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

    // Each group deletes itself when it ends, along with the animations inside it, so no pointer
    // to them is kept.
    fita->start(QAbstractAnimation::DeleteWhenStopped);
    fecho->start(QAbstractAnimation::DeleteWhenStopped);
}

void MarcaD::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, size(), progresso(), fecho());
}

void MarcaD::pintar(QPainter& p, const QSizeF& espaco, double progresso, double fecho)
{
    const Geometria g = geometria(espaco);
    // Besides having nothing to draw, an empty space would make the clasp's width zero, and the
    // scale below divides by it.
    if (g.unidade <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient is fixed to the square, not to the visible part of the ribbon, so colours stay
    // in place while the letter is drawn.
    QLinearGradient gradiente(g.inicioGradiente, g.fimGradiente);
    gradiente.setStops(CarteiraTheme::gradienteFita());
    QPen caneta(QBrush(gradiente), g.larguraLinha, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    caneta.setMiterLimit(10);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    p.drawPath(FitaD::aparado(g.quadro, progresso));

    // The clasp fades in and grows into place from the upper left; the spring
    // may overshoot, so the fraction is clamped for the opacity only.
    p.setOpacity(p.opacity() * qBound(0.0, fecho, 1.0));
    const QPointF origem = g.quadro.topLeft();
    const QRectF ret = fechoEm(g.fecho, origem, fecho);
    // The corner radius follows the clasp's current size, or the corners would look rounder while
    // it is still small.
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
    p.drawEllipse(fechoEm(g.circulo, origem, fecho));
    p.restore();
}

QImage MarcaD::ladrilho(int lado, qreal escala)
{
    // The image holds lado × escala pixels a side, but with the ratio set below the painter works
    // in points: 32 at scale 2 gives 64 pixels, still drawn as 32.
    QImage imagem(QSize(lado, lado) * escala, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(escala);
    // A new QImage has undefined contents, and the corners outside the rounded square are not
    // painted over.
    imagem.fill(Qt::transparent);
    if (lado <= 0)
        return imagem;
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The signed-out screen's night sky, on the desktop's rounded square.
    const QRectF tile(0, 0, lado, lado);
    QRadialGradient ceu(QPointF(0.7 * lado, 0.3 * lado), lado);
    ceu.setColorAt(0, corHex(0x12264A));
    ceu.setColorAt(1, corHex(0x0A1426));
    p.setPen(Qt::NoPen);
    p.setBrush(ceu);
    p.drawRoundedRect(tile, 0.225 * lado, 0.225 * lado);
    // A margin of 14% on each side leaves 72% for the mark: a tile of 100 draws it 72 wide,
    // starting at (14, 14).
    const double margem = 0.14 * lado;
    p.translate(margem, margem);
    pintar(p, QSizeF(lado - 2 * margem, lado - 2 * margem), 1, 1);
    return imagem;
}

namespace {

// Draws the tile when a size is asked for, so making the icon costs nothing
// at start-up.
class MotorMarca final : public QIconEngine {
public:
    void paint(QPainter* p, const QRect& area, QIcon::Mode, QIcon::State) override
    {
        // Renders at the target's own pixel ratio, so that the image is not stretched on a dense
        // screen.
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // In an area that is not square, the tile takes the shorter side and sits at the top left.
        const int lado = std::min(area.width(), area.height());
        p->drawImage(QRect(area.topLeft(), QSize(lado, lado)), MarcaD::ladrilho(lado, escala));
    }
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode, QIcon::State) override
    {
        return QPixmap::fromImage(MarcaD::ladrilho(std::min(tamanho.width(), tamanho.height())));
    }
    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode, QIcon::State, qreal escala) override
    {
        return QPixmap::fromImage(MarcaD::ladrilho(std::min(tamanho.width(), tamanho.height()), escala));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // The engine can draw other sizes too; this list is for callers that ask an icon which
        // sizes it offers.
        return { { 16, 16 }, { 24, 24 }, { 32, 32 }, { 48, 48 }, { 64, 64 }, { 128, 128 }, { 256, 256 } };
    }
    // The engine has no state, so a fresh one is a full copy.
    QIconEngine* clone() const override { return new MotorMarca; }
    QString key() const override { return QStringLiteral("MarcaD"); }
};

} // namespace

QIcon MarcaD::icone()
{
    // QIcon takes ownership of the engine.
    return QIcon(new MotorMarca);
}
