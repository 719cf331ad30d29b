/*
 * Charts dividends per month as stacked bars of paid, announced and estimated amounts, under a
 * header with legend and period picker. BarrasProventos builds the bars from the store and the
 * stored period and hands them to GraficoProventos, which works out scale, geometry and texts
 * ahead of painting. Mouse and arrow keys set one shared index, and the signal of its change moves
 * the balloon. The selected month lives in NavegacaoJanela, not in the chart, so a new selection
 * needs just a repaint.
 */
#include "Proventos/BarrasProventos.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/DicaGrafico.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Componentes/SeletorSegmentado.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Proventos/ApoioProventos.h"
#include "Proventos/CoresProventos.h"
#include "Componentes/TextoLinhas.h"
#include "Proventos/TextoEncolhivel.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace GeometriaBarras {

// Rounds the axis up to a whole number of tidy steps, so the tallest bar fits under the top mark.
// For 700 the raw step is 233.3, the power 100 and the step 250; three intervals give the marks 0,
// 250, 500 and 750.
Escala escala(double maximo)
{
    Escala e;
    // The logarithm below needs a positive, finite number. Without one there is a lone zero mark
    // and topo stays as Escala sets it.
    if (!std::isfinite(maximo) || maximo <= 0) {
        e.marcas = { 0 };
        return e;
    }
    // About three intervals of 1, 2, 2.5 or 5 times a power of ten.
    const double bruto = maximo / 3;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // Stands when the raw step exceeds five powers: for 1800 it is 600, so the step becomes 1000
    // and the axis ends at 2000.
    double passo = 10 * potencia;
    // The candidates ascend, so the first that covers the raw step is the smallest. The tolerance
    // keeps a rounding error from pushing an exact fit to the next one.
    for (double c : { 1.0, 2.0, 2.5, 5.0 })
        if (bruto <= c * potencia * (1 + 1e-9)) {
            passo = c * potencia;
            break;
        }
    // Without the subtraction, rounding could give an exact multiple an extra, empty interval: 100
    // with a step of 50 has to give two.
    const int intervalos = std::max(1, int(std::ceil(maximo / passo - 1e-9)));
    e.topo = intervalos * passo;
    for (int i = 0; i <= intervalos; ++i)
        e.marcas.append(i * passo);
    return e;
}

// Lays the plot out in widget coordinates, y growing downwards, with an equal slot of g.passo for
// each bar. Pieces are appended bar by bar, bottom to top, and carry their bar's index because a
// bar has two or three of them.
Geometria calcular(const QList<ProventosCalc::Barra>& barras, const QSizeF& tamanho, const Margens& margens,
    const Escala& escala, const QDateTime& mesAtual, bool comHoje)
{
    Geometria g;
    g.area = QRectF(0, margens.cima, std::max(0.0, tamanho.width() - margens.direita),
        std::max(0.0, tamanho.height() - margens.cima - margens.baixo));
    const qsizetype n = barras.size();
    // A scale with no height would divide by zero; 1 leaves its zero mark on the baseline.
    const double topo = escala.topo > 0 ? escala.topo : 1;
    for (double v : escala.marcas)
        g.linhas.append({ v, g.area.bottom() - v / topo * g.area.height() });
    if (n == 0)
        return g;
    g.passo = g.area.width() / double(n);
    // A bar takes 62% of its slot, at most 48 points, and at least one point unless the slot is
    // thinner still: slots of 50, 100 and 1.2 give 31, 48 and 1.
    const double largura = std::max(std::min(g.passo * 0.62, 48.0), std::min(g.passo, 1.0));
    // Negative and non-finite amounts take no height, so they cannot shift the pieces stacked
    // after them.
    const auto altura = [&](double v) { return std::isfinite(v) && v > 0 ? v / topo * g.area.height() : 0.0; };
    g.pecas.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) {
        const ProventosCalc::Barra& b = barras.at(i);
        const double x = g.area.left() + i * g.passo + (g.passo - largura) / 2;
        double base = g.area.bottom();
        // Each call moves base up to where the next piece starts, so the calls have to follow the
        // stacking order. With a top of 750 over 150 points, 500 paid and 100 announced take 100
        // and 20 points. Paid and announced pieces are added even when flat; painting skips those.
        const auto empilhar = [&](Parte parte, double valor, bool arredondada) {
            const double h = altura(valor);
            g.pecas.append({ int(i), parte, QRectF(x, base - h, largura, h), arredondada });
            base -= h;
        };
        // Only the top piece is rounded.
        empilhar(Parte::pago, b.pago, !(b.aReceber > 0) && !(b.estimado > 0));
        empilhar(Parte::anunciado, b.aReceber, !(b.estimado > 0));
        if (b.estimado > 0)
            empilhar(Parte::estimado, b.estimado, true);
        // The rule goes on the right edge of the current month's slot, between it and the next
        // month. If no bar is the current month, xHoje stays unset and nothing is drawn.
        if (comHoje && b.mes == mesAtual)
            g.xHoje = g.area.left() + (i + 1) * g.passo;
    }
    return g;
}

int passoRotulos(qsizetype barras)
{
    if (barras < 9)
        return 1;
    if (barras <= 14)
        return 2;
    return 3;
}

