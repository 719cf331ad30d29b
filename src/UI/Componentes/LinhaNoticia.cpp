/*
 * Builds a news article's row from drawing-only children, and computes the full row's height
 * without creating one. LinhaNoticia copies the article, lays out tag pills, the source-and-time
 * line and the headline, and joins their texts into one accessible name. Source and time are held
 * as two texts so that only the source gets shortened. The static height functions repeat the full
 * form's margins, spacing and tag rules by hand, so they must change together with the
 * constructor. They take headline measurements that medirManchete keeps in a cache shared between
 * rows.
 */
#include "Componentes/LinhaNoticia.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Calculos/NoticiasTela.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinhas.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Children draw; the row takes every click and is the one accessible element.
void soDesenha(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    Acessivel::ocultar(w);
}

} // namespace

QString EtiquetasNoticia::textoFatoRelevante()
{
    return QStringLiteral("Material fact");
}

QString EtiquetasNoticia::textoAltoImpacto()
{
    return QStringLiteral("High impact");
}

// The order of the list is the order of the pills on screen and, in LinhaNoticia, the order in
// which they are spoken. Each condition adds at most one item, and a missing material-fact flag
// counts as false. alturaTopoCheia calls this too, so a rule changed here reaches the computed
// height as well.
QList<EtiquetasNoticia::Item> EtiquetasNoticia::itens(
    const Artigo& artigo, bool mostrarTicker, bool mostrarImpacto)
{
    QList<Item> r;
    if (mostrarTicker) {
        if (const std::optional<QString> ticker = artigo.tickerPrincipal())
            r.append({ *ticker, CarteiraTheme::mudo(), true });
    }
    if (artigo.fato_relevante.value_or(false))
        r.append({ textoFatoRelevante(), CarteiraTheme::acaoTexto(), false });
    // Exact: "Alto" or " alto" is no high impact.
    if (mostrarImpacto && artigo.impacto == QStringLiteral("alto"))
        r.append({ textoAltoImpacto(), CarteiraTheme::alerta(), false });
    return r;
}

