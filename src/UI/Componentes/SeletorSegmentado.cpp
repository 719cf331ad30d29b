/*
 * Draws a segmented picker: the parent paints the track and a row of checkable buttons paints the
 * choices over it. The choice is stored nowhere but in the buttons' checked state, which `atual`
 * reads and `definirAtual` and `limparEscolha` change. A click on a segment is passed on as
 * `escolhido`, while changes made by code stay silent. Sizes follow the titles until
 * `preencherLargura` switches the row to equal shares of the width.
 */
#include "Componentes/SeletorSegmentado.h"

#include "Componentes/Acessivel.h"
#include "Componentes/FundoLinha.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ladosSegmento = 10;
// The least padding of a segment spread across a narrow column.
constexpr double ladosMinimos = 4;
// The gap left around a segment's shape, through which the track shows.
constexpr double recuoTrilho = 2;

// One choice of the picker: its title centred, raised while chosen.
class Segmento final : public QAbstractButton {
public:
    Segmento(const SeletorSegmentado::Opcao& opcao, const QFont& fonte, double altura, QWidget* pai)
        : QAbstractButton(pai), m_valor(opcao.valor), m_titulo(opcao.titulo, fonte), m_altura(altura)
    {
        // The drawing uses `m_titulo`; the button's own text is what gives assistive tools a name
        // for the segment.
        setText(opcao.titulo);
        setCheckable(true);
        setAutoExclusive(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        Acessivel::definirPapel(this, QAccessible::RadioButton);
    }

    const QString& valor() const { return m_valor; }
    double larguraTitulo() const { return m_titulo.larguraNatural(); }

    QSize sizeHint() const override
    {
        // Rounded up so a fractional title is never short of room: a title of 41.3 gives 41.3 + 20
        // = 61.3, so 62.
        return { int(std::ceil(m_titulo.larguraNatural() + 2 * ladosSegmento)), int(std::ceil(m_altura)) };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(recuoTrilho, recuoTrilho, -recuoTrilho, -recuoTrilho);
        const double raio = std::min(6.0, r.height() / 2);
        if (isChecked()) {
            p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 1));
            p.setBrush(CarteiraTheme::cartao().em(*this));
            // The pen is 1 wide and centred on its path, so moving the path in by 0.5 keeps the
            // whole border inside `r`.
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
        } else if (isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(CarteiraTheme::selecao().em(*this));
            p.drawRoundedRect(r, raio, raio);
        }
        // The full rectangle lies 2 outside `r`, so the radius grows by the same 2 to keep the
        // curves parallel: 6 becomes 8, the track's own radius.
        FundoLinha::pintar(p, *this, rect(), raio + 2, false);
        const QColor tinta = isChecked() ? PrimeiroPlano::primario(*this) : PrimeiroPlano::secundario(*this);
        m_titulo.desenhar(
            p, QPointF((width() - m_titulo.largura()) / 2, (height() - m_titulo.altura()) / 2), tinta);
    }

private:
    QString m_valor;
    TextoLinha m_titulo;
    double m_altura;
};

} // namespace

SeletorSegmentado::SeletorSegmentado(
    const QString& rotulo, QList<Opcao> opcoes, const QString& atual, TamanhoControle tamanho, QWidget* pai)
    : QWidget(pai), m_altura(BotaoPrincipalEscuro::altura(tamanho))
{
    setAccessibleName(rotulo);
    Acessivel::definirPapel(this, QAccessible::Grouping);
    const QFont fonte = tamanho == TamanhoControle::mini || tamanho == TamanhoControle::small ? Tipo::rotulo()
                                                                                              : Tipo::base();
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto* grupo = new QButtonGroup(this);
    for (const Opcao& o : opcoes) {
        auto* s = new Segmento(o, fonte, m_altura, this);
        grupo->addButton(s);
        linha->addWidget(s);
        m_segmentos.append(s);
        // `clicked` is not emitted by `setChecked`, which is what keeps `definirAtual` silent. The
        // value is captured by copy because `opcoes` ends with the constructor.
        connect(s, &QAbstractButton::clicked, this, [this, valor = o.valor] { Q_EMIT escolhido(valor); });
    }
    definirAtual(atual);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SeletorSegmentado::atual() const
{
    // The casts to `Segmento` here and below hold because only the constructor fills
    // `m_segmentos`, and only with that type.
    for (QAbstractButton* b : m_segmentos)
        if (b->isChecked())
            return static_cast<Segmento*>(b)->valor();
    return {};
}

void SeletorSegmentado::definirAtual(const QString& valor)
{
    // A value that matches no segment leaves the present choice as it was; use `limparEscolha` to
    // have none. In the constructor nothing is checked yet, so there an unknown value leaves the
    // picker empty.
    for (QAbstractButton* b : m_segmentos)
        if (static_cast<Segmento*>(b)->valor() == valor)
            b->setChecked(true);
}

void SeletorSegmentado::limparEscolha()
{
    // An exclusive group keeps one checked: it lets go while they are cleared.
    QButtonGroup* grupo = m_segmentos.isEmpty() ? nullptr : m_segmentos.first()->group();
    if (grupo)
        grupo->setExclusive(false);
    for (QAbstractButton* b : std::as_const(m_segmentos))
        b->setChecked(false);
    // Turning exclusivity back on checks nothing by itself; it makes the next choice release the
    // one before again.
    if (grupo)
        grupo->setExclusive(true);
}

QList<QAbstractButton*> SeletorSegmentado::segmentos() const
{
    return m_segmentos;
}

void SeletorSegmentado::preencherLargura()
{
    m_preencher = true;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* linha = static_cast<QHBoxLayout*>(layout());
    for (QAbstractButton* b : std::as_const(m_segmentos)) {
        // `Ignored` makes the layout disregard the segment's hints, the minimum one included.
        // Equal stretch then gives equal widths whatever the titles, and lets segments go below
        // their usual padding of 10.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        linha->setStretchFactor(b, 1);
    }
}

QSize SeletorSegmentado::sizeHint() const
{
    int largura = 0;
    for (QAbstractButton* b : m_segmentos)
        largura += b->sizeHint().width();
    return { largura, int(std::ceil(m_altura)) };
}

QSize SeletorSegmentado::minimumSizeHint() const
{
    // Without filling, the row may not shrink at all, as each segment's width is already fitted to
    // its title.
    if (!m_preencher)
        return sizeHint();
    // Equal segments, each as wide as the widest title with the least
    // padding: narrower than that a title would be cut.
    double titulo = 0;
    for (QAbstractButton* b : m_segmentos)
        titulo = std::max(titulo, static_cast<Segmento*>(b)->larguraTitulo());
    // Three segments whose widest title is 40 need 3 * (40 + 8) = 144.
    return { int(std::ceil(double(m_segmentos.size()) * (titulo + 2 * ladosMinimos))), int(std::ceil(m_altura)) };
}

void SeletorSegmentado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(CarteiraTheme::controle().em(*this));
    const QRectF r = rect();
    // Half the height caps the radius, so a low track ends in half circles. Qt paints a parent
    // before its children, so the segments land on top.
    const double raio = std::min(8.0, r.height() / 2);
    p.drawRoundedRect(r, raio, raio);
}
