/*
 * Draws grey bars in place of content that is still loading. `definirAtivo` makes the content
 * fully transparent and shows a cover over it, which asks `formas` for the bars afresh at each
 * paint, so they follow the content's present layout and texts. `LinhaRedigida` is a single bar
 * sized from a sample text, for places with no content yet, and shares `pintarForma` with the
 * cover.
 */
#include "Componentes/Redigido.h"

#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Visibilidade.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// Paints the bars over the (undrawn) content.
class CoberturaRedigida final : public QWidget {
public:
    CoberturaRedigida(const QWidget* conteudo, QWidget* pai) : QWidget(pai), m_conteudo(conteudo)
    {
        setAccessibleName(Redigido::textoAcessivel());
        Acessivel::definirPapel(this, QAccessible::StaticText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // `formas` answers in the content's coordinates; the shared parent is the common ground
        // for turning them into the cover's own.
        const QPoint deslocamento = m_conteudo->mapTo(parentWidget(), QPoint(0, 0)) - pos();
        for (const QRectF& r : Redigido::formas(m_conteudo))
            Redigido::pintarForma(p, *this, r.translated(deslocamento));
    }

private:
    const QWidget* m_conteudo;
};

} // namespace

Redigido::Redigido(QWidget* conteudo, QWidget* pai) : QWidget(pai), m_conteudo(conteudo)
{
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(0);
    grade->addWidget(m_conteudo, 0, 0);
    m_cobertura = new CoberturaRedigida(m_conteudo, this);
    grade->addWidget(m_cobertura, 0, 0);
    m_cobertura->hide();
}

QString Redigido::textoAcessivel()
{
    return QStringLiteral("Loading");
}

void Redigido::definirAtivo(bool ativo)
{
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (ativo) {
        // Opacity zero rather than hiding: the content keeps its place and goes on being laid out,
        // which the bars rely on. The widget owns the effect, and setting null later deletes it.
        auto* efeito = new QGraphicsOpacityEffect(m_conteudo);
        efeito->setOpacity(0);
        m_conteudo->setGraphicsEffect(efeito);
        m_cobertura->raise();
    } else {
        m_conteudo->setGraphicsEffect(nullptr);
    }
    m_conteudo->setAttribute(Qt::WA_TransparentForMouseEvents, ativo);
    definirVisivel(m_cobertura, ativo);
}

void Redigido::pintarForma(QPainter& pintor, const QWidget& referencia, const QRectF& forma)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(referencia), 0.1));
    // The radius is capped at half the height: a bar 6 high gets 3, one 12 high gets 4.
    const double raio = std::min(4.0, forma.height() / 2);
    pintor.drawRoundedRect(forma, raio, raio);
    pintor.restore();
}

// Gives one bar for each visible leaf widget below `conteudo`, which is not counted itself, so
// content without child widgets yields an empty list.
QList<QRectF> Redigido::formas(const QWidget* conteudo)
{
    QList<QRectF> r;
    const QList<QWidget*> filhos = conteudo->findChildren<QWidget*>();
    for (const QWidget* w : filhos) {
        // Visibility is judged relative to `conteudo`, so the result does not depend on whether
        // the content's own ancestors are on show.
        if (!w->isVisibleTo(conteudo) || w->width() <= 0 || w->height() <= 0)
            continue;
        // A container whose children are all hidden counts as a leaf and gets a bar of its own.
        const bool folha = std::none_of(filhos.begin(), filhos.end(),
            [w](const QWidget* f) { return f->parentWidget() == w && !f->isHidden(); });
        if (!folha)
            continue;
        const QFontMetricsF fm(w->font());
        // With a font 20 high, a widget 40 high gets a bar of 16, set 12 below its top; a lower
        // widget caps the bar at its own height.
        const double altura = std::min<double>(w->height(), fm.height() * 0.8);
        double largura = w->width();
        double x = 0;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // Just the first line is measured, so a label of several lines still gets one bar. An
            // empty label comes out with no width and is dropped below.
            const QString primeira = l->text().section(QLatin1Char('\n'), 0, 0);
            largura = std::min<double>(w->width(), fm.horizontalAdvance(primeira));
            // In a label 100 wide with text 60 wide, the bar starts at 40 when right-aligned, 20
            // when centred, else 0.
            if (l->alignment() & Qt::AlignRight)
                x = w->width() - largura;
            else if (l->alignment() & Qt::AlignHCenter)
                x = (w->width() - largura) / 2;
        }
        if (largura <= 0)
            continue;
        const QPointF topo = w->mapTo(conteudo, QPoint(0, 0));
        r.append(QRectF(topo.x() + x, topo.y() + (w->height() - altura) / 2, largura, altura));
    }
    return r;
}

// ---- LinhaRedigida

LinhaRedigida::LinhaRedigida(const QString& amostra, const QFont& fonte, QWidget* pai) : QWidget(pai)
{
    setFont(fonte);
    const QFontMetrics fm(fonte);
    // The sample is measured and not kept; it is never drawn.
    m_tamanho = QSize(fm.horizontalAdvance(amostra), fm.height());
    // As wide as the sample, so the group's own placeholders (which take a
    // widget without text whole) draw the same bar.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(Redigido::textoAcessivel());
    Acessivel::definirPapel(this, QAccessible::StaticText);
}

void LinhaRedigida::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The same 0.8 of the font height as in `formas`; the two must change together for the bars to
    // match.
    const double altura = std::min<double>(height(), QFontMetricsF(font()).height() * 0.8);
    Redigido::pintarForma(p, *this, QRectF(0, (height() - altura) / 2, width(), altura));
}
