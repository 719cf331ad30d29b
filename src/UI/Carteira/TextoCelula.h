#pragma once

#include <QFont>
#include <QString>

class QColor;
class QPainter;
class QPointF;

// One short text of a table row: measured once, cut with an ellipsis only
// when its room is smaller, and drawn straight through the painter's glyph
// cache. A table paints many texts once and few again, so laying them out
// as static texts or rasterizing them (as the shared text line does for
// figures that repaint often) would cost more than it saves.
class TextoCelula final {
public:
    TextoCelula() = default;

    void definir(const QString& texto, const QFont& fonte);
    // The room it has; negative: as much as it needs.
    void limitar(double largura);

    const QString& texto() const { return m_texto; }
    const QString& visivel() const { return m_visivel; }
    double larguraNatural() const { return m_natural; }
    double largura() const { return m_largura; }
    double altura() const { return m_altura; }
    double ascendente() const { return m_ascendente; }

    // Draws it with the top of its line box at `topo`.
    void desenhar(QPainter& p, const QPointF& topo, const QColor& cor) const;

private:
    QString m_texto;
    QString m_visivel;
    QFont m_fonte;
    double m_natural = 0;
    double m_largura = 0;
    double m_altura = 0;
    double m_ascendente = 0;
    double m_limite = -1;
};
