/*
 * Draws the split warning strip and keeps its chips in step with the flagged assets that were not
 * dismissed. mostrar() filters the incoming list against the stored tickers, and rebuilds the
 * chips when the result differs from m_pendentes, the list the buttons act on. Review clicks set
 * an adjustment sheet in the navigation state. Ignore clicks write tickers to the settings and
 * emit ignoradosMudaram(), and the strip itself changes at the next mostrar().
 */
#include "Carteira/AvisosEvento.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Carteira/Traducao.h"
#include "Componentes/Acessivel.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/NomesGuardados.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double raioAviso = 16;
constexpr double raioChip = 6;

// The label of an asset's chip: the ticker in semibold, then the ratio in
// the secondary colour; the whole rectangle takes clicks.
class BotaoRevisarAtivo final : public QAbstractButton {
public:
    BotaoRevisarAtivo(const QString& ticker, const QString& razao, QWidget* pai) : QAbstractButton(pai)
    {
        m_ticker.definir(ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
        m_razao.definir(razao, Tipo::base());
        m_espaco = QFontMetricsF(Tipo::base()).horizontalAdvance(QLatin1Char(' '));
        // Painting uses the two measured lines above, not text(); setting it gives the button the
        // same words for accessibility.
        setText(ticker + QLatin1Char(' ') + razao);
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab, but a mouse click does not move the focus here.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Rounded up so that the last glyph is not cut: widths of 40.2, 3.5 and 100.1 add to 143.8
        // and ask for 144 pixels.
        return { int(std::ceil(m_ticker.larguraNatural() + m_espaco + m_razao.larguraNatural())),
            int(std::ceil(std::max(m_ticker.altura(), m_razao.altura()))) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (isDown())
            p.setOpacity(0.7);
        m_ticker.desenhar(p, QPointF(0, 0), PrimeiroPlano::primario(*this));
        m_razao.desenhar(
            p, QPointF(m_ticker.larguraNatural() + m_espaco, 0), PrimeiroPlano::secundario(*this));
        if (DovaButtonStyle::focoVisivel(*this)) {
            p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 1));
            // The half-pixel inset centres the one-pixel pen on the outermost pixels; without it
            // half of the ring would fall outside the widget.
            p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    TextoLinha m_ticker;
    TextoLinha m_razao;
    double m_espaco = 0;
};

// One pending asset: its review button and, with more than one asset, its
// own dismiss button, on a small tinted capsule.
class ChipEvento final : public QWidget {
public:
    ChipEvento(const Ativo& ativo, bool dispensavel, QWidget* pai) : QWidget(pai)
    {
        auto* linha = new QHBoxLayout(this);
        linha->setContentsMargins(8, 3, 8, 3);
        linha->setSpacing(2);
        revisar = new BotaoRevisarAtivo(ativo.ticker, AvisosEvento::razao(ativo), this);
        revisar->setObjectName(QStringLiteral("carteira.avisos.revisar.") + ativo.ticker);
        revisar->setToolTip(trCarteira("Review the quantity of %1").arg(ativo.ticker));
        linha->addWidget(revisar, 0, Qt::AlignVCenter);
        // Without this button `dispensar` stays null, which mostrar() and dispensas() both test
        // for.
        if (dispensavel) {
            dispensar = new BotaoSimbolo(QStringLiteral("xmark"), 9, this);
            dispensar->setObjectName(QStringLiteral("carteira.avisos.ignorar.") + ativo.ticker);
            dispensar->setFixedSize(16, 16);
            const QString texto = trCarteira("Ignore %1 on this computer").arg(ativo.ticker);
            dispensar->setToolTip(texto);
            dispensar->setAccessibleName(texto);
            linha->addWidget(dispensar, 0, Qt::AlignVCenter);
        }
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QAbstractButton* revisar = nullptr;
    QAbstractButton* dispensar = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        FormaPronta::arredondado(p, QPointF(0, 0), size(), raioChip,
            PrimeiroPlano::comOpacidade(CarteiraTheme::alerta().em(*this), 0.10));
    }
};

} // namespace

// Matches by exact ticker and keeps the incoming order, which decides the asset that the main
// review button opens.
QList<Ativo> AvisosEvento::pendentes(const QList<Ativo>& sinalizados, const QSet<QString>& ignorados)
{
    QList<Ativo> lista;
    for (const Ativo& a : sinalizados)
        if (!ignorados.contains(a.ticker))
            lista.append(a);
    return lista;
}

// Any count other than one takes the plural text. mostrar() returns before calling this when
// nothing is pending, so zero is not shown.
QString AvisosEvento::titulo(qsizetype n)
{
    if (n == 1)
        return trCarteira("1 asset may have a split or reverse split that isn’t adjusted");
    return trCarteira("%1 assets may have a split or reverse split that isn’t adjusted").arg(n);
}

QString AvisosEvento::razao(const Ativo& ativo)
{
    return trCarteira("average price %1× the price")
        .arg(Formato::numero(ativo.razao_pm_preco.value_or(0), 2));
}

// Keeps references to the navigation state and the settings, so both must outlive the strip. The
// chips area starts empty and the strip hidden; texts and chips arrive with mostrar().
AvisosEvento::AvisosEvento(NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai)
    : QWidget(pai), m_navegacao(navegacao), m_padroes(padroes)
{
    setObjectName(QStringLiteral("carteira.avisos"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(18, 14, 18, 14);
    linha->setSpacing(14);

    auto* icone
        = new IconeSimbolo(QStringLiteral("exclamationmark.triangle"), 17, CarteiraTheme::alerta(), this);
    linha->addWidget(icone, 0, Qt::AlignVCenter);

    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(6);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("carteira.avisos.titulo"));
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setWordWrap(true);
    m_titulo->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    coluna->addWidget(m_titulo);
    m_chips = new QWidget(this);
    m_fluxo = new FluxoLayout(14, 6, m_chips);
    m_fluxo->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(m_chips);
    linha->addLayout(coluna, 1);
    linha->addSpacing(8);

    m_revisar = new QPushButton(this);
    m_revisar->setObjectName(QStringLiteral("carteira.avisos.revisar"));
    connect(m_revisar, &QPushButton::clicked, this, [this] {
        // Reads the list at the moment of the click, so the button follows whatever mostrar()
        // stored last without being connected again.
        if (!m_pendentes.isEmpty())
            m_navegacao.definirFolha(Folha::evento(m_pendentes.first().ticker));
    });
    linha->addWidget(m_revisar, 0, Qt::AlignVCenter);
    m_ignorar = new QPushButton(this);
    m_ignorar->setObjectName(QStringLiteral("carteira.avisos.ignorar"));
    m_ignorar->setFlat(true);
    m_ignorar->setCursor(Qt::PointingHandCursor);
    m_ignorar->setToolTip(trCarteira("Hide this notice on this computer"));
    connect(m_ignorar, &QPushButton::clicked, this, [this] {
        // The tickers are copied out first: ignorar() emits a signal that may lead back to
        // mostrar(), which replaces m_pendentes.
        QStringList tickers;
        for (const Ativo& a : m_pendentes)
            tickers.append(a.ticker);
        ignorar(tickers);
    });
    linha->addWidget(m_ignorar, 0, Qt::AlignVCenter);
    definirVisivel(this, false);
}

// The dismissed tickers are read from the settings at every call, so a dismissal takes effect as
// soon as this runs again, even with the same flagged list.
void AvisosEvento::mostrar(const QList<Ativo>& sinalizados)
{
    const QList<Ativo> novos
        = pendentes(sinalizados, EventosDispensados::lista(m_padroes, EventosDispensados::chaveIgnorados()));
    const qsizetype n = novos.size();
    definirVisivel(this, n > 0);
    // Equal data keeps the present chips, and with them the keyboard focus and any press in
    // progress. The chip count is compared too, so the list and the widgets are known to agree
    // before the rebuild is skipped.
    if (novos == m_pendentes && m_fluxo->count() == n)
        return;
    m_pendentes = novos;
    // A chip may be the sender of the click that led here.
    while (QLayoutItem* item = m_fluxo->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so each is disposed of
        // separately. Hiding takes the old chip off the screen now, while deleteLater() waits for
        // the event loop.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    // The strip is already hidden, so its texts may keep their old values; the next non-empty list
    // rewrites them.
    if (n == 0)
        return;
    m_titulo->setText(titulo(n));
    m_revisar->setText(n == 1 ? trCarteira("Review Quantity…") : trCarteira("Review Quantities…"));
    m_revisar->setToolTip(
        n == 1 ? QString() : trCarteira("Opens the first asset; click an asset to review it directly"));
    m_ignorar->setText(n == 1 ? trCarteira("Ignore") : trCarteira("Ignore All"));
    // The chips come before the buttons in the tab order, as they read.
    QWidget* anterior = m_revisar->previousInFocusChain();
    for (const Ativo& a : m_pendentes) {
        // With a single asset the strip's own "Ignore" does the same work, so the chip gets a
        // dismiss button from two assets on.
        auto* chip = new ChipEvento(a, n >= 2, m_chips);
        for (QWidget* b : { static_cast<QWidget*>(chip->revisar), static_cast<QWidget*>(chip->dispensar) })
            if (b) {
                // Each button goes right after the previous one, pushing m_revisar further along:
                // assets A and B give A, dismiss A, B, dismiss B, then the strip's buttons.
                QWidget::setTabOrder(anterior, b);
                anterior = b;
            }
        // The lambdas below hold their own copy, because `a` refers into m_pendentes and the loop
        // variable ends with this turn.
        const QString ticker = a.ticker;
        connect(chip->revisar, &QAbstractButton::clicked, this,
            [this, ticker] { m_navegacao.definirFolha(Folha::evento(ticker)); });
        if (chip->dispensar)
            connect(
                chip->dispensar, &QAbstractButton::clicked, this, [this, ticker] { ignorar({ ticker }); });
        m_fluxo->addWidget(chip);
    }
    // The new chips may wrap onto another number of rows, so the parent layout has to ask for the
    // size again.
    m_chips->updateGeometry();
}

QList<QAbstractButton*> AvisosEvento::chips() const
{
    QList<QAbstractButton*> lista;
    // The cast relies on mostrar() being the one place that fills m_fluxo, and on it adding
    // nothing but ChipEvento.
    for (int i = 0; i < m_fluxo->count(); ++i)
        lista.append(static_cast<ChipEvento*>(m_fluxo->itemAt(i)->widget())->revisar);
    return lista;
}

QList<QAbstractButton*> AvisosEvento::dispensas() const
{
    QList<QAbstractButton*> lista;
    // A null button is skipped. All chips of one rebuild get the same choice, so this list is
    // either as long as chips() or empty.
    for (int i = 0; i < m_fluxo->count(); ++i)
        if (QAbstractButton* b = static_cast<ChipEvento*>(m_fluxo->itemAt(i)->widget())->dispensar)
            lista.append(b);
    return lista;
}

void AvisosEvento::ignorar(const QStringList& tickers)
{
    // Written before the signal goes out, so a listener that calls mostrar() already reads the new
    // set.
    EventosDispensados::incluir(tickers, EventosDispensados::chaveIgnorados(), m_padroes);
    Q_EMIT ignoradosMudaram();
}

void AvisosEvento::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor alerta = CarteiraTheme::alerta().em(*this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(PrimeiroPlano::comOpacidade(alerta, 0.10));
    p.setPen(QPen(PrimeiroPlano::comOpacidade(alerta, 0.22), 1));
    // The radius shrinks by the same half pixel as the rectangle, which keeps the outer edge of
    // the border at raioAviso.
    p.drawRoundedRect(r, raioAviso - 0.5, raioAviso - 0.5);
}
