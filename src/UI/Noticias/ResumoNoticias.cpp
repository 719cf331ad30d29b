/*
 * Builds and paints the two blocks at the top of the News page: the week's summary card and the
 * list of articles that need attention. The summary's tickers are split in two: those that
 * NoticiasTela::porAtivo picks become lines with a bar, and the remaining ones become chips beside
 * the title. Each widget takes its data and its selected state in the constructor and has no
 * setter for them here, so a change of either means building the block again. Clicks change
 * nothing in the widgets themselves; they leave through the callbacks handed in, any of which may
 * be empty. Colours are asked for at each paint against the widget, while texts are measured once
 * and kept.
 */
#include "Noticias/ResumoNoticias.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Calculos/NoticiasTela.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Divisores.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinhas.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QColor acaoCom(const QWidget& w, double opacidade)
{
    return PrimeiroPlano::comOpacidade(CarteiraTheme::acaoTexto().em(w), opacidade);
}

// The 2-point pen is centred on its path, so the rectangle is drawn in by 1 on each side to keep
// the whole ring inside the widget.
void focoArredondado(QPainter& p, const QWidget& w, double raio)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CarteiraTheme::anelFoco(w.palette()), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(w.rect()).adjusted(1, 1, -1, -1), raio, raio);
}

// One line of the per-asset list, drawn: the ticker in a 64-point column,
// the count's bar in a 70-point slot, the caption over the latest headline.
class LinhaPorAtivo final : public QAbstractButton {
public:
    static constexpr double colunaTicker = 64;
    static constexpr double slotBarra = 70;
    static constexpr double espaco = 12;

    // The bar's length is settled here against a maximum shared by all the lines of the list,
    // which is what makes their bars comparable.
    LinhaPorAtivo(const NoticiasResumo::PorTicker& linha, qint64 maximo, bool selecionada, QWidget* pai)
        : QAbstractButton(pai), m_selecionada(selecionada),
          m_barra(PorAtivoNoticias::larguraBarra(linha.n, maximo)),
          m_ticker(linha.ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold)),
          m_legenda(NoticiasTela::legendaAtivo(linha), Tipo::rotulo())
    {
        // Without a latest article the second line of text stays unset, and geometria() makes the
        // row one text line high.
        if (linha.ultima)
            m_ultima = TextoLinha(linha.ultima->titulo, Tipo::base());
        // The texts are painted, not held in labels, so a screen reader gets them from this joined
        // name: ticker, caption, then the headline if there is one.
        QStringList falado { linha.ticker, m_legenda.texto() };
        if (m_ultima)
            falado << m_ultima->texto();
        setText(linha.ticker);
        setAccessibleName(falado.join(QStringLiteral(", ")));
        if (selecionada)
            Acessivel::definirSelecionado(this, true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The 16 is the 8-point margin at each end: a caption 100 wide gives 64 + 12 + 70 + 12 + 100 +
    // 16 = 274. The headline is left out of the width on purpose of layout, so a long one is cut
    // when painted and does not widen the card.
    QSize sizeHint() const override
    {
        const Geometria g = geometria();
        return { int(std::ceil(colunaTicker + espaco + slotBarra + espaco + m_legenda.larguraNatural() + 16)),
            int(std::ceil(g.altura)) };
    }
    // Comes to 64 + 12 + 70 + 40 = 186. The texts start at 166 and stop 8 short of the edge, so at
    // this width they are cut to 12 points while the ticker and the bar keep their full columns.
    QSize minimumSizeHint() const override
    {
        return { int(colunaTicker + espaco + slotBarra + 40), sizeHint().height() };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_selecionada)
            FormaPronta::arredondado(p, QPointF(0, 0), size(), 10, acaoCom(*this, 0.10));
        if (DovaButtonStyle::focoVisivel(*this))
            focoArredondado(p, *this, 10);
        const Geometria g = geometria();
        const QColor primario = PrimeiroPlano::primario(*this);
        const QColor secundario = PrimeiroPlano::secundario(*this);
        // Limiting is done on copies. The stored lines keep their full text, so a row that grows
        // wider can show more again and sizeHint() still measures the uncut caption.
        TextoLinha ticker = m_ticker;
        ticker.limitar(colunaTicker);
        ticker.desenhar(p, QPointF(8, g.topoTicker), primario);
        // The bar stands on the first baseline.
        const double xBarra = 8 + colunaTicker + espaco;
        // A count of zero draws no bar at all. Otherwise the bar is 5 high and starts 5 above the
        // baseline, so its lower edge rests on it.
        if (m_barra > 0)
            FormaPronta::arredondado(
                p, QPointF(xBarra, g.linhaDeBase - 5), QSizeF(m_barra, 5), 2.5, acaoCom(*this, 0.55));
        const double xTexto = xBarra + slotBarra + espaco;
        // A row narrower than its fixed columns would give a negative width here; the texts then
        // get 0.
        const double resta = std::max(0.0, width() - 8 - xTexto);
        TextoLinha legenda = m_legenda;
        legenda.limitar(resta);
        legenda.desenhar(p, QPointF(xTexto, g.topoLegenda), secundario);
        if (m_ultima) {
            TextoLinha ultima = *m_ultima;
            ultima.limitar(resta);
            // The 2-point gap above the headline is also counted in geometria(); the two must
            // change together or the row's height no longer fits its text.
            ultima.desenhar(p, QPointF(xTexto, g.topoLegenda + m_legenda.altura() + 2), primario);
        }
    }

private:
    struct Geometria {
        double topoTicker;
        double topoLegenda;
        double linhaDeBase;
        double altura;
    };

    // Places ticker and caption on one baseline, whatever their fonts: with ascents of 12 and 10
    // the ticker's top is at 6, the caption's at 8 and the baseline at 18. Both sizeHint() and
    // paintEvent() take their positions from here, so the height asked for matches what is drawn.
    Geometria geometria() const
    {
        const double base = std::max(m_ticker.ascendente(), m_legenda.ascendente());
        Geometria g;
        g.topoTicker = 6 + base - m_ticker.ascendente();
        g.topoLegenda = 6 + base - m_legenda.ascendente();
        g.linhaDeBase = 6 + base;
        const double texto = g.topoLegenda + m_legenda.altura() + (m_ultima ? 2 + m_ultima->altura() : 0);
        // The ticker column and the text column are measured apart and the taller one decides,
        // with 6 points below to match the 6 above.
        g.altura = std::max(g.topoTicker + m_ticker.altura(), texto) + 6;
        return g;
    }

    bool m_selecionada;
    double m_barra;
    TextoLinha m_ticker;
    TextoLinha m_legenda;
    std::optional<TextoLinha> m_ultima;
};

} // namespace

