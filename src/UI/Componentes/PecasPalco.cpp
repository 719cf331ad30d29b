/*
 * Draws the pieces of a stage by hand: a change badge, a labelled big number and a capsule button.
 * Each piece measures its text in `sizeHint` with the same constants that `paintEvent` places
 * things by, so a change to one needs the same change in the other. The setters store the new
 * state, then ask for both a new layout and a repaint, since text or symbol can alter the width as
 * well as the look. Colours come from the sign of the value, apart from the text, which arrives
 * already formatted.
 */
#include "Componentes/PecasPalco.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Componentes/Variacao.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CoresPalco.h"
#include "Tema/Tipo.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

SeloPalco::SeloPalco(const QString& texto, double valor, QWidget* pai) : QWidget(pai)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    definir(texto, valor);
}

void SeloPalco::definir(const QString& texto, double valor)
{
    // The triangles go because `paintEvent` draws its own arrow; the accessible name below is
    // built from the text as it was given.
    m_texto.definir(semTriangulos(texto), Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::bold));
    m_valor = valor;
    setAccessibleName(Variacao::acessivel(texto, valor));
    updateGeometry();
    update();
}

// The forms with a space go first: "▲ 1.2%" becomes "1.2%", while removing the bare "▲" first
// would leave a leading space that shifts the text.
QString SeloPalco::semTriangulos(const QString& texto)
{
    QString r = texto;
    for (const QString& t :
        { QStringLiteral("▲ "), QStringLiteral("▼ "), QStringLiteral("▲"), QStringLiteral("▼") })
        r.remove(t);
    return r;
}

QColor SeloPalco::corTexto() const
{
    // A value that is not a number fails both comparisons and ends in the neutral ink, in step
    // with `temSeta`, which gives it no arrow.
    if (m_valor > 0)
        return CarteiraTheme::ganhoPalco();
    if (m_valor < 0)
        return CarteiraTheme::perdaPalco();
    return CarteiraTheme::palcoTinta();
}

QColor SeloPalco::corFundo() const
{
    if (m_valor > 0)
        return CoresPalco::seloGanho();
    if (m_valor < 0)
        return CoresPalco::seloPerda();
    return CoresPalco::seloNeutro();
}

QSize SeloPalco::sizeHint() const
{
    // With text 40 wide and an arrow this is 20 + 10 + 4 + 40 = 74; at zero the arrow and its gap
    // drop out, leaving 60.
    const double w = 2 * lados + (temSeta() ? seta + espaco : 0) + m_texto.larguraNatural();
    return { int(std::ceil(w)), int(altura) };
}

void SeloPalco::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FormaPronta::arredondado(p, QPointF(0, 0), size(), height() / 2.0, corFundo());
    const QColor cor = corTexto();
    double x = lados;
    // Past this test the value is neither zero nor NaN, so "not above zero" below can only mean a
    // loss.
    if (temSeta()) {
        const QString nome
            = m_valor > 0 ? QStringLiteral("arrow.up.right") : QStringLiteral("arrow.down.right");
        DovaSymbol::desenhar(p, nome, cor, QRectF(x, (height() - seta) / 2, seta, seta));
        x += seta + espaco;
    }
    m_texto.desenhar(p, QPointF(x, (height() - m_texto.altura()) / 2), cor);
}

