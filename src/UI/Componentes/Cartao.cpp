#include "Componentes/Cartao.h"

#include "Tema/CarteiraTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The card's spare height: it takes what content that grows leaves over, and
// nothing when the content grows itself (a table that fills its card).
class SobraCartao final : public QSpacerItem {
public:
    explicit SobraCartao(const QLayout& conteudo)
        : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), m_conteudo(conteudo)
    {
    }
    Qt::Orientations expandingDirections() const override
    {
        return m_conteudo.expandingDirections() & Qt::Vertical ? Qt::Orientations() : Qt::Vertical;
    }

private:
    const QLayout& m_conteudo;
};

} // namespace

Cartao::Cartao(double padding, QWidget* pai)
    : QWidget(pai), m_padding(std::isfinite(padding) ? std::max(0.0, padding) : 0)
{
    const int p = int(std::lround(m_padding));
    // The content at the top, the card's spare height under it. (Aligning
    // the column to the top would give it the height of its one-line size
    // hint, cutting off what wraps, such as chips.)
    auto* moldura = new QVBoxLayout(this);
    moldura->setContentsMargins(0, 0, 0, 0);
    moldura->setSpacing(0);
    m_conteudo = new QVBoxLayout;
    m_conteudo->setContentsMargins(p, p, p, p);
    m_conteudo->setSpacing(0);
    moldura->addLayout(m_conteudo);
    moldura->addItem(new SobraCartao(*m_conteudo));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QColor Cartao::sobre(const QColor& cima, const QColor& baixo)
{
    const double a = cima.alphaF();
    const double b = baixo.alphaF() * (1 - a);
    const double total = a + b;
    if (total <= 0)
        return QColor(0, 0, 0, 0);
    const auto canal = [&](double x, double y) { return int(std::lround((x * a + y * b) / total * 255)); };
    return QColor(canal(cima.redF(), baixo.redF()), canal(cima.greenF(), baixo.greenF()),
        canal(cima.blueF(), baixo.blueF()), int(std::lround(total * 255)));
}

Cartao::Moldura Cartao::moldura(const QSizeF& tamanho)
{
    const QRectF r(QPointF(0, 0), tamanho);
    return { r, r.adjusted(0.5, 0.5, -0.5, -0.5), raio - 0.5 };
}

void Cartao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, *this);
}

void Cartao::pintar(QPainter& p, const QWidget& widget)
{
    const Moldura m = moldura(widget.size());
    const QColor fundo = CarteiraTheme::cartao().em(widget);
    const QColor borda = CarteiraTheme::bordaCartao().em(widget);
    const QRectF r = m.preenchimento;
    if (r.width() <= 2 * raio || r.height() <= 2 * raio) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(r, raio, raio);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(borda, 1));
        p.drawRoundedRect(m.borda, m.raioBorda, m.raioBorda);
        return;
    }
    // Cards are large, and antialiasing a whole rounded rectangle costs far
    // more than filling it: the body and the straight edges are plain
    // rectangles on whole pixels, and only the four corners are curves.
    const double w = r.width();
    const double h = r.height();
    p.fillRect(QRectF(raio, 0, w - 2 * raio, h), fundo);
    p.fillRect(QRectF(0, raio, raio, h - 2 * raio), fundo);
    p.fillRect(QRectF(w - raio, raio, raio, h - 2 * raio), fundo);
    // The edge line lies on the opaque body: drawn in the colour it makes
    // there, so the long vertical edges are plain fills, not blends.
    const QColor linha = sobre(borda, fundo);
    p.fillRect(QRectF(raio, 0, w - 2 * raio, 1), linha);
    p.fillRect(QRectF(raio, h - 1, w - 2 * raio, 1), linha);
    p.fillRect(QRectF(0, raio, 1, h - 2 * raio), linha);
    p.fillRect(QRectF(w - 1, raio, 1, h - 2 * raio), linha);

    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF canto(2 * raio, 2 * raio);
    const QSizeF cantoBorda(2 * m.raioBorda, 2 * m.raioBorda);
    const struct {
        QPointF fundo;
        QPointF borda;
        int inicio;
    } cantos[] = {
        { { 0, 0 }, { 0.5, 0.5 }, 90 },
        { { w - 2 * raio, 0 }, { w - 0.5 - 2 * m.raioBorda, 0.5 }, 0 },
        { { 0, h - 2 * raio }, { 0.5, h - 0.5 - 2 * m.raioBorda }, 180 },
        { { w - 2 * raio, h - 2 * raio }, { w - 0.5 - 2 * m.raioBorda, h - 0.5 - 2 * m.raioBorda }, 270 },
    };
    for (const auto& c : cantos) {
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawPie(QRectF(c.fundo, canto), c.inicio * 16, 90 * 16);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(borda, 1));
        p.drawArc(QRectF(c.borda, cantoBorda), c.inicio * 16, 90 * 16);
    }
}