ChipNoticias::ChipNoticias(const QString& ticker, qint64 n, bool escolhido, QWidget* pai)
    : QAbstractButton(pai), m_ticker(ticker), m_escolhido(escolhido),
      m_textoTicker(ticker, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold)),
      m_textoN(QString::number(n), Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::bold))
{
    // A ticker is short; one from the server that is not ends in "…" (the
    // tooltip names it whole).
    m_textoTicker.limitar(Etiqueta::larguraMaximaTexto);
    setText(ticker);
    setToolTip(dica(ticker, escolhido));
    setAccessibleName(nomeAcessivel(ticker, n));
    if (escolhido)
        Acessivel::definirSelecionado(this, true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A fixed size in both directions means a chip is never squeezed; a row that lacks room has to
    // wrap its chips instead.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Says what the next click will do, not what is shown now: a chosen chip offers to lift the
// filter.
QString ChipNoticias::dica(const QString& ticker, bool escolhido)
{
    return escolhido ? QStringLiteral("Show all assets") : QStringLiteral("Show only ") + ticker;
}

QString ChipNoticias::nomeAcessivel(const QString& ticker, qint64 n)
{
    return ticker + QStringLiteral(", ")
        + (n == 1 ? QStringLiteral("1 news item") : QString::number(n) + QStringLiteral(" news items"));
}

// Must add up the same pieces that paintEvent() lays out from the left. The ticker counts at its
// limited width and the number at its natural one; rounding up keeps a fraction of a point from
// being clipped.
QSize ChipNoticias::sizeHint() const
{
    return { int(std::ceil(
                 lados + m_textoTicker.largura() + entre + m_textoN.larguraNatural() + lados)),
        int(altura) };
}

void ChipNoticias::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QSizeF tamanho = size();
    const double raio = tamanho.height() / 2;
    FormaPronta::arredondado(p, QPointF(0, 0), tamanho, raio,
        m_escolhido ? acaoCom(*this, 0.14) : CarteiraTheme::controle().em(*this));
    p.setRenderHint(QPainter::Antialiasing);
    if (m_escolhido) {
        p.setPen(QPen(acaoCom(*this, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        // A 1-point line centred half a point inside the edge fills the outermost point exactly,
        // and the radius shrinks by the same half so the border follows the filled pill.
        p.drawRoundedRect(
            QRectF(0.5, 0.5, tamanho.width() - 1, tamanho.height() - 1), raio - 0.5, raio - 0.5);
    }
    // Drawn after the chosen border, so on a chip that is both chosen and focused the ring covers
    // it.
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 1, tamanho.width() - 2, tamanho.height() - 2), raio - 1, raio - 1);
    }
    // One top serves both texts, worked out from the ticker's height. That holds because both use
    // the `rotulo` style and differ only in weight.
    const double y = (tamanho.height() - m_textoTicker.altura()) / 2;
    m_textoTicker.desenhar(p, QPointF(lados, y), PrimeiroPlano::primario(*this));
    m_textoN.desenhar(p, QPointF(lados + m_textoTicker.largura() + entre, y),
        m_escolhido ? CarteiraTheme::acaoTexto().em(*this) : PrimeiroPlano::secundario(*this));
}

// The maximum should be at least the largest count in the lines, or a bar outgrows its slot. An
// empty selection equals no ticker, so then no line is marked.
PorAtivoNoticias::PorAtivoNoticias(const QList<NoticiasResumo::PorTicker>& linhas, qint64 maximo,
    const std::optional<QString>& selecionado, std::function<void(const QString&)> escolher, QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("noticias.porAtivo"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    for (const NoticiasResumo::PorTicker& l : linhas) {
        auto* linha = new LinhaPorAtivo(l, maximo, selecionado == l.ticker, this);
        // The ticker and the callback are copied into the connection, so neither the list nor the
        // caller's function has to outlive this constructor.
        connect(linha, &QAbstractButton::clicked, this, [escolher, ticker = l.ticker] {
            if (escolher)
                escolher(ticker);
        });
        coluna->addWidget(linha);
    }
}

// Scales a count to the 70-point slot: 3 out of a maximum of 12 gives 3 × 70 / 12 = 17.5. A
// negative count gives 0, and a maximum below 1 is taken as 1, which avoids dividing by zero. A
// count above the maximum is not cut back.
double PorAtivoNoticias::larguraBarra(qint64 n, qint64 maximo)
{
    return std::max<qint64>(0, n) * LinhaPorAtivo::slotBarra / double(std::max<qint64>(maximo, 1));
}

QList<QAbstractButton*> PorAtivoNoticias::linhas() const
{
    return findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
}

CartaoResumoNoticias::CartaoResumoNoticias(const NoticiasResumo& resumo,
    const std::optional<QString>& tickerEscolhido, std::function<void(const QString&, bool)> escolherChip,
    std::function<void(const QString&)> escolherLinha, QWidget* pai)
    : Cartao(20, pai)
{
    setObjectName(QStringLiteral("noticias.resumo"));
    conteudo()->setSpacing(16);
    // Not held to the top: a layout held so gets the height of its size hint,
    // reckoned with the chips on one line, and squeezes the lines under
    // chips that wrap.
    conteudo()->setAlignment(Qt::Alignment());

    // The title and its line, the chips beside them taking the rest of the
    // row; where the chips would get less than half their one-line width,
    // they go under the title instead of wrapping one to a line.
    auto* cabecalhoW = new QWidget(this);
    auto* cabecalho = new LinhaOuColuna({ 28, 12, Qt::AlignVCenter, 0, 1 }, cabecalhoW);
    cabecalho->setContentsMargins(0, 0, 0, 0);
    auto* textosW = new QWidget(cabecalhoW);
    auto* textos = new QVBoxLayout(textosW);
    textos->setContentsMargins(0, 0, 0, 0);
    textos->setSpacing(3);
    auto* titulo = new QLabel(NoticiasTela::titulo(resumo), textosW);
    titulo->setObjectName(QStringLiteral("noticias.resumo.titulo"));
    // Plain text is set explicitly, since a QLabel left to itself may take text that looks like
    // markup for rich text.
    titulo->setTextFormat(Qt::PlainText);
    titulo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::bold));
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    textos->addWidget(titulo);
    auto* subtitulo = new QLabel(NoticiasTela::subtitulo(resumo), textosW);
    subtitulo->setObjectName(QStringLiteral("noticias.resumo.subtitulo"));
    subtitulo->setTextFormat(Qt::PlainText);
    subtitulo->setFont(Tipo::rotulo());
    subtitulo->setForegroundRole(QPalette::PlaceholderText);
    textos->addWidget(subtitulo);
    cabecalho->addWidget(textosW);

    // The lines are picked first because the chips are defined as whatever they leave over.
    const QList<NoticiasResumo::PorTicker> linhas = NoticiasTela::porAtivo(resumo, 5);
    const QList<NoticiasResumo::PorTicker> chips = chipsDe(resumo, linhas);
    if (!chips.isEmpty()) {
        auto* fluxo = new QWidget(cabecalhoW);
        fluxo->setObjectName(QStringLiteral("noticias.resumo.chips"));
        auto* layout = new FluxoLayout(6, 6, fluxo);
        for (const NoticiasResumo::PorTicker& c : chips) {
            const bool escolhido = tickerEscolhido == c.ticker;
            auto* chip = new ChipNoticias(c.ticker, c.n, escolhido, fluxo);
            // The chip passes on whether it was chosen when it was built, so the receiver can tell
            // a click that sets the filter from one that lifts it.
            connect(chip, &QAbstractButton::clicked, this, [escolherChip, ticker = c.ticker, escolhido] {
                if (escolherChip)
                    escolherChip(ticker, escolhido);
            });
            layout->addWidget(chip);
        }
        // Wrapped chips need more height the narrower they get. Without height-for-width in the
        // policy, the layouts around them would reckon with the height of a single line.
        QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        fluxo->setSizePolicy(politica);
        cabecalho->addWidget(fluxo);
        // Index 0 is the block of titles, which counts at its full width; the chips count at half,
        // so chips that take 300 on one line ask for only 150 beside the title.
        cabecalho->definirLarguraEmLinha([textosW, fluxo](int i) {
            return i == 0 ? textosW->sizeHint().width() : fluxo->sizeHint().width() / 2;
        });
    }
    conteudo()->addWidget(cabecalhoW);

    if (!linhas.isEmpty()) {
        conteudo()->addWidget(new DivisorSecao(this));
        // Starting from 1 keeps the maximum usable as a divisor when every count is 0. With counts
        // of 12, 6 and 3 the bars come to 70, 35 and 17.5.
        qint64 maximo = 1;
        for (const NoticiasResumo::PorTicker& l : linhas)
            maximo = std::max(maximo, l.n);
        m_porAtivo = new PorAtivoNoticias(linhas, maximo, tickerEscolhido, std::move(escolherLinha), this);
        conteudo()->addWidget(m_porAtivo);
    }
}

