/*
 * Draws a two-curve ribbon anchored to a frame's bottom-right corner and reveals it once per id.
 * FitaGeometria turns a frame size into points, which feed both the exact path of a complete
 * ribbon and the sampled centre line of a partial one. aoAparecer fixes the starting fraction and,
 * from nothing, records the id and runs a pause followed by an animation. Each animation step
 * stores the progress and emits mudou, and desenhar strokes the path up to that fraction. The same
 * samples tell recuo how much room the stroke takes near the frame's bottom.
 */
#include "Componentes/FitaPalco.h"

#include "Aparencia/AjustesDesktop.h"
#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPauseAnimation>
#include <QRectF>
#include <QSequentialAnimationGroup>
#include <QSet>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr double larguraReferenciaFita = 358;
constexpr double alturaReferenciaFita = 220;
constexpr int passosTrajetoFita = 200;

QPointF pontoBezierFita(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double t)
{
    // The four weights add up to 1: t = 0 gives a, t = 1 gives d, and t = 0.5 weighs the points
    // 1/8, 3/8, 3/8, 1/8.
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The ids that drew (or began to draw) their ribbon in this run. The UI
// thread alone reads and writes it.
QSet<QString>& fitasDesenhadas()
{
    static QSet<QString> conjunto;
    return conjunto;
}

} // namespace

double FitaGeometria::escala() const
{
    // The larger ratio wins, so the ribbon is never too small for either side: 260 × 105 gives
    // max(0.726, 0.477) = 0.726.
    return std::max(tamanho.width() / larguraReferenciaFita, tamanho.height() / alturaReferenciaFita);
}

std::array<QPointF, 7> FitaGeometria::pontos() const
{
    const double s = escala();
    const double w = tamanho.width();
    const double h = tamanho.height();
    // P3 lies midway between P2 and P4, each (60, −20) apart at scale 1, which makes the two
    // curves join without a kink; moving one of the three alone would break that. Both ends lie
    // outside the frame, below it and to its right.
    return { {
        { w - 208 * s, h + 40 * s },
        { w - 148 * s, h },
        { w - 138 * s, h - 70 * s },
        { w - 78 * s, h - 90 * s },
        { w - 18 * s, h - 110 * s },
        { w + 2 * s, h - 160 * s },
        { w + 42 * s, h - 200 * s },
    } };
}

QList<QPointF> FitaGeometria::amostras(int passos) const
{
    if (passos < 1)
        qFatal("The ribbon needs at least one step per curve, not %d", passos);
    const auto p = pontos();
    QList<QPointF> r;
    r.reserve(2 * (passos + 1));
    for (int seg = 0; seg < 2; ++seg) {
        // The second curve starts at P3, where the first one ends.
        const int i0 = 3 * seg;
        for (int i = 0; i <= passos; ++i)
            r.append(pontoBezierFita(p[i0], p[i0 + 1], p[i0 + 2], p[i0 + 3], double(i) / passos));
    }
    return r;
}

double FitaGeometria::larguraTraco() const
{
    return 30 * escala();
}

QPainterPath FitaForma::caminho(const FitaGeometria& g)
{
    const auto p = g.pontos();
    QPainterPath c(p[0]);
    c.cubicTo(p[1], p[2], p[3]);
    c.cubicTo(p[4], p[5], p[6]);
    return c;
}

double PalcoFita::recuo(double ate, const QSizeF& tamanho)
{
    const FitaGeometria g { tamanho };
    const double w = tamanho.width();
    const double h = tamanho.height();
    const double r = g.larguraTraco() / 2;
    double melhor = 0;
    // Each sample stands for a square reaching r to every side, a close cover of the stroke. Here
    // dy is the height above the frame's bottom, so it is negative below it.
    for (const QPointF& ponto : g.amostras(200)) {
        const double dy = h - ponto.y();
        if (dy + r < 0) // wholly below the frame
            continue;
        if (ponto.x() - r > w) // wholly right of it
            continue;
        if (dy - r > ate) // wholly above the height asked about
            continue;
        // The sample's left edge is at x − r, and the leftmost one that counts decides the room.
        // With no sample in the band the result stays 0.
        melhor = std::max(melhor, w - ponto.x() + r);
    }
    return std::min(w, melhor);
}

double PalcoFita::reservaResumo()
{
    // For the 260 × 105 frame recuo gives about 141, so the reserve is about 113.
    static const double reserva = std::max(0.0, recuo(68, quadro) - 28);
    return reserva;
}

FitaPalco::FitaPalco(QString id, bool pronta, const AjustesDesktop& desktop, QObject* pai)
    : QObject(pai), m_id(std::move(id)), m_pronta(pronta), m_desktop(desktop)
{
}

bool FitaPalco::desenhada(const QString& id)
{
    return fitasDesenhadas().contains(id);
}

double FitaPalco::fracaoInicial() const
{
    // This comes before the lookup, so a ready or reduced-motion ribbon is complete even if its id
    // has never drawn.
    if (m_pronta || DovaMotion::reduceMotion(m_desktop))
        return 1;
    return desenhada(m_id) ? 1 : 0;
}

