/*
 * Measures and paints a list of dividend events inside one widget. The constructor turns the
 * events into texts and measures them; the width then decides how many lines the dates take and so
 * each row's height, which `resizeEvent` hands to the base class. Text ready for painting is made
 * per row by `desenho` on first use and fitted again when the width changes; painting, tooltips
 * and `linhasDatas` share it. The height formula, `areaDatas` and `desenharLinha` use the same
 * offsets, so a change to one of them has to reach the others.
 */
#include "Inspector/ListaCalendario.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/LinhaProvento.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Upright and italic dates may have different metrics, so the list keeps a font and a set of
// metrics for each.
QFont fonteDatasCalendario(bool estimada)
{
    QFont f = Tipo::legenda();
    f.setItalic(estimada);
    return f;
}

// A row's height with `linhas` lines of dates, its hairline included: the
// first line's box, 4 points, then the badge or the dates, whichever is
// taller.
double alturaCalendario(double alturaTicker, const ListaCalendario::Metricas& selo,
    const ListaCalendario::Metricas& datas, int linhas)
{
    // The dates start on the badge's baseline.
    const double d
        = 2 + selo.ascendente - datas.ascendente + linhas * datas.altura + (linhas - 1) * datas.entrelinha;
    // The badge is its text plus 2 points above and 2 below. Say its ascent is 10 and its height
    // 13, and the dates have ascent 12, height 16 and no leading. One line gives d = 16, so the
    // badge's 17 wins; two lines give d = 32 and the dates win.
    const double segunda = std::max(selo.altura + 4, d);
    // Going on with those numbers and a ticker 20 high, one line makes 8 + 20 + 4 + 17 + 8 = 57,
    // plus 1 for the hairline, so 58; two lines make 73. Rounding up before adding the hairline
    // keeps the result whole.
    return std::ceil(LinhaCalendario::margem + alturaTicker + 4 + segunda + LinhaCalendario::margem) + 1;
}

// A row with its dates on one line, without its hairline.
double alturaBaseCalendario()
{
    const QFontMetricsF ticker(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    return alturaCalendario(ticker.height(), ListaCalendario::Metricas(Tipo::mini()),
               ListaCalendario::Metricas(fonteDatasCalendario(false)), 1)
        - 1;
}

} // namespace

LinhaCalendario::Textos LinhaCalendario::textos(const EventoProvento& e, const QDateTime& hoje, bool oculto)
{
    Textos t;
    t.ticker = e.ticker.value_or(QStringLiteral("\u2014"));
    t.tipo = ProventosTela::tipoPorExtenso(e.tipo.value_or(QString()));
    t.valor = Formato::dinheiro(e.valor_total.value_or(0), true, oculto);
    t.situacao = ProventosTela::situacao(e, hoje);
    t.datas = ProventosTela::semPartir(ProventosTela::datasPorExtenso(e, hoje));
    t.estimada = e.pagamento_estimado.value_or(false);
    return t;
}

QString LinhaCalendario::nomeAcessivel(const Textos& t)
{
    return QStringList { t.ticker, t.tipo, t.valor, t.situacao.rotulo(), t.datas }.join(QStringLiteral(", "));
}