EtiquetasNoticia::EtiquetasNoticia(
    const Artigo& artigo, bool mostrarTicker, bool mostrarImpacto, QWidget* pai)
    : QWidget(pai), m_itens(itens(artigo, mostrarTicker, mostrarImpacto))
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(6);
    // The pills are children of this widget and are built once; m_itens does not change
    // afterwards, so a changed article needs a new widget.
    for (const Item& item : std::as_const(m_itens))
        linha->addWidget(new Etiqueta(item.texto, item.cor, item.neutra, this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

FonteEHoraNoticia::FonteEHoraNoticia(const Artigo& artigo, bool soHora, const QDateTime& agora, QWidget* pai)
    : QWidget(pai)
{
    m_texto = NoticiasTela::fonteEHora(artigo, soHora, agora);
    // The line is split so that the time can be measured and drawn apart. With "InfoMoney · 2 h"
    // the source has 9 characters, so the second part becomes " · 2 h" and carries its own
    // separator. This relies on fonteEHora starting with the source exactly as artigo.fonte()
    // gives it.
    const QString fonte = artigo.fonte().value_or(QString());
    QString hora;
    if (const std::optional<QDateTime> publicado = artigo.publicadoEm())
        hora = soHora ? NoticiasTela::hora(*publicado) : NoticiasTela::quando(*publicado, agora);
    // The same join as the whole text: whatever follows the source is the time.
    if (!fonte.isEmpty() && !hora.isEmpty())
        hora = m_texto.mid(fonte.size());
    m_fonte.definir(fonte, Tipo::rotulo());
    m_hora.definir(hora, Tipo::rotulo());
    setForegroundRole(QPalette::PlaceholderText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FonteEHoraNoticia::definirLarguraPreferida(int largura)
{
    // A negative width counts as 0, and sizeHint then falls back to the minimum width.
    m_preferida = std::max(0, largura);
    updateGeometry();
}

QSize FonteEHoraNoticia::sizeHint() const
{
    // Neither source nor time: it takes no room.
    if (m_texto.isEmpty())
        return { 0, 0 };
    // The minimum wins over the preferred width. With a natural width of 300, a preferred one of
    // 240 and a minimum of 60 the hint is 240; with a preferred width of 40 it is 60. Rounding up
    // keeps a fraction of a point from cutting the text.
    const double natural = m_fonte.larguraNatural() + m_hora.larguraNatural();
    const double minimo = minimumSizeHint().width();
    return { int(std::ceil(std::max(minimo, std::min<double>(natural, m_preferida)))),
        int(std::ceil(m_fonte.altura())) };
}

QSize FonteEHoraNoticia::minimumSizeHint() const
{
    if (m_texto.isEmpty())
        return { 0, 0 };
    // The time whole, and of the source at least its ellipsis.
    const double fonte = m_fonte.texto().isEmpty()
        ? 0
        : std::min(m_fonte.larguraNatural(), TextoLinha::larguraDe(QString(QChar(0x2026)), m_fonte.fonte()));
    return { int(std::ceil(fonte + m_hora.larguraNatural())), int(std::ceil(m_fonte.altura())) };
}

void FonteEHoraNoticia::limitar()
{
    // The time's width is set aside first and the source gets the rest, down to 0.
    m_fonte.limitar(std::max(0.0, width() - m_hora.larguraNatural()));
    // The tooltip holds the whole line only while the source is cut. It is compared before being
    // set because this also runs on every paint, and setting a tooltip sends the widget a change
    // event.
    const QString dica = m_fonte.larguraNatural() > m_fonte.largura() ? m_texto : QString();
    if (dica != toolTip())
        setToolTip(dica);
}

void FonteEHoraNoticia::resizeEvent(QResizeEvent*)
{
    limitar();
}

void FonteEHoraNoticia::paintEvent(QPaintEvent*)
{
    limitar();
    QPainter p(this);
    const QColor cor = palette().color(foregroundRole());
    const double y = (height() - m_fonte.altura()) / 2;
    m_fonte.desenhar(p, QPointF(0, y), cor);
    // The time starts where the shortened source ends, not at the right edge, so the two read as
    // one text.
    m_hora.desenhar(p, QPointF(m_fonte.texto().isEmpty() ? 0 : m_fonte.largura(), y), cor);
}

QString LinhaNoticia::textoNova()
{
    return QStringLiteral("New");
}

// Both the tooltip and the click go through this check, so the address shown is the one that would
// be opened.
std::optional<QUrl> LinhaNoticia::endereco(const Artigo& artigo)
{
    const std::optional<QUrl> link = artigo.linkParaAbrir();
    if (!link || !DovaEnderecos::ehEnderecoWeb(*link))
        return std::nullopt;
    return link;
}

LinhaNoticia::LinhaNoticia(
    const Artigo& artigo, Opcoes opcoes, Relogio relogio, DovaAbridor abrir, QWidget* pai)
    : QAbstractButton(pai), m_artigo(artigo), m_opcoes(opcoes), m_abrir(std::move(abrir))
{
    // Without a clock the system time in UTC is used. One reading serves both m_fonteEHora and the
    // child widget, so the spoken and the drawn time agree.
    const QDateTime agora = relogio ? relogio() : QDateTime::currentDateTimeUtc();
    // The compact row always dates the article: it may be days old.
    m_fonteEHora = NoticiasTela::fonteEHora(m_artigo, m_opcoes.compacta ? false : m_opcoes.soHora, agora);
    const QString titulo = manchete();

    auto* fonte = new FonteEHoraNoticia(m_artigo, m_opcoes.compacta ? false : m_opcoes.soHora, agora, this);
    soDesenha(fonte);

    QStringList falado;
    auto* coluna = new QVBoxLayout(this);
    if (m_opcoes.compacta) {
        coluna->setContentsMargins(0, 4, 0, 4);
        coluna->setSpacing(4);
        m_manchete = new TextoLinhas(titulo, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium), 3, this);
        coluna->addWidget(m_manchete);
        coluna->addWidget(fonte);
        falado << titulo << m_fonteEHora;
    } else {
        coluna->setContentsMargins(12, 10, 12, 10);
        coluna->setSpacing(5);
        auto* topo = new QHBoxLayout;
        topo->setSpacing(6);
        if (m_opcoes.nova) {
            auto* nova = new Etiqueta(
                textoNova(), dovaAdaptive(DovaTheme::accent(), DovaTheme::accent()), false, this);
            soDesenha(nova);
            topo->addWidget(nova);
            falado << textoNova();
        }
        auto* etiquetas = new EtiquetasNoticia(m_artigo, m_opcoes.mostrarTicker, true, this);
        soDesenha(etiquetas);
        for (const EtiquetasNoticia::Item& item : etiquetas->itensAtuais())
            falado << item.texto;
        // An empty tag widget stays out of the layout, where it would add a 6 point gap before the
        // source. As a child it would still be shown with the row, so it is hidden explicitly.
        if (!etiquetas->itensAtuais().isEmpty())
            topo->addWidget(etiquetas);
        else
            etiquetas->hide();
        // The stretch gives the source and time the width the tags leave, which is the room the
        // source is shortened to.
        topo->addWidget(fonte, 1);
        coluna->addLayout(topo);
        m_manchete = new TextoLinhas(medirManchete(m_artigo), 2, this);
        coluna->addWidget(m_manchete);
        falado << m_fonteEHora << titulo;
    }
    soDesenha(m_manchete);
    // Missing parts are dropped before joining; otherwise an article with no source or time would
    // be read with a stray comma.
    falado.removeAll(QString());
    setText(titulo);
    setAccessibleName(falado.join(QStringLiteral(", ")));
    if (m_opcoes.abreAoClicar) {
        const std::optional<QUrl> link = endereco(m_artigo);
        setAccessibleDescription(link ? link->toString() : QString());
        setToolTip(link ? link->toString() : QString());
        // The link is worked out again from the row's own copy of the article, so the handler does
        // not depend on the caller's object. Without a valid link or an opener the click does
        // nothing here, though `clicked` is still emitted.
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (const std::optional<QUrl> link = endereco(m_artigo); link && m_abrir)
                m_abrir(*link);
        });
    }
    if (m_opcoes.selecionada)
        Acessivel::definirSelecionado(this, true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The headline wraps, so the height depends on the width and the parent layout has to ask
    // heightForWidth.
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

TextoLinhas::Medida LinhaNoticia::medirManchete(const Artigo& artigo)
{
    struct Guardadas {
        QFont fonte;
        QHash<QString, TextoLinhas::Medida> porTitulo; // by the title as the server sent it
    };
    // One cache for the whole program, with no lock, so calls must stay on one thread. The stored
    // measurements hold for a single font only, hence the clearing when Tipo::manchete() returns
    // another.
    static Guardadas guardadas;
    const QFont fonte = Tipo::manchete();
    if (fonte != guardadas.fonte) {
        guardadas.porTitulo.clear();
        guardadas.fonte = fonte;
    }
    const QString titulo = artigo.titulo.value_or(QString());
    if (const auto it = guardadas.porTitulo.constFind(titulo); it != guardadas.porTitulo.cend())
        return *it;
    // Bounded: a long session of feeds never grows it past this.
    if (guardadas.porTitulo.size() >= 4096)
        guardadas.porTitulo.clear();
    // The key is the raw title, so a hit skips decoding as well as measuring. At 4096 entries the
    // whole cache is emptied and this title becomes the first of the new one. Callers get their
    // measurement by value, so clearing does not affect what they keep.
    return *guardadas.porTitulo.insert(titulo, TextoLinhas::Medida(Artigo::semEntidades(titulo), fonte));
}

int LinhaNoticia::alturaTopoCheia(const Artigo& artigo, const Opcoes& opcoes)
{
    int topo = 0;
    // The `true` must match the one the constructor passes for the impact tag, or rows showing
    // only "High impact" would be computed without their top line.
    if (opcoes.nova || !EtiquetasNoticia::itens(artigo, opcoes.mostrarTicker, true).isEmpty())
        topo = Etiqueta::altura();
    if (artigo.fonte() || artigo.publicadoEm()) {
        const QFontMetricsF m(Tipo::rotulo());
        topo = std::max(topo, int(std::ceil(m.height())));
    }
    return topo;
}

int LinhaNoticia::linhasManchete(const TextoLinhas::Medida& manchete, int largura)
{
    // 24 is the 12 points on each side: a row 300 wide wraps its headline at 276. Rows of 24 or
    // less are counted at width 1 instead of 0 or below.
    return manchete.contar(std::max(1, largura - 24), 2);
}

std::array<int, 3> LinhaNoticia::alturasManchete()
{
    const QFontMetricsF m(Tipo::manchete());
    std::array<int, 3> r {};
    // The index is the number of lines, and index 0 stays 0. Leading counts only between lines:
    // with a height of 20 and a leading of 1, one line takes 20 and two take 41.
    for (int linhas = 1; linhas < 3; ++linhas)
        r[linhas] = int(std::ceil(linhas * m.height() + (linhas - 1) * m.leading()));
    return r;
}

// For example, a top line of 17 and a headline of 41 give 10 + 17 + 5 + 41 + 10 = 83.
int LinhaNoticia::alturaCheia(
    const Artigo& artigo, const Opcoes& opcoes, const TextoLinhas::Medida& manchete, int largura)
{
    // As the layout of the full form adds it up: the sides and ends, the top
    // line, 5 points, the headline.
    return alturaCheia(alturaTopoCheia(artigo, opcoes), alturasManchete()[linhasManchete(manchete, largura)]);
}

QString LinhaNoticia::manchete() const
{
    return Artigo::semEntidades(m_artigo.titulo.value_or(QString()));
}

bool LinhaNoticia::hasHeightForWidth() const
{
    return true;
}

int LinhaNoticia::heightForWidth(int largura) const
{
    return layout()->totalHeightForWidth(largura);
}

QSize LinhaNoticia::sizeHint() const
{
    return layout()->totalSizeHint();
}

QSize LinhaNoticia::minimumSizeHint() const
{
    return layout()->totalMinimumSize();
}

void LinhaNoticia::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The fill goes first, then the focus ring, then the pressed dimming over both; the children
    // paint after this, so the texts stay on top.
    if (!m_opcoes.compacta && m_opcoes.selecionada)
        FormaPronta::arredondado(p, QPointF(0, 0), size(), raio, CarteiraTheme::selecao().em(*this));
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        // The 2 point pen is centred on its path, so the 1 point inset keeps the whole ring inside
        // the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), raio, raio);
    }
    if (isDown()) {
        // Pressed: the row dims a little, as a plain button does.
        p.fillRect(rect(), PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.04));
    }
}
