/*
 * Draws a line chart of monthly values and handles hovering and clicking on it. New data or a new
 * size goes through `preparar`, which fixes the value range, the time range, the labels and
 * finally the plot rectangle; drawing and hit-testing then read only those prepared fields.
 * `paintEvent` renders the still part into `m_fixo` when `m_sujo` is set or the pixel size
 * differs, taking it from a small list shared by the charts when an equal key is there. The
 * pointer's rule and balloon go on top at each paint, so hovering leaves `m_sujo` alone. Hover
 * indices point into `m_meses`, and `m_instantes` must stay parallel to it.
 */
#include "Patrimonio/GraficoMeses.h"

#include "Base/Fuso.h"
#include "Componentes/Acessivel.h"
#include "Componentes/CurvaMonotona.h"
#include "Componentes/DicaGrafico.h"
#include "Componentes/EscalaGrafico.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QDataStream>
#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace GeometriaGrafico {

// Values 100 and 200 have a spread of 100, so the margin is max(12, 2) = 12 and the range is 88 to
// 212. NaN and infinite values are skipped, since one of them would spoil the range for the whole
// chart.
std::pair<double, double> dominioEspalhado(const QList<double>& valores)
{
    double menor = std::numeric_limits<double>::infinity();
    double maior = -std::numeric_limits<double>::infinity();
    for (double v : valores)
        if (std::isfinite(v)) {
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
    // `menor` is still infinite only when no finite value was seen; a plain range around zero then
    // keeps `yDe` from dividing by nothing.
    if (!std::isfinite(menor))
        return { -1, 1 };
    // The 1 % term gives a flat series some height: with every value at 500 the spread is 0, the
    // margin is 5 and the range is 495 to 505.
    double margem = std::max(0.12 * (maior - menor), 0.01 * std::max(std::abs(maior), std::abs(menor)));
    // Both terms vanish only when every finite value is zero; the range then becomes -1 to 1.
    if (maior - menor + 2 * margem <= 0)
        margem = 1;
    return { menor - margem, maior + margem };
}

// Both ends start at 0 rather than at infinity, which is what keeps zero inside the range: 3 and 8
// give 0 to 8 before rounding, and an empty list gives 0 to 0.
std::pair<double, double> dominioComZero(const QList<double>& valores, int marcas)
{
    double menor = 0;
    double maior = 0;
    for (double v : valores)
        if (std::isfinite(v)) {
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
    return EscalaGrafico::arredondar(menor, maior, marcas);
}

QList<MarcaMes> marcasMeses(Rentabilidade::ChaveMes primeiro, Rentabilidade::ChaveMes ultimo, qsizetype quantos)
{
    QList<MarcaMes> saida;
    // A first month outside 1 to 12 is refused because the stepping below wraps to January only on
    // exactly 12.
    if (ultimo < primeiro || primeiro.mes < 1 || primeiro.mes > 12)
        return saida;
    const int passo = EscalaGrafico::passoMeses(quantos);
    const bool comAno = quantos > 13;
    Rentabilidade::ChaveMes c = primeiro;
    // The cap counts labels, not months, and bounds the work when a stray year makes the range
    // huge.
    while (c <= ultimo && saida.size() < 2000) {
        // The test looks at the calendar month, not at the distance from `primeiro`: with a step
        // of 2 an axis that starts in February gets its first label in March.
        if ((c.mes - 1) % passo == 0) {
            const QDate dia(int(c.ano), int(c.mes), 1);
            saida.append({ c,
                EscalaGrafico::rotuloData(
                    dia, comAno ? EscalaGrafico::RotuloData::mesAno : EscalaGrafico::RotuloData::mes) });
        }
        c = c.mes == 12 ? Rentabilidade::ChaveMes { c.ano + 1, 1 } : Rentabilidade::ChaveMes { c.ano, c.mes + 1 };
    }
    return saida;
}

std::optional<qsizetype> maisProximo(const QList<qint64>& instantes, qint64 alvo)
{
    std::optional<qsizetype> melhor;
    qint64 distancia = 0;
    for (qsizetype i = 0; i < instantes.size(); ++i) {
        // The smaller is taken from the larger, so `d` is never negative. The strict comparison
        // below leaves a tie with the earlier index: for instants 0 and 10 and a target of 5 the
        // answer is 0.
        const qint64 d = instantes.at(i) > alvo ? instantes.at(i) - alvo : alvo - instantes.at(i);
        if (!melhor || d < distancia) {
            melhor = i;
            distancia = d;
        }
    }
    return melhor;
}

} // namespace GeometriaGrafico

namespace {

// A month's place on the time axis: its first day, in seconds since 1970 at
// midnight UTC. The axis needs the spacing of the months, not São Paulo's
// instant, and reading the zone for each point of a long series costs more
// than the rest of the chart.
qint64 segundosDoMes(const Rentabilidade::ChaveMes& c)
{
    // Months are counted from year 0 and split again, so a month number outside 1 to 12 rolls into
    // the neighbouring year: month 13 of 2024 lands on January 2025. The -11 makes the division
    // round down for negative counts, where C++ would round toward zero.
    const qint64 indice = c.ano * 12 + (c.mes - 1);
    const int ano = int(indice >= 0 ? indice / 12 : (indice - 11) / 12);
    const int mes = int(indice - qint64(ano) * 12) + 1;
    const QDate dia(ano, mes, 1);
    // 2440588 is the Julian day of 1 January 1970, so that month gives 0 and February 1970 gives
    // 31 * 86400 = 2678400. A date Qt rejects falls back to 0.
    return dia.isValid() ? (dia.toJulianDay() - 2440588) * 86400 : 0;
}

// The last pictures of charts drawn, by everything they are drawn from: a
// page built anew (every page switch) finds its charts already drawn.
struct ImagemGrafico {
    QByteArray chave;
    QPixmap imagem;
};

// One list for every chart, newest first. `paintEvent` adds to the front and drops from the back
// beyond six; a hit does not move its entry forward.
QList<ImagemGrafico>& imagensGrafico()
{
    static QList<ImagemGrafico> imagens; // UI thread only
    return imagens;
}

constexpr double folgaTopo = 4;
constexpr double espacoRotuloValor = 8;
constexpr double espacoRotuloMes = 4;
constexpr double diametroPonto = 10.7; // a symbol area of 90 square points
constexpr double balaoLados = 8;
constexpr double balaoTopo = 5;
constexpr double balaoEntreLinhas = 2;
constexpr double balaoRaio = 6;
constexpr double balaoSombra = 3;

QFont fonteEixo()
{
    return Tipo::legenda();
}

// A width of 0 keeps the pen solid, because the dash lengths are divided by it. With a width of 2,
// dashes of 4 and 6 points become 2 and 3.
QPen canetaCurva(const CurvaMeses& c, const QBrush& pincel)
{
    QPen caneta(pincel, c.largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!c.traco.isEmpty() && c.largura > 0) {
        // Qt measures dashes in pen widths.
        QList<qreal> padrao;
        for (double t : c.traco)
            padrao.append(std::max(0.0, t) / c.largura);
        // Qt wants dash and gap in pairs, so an odd list repeats its last length: 4, 2, 1 becomes
        // 4, 2, 1, 1.
        if (padrao.size() % 2 == 1)
            padrao.append(padrao.last());
        caneta.setDashPattern(padrao);
    }
    return caneta;
}

} // namespace

GraficoMeses::GraficoMeses(Opcoes opcoes, QWidget* pai) : QWidget(pai), m_opcoes(std::move(opcoes))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The still picture has a transparent ground, so Qt must go on painting what lies behind the
    // widget first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    Acessivel::definirPapel(this, QAccessible::Chart);
    if (m_opcoes.interativo) {
        // Without tracking, Qt sends move events only while a button is held, and hovering would
        // show nothing.
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }
}

