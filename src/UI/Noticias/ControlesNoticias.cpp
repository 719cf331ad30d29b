/*
 * Builds the row of news controls: scope, ticker chip, activity indicator, impact and grouping.
 * User input leaves through the functions in Acoes, and the state to display comes in through
 * definir(), which maps the caller's filter to the option values of the pickers. Those values are
 * plain strings, so the ones used in the constructor, in the valor functions and in definir() must
 * stay the same. The chip paints itself, and its size hint and painting share one font and one set
 * of measures.
 */
#include "Noticias/ControlesNoticias.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/IndicadorAtividade.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/SeletorSegmentado.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// Used by both sizeHint() and paintEvent(), which have to agree on where the icon lies.
constexpr double ladoXis = 14;
constexpr double espacoXis = 4;

// The chip measures and draws with this font rather than the widget's own, so calling setFont() on
// it changes nothing.
QFont fonteChipFiltro()
{
    return Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
}

QLabel* rotuloControle(const QString& texto, QWidget* pai)
{
    auto* r = new QLabel(texto, pai);
    r->setTextFormat(Qt::PlainText);
    r->setFont(Tipo::base());
    // A palette role instead of a fixed colour lets the label follow a palette change.
    r->setForegroundRole(QPalette::PlaceholderText);
    return r;
}

} // namespace

ChipFiltroTicker::ChipFiltroTicker(QWidget* pai) : QAbstractButton(pai)
{
    setObjectName(QStringLiteral("noticias.chipTicker"));
    setToolTip(dica());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Fixed both ways: the layout gives the chip exactly its sizeHint(), which depends on the
    // ticker.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString ChipFiltroTicker::dica()
{
    return QStringLiteral("Show all assets");
}

QString ChipFiltroTicker::nomeAcessivel(const QString& ticker)
{
    return QStringLiteral("Remove filter ") + ticker;
}

void ChipFiltroTicker::definirTicker(const QString& ticker)
{
    if (ticker == text())
        return;
    setText(ticker);
    setAccessibleName(nomeAcessivel(ticker));
    // The new text changes sizeHint(), so the layout must be told. The repaint is requested
    // separately because two tickers can have the same width and leave the geometry as it was.
    updateGeometry();
    update();
}

QSize ChipFiltroTicker::sizeHint() const
{
    const QFontMetricsF m(fonteChipFiltro());
    // The final 4 is a margin of 2 on each side. A text 40.3 wide gives 40.3 + 4 + 14 + 4 = 62.3,
    // rounded up to 63. The height takes the taller of text and icon: a 17-high font gives 21, an
    // 11-high one gives 18.
    return { int(std::ceil(m.horizontalAdvance(text()) + espacoXis + ladoXis + 4)),
        int(std::ceil(std::max(m.height(), ladoXis) + 4)) };
}

void ChipFiltroTicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont fonte = fonteChipFiltro();
    const QFontMetricsF m(fonte);
    const double largura = m.horizontalAdvance(text());
    p.setFont(fonte);
    p.setPen(PrimeiroPlano::primario(*this));
    // The extra unit of width leaves room for rounding at the last letter. The icon is placed from
    // `largura` itself, so it does not move: with a text 40.3 wide it starts at 2 + 40.3 + 4 =
    // 46.3.
    p.drawText(QRectF(2, 0, largura + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    DovaSymbol::desenhar(p, QStringLiteral("xmark.circle.fill"), PrimeiroPlano::secundario(*this),
        QRectF(2 + largura + espacoXis, (height() - ladoXis) / 2, ladoXis, ladoXis));
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 1.5));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so an inset of half its 1.5 width keeps the whole ring
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
}

