/*
 * Shows an asset's price history for a chosen period, optionally against BOVA11, with a change
 * badge and a selectable point. The period and comparison choices live in the stored settings;
 * `carregar` reads them from there, requests the asset's series and, if wanted, the reference's
 * after it. Each answer carries the generation it was asked under and is dropped if a newer load
 * has begun. All results pass through `atualizarVista`, which derives the drawn series, the
 * geometry and the accessible texts together. `AreaGrafico` then paints from that state and
 * reports pointer and key selections back as an instant.
 */
#include "Inspector/GraficoPreco.h"

#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/IndicadorAtividade.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"
#include "Patrimonio/CacheSeries.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString dataCurtaSP(const QDateTime& data)
{
    return Formato::dataCurta(data);
}

// A price as the chart writes it: cents below R$ 10.000, never hidden.
QString precoGrafico(double valor)
{
    // The negated test also catches NaN, so a value that is no price reads as a dash.
    if (!(valor > 0))
        return QStringLiteral("\u2014");
    return Formato::dinheiro(valor, valor < 10000, false);
}

} // namespace

// The chart's box: the placeholder, the chart or the message, and the
// selection under the pointer or the arrow keys. The series and axes are
// painted once into a picture per size, data and palette; the selection is
// drawn over it.
class AreaGrafico final : public QWidget {
public:
    explicit AreaGrafico(GraficoPreco& grafico, QWidget* pai) : QWidget(pai), m_grafico(grafico)
    {
        setFixedHeight(GraficoPreco::alturaArea);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Without tracking, Qt sends move events only while a button is held, and hovering would
        // select nothing.
        setMouseTracking(true);
        setFocusPolicy(Qt::TabFocus);
        setObjectName(QStringLiteral("inspector.grafico.area"));
    }

    void invalidar()
    {
        // A null picture is the sign for `paintEvent` to paint the series again.
        m_camada = QPixmap();
        update();
    }

protected:
    // The geometry depends on the size, so it is computed anew; `atualizarVista` also discards the
    // cached picture.
    void resizeEvent(QResizeEvent*) override { m_grafico.atualizarVista(); }

    void changeEvent(QEvent* evento) override
    {
        // The colours are baked into the picture, so a new palette needs a new one.
        if (evento->type() == QEvent::PaletteChange)
            invalidar();
        QWidget::changeEvent(evento);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_grafico.mostraPlaceholder()) {
            FormaPronta::arredondado(p, QPointF(0, 0), size(), 10,
                PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.06));
            return;
        }
        if (!m_grafico.mostraGrafico()) {
            p.setFont(Tipo::rotulo());
            p.setPen(PrimeiroPlano::secundario(*this));
            p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_grafico.mensagem());
            return;
        }
        const qreal razao = devicePixelRatioF();
        // The comparison is in device pixels: moving to a screen with another pixel ratio rebuilds
        // the picture even though the widget's size stays the same.
        if (m_camada.isNull() || m_camada.size() != size() * razao) {
            m_camada = QPixmap(size() * razao);
            // With the ratio set, `pintarSeries` works in the same logical coordinates as the
            // widget.
            m_camada.setDevicePixelRatio(razao);
            m_camada.fill(Qt::transparent);
            QPainter c(&m_camada);
            c.setRenderHint(QPainter::Antialiasing);
            pintarSeries(c);
        }
        p.drawPixmap(0, 0, m_camada);
        pintarSelecao(p);
    }

    void mouseMoveEvent(QMouseEvent* evento) override
    {
        const GeometriaGrafico::Desenho& d = m_grafico.desenho();
        if (!m_grafico.mostraGrafico() || m_grafico.m_serieAtivo.isEmpty())
            return;
        const auto [inicio, fim] = m_grafico.extremos();
        // The instant under the pointer usually lies between two points; `indiceSelecionado` snaps
        // it to the nearest. `extremos` has to give the span the points were laid out with, or the
        // wrong one would be picked.
        m_grafico.definirDataSobre(GeometriaGrafico::dataDe(evento->position().x(), inicio, fim, d.plot));
    }

    void leaveEvent(QEvent*) override { m_grafico.definirDataSobre(std::nullopt); }

    void keyPressEvent(QKeyEvent* evento) override
    {
        const QList<PontoSerie>& serie = m_grafico.m_serieAtivo;
        const int passo = evento->key() == Qt::Key_Right ? 1 : evento->key() == Qt::Key_Left ? -1 : 0;
        // Escape is used up only when there is a selection to clear; otherwise it goes on to the
        // base handler like other keys.
        if (evento->key() == Qt::Key_Escape && m_grafico.m_dataSobre) {
            m_grafico.definirDataSobre(std::nullopt);
            return;
        }
        if (passo == 0 || serie.isEmpty() || !m_grafico.mostraGrafico()) {
            QWidget::keyPressEvent(evento);
            return;
        }
        qsizetype i = m_grafico.indiceSelecionado();
        // With nothing selected, either arrow starts at the latest point. After that the selection
        // moves by one and stops at both ends.
        i = i < 0 ? serie.size() - 1 : std::clamp<qsizetype>(i + passo, 0, serie.size() - 1);
        m_grafico.definirDataSobre(serie.at(i).data);
    }

    void focusOutEvent(QFocusEvent* evento) override
    {
        update();
        QWidget::focusOutEvent(evento);
    }

