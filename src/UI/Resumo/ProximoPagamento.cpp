/*
 * Builds a column once, in the constructor, from a list of payment events: the first becomes an
 * outlined card, the others become rows with a shared date column, and an empty list leaves one
 * line of text. Small helpers turn an event into its strings and font, and the row widths are
 * measured with the same helpers that fill the rows. Each item keeps its own copy of its event and
 * hands it to the window's navigation after a click. The reference time and the privacy setting
 * are read while building, so a change in either needs a new widget.
 */
#include "Resumo/ProximoPagamento.h"

#include "Base/Fuso.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/ResumoDiaMeta.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/Divisores.h"
#include "Componentes/RotuloElidido.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/TextoLinhas.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The highlighted card: a row on the card colour, outlined.
class CartaoPagamento final : public BotaoLinha {
public:
    using BotaoLinha::BotaoLinha;

protected:
    double raio() const override { return 10; }
    void paintEvent(QPaintEvent* evento) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(CarteiraTheme::cartao().em(*this));
        p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 1));
        // A pen of width 1 is centred on its path, so the half-unit inset keeps the outline inside
        // the widget. The radius shrinks by the same half, from 10 to 9.5. On a 200 by 60 card the
        // path runs from (0.5, 0.5) to (199.5, 59.5).
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
        // Qt allows one active painter per widget, so this one ends before the base class paints
        // over the card.
        p.end();
        BotaoLinha::paintEvent(evento);
    }
};

// The label is hidden from assistive technology because the button around it is given the same
// words joined into one string; otherwise they could be read twice.
QLabel* texto(const QString& t, const QFont& fonte, bool secundario, QWidget* pai)
{
    auto* l = new QLabel(t, pai);
    // QLabel would otherwise guess the format and could render text that looks like markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    if (secundario)
        l->setForegroundRole(QPalette::PlaceholderText);
    Acessivel::ocultar(l);
    return l;
}

// A name from the server (ticker, kind): one line within the row's room,
// ending in "…" with its whole text in the tooltip.
QLabel* nome(const QString& t, const QFont& fonte, bool secundario, QWidget* pai)
{
    auto* l = new RotuloElidido(t, pai);
    l->setFont(fonte);
    // The width hint is ignored, so a long name takes the room the layout leaves instead of
    // widening the row.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (secundario)
        l->setForegroundRole(QPalette::PlaceholderText);
    Acessivel::ocultar(l);
    return l;
}

// Empty when no payment day can be derived; the callers then show "—".
std::optional<QDateTime> dataDe(const EventoProvento& e)
{
    return Fuso::inicioDoDia(ProventosCalc::diaPagamento(e));
}

// A missing total is formatted as 0, not as a dash.
QString valorDe(const EventoProvento& e)
{
    return Formato::dinheiro(e.valor_total.value_or(0), true, Privacidade::ativo());
}

} // namespace

// A missing or empty kind is left out along with its separator, while the date part stays: an
// event with neither kind nor date gives "pays on —".
QString ProximoPagamento::subtituloDestaque(const EventoProvento& e, const QDateTime& agora)
{
    const std::optional<QDateTime> data = dataDe(e);
    QStringList partes;
    if (e.tipo && !e.tipo->isEmpty())
        partes.append(*e.tipo);
    partes.append(
        QStringLiteral("pays on ") + (data ? ResumoDia::diaDeMes(*data, agora) : QStringLiteral("—")));
    // The field is optional, and an empty optional compares unequal to true, so an unknown flag
    // counts as not estimated.
    if (e.pagamento_estimado == true)
        partes.append(QStringLiteral("estimated date"));
    return partes.join(QStringLiteral(" · "));
}

QString ProximoPagamento::textoVazio()
{
    return QStringLiteral("No payments announced.");
}

// The list is taken in the order given, without sorting, so the caller decides which event gets
// the card.
ProximoPagamento::ProximoPagamento(
    const QList<EventoProvento>& eventos, NavegacaoJanela& navegacao, const QDateTime& agora, QWidget* pai)
    : QWidget(pai), m_navegacao(navegacao)
{
    setObjectName(QStringLiteral("carteira.resumo.pagamentos"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    auto* titulo = new QLabel(QStringLiteral("Next payment"), this);
    titulo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::bold));
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    coluna->addWidget(titulo);
    if (eventos.isEmpty()) {
        m_vazio = new QLabel(textoVazio(), this);
        m_vazio->setFont(Tipo::base());
        m_vazio->setForegroundRole(QPalette::PlaceholderText);
        coluna->addWidget(m_vazio);
        return;
    }
    coluna->addWidget(destaque(eventos.first(), agora));
    // The rows' dates share one column, as wide as the widest of them: a
    // date of another year ("5 jan 2027") does not fit the usual 48 points.
    int larguraData = 48;
    // Starts at 1 because the card has no date column. Rows measuring 41 and 63 both get 63; rows
    // of 30 and 41 keep 48.
    for (qsizetype i = 1; i < eventos.size(); ++i)
        larguraData = std::max(larguraData, larguraDia(eventos.at(i), agora));
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(0);
    for (qsizetype i = 1; i < eventos.size(); ++i) {
        // Dividers go only between rows: four events give three rows and two dividers.
        if (i > 1)
            linhas->addWidget(new DivisorLinha(this));
        linhas->addWidget(linha(eventos.at(i), agora, larguraData));
    }
    coluna->addLayout(linhas);
}

