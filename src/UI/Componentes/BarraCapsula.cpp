/*
 * Paints a horizontal progress capsule from a fraction, an optional colour and an optional goal
 * tick. `definir` and `definirCor` store the state and ask for a repaint; `paintEvent` then draws
 * track, fill and tick in that order, taking their sizes from the two static geometry functions.
 * Those functions clean their own input, so raw fractions are stored as given and limited only
 * when drawn.
 */
#include "Componentes/BarraCapsula.h"

#include "Componentes/Acessivel.h"
#include "Tema/CarteiraTheme.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Infinity counts as 0 just as not-a-number does, so a broken ratio shows an empty bar, not a full
// one; a finite 1.4 becomes 1.
double fracaoCapsula(double f)
{
    return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0;
}

void desenharCapsula(QPainter& p, const QRectF& r)
{
    // Half the shorter side, so a fill narrower than its height still gets a valid radius: 3 wide
    // and 8 high gives 1.5.
    const double raio = std::min(r.width(), r.height()) / 2;
    p.drawRoundedRect(r, raio, raio);
}

} // namespace

BarraCapsula::BarraCapsula(double altura, std::optional<CorAdaptativa> cor, QWidget* pai)
    : QWidget(pai), m_altura(std::isfinite(altura) ? std::clamp(altura, 1.0, 64.0) : 8), m_cor(std::move(cor))
{
    Acessivel::ocultar(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(alturaTotal())));
}

double BarraCapsula::alturaTotal() const
{
    // An 8 point bar grows to 14 when it has a tick; a 20 point bar stays at 20.
    return m_marca ? std::max(m_altura, alturaMarca) : m_altura;
}

void BarraCapsula::definir(const Preenchimento& preenchimento, std::optional<double> marca)
{
    // Compared before `m_marca` is overwritten. Only gaining or losing the tick changes the
    // height; moving it needs just a repaint.
    const bool mudouAltura = marca.has_value() != m_marca.has_value();
    m_preenchimento = preenchimento;
    m_marca = marca;
    if (mudouAltura)
        setFixedHeight(int(std::ceil(alturaTotal())));
    update();
}

void BarraCapsula::definirCor(std::optional<CorAdaptativa> cor)
{
    m_cor = std::move(cor);
    update();
}

void BarraCapsula::definirAcessivel(const QString& nome, const QString& valor)
{
    // Undoes the hiding done in the constructor, so it has to come with the name and value.
    Acessivel::mostrar(this);
    setAccessibleName(nome);
    setAccessibleDescription(valor);
    Acessivel::definirPapel(this, QAccessible::ProgressBar);
}

double BarraCapsula::larguraPreenchida(const Preenchimento& p, double largura)
{
    const double w = std::isfinite(largura) ? std::max(0.0, largura) : 0;
    const double f = fracaoCapsula(p.fracao);
    const double minimo = std::isfinite(p.minimo) ? std::max(0.0, p.minimo) : 0;
    if (p.minimoSoComValor && f <= 0)
        return 0;
    // The width caps even the minimum. With a width of 200, a fraction of 0.01 and a minimum of 8,
    // the share is 2 and the fill 8; in a bar 5 wide it would be 5.
    return std::min(w, std::max(w * f, minimo));
}

QRectF BarraCapsula::retanguloMarca(double fracao, double largura, double centroY)
{
    const double w = std::isfinite(largura) ? std::max(0.0, largura) : 0;
    // Centred on the goal, but never starting left of the bar.
    return QRectF(std::max(w * fracaoCapsula(fracao) - larguraMarca / 2, 0.0), centroY - alturaMarca / 2,
        larguraMarca, alturaMarca);
}

QSize BarraCapsula::sizeHint() const
{
    return { 120, int(std::ceil(alturaTotal())) };
}

QSize BarraCapsula::minimumSizeHint() const
{
    return { 0, int(std::ceil(alturaTotal())) };
}

void BarraCapsula::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The track is centred in the whole height, which keeps it level with the middle of a taller
    // tick.
    const double centro = alturaTotal() / 2;
    const QRectF trilho(0, centro - m_altura / 2, width(), m_altura);
    p.setBrush(CarteiraTheme::controle().em(*this));
    desenharCapsula(p, trilho);
    const double w = larguraPreenchida(m_preenchimento, width());
    if (w > 0) {
        const QRectF cheio(0, trilho.top(), w, m_altura);
        if (m_cor) {
            p.setBrush(m_cor->em(*this));
        } else {
            // The gradient spans the fill, not the track, so a short fill still runs through all
            // the ribbon's colours.
            QLinearGradient fita(0, 0, w, 0);
            fita.setStops(CarteiraTheme::gradienteFita());
            p.setBrush(fita);
        }
        desenharCapsula(p, cheio);
    }
    if (m_marca) {
        // Without antialiasing the thin tick keeps hard edges instead of blurring over
        // neighbouring pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(retanguloMarca(*m_marca, width(), centro), CarteiraTheme::tinta().em(*this));
    }
}
