/*
 * Turns the store's loading flag, last update time and mode into one painted line of text pieces,
 * with an optional spinner in front. The store's signals, a 30-second timer and the show event
 * lead to `atualizar`, which reads the store, has `itens` choose the texts and `pecas` split them,
 * and rebuilds `m_textos` when the result differs. Painting and the size hint read that list and
 * never the store, so a change has to pass through `atualizar` to be seen. Visibility also
 * matters: the spinner turns only on a visible footer.
 */
#include "Componentes/Rodape.h"

#include "Base/Fuso.h"
#include "Componentes/IndicadorProgresso.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Tema/Tipo.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

Rodape::Rodape(CarteiraStore& store, bool mostrarAtualizado, Relogio relogio, QWidget* pai)
    : QWidget(pai), m_store(store), m_mostrarAtualizado(mostrarAtualizado), m_relogio(std::move(relogio))
{
    setFont(Tipo::legenda());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The update time moves on every 30 seconds from when the footer was
    // built, redrawn only while it is on screen.
    m_relogioTela.setInterval(intervaloMs);
    // A tick on a hidden footer is dropped without loss, since `showEvent` calls `atualizar`
    // again.
    connect(&m_relogioTela, &QTimer::timeout, this, [this] {
        if (isVisible())
            atualizar();
    });
    m_relogioTela.start();

    // Must exist before the first `atualizar` below, which reaches `acertarGiro` and reads the
    // animation's state.
    m_giro = IndicadorProgresso::criarGiro(this);

    connect(&m_store, &CarteiraStore::carregandoMudou, this, [this] { m_redesenho.pedir(); });
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, [this] { m_redesenho.pedir(); });
    connect(&m_store, &CarteiraStore::modoMudou, this, [this] { m_redesenho.pedir(); });
    atualizar();
}

QString Rodape::textoAtualizando()
{
    return QStringLiteral("Updating…");
}

QString Rodape::textoDemonstracao()
{
    return QStringLiteral("Demo data");
}

QString Rodape::textoFonte()
{
    return QStringLiteral("B3 · information, not investment advice");
}

// With 12 min 59 s between the two times the division gives 12, so the text reads "12 min ago"; 59
// min 59 s still counts as 59, and at 60 the clock time takes over.
QString Rodape::texto(const QDateTime& desde, const QDateTime& agora)
{
    // Whole minutes, truncated toward zero: a time ahead of `agora` is 0.
    const qint64 minutos = desde.msecsTo(agora) / 60000;
    if (minutos <= 0)
        return QStringLiteral("Updated just now");
    if (minutos < 60)
        return QStringLiteral("Updated ") + QString::number(minutos) + QStringLiteral(" min ago");
    // The day is compared in the user's zone but the hour is written in São Paulo's, so the two
    // can fall on different dates when the zones differ.
    const bool mesmoDia = desde.toLocalTime().date() == agora.toLocalTime().date();
    const QDateTime hora = desde.toTimeZone(Fuso::saoPaulo());
    const QString padrao = mesmoDia ? QStringLiteral("HH:mm") : QStringLiteral("d MMM, HH:mm");
    return QStringLiteral("Updated at ") + Formato::ptBR().toString(hora, padrao);
}

// Each text ahead of the source note brings its own dot after it, and the note is added last in
// every case, so the line never ends in a separator whichever items are absent.
Rodape::Itens Rodape::itens(const Estado& estado, bool mostrarAtualizado, const QDateTime& agora)
{
    Itens r;
    const QString ponto = QStringLiteral("·");
    if (estado.carregando) {
        r.progresso = true;
        r.textos << textoAtualizando() << ponto;
    } else if (mostrarAtualizado && estado.atualizadoEm) {
        r.textos << texto(*estado.atualizadoEm, agora) << ponto;
    }
    if (estado.modo == CarteiraStore::Modo::demonstracao)
        r.textos << textoDemonstracao() << ponto;
    r.textos << textoFonte();
    return r;
}

// "B3 · information, not investment advice" becomes three pieces: "B3", "·" and the rest. A lone
// "·" has no spaces around it, so it passes through whole.
QStringList Rodape::pecas(const QStringList& textos)
{
    const QString ponto = QStringLiteral("·");
    QStringList saida;
    for (const QString& texto : textos) {
        const QStringList partes = texto.split(QStringLiteral(" · "));
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0)
                saida.append(ponto);
            saida.append(partes[i]);
        }
    }
    return saida;
}

void Rodape::atualizar()
{
    const Estado estado { m_store.carregando(), m_store.atualizadoEm(), m_store.modo() };
    Itens novos
        = itens(estado, m_mostrarAtualizado, m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc());
    // Most ticks can leave the text as it was, and then nothing is laid out or repainted.
    if (novos != m_itens || m_textos.isEmpty()) {
        m_itens = std::move(novos);
        m_textos.clear();
        for (const QString& t : pecas(m_itens.textos))
            m_textos.append(TextoLinha(t, font()));
        // Drops the separators so that a screen reader gets a comma-separated list; the dot inside
        // the source note is part of its text and stays.
        QStringList partes = m_itens.textos;
        partes.removeAll(QStringLiteral("·"));
        setAccessibleName(partes.join(QStringLiteral(", ")));
        updateGeometry();
        update();
    }
    // Outside the comparison because the footer may have been shown or hidden while its items
    // stayed equal.
    acertarGiro();
}

bool Rodape::girando() const
{
    return m_giro->state() == QAbstractAnimation::Running;
}

void Rodape::acertarGiro()
{
    const bool girar = m_itens.progresso && isVisible();
    if (girar && !girando())
        m_giro->start();
    else if (!girar && girando())
        m_giro->stop();
}

double Rodape::ladoProgresso() const
{
    return std::round(QFontMetricsF(font()).ascent());
}

QSize Rodape::sizeHint() const
{
    double largura = 0;
    // The gap is counted after each item, the last included, so the hint is 5 points wider than
    // what is drawn.
    if (m_itens.progresso)
        largura += ladoProgresso() + espaco;
    for (const TextoLinha& t : m_textos)
        largura += t.larguraNatural() + espaco;
    return { int(std::ceil(largura)), int(std::ceil(QFontMetricsF(font()).height())) };
}

QSize Rodape::minimumSizeHint() const
{
    return { 0, sizeHint().height() };
}

void Rodape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = PrimeiroPlano::secundario(*this);
    const double topo = (height() - QFontMetricsF(font()).height()) / 2;
    double x = 0;
    if (m_itens.progresso) {
        // The spinner: a three-quarter ring turning.
        const double lado = ladoProgresso();
        IndicadorProgresso::desenhar(p, QRectF(x + 1, (height() - lado) / 2 + 1, lado - 2, lado - 2), cor,
            m_giro->currentValue().toDouble());
        x += lado + espaco;
    }
    for (const TextoLinha& t : m_textos) {
        // A piece that starts inside the width is drawn and clipped at the edge; the first one to
        // start beyond it ends the line, as later ones lie further right.
        if (x >= width())
            break;
        t.desenhar(p, QPointF(x, topo), cor);
        x += t.larguraNatural() + espaco;
    }
}

void Rodape::showEvent(QShowEvent* evento)
{
    atualizar();
    QWidget::showEvent(evento);
}

// Qt has already cleared `isVisible()` when a hidden widget gets this event, so `acertarGiro`
// stops the spinner here.
void Rodape::hideEvent(QHideEvent* evento)
{
    acertarGiro();
    QWidget::hideEvent(evento);
}
