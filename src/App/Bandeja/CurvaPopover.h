#pragma once

#include "Registros/Evolucao.h"

#include <QList>
#include <QPointF>
#include <QWidget>

// The popover's six-month net-worth curve, 46 points high with no axes: a
// smooth line in gain, loss or secondary by the change from the first month
// to the last, over an area fading down from it. Read as "Net worth, last 6
// months".
class CurvaPopover final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurvaPopover)

public:
    static constexpr int altura = 46;

    struct Ponto {
        qint64 x; // the month's first instant, in seconds since the epoch
        double valor; // invested plus gain
        bool operator==(const Ponto&) const = default;
    };
    // One point per month whose text reads as a month, in order.
    static QList<Ponto> pontos(const QList<EvolucaoResposta::Mes>& serie);
    // Above 0 from first to last: gain; below: loss; 0 (or no point): neutral.
    static int tendencia(const QList<Ponto>& pontos);
    // The value range drawn: the values' minimum to their maximum, at least
    // one real high; 0 to 1 without points.
    static std::pair<double, double> dominio(const QList<Ponto>& pontos);

    explicit CurvaPopover(QWidget* pai = nullptr);

    void definir(const QList<EvolucaoResposta::Mes>& serie);
    const QList<Ponto>& pontosAtuais() const { return m_pontos; }

    QSize sizeHint() const override { return { 200, altura }; }
    QSize minimumSizeHint() const override { return { 40, altura }; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QList<Ponto> m_pontos;
};