// Chooses the bar each label starts at and the months it spans. Twelve bars give the starts 0, 2,
// 4, 6, 8 and 10 if the texts fit; thirteen add a label for the single month at 12. paintEvent
// repeats the formula for the centre, so the two have to change together.
QList<Rotulo> rotulos(qsizetype barras, double passo, double larguraRotulo)
{
    QList<Rotulo> r;
    const int k = passoRotulos(barras);
    double fimAnterior = -1e300;
    for (qsizetype i = 0; i < barras; i += k) {
        const int meses = int(std::min<qsizetype>(k, barras - i));
        const double centro = (i + meses / 2.0) * passo;
        // An overlapping label is dropped whole. fimAnterior, which includes a 4-point gap, then
        // keeps its value, so the next candidate is measured against the last label kept.
        if (centro - larguraRotulo / 2 < fimAnterior)
            continue;
        r.append({ int(i), meses });
        fimAnterior = centro + larguraRotulo / 2 + 4;
    }
    return r;
}

double opacidade(Parte parte, bool esmaecida)
{
    if (!esmaecida)
        return 1;
    switch (parte) {
    case Parte::pago:
        return 0.35;
    case Parte::anunciado:
        return 0.4;
    case Parte::estimado:
        return 0.5;
    }
    return 1;
}

// The left edge belongs to the area, the right one does not. With slots of 50 from 0, x 120 gives
// 2.4 and so bar 2; the clamp catches a quotient that rounds up to n. Testing !(passo > 0) also
// turns away NaN.
std::optional<int> barraEm(const QRectF& area, double passo, int n, double x)
{
    if (n <= 0 || !(passo > 0) || x < area.left() || x >= area.right())
        return std::nullopt;
    return std::clamp(int((x - area.left()) / passo), 0, n - 1);
}

// The bottom corners stay square, so a piece sits flush on the baseline or on the piece below it.
QPainterPath forma(const QRectF& r, bool arredondada)
{
    QPainterPath p;
    if (r.isEmpty())
        return p;
    // Limiting the radius to half the width keeps the two arcs from crossing, and limiting it to
    // the height keeps them inside the piece: one 2 points high gets a radius of at most 2.
    const double raio = arredondada ? std::min({ 3.0, r.width() / 2, r.height() }) : 0;
    if (raio <= 0) {
        p.addRect(r);
        return p;
    }
    p.moveTo(r.bottomLeft());
    p.lineTo(r.left(), r.top() + raio);
    // Qt counts angles counter-clockwise from three o'clock, so starting at 180 and sweeping -90
    // goes from the left side to the top. The second arc goes on from 90 to the right side.
    p.arcTo(QRectF(r.left(), r.top(), 2 * raio, 2 * raio), 180, -90);
    p.lineTo(r.right() - raio, r.top());
    p.arcTo(QRectF(r.right() - 2 * raio, r.top(), 2 * raio, 2 * raio), 90, -90);
    p.lineTo(r.bottomRight());
    p.closeSubpath();
    return p;
}

} // namespace GeometriaBarras

namespace {

using GeometriaBarras::Parte;

QColor corDaParte(Parte parte)
{
    switch (parte) {
    case Parte::pago:
        return CoresProventos::recebido();
    case Parte::anunciado:
        return CoresProventos::anunciado();
    case Parte::estimado:
        return CoresProventos::estimado();
    }
    return CoresProventos::recebido();
}

// The chart for assistive technology: its name and, as its value, the
// spoken summary of the bars.
class GraficoProventosAcessivel final : public QAccessibleWidget {
public:
    explicit GraficoProventosAcessivel(GraficoProventos* g) : QAccessibleWidget(g, QAccessible::Chart) { }
    // The summary is fetched from the chart when asked for, so it follows the latest bars. Other
    // kinds of text, the name among them, come from the base class.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<GraficoProventos*>(widget())->valorAcessivel();
        return QAccessibleWidget::text(t);
    }
};

// Qt offers objects to the installed factories by class name, and null passes the object on to the
// next one. Renaming the chart class means changing the text compared here.
QAccessibleInterface* fabricaGraficoProventos(const QString& classe, QObject* objeto)
{
    if (classe == u"GraficoProventos")
        if (auto* g = qobject_cast<GraficoProventos*>(objeto))
            return new GraficoProventosAcessivel(g);
    return nullptr;
}

// A legend entry: a 9-point swatch and its label, 5 points apart.
class ItemLegendaProventos final : public QWidget {
public:
    ItemLegendaProventos(const QColor& cor, const QString& texto, QWidget* pai)
        : QWidget(pai), m_cor(cor), m_texto(texto, Tipo::rotulo())
    {
        Acessivel::ocultar(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The 5-point gap counts just when there is a label. paintEvent draws the text at 14,
        // which is this 9 plus 5.
        return { int(std::ceil(9 + (m_texto.texto().isEmpty() ? 0 : 5 + m_texto.larguraNatural()))),
            int(std::ceil(std::max(9.0, m_texto.altura()))) };
    }
    const QString& texto() const { return m_texto.texto(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_cor);
        p.drawRoundedRect(QRectF(0, (height() - 9) / 2.0, 9, 9), 2, 2);
        if (!m_texto.texto().isEmpty())
            m_texto.desenhar(p, QPointF(14, (height() - m_texto.altura()) / 2), PrimeiroPlano::secundario(*this));
    }

private:
    QColor m_cor;
    TextoLinha m_texto;
};

// The balloon of the month under the pointer: the month, then its amounts.
class BalaoProventos final : public QWidget {
public:
    static constexpr double sombra = 4; // room for the shadow around the bubble

