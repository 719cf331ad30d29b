/*
 * Draws a capsule of checkable segments and keeps one choice among them. Clicks and arrow keys
 * meet in `escolher`, which stores the choice through `definirSelecao` and signals only when it
 * has changed; a direct call to `definirSelecao` stays silent. `m_selecao` is the reference, -1
 * for no choice, and the segments' checked states are rewritten from it. Focus belongs to the
 * whole control, not to its segments.
 */
#include "Componentes/ControleSegmentado.h"

#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One segment: its title, and the chosen look while checked.
class SegmentoControle final : public QAbstractButton {
public:
    SegmentoControle(const QString& titulo, QWidget* pai) : QAbstractButton(pai)
    {
        setText(titulo);
        setCheckable(true);
        // A segment that took focus on a click would add a tab stop and draw the focus away from
        // the control, which handles the arrows.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFont(Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::medium));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        Acessivel::definirPapel(this, QAccessible::RadioButton);
    }

    QSize sizeHint() const override
    {
        // A title 41.3 wide gives 41.3 + 20, rounded up to 62, by 24 - 4 = 20 high.
        const double texto = QFontMetricsF(font()).horizontalAdvance(text());
        return { int(std::ceil(texto + 2 * ControleSegmentado::lados)),
            int(ControleSegmentado::altura - 2 * ControleSegmentado::recuo) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const QColor tinta = PrimeiroPlano::primario(*this);
        // A segment held down but not yet chosen shows a fainter fill; the checked look wins when
        // both hold.
        if (isChecked() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(PrimeiroPlano::comOpacidade(tinta, isChecked() ? 0.2 : 0.12));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        p.setPen(isChecked() ? tinta : PrimeiroPlano::comOpacidade(tinta, 0.8));
        p.setFont(font());
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

} // namespace

ControleSegmentado::ControleSegmentado(const QString& nome, const QStringList& titulos, int selecao, QWidget* pai)
    : QWidget(pai), m_selecao(-1)
{
    setAccessibleName(nome);
    Acessivel::definirPapel(this, QAccessible::Grouping);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* linha = new QHBoxLayout(this);
    const int r = int(recuo);
    linha->setContentsMargins(r, r, r, r);
    linha->setSpacing(0);
    for (int i = 0; i < titulos.size(); ++i) {
        auto* s = new SegmentoControle(titulos.at(i), this);
        // `clicked` isn't emitted by `setChecked`, so `definirSelecao` can't come back here
        // through the segments.
        connect(s, &QAbstractButton::clicked, this, [this, i] { escolher(i); });
        linha->addWidget(s);
        m_segmentos.append(s);
    }
    // Comes after the loop because the index is checked against the segments already added.
    definirSelecao(selecao);
}

QAbstractButton* ControleSegmentado::segmento(int indice) const
{
    return indice >= 0 && indice < m_segmentos.size() ? m_segmentos.at(indice) : nullptr;
}

void ControleSegmentado::definirSelecao(int selecao)
{
    if (selecao < 0 || selecao >= m_segmentos.size())
        selecao = -1;
    m_selecao = selecao;
    // Every segment is set, even when the choice stays the same: a click on the chosen one has
    // already unchecked it, and this checks it again.
    for (int i = 0; i < m_segmentos.size(); ++i)
        m_segmentos.at(i)->setChecked(i == selecao);
    update();
}

void ControleSegmentado::escolher(int indice)
{
    // Compared before `definirSelecao` overwrites `m_selecao`.
    const bool nova = indice != m_selecao;
    definirSelecao(indice);
    if (nova && m_selecao >= 0)
        Q_EMIT escolhido(m_selecao);
}

QSize ControleSegmentado::sizeHint() const
{
    double largura = 2 * recuo;
    for (const QAbstractButton* s : m_segmentos)
        largura += s->sizeHint().width();
    return { int(std::ceil(largura)), int(altura) };
}

void ControleSegmentado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.1));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        // A 2-point pen reaches 1 point to either side of its path, so the inset of 1 keeps the
        // ring inside the widget.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
    }
}

void ControleSegmentado::keyPressEvent(QKeyEvent* evento)
{
    const int n = int(m_segmentos.size());
    if (n > 0 && (evento->key() == Qt::Key_Left || evento->key() == Qt::Key_Right)) {
        const int passo = evento->key() == Qt::Key_Right ? 1 : -1;
        // With no choice the start lies just outside one end: among three segments, Right goes
        // from -1 to 0 and Left from 3 to 2. At an end the clamp gives the same index again, and
        // `escolher` doesn't signal.
        const int inicio = m_selecao < 0 ? (passo > 0 ? -1 : n) : m_selecao;
        escolher(std::clamp(inicio + passo, 0, n - 1));
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void ControleSegmentado::focusInEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusInEvent(evento);
}

void ControleSegmentado::focusOutEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusOutEvent(evento);
}
