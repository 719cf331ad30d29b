/*
 * Draws one dividend event as a single line: class dot and ticker, kind, an optional "to receive"
 * pill, date and amount. definir stores the event, preparar turns it into texts and an accessible
 * name, and posicionar shares out the width from the right edge, so the date and amount keep their
 * room while ticker and kind are shortened. paintEvent and the tooltips reuse those stored
 * positions, so any change of text or width has to pass through posicionar first.
 */
#include "Componentes/LinhaProvento.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// The first date present wins, in the order listed: with no data_pagto, data_pagamento is used,
// and data_com only when both are missing. With none, the empty text goes on to Formato::dataISO,
// and `textos` shows a dash if no date comes back.
QString LinhaProvento::primeiraData(const EventoProvento& e)
{
    for (const std::optional<QString>* d : { &e.data_pagto, &e.data_pagamento, &e.data_com })
        if (d->has_value())
            return **d;
    return {};
}

LinhaProvento::Textos LinhaProvento::textos(const EventoProvento& evento, const QDateTime& agora, bool oculto)
{
    Textos t;
    t.ticker = evento.ticker.value_or(QStringLiteral("—"));
    t.tipo = evento.tipo.value_or(QString());
    const std::optional<QDateTime> data = Formato::dataISO(primeiraData(evento));
    t.data = data ? Formato::diaMes(*data, agora) : QStringLiteral("—");
    // A missing amount is formatted as zero, unlike a missing ticker or date, which becomes a
    // dash.
    t.valor = Formato::dinheiro(evento.valor_total.value_or(0), true, oculto);
    t.estimada = evento.pagamento_estimado.value_or(false);
    return t;
}

QString LinhaProvento::textoAReceber()
{
    return QStringLiteral("to receive");
}

QString LinhaProvento::dicaEstimada()
{
    return QStringLiteral("Estimated date: B3 hasn’t published the payment date yet.");
}

QString LinhaProvento::dicaAcessivelEstimada()
{
    return QStringLiteral("Estimated date");
}

LinhaProvento::LinhaProvento(
    const EventoProvento& evento, bool mostrarTicker, bool aReceber, Relogio relogio, QWidget* pai)
    : QWidget(pai), m_relogio(std::move(relogio))
{
    setFont(Tipo::base());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The pill's text is the same for every event, so it is set once. It has to come before
    // definir, which leads to posicionar and its measuring of the pill.
    m_pilula.definir(textoAReceber(), Tipo::mini());
    definir(evento, mostrarTicker, aReceber);
}

void LinhaProvento::definir(const EventoProvento& evento, bool mostrarTicker, bool aReceber)
{
    m_evento = evento;
    m_mostrarTicker = mostrarTicker;
    m_aReceber = aReceber;
    // The texts are rebuilt before the layout is told, because sizeHint measures them.
    preparar();
    updateGeometry();
    update();
}

