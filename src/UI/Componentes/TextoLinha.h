#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPixmap>
#include <QStaticText>
#include <QString>

class QColor;
class QPainter;
class QPointF;

// One line of text laid out once, when its text, font or room changes, and
// only drawn while painting. Too long for its room, it ends in an ellipsis;
// it may first shrink down to a given fraction of its size. The glyphs are
// rasterized once per colour and pixel ratio into a picture that painting
// copies: blending each glyph costs several times more than the copy, and
// rows of figures are repainted often.
class TextoLinha final {
public:
    TextoLinha() = default;
    TextoLinha(const QString& texto, const QFont& fonte);

    void definir(const QString& texto, const QFont& fonte);
    // The room it has: the text shrinks (down to `escalaMinima` of its size)
    // and then is elided to fit (at its end unless `corte` says otherwise).
    // A negative room means as much as it needs.
    void limitar(double largura, double escalaMinima = 1.0, Qt::TextElideMode corte = Qt::ElideRight);

    const QString& texto() const { return m_texto; }
    const QFont& fonte() const { return m_fonte; }
    // The font it is drawn in (smaller than `fonte()` when it shrank).
    const QFont& fonteDesenhada() const { return m_fonteDesenho; }
    // Width of the whole text at its full size.
    double larguraNatural() const { return m_natural; }
    // Width as drawn, after shrinking and eliding.
    double largura() const { return m_largura; }
    // Line height and ascent of the full-size font.
    double altura() const { return m_altura; }
    double ascendente() const { return m_ascendente; }
    // The size it is drawn at, as a fraction of its full size.
    double escala() const { return m_escala; }
    // The text as drawn ("Petrobras…" when elided).
    QString visivel() const { return m_estatico.text(); }

    // Draws the line with the top of its full-size line box at `topo`; a
    // smaller font keeps the same baseline.
    void desenhar(QPainter& p, const QPointF& topo, const QColor& cor) const;

    // The fraction a text of width `natural` shrinks to in `disponivel`:
    // 1 when it fits, never below `minima`.
    static double escalaPara(double natural, double disponivel, double minima);

    // The advance of a text in a font, remembered: lists repeat the same
    // tickers, kinds and labels row after row, and shaping a text costs far
    // more than looking it up. UI thread only.
    static double larguraDe(const QString& texto, const QFont& fonte);

private:
    // Room around the line's box for glyphs that reach past it (italics,
    // overhangs).
    static constexpr int folga = 3;

    void preparar();
    void desenharGlifos(QPainter& p, const QPointF& topo, const QColor& cor) const;

    QString m_texto;
    QFont m_fonte;
    QFont m_fonteDesenho;
    QStaticText m_estatico;
    double m_natural = 0;
    double m_largura = 0;
    double m_altura = 0;
    double m_ascendente = 0;
    double m_ascendenteDesenho = 0;
    double m_escala = 1;
    double m_limite = -1;
    double m_escalaMinima = 1;
    Qt::TextElideMode m_corte = Qt::ElideRight;
    // The rasterized line, for one colour and pixel ratio.
    mutable QPixmap m_imagem;
    mutable QRgb m_corImagem = 0;
    mutable qreal m_razaoImagem = 0;
};