// With a concept, the child label draws the term and `m_rotulo` stays unpainted, but it still
// supplies the accessible name. A concept without a navigation state ends the program, because the
// child label takes that state by reference.
NumeroPalco::NumeroPalco(const QString& rotulo, const QString& valor, std::optional<double> sinal,
    std::optional<Conceito> conceito, NavegacaoJanela* navegacao, QWidget* pai)
    : QWidget(pai), m_rotulo(rotulo, Tipo::rotulo()), m_sinal(sinal)
{
    if (conceito) {
        if (!navegacao)
            qFatal("A stage number that explains a concept needs the navigation state");
        m_conceito = new RotuloConceito(rotulo, *conceito, Tipo::rotulo(), *navegacao, this);
        m_conceito->move(0, 0);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_valor.definir(valor, Tipo::fonte(Tipo::Estilo::secao));
    nomear();
}

void NumeroPalco::definir(const QString& valor, std::optional<double> sinal)
{
    m_valor.definir(valor, Tipo::fonte(Tipo::Estilo::secao));
    // A new value may come with no resize, so it is fitted to the present width here; the 0.7 has
    // to match the one in `resizeEvent`.
    m_valor.limitar(width(), 0.7);
    m_sinal = sinal;
    nomear();
    updateGeometry();
    update();
}

// Reads the text held in `m_valor`, so it has to run after the value is set.
void NumeroPalco::nomear()
{
    setAccessibleName(m_rotulo.texto() + QStringLiteral(", ") + m_valor.texto());
}

QColor NumeroPalco::corDoSinal(std::optional<double> sinal)
{
    if (!sinal)
        return CarteiraTheme::palcoTinta();
    if (*sinal > 0)
        return CarteiraTheme::ganhoPalco();
    if (*sinal < 0)
        return CarteiraTheme::perdaPalco();
    return CarteiraTheme::palcoTinta();
}

QColor NumeroPalco::corValor() const
{
    return corDoSinal(m_sinal);
}

// The height of whichever label is on show; `sizeHint` and `paintEvent` both place the value by
// it, so the two agree.
double NumeroPalco::alturaRotulo() const
{
    return m_conceito ? m_conceito->sizeHint().height() : m_rotulo.altura();
}

QSize NumeroPalco::sizeHint() const
{
    const double largura
        = std::max(m_conceito ? double(m_conceito->sizeHint().width()) : m_rotulo.larguraNatural(),
            m_valor.larguraNatural());
    return { int(std::ceil(largura)), int(std::ceil(alturaRotulo() + espaco + m_valor.altura())) };
}

QSize NumeroPalco::minimumSizeHint() const
{
    // A minimum width of zero lets a layout go below the natural width; `resizeEvent` then shrinks
    // or cuts the texts to fit.
    return { 0, sizeHint().height() };
}

void NumeroPalco::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_conceito)
        m_rotulo.desenhar(p, QPointF(0, 0), PrimeiroPlano::secundario(*this));
    m_valor.desenhar(p, QPointF(0, alturaRotulo() + espaco), corValor());
}

void NumeroPalco::resizeEvent(QResizeEvent*)
{
    m_rotulo.limitar(width());
    m_valor.limitar(width(), 0.7);
    if (m_conceito)
        m_conceito->resize(m_conceito->sizeHint());
}

BotaoPalco::BotaoPalco(const QString& titulo, QWidget* pai) : QPushButton(titulo, pai)
{
    setFont(Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

BotaoPalco::BotaoPalco(const QString& titulo, const QString& simbolo, QWidget* pai) : BotaoPalco(titulo, pai)
{
    m_simbolo = simbolo;
}

void BotaoPalco::definirSimbolo(const QString& simbolo)
{
    if (simbolo == m_simbolo)
        return;
    m_simbolo = simbolo;
    updateGeometry();
    update();
}

QSize BotaoPalco::sizeHint() const
{
    // A title 50 wide with a symbol gives 50 + 12 + 5 + 20 = 87; without one, 70.
    double texto = QFontMetricsF(font()).horizontalAdvance(text());
    if (!m_simbolo.isEmpty())
        texto += ladoSimbolo + depoisSimbolo;
    return { int(std::ceil(texto + 2 * lados)), int(altura) };
}

// Limits presses to the painted capsule, so the corners of the rectangle outside the curve do not
// react.
bool BotaoPalco::hitButton(const QPoint& ponto) const
{
    QPainterPath capsula;
    capsula.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return capsula.contains(ponto);
}

void BotaoPalco::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double raio = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(CoresPalco::botao(isDown()));
    p.drawRoundedRect(r, raio, raio);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(CoresPalco::bordaBotao(), 1));
    // A pen straddles its path, so half a point of inset keeps the 1-point line inside the edge.
    // The radius shrinks by as much to stay concentric: 11.5 in a button 24 high.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), raio - 0.5, raio - 0.5);
    if (DovaButtonStyle::focoVisivel(*this)) {
        // The focus ring is 2 points thick, hence the inset of a whole point; it covers the border
        // line.
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio - 1, raio - 1);
    }
    p.setPen(CarteiraTheme::palcoTinta());
    p.setFont(font());
    if (m_simbolo.isEmpty()) {
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
        return;
    }
    // Symbol and title as one run, centred.
    const double texto = QFontMetricsF(font()).horizontalAdvance(text());
    // At the hinted width of 87 with a title 50 wide, the run takes 67 and starts at 10, which is
    // `lados`.
    const double x = r.left() + (r.width() - (ladoSimbolo + depoisSimbolo + texto)) / 2;
    DovaSymbol::desenhar(p, m_simbolo, CarteiraTheme::palcoTinta(),
        QRectF(x, r.center().y() - ladoSimbolo / 2, ladoSimbolo, ladoSimbolo));
    // The extra point is slack over the measured advance, so rounding does not crop the last
    // glyph.
    p.drawText(QRectF(x + ladoSimbolo + depoisSimbolo, r.top(), texto + 1, r.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