void GraficoMeses::definir(QList<CurvaMeses> curvas, QList<Rentabilidade::ChaveMes> meses, qsizetype quantos)
{
    m_curvas = std::move(curvas);
    m_meses = std::move(meses);
    m_quantos = quantos;
    // Rebuilt in the order of `m_meses`, because `mesEm` searches this list and hands its index
    // back as an index into the months.
    m_instantes.clear();
    for (const auto& c : std::as_const(m_meses))
        m_instantes.append(segundosDoMes(c));
    // The old index may name another month in the new list, or none; the balloon stays away until
    // the pointer moves or presses again.
    m_sobre.reset();
    m_sujo = true;
    preparar();
    update();
}

void GraficoMeses::definirSelecionado(std::optional<Rentabilidade::ChaveMes> mes)
{
    if (mes == m_selecionado)
        return;
    m_selecionado = mes;
    // The selection is part of the still picture but not of the scales or the layout, so the
    // picture is redrawn without another `preparar`.
    m_sujo = true;
    update();
}

// Places an instant in proportion to its share of `m_tempo`. When first and last month are the
// same there is no length to divide by, and the month sits in the middle.
double GraficoMeses::xDe(qint64 segundos) const
{
    const double largura = double(m_tempo.second - m_tempo.first);
    if (largura <= 0)
        return m_plot.center().x();
    return m_plot.left() + double(segundos - m_tempo.first) / largura * m_plot.width();
}

