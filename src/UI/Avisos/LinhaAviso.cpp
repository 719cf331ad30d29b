/*
 * Presents one alert as a clickable row and prepares the texts it shows and speaks. The
 * constructor does most of the work: it lays out symbol, headline, message and time, gathers the
 * same strings for the accessible name and connects the click to the function handed in. The row
 * keeps its own copy of the alert and does not refresh its texts afterwards, so changed content
 * calls for a new row. Size queries are passed on to the layout, and painting adds just the hover,
 * focus and pressed effects behind the child widgets.
 */
#include "Avisos/LinhaAviso.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Avisos/RotaAviso.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinhas.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The group's symbol on a faint accent disc, 30 points across.
class IconeAviso final : public QWidget {
public:
    IconeAviso(QString simbolo, QWidget* pai) : QWidget(pai), m_simbolo(std::move(simbolo))
    {
        setFixedSize(lado, lado);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Acessivel::ocultar(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor acento = DovaTheme::accent();
        FormaPronta::circulo(p, QPointF(0, 0), lado, PrimeiroPlano::comOpacidade(acento, 0.14));
        const double s = 16;
        // Centres the symbol on the disc: (30 - 16) / 2 leaves 7 points on each side.
        DovaSymbol::desenhar(p, m_simbolo, acento, QRectF((lado - s) / 2, (lado - s) / 2, s, s));
    }

private:
    static constexpr int lado = 30;
    QString m_simbolo;
};

// Children draw; the row takes every click and is the one accessible element.
void soDesenhaAviso(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    Acessivel::ocultar(w);
}

} // namespace

QString LinhaAviso::textoNovo()
{
    return QStringLiteral("Unread");
}

QString LinhaAviso::simbolo(const AvisoConta& aviso)
{
    const std::optional<AvisoConta::Grupo> grupo = aviso.grupoConhecido();
    if (!grupo)
        return QStringLiteral("calendar");
    switch (grupo->caso()) {
    case AvisoConta::Grupo::proventos:
        return QStringLiteral("dollarsign.circle");
    case AvisoConta::Grupo::carteira:
        return QStringLiteral("chart.pie");
    case AvisoConta::Grupo::noticias:
        return QStringLiteral("newspaper");
    case AvisoConta::Grupo::metas:
        return QStringLiteral("flag");
    case AvisoConta::Grupo::resumo:
        break;
    }
    return QStringLiteral("calendar");
}

QString LinhaAviso::corpo(const AvisoConta& aviso, bool oculto)
{
    // The choice is made here once, so the visible message and the spoken name, which reads it
    // back from the widget, hide the same amounts.
    if (!oculto)
        return aviso.corpo;
    // The full message may name amounts: without a version free of them the
    // title stands alone, as in the notifications.
    return aviso.corpo_sem_valores.value_or(QString());
}

std::optional<QString> LinhaAviso::hora(const AvisoConta& aviso, const QLocale& local, const QTimeZone& fuso)
{
    const std::optional<QDateTime> quando = Avisos::data(aviso);
    if (!quando)
        return std::nullopt;
    // Hours and minutes only: some locales' short format (the C locale's)
    // carries the seconds.
    QString formato = local.timeFormat(QLocale::ShortFormat);
    // Removes the separator along with the seconds: "h:mm:ss AP" becomes "h:mm AP", and "HH:mm" is
    // left as it is. Being static, the expression is built once and reused by every row.
    static const QRegularExpression segundos(QStringLiteral("[:.]s+"));
    formato.remove(segundos);
    // The conversion to the zone has to come before the time of day is taken, or the hour would be
    // that of the zone the date was read in.
    return local.toString(quando->toTimeZone(fuso).time(), formato);
}