    explicit BalaoProventos(QWidget* pai) : QWidget(pai)
    {
        // The balloon can lie over the bars, so mouse events have to pass through it. Otherwise it
        // would take the pointer from the chart, whose leave event would hide it again.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Acessivel::ocultar(this);
        hide();
    }

    // Builds the texts and sizes the widget to them, so it has to run before bolha() is used for
    // placing. The month comes first, in the secondary colour; a strong amount is semibold and
    // primary.
    void definir(const QString& mes, const QList<BarrasProventos::LinhaBalao>& linhas)
    {
        m_linhas.clear();
        m_linhas.append({ TextoLinha(mes, Tipo::legenda()), false, true });
        for (const auto& l : linhas)
            m_linhas.append({ TextoLinha(l.texto, l.forte ? Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold)
                                                           : Tipo::legenda()),
                l.forte, !l.forte });
        double w = 0;
        double h = 0;
        for (const auto& l : m_linhas) {
            w = std::max(w, l.texto.larguraNatural());
            h += l.texto.altura();
        }
        h += (m_linhas.size() - 1) * 1.0;
        m_bolha = QSizeF(w + 14, h + 8);
        resize(int(std::ceil(m_bolha.width() + 2 * sombra)), int(std::ceil(m_bolha.height() + 2 * sombra)));
        update();
    }
    QSizeF bolha() const { return m_bolha; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(sombra, sombra, m_bolha.width(), m_bolha.height());
        // A soft shadow, black at 0x26 in all, one point down.
        p.setPen(Qt::NoPen);
        // The layers overlap, so the shadow is darkest beside the bubble and fades outwards. The
        // largest grows by 3 and lies 1 lower, reaching 4 points below the bubble; that uses up
        // sombra, so a wider shadow needs a larger one.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 0x26 / 3));
            p.drawRoundedRect(r.translated(0, 1).adjusted(-i, -i + 1, i, i), 6 + i, 6 + i);
        }
        p.setBrush(CarteiraTheme::cartao().em(*this));
        p.drawRoundedRect(r, 6, 6);
        double y = r.top() + 4;
        for (const auto& l : m_linhas) {
            l.texto.desenhar(
                p, QPointF(r.left() + 7, y), l.secundaria ? PrimeiroPlano::secundario(*this) : PrimeiroPlano::primario(*this));
            y += l.texto.altura() + 1;
        }
    }

private:
    struct Linha {
        TextoLinha texto;
        bool forte;
        bool secundaria;
    };
    QList<Linha> m_linhas;
    QSizeF m_bolha;
};

// The header row: the titles, the legend and the period picker on one line
// when they fit (the titles keep at least 160 points), else the legend on a
// second line under the titles and the picker.
class CabecalhoBarrasProventos final : public QWidget {
public:
    // There is no layout here: the class measures its children by their hints and places them
    // itself, so heightForWidth and posicionar have to use the same gaps.
    explicit CabecalhoBarrasProventos(QWidget* pai) : QWidget(pai)
    {
        QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    // Has to be called before the header is measured or resized, because the other methods use the
    // three pointers without a check.
    void definir(QWidget* titulos, QWidget* legenda, QWidget* seletor)
    {
        m_titulos = titulos;
        m_legenda = legenda;
        m_seletor = seletor;
    }

    // Adds up the titles' minimum, a gap of 12, the legend, a gap of 10 and the picker. A legend
    // of 200 and a picker of 150 switch to one line at 532.
    bool umaLinha(int largura) const
    {
        return largura >= 160 + 12 + m_legenda->sizeHint().width() + 10 + m_seletor->sizeHint().width();
    }
    // The titles' room at a width of the header, and their height there
    // (the subtitle wraps when the room is short).
    int larguraTitulos(int largura) const
    {
        const int s = m_seletor->sizeHint().width();
        if (umaLinha(largura))
            return std::max(0, largura - s - 10 - m_legenda->sizeHint().width() - 12);
        // On two lines just the picker stands beside the titles: a header 500 wide with a picker
        // of 150 leaves them 340.
        return std::max(0, largura - s - 10);
    }
    int alturaTitulos(int largura) const
    {
        const int l = larguraTitulos(largura);
        return m_titulos->hasHeightForWidth() ? m_titulos->heightForWidth(l) : m_titulos->sizeHint().height();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override
    {
        const int titulos = alturaTitulos(largura);
        const int linha = std::max({ titulos, m_legenda->sizeHint().height(), m_seletor->sizeHint().height() });
        if (umaLinha(largura) || m_legenda->isHidden())
            return linha;
        return std::max(titulos, m_seletor->sizeHint().height()) + 8 + m_legenda->sizeHint().height();
    }
    QSize sizeHint() const override
    {
        // This is the very width at which umaLinha turns true, so the preferred form is the single
        // line.
        const int w = 160 + 12 + m_legenda->sizeHint().width() + 10 + m_seletor->sizeHint().width();
        return { w, heightForWidth(w) };
    }
    QSize minimumSizeHint() const override
    {
        // The narrowest header still holds the legend on its own line, and the picker beside 100
        // points of titles. The height is 0 because the real one depends on the width and comes
        // from heightForWidth.
        return { std::max(m_legenda->sizeHint().width(), 100 + 10 + m_seletor->sizeHint().width()), 0 };
    }

protected:
    void resizeEvent(QResizeEvent*) override { posicionar(); }
    bool event(QEvent* evento) override
    {
        // A child's hint has changed, for instance through a new subtitle or a legend entry shown
        // or hidden. The outer layout has to ask for the height again, and the children are placed
        // at once because an unchanged header size brings no resize event.
        if (evento->type() == QEvent::LayoutRequest) {
            updateGeometry();
            posicionar();
        }
        return QWidget::event(evento);
    }

private:
    void posicionar()
    {
        const QSize l = m_legenda->sizeHint();
        const QSize s = m_seletor->sizeHint();
        const int w = width();
        const int t = alturaTitulos(w);
        if (umaLinha(w)) {
            const int h = height();
            m_seletor->setGeometry(w - s.width(), (h - s.height()) / 2, s.width(), s.height());
            m_legenda->setGeometry(w - s.width() - 10 - l.width(), (h - l.height()) / 2, l.width(), l.height());
            m_titulos->setGeometry(0, (h - t) / 2, larguraTitulos(w), t);
            return;
        }
        // On two lines the centring uses the first row's height, not the header's, and the legend
        // follows 8 points below, as heightForWidth counts.
        const int linha = std::max(t, s.height());
        m_seletor->setGeometry(w - s.width(), (linha - s.height()) / 2, s.width(), s.height());
        m_titulos->setGeometry(0, (linha - t) / 2, larguraTitulos(w), t);
        m_legenda->setGeometry(0, linha + 8, l.width(), l.height());
    }

    QWidget* m_titulos = nullptr;
    QWidget* m_legenda = nullptr;
    QWidget* m_seletor = nullptr;
};

} // namespace

GraficoProventos::GraficoProventos(NavegacaoJanela& navegacao, QWidget* pai) : QWidget(pai), m_navegacao(navegacao)
{
    // The static local installs the factory with the first chart and keeps later charts from
    // installing it again.
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaGraficoProventos);
        return true;
    }();
    Q_UNUSED(instalada);
    setAccessibleName(QStringLiteral("Dividends received per month"));
    setToolTip(QStringLiteral("Click a month to see its payments in the inspector"));
    // Tab gives focus and a click does not. Mouse tracking then delivers moves with no button
    // held, which hovering depends on.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Has to be set before preparar runs, which takes the height of the axis texts from it.
    m_hoje.definir(QStringLiteral("today"), Tipo::legenda());
}

