#pragma once

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

class AjustesDesktop;
class QPainter;
class QRectF;
class QSequentialAnimationGroup;
class QVariantAnimation;

// The stage ribbon's shape in a frame of `tamanho`: two cubic curves that
// sweep up through the frame's bottom-right corner, every point placed from
// that corner at the scale of a 358 × 220 reference frame.
struct FitaGeometria {
    QSizeF tamanho;

    // max(w / 358, h / 220).
    double escala() const;
    // P0 … P6: the start, the two curves' control points and their ends.
    std::array<QPointF, 7> pontos() const;
    // The centre line: each curve at t = i / passos for i = 0 … passos, so
    // 2 (passos + 1) points with the junction twice. Fewer than one step
    // is a fault of the program and stops it.
    QList<QPointF> amostras(int passos) const;
    // The stroke's width: 30 at the reference scale.
    double larguraTraco() const;
};

// The ribbon's open path, laid out in its geometry's frame (origin top-left)
// whatever rectangle it is later drawn in.
namespace FitaForma {
QPainterPath caminho(const FitaGeometria& g);
}

namespace PalcoFita {
// The frame the stage's ribbon is laid out in, at the card's bottom-right.
inline constexpr QSizeF quadro { 260, 105 };
// The room, from the frame's right edge, that the ribbon's stroke takes
// within `ate` points of the frame's bottom: at most the frame's width.
double recuo(double ate, const QSizeF& tamanho);
// The trailing inset of the Overview stage's compact row of numbers:
// max(0, recuo(68, quadro) − 28), computed once.
double reservaResumo();
} // namespace PalcoFita

// The ribbon of one stage: how much of it is drawn, and its one-time
// drawing. A stage's ribbon draws itself (1.1 s, easing out, after 0.25 s)
// the first time a stage with that id comes on screen in this run; later, or
// when ready at once or the desktop asks for less motion, it is complete.
class FitaPalco final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FitaPalco)

public:
    static constexpr int atrasoMs = 250;
    static constexpr int duracaoMs = 1100;

    FitaPalco(QString id, bool pronta, const AjustesDesktop& desktop, QObject* pai = nullptr);

    const QString& id() const { return m_id; }
    // The ids whose ribbon has drawn itself (or begun to) in this run; it
    // only grows.
    static bool desenhada(const QString& id);

    // Where a ribbon starts: complete when ready, when motion is reduced or
    // when its id has drawn before; else from nothing.
    double fracaoInicial() const;
    // How much is drawn: the progress once on screen, else the start.
    double fracao() const { return m_progresso.value_or(fracaoInicial()); }
    const std::optional<double>& progresso() const { return m_progresso; }
    bool animando() const;

    // The stage came on screen: the first time, fixes the start and, from
    // nothing, begins drawing.
    void aoAparecer();

    // Strokes the ribbon in `quadro` up to the current fraction.
    void desenhar(QPainter& p, const QRectF& quadro) const;

Q_SIGNALS:
    void mudou();

private:
    const QList<QPointF>& trajeto(const QSizeF& tamanho) const;

    QString m_id;
    bool m_pronta;
    const AjustesDesktop& m_desktop;
    std::optional<double> m_progresso;
    QSequentialAnimationGroup* m_grupo = nullptr;
    QVariantAnimation* m_animacao = nullptr;
    // The centre line and its running lengths, for the frame size last drawn.
    mutable QSizeF m_tamanhoTrajeto;
    mutable QList<QPointF> m_trajeto;
    mutable QList<double> m_comprimentos;
};
