/*
 * Keeps a text measured and cut to its room, so painting needs no measuring. New text or a new
 * font takes metrics from a small shared cache and reapplies the last limit; a new limit alone
 * reuses the natural width already known.
 */
#include "Carteira/TextoCelula.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>

#include <array>
#include <optional>

namespace {

// A row uses a handful of fonts: their metrics are made once, not per text.
const QFontMetricsF& medidasDe(const QFont& fonte)
{
    static std::array<std::optional<std::pair<QFont, QFontMetricsF>>, 8> feitas;
    static size_t proxima = 0;
    for (const auto& f : feitas)
        if (f && f->first == fonte)
            return f->second;
    // Once all eight slots are taken the oldest is overwritten, so callers use the returned
    // reference at once and do not keep it.
    auto& lugar = feitas[proxima];
    proxima = (proxima + 1) % feitas.size();
    lugar.emplace(fonte, QFontMetricsF(fonte));
    return lugar->second;
}

} // namespace

void TextoCelula::definir(const QString& texto, const QFont& fonte)
{
    // A height of zero means never measured, even when the empty text and default font match.
    if (texto == m_texto && fonte == m_fonte && m_altura > 0)
        return;
    m_texto = texto;
    m_fonte = fonte;
    const QFontMetricsF& m = medidasDe(fonte);
    m_natural = m.horizontalAdvance(texto);
    m_altura = m.height();
    m_ascendente = m.ascent();
    m_visivel = texto;
    m_largura = m_natural;
    const double limite = m_limite;
    // Forgetting the limit first stops limitar from returning early on an unchanged width.
    m_limite = -1;
    limitar(limite);
}

void TextoCelula::limitar(double largura)
{
    if (largura == m_limite)
        return;
    m_limite = largura;
    if (largura < 0 || m_natural <= largura) {
        m_visivel = m_texto;
        m_largura = m_natural;
        return;
    }
    const QFontMetricsF& m = medidasDe(m_fonte);
    m_visivel = m.elidedText(m_texto, Qt::ElideRight, largura);
    m_largura = m.horizontalAdvance(m_visivel);
}

void TextoCelula::desenhar(QPainter& p, const QPointF& topo, const QColor& cor) const
{
    if (m_visivel.isEmpty())
        return;
    p.setFont(m_fonte);
    p.setPen(cor);
    p.drawText(QPointF(topo.x(), topo.y() + m_ascendente), m_visivel);
}