QSize GraficoProventos::sizeHint() const
{
    return { 320, int(altura) };
}

QSize GraficoProventos::minimumSizeHint() const
{
    return { 120, int(altura) };
}

// Takes new bars and derives what painting needs. A hovered index past the new end is dropped
// without a signal, so the caller has to refresh the balloon afterwards, as refazer does.
void GraficoProventos::definir(const QList<ProventosCalc::Barra>& barras, const QDateTime& hoje, bool oculto)
{
    m_barras = barras;
    // Reduced to the month's start because it is compared with a bar's mes by equality.
    m_mesAtual = ProventosCalc::inicioDoMes(hoje);
    m_oculto = oculto;
    m_temEstimativa = std::any_of(
        m_barras.cbegin(), m_barras.cend(), [](const ProventosCalc::Barra& b) { return b.estimado > 0; });
    m_valorAcessivel = BarrasProventos::valorAcessivel(m_barras, oculto);
    if (m_sobre && *m_sobre >= m_barras.size())
        m_sobre.reset();
    preparar();
    update();
}

// Redone after a change of data, size or font. The order matters: the scale gives the value
// labels, their widths the right margin, the margins the area, and the slot width decides which
// month labels fit.
void GraficoProventos::preparar()
{
    double maximo = 0;
    // The scale follows the tallest stack, not the largest part: 500 paid with 200 estimated
    // counts as 700. Negative parts count as zero, as they do when the pieces are laid out.
    for (const ProventosCalc::Barra& b : std::as_const(m_barras))
        maximo = std::max(maximo, std::max(0.0, b.pago) + std::max(0.0, b.aReceber) + std::max(0.0, b.estimado));
    m_escala = GeometriaBarras::escala(maximo);

    m_textosY.clear();
    double larguraY = 0;
    for (double v : std::as_const(m_escala.marcas)) {
        m_textosY.append(TextoLinha(Formato::dinheiroCompacto(v, m_oculto), Tipo::legenda()));
        larguraY = std::max(larguraY, m_textosY.last().larguraNatural());
    }
    const double alturaTexto = m_hoje.altura();
    GeometriaBarras::Margens margens;
    // The values stand right of the plot, after the 8-point gap that paintEvent leaves. With texts
    // 14 high the bottom margin is 18 and the top one 7, or 16 when estimates bring in the "today"
    // rule.
    margens.direita = std::ceil(larguraY) + 8;
    margens.baixo = std::ceil(alturaTexto) + 4;
    // Room for the top value's label, and for "today" over the rule.
    margens.cima = std::ceil(m_temEstimativa ? alturaTexto + 2 : alturaTexto / 2);
    m_geometria = GeometriaBarras::calcular(m_barras, size(), margens, m_escala, m_mesAtual, m_temEstimativa);

    // Runs parallel to the pieces: a square one gets an empty path, so that one index serves both
    // lists in paintEvent.
    m_formas.clear();
    m_formas.reserve(m_geometria.pecas.size());
    for (const GeometriaBarras::Peca& p : std::as_const(m_geometria.pecas))
        m_formas.append(p.arredondada ? GeometriaBarras::forma(p.r, true) : QPainterPath());

    m_textosX.clear();
    // One sample text stands for the width of them all, so the choice of labels does not vary with
    // the month names shown.
    const double larguraRotulo = QFontMetricsF(Tipo::legenda()).horizontalAdvance(QStringLiteral("mmm/00"));
    for (const GeometriaBarras::Rotulo& r : GeometriaBarras::rotulos(m_barras.size(), m_geometria.passo, larguraRotulo)) {
        const QString texto = MesesPatrimonio::rotuloMes(Rentabilidade::ChaveMes::de(m_barras.at(r.barra).mes));
        m_textosX.append({ r, TextoLinha(texto, Tipo::legenda()) });
    }
}

