/*
 * Measures and draws a single line of plain text that can shrink or be cut to fit a width.
 * `definir` and `limitar` store the inputs and call `preparar`, which derives the drawing font,
 * the visible text and its width. `desenhar` then renders the glyphs to a picture when first
 * needed and copies it on later paints. Measured widths sit in one static table shared by all
 * lines, with no locking.
 */
#include "Componentes/TextoLinha.h"

#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <unordered_map>

double TextoLinha::larguraDe(const QString& texto, const QFont& fonte)
{
    // The face, size, weight and slant tell the fonts of the interface
    // apart; `QFont::key` would cost more than the lookup saves.
    struct Chave {
        QString texto;
        QString familia;
        int pixels;
        int peso;
        bool italico;
        bool operator==(const Chave&) const = default;
    };
    struct Hash {
        size_t operator()(const Chave& c) const
        {
            return qHashMulti(0, c.texto, c.familia, c.pixels, c.peso, c.italico);
        }
    };
    static std::unordered_map<Chave, double, Hash> larguras;
    // Bounded: a long session of changing figures never grows it past this.
    if (larguras.size() > 8192)
        larguras.clear();
    // A font sized in points reports no pixel size, so its point size goes in negated: 12 pixels
    // and 12 points become 12 and -12 and never share an entry.
    Chave chave { texto, fonte.family(), fonte.pixelSize() > 0 ? fonte.pixelSize() : -fonte.pointSize(),
        fonte.weight(), fonte.italic() };
    const auto it = larguras.find(chave);
    if (it != larguras.end())
        return it->second;
    const double w = QFontMetricsF(fonte).horizontalAdvance(texto);
    larguras.emplace(std::move(chave), w);
    return w;
}

TextoLinha::TextoLinha(const QString& texto, const QFont& fonte)
{
    definir(texto, fonte);
}

void TextoLinha::definir(const QString& texto, const QFont& fonte)
{
    // A null static text means `preparar` has not run yet, so the first call goes through even
    // when text and font equal the defaults.
    if (texto == m_texto && fonte == m_fonte && !m_estatico.text().isNull())
        return;
    m_texto = texto;
    m_fonte = fonte;
    const QFontMetricsF m(m_fonte);
    m_natural = larguraDe(m_texto, m_fonte);
    // Height and ascent come from the full-size font and are not touched by `preparar`, so a line
    // that shrinks keeps its height.
    m_altura = m.height();
    m_ascendente = m.ascent();
    preparar();
}

void TextoLinha::limitar(double largura, double escalaMinima, Qt::TextElideMode corte)
{
    // Any negative limit means no limit. A NaN kept as it is would differ from itself and defeat
    // the test for unchanged values below.
    if (!std::isfinite(largura))
        largura = -1;
    if (largura == m_limite && escalaMinima == m_escalaMinima && corte == m_corte
        && !m_estatico.text().isNull())
        return;
    m_limite = largura;
    m_escalaMinima = escalaMinima;
    m_corte = corte;
    preparar();
}

double TextoLinha::escalaPara(double natural, double disponivel, double minima)
{
    // The negated comparisons also catch NaN, which then gives a scale of 1.
    if (!(natural > 0) || !(disponivel >= 0) || natural <= disponivel)
        return 1.0;
    // With 200 wanted, 150 available and a floor of 0.8, the ratio 0.75 is raised to 0.8. The
    // inner `min` keeps the lower bound from passing the upper one, which `clamp` does not allow.
    return std::clamp(disponivel / natural, std::min(minima, 1.0), 1.0);
}

