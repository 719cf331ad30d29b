/*
 * Shows where a price lies between a low and a high. `preparar` formats both prices and the spoken
 * sentence under the current privacy setting and remembers that setting. Painting compares it with
 * the live one and prepares again if they differ, so shown and spoken values change together. The
 * marker's place is computed at each paint from `fracao` and then `xMarcador`.
 */
#include "Componentes/FaixaCinquentaDuasSemanas.h"

#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

FaixaCinquentaDuasSemanas::FaixaCinquentaDuasSemanas(const Faixa52& faixa, double preco, QWidget* pai)
    : QWidget(pai), m_faixa(faixa), m_preco(preco)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    preparar();
}

void FaixaCinquentaDuasSemanas::definir(const Faixa52& faixa, double preco)
{
    m_faixa = faixa;
    m_preco = preco;
    preparar();
    update();
}

double FaixaCinquentaDuasSemanas::fracao(const Faixa52& faixa, double preco)
{
    // Written as a negation so that a bound that is not a number also ends here, as does an empty
    // or reversed range.
    if (!(faixa.maxima > faixa.minima))
        return 0.5;
    const double f = (preco - faixa.minima) / (faixa.maxima - faixa.minima);
    // Tested before the clamp, which would pass a NaN through.
    if (std::isnan(f))
        return 0;
    return std::clamp(f, 0.0, 1.0);
}

double FaixaCinquentaDuasSemanas::xMarcador(double fracao, double largura)
{
    // In a bar 200 wide, 0.5 gives 94.5 and 1 gives 189, not 194.5. Taking the maximum last keeps
    // the result at 0 when the bar is narrower than the marker.
    return std::max(0.0, std::min(fracao * largura - diametro / 2, largura - diametro));
}

QString FaixaCinquentaDuasSemanas::frase(const Faixa52& faixa, double preco, bool oculto)
{
    return QStringLiteral("52-week range from ") + Formato::dinheiro(faixa.minima, true, oculto)
        + QStringLiteral(" to ") + Formato::dinheiro(faixa.maxima, true, oculto) + QStringLiteral("; today ")
        + Formato::dinheiro(preco, true, oculto);
}

void FaixaCinquentaDuasSemanas::preparar()
{
    // The setting is read once, so both labels and the sentence agree, and `paintEvent` can tell
    // when they are stale.
    m_oculto = Privacidade::ativo();
    m_minima.definir(Formato::dinheiro(m_faixa.minima, true, m_oculto), Tipo::legenda());
    m_maxima.definir(Formato::dinheiro(m_faixa.maxima, true, m_oculto), Tipo::legenda());
    setAccessibleName(frase(m_faixa, m_preco, m_oculto));
}

QSize FaixaCinquentaDuasSemanas::sizeHint() const
{
    const double largura = m_minima.larguraNatural() + 8 + m_maxima.larguraNatural();
    return { int(std::ceil(std::max(largura, 120.0))),
        int(std::ceil(alturaBarra + espaco + m_minima.altura())) };
}

QSize FaixaCinquentaDuasSemanas::minimumSizeHint() const
{
    // The width may shrink to the marker alone, far below the hint's floor of 120.
    return { int(diametro), sizeHint().height() };
}

void FaixaCinquentaDuasSemanas::paintEvent(QPaintEvent*)
{
    // The hidden-values switch is read as the range is drawn.
    if (Privacidade::ativo() != m_oculto)
        preparar();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();

    // The 4-point track is centred in the 11-point bar, so it starts at 3.5.
    const QRectF trilho(0, (alturaBarra - alturaTrilho) / 2, w, alturaTrilho);
    QLinearGradient sombra(trilho.topLeft(), trilho.topRight());
    sombra.setColorAt(0, PrimeiroPlano::comOpacidade(CarteiraTheme::perda().em(*this), 0.45));
    sombra.setColorAt(0.5, PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.12));
    sombra.setColorAt(1, PrimeiroPlano::comOpacidade(CarteiraTheme::ganho().em(*this), 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(sombra);
    p.drawRoundedRect(trilho, alturaTrilho / 2, alturaTrilho / 2);

    const double x = xMarcador(fracao(m_faixa, m_preco), w);
    p.setBrush(CarteiraTheme::tinta().em(*this));
    p.setPen(QPen(CarteiraTheme::cartao().em(*this), 2));
    p.drawEllipse(QRectF(x, 0, diametro, diametro));

    const QColor secundario = PrimeiroPlano::secundario(*this);
    const double y = alturaBarra + espaco;
    m_minima.desenhar(p, QPointF(0, y), secundario);
    // The text's own width is subtracted so that the highest price ends at the right edge.
    m_maxima.desenhar(p, QPointF(w - m_maxima.larguraNatural(), y), secundario);
}