// A context of another kind counts as no selected month, and the bars are then drawn undimmed.
std::optional<QDateTime> GraficoProventos::mesSelecionado() const
{
    const std::optional<NavegacaoJanela::Contexto> c = m_navegacao.contexto();
    if (!c)
        return std::nullopt;
    if (const auto* m = c->como<ContextoInspector::MesProventos>())
        return ProventosCalc::inicioDoMes(m->data);
    return std::nullopt;
}

void GraficoProventos::selecaoMudou()
{
    update();
}

// The widget's full height counts, so the month labels below the plot belong to their bars too.
// Over the value labels at the right there is no bar, and the help tag can show.
std::optional<int> GraficoProventos::barraEm(const QPointF& ponto) const
{
    if (ponto.y() < 0 || ponto.y() >= height())
        return std::nullopt;
    return GeometriaBarras::barraEm(m_geometria.area, m_geometria.passo, int(m_barras.size()), ponto.x());
}

// Mouse and keys both come through here. An index out of range becomes none, and an unchanged one
// returns early, so moving within a bar emits nothing. m_sobre is set before the signal because
// the receiver reads it back through sobre().
void GraficoProventos::passarSobre(std::optional<int> indice)
{
    if (indice && (*indice < 0 || *indice >= m_barras.size()))
        indice.reset();
    if (indice == m_sobre)
        return;
    m_sobre = indice;
    // One tip at a time: the month's balloon replaces the help tag.
    if (m_sobre)
        DicaGrafico::balaoApareceu();
    // With focus, the ring can surround the hovered month and has to move with it; without focus,
    // hovering changes nothing painted here.
    if (hasFocus())
        update();
    Q_EMIT sobreMudou();
}

bool GraficoProventos::event(QEvent* evento)
{
    // The help tag shows only where no month's balloon does.
    if (DicaGrafico::conterAjuda(evento, [this](QPoint ponto) { return barraEm(ponto).has_value(); }))
        return true;
    return QWidget::event(evento);
}

// Clicking the selected month again clears the selection. Both sides of the comparison are month
// starts, so the time within the month plays no part.
void GraficoProventos::clicarMes(int indice)
{
    if (indice < 0 || indice >= m_barras.size())
        return;
    const QDateTime mes = ProventosCalc::inicioDoMes(m_barras.at(indice).mes);
    if (mesSelecionado() == mes)
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(ContextoInspector::mesProventos(mes));
}

void GraficoProventos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const GeometriaBarras::Geometria& g = m_geometria;
    const QColor grade = CarteiraTheme::divisor().em(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);

    for (qsizetype i = 0; i < g.linhas.size(); ++i) {
        const double y = std::round(g.linhas.at(i).second);
        p.fillRect(QRectF(g.area.left(), y - 0.5, g.area.width(), 1), grade);
        if (i < m_textosY.size()) {
            const TextoLinha& t = m_textosY.at(i);
            t.desenhar(p, QPointF(g.area.right() + 8, y - t.altura() / 2), secundaria);
        }
    }

    const std::optional<QDateTime> selecionado = mesSelecionado();
    // The six colours are worked out once and not for each piece. The values of Parte index the
    // columns, so they have to stay within 0 to 2.
    QColor cores[2][3];
    for (Parte parte : { Parte::pago, Parte::anunciado, Parte::estimado })
        for (int esmaecida = 0; esmaecida < 2; ++esmaecida)
            cores[esmaecida][int(parte)]
                = PrimeiroPlano::comOpacidade(corDaParte(parte), GeometriaBarras::opacidade(parte, esmaecida));
    p.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < g.pecas.size(); ++i) {
        const GeometriaBarras::Peca& peca = g.pecas.at(i);
        if (peca.r.isEmpty())
            continue;
        // Months other than the selected one are dimmed. If the selected month lies outside the
        // charted period, that is the whole chart.
        const bool esmaecida = selecionado && m_barras.at(peca.barra).mes != *selecionado;
        const QColor& cor = cores[esmaecida][int(peca.parte)];
        if (peca.arredondada && !m_formas.at(i).isEmpty()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(cor);
            p.drawPath(m_formas.at(i));
            p.setRenderHint(QPainter::Antialiasing, false);
        } else {
            p.fillRect(peca.r, cor);
        }
    }

    if (g.xHoje) {
        const double x = std::round(*g.xHoje);
        p.fillRect(QRectF(x - 0.5, g.area.top(), 1, g.area.height()), grade);
        m_hoje.desenhar(p, QPointF(x - m_hoje.larguraNatural() / 2, g.area.top() - 2 - m_hoje.altura()), secundaria);
    }

    for (const auto& [r, t] : std::as_const(m_textosX)) {
        // The centre covers all the months a label stands for: starting at bar 2 over two months,
        // with slots of 50, it falls at 150. The clamp keeps the texts at the ends inside the
        // widget.
        const double centro = g.area.left() + (r.barra + r.meses / 2.0) * g.passo;
        const double x = std::clamp(centro - t.larguraNatural() / 2, 0.0, std::max(0.0, width() - t.larguraNatural()));
        t.desenhar(p, QPointF(x, g.area.bottom() + 4), secundaria);
    }

    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        // The ring marks the month that Space or Enter would click; with none, it surrounds the
        // whole plot.
        if (m_sobre)
            p.drawRoundedRect(QRectF(g.area.left() + *m_sobre * g.passo, g.area.top(), g.passo, g.area.height())
                                  .adjusted(1, 1, -1, -1),
                4, 4);
        else
            p.drawRoundedRect(g.area.adjusted(1, 1, -1, -1), 6, 6);
    }
}