// Appends the card to the item list as well as returning it, so the order of the calls in the
// constructor is the order of that list.
BotaoLinha* ProximoPagamento::destaque(const EventoProvento& e, const QDateTime& agora)
{
    const QString ticker = e.ticker.value_or(QStringLiteral("—"));
    const QString sub = subtituloDestaque(e, agora);
    const QString valor = valorDe(e);
    auto* b = new CartaoPagamento(QStringList { ticker, sub, valor }.join(QStringLiteral(", ")), this);
    b->setObjectName(QStringLiteral("pagamento.destaque"));
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(12, 12, 12, 12);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(nome(ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::bold), false, b));
    // Wraps, inside a word too if a kind from the server is one long word.
    auto* s = new TextoLinhas(sub, Tipo::rotulo(), 0, b);
    s->setForegroundRole(QPalette::PlaceholderText);
    Acessivel::ocultar(s);
    textos->addWidget(s);
    fila->addLayout(textos, 1);
    fila->addSpacing(8);
    fila->addWidget(
        texto(valor, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::bold), false, b), 0, Qt::AlignVCenter);
    // The selection is queued so that the click is fully handled first; a selection that replaces
    // this panel could otherwise delete the button while it is still emitting. The lambdas hold
    // the navigation and a copy of the event, nothing of this widget, so they stay valid after it
    // is gone.
    connect(b, &QAbstractButton::clicked, &m_navegacao, [n = &m_navegacao, e] {
        QMetaObject::invokeMethod(
            n, [n, e] { n->selecionar(NavegacaoJanela::Contexto::evento(e)); }, Qt::QueuedConnection);
    });
    m_itens.append(b);
    return b;
}

QString ProximoPagamento::textoDia(const EventoProvento& e, const QDateTime& agora)
{
    const std::optional<QDateTime> data = dataDe(e);
    return data ? Formato::diaMes(*data, agora) : QStringLiteral("—");
}

QFont ProximoPagamento::fonteDia(const EventoProvento& e)
{
    QFont fonte = Tipo::base();
    fonte.setItalic(e.pagamento_estimado == true);
    return fonte;
}

int ProximoPagamento::larguraDia(const EventoProvento& e, const QDateTime& agora)
{
    // Rounded up, since a cut fraction could clip the last letter: 52.2 becomes 53.
    return int(std::ceil(TextoLinha::larguraDe(textoDia(e, agora), fonteDia(e))));
}

// The width must cover this row's date in its own font, which is why the constructor measures
// every row before building the first.
BotaoLinha* ProximoPagamento::linha(const EventoProvento& e, const QDateTime& agora, int larguraData)
{
    const QString dia = textoDia(e, agora);
    const QString ticker = e.ticker.value_or(QStringLiteral("—"));
    const QString valor = valorDe(e);
    QStringList partes { dia, ticker };
    if (e.tipo && !e.tipo->isEmpty())
        partes.append(*e.tipo);
    partes.append(valor);
    auto* b = new BotaoLinha(partes.join(QStringLiteral(", ")), this);
    b->setObjectName(QStringLiteral("pagamento.linha"));
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(0, 8, 0, 8);
    fila->setSpacing(10);
    QLabel* rotuloDia = texto(dia, fonteDia(e), true, b);
    rotuloDia->setObjectName(QStringLiteral("pagamento.dia"));
    rotuloDia->setFixedWidth(larguraData);
    fila->addWidget(rotuloDia, 0, Qt::AlignVCenter);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(1);
    textos->addWidget(nome(ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), false, b));
    // Without a kind the row has a single line of text, and the spoken string above skips it by
    // the same test.
    if (e.tipo && !e.tipo->isEmpty())
        textos->addWidget(nome(*e.tipo, Tipo::rotulo(), true, b));
    fila->addLayout(textos, 1);
    fila->addSpacing(6);
    fila->addWidget(texto(valor, Tipo::base(), false, b), 0, Qt::AlignVCenter);
    // Queued for the same reason as the card's click.
    connect(b, &QAbstractButton::clicked, &m_navegacao, [n = &m_navegacao, e] {
        QMetaObject::invokeMethod(
            n, [n, e] { n->selecionar(NavegacaoJanela::Contexto::evento(e)); }, Qt::QueuedConnection);
    });
    m_itens.append(b);
    return b;
}