// Subtracts from the bottom because y grows downwards: in a range of 0 to 10 on a plot from 4 to
// 104, the value 2.5 lands at 104 - 25 = 79. Values that are not finite go to the middle, so no
// NaN reaches the painter.
double GraficoMeses::yDe(double valor) const
{
    const double altura = m_dominio.second - m_dominio.first;
    if (!(altura > 0) || !std::isfinite(valor))
        return m_plot.center().y();
    return m_plot.bottom() - (valor - m_dominio.first) / altura * m_plot.height();
}

double GraficoMeses::x(const Rentabilidade::ChaveMes& chave) const
{
    return xDe(segundosDoMes(chave));
}

// Undoes `xDe` and takes the nearest month, both edges of the plot included. Only the months given
// to `definir` are targets, even where a curve reaches further. With a single month, any position
// in the plot finds it.
std::optional<qsizetype> GraficoMeses::mesEm(double posicao) const
{
    if (m_instantes.isEmpty() || posicao < m_plot.left() || posicao > m_plot.right())
        return std::nullopt;
    const double largura = m_plot.width();
    const double fracao = largura > 0 ? (posicao - m_plot.left()) / largura : 0;
    const double t = double(m_tempo.first) + fracao * double(m_tempo.second - m_tempo.first);
    return GeometriaGrafico::maisProximo(m_instantes, qint64(std::llround(t)));
}