void GraficoProventos::resizeEvent(QResizeEvent*)
{
    // The geometry has to be new before the signal goes out, because the balloon is placed from
    // it.
    preparar();
    // The balloon follows its month.
    if (m_sobre)
        Q_EMIT sobreMudou();
}

void GraficoProventos::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange)
        preparar();
    QWidget::changeEvent(evento);
}

void GraficoProventos::mouseMoveEvent(QMouseEvent* evento)
{
    passarSobre(barraEm(evento->position()));
}

void GraficoProventos::leaveEvent(QEvent*)
{
    passarSobre(std::nullopt);
}

void GraficoProventos::mousePressEvent(QMouseEvent* evento)
{
    // A click needs its press and release on the same bar, so pressing on bar 3 and letting go on
    // bar 4 does nothing.
    if (evento->button() == Qt::LeftButton)
        m_pressionada = barraEm(evento->position());
}

void GraficoProventos::mouseReleaseEvent(QMouseEvent* evento)
{
    const std::optional<int> i = barraEm(evento->position());
    // Cleared whichever button is released, so an old press cannot pair with a later release.
    const std::optional<int> pressionada = std::exchange(m_pressionada, std::nullopt);
    if (evento->button() == Qt::LeftButton && i && i == pressionada)
        clicarMes(*i);
}

// The arrows move the hovered month, with its balloon, and stop at either end; Space and Enter
// click it. Keys with nothing to act on go to the base class.
void GraficoProventos::keyPressEvent(QKeyEvent* evento)
{
    const int n = int(m_barras.size());
    const int passo = evento->key() == Qt::Key_Right ? 1 : evento->key() == Qt::Key_Left ? -1 : 0;
    if (passo != 0 && n > 0) {
        int atual = m_sobre.value_or(-1);
        if (atual < 0) {
            // From the selected month, else from the current month's end.
            const std::optional<QDateTime> sel = mesSelecionado();
            for (int i = 0; i < n; ++i)
                if ((sel && m_barras.at(i).mes == *sel) || (!sel && m_barras.at(i).mes == m_mesAtual))
                    atual = i;
            // One step is taken back so that the addition below lands on the starting month
            // itself: from month 11, Right gives 10 + 1 = 11. With no starting month, Right gives
            // -1 + 1 = 0 and Left n - 1, the last bar.
            if (atual < 0)
                atual = passo > 0 ? -1 : n;
            else
                atual -= passo;
        }
        passarSobre(std::clamp(atual + passo, 0, n - 1));
        return;
    }
    if ((evento->key() == Qt::Key_Space || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && m_sobre) {
        clicarMes(*m_sobre);
        return;
    }
    QWidget::keyPressEvent(evento);
}

void GraficoProventos::focusInEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusInEvent(evento);
}

void GraficoProventos::focusOutEvent(QFocusEvent* evento)
{
    // If the pointer is still over the chart, its month stays. Otherwise a month reached by
    // keyboard would keep its balloon after the focus had gone.
    if (!underMouse())
        passarSobre(std::nullopt);
    update();
    QWidget::focusOutEvent(evento);
}

QString BarrasProventos::chavePeriodo()
{
    return QStringLiteral("carteira.proventos.periodo");
}

// A missing value and one that cannot be read both give doze, so the chart has a period in either
// case.
ProventosCalc::Periodo BarrasProventos::periodo(const std::optional<QString>& bruto)
{
    if (bruto)
        if (const auto p = ProventosCalc::Periodo::deRawValue(*bruto))
            return *p;
    return ProventosCalc::Periodo::doze;
}

QString BarrasProventos::linhaJanela(
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje, bool oculto)
{
    QString texto = ProventosCalc::rotuloJanela(resumo, hoje);
    if (resumo && resumo->media_mensal)
        texto += QStringLiteral(" · average of ") + Formato::dinheiro(*resumo->media_mensal, false, oculto)
            + QStringLiteral(" a month");
    return texto;
}

QString BarrasProventos::valorAcessivel(const QList<ProventosCalc::Barra>& barras, bool oculto)
{
    double pago = 0;
    double estimado = 0;
    for (const ProventosCalc::Barra& b : barras) {
        pago += b.pago;
        estimado += b.estimado;
    }
    QString texto = QString::number(barras.size()) + QStringLiteral(" months, ") + Formato::dinheiro(pago, false, oculto)
        + QStringLiteral(" paid");
    if (estimado > 0)
        texto += QStringLiteral(", ") + Formato::dinheiro(estimado, false, oculto) + QStringLiteral(" estimated");
    return texto;
}