ListaCalendario::ListaCalendario(
    const QList<EventoProvento>& eventos, const QDateTime& hoje, double espacamento, QWidget* pai)
    : ListaLinhas(alturaBaseCalendario(), alturaBaseCalendario() + 1 + espacamento, pai), m_eventos(eventos),
      m_espacamento(espacamento), m_fonteTicker(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold)),
      m_fonteDatas(fonteDatasCalendario(false)), m_fonteDatasEstimada(fonteDatasCalendario(true))
{
    // Read once for the whole list; the amounts keep this state for as long as the widget lives.
    const bool oculto = Privacidade::ativo();
    const QFont mini = Tipo::mini();
    m_linhas.reserve(eventos.size());
    for (const EventoProvento& e : eventos) {
        Linha l;
        l.textos = LinhaCalendario::textos(e, hoje, oculto);
        // Measured in the font the row will be painted with, since italic text can break at
        // another place.
        l.datas
            = TextoLinhas::Medida(l.textos.datas, l.textos.estimada ? m_fonteDatasEstimada : m_fonteDatas);
        // The 12 is 6 points of padding at each side of the badge's text, which `desenharLinha`
        // draws 6 points in.
        l.larguraSelo = TextoLinha::larguraDe(l.textos.situacao.rotulo(), mini) + 12;
        m_linhas.append(std::move(l));
    }
    // One empty slot per row, so an index means the same in `m_linhas` and `m_desenhos`.
    m_desenhos.resize(size_t(m_linhas.size()));
    m_alturaTicker = QFontMetricsF(m_fonteTicker).height();
    m_selo = Metricas(mini);
    m_datas = Metricas(m_fonteDatas);
    m_datasEstimada = Metricas(m_fonteDatasEstimada);

    // The last row's hairline closes the list; no room after it.
    definirMargens(0, -espacamento);
    definirRaioFoco(5);
    definirQuantidade(int(m_linhas.size()));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

ListaCalendario::~ListaCalendario() = default;

const LinhaCalendario::Textos& ListaCalendario::textos(int i) const
{
    return m_linhas.at(i).textos;
}

const QFont& ListaCalendario::fonteDatas(int i) const
{
    return m_linhas.at(i).textos.estimada ? m_fonteDatasEstimada : m_fonteDatas;
}

double ListaCalendario::espacoDatas(int i, double largura) const
{
    // What the badge and the gap leave: a width of 300 with a badge of 70 gives 224. It never
    // falls below 1, so the line breaking does not get a zero or negative width.
    return std::max(1.0, largura - m_linhas.at(i).larguraSelo - LinhaCalendario::espaco);
}

ListaCalendario::Metricas::Metricas(const QFont& fonte)
{
    const QFontMetricsF m(fonte);
    ascendente = m.ascent();
    altura = m.height();
    entrelinha = m.leading();
}

const ListaCalendario::Metricas& ListaCalendario::metricasDatas(int i) const
{
    return m_linhas.at(i).textos.estimada ? m_datasEstimada : m_datas;
}

int ListaCalendario::alturaEm(int i, double largura) const
{
    // At most two lines are counted, the same limit `desenho` uses when it breaks the text. Empty
    // dates still take the room of one line.
    const int n = std::max(1, m_linhas.at(i).datas.contar(espacoDatas(i, largura), 2));
    return int(alturaCalendario(m_alturaTicker, m_selo, metricasDatas(i), n));
}

int ListaCalendario::alturaUmaLinha(int i) const
{
    return int(alturaCalendario(m_alturaTicker, m_selo, metricasDatas(i), 1));
}

int ListaCalendario::heightForWidth(int largura) const
{
    // Layouts may ask for the same width repeatedly, so the last answer is kept. It starts at
    // width -1 and needs no reset, because the texts and fonts do not change after construction.
    if (largura == m_alturaPara.first)
        return m_alturaPara.second;
    double total = 0;
    for (int i = 0; i < m_linhas.size(); ++i)
        total += alturaEm(i, largura);
    // The spacing goes between rows and not after the last. Rows of 58, 73 and 58 with a spacing
    // of 10 take 189 + 20 = 209; an empty list takes 0.
    total += std::max<qsizetype>(0, m_linhas.size() - 1) * m_espacamento;
    m_alturaPara = { largura, int(std::ceil(total)) };
    return m_alturaPara.second;
}

void ListaCalendario::medirLarguras() const
{
    // A negative width means not yet measured; the loop runs once per widget.
    if (m_larguraNatural >= 0)
        return;
    const double e = LinhaCalendario::espaco;
    const QFont legenda = Tipo::legenda();
    const QFont base = Tipo::base();
    m_larguraNatural = 0;
    m_larguraMinima = 0;
    for (const Linha& l : m_linhas) {
        const double ticker = TextoLinha::larguraDe(l.textos.ticker, m_fonteTicker);
        const double valor = TextoLinha::larguraDe(l.textos.valor, base);
        // At its natural width everything fits on its line.
        const double primeira = ticker + e + TextoLinha::larguraDe(l.textos.tipo, legenda) + e + valor;
        const double segunda = l.larguraSelo + e + l.datas.larguraNatural();
        m_larguraNatural = std::max({ m_larguraNatural, primeira, segunda });
        // A ticker from the server gives way down to a few characters' room.
        m_larguraMinima = std::max(m_larguraMinima, std::min(ticker, LinhaCalendario::larguraMinimaTicker) + e + valor);
    }
}

// One line of dates per row is enough here, because at the natural width the dates fit without
// wrapping.
QSize ListaCalendario::sizeHint() const
{
    medirLarguras();
    double altura = std::max<qsizetype>(0, m_linhas.size() - 1) * m_espacamento;
    for (int i = 0; i < m_linhas.size(); ++i)
        altura += alturaUmaLinha(i);
    return { int(std::ceil(m_larguraNatural)), int(std::ceil(altura)) };
}

QSize ListaCalendario::minimumSizeHint() const
{
    medirLarguras();
    // The height stays that of one-line rows; the extra height a narrow list needs comes from
    // `heightForWidth`.
    return { int(std::ceil(m_larguraMinima)), sizeHint().height() };
}

void ListaCalendario::resizeEvent(QResizeEvent* evento)
{
    QList<double> alturas;
    alturas.reserve(m_linhas.size());
    // The rectangle of a row leaves its hairline out: the focus ring stays
    // above it.
    for (int i = 0; i < m_linhas.size(); ++i)
        alturas.append(alturaEm(i, width()) - 1);
    definirAlturas(alturas);
    ListaLinhas::resizeEvent(evento);
}

// Works in two steps: the texts are set once, when the row is first needed, and the fitting is
// redone whenever the width differs from the last one. `larguraLinha` starts at -1, so the first
// call always fits. The reference stays valid because each drawing has its own allocation and is
// never replaced.
ListaCalendario::Desenho& ListaCalendario::desenho(int i) const
{
    std::unique_ptr<Desenho>& d = m_desenhos.at(size_t(i));
    const Linha& l = m_linhas.at(i);
    if (!d) {
        d = std::make_unique<Desenho>();
        d->ticker.definir(l.textos.ticker, m_fonteTicker);
        d->tipo.definir(l.textos.tipo, Tipo::legenda());
        d->valor.definir(l.textos.valor, Tipo::base());
        d->selo.definir(l.textos.situacao.rotulo(), Tipo::mini());
    }
    const double w = width();
    if (d->larguraLinha != w) {
        d->larguraLinha = w;
        // The ticker gives way to the amount, the type to both.
        d->ticker.limitar(std::max(0.0, w - d->valor.larguraNatural() - LinhaCalendario::espaco));
        // Uses the ticker's width after its own limit, so the order matters. At 300 wide with an
        // amount of 80, a ticker of 60 leaves the type 300 - 60 - 80 - 18 = 142. A ticker of 250
        // is limited to 214, which would leave -12, so the type gets 0.
        d->tipo.limitar(
            std::max(0.0, w - d->ticker.largura() - d->valor.larguraNatural() - 3 * LinhaCalendario::espaco));
        const QStringList datas = l.datas.linhas(espacoDatas(i, w), 2);
        // Laid out once: a paint copies them.
        d->datas.resize(size_t(datas.size()));
        d->larguraDatas = 0;
        for (qsizetype k = 0; k < datas.size(); ++k) {
            d->datas[size_t(k)].definir(datas.at(k), fonteDatas(i));
            d->larguraDatas = std::max(d->larguraDatas, d->datas[size_t(k)].larguraNatural());
        }
    }
    return *d;
}

QStringList ListaCalendario::linhasDatas(int i) const
{
    QStringList r;
    for (const TextoLinha& linha : desenho(i).datas)
        r.append(linha.texto());
    return r;
}

// As wide as the longest line of dates and not the rest of the row, so the blank space beside them
// does not bring up the estimate's tooltip.
QRectF ListaCalendario::areaDatas(int i) const
{
    const Desenho& d = desenho(i);
    const Metricas& m = metricasDatas(i);
    const qsizetype n = std::max<qsizetype>(1, d.datas.size());
    const QRectF r = retangulo(i);
    return QRectF(r.left() + m_linhas.at(i).larguraSelo + LinhaCalendario::espaco,
        r.top() + LinhaCalendario::margem + m_alturaTicker + 4, d.larguraDatas,
        n * m.altura + (n - 1) * m.entrelinha);
}

QString ListaCalendario::textoLinha(int i) const
{
    return LinhaCalendario::nomeAcessivel(m_linhas.at(i).textos);
}

QString ListaCalendario::descricaoLinha(int i) const
{
    return m_linhas.at(i).textos.estimada ? LinhaProvento::dicaAcessivelEstimada() : QString();
}

void ListaCalendario::clicada(int i)
{
    Q_EMIT escolhida(i);
}

QString ListaCalendario::nomesCortados(int i) const
{
    const Desenho& d = desenho(i);
    // A fitted width below the natural one means the text was cut. When both are whole there is
    // nothing to add.
    if (d.ticker.largura() >= d.ticker.larguraNatural() && d.tipo.largura() >= d.tipo.larguraNatural())
        return QString();
    const LinhaCalendario::Textos& t = m_linhas.at(i).textos;
    return t.tipo.isEmpty() ? t.ticker : t.ticker + QStringLiteral(" \u00B7 ") + t.tipo;
}

bool ListaCalendario::event(QEvent* evento)
{
    // The estimate's explanation answers over the dates only.
    if (evento->type() == QEvent::ToolTip) {
        const auto* ajuda = static_cast<QHelpEvent*>(evento);
        const int i = linhaEm(ajuda->pos());
        // Stays empty for a row that is not estimated and for a point outside the rows; an empty
        // rectangle contains no point, so the first branch is then skipped.
        const QRectF area = i >= 0 && m_linhas.at(i).textos.estimada ? areaDatas(i) : QRectF();
        const QString nomes = i >= 0 ? nomesCortados(i) : QString();
        if (area.contains(ajuda->pos()))
            QToolTip::showText(ajuda->globalPos(), LinhaProvento::dicaEstimada(), this, area.toAlignedRect());
        else if (!nomes.isEmpty() && !areaDatas(i).contains(ajuda->pos()))
            // A ticker or type cut short says itself whole.
            QToolTip::showText(ajuda->globalPos(), nomes, this, retangulo(i).toAlignedRect());
        else
            QToolTip::hideText();
        // The event is answered here in each case, so the base class does not see tooltip
        // requests.
        return true;
    }
    return ListaLinhas::event(evento);
}

void ListaCalendario::desenharLinha(QPainter& p, int i, const QRectF& r)
{
    const Desenho& d = desenho(i);
    const Linha& l = m_linhas.at(i);
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    const double w = r.width();
    // With its hairline, under the row's rectangle.
    const QRectF inteira(r.left(), r.top(), w, r.height() + 1);
    // From here to `restore` the coordinates start at the row's top left corner.
    p.save();
    p.translate(r.topLeft());
    // First line, on the ticker's baseline.
    const double margem = LinhaCalendario::margem;
    d.ticker.desenhar(p, QPointF(0, margem), primaria);
    const double base = margem + d.ticker.ascendente();
    // Texts of different sizes line up by subtracting each one's ascent from the shared baseline.
    // With a ticker ascent of 16 the baseline is at 8 + 16 = 24, and a type with ascent 12 is
    // drawn from y = 12.
    d.tipo.desenhar(p,
        QPointF(d.ticker.largura() + LinhaCalendario::espaco, base - d.tipo.ascendente()), secundaria);
    d.valor.desenhar(p, QPointF(w - d.valor.largura(), base - d.valor.ascendente()), primaria);
    // Second line: the badge and the dates.
    const double topo = margem + m_alturaTicker + 4;
    // Only an amount still to be received takes the gain colour; other states are muted. The
    // badge's fill is the same colour at 14% opacity.
    const bool receber = l.textos.situacao == ProventosTela::Situacao::aReceber;
    const QColor cor = (receber ? CarteiraTheme::ganho() : CarteiraTheme::mudo()).em(*this);
    FormaPronta::arredondado(p, QPointF(0, topo), QSizeF(l.larguraSelo, m_selo.altura + 4), 6,
        PrimeiroPlano::comOpacidade(cor, 0.14));
    // The 6 and 2 are the padding already counted in `larguraSelo` and in the badge's height.
    d.selo.desenhar(p, QPointF(6, topo + 2), cor);
    const Metricas& m = metricasDatas(i);
    // The dates' first line sits on the badge's baseline.
    double y = topo + 2 + m_selo.ascendente - m.ascendente;
    const double x = l.larguraSelo + LinhaCalendario::espaco;
    for (const TextoLinha& linha : d.datas) {
        linha.desenhar(p, QPointF(x, y), secundaria);
        y += m.altura + m.entrelinha;
    }
    p.restore();
    // Drawn after `restore`, as `r` is in the widget's coordinates. It fills the 1 point that
    // `resizeEvent` left out of the row's rectangle.
    p.fillRect(QRectF(r.left(), r.bottom(), w, 1), CarteiraTheme::divisorLinha().em(*this));
    // The shade shows only while the pointer is over the row that was pressed, so it goes when the
    // pointer is dragged off. It comes last, to tint the texts and the hairline too.
    if (linhaPressionada() == i && linhaSobre() == i)
        p.fillRect(inteira, PrimeiroPlano::comOpacidade(primaria, 0.05));
}