// Computes all that depends on data and size, in an order that matters: the range gives the marks,
// the marks' texts give the width of the label column, and that width gives the plot. Whoever
// changes the curves, the months or the size has to call it before the next paint.
void GraficoMeses::preparar()
{
    // The value scale.
    QList<double> valores;
    for (const CurvaMeses& c : std::as_const(m_curvas))
        for (const Rentabilidade::Ponto& p : c.pontos)
            valores.append(p.valor);
    if (m_opcoes.escala == Escala::espalhada) {
        m_dominio = GeometriaGrafico::dominioEspalhado(valores);
        m_marcasValor = EscalaGrafico::marcas(m_dominio.first, m_dominio.second, m_opcoes.marcasValor);
    } else {
        m_dominio = GeometriaGrafico::dominioComZero(valores, m_opcoes.marcasValor);
        m_marcasValor = EscalaGrafico::marcas(m_dominio.first, m_dominio.second, m_opcoes.marcasValor);
    }

    // The time axis: every month of the curves and of the axis.
    std::optional<Rentabilidade::ChaveMes> primeiro;
    std::optional<Rentabilidade::ChaveMes> ultimo;
    const auto incluir = [&](const Rentabilidade::ChaveMes& c) {
        if (!primeiro || c < *primeiro)
            primeiro = c;
        if (!ultimo || *ultimo < c)
            ultimo = c;
    };
    for (const CurvaMeses& c : std::as_const(m_curvas))
        for (const Rentabilidade::Ponto& p : c.pontos)
            incluir(p.chave);
    for (const auto& c : std::as_const(m_meses))
        incluir(c);
    // `primeiro` and `ultimo` are set together by `incluir`, so testing one is enough before
    // reading both.
    if (primeiro) {
        m_tempo = { segundosDoMes(*primeiro), segundosDoMes(*ultimo) };
        m_marcasMes = GeometriaGrafico::marcasMeses(*primeiro, *ultimo, m_quantos);
    } else {
        m_tempo = { 0, 1 };
        m_marcasMes.clear();
    }

    // Room for the labels: values on the trailing side, months underneath.
    const QFontMetricsF fm(fonteEixo());
    double larguraValores = 0;
    if (m_opcoes.rotuloValor)
        for (double v : std::as_const(m_marcasValor))
            larguraValores = std::max(larguraValores, fm.horizontalAdvance(m_opcoes.rotuloValor(v)));
    const double direita = larguraValores > 0 ? larguraValores + espacoRotuloValor : 0;
    const double baixo = fm.height() + espacoRotuloMes;
    // The lower bounds of 0 keep the rectangle from turning inside out while the widget is smaller
    // than its labels.
    m_plot = QRectF(0, folgaTopo, std::max(0.0, width() - direita), std::max(0.0, height() - baixo - folgaTopo));
    m_sujo = true;
}

