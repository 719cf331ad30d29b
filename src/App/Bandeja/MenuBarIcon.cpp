/*
 * Draws the tray mark with QPainter and turns it into images and a QIcon. The geometry functions
 * give letter, clasp, hole, pill and badge in points; desenhar paints the bare mark, and
 * desenharComContador and desenharComSelo add the count beside it or over its corner. The image
 * functions make a transparent canvas at a given pixel ratio and run one of these painters on it.
 * Gaps, hole and digits are made by clearing pixels, so the order of painting matters and the
 * target needs an alpha channel.
 */
#include "Bandeja/MenuBarIcon.h"

#include "Tokens/DovaTheme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace MenuBarIcon {

namespace {

    // The outer corner of the letter's stroke: its centre line starts at 239/67 and 203/67, and
    // half the stroke is 136/67, which leaves 103/67 and 67/67 = 1. Clasp and hole are measured
    // from here, so a change to the box or the stroke width has to move it too.
    constexpr double esquerda = 103.0 / 67; // the clasp and hole's left offset
    constexpr double topo = 1;

} // namespace

QRectF caixaLetra()
{
    return QRectF(QPointF(239.0 / 67, 203.0 / 67), QPointF(879.0 / 67, 1003.0 / 67));
}

QPainterPath letra()
{
    // The stem down the left edge, flat top and bottom, and a bowl whose
    // half circle reaches the right edge at mid-height.
    const QRectF caixa = caixaLetra();
    const double raio = caixa.height() / 2;
    QPainterPath d;
    d.moveTo(caixa.topLeft());
    d.lineTo(caixa.right() - raio, caixa.top());
    // Qt counts angles counter-clockwise from three o'clock: 90 is the top, and -180 sweeps
    // clockwise over the right edge to the bottom.
    d.arcTo(QRectF(caixa.right() - 2 * raio, caixa.top(), 2 * raio, 2 * raio), 90, -180);
    d.lineTo(caixa.bottomLeft());
    d.closeSubpath();
    return d;
}

QRectF retanguloFecho(double folga)
{
    return QRectF(esquerda + 41.5 * escala - folga, topo + 22.5 * escala - folga, 21 * escala + 2 * folga,
        15 * escala + 2 * folga);
}

// The round end keeps its centre as `folga` grows, because the left edge moves out by as much as
// the radius gains; the margin around it is therefore even.
QPainterPath fecho(double folga)
{
    const QRectF r = retanguloFecho(folga);
    const double h = r.height();
    QPainterPath p;
    p.moveTo(r.right(), r.top());
    p.lineTo(r.left() + h / 2, r.top());
    // Round on the left: from the top round the left end to the bottom.
    p.arcTo(QRectF(r.left(), r.top(), h, h), 90, 180);
    p.lineTo(r.right(), r.bottom());
    p.closeSubpath();
    return p;
}

// Its centre lies 26.4 + 3.6 = 30 design units down, the same as the clasp's 22.5 + 7.5, so the
// hole sits on the clasp's middle line.
QRectF furo()
{
    return QRectF(esquerda + 49.9 * escala, topo + 26.4 * escala, 7.2 * escala, 7.2 * escala);
}

QString textoContador(int contador)
{
    if (contador <= 0)
        return {};
    return contador <= 9 ? QString::number(contador) : QStringLiteral("9+");
}

QFont fonteContador()
{
    return DovaFonte::fonte(9, QFont::Bold);
}

namespace {

    double larguraDoTexto(const QString& texto, const QFont& fonte = fonteContador())
    {
        return QFontMetricsF(fonte).horizontalAdvance(texto);
    }

} // namespace

// A text 5 wide gives max(11, 10) = 11, a circle; one 10 wide gives 15.
QRectF pilula(double larguraTexto)
{
    const double largura = std::max(alturaPilula, 5 + larguraTexto);
    return QRectF(inicioPilula, (lado - alturaPilula) / 2, largura, alturaPilula);
}

QFont fonteSelo()
{
    return DovaFonte::fonte(7, QFont::Bold);
}

// Anchored to the corner, it grows to the left: a text 4 wide gives 9 × 9 at (9, 9), one 8 wide
// gives 11 × 9 at (7, 9).
QRectF seloQuadrado(double larguraTexto)
{
    const double largura = std::max(alturaSelo, larguraTexto + 3);
    return QRectF(lado - largura, lado - alturaSelo, largura, alturaSelo);
}

QSizeF tamanho(int contador, double larguraTexto)
{
    if (contador <= 0)
        return QSizeF(lado, lado);
    return QSizeF(inicioPilula + pilula(larguraTexto).width(), lado);
}

namespace {

