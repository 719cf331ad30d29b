/*
 * Paints small chart pieces: a dot that is filled or a ring, a bar split in proportion to its
 * parts, and a progress bar with a gradient fill. Sizes are made finite and held to 0 to 256 on
 * construction, before they are rounded up to whole widget sizes. The split bar keeps its
 * rectangles between paints, so new parts and resizes both recompute them, while the progress bar
 * works out its fill at each paint. Theme colours are resolved against the widget when painting.
 */
#include "Componentes/PecasGrafico.h"

#include "Componentes/Acessivel.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Needed before std::clamp, which lets NaN through; converting that to an int would be undefined.
double valorFinitoGrafico(double v, double seNao = 0)
{
    return std::isfinite(v) ? v : seNao;
}

void capsulaGrafico(QPainter& p, const QRectF& r)
{
    // Half the shorter side keeps the ends round even when the fill is narrower than it is high: 4
    // by 8 gets a radius of 2.
    const double raio = std::min(r.width(), r.height()) / 2;
    p.drawRoundedRect(r, raio, raio);
}

} // namespace

PontoSinal::PontoSinal(bool alta, double tamanho, QWidget* pai)
    : QWidget(pai), m_alta(alta), m_tamanho(std::clamp(valorFinitoGrafico(tamanho), 0.0, 256.0))
{
    Acessivel::ocultar(this);
    setFixedSize(sizeHint());
}

CorAdaptativa PontoSinal::cor()
{
    return CarteiraTheme::alerta();
}

QRectF PontoSinal::anel(double tamanho)
{
    // The 1.5 pen is centred on the outline, so an inset of half its width keeps the stroke
    // inside: at size 8 the outline is 6.5 across and its outer edge reaches 0 and 8.
    return QRectF(0.75, 0.75, tamanho - 1.5, tamanho - 1.5);
}

void PontoSinal::definirAlta(bool alta)
{
    m_alta = alta;
    update();
}

QSize PontoSinal::sizeHint() const
{
    // Rounded up so that a fractional size has room: 7.2 takes 8.
    const int l = int(std::ceil(m_tamanho));
    return { l, l };
}

void PontoSinal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    desenhar(p, QPointF(0, 0), m_tamanho, m_alta, cor().em(*this));
}

void PontoSinal::desenhar(QPainter& p, const QPointF& topo, double tamanho, bool alta, const QColor& cor)
{
    if (alta) {
        FormaPronta::circulo(p, topo, tamanho, cor);
        return;
    }
    // The painter belongs to the caller, so its pen, brush and hints are put back afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(cor, 1.5));
    p.drawEllipse(anel(tamanho).translated(topo));
    p.restore();
}

BarraPartes::BarraPartes(QList<ParteBarra> partes, double altura, const CorAdaptativa& fundo, QWidget* pai)
    : QWidget(pai), m_altura(std::clamp(valorFinitoGrafico(altura), 0.0, 256.0)), m_fundo(fundo)
{
    Acessivel::ocultar(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(m_altura)));
    definirPartes(std::move(partes));
}

void BarraPartes::definirPartes(QList<ParteBarra> partes)
{
    m_partes = std::move(partes);
    m_retangulos = retangulos(m_partes, width());
    update();
}

// Zero and non-finite values get neither a rectangle nor a gap, and negative ones count by their
// size. Values 30 and -10 in a width of 102 leave 100 after the gap of 2: the first takes 75 from
// 0, the second 25 from 77.
QList<BarraPartes::Retangulo> BarraPartes::retangulos(const QList<ParteBarra>& partes, double largura)
{
    QList<const ParteBarra*> desenhadas;
    double total = 0;
    for (const ParteBarra& p : partes) {
        if (p.valor != 0 && std::isfinite(p.valor)) {
            desenhadas.append(&p);
            total += std::abs(p.valor);
        }
    }
    const double espaco = desenhadas.size() >= 2 ? 2.0 : 0.0;
    // With no parts the count less one is negative, but the gap is then 0. When the gaps alone
    // exceed the width, the room stops at 0.
    const double sala = std::max(0.0, valorFinitoGrafico(largura) - double(desenhadas.size() - 1) * espaco);
    QList<Retangulo> r;
    double x = 0;
    for (const ParteBarra* p : desenhadas) {
        // Finite values can still add up to infinity; every part then gets zero width.
        const double w = total > 0 && std::isfinite(total) ? sala * std::abs(p->valor) / total : 0;
        r.append({ p->id, x, w, p->cor });
        x += w + espaco;
    }
    return r;
}

QSize BarraPartes::sizeHint() const
{
    return { 120, int(std::ceil(m_altura)) };
}

QSize BarraPartes::minimumSizeHint() const
{
    return { 0, int(std::ceil(m_altura)) };
}

void BarraPartes::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    const QRectF todo(0, 0, width(), m_altura);
    const double raio = std::min(todo.width(), todo.height()) / 2;
    forma.addRoundedRect(todo, raio, raio);
    // The clip rounds only the bar's outer ends; parts keep straight edges where they meet, and
    // the background painted first shows in the gaps.
    p.setClipPath(forma);
    p.fillRect(todo, m_fundo.em(*this));
    for (const Retangulo& r : m_retangulos)
        p.fillRect(QRectF(r.x, 0, r.largura, m_altura), r.cor.em(*this));
}

void BarraPartes::resizeEvent(QResizeEvent*)
{
    // The rectangles hold for one width only, and those made during construction precede any
    // layout.
    m_retangulos = retangulos(m_partes, width());
}

BarraProgressoFita::BarraProgressoFita(double fracao, double altura, QWidget* pai)
    : QWidget(pai), m_fracao(fracao), m_altura(std::clamp(valorFinitoGrafico(altura), 0.0, 256.0))
{
    Acessivel::ocultar(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(m_altura)));
}

void BarraProgressoFita::definirFracao(double fracao)
{
    m_fracao = fracao;
    update();
}

double BarraProgressoFita::larguraPreenchida(double fracao, double largura)
{
    // The fraction is stored as given and limited here: 1.5 fills a width of 200 completely, while
    // NaN and infinity both fill nothing.
    return std::clamp(valorFinitoGrafico(fracao), 0.0, 1.0) * std::max(0.0, valorFinitoGrafico(largura));
}

QSize BarraProgressoFita::sizeHint() const
{
    return { 120, int(std::ceil(m_altura)) };
}

QSize BarraProgressoFita::minimumSizeHint() const
{
    return { 0, int(std::ceil(m_altura)) };
}

void BarraProgressoFita::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.08));
    capsulaGrafico(p, QRectF(0, 0, width(), m_altura));
    const double w = larguraPreenchida(m_fracao, width());
    if (w <= 0)
        return;
    // The gradient spans the filled part, not the whole bar, so a quarter of 200 shows all its
    // colours within 50.
    QLinearGradient fita(0, 0, w, 0);
    fita.setStops(CarteiraTheme::gradienteFita());
    p.setBrush(fita);
    capsulaGrafico(p, QRectF(0, 0, w, m_altura));
}