ControlesNoticias::ControlesNoticias(Acoes acoes, QWidget* pai) : QWidget(pai), m_acoes(std::move(acoes))
{
    setObjectName(QStringLiteral("noticias.controles"));
    setFont(Tipo::base());
    // The scope on the leading side, the impact and grouping pickers at the
    // trailing one; in a room too narrow for one row, the pickers go under.
    auto* arranjo = new LinhaOuColuna({ 16, 8, Qt::AlignVCenter, 0 }, this);
    auto* inicio = new QWidget(this);
    auto* linha = new QHBoxLayout(inicio);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(10);

    m_escopo = new SeletorSegmentado(QStringLiteral("Scope"),
        { { QStringLiteral("carteira"), QStringLiteral("My portfolio") },
            { QStringLiteral("mercado"), QStringLiteral("Market") } },
        QStringLiteral("carteira"), TamanhoControle::regular, inicio);
    linha->addWidget(m_escopo);

    m_ticker = new ChipFiltroTicker(inicio);
    // Starts hidden, like the activity indicator below; a hidden widget takes no room in the row
    // until definir() shows it.
    m_ticker->hide();
    linha->addWidget(m_ticker);

    m_carregando = new IndicadorAtividade(14, inicio);
    m_carregando->hide();
    linha->addWidget(m_carregando);
    arranjo->addWidget(inicio);

    auto* fim = new QWidget(this);
    auto* seletores = new QHBoxLayout(fim);
    seletores->setContentsMargins(0, 0, 0, 0);
    seletores->setSpacing(10);
    seletores->addWidget(rotuloControle(QStringLiteral("Impact"), fim));
    m_impacto = new SeletorSegmentado(QStringLiteral("Impact"),
        { { QStringLiteral("todos"), QStringLiteral("All") },
            { QStringLiteral("alto"), QStringLiteral("High") } },
        QStringLiteral("todos"), TamanhoControle::regular, fim);
    m_impacto->setToolTip(QStringLiteral("High: material facts and results."));
    seletores->addWidget(m_impacto);

    // Widens the gap between the two pairs, so that each label reads with its own picker.
    seletores->addSpacing(6);
    seletores->addWidget(rotuloControle(QStringLiteral("Group"), fim));
    m_agrupamento = new SeletorSegmentado(QStringLiteral("Group"),
        { { QStringLiteral("data"), QStringLiteral("By day") },
            { QStringLiteral("ativo"), QStringLiteral("By asset") } },
        QStringLiteral("data"), TamanhoControle::regular, fim);
    seletores->addWidget(m_agrupamento);
    arranjo->addWidget(fim);

    connect(m_escopo, &SeletorSegmentado::escolhido, this, [this](const QString& v) {
        // Each action may be left empty, and calling an empty std::function throws, hence the test
        // before every call.
        if (m_acoes.escopo)
            m_acoes.escopo(
                v == u"mercado" ? FiltroNoticias::Escopo::mercado : FiltroNoticias::Escopo::carteira);
    });
    connect(m_ticker, &QAbstractButton::clicked, this, [this] {
        if (m_acoes.limparTicker)
            m_acoes.limparTicker();
    });
    // Every click, the chosen segment too: "All" again still clears an
    // impact other than "alto" that shows as "All".
    const QList<QAbstractButton*> impactos = m_impacto->segmentos();
    for (qsizetype i = 0; i < impactos.size(); ++i)
        connect(impactos.at(i), &QAbstractButton::clicked, this, [this, alto = i == 1] {
            if (m_acoes.impacto)
                m_acoes.impacto(alto);
        });
    // Passes the option value on unchanged, so the receiver gets "data" or "ativo", the same two
    // texts that definir() accepts back.
    connect(m_agrupamento, &SeletorSegmentado::escolhido, this, [this](const QString& v) {
        if (m_acoes.agrupamento)
            m_acoes.agrupamento(v);
    });
}

QString ControlesNoticias::valorEscopo(const FiltroNoticias& filtro)
{
    return filtro.escopo == FiltroNoticias::Escopo::mercado ? QStringLiteral("mercado")
                                                            : QStringLiteral("carteira");
}

QString ControlesNoticias::valorImpacto(const FiltroNoticias& filtro)
{
    return filtro.impacto == QStringLiteral("alto") ? QStringLiteral("alto") : QStringLiteral("todos");
}

void ControlesNoticias::definir(const FiltroNoticias& filtro, bool carregando, const QString& agrupamento)
{
    m_escopo->definirAtual(valorEscopo(filtro));
    m_impacto->definirAtual(valorImpacto(filtro));
    // Unlike scope and impact, an unknown grouping does not fall back to a default: the picker is
    // left with no segment chosen.
    if (agrupamento == u"data" || agrupamento == u"ativo")
        m_agrupamento->definirAtual(agrupamento);
    else
        m_agrupamento->limparEscolha();
    // Exactly as the filter holds it: no capitals added.
    m_ticker->setVisible(filtro.ticker.has_value());
    // Without a ticker the chip is only hidden and keeps its old text. If the same ticker comes
    // back, definirTicker() returns early and showing the chip is enough.
    if (filtro.ticker)
        m_ticker->definirTicker(*filtro.ticker);
    m_carregando->setVisible(carregando);
}
