#pragma once

#include "Tokens/DovaTheme.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

// The signal dot: a circle `tamanho` across in `alerta`, filled for a high
// severity, else a ring 1.5 points thick drawn inside it. Hidden from
// accessibility.
class PontoSinal final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PontoSinal)

public:
    PontoSinal(bool alta, double tamanho, QWidget* pai = nullptr);

    static CorAdaptativa cor(); // `alerta`
    // The ring's centre line in a dot of `tamanho`.
    static QRectF anel(double tamanho);
    // Paints a dot with its top left at `topo` (for views that draw rows
    // themselves).
    static void desenhar(QPainter& p, const QPointF& topo, double tamanho, bool alta, const QColor& cor);

    bool alta() const { return m_alta; }
    void definirAlta(bool alta);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool m_alta;
    double m_tamanho;
};

// One part of a stacked bar; only its magnitude counts.
struct ParteBarra {
    QString id;
    double valor = 0;
    CorAdaptativa cor;
    bool operator==(const ParteBarra&) const = default;
};

// A stacked bar: the parts fill the track exactly in their order, 2 points
// apart, on `fundo`, clipped to a capsule `altura` high. Hidden from
// accessibility.
class BarraPartes final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraPartes)

public:
    struct Retangulo {
        QString id;
        double x = 0;
        double largura = 0;
        CorAdaptativa cor;
        bool operator==(const Retangulo&) const = default;
    };

    BarraPartes(QList<ParteBarra> partes, double altura, const CorAdaptativa& fundo, QWidget* pai = nullptr);

    void definirPartes(QList<ParteBarra> partes);
    const QList<ParteBarra>& partes() const { return m_partes; }

    // The rectangles of a bar `largura` wide: parts neither zero nor not a
    // number, each |valor| / T of the room the 2-point gaps leave.
    static QList<Retangulo> retangulos(const QList<ParteBarra>& partes, double largura);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QList<ParteBarra> m_partes;
    QList<Retangulo> m_retangulos;
    double m_altura;
    CorAdaptativa m_fundo;
};

// A thin progress bar in the ribbon's colours: a track of the primary text
// colour at 8 % and, from the leading edge, a capsule of the ribbon gradient
// as wide as the fraction done. Hidden from accessibility.
class BarraProgressoFita final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraProgressoFita)

public:
    BarraProgressoFita(double fracao, double altura, QWidget* pai = nullptr);

    void definirFracao(double fracao);
    double fracao() const { return m_fracao; }

    // The filled width of a bar `largura` wide: clamped to 0…1, not a number is 0.
    static double larguraPreenchida(double fracao, double largura);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double m_fracao;
    double m_altura;
};