// Paints the cached part in logical points, from the prepared fields, the options and the palette.
// Whatever it comes to read must also enter `chaveImagem`, or a stale picture could be reused.
void GraficoMeses::desenharFixo(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(fonteEixo());
    const QColor secundaria = PrimeiroPlano::secundario(*this);

    // Grid and value labels.
    p.setFont(fonteEixo());
    for (double v : m_marcasValor) {
        // The half point sets a line one wide on the middle of a pixel row, so antialiasing does
        // not smear it over two: 50.3 becomes 50.5 and covers 50 to 51.
        const double y = std::round(yDe(v)) + 0.5;
        p.setPen(QPen(m_opcoes.grade.em(*this), 1));
        p.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
        if (!m_opcoes.rotuloValor || !std::isfinite(v))
            continue;
        const QString texto = m_opcoes.rotuloValor(v);
        // Labels of the outermost marks are pushed back inside the widget instead of being cut off
        // at its edge.
        const double topo = std::clamp(y - fm.height() / 2, 0.0, std::max(0.0, height() - fm.height()));
        p.setPen(secundaria);
        p.drawText(QRectF(m_plot.right() + espacoRotuloValor, topo, width(), fm.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    }
    if (m_opcoes.regraZero) {
        const double y = std::round(yDe(0)) + 0.5;
        p.setPen(QPen(CarteiraTheme::divisor().em(*this), 1));
        p.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
    }

    // Month labels, each centred on its month and kept clear of the last one.
    p.setPen(secundaria);
    double fimAnterior = -std::numeric_limits<double>::infinity();
    const double topoMeses = m_plot.bottom() + espacoRotuloMes;
    for (const GeometriaGrafico::MarcaMes& m : m_marcasMes) {
        const double w = fm.horizontalAdvance(m.rotulo);
        const double esquerda = std::clamp(x(m.chave) - w / 2, 0.0, std::max(0.0, m_plot.right() - w));
        // A label needs 6 points of air: if the last one ended at 40, one starting at 45 is
        // dropped and one at 46 is drawn. Minus infinity at the start lets the first label
        // through.
        if (esquerda < fimAnterior + 6)
            continue;
        p.drawText(QRectF(esquerda, topoMeses, w + 1, fm.height()), Qt::AlignLeft | Qt::TextSingleLine, m.rotulo);
        fimAnterior = esquerda + w;
    }

    // Curves, the veil first.
    p.save();
    // The few points beyond the plot leave room for the stroke's own width where a curve touches
    // an edge.
    p.setClipRect(m_plot.adjusted(-4, -folgaTopo, 4, 4));
    for (const CurvaMeses& c : m_curvas) {
        if (c.pontos.isEmpty())
            continue;
        QList<QPointF> pontos;
        pontos.reserve(c.pontos.size());
        for (const Rentabilidade::Ponto& ponto : c.pontos)
            pontos.append(QPointF(x(ponto.chave), yDe(ponto.valor)));
        const QPainterPath curva = CurvaMonotona::linha(pontos);
        // The veil is the curve closed along the foot of the plot, so it needs at least two points
        // to enclose an area. Its gradient spans the whole plot, which gives equal heights equal
        // shades under every part of the curve.
        if (!c.veu.isEmpty() && pontos.size() > 1) {
            QPainterPath area = curva;
            area.lineTo(pontos.last().x(), m_plot.bottom());
            area.lineTo(pontos.first().x(), m_plot.bottom());
            area.closeSubpath();
            QLinearGradient veu(0, m_plot.top(), 0, m_plot.bottom());
            veu.setStops(c.veu);
            p.fillPath(area, veu);
        }
        QBrush pincel;
        if (c.cor) {
            pincel = c.cor->em(*this);
        } else {
            QLinearGradient g(m_plot.left(), 0, m_plot.right(), 0);
            g.setStops(c.gradiente);
            pincel = g;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(canetaCurva(c, pincel));
        // One point has no line to stroke; `drawPoint` with the round cap leaves a dot as wide as
        // the pen.
        if (pontos.size() == 1)
            p.drawPoint(pontos.first());
        else
            p.drawPath(curva);
    }
    // The clip has to end here: the selected point's radius of 5.35 is more than the 4 points the
    // clip allows at the sides.
    p.restore();

    // The selected month: its rule and its point on the first curve.
    if (m_selecionado && !m_curvas.isEmpty()) {
        const double xs = x(*m_selecionado);
        p.setPen(QPen(m_opcoes.marcador.em(*this), 2));
        p.drawLine(QPointF(xs, m_plot.top()), QPointF(xs, m_plot.bottom()));
        for (const Rentabilidade::Ponto& ponto : m_curvas.first().pontos)
            if (ponto.chave == *m_selecionado) {
                p.setPen(Qt::NoPen);
                p.setBrush(m_opcoes.ponto);
                p.drawEllipse(QPointF(xs, yDe(ponto.valor)), diametroPonto / 2, diametroPonto / 2);
                break;
            }
    }
}

QSizeF GraficoMeses::tamanhoBalao(const QList<LinhaBalao>& linhas) const
{
    double largura = 0;
    double altura = 0;
    for (const LinhaBalao& l : linhas) {
        const QFontMetricsF fm(l.fonte);
        largura = std::max(largura, fm.horizontalAdvance(l.texto));
        altura += fm.height();
    }
    if (!linhas.isEmpty())
        altura += balaoEntreLinhas * double(linhas.size() - 1);
    return { std::ceil(largura) + 2 * balaoLados, std::ceil(altura) + 2 * balaoTopo };
}

QRectF GraficoMeses::retanguloBalao() const
{
    if (!m_sobre || !m_balao || *m_sobre >= m_meses.size())
        return {};
    // Asks the callback for its lines again, so it runs twice in a paint with a balloon and has to
    // give the same lines both times.
    const QSizeF t = tamanhoBalao(m_balao(*m_sobre));
    // At the top of the chart, over its month, moved sideways to stay in
    // the chart with its shadow.
    const double esquerda
        = DicaGrafico::esquerdaBalao(x(m_meses.at(*m_sobre)), t.width(), balaoSombra, width() - balaoSombra);
    return QRectF(QPointF(esquerda, balaoSombra), t);
}

QRectF GraficoMeses::quadroBalao() const
{
    const QRectF r = retanguloBalao();
    // The shadow: three rings around it, one point down.
    return r.isEmpty() ? r : r.adjusted(-balaoSombra, -balaoSombra + 1, balaoSombra, balaoSombra + 1);
}

// Equal bytes mean that another chart's picture may be shown here, hence resolved colours and
// finished label texts rather than the options behind them.
QByteArray GraficoMeses::chaveImagem(qreal razao) const
{
    QByteArray chave;
    QDataStream d(&chave, QIODevice::WriteOnly);
    d << size() << razao << m_dominio.first << m_dominio.second << qint64(m_tempo.first) << qint64(m_tempo.second);
    d << m_opcoes.grade.em(*this).rgba() << m_opcoes.marcador.em(*this).rgba() << m_opcoes.ponto.rgba()
      << PrimeiroPlano::secundario(*this).rgba() << CarteiraTheme::divisor().em(*this).rgba() << m_opcoes.regraZero;
    d << bool(m_selecionado) << (m_selecionado ? m_selecionado->ano : 0) << (m_selecionado ? m_selecionado->mes : 0);
    for (double v : m_marcasValor)
        d << v << (m_opcoes.rotuloValor ? m_opcoes.rotuloValor(v) : QString());
    for (const auto& m : m_marcasMes)
        d << m.chave.ano << m.chave.mes << m.rotulo;
    for (const CurvaMeses& c : m_curvas) {
        d << c.id << (c.cor ? c.cor->em(*this).rgba() : 0u) << c.largura << c.traco << qint64(c.pontos.size());
        // A gradient stop holds its position first and its colour second, so `cor` is the position
        // here and `parada` the colour.
        for (const auto& [cor, parada] : std::as_const(c.gradiente))
            d << cor << parada.rgba();
        for (const auto& [cor, parada] : std::as_const(c.veu))
            d << cor << parada.rgba();
        for (const Rentabilidade::Ponto& p : c.pontos)
            d << p.chave.ano << p.chave.mes << p.valor;
    }
    return chave;
}

void GraficoMeses::paintEvent(QPaintEvent*)
{
    const qreal razao = devicePixelRatioF();
    // The pixmap's size is in device pixels: 300 by 100 at a ratio of 1.5 is 450 by 150. Moving to
    // a screen with another ratio therefore redraws it too.
    if (m_sujo || m_fixo.size() != size() * razao) {
        const QByteArray chave = chaveImagem(razao);
        QList<ImagemGrafico>& imagens = imagensGrafico();
        const auto feita = std::find_if(
            imagens.cbegin(), imagens.cend(), [&](const ImagemGrafico& i) { return i.chave == chave; });
        if (feita != imagens.cend()) {
            m_fixo = feita->imagem;
        } else {
            m_fixo = QPixmap(size() * razao);
            // Set before the painter opens, so that `desenharFixo` can work in logical points. The
            // fill is needed as well, since a new pixmap's contents are undefined.
            m_fixo.setDevicePixelRatio(razao);
            m_fixo.fill(Qt::transparent);
            QPainter fixo(&m_fixo);
            desenharFixo(fixo);
            imagens.prepend({ chave, m_fixo });
            while (imagens.size() > 6)
                imagens.removeLast();
        }
        m_sujo = false;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_fixo);
    if (!m_sobre || *m_sobre >= m_meses.size())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const double xs = x(m_meses.at(*m_sobre));
    p.setPen(QPen(m_opcoes.marcador.em(*this), 1));
    p.drawLine(QPointF(xs, m_plot.top()), QPointF(xs, m_plot.bottom()));
    if (!m_balao)
        return;
    const QList<LinhaBalao> linhas = m_balao(*m_sobre);
    const QRectF caixa = retanguloBalao();
    // A soft shadow one point down.
    QColor sombra = CarteiraTheme::sombraPalco().em(*this);
    p.setPen(Qt::NoPen);
    // The three shapes overlap, so the shadow is darkest at the box, where three layers of about
    // 0.067 add up, and faintest in the outermost ring, where there is one.
    for (int i = 3; i >= 1; --i) {
        sombra.setAlphaF(0.2f / 3.0f);
        p.setBrush(sombra);
        p.drawRoundedRect(caixa.translated(0, 1).adjusted(-i, -i, i, i), balaoRaio + i, balaoRaio + i);
    }
    p.setBrush(CarteiraTheme::cartaoInterno().em(*this));
    p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 1));
    p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), balaoRaio, balaoRaio);
    double y = caixa.top() + balaoTopo;
    for (const LinhaBalao& l : linhas) {
        const QFontMetricsF fm(l.fonte);
        p.setFont(l.fonte);
        p.setPen(l.cor ? l.cor->em(*this) : PrimeiroPlano::secundario(*this));
        p.drawText(QRectF(caixa.left() + balaoLados, y, caixa.width() - 2 * balaoLados + 1, fm.height()),
            Qt::AlignLeft | Qt::TextSingleLine, l.texto);
        y += fm.height() + balaoEntreLinhas;
    }
}

