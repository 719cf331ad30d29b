/*
 * Paints a signed change as one coloured line, on a capsule when asked, and keeps that line fitted
 * to the widget. The number picks the colour and the spoken name, while the text is shown as
 * given, so callers must pass a pair that agrees. A new text or font redefines the line and asks
 * for new geometry; a resize only changes its room.
 */
#include "Componentes/Variacao.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Variacao::Variacao(
    const QString& texto, double valor, bool pilula, const QFont& fonte, SinaisPalco sinais, QWidget* pai)
    : QWidget(pai), m_valor(valor), m_pilula(pilula), m_sinais(sinais)
{
    setFont(fonte);
    m_texto.definir(texto, fonte);
    setAccessibleName(acessivel(texto, valor));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Variacao::definir(const QString& texto, double valor)
{
    // Compared before the line is redefined, since afterwards both sides would be equal.
    const bool mudouTexto = texto != m_texto.texto();
    m_texto.definir(texto, font());
    m_valor = valor;
    setAccessibleName(acessivel(texto, valor));
    if (mudouTexto) {
        updateGeometry();
        // A new text may leave the widget's size as it was, and then no resize event would fit it.
        // A pill 60 wide gives 60 - 18 = 42; the floor at 0 matters because a negative room means
        // unlimited.
        m_texto.limitar(std::max(0.0, width() - 2 * margem()));
    }
    update();
}

QString Variacao::acessivel(const QString& texto, double valor)
{
    QString limpo = texto;
    limpo.remove(QStringLiteral("▲ "));
    limpo.remove(QStringLiteral("▼ "));
    // The number decides the word, not the arrow: "▲ 1,2%" with 0 reads "1,2%".
    if (valor > 0)
        return QStringLiteral("up ") + limpo;
    if (valor < 0)
        return QStringLiteral("down ") + limpo;
    return limpo;
}

QColor Variacao::cor() const
{
    return CarteiraTheme::corDe(m_valor, m_sinais.sobrePalco).em(*this);
}

double Variacao::margem() const
{
    return m_pilula ? margemPilula : 0;
}

QSize Variacao::sizeHint() const
{
    const double altura = m_pilula ? alturaPilula : m_texto.altura();
    return { int(std::ceil(m_texto.larguraNatural() + 2 * margem())), int(std::ceil(altura)) };
}

QSize Variacao::minimumSizeHint() const
{
    return { int(2 * margem()), sizeHint().height() };
}

void Variacao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = cor();
    if (m_pilula)
        FormaPronta::arredondado(
            p, QPointF(0, 0), size(), height() / 2.0, PrimeiroPlano::comOpacidade(c, 0.14));
    const double topo = (height() - m_texto.altura()) / 2;
    m_texto.desenhar(p, QPointF(margem(), topo), c);
}

void Variacao::resizeEvent(QResizeEvent*)
{
    m_texto.limitar(std::max(0.0, width() - 2 * margem()));
}

void Variacao::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange) {
        m_texto.definir(m_texto.texto(), font());
        updateGeometry();
    }
    QWidget::changeEvent(evento);
}