// Takes the tickers that already have a line out of the summary's list and keeps the order of the
// rest: A, B, C, D with lines for A and C leaves B and D. A summary without `por_ticker` gives an
// empty list, and the card then makes no chip area.
QList<NoticiasResumo::PorTicker> CartaoResumoNoticias::chipsDe(
    const NoticiasResumo& resumo, const QList<NoticiasResumo::PorTicker>& linhas)
{
    QSet<QString> comLinha;
    for (const NoticiasResumo::PorTicker& l : linhas)
        comLinha.insert(l.ticker);
    QList<NoticiasResumo::PorTicker> r;
    for (const NoticiasResumo::PorTicker& t : resumo.por_ticker.value_or(QList<NoticiasResumo::PorTicker> {}))
        if (!comLinha.contains(t.ticker))
            r.append(t);
    return r;
}

// The search has to go through all levels, because the chips are children of the flow widget
// inside the header and not of the card.
QList<ChipNoticias*> CartaoResumoNoticias::chips() const
{
    return findChildren<ChipNoticias*>();
}

// The row is one button made of child widgets. Each child lets the mouse through, so that presses
// reach the button, and is hidden from accessibility, so that the row is read once by its joined
// name and not again piece by piece.
LinhaAtencao::LinhaAtencao(const Artigo& artigo, bool selecionada, const QDateTime& agora, QWidget* pai)
    : QAbstractButton(pai), m_artigo(artigo), m_selecionada(selecionada)
{
    setObjectName(QStringLiteral("noticias.atencao.linha"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 6, 8, 6);
    linha->setSpacing(8);
    auto* etiquetas = new EtiquetasNoticia(m_artigo, true, false, this);
    etiquetas->setAttribute(Qt::WA_TransparentForMouseEvents);
    Acessivel::ocultar(etiquetas);
    // A hidden widget takes no room in the layout, so a headline without tags starts at the row's
    // margin and not after an empty gap.
    if (etiquetas->itensAtuais().isEmpty())
        etiquetas->hide();
    linha->addWidget(etiquetas, 0, Qt::AlignVCenter);
    const QString manchete = Artigo::semEntidades(m_artigo.titulo.value_or(QString()));
    auto* titulo = new TextoLinhas(manchete, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), 1, this);
    titulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    Acessivel::ocultar(titulo);
    linha->addWidget(titulo, 1, Qt::AlignVCenter);
    // Keeps the gap before the time at 8 in all: with the present spacing of 8 this adds 0, and
    // with a spacing of 6 it would add 2.
    linha->addSpacing(8 - linha->spacing());
    // The source gives way to the headline; the time stays whole.
    auto* quando = new FonteEHoraNoticia(m_artigo, false, agora, this);
    const QString fonte = quando->texto();
    quando->definirLarguraPreferida(200);
    quando->setAttribute(Qt::WA_TransparentForMouseEvents);
    Acessivel::ocultar(quando);
    linha->addWidget(quando, 0, Qt::AlignVCenter);

    QStringList falado;
    for (const EtiquetasNoticia::Item& i : etiquetas->itensAtuais())
        falado << i.texto;
    falado << manchete << fonte;
    // Empty parts, such as a missing headline, are dropped so that the spoken name has no stray
    // commas.
    falado.removeAll(QString());
    setText(manchete);
    setAccessibleName(falado.join(QStringLiteral(", ")));
    if (selecionada)
        Acessivel::definirSelecionado(this, true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Paints only the background and the focus ring; the child widgets draw themselves afterwards, on
// top of both.
void LinhaAtencao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_selecionada)
        FormaPronta::arredondado(p, QPointF(0, 0), size(), 6, CarteiraTheme::selecao().em(*this));
    if (DovaButtonStyle::focoVisivel(*this))
        focoArredondado(p, *this, 6);
}