void LinhaProvento::preparar()
{
    // The switch is remembered so that paintEvent can notice a change. The clock is also read only
    // here, so the date's wording stays as it is until the next call.
    m_oculto = Privacidade::ativo();
    m_textos = textos(m_evento, m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc(), m_oculto);
    m_ticker.definir(m_textos.ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    m_tipo.definir(m_textos.tipo, Tipo::base());
    QFont data = Tipo::base();
    // The slant is set before the text is measured, since italics can have another width and the
    // date's area depends on it.
    data.setItalic(m_textos.estimada);
    m_data.definir(m_textos.data, data);
    m_valor.definir(m_textos.valor, Tipo::base());

    QStringList partes;
    if (m_mostrarTicker)
        partes << m_textos.ticker;
    if (!m_textos.tipo.isEmpty())
        partes << m_textos.tipo;
    if (m_aReceber)
        partes << textoAReceber();
    partes << m_textos.data << m_textos.valor;
    // The spoken name follows the drawn order, left to right, and leaves out the parts not shown.
    // It uses the same amount text as the drawing, so hiding values applies to both.
    setAccessibleName(partes.join(QStringLiteral(", ")));
    setAccessibleDescription(m_textos.estimada ? dicaAcessivelEstimada() : QString());
    posicionar();
}

double LinhaProvento::larguraValor() const
{
    // Amounts narrower than the minimum still reserve it, so in rows of equal width with such
    // amounts the dates end at the same place.
    return std::max(larguraMinimaValor, m_valor.larguraNatural());
}

double LinhaProvento::larguraPilula() const
{
    return m_aReceber ? m_pilula.larguraNatural() + 2 * pilulaLados : 0;
}

void LinhaProvento::posicionar()
{
    const double w = width();
    const double alturaTexto = m_tipo.altura();
    const double topo = (height() - alturaTexto) / 2;
    const double valor = larguraValor();
    // Date and amount are placed from the right at their natural widths; whatever lies left of
    // xData is shared by the other parts.
    const double xData = w - valor - espaco - m_data.larguraNatural();
    m_areaData = QRectF(xData, topo, m_data.larguraNatural(), alturaTexto);

    double x = 0;
    if (m_mostrarTicker) {
        // A ticker from the server gives way to the date and the amount.
        m_ticker.limitar(std::max(0.0, xData - 2 * espaco - ponto - espaco));
        // Supposing espaco 8, ponto 6 and xData 200, the ticker may take 200 - 16 - 6 - 8 = 170. A
        // ticker that long puts x at 6 + 8 + 170 + 8 = 192, and the kind is left with 200 - 8 -
        // 192 = 0.
        x += ponto + espaco + m_ticker.largura() + espaco;
    }
    const double pilula = larguraPilula();
    // The kind takes what is left before the spacer (at least 8 points).
    const double livre = xData - espaco - x - (m_aReceber ? espaco + pilula : 0);
    m_tipo.limitar(std::max(0.0, livre));
    // The pill follows the kind as shortened, not a fixed column, and with no kind it takes the
    // kind's place without an extra gap.
    m_xPilula = x + m_tipo.largura() + (m_tipo.texto().isEmpty() ? 0 : espaco);
}

QSize LinhaProvento::sizeHint() const
{
    // Names ask for their width up to a point: a long one ends in "…".
    double w = 0;
    if (m_mostrarTicker)
        w += ponto + espaco + std::min(m_ticker.larguraNatural(), larguraPreferidaNome) + espaco;
    w += std::min(m_tipo.larguraNatural(), larguraPreferidaNome) + espaco;
    if (m_aReceber)
        w += larguraPilula() + espaco;
    // The first gap is the least size of the spacer before the date; the second separates date and
    // amount.
    w += espaco + m_data.larguraNatural() + espaco + larguraValor();
    return { int(std::ceil(w)), int(std::ceil(m_tipo.altura() + 2 * margemVertical)) };
}

QSize LinhaProvento::minimumSizeHint() const
{
    // Only the amount's width is demanded, so a narrow parent can squeeze the row well below its
    // preferred width.
    return { int(std::ceil(larguraValor())), sizeHint().height() };
}

void LinhaProvento::paintEvent(QPaintEvent*)
{
    // The hidden-values switch is read as the row is drawn.
    if (Privacidade::ativo() != m_oculto)
        preparar();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primario = PrimeiroPlano::primario(*this);
    const QColor secundario = PrimeiroPlano::secundario(*this);
    const double topo = (height() - m_tipo.altura()) / 2;

    // x has to advance by the same steps as in posicionar, since the shortened widths and
    // m_xPilula were worked out from them.
    double x = 0;
    if (m_mostrarTicker) {
        FormaPronta::circulo(
            p, QPointF(0, (height() - ponto) / 2), ponto, CarteiraTheme::corDaClasse(m_evento.classe));
        x += ponto + espaco;
        m_ticker.desenhar(p, QPointF(x, topo), primario);
        x += m_ticker.largura() + espaco;
    }
    m_tipo.desenhar(p, QPointF(x, topo), secundario);
    if (m_aReceber) {
        const double alturaPilula = m_pilula.altura() + 2 * pilulaTopo;
        const QRectF r(m_xPilula, (height() - alturaPilula) / 2, larguraPilula(), alturaPilula);
        FormaPronta::arredondado(p, r.topLeft(), r.size(), pilulaRaio,
            PrimeiroPlano::comOpacidade(DovaTheme::controlAccent(palette()), 0.15));
        m_pilula.desenhar(p, QPointF(r.x() + pilulaLados, r.y() + pilulaTopo), primario);
    }
    m_data.desenhar(p, m_areaData.topLeft(), secundario);
    // The amount is aligned to the right edge by its own width, so any spare room of the minimum
    // width falls on its left.
    m_valor.desenhar(p, QPointF(width() - m_valor.larguraNatural(), topo), primario);
}

void LinhaProvento::resizeEvent(QResizeEvent*)
{
    posicionar();
}

bool LinhaProvento::event(QEvent* evento)
{
    // The row is one widget with several drawn parts, so the tooltip is chosen by the pointer's
    // position: the estimate note over the date, the full names to its left when one is cut, and
    // otherwise none.
    if (evento->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        const bool cortado = m_ticker.largura() < m_ticker.larguraNatural() || m_tipo.largura() < m_tipo.larguraNatural();
        // Passing the date's rectangle makes Qt hide the note once the pointer leaves that area,
        // not only when it leaves the row.
        if (m_textos.estimada && m_areaData.contains(ajuda->pos()))
            QToolTip::showText(ajuda->globalPos(), dicaEstimada(), this, m_areaData.toRect());
        else if (cortado && ajuda->pos().x() < m_areaData.left())
            // A name cut short says itself whole.
            QToolTip::showText(ajuda->globalPos(), m_tipo.texto().isEmpty() || !m_mostrarTicker
                    ? (m_mostrarTicker ? m_textos.ticker : m_textos.tipo)
                    : m_textos.ticker + QStringLiteral(" · ") + m_textos.tipo,
                this);
        else
            QToolTip::hideText();
        // The event counts as handled even when nothing is shown, so QWidget's own tooltip
        // handling does not run.
        return true;
    }
    return QWidget::event(evento);
}