LinhaAviso::LinhaAviso(
    const AvisoConta& aviso, bool novo, bool oculto, std::function<void()> abrir, QWidget* pai)
    : QAbstractButton(pai), m_aviso(aviso), m_novo(novo)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 8, 8, 8);
    linha->setSpacing(12);

    auto* icone = new IconeAviso(simbolo(m_aviso), this);
    linha->addWidget(icone, 0, Qt::AlignTop);

    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(3);
    auto* topo = new QHBoxLayout;
    topo->setSpacing(6);
    m_titulo = new TextoLinhas(m_aviso.titulo, Tipo::manchete(), 1, this);
    soDesenhaAviso(m_titulo);
    topo->addWidget(m_titulo, 0, Qt::AlignVCenter);
    // Gathers the spoken name in reading order: headline, "Unread" if new, message, time.
    QStringList falado { m_aviso.titulo };
    if (m_novo) {
        auto* etiqueta
            = new Etiqueta(textoNovo(), dovaAdaptive(DovaTheme::accent(), DovaTheme::accent()), false, this);
        soDesenhaAviso(etiqueta);
        topo->addWidget(etiqueta, 0, Qt::AlignVCenter);
        falado << textoNovo();
    }
    // Takes up the spare width, so the label stays beside the headline instead of drifting to the
    // far edge.
    topo->addStretch(1);
    coluna->addLayout(topo);
    m_corpo = new TextoLinhas(corpo(m_aviso, oculto), Tipo::base(), 0, this);
    m_corpo->setForegroundRole(QPalette::PlaceholderText);
    soDesenhaAviso(m_corpo);
    coluna->addWidget(m_corpo);
    // A hidden widget takes no room in the layout, so a row without a message closes up, spacing
    // included.
    if (m_corpo->texto().isEmpty())
        m_corpo->hide();
    falado << m_corpo->texto();
    linha->addLayout(coluna, 1);

    linha->addSpacing(8);
    // Without a readable date the label stays in the layout with no text.
    const QString quando = hora(m_aviso, QLocale(), QTimeZone::systemTimeZone()).value_or(QString());
    m_hora = new TextoLinhas(quando, Tipo::legenda(), 1, this);
    m_hora->setForegroundRole(QPalette::PlaceholderText);
    // Keeps the time at its own size, so the text column, added with stretch 1, gets the remaining
    // width.
    m_hora->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    soDesenhaAviso(m_hora);
    linha->addWidget(m_hora, 0, Qt::AlignTop);
    falado << quando;

    // Drops the empty parts, which would otherwise leave stray commas in the name. A row with
    // neither message nor time reads as its headline alone, plus "Unread" if new.
    falado.removeAll(QString());
    // paintEvent does not draw this text; the headline on screen is the child widget.
    setText(m_aviso.titulo);
    setAccessibleName(falado.join(QStringLiteral(", ")));
    const QString acao = Avisos::tituloAcao(Avisos::destino(m_aviso));
    setAccessibleDescription(acao);
    setToolTip(acao);
    connect(this, &QAbstractButton::clicked, this, [abrir = std::move(abrir)] {
        if (abrir)
            abrir();
    });
    setCursor(Qt::PointingHandCursor);
    // The row takes focus through the Tab key and not by a click.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // The message wraps, so the height depends on the width. The policy and hasHeightForWidth both
    // announce this, and heightForWidth gets the figure from the layout.
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

QString LinhaAviso::titulo() const
{
    return m_titulo->texto();
}

QString LinhaAviso::corpoVisivel() const
{
    return m_corpo->texto();
}

QString LinhaAviso::horaVisivel() const
{
    return m_hora->texto();
}

bool LinhaAviso::hasHeightForWidth() const
{
    return true;
}

int LinhaAviso::heightForWidth(int largura) const
{
    return layout()->totalHeightForWidth(largura);
}

QSize LinhaAviso::sizeHint() const
{
    return layout()->totalSizeHint();
}

QSize LinhaAviso::minimumSizeHint() const
{
    return layout()->totalMinimumSize();
}

void LinhaAviso::enterEvent(QEnterEvent* evento)
{
    // The flag only matters to paintEvent, so each change of it needs an update to show.
    m_sobre = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void LinhaAviso::leaveEvent(QEvent* evento)
{
    m_sobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void LinhaAviso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_sobre)
        FormaPronta::arredondado(p, QPointF(0, 0), size(), raio, CarteiraTheme::selecao().em(*this));
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the outline, so an inset of 1 on each side keeps the
        // whole ring inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), raio, raio);
    }
    if (isDown())
        p.fillRect(rect(), PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.04));
}
