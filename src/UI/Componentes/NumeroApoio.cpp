/*
 * Fits and paints a label, a number with an optional complement on the same baseline, and an
 * optional caption. definir() replaces everything but the label, then rebuilds the accessible
 * name, refits the texts and asks for a new layout and a repaint. Fitting depends on the width, so
 * preparar() runs again on each resize and painting only draws what it left fitted.
 */
#include "Componentes/NumeroApoio.h"

#include "Componentes/PrimeiroPlano.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

NumeroApoio::NumeroApoio(const QString& rotulo, const QString& valor, const CorAdaptativa& cor,
    const std::optional<QString>& complemento, const std::optional<QString>& legenda, QWidget* pai)
    : QWidget(pai)
{
    m_rotulo.definir(rotulo, Tipo::rotulo());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The label must be set before this call, which reads it for the accessible name.
    definir(valor, cor, complemento, legenda);
}

void NumeroApoio::definir(const QString& valor, const CorAdaptativa& cor,
    const std::optional<QString>& complemento, const std::optional<QString>& legenda)
{
    m_valor.definir(valor, Tipo::apoio());
    m_cor = cor;
    if (complemento)
        m_complemento.emplace(*complemento, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold));
    else
        m_complemento.reset();
    if (legenda)
        m_legenda.emplace(*legenda, Tipo::legenda());
    else
        m_legenda.reset();
    nomear();
    preparar();
    updateGeometry();
    update();
}

void NumeroApoio::nomear()
{
    // The number and its complement form one part, so "A", "10", "kg" and "B" read as "A, 10 kg,
    // B".
    QStringList partes { m_rotulo.texto() };
    QString numero = m_valor.texto();
    if (m_complemento)
        numero += u' ' + m_complemento->texto();
    partes << numero;
    if (m_legenda)
        partes << m_legenda->texto();
    setAccessibleName(partes.join(QStringLiteral(", ")));
}

double NumeroApoio::larguraValor() const
{
    return m_valor.larguraNatural() + (m_complemento ? espaco + m_complemento->larguraNatural() : 0);
}

void NumeroApoio::preparar()
{
    const double w = width();
    m_rotulo.limitar(w);
    if (m_legenda)
        m_legenda->limitar(w);
    // The number and its complement shrink together, then the number is cut.
    const double s = TextoLinha::escalaPara(larguraValor(), w, escalaMinima);
    // At a scale of 0.8, a gap of 4 and a complement of 21 take 20 points.
    const double complemento = m_complemento ? (espaco + m_complemento->larguraNatural()) * s : 0;
    if (m_complemento)
        m_complemento->limitar(m_complemento->larguraNatural() * s, escalaMinima);
    // The complement's room comes first and the number takes what is left, never below zero. In a
    // width of 100 with a scale of 0.7, a number of 200 wants 140 but gets 82.5 beside a
    // complement of 21.
    m_valor.limitar(std::min(m_valor.larguraNatural() * s, std::max(0.0, w - complemento)), escalaMinima);
}

QSize NumeroApoio::sizeHint() const
{
    double altura = m_rotulo.altura() + espaco;
    // The two texts share a baseline, so the tallest parts above and below it are taken
    // separately: 20 over 5 beside 12 over 6 needs 26, more than either text alone.
    const double ascendente
        = std::max(m_valor.ascendente(), m_complemento ? m_complemento->ascendente() : 0.0);
    const double descendente = std::max(m_valor.altura() - m_valor.ascendente(),
        m_complemento ? m_complemento->altura() - m_complemento->ascendente() : 0.0);
    altura += ascendente + descendente;
    if (m_legenda)
        altura += espaco + m_legenda->altura();
    const double largura = std::max(
        { m_rotulo.larguraNatural(), larguraValor(), m_legenda ? m_legenda->larguraNatural() : 0.0 });
    return { int(std::ceil(largura)), int(std::ceil(altura)) };
}

QSize NumeroApoio::minimumSizeHint() const
{
    // A minimum width of zero lets a layout go below the natural width, where preparar() shrinks
    // and cuts.
    return { 0, sizeHint().height() };
}

void NumeroApoio::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor secundario = PrimeiroPlano::secundario(*this);
    m_rotulo.desenhar(p, QPointF(0, 0), secundario);

    double y = m_rotulo.altura() + espaco;
    const double base = y + std::max(m_valor.ascendente(), m_complemento ? m_complemento->ascendente() : 0.0);
    const QColor cor = m_cor.em(*this);
    m_valor.desenhar(p, QPointF(0, base - m_valor.ascendente()), cor);
    if (m_complemento)
        m_complemento->desenhar(p,
            QPointF(m_valor.largura() + espaco * m_valor.escala(), base - m_complemento->ascendente()), cor);
    if (m_legenda) {
        // Measured up from the hint's whole-number height, so the fraction gained by rounding
        // falls above the caption.
        y = sizeHint().height() - m_legenda->altura();
        m_legenda->desenhar(p, QPointF(0, y), secundario);
    }
}

void NumeroApoio::resizeEvent(QResizeEvent*)
{
    preparar();
}