void TextoLinha::preparar()
{
    m_escala = 1.0;
    m_fonteDesenho = m_fonte;
    if (m_limite >= 0 && m_natural > m_limite && m_escalaMinima < 1.0) {
        // Sizes are whole pixels: the largest size down to the floor that fits.
        const int base = m_fonte.pixelSize() > 0 ? m_fonte.pixelSize() : QFontInfo(m_fonte).pixelSize();
        // The floor rounds up so the size never falls below the asked scale: 13 pixels at 0.8 is
        // 10.4, so 11. The tiny subtraction stops a product a hair above a whole number from
        // gaining a pixel.
        const int piso = std::max(1, int(std::ceil(base * m_escalaMinima - 1e-9)));
        int tamanho = std::max(piso, int(std::floor(base * escalaPara(m_natural, m_limite, m_escalaMinima))));
        QFont menor = m_fonte;
        menor.setPixelSize(tamanho);
        // Glyph widths don't shrink exactly with the size, so the estimate may still be too wide;
        // it goes down a pixel at a time, stopping at the floor.
        while (tamanho > piso && QFontMetricsF(menor).horizontalAdvance(m_texto) > m_limite)
            menor.setPixelSize(--tamanho);
        m_fonteDesenho = menor;
        m_escala = double(tamanho) / base;
    }
    const QFontMetricsF m(m_fonteDesenho);
    m_ascendenteDesenho = m.ascent();
    QString visivel = m_texto;
    const double inteira = m_escala == 1.0 ? m_natural : larguraDe(m_texto, m_fonteDesenho);
    // Still too wide at the smallest size allowed, or with no shrinking allowed: the text is cut
    // with an ellipsis.
    if (m_limite >= 0 && inteira > m_limite)
        visivel = m.elidedText(m_texto, m_corte, m_limite);
    m_largura = visivel.size() == m_texto.size() ? inteira : larguraDe(visivel, m_fonteDesenho);
    // An empty but non-null string marks the line as prepared, which the early returns in
    // `definir` and `limitar` rely on.
    m_estatico = QStaticText(visivel.isNull() ? QStringLiteral("") : visivel);
    m_estatico.setTextFormat(Qt::PlainText);
    m_estatico.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out when first drawn: rows scrolled out of sight never pay for it.
    m_imagem = QPixmap();
}

void TextoLinha::desenharGlifos(QPainter& p, const QPointF& topo, const QColor& cor) const
{
    p.setFont(m_fonteDesenho);
    p.setPen(cor);
    // Static text is placed by its top, so a smaller font is moved down to keep the full-size
    // baseline: ascents of 12 and 10 lower it by 2.
    p.drawStaticText(QPointF(topo.x(), topo.y() + m_ascendente - m_ascendenteDesenho), m_estatico);
}

void TextoLinha::desenhar(QPainter& p, const QPointF& topo, const QColor& cor) const
{
    if (m_estatico.text().isEmpty())
        return;
    // Only a painter that moves (no scaling or turning) can copy the picture.
    const QTransform t = p.transform();
    const qreal razao = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (t.type() > QTransform::TxTranslate || !std::isfinite(razao) || razao <= 0) {
        desenharGlifos(p, topo, cor);
        return;
    }
    // Only one picture is kept, so another colour or pixel ratio replaces it. A new text or limit
    // has already cleared it in `preparar`.
    if (m_imagem.isNull() || m_corImagem != cor.rgba() || m_razaoImagem != razao) {
        // The margin `folga` on each side leaves room for strokes that reach outside the measured
        // box.
        const QSize pixels(
            int(std::ceil((m_largura + 2 * folga) * razao)), int(std::ceil((m_altura + 2 * folga) * razao)));
        QImage imagem(pixels, QImage::Format_ARGB32_Premultiplied);
        imagem.setDevicePixelRatio(razao);
        imagem.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is moved away.
            QPainter q(&imagem);
            desenharGlifos(q, QPointF(folga, folga), cor);
        }
        m_imagem = QPixmap::fromImage(std::move(imagem));
        m_corImagem = cor.rgba();
        m_razaoImagem = razao;
    }
    // On whole device pixels, so the copy stays as sharp as the glyphs.
    const QPointF origem = t.map(QPointF(topo.x() - folga, topo.y() - folga));
    // At ratio 1.5 an origin of 10.5 falls on device pixel 15.75, which rounds to 16 and goes back
    // to about 10.67.
    const QPointF alinhada(std::round(origem.x() * razao) / razao, std::round(origem.y() * razao) / razao);
    // The painter still applies its own translation, so only the rounding difference is added to
    // the untranslated position.
    p.drawPixmap(topo - QPointF(folga, folga) + (alinhada - origem), m_imagem);
}