bool FitaPalco::animando() const
{
    return m_grupo && m_grupo->state() == QAbstractAnimation::Running;
}

void FitaPalco::aoAparecer()
{
    // A set progress also marks the stage as having appeared, so further calls neither restart the
    // drawing nor read the settings again.
    if (m_progresso)
        return;
    m_progresso = fracaoInicial();
    // A ribbon that starts complete leaves without recording its id or emitting mudou, since
    // nothing changes on screen.
    if (*m_progresso >= 1)
        return;
    // Recorded before the animation runs, so another stage with this id that appears meanwhile
    // starts complete.
    fitasDesenhadas().insert(m_id);
    m_grupo = new QSequentialAnimationGroup(this);
    m_grupo->addPause(atrasoMs);
    m_animacao = new QVariantAnimation(m_grupo);
    m_animacao->setStartValue(*m_progresso);
    m_animacao->setEndValue(1.0);
    m_animacao->setDuration(duracaoMs);
    // Easing out: the cubic (0, 0, 0.58, 1).
    QEasingCurve curva(QEasingCurve::BezierSpline);
    curva.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_animacao->setEasingCurve(curva);
    connect(m_animacao, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progresso = v.toDouble();
        Q_EMIT mudou();
    });
    m_grupo->addAnimation(m_animacao);
    m_grupo->start(QAbstractAnimation::DeleteWhenStopped);
    // The group deletes itself on stopping and takes m_animacao, its child, with it. Both pointers
    // must be cleared here, or animando would read a deleted object. The progress is set to 1 so
    // that the ribbon ends complete.
    connect(m_grupo, &QObject::destroyed, this, [this] {
        m_grupo = nullptr;
        m_animacao = nullptr;
        m_progresso = 1.0;
        Q_EMIT mudou();
    });
    Q_EMIT mudou();
}

const QList<QPointF>& FitaPalco::trajeto(const QSizeF& tamanho) const
{
    // The cache holds one size. A default QSizeF is (−1, −1), so the first real frame fills it.
    if (tamanho != m_tamanhoTrajeto) {
        m_tamanhoTrajeto = tamanho;
        m_trajeto = FitaGeometria { tamanho }.amostras(passosTrajetoFita);
        m_comprimentos.clear();
        m_comprimentos.reserve(m_trajeto.size());
        double total = 0;
        for (qsizetype i = 0; i < m_trajeto.size(); ++i) {
            if (i > 0) {
                const QPointF d = m_trajeto[i] - m_trajeto[i - 1];
                total += std::hypot(d.x(), d.y());
            }
            // Entry i is the length from the start to point i, so both lists must be rebuilt
            // together and keep equal sizes.
            m_comprimentos.append(total);
        }
    }
    return m_trajeto;
}

void FitaPalco::desenhar(QPainter& p, const QRectF& quadro) const
{
    const double f = std::clamp(fracao(), 0.0, 1.0);
    if (f <= 0 || quadro.isEmpty())
        return;
    const FitaGeometria g { quadro.size() };
    QPainterPath caminho;
    if (f >= 1) {
        caminho = FitaForma::caminho(g);
    } else {
        // Trimmed by length along the centre line.
        const QList<QPointF>& t = trajeto(quadro.size());
        // Read only after trajeto, which refreshes the lengths for this size. With f = 0.25 and a
        // total of 400, the path stops at 100.
        const double limite = f * m_comprimentos.constLast();
        caminho.moveTo(t.first());
        for (qsizetype i = 1; i < t.size(); ++i) {
            if (m_comprimentos[i] >= limite) {
                const double trecho = m_comprimentos[i] - m_comprimentos[i - 1];
                // The last piece is cut between two samples: a limit of 100 between lengths 99 and
                // 101 gives u = 0.5. The guard avoids dividing by zero where two samples coincide,
                // as at the junction.
                const double u = trecho > 0 ? (limite - m_comprimentos[i - 1]) / trecho : 0;
                caminho.lineTo(t[i - 1] + (t[i] - t[i - 1]) * u);
                break;
            }
            caminho.lineTo(t[i]);
        }
    }
    const double s = g.escala();
    const double w = quadro.width();
    const double h = quadro.height();
    // The gradient depends on the frame and not on the fraction, so colours stay in place while
    // the ribbon grows.
    QLinearGradient degrade(QPointF(w - 238 * s, h), QPointF(w, h - 210 * s));
    degrade.setStops(CarteiraTheme::gradienteFita());
    QPen traco(QBrush(degrade), g.larguraTraco(), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    traco.setMiterLimit(10);

    p.save();
    // The path and gradient have their origin at the frame's top-left. No clip is set here, so
    // what shows of the ends beyond quadro depends on the caller's painter.
    p.translate(quadro.topLeft());
    // Multiplied with the painter's own opacity, so a caller's fade still applies.
    p.setOpacity(p.opacity() * 0.4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(traco);
    p.drawPath(caminho);
    p.restore();
}