    QImage tela(const QSizeF& tamanhoPontos, qreal dpr)
    {
        QImage imagem((tamanhoPontos * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        imagem.setDevicePixelRatio(dpr);
        // A new QImage has undefined pixels, so it must be filled before anything is painted on
        // it.
        imagem.fill(Qt::transparent);
        return imagem;
    }

} // namespace

void desenhar(QPainter& p, const QColor& cor)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen caneta(cor, larguraTraco, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(letra(), caneta);
    // A margin around the clasp is cut out of the stroke, then the clasp
    // is filled and its hole cut through it.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(fecho(folgaFecho), Qt::black);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillPath(fecho(0), cor);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    QPainterPath buraco;
    buraco.addEllipse(furo());
    p.fillPath(buraco, Qt::black);
    p.restore();
}

namespace {

    // The pill at `r` with the count's digits, in `fonte`, cut out of it.
    void desenharPilula(
        QPainter& p, const QRectF& r, const QString& texto, const QColor& cor, const QFont& fonte)
    {
        const QFontMetricsF medidas(fonte);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(forma, cor);
        // The digits are cut out of the pill.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setFont(fonte);
        p.setPen(Qt::black);
        // drawText takes the baseline, so the line box is centred first and the ascent then added
        // to its top.
        const QPointF origem(r.center().x() - medidas.horizontalAdvance(texto) / 2,
            r.center().y() - medidas.height() / 2 + medidas.ascent());
        p.drawText(origem, texto);
        p.restore();
    }

    // The plain icon on a surface of its own, so its clear steps cut only
    // through itself.
    void desenharSimples(QPainter& p, const QColor& cor)
    {
        // Without a device, or with a ratio below 1 (16 pixels for 18 points), the mark is drawn
        // at 1 and scaled into the target.
        const qreal dpr = std::max<qreal>(1, p.device() ? p.device()->devicePixelRatioF() : 1);
        p.drawImage(QRectF(0, 0, lado, lado), desenho(cor, dpr));
    }

} // namespace

void desenharComContador(QPainter& p, int contador, const QColor& cor)
{
    if (contador <= 0) {
        desenhar(p, cor);
        return;
    }
    desenharSimples(p, cor);
    const QString texto = textoContador(contador);
    desenharPilula(p, pilula(larguraDoTexto(texto)), texto, cor, fonteContador());
}

void desenharComSelo(QPainter& p, int contador, const QColor& cor)
{
    if (contador <= 0) {
        desenhar(p, cor);
        return;
    }
    desenharSimples(p, cor);
    const QString texto = textoContador(contador);
    const QFont fonte = fonteSelo();
    const QRectF r = seloQuadrado(larguraDoTexto(texto, fonte));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The margin has to be cleared after the mark and before the badge. The restore below brings
    // back the normal mode, which the badge's fill relies on.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    QPainterPath margem;
    const QRectF fora = r.adjusted(-folgaSelo, -folgaSelo, folgaSelo, folgaSelo);
    margem.addRoundedRect(fora, fora.height() / 2, fora.height() / 2);
    p.fillPath(margem, Qt::black);
    p.restore();
    desenharPilula(p, r, texto, cor, fonte);
}

QImage desenho(const std::optional<QColor>& cor, qreal dpr)
{
    QImage imagem = tela(QSizeF(lado, lado), dpr);
    QPainter p(&imagem);
    desenhar(p, cor.value_or(QColor(Qt::black)));
    return imagem;
}

QImage comContador(int contador, const std::optional<QColor>& cor, qreal dpr)
{
    if (contador <= 0)
        return desenho(cor, dpr);
    // Measured with the same text and font that desenharComContador uses, so the canvas ends where
    // the pill does.
    QImage imagem = tela(tamanho(contador, larguraDoTexto(textoContador(contador))), dpr);
    QPainter p(&imagem);
    desenharComContador(p, contador, cor.value_or(QColor(Qt::black)));
    return imagem;
}

QImage quadrado(const Aspecto& aspecto, int ladoPx, const QColor& tintaModelo)
{
    // Drawn at the final resolution, so the thin gaps stay sharp.
    QImage imagem = tela(QSizeF(lado, lado), std::max(1, ladoPx) / lado);
    QPainter p(&imagem);
    desenharComSelo(p, aspecto.contador, aspecto.cor.value_or(tintaModelo));
    p.end();
    // Back at ratio 1, the image's logical size equals its pixels, so QIcon files it under
    // `ladoPx`.
    imagem.setDevicePixelRatio(1);
    return imagem;
}

QIcon icone(const Aspecto& aspecto, const QColor& tintaModelo)
{
    QIcon icone;
    for (int ladoPx : { 16, 22, 24, 32, 48, 64 })
        icone.addPixmap(QPixmap::fromImage(quadrado(aspecto, ladoPx, tintaModelo)));
    return icone;
}

// Only the end counts, and case matters: "x.beta" is a beta, "x.beta.y" and "x.Beta" are not.
bool ehBeta(const QString& identificador)
{
    return identificador.endsWith(QStringLiteral(".beta"));
}

} // namespace MenuBarIcon