void LinhaAtencao::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // Opens the article; the second click does not choose again.
    if (evento->button() == Qt::LeftButton) {
        // Qt sends a double click as press, release, double click, release. The first release has
        // already chosen the article; this flag makes mouseReleaseEvent() swallow the second,
        // which would otherwise count as another click, and choosing the chosen article again
        // clears it.
        m_duplo = true;
        Q_EMIT abrir();
        evento->accept();
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(evento);
}

void LinhaAtencao::mouseReleaseEvent(QMouseEvent* evento)
{
    if (m_duplo) {
        m_duplo = false;
        // The button is put back up by hand because the base class does not see this release;
        // setDown() emits no click.
        setDown(false);
        evento->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(evento);
}

// An empty clock falls back to the current UTC time and an empty opener to the system's. The time
// is read once, before the loop, so that all rows reckon the age of their article from the same
// moment.
AtencaoNoticias::AtencaoNoticias(const QList<Artigo>& artigos, const std::optional<QString>& selecionada,
    Relogio relogio, DovaAbridor abrir, std::function<void(const Artigo&)> escolher, QWidget* pai)
    : Cartao(20, pai)
{
    setObjectName(QStringLiteral("noticias.atencao"));
    // The rows reach 8 points past the title on each side; their text lines up with it.
    conteudo()->setContentsMargins(12, 20, 12, 20);
    conteudo()->setSpacing(6);
    auto* rotulo = new QLabel(titulo(), this);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setFont(Tipo::tituloCartao());
    rotulo->setContentsMargins(8, 0, 8, 0);
    Acessivel::definirPapel(rotulo, QAccessible::Heading);
    conteudo()->addWidget(rotulo);
    const QDateTime agora = relogio ? relogio() : QDateTime::currentDateTimeUtc();
    if (!abrir)
        abrir = DovaEnderecos::sistema();
    for (const Artigo& a : artigos) {
        auto* linha = new LinhaAtencao(a, selecionada && *selecionada == a.identificador(), agora, this);
        // Each connection holds its own copy of the article, so the rows keep working after the
        // caller's list is gone.
        connect(linha, &QAbstractButton::clicked, this, [escolher, a] {
            if (escolher)
                escolher(a);
        });
        // An article for which no address can be made still has its row and can be chosen; a
        // double click on it opens nothing.
        connect(linha, &LinhaAtencao::abrir, this, [abrir, a] {
            if (const std::optional<QUrl> link = LinhaNoticia::endereco(a))
                abrir(*link);
        });
        conteudo()->addWidget(linha);
        m_linhas.append(linha);
    }
}

QString AtencaoNoticias::titulo()
{
    return QStringLiteral("Needs attention");
}

// Draws the whole card itself, without calling the base class, to give it a border in the alert
// colour at 35%. The fill goes first without a pen and the border after it without a brush, each
// on its own rectangle from moldura(), so the fill does not cover the translucent line.
void AtencaoNoticias::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Moldura m = moldura(size());
    p.setPen(Qt::NoPen);
    p.setBrush(CarteiraTheme::cartao().em(*this));
    p.drawRoundedRect(m.preenchimento, raio, raio);
    p.setPen(QPen(PrimeiroPlano::comOpacidade(CarteiraTheme::alerta().em(*this), 0.35), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(m.borda, m.raioBorda, m.raioBorda);
}