private:
    void pintarSeries(QPainter& p)
    {
        const GeometriaGrafico::Desenho& d = m_grafico.desenho();
        const QColor secundaria = PrimeiroPlano::secundario(*this);
        const QColor linha = m_grafico.corLinha().em(*this);
        p.setFont(Tipo::legenda());
        const QFontMetricsF m(p.font());

        // The value axis on the trailing side, a grid line at each mark.
        const QColor grade = CarteiraTheme::divisor().em(*this);
        for (const auto& r : d.rotulosValor) {
            p.setPen(QPen(grade, 1));
            p.drawLine(QPointF(d.plot.left(), r.posicao), QPointF(d.plot.right(), r.posicao));
            p.setPen(secundaria);
            p.drawText(QPointF(d.plot.right() + 6, r.posicao + m.ascent() / 2 - 1), r.texto);
        }
        // Date labels below, none cut at an edge or over its neighbour.
        double fimAnterior = -1e9;
        for (const auto& r : d.rotulosData) {
            const double w = m.horizontalAdvance(r.texto);
            // Centred under its instant, then moved inside the plot. The marks come in time order,
            // so comparing with the previous label is enough: if that one ended at 40, a label
            // starting at 45 is skipped.
            const double x = std::clamp(r.posicao - w / 2, 0.0, std::max(0.0, d.plot.right() - w));
            if (x < fimAnterior + 6)
                continue;
            p.setPen(secundaria);
            p.drawText(QPointF(x, d.plot.bottom() + 4 + m.ascent()), r.texto);
            fimAnterior = x + w;
        }

        // The order sets what covers what: the soft area first, then the comparison, the dashed
        // start rule, and the asset's line on top of them all.
        p.setPen(Qt::NoPen);
        p.setBrush(PrimeiroPlano::comOpacidade(linha, 0.12));
        p.drawPath(d.area);
        p.setBrush(Qt::NoBrush);
        if (!d.linhaComparacao.isEmpty()) {
            p.setPen(QPen(PrimeiroPlano::comOpacidade(secundaria, 0.8), 1.2, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
            p.drawPath(d.linhaComparacao);
        }
        if (d.yBase) {
            QPen tracejado(PrimeiroPlano::comOpacidade(secundaria, 0.5), 1);
            // Dash lengths count in pen widths; at width 1 that is 2 points drawn and 3 left open.
            tracejado.setDashPattern({ 2, 3 });
            p.setPen(tracejado);
            p.drawLine(QPointF(d.plot.left(), *d.yBase), QPointF(d.plot.right(), *d.yBase));
        }
        p.setPen(QPen(linha, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(d.linha);
    }

    void pintarSelecao(QPainter& p)
    {
        const qsizetype i = m_grafico.indiceSelecionado();
        const GeometriaGrafico::Desenho& d = m_grafico.desenho();
        // The selection indexes the asset series, and `d.ativo` holds one point for each of its
        // entries in the same order, since `atualizarVista` builds both together.
        if (i < 0 || i >= d.ativo.size())
            return;
        const QPointF ponto = d.ativo.at(i);
        const QColor secundaria = PrimeiroPlano::secundario(*this);
        const QColor linha = m_grafico.corLinha().em(*this);
        p.setPen(QPen(PrimeiroPlano::comOpacidade(secundaria, 0.6), 1));
        p.drawLine(QPointF(ponto.x(), d.plot.top()), QPointF(ponto.x(), d.plot.bottom()));
        // A mark of 40 square points.
        const double raio = std::sqrt(40.0 / M_PI);
        p.setPen(Qt::NoPen);
        p.setBrush(linha);
        p.drawEllipse(ponto, raio, raio);

        const PontoSerie& sel = m_grafico.m_serieAtivo.at(i);
        const GraficoPreco::Balao b = GraficoPreco::balao(
            sel, m_grafico.base(), m_grafico.modoComparacao(), m_grafico.m_serieReferencia);
        const QFont fValor = Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold);
        // `variacao` is set only in price mode, where this line is the change since the start and
        // gets a heavier weight and its own colour. In comparison mode it is the reference's
        // figure, in the secondary colour.
        const QFont fLinha
            = Tipo::fonte(Tipo::Estilo::legenda, b.variacao ? Tipo::Peso::medium : Tipo::Peso::regular);
        const QFont fData = Tipo::fonte(Tipo::Estilo::mini, Tipo::Peso::regular);
        const QFontMetricsF mv(fValor), ml(fLinha), md(fData);
        // The 16 is the 8 points of margin on each side, matching the text's offset from
        // `r.left()` below.
        const double largura = std::max({ mv.horizontalAdvance(b.valor), ml.horizontalAdvance(b.linha),
                                   md.horizontalAdvance(b.data) })
            + 16;
        // The 4 is the two gaps of 2 between the lines, and the 10 is 5 points above and below.
        // These must change together with the steps of `y` further down.
        const double altura = mv.height() + ml.height() + md.height() + 4 + 10;
        const QRectF r = GeometriaGrafico::balao(QSizeF(largura, altura), ponto, QRectF(rect()));
        // Two translucent shapes, the outer one half as strong, imitate a soft shadow. They go
        // before the card, which covers their middle.
        p.setBrush(QColor(0, 0, 0, 0x26 / 2));
        p.drawRoundedRect(r.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 1), 6.5, 6.5);
        p.setBrush(QColor(0, 0, 0, 0x26));
        p.drawRoundedRect(r.translated(0, 1), 6, 6);
        p.setBrush(CarteiraTheme::cartao().em(*this));
        p.drawRoundedRect(r, 6, 6);
        double y = r.top() + 5;
        p.setFont(fValor);
        p.setPen(PrimeiroPlano::primario(*this));
        p.drawText(QPointF(r.left() + 8, y + mv.ascent()), b.valor);
        y += mv.height() + 2;
        p.setFont(fLinha);
        p.setPen(b.variacao ? CarteiraTheme::corDe(*b.variacao, false).em(*this) : secundaria);
        p.drawText(QPointF(r.left() + 8, y + ml.ascent()), b.linha);
        y += ml.height() + 2;
        p.setFont(fData);
        p.setPen(secundaria);
        p.drawText(QPointF(r.left() + 8, y + md.ascent()), b.data);
    }

    GraficoPreco& m_grafico;
    // Holds only the series and axes, so moving the selection redraws a picture instead of the
    // whole chart.
    QPixmap m_camada;
};

QString GraficoPreco::chavePeriodo()
{
    // The key holds no ticker, so the choice is shared by all the charts that use these settings;
    // the same goes for `chaveComparar`.
    return QStringLiteral("carteira.inspector.periodo");
}

QString GraficoPreco::chaveComparar()
{
    return QStringLiteral("carteira.inspector.comparar");
}

QString GraficoPreco::referencia()
{
    return QStringLiteral("BOVA11");
}

QString GraficoPreco::textoFalhou()
{
    return QStringLiteral("Couldn\u2019t load the chart.");
}

QString GraficoPreco::textoVazio()
{
    return QStringLiteral("No price history for this period.");
}

QString GraficoPreco::textoComparar()
{
    return QStringLiteral("Compare with Ibovespa (BOVA11)");
}

QString GraficoPreco::dicaComparar()
{
    return QStringLiteral(
        "BOVA11 is the ETF that follows the Ibovespa. The server doesn\u2019t have the index series itself.");
}

PeriodoGrafico GraficoPreco::periodoDe(const std::optional<QString>& bruto)
{
    // A missing setting and one that matches no period both fall back to six months.
    if (bruto) {
        if (const auto p = PeriodoGrafico::deRawValue(*bruto))
            return *p;
    }
    return PeriodoGrafico::seisMeses;
}

QString GraficoPreco::range(PeriodoGrafico periodo)
{
    // Several periods share a range: five days are asked for as one month, and both year periods
    // as "1y". The period itself goes to `Serie::pontos` along with the answer.
    switch (periodo.caso()) {
    case PeriodoGrafico::cincoDias:
    case PeriodoGrafico::umMes:
        return QStringLiteral("1m");
    case PeriodoGrafico::tresMeses:
        return QStringLiteral("3m");
    case PeriodoGrafico::seisMeses:
        return QStringLiteral("6m");
    case PeriodoGrafico::ano:
    case PeriodoGrafico::umAno:
        return QStringLiteral("1y");
    }
    return QStringLiteral("6m");
}

GraficoPreco::Balao GraficoPreco::balao(
    const PontoSerie& ponto, double base, bool comparando, const QList<PontoSerie>& referencia)
{
    Balao b;
    b.data = dataCurtaSP(ponto.data);
    if (comparando) {
        b.valor = Formato::percentual(ponto.valor, 2, true);
        // Reference and asset need not have points at the same instants, so the nearest one is
        // used. Without one the line stays empty.
        if (const auto r = Serie::maisPerto(ponto.data, referencia))
            b.linha
                = GraficoPreco::referencia() + QStringLiteral(" ") + Formato::percentual(r->valor, 2, true);
        return b;
    }
    b.valor = precoGrafico(ponto.valor);
    // From a base of 30, a point at 31.50 gives 5 %. A base of 0, which `base` returns for an
    // empty series, gives 0 instead of a division by zero.
    const double v = base > 0 ? (ponto.valor - base) / base * 100 : 0;
    b.linha = Formato::percentual(v, 2, true);
    b.variacao = v;
    return b;
}

DescritorGrafico DescritorGrafico::de(
    const QString& ticker, const QList<PontoSerie>& pontos, const QString& periodo)
{
    DescritorGrafico d;
    d.titulo = QStringLiteral("Price chart, ") + periodo;
    d.serie = ticker;
    d.datas.titulo = QStringLiteral("Date");
    d.precos.titulo = QStringLiteral("Price");
    double lo = 0;
    double hi = 1;
    for (qsizetype i = 0; i < pontos.size(); ++i) {
        const PontoSerie& p = pontos.at(i);
        // The first point replaces the defaults; 0 to 1 remains only when there are no points.
        lo = i == 0 ? p.valor : std::min(lo, p.valor);
        hi = i == 0 ? p.valor : std::max(hi, p.valor);
        const QString dia = dataCurtaSP(p.data);
        d.datas.categorias.append(dia);
        d.pontos.append({ dia, p.valor, precoGrafico(p.valor) });
    }
    // Gives the axis some height for a flat series: one at 37.50 runs from 37.50 to 37.51.
    if (!(hi > lo + 0.01))
        hi = lo + 0.01;
    d.precos.minimo = lo;
    d.precos.maximo = hi;
    return d;
}

QString DescritorGrafico::resumo() const
{
    // The code below reads the first and last points and dereferences the extremes, so an empty
    // list has to leave here.
    if (pontos.isEmpty())
        return titulo;
    const auto [menor, maior] = std::minmax_element(
        pontos.cbegin(), pontos.cend(), [](const Ponto& a, const Ponto& b) { return a.valor < b.valor; });
    return titulo + QStringLiteral(": ") + serie + QStringLiteral(" from ") + pontos.first().texto
        + QStringLiteral(" on ") + pontos.first().data + QStringLiteral(" to ") + pontos.last().texto
        + QStringLiteral(" on ") + pontos.last().data + QStringLiteral("; lowest ") + menor->texto
        + QStringLiteral(", highest ") + maior->texto + QStringLiteral(".");
}

GraficoPreco::GraficoPreco(
    const QString& ticker, CarteiraStore& store, CacheSeries& series, Padroes& padroes, QWidget* pai)
    : QWidget(pai), m_ticker(ticker), m_store(store), m_series(series), m_padroes(padroes)
{
    setObjectName(QStringLiteral("inspector.grafico"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    QList<SeletorSegmentado::Opcao> opcoes;
    for (PeriodoGrafico p : PeriodoGrafico::todos())
        opcoes.append({ p.rawValue(), p.rotulo() });
    m_periodos = new SeletorSegmentado(
        QStringLiteral("Period"), opcoes, periodo().rawValue(), TamanhoControle::small, this);
    m_periodos->preencherLargura();
    coluna->addWidget(m_periodos);
    connect(m_periodos, &SeletorSegmentado::escolhido, this, [this](const QString& valor) {
        // The setting is written first because `carregar` takes the period from the settings, not
        // from the control. The checkbox below follows the same order.
        m_padroes.definirTexto(chavePeriodo(), valor);
        carregar();
    });

    m_selo
        = new Variacao(QString(), 0, false, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), {}, this);
    m_selo->hide();
    coluna->addWidget(m_selo, 0, Qt::AlignLeft);

    m_area = new AreaGrafico(*this, this);
    coluna->addWidget(m_area);
    m_girando = new IndicadorAtividade(16, m_area);
    m_girando->hide();

    // The reference's own chart has nothing to be compared with, so it gets no checkbox.
    if (m_ticker != referencia()) {
        m_comparar = new QCheckBox(textoComparar(), this);
        m_comparar->setFont(Tipo::base());
        m_comparar->setToolTip(dicaComparar());
        // Set before the signal is connected, so restoring the stored choice neither writes it
        // back nor starts a load.
        m_comparar->setChecked(m_padroes.booleano(chaveComparar()).value_or(false));
        coluna->addWidget(m_comparar);
        connect(m_comparar, &QCheckBox::toggled, this, [this](bool marcado) {
            m_padroes.definirBooleano(chaveComparar(), marcado);
            carregar();
        });
    }
    // Needs the badge, area and spinner created above. Loading itself waits for `showEvent`.
    atualizarVista();
}

GraficoPreco::~GraficoPreco()
{
    // A load of a chart that is gone publishes nothing.
    ++m_geracao;
    m_tarefa.cancelar();
}

PeriodoGrafico GraficoPreco::periodo() const
{
    return periodoDe(m_padroes.texto(chavePeriodo()));
}

bool GraficoPreco::comparar() const
{
    return m_padroes.booleano(chaveComparar()).value_or(false);
}

QString GraficoPreco::chaveCarga() const
{
    // Everything that decides what has to be loaded; `carregar` compares this key to tell whether
    // there is anything new to ask for.
    return m_ticker + u'-' + periodo().rawValue() + u'-' + (comparar() ? u"true" : u"false");
}

bool GraficoPreco::modoComparacao() const
{
    // Wanting the comparison is not enough: until reference points have arrived the chart stays in
    // prices.
    return comparar() && !m_comparacao.isEmpty();
}

QList<PontoSerie> GraficoPreco::serieAtivo() const
{
    return m_serieAtivo;
}

QList<PontoSerie> GraficoPreco::serieReferencia() const
{
    return m_serieReferencia;
}

std::optional<Serie::Variacao> GraficoPreco::variacao() const
{
    // Computed from the loaded prices, not the drawn series, so the badge and the line's colour
    // don't change when the chart switches to percent.
    return Serie::variacao(m_pontos);
}

double GraficoPreco::base() const
{
    return m_serieAtivo.isEmpty() ? 0 : m_serieAtivo.first().valor;
}

CorAdaptativa GraficoPreco::corLinha() const
{
    const auto v = variacao();
    return CarteiraTheme::corDe(v ? v->pct : 0, false);
}

void GraficoPreco::showEvent(QShowEvent*)
{
    // Runs each time the widget is shown; with an unchanged key `carregar` returns at once.
    carregar();
}

void GraficoPreco::carregar()
{
    const QString chave = chaveCarga();
    if (chave == m_chaveCarregada)
        return;
    // Stored when the load starts, not when it succeeds, so showing the chart again neither
    // restarts a load in flight nor repeats a failed one. Another period or comparison choice
    // changes the key.
    m_chaveCarregada = chave;
    // The load in flight is for another key: its answer is not wanted.
    ++m_geracao;
    m_tarefa.cancelar();
    // The old points are kept, so after a change of period the previous line stays visible until
    // the answer comes; the placeholder appears only when there are no points.
    m_carregando = true;
    atualizarVista();
    // Copied for the callback, which compares it with `m_geracao` as it stands when the answer
    // arrives.
    const quint64 geracao = m_geracao;
    m_tarefa = m_series.serie(m_ticker, range(periodo()), m_store);
    m_tarefa.entao(
        this, [this, geracao](const Resultado<SerieResposta, FalhaServico>& r) { serieChegou(geracao, r); });
}

void GraficoPreco::serieChegou(quint64 geracao, const Resultado<SerieResposta, FalhaServico>& r)
{
    if (geracao != m_geracao)
        return;
    if (!r) {
        // A cancelled request is no failure: it ends the loading state without a message and
        // without clearing the points.
        concluir(!r.erro().cancelada());
        return;
    }
    m_pontos = Serie::pontos(*r, periodo(), m_store.relogio()());
    m_falhou = false;
    // The ticker is tested as well, because the stored choice is shared and may be on while the
    // reference's own chart is shown.
    if (comparar() && m_ticker != referencia()) {
        // Shows the asset's new points while the reference loads. `m_carregando` stays true, and
        // the second request keeps the same generation, so a newer load makes both answers stale.
        atualizarVista();
        m_tarefa = m_series.serie(referencia(), range(periodo()), m_store);
        m_tarefa.entao(this, [this, geracao](const Resultado<SerieResposta, FalhaServico>& r2) {
            referenciaChegou(geracao, r2);
        });
        return;
    }
    // Drops reference points left from an earlier comparison.
    m_comparacao.clear();
    m_carregando = false;
    atualizarVista();
}

void GraficoPreco::referenciaChegou(quint64 geracao, const Resultado<SerieResposta, FalhaServico>& r)
{
    if (geracao != m_geracao)
        return;
    if (!r) {
        concluir(!r.erro().cancelada());
        return;
    }
    // Reference points before the asset's first one are dropped, so the reference never starts
    // earlier: if the asset begins on 10 March, a point of 7 March goes. With no asset points the
    // limit lies so far back that it excludes nothing.
    const QDateTime inicio = m_pontos.isEmpty()
        ? QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 2, Qt::UTC)
        : m_pontos.first().data;
    m_comparacao.clear();
    for (const PontoSerie& p : Serie::pontos(*r, periodo(), m_store.relogio()()))
        if (p.data >= inicio)
            m_comparacao.append(p);
    m_carregando = false;
    atualizarVista();
}

// The shared ending for requests that brought no series. `m_falhou` later decides which text
// `mensagem` returns.
void GraficoPreco::concluir(bool falha)
{
    // A failure empties the asset's points: a failed comparison too, so the
    // chart never shows half of what was asked.
    if (falha) {
        m_falhou = true;
        m_pontos.clear();
    }
    m_carregando = false;
    atualizarVista();
}

std::pair<QDateTime, QDateTime> GraficoPreco::extremos() const
{
    // Must cover the same points as the span in `desenhar`, as `dataDe` undoes the mapping made
    // there. With both series empty the two dates stay invalid.
    QDateTime inicio;
    QDateTime fim;
    for (const QList<PontoSerie>* serie : { &m_serieAtivo, &m_serieReferencia }) {
        for (const PontoSerie& p : *serie) {
            if (!inicio.isValid() || p.data < inicio)
                inicio = p.data;
            if (!fim.isValid() || p.data > fim)
                fim = p.data;
        }
    }
    return { inicio, fim };
}

// The one place where drawn state is derived from loaded state. Call it after changing the points,
// the loading flag or the size; a partial update would leave series, instants and geometry out of
// step.
void GraficoPreco::atualizarVista()
{
    const bool comparando = modoComparacao();
    m_serieAtivo = comparando ? Serie::emPercentual(m_pontos) : m_pontos;
    m_serieReferencia = comparando ? Serie::emPercentual(m_comparacao) : QList<PontoSerie> {};
    // One instant per drawn point, in the same order, so an index found here is valid in
    // `m_serieAtivo`. The binary search in `maisPerto` relies on the points being in time order.
    m_instantes.clear();
    for (const PontoSerie& p : std::as_const(m_serieAtivo))
        m_instantes.append(p.data.toMSecsSinceEpoch());

    const PeriodoGrafico per = periodo();
    const bool porDia = per == PeriodoGrafico::cincoDias || per == PeriodoGrafico::umMes;
    m_desenho = GeometriaGrafico::desenhar(
        m_area->size(), m_serieAtivo, m_serieReferencia, porDia, comparando, Tipo::legenda());

    const std::optional<Serie::Variacao> v = variacao();
    if (v) {
        m_selo->definir(Formato::percentualSeta(v->pct, 2) + QStringLiteral(" in ") + per.rotulo(), v->pct);
        m_selo->show();
    } else {
        m_selo->hide();
    }
    m_area->setAccessibleName(QStringLiteral("Price chart, ") + per.rotulo());
    Acessivel::definirValor(m_area, v ? Formato::percentual(v->pct, 2, true) : QString());
    m_area->setAccessibleDescription(mostraGrafico() ? descritor().resumo() : mensagem());

    m_girando->setVisible(mostraPlaceholder());
    m_girando->move((m_area->width() - m_girando->width()) / 2, (m_area->height() - m_girando->height()) / 2);
    // Comes last, so the next paint finds the new geometry. The cast holds because the constructor
    // creates `m_area` as an `AreaGrafico`.
    static_cast<AreaGrafico*>(m_area)->invalidar();
}

void GraficoPreco::definirDataSobre(std::optional<QDateTime> data)
{
    if (data == m_dataSobre)
        return;
    // The index is compared before and after, so pointer moves that stay nearest to the same point
    // cause no repaint.
    const qsizetype antes = indiceSelecionado();
    m_dataSobre = std::move(data);
    if (indiceSelecionado() != antes)
        m_area->update();
}

qsizetype GraficoPreco::indiceSelecionado() const
{
    if (!m_dataSobre)
        return -1;
    // The selection is kept as an instant, not an index, so after a reload it falls on the nearest
    // point of the new series. An empty series also gives -1.
    return GeometriaGrafico::maisPerto(m_instantes, m_dataSobre->toMSecsSinceEpoch());
}

std::optional<PontoSerie> GraficoPreco::pontoSelecionado() const
{
    const qsizetype i = indiceSelecionado();
    if (i < 0)
        return std::nullopt;
    return m_serieAtivo.at(i);
}

bool GraficoPreco::mostraPlaceholder() const
{
    return m_carregando && m_pontos.isEmpty();
}

bool GraficoPreco::mostraGrafico() const
{
    // A line needs two points; with fewer, and nothing loading in their place, `mensagem` supplies
    // the text instead.
    return !mostraPlaceholder() && m_pontos.size() >= 2;
}

QString GraficoPreco::mensagem() const
{
    if (mostraPlaceholder() || mostraGrafico())
        return {};
    return m_falhou ? textoFalhou() : textoVazio();
}

DescritorGrafico GraficoPreco::descritor() const
{
    return DescritorGrafico::de(m_ticker, m_serieAtivo, periodo().rotulo());
}
