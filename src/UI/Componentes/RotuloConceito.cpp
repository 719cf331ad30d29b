/*
 * Paints a caption and an information symbol as one button whose click selects its concept in the
 * window's navigation. `m_texto` measures the caption as a single line and supplies the baseline,
 * the size hints and the symbol's place, while `linhas` breaks the same text for the height and
 * the painting. Both must hold the same text and font, which the constructor sets together. Hover
 * and focus change the painting but not the size.
 */
#include "Componentes/RotuloConceito.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinhas.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

RotuloConceito::RotuloConceito(
    const QString& texto, Conceito conceito, const QFont& fonte, NavegacaoJanela& navegacao, QWidget* pai)
    : QAbstractButton(pai), m_conceito(conceito), m_navegacao(navegacao)
{
    setText(texto);
    setFont(fonte);
    m_texto.definir(texto, fonte);
    setToolTip(dica());
    setAccessibleDescription(dicaAcessivel());
    setCursor(Qt::PointingHandCursor);
    // Reached with the Tab key and not by clicking, so a mouse press leaves the focus where it
    // was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // `Maximum` makes the size hint the upper limit: a layout may narrow the label, which then
    // grows in height, but not stretch it past its symbol.
    QSizePolicy politica(QSizePolicy::Maximum, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    connect(this, &QAbstractButton::clicked, this,
        [this] { m_navegacao.selecionar(ContextoInspector::conceito(m_conceito)); });
}

QString RotuloConceito::dica()
{
    return QStringLiteral("What is this? Opens the explanation on the right");
}

QString RotuloConceito::dicaAcessivel()
{
    return QStringLiteral("Opens the explanation on the right");
}

// Follows the caption's font: an ascent of 12 gives 11.4, rounded to 11.
double RotuloConceito::ladoSimbolo() const
{
    return std::round(m_texto.ascendente() * 0.95);
}

int RotuloConceito::linhaDeBase() const
{
    return int(std::lround(m_texto.ascendente()));
}

double RotuloConceito::opacidadeSimbolo() const
{
    return m_sobre || DovaButtonStyle::focoVisivel(*this) ? 1.0 : 0.4;
}

// The symbol's room is taken off both lines, not just the first. The floor of 1 keeps the width
// positive in a label narrower than its symbol.
QStringList RotuloConceito::linhas(double largura) const
{
    return TextoLinhas::linhas(text(), m_texto.fonte(), std::max(1.0, largura - espaco - ladoSimbolo()), 2);
}

int RotuloConceito::heightForWidth(int largura) const
{
    const qsizetype n = std::max<qsizetype>(1, linhas(largura).size());
    const QFontMetricsF m(m_texto.fonte());
    return int(std::ceil(n * m_texto.altura() + (n - 1) * m.leading()));
}

QSize RotuloConceito::sizeHint() const
{
    return { int(std::ceil(m_texto.larguraNatural() + espaco + ladoSimbolo())),
        int(std::ceil(m_texto.altura())) };
}

// The text's share is capped at six line heights: a caption 200 wide and 16 high asks for 96, plus
// 4 and the symbol.
QSize RotuloConceito::minimumSizeHint() const
{
    // Narrower than its text, it takes a second line.
    return { int(std::ceil(
                 std::min(m_texto.larguraNatural(), 6 * m_texto.altura()) + espaco + ladoSimbolo())),
        int(std::ceil(m_texto.altura())) };
}

void RotuloConceito::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The caption keeps the secondary style; only the symbol answers the pointer.
    const QColor cor = PrimeiroPlano::secundario(*this);
    const QStringList texto = linhas(width());
    const QFontMetricsF m(m_texto.fonte());
    p.setFont(m_texto.fonte());
    p.setPen(cor);
    double larguraTexto = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // `drawText` takes the baseline here, so the first line starts one ascent below the top.
        p.drawText(QPointF(0, m.ascent() + i * (m.height() + m.leading())), texto.at(i));
        larguraTexto = std::max(larguraTexto, m.horizontalAdvance(texto.at(i)));
    }
    const double lado = ladoSimbolo();
    // The symbol stands on the first line's baseline, as tall as the capitals.
    const double topo = m_texto.ascendente() - lado + 1;
    // Set after the caption is drawn, so that only the symbol fades; the focus ring below has to
    // put it back to 1.
    p.setOpacity(opacidadeSimbolo());
    // A cut text keeps its symbol after the ellipsis.
    DovaSymbol::desenhar(
        p, QStringLiteral("info.circle"), cor, QRectF(m_texto.largura() + espaco, topo, lado, lado));
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setOpacity(1);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset is half the 1.5 pen, which keeps the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    }
}

// At a width of 90 with a symbol of 11 the limit is 75. `paintEvent` places the symbol after the
// limited width, which keeps it inside the label.
void RotuloConceito::resizeEvent(QResizeEvent*)
{
    // Narrower than its text, the term ends in an ellipsis before its symbol.
    m_texto.limitar(width() >= sizeHint().width() ? -1 : std::max(0.0, width() - espaco - ladoSimbolo()));
}

void RotuloConceito::enterEvent(QEnterEvent* evento)
{
    m_sobre = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void RotuloConceito::leaveEvent(QEvent* evento)
{
    m_sobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}