// The plot depends on the width and height; Qt repaints after a resize by itself.
void GraficoMeses::resizeEvent(QResizeEvent*)
{
    preparar();
}

// Colours are resolved while drawing, so a new palette needs a new picture but no new layout.
void GraficoMeses::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange || evento->type() == QEvent::StyleChange) {
        m_sujo = true;
        update();
    }
    QWidget::changeEvent(evento);
}

// Does nothing while the pointer stays within the same month, which spares a repaint for each
// small move.
void GraficoMeses::definirSobre(std::optional<qsizetype> indice)
{
    if (indice == m_sobre)
        return;
    m_sobre = indice;
    // One tip at a time: the month's balloon replaces the help tag.
    if (m_sobre && m_balao)
        DicaGrafico::balaoApareceu();
    update();
}

bool GraficoMeses::event(QEvent* evento)
{
    // The help tag shows only where no month's balloon does.
    if (m_opcoes.interativo && m_balao
        && DicaGrafico::conterAjuda(evento, [this](QPoint ponto) { return mesEm(ponto.x()).has_value(); }))
        return true;
    return QWidget::event(evento);
}

void GraficoMeses::mouseMoveEvent(QMouseEvent* evento)
{
    if (m_opcoes.interativo)
        definirSobre(mesEm(evento->position().x()));
    QWidget::mouseMoveEvent(evento);
}

void GraficoMeses::leaveEvent(QEvent* evento)
{
    definirSobre(std::nullopt);
    QWidget::leaveEvent(evento);
}

void GraficoMeses::mousePressEvent(QMouseEvent* evento)
{
    // A click without a move first still aims at the month under it.
    if (m_opcoes.interativo)
        definirSobre(mesEm(evento->position().x()));
    QWidget::mousePressEvent(evento);
}

void GraficoMeses::mouseReleaseEvent(QMouseEvent* evento)
{
    // Letting go outside the widget cancels the click, and so does dragging beyond the plot's
    // sides, since the moves on the way clear `m_sobre`.
    if (m_opcoes.interativo && evento->button() == Qt::LeftButton && m_sobre && rect().contains(evento->pos()))
        Q_EMIT mesClicado(*m_sobre);
    QWidget::mouseReleaseEvent(evento);
}
