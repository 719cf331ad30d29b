#include "Componentes/RotuloConceito.h"

#include "Componentes/PrimeiroPlano.h"
#include "Janela/NavegacaoJanela.h"
#include "Simbolos/DovaSymbol.h"

#include <QPainter>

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
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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

double RotuloConceito::ladoSimbolo() const
{
    return std::round(m_texto.ascendente() * 0.95);
}

int RotuloConceito::linhaDeBase() const
{
    return int(std::lround(m_texto.ascendente()));
}

QSize RotuloConceito::sizeHint() const
{
    return { int(std::ceil(m_texto.larguraNatural() + espaco + ladoSimbolo())),
        int(std::ceil(m_texto.altura())) };
}

void RotuloConceito::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor
        = m_sobre || hasFocus() ? PrimeiroPlano::primario(*this) : PrimeiroPlano::secundario(*this);
    m_texto.desenhar(p, QPointF(0, 0), cor);
    const double lado = ladoSimbolo();
    // The symbol stands on the baseline, as tall as the capitals.
    const double topo = m_texto.ascendente() - lado + 1;
    // A cut text keeps its symbol after the ellipsis.
    DovaSymbol::desenhar(
        p, QStringLiteral("info.circle"), cor, QRectF(m_texto.largura() + espaco, topo, lado, lado));
}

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