QString BarrasProventos::mesPorExtenso(const QDateTime& mes)
{
    // The day goes through Fuso before the month and year are read, because near midnight the time
    // zone decides which month a moment falls in.
    const QDate dia = Fuso::diaEm(mes);
    return Formato::ptBR().monthName(dia.month(), QLocale::LongFormat) + QStringLiteral(" de ")
        + QString::number(dia.year());
}

// With 500 paid and 100 announced, the paid line is strong and the other follows with a plus; 100
// announced alone becomes the strong line. A month with nothing shows its zero payment, and one
// with just an estimate gets the "≈" line alone.
QList<BarrasProventos::LinhaBalao> BarrasProventos::balao(const ProventosCalc::Barra& b, bool oculto)
{
    QList<LinhaBalao> linhas;
    if (b.pago > 0 || (b.aReceber == 0 && b.estimado == 0)) {
        linhas.append({ Formato::dinheiro(b.pago, true, oculto), true });
        if (b.aReceber > 0)
            linhas.append(
                { QStringLiteral("+ ") + Formato::dinheiro(b.aReceber, true, oculto) + QStringLiteral(" announced"),
                    false });
    } else if (b.aReceber > 0) {
        linhas.append({ Formato::dinheiro(b.aReceber, true, oculto) + QStringLiteral(" announced"), true });
    }
    if (b.estimado > 0)
        linhas.append(
            { QStringLiteral("≈ ") + Formato::dinheiro(b.estimado, true, oculto) + QStringLiteral(" estimated"), false });
    return linhas;
}

BarrasProventos::BarrasProventos(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    auto* cabecalho = new CabecalhoBarrasProventos(this);
    auto* titulos = new QWidget(cabecalho);
    auto* colunaTitulos = new QVBoxLayout(titulos);
    colunaTitulos->setContentsMargins(0, 0, 0, 0);
    colunaTitulos->setSpacing(2);
    colunaTitulos->addWidget(ApoioProventos::titulo(QStringLiteral("Month by month"), titulos));
    // The window and the monthly average: on a card too narrow for one line
    // it wraps, never hiding the average's figure.
    m_subtitulo = new TextoLinhas(QString(), Tipo::rotulo(), 0, titulos);
    m_subtitulo->setForegroundRole(QPalette::PlaceholderText);
    m_subtitulo->setObjectName(QStringLiteral("proventos.barras.janela"));
    // Ignored keeps a long subtitle from widening the titles, so it wraps in the room they have.
    // The fresh policy lacks the height-for-width flag, which has to be set for the wrapped height
    // to count.
    QSizePolicy politicaSubtitulo(QSizePolicy::Ignored, QSizePolicy::Preferred);
    politicaSubtitulo.setHeightForWidth(true);
    m_subtitulo->setSizePolicy(politicaSubtitulo);
    colunaTitulos->addWidget(m_subtitulo);

    auto* legenda = new QWidget(cabecalho);
    auto* linhaLegenda = new QHBoxLayout(legenda);
    linhaLegenda->setContentsMargins(0, 0, 0, 0);
    linhaLegenda->setSpacing(14);
    m_legenda.append(new ItemLegendaProventos(CoresProventos::recebido(), QStringLiteral("received"), legenda));
    m_legenda.append(new ItemLegendaProventos(CoresProventos::anunciado(), QStringLiteral("announced"), legenda));
    for (QWidget* w : std::as_const(m_legenda))
        linhaLegenda->addWidget(w);
    auto* estimado = new QWidget(legenda);
    auto* linhaEstimado = new QHBoxLayout(estimado);
    linhaEstimado->setContentsMargins(0, 0, 0, 0);
    linhaEstimado->setSpacing(5);
    linhaEstimado->addWidget(new ItemLegendaProventos(CoresProventos::estimado(), QString(), estimado));
    linhaEstimado->addWidget(new RotuloConceito(
        QStringLiteral("estimated (≈)"), Conceito(Conceito::estimativa), Tipo::rotulo(), navegacao, estimado));
    linhaLegenda->addWidget(estimado);
    // Has to stay last in m_legenda, since refazer shows and hides the estimated entry through
    // last().
    m_legenda.append(estimado);

    const ProventosCalc::Periodo atual = periodo(m_padroes.texto(chavePeriodo()));
    QList<SeletorSegmentado::Opcao> opcoes;
    for (ProventosCalc::Periodo p : ProventosCalc::Periodo::todos())
        opcoes.append({ p.rawValue(), p.rotulo() });
    // A stored text that is no window charts 12M with no segment chosen.
    const std::optional<QString> bruto = m_padroes.texto(chavePeriodo());
    // Nothing stored is valid and marks the default's segment; a stored text that is no period
    // does not.
    const bool valido = !bruto || ProventosCalc::Periodo::deRawValue(*bruto).has_value();
    m_seletor = new SeletorSegmentado(
        QStringLiteral("Period"), opcoes, valido ? atual.rawValue() : QString(), TamanhoControle::small, cabecalho);
    m_seletor->setObjectName(QStringLiteral("proventos.barras.periodo"));
    connect(m_seletor, &SeletorSegmentado::escolhido, this, &BarrasProventos::escolherPeriodo);
    cabecalho->definir(titulos, legenda, m_seletor);
    coluna->addWidget(cabecalho);

    coluna->addSpacing(18);
    m_grafico = new GraficoProventos(navegacao, this);
    m_grafico->setObjectName(QStringLiteral("proventos.barras.grafico"));
    coluna->addWidget(m_grafico);

    m_nota = ApoioProventos::rotuloSecundario(
        QStringLiteral("Estimate based on what each asset paid in the last 12 months. Not a guarantee or a "
                       "recommendation."),
        Tipo::legenda(), this);
    m_nota->setWordWrap(true);
    m_nota->setContentsMargins(0, 12, 0, 0);
    m_nota->setObjectName(QStringLiteral("proventos.barras.nota"));
    coluna->addWidget(m_nota);

    // A child of this widget and in no layout, so mostrarBalao can place it freely over the chart
    // and its surroundings.
    m_balao = new BalaoProventos(this);
    connect(m_grafico, &GraficoProventos::sobreMudou, this, &BarrasProventos::mostrarBalao);
}

