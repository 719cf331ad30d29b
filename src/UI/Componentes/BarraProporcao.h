#pragma once

#include "Tokens/DovaTheme.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// A bar of coloured segments in proportion to their weights, 3 points apart,
// each a rounded piece at least 3 points wide (faded to 30 % when
// `esmaecido`). Only positive weights are drawn. Clicking a piece hands its
// id to `escolher` when one is given. Hidden from accessibility: the text
// around it says the same.
class BarraProporcao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraProporcao)

public:
    struct Segmento {
        QString id;
        double valor = 0;
        CorAdaptativa cor;
        bool esmaecido = false;
        bool operator==(const Segmento&) const = default;
    };

    // One drawn piece.
    struct Peca {
        QString id;
        double x = 0;
        double largura = 0;
        CorAdaptativa cor;
        double opacidade = 1;
        bool operator==(const Peca&) const = default;
    };

    static constexpr double espaco = 3;
    static constexpr double larguraMinima = 3;

    BarraProporcao(QList<Segmento> segmentos, double altura,
        std::function<void(const QString&)> escolher = nullptr, QWidget* pai = nullptr);

    void definirSegmentos(QList<Segmento> segmentos);
    const QList<Segmento>& segmentos() const { return m_segmentos; }
    double altura() const { return m_altura; }

    // The pieces of a bar `largura` wide: kept segments in order, each
    // valor / total of the room left by the gaps, never under 3 points.
    static QList<Peca> pecas(const QList<Segmento>& segmentos, double largura);
    // The piece under `x`, if any.
    static std::optional<QString> idEm(const QList<Peca>& pecas, double x);

    const QList<Peca>& pecasAtuais() const { return m_pecas; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QList<Segmento> m_segmentos;
    QList<Peca> m_pecas;
    double m_altura;
    std::function<void(const QString&)> m_escolher;
    std::optional<QString> m_pressionado;
};
