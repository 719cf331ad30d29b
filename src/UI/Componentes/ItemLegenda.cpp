/*
 * Shows one legend row by painting a dot, a label and a value from left to right, spaced by the
 * same two constants. The label is either text painted here or, when a concept is given, a child
 * widget that draws itself. Both the size hint and the painting ask larguraRotulo for its width,
 * so the value starts after whichever one is in use.
 */
#include "Componentes/ItemLegenda.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ItemLegenda::ItemLegenda(const CorAdaptativa& cor, const QString& rotulo, const QString& valor,
    std::optional<CorAdaptativa> corValor, std::optional<Conceito> conceito, NavegacaoJanela* navegacao,
    QWidget* pai)
    : QWidget(pai), m_cor(cor), m_rotulo(rotulo, Tipo::legenda()), m_valor(valor, Tipo::legenda()),
      m_corValor(corValor)
{
    setFont(Tipo::legenda());
    if (conceito) {
        // The term label takes the navigation by reference, so a null pointer has to stop the
        // program before it is dereferenced.
        if (!navegacao)
            qFatal("A legend that explains a concept needs the navigation state");
        m_conceito = new RotuloConceito(rotulo, *conceito, Tipo::legenda(), *navegacao, this);
        const QSize s = m_conceito->sizeHint();
        // sizeHint already counts the child assigned above, so the term is centred in a row as
        // tall as the taller of term and value, starting at x = 7 + 6 = 13.
        m_conceito->setGeometry(
            int(ponto + espaco), (sizeHint().height() - s.height()) / 2, s.width(), s.height());
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    nomear();
}

void ItemLegenda::definirValor(const QString& valor, std::optional<CorAdaptativa> corValor)
{
    m_valor.definir(valor, Tipo::legenda());
    m_corValor = corValor;
    nomear();
    updateGeometry();
    update();
}

void ItemLegenda::nomear()
{
    setAccessibleName(m_rotulo.texto() + QStringLiteral(", ") + m_valor.texto());
}

QColor ItemLegenda::corDoValor() const
{
    return m_corValor ? m_corValor->em(*this) : PrimeiroPlano::primario(*this);
}

double ItemLegenda::larguraRotulo() const
{
    return m_conceito ? m_conceito->sizeHint().width() : m_rotulo.larguraNatural();
}

QSize ItemLegenda::sizeHint() const
{
    const double altura
        = std::max(m_valor.altura(), m_conceito ? double(m_conceito->sizeHint().height()) : 0.0);
    // Rounded up so that no fraction is cut: a 40.2 label and a 20.5 value give 7 + 6 + 40.2 + 6 +
    // 20.5 = 79.7, so 80.
    return { int(std::ceil(ponto + espaco + larguraRotulo() + espaco + m_valor.larguraNatural())),
        int(std::ceil(altura)) };
}

void ItemLegenda::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    FormaPronta::circulo(p, QPointF(0, (height() - ponto) / 2), ponto, m_cor.em(*this));
    const double topo = (height() - m_valor.altura()) / 2;
    if (!m_conceito)
        m_rotulo.desenhar(p, QPointF(ponto + espaco, topo), PrimeiroPlano::secundario(*this));
    m_valor.desenhar(p, QPointF(ponto + espaco + larguraRotulo() + espaco, topo), corDoValor());
}