// The choice is stored first because refazer reads the period back from m_padroes. A text that is
// no period changes nothing.
void BarrasProventos::escolherPeriodo(const QString& valor)
{
    if (!ProventosCalc::Periodo::deRawValue(valor))
        return;
    m_padroes.definirTexto(chavePeriodo(), valor);
    refazer();
}

void BarrasProventos::definir(const EstimativaProventos::Resultado& projecao)
{
    // Kept so that choosing another period can rebuild the bars without a new projection.
    m_projecao = projecao;
    refazer();
}

// The chart has to get its bars before the rest is updated: whether there are estimates, and the
// balloon's amounts and position, are read back from it.
void BarrasProventos::refazer()
{
    const bool oculto = Privacidade::ativo();
    // A single reading of the clock serves the bars, the subtitle and the "today" rule, so they
    // cannot disagree around midnight.
    const QDateTime hoje = m_store.relogio()();
    const ProventosResposta& proventos = m_store.proventos();
    const QList<ProventosCalc::Barra> barras = ProventosCalc::barras(proventos.eventos,
        periodo(m_padroes.texto(chavePeriodo())), proventos.resumo, hoje, m_projecao.porMes);
    // Stays as formatted for subtitulo() and the accessible name; the drawn text is a copy,
    // because replace changes its string in place.
    m_textoSubtitulo = linhaJanela(proventos.resumo, hoje, oculto);
    // The amount stays whole on its line: "R$" never ends one line above its digits.
    m_subtitulo->definirTexto(QString(m_textoSubtitulo).replace(QStringLiteral("R$ "), QStringLiteral("R$\u00A0")));
    m_subtitulo->setAccessibleName(m_textoSubtitulo);
    m_grafico->definir(barras, hoje, oculto);
    const bool comEstimativa = m_grafico->temEstimativa();
    // The estimated entry and the note come and go together, with at least one bar above zero
    // deciding. adjustSize then fits the legend row to the entries shown.
    m_legenda.last()->setVisible(comEstimativa);
    m_legenda.last()->parentWidget()->adjustSize();
    m_nota->setVisible(comEstimativa);
    mostrarBalao();
}

void BarrasProventos::selecaoMudou()
{
    m_grafico->selecaoMudou();
}

QString BarrasProventos::subtitulo() const
{
    return m_textoSubtitulo;
}

bool BarrasProventos::notaVisivel() const
{
    // isHidden reports the note's own state; isVisible would also be false while a parent is not
    // on screen.
    return !m_nota->isHidden();
}

QWidget* BarrasProventos::balaoVisivel() const
{
    return m_balao->isHidden() ? nullptr : m_balao;
}

void BarrasProventos::mostrarBalao()
{
    auto* bolhaW = static_cast<BalaoProventos*>(m_balao);
    const std::optional<int> i = m_grafico->sobre();
    if (!i || *i >= m_grafico->barras().size()) {
        bolhaW->hide();
        return;
    }
    const ProventosCalc::Barra& b = m_grafico->barras().at(*i);
    // Has to come before bolha() is read, since the bubble takes its size from these texts.
    bolhaW->definir(mesPorExtenso(b.mes), balao(b, Privacidade::ativo()));
    const GeometriaBarras::Geometria& g = m_grafico->geometria();
    // Centred over the month, its bottom on the plot's top, and with its
    // shadow inside the chart: moved sideways at the ends, down when the
    // plot's top leaves no room above it.
    const QPointF origem = m_grafico->mapTo(this, QPointF(0, 0));
    const double sombra = BalaoProventos::sombra;
    // The middle of the month's slot: index 2 with slots of 50 lies 125 points from the plot's
    // left edge.
    const double centro = origem.x() + g.area.left() + (*i + 0.5) * g.passo;
    const QSizeF bolha = bolhaW->bolha();
    const double x = DicaGrafico::esquerdaBalao(
        centro, bolha.width(), origem.x() + sombra, origem.x() + m_grafico->width() - sombra);
    // As y grows downwards, max takes the lower place. With the plot's top at 16 and a bubble 37
    // high, 16 - 37 = -21 gives way to 4, and the balloon overlaps the plot.
    const double y = std::max(origem.y() + sombra, origem.y() + g.area.top() - bolha.height());
    // x and y are the bubble's corner; the widget begins sombra before it on both axes.
    bolhaW->move(int(std::floor(x - sombra)), int(std::ceil(y - sombra)));
    bolhaW->show();
    bolhaW->raise();
}
