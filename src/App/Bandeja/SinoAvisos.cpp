/*
 * Paints the alerts bell as a custom button whose size depends on its count. Everything starts in
 * definir, which stores the count, prepares the digits and the spoken label, and asks for a new
 * layout and a repaint; sizeHint and paintEvent then read that state with the same margins, so the
 * two must change together.
 */
#include "Bandeja/SinoAvisos.h"

#include "Componentes/FundoLinha.h"
#include "Componentes/PrimeiroPlano.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <cmath>

SinoAvisos::SinoAvisos(QWidget* pai) : QAbstractButton(pai)
{
    setObjectName(QStringLiteral("carteira.popover.sino"));
    setToolTip(QStringLiteral("Open Alerts"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The stored count starts at -1, so this first 0 gets past the equality check and sets the
    // label.
    definir(0);
}

QString SinoAvisos::rotulo(qint64 naoVistos)
{
    return naoVistos < 1 ? QStringLiteral("Alerts") : QStringLiteral("%1 unseen alerts").arg(naoVistos);
}

double SinoAvisos::opacidade(qint64 naoVistos)
{
    return naoVistos > 0 ? 0.15 : 0.08;
}

void SinoAvisos::definir(qint64 naoVistos)
{
    if (naoVistos == m_naoVistos)
        return;
    m_naoVistos = naoVistos;
    m_contagem.definir(naoVistos >= 1 ? QString::number(naoVistos) : QString(),
        Tipo::fonte(Tipo::Estilo::mini, Tipo::Peso::bold));
    // paintEvent does not draw the button's text; it only carries the label.
    setText(rotulo(naoVistos));
    setAccessibleName(rotulo(naoVistos));
    updateGeometry();
    update();
}

QSize SinoAvisos::sizeHint() const
{
    const double texto = m_contagem.texto().isEmpty() ? 0 : espaco + m_contagem.larguraNatural();
    const double altura = std::max(lado, m_contagem.altura()) + 2 * topo;
    // Rounded up so the digits are not clipped: without a count 16 + 14 = 30 wide, with digits
    // 12.3 wide 46.3 becomes 47.
    return { int(std::ceil(2 * lados + lado + texto)), int(std::ceil(altura)) };
}

void SinoAvisos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(PrimeiroPlano::comOpacidade(PrimeiroPlano::secundario(*this), opacidade(m_naoVistos)));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    FundoLinha::pintar(p, *this, r, r.height() / 2, false);
    const QColor tinta = PrimeiroPlano::primario(*this);
    const QRectF sino(lados, (height() - lado) / 2, lado, lado);
    if (m_naoVistos >= 1) {
        DovaSymbol::desenhar(p, QStringLiteral("bell.badge"), tinta, sino);
        // The badge in colour over the drawing's own dot.
        p.setPen(Qt::NoPen);
        // Centred at three quarters across and one quarter down the 14-point bell, with a radius
        // of 1.82.
        p.setBrush(CarteiraTheme::perda().em(*this));
        p.drawEllipse(QPointF(sino.x() + sino.width() * 0.75, sino.y() + sino.height() * 0.25),
            sino.width() * 0.13, sino.width() * 0.13);
        m_contagem.desenhar(p, QPointF(sino.right() + espaco, (height() - m_contagem.altura()) / 2), tinta);
    } else {
        DovaSymbol::desenhar(p, QStringLiteral("bell"), tinta, sino);
    }
}
