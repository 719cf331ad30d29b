/*
 * Keeps a row of buttons in step with one index, `m_escolhido`. Clicks and the arrow keys the
 * picker receives both end in `escolher`, which sets the checks through `definirEscolhido` and
 * signals only a change; code that calls `definirEscolhido` itself stays silent. There is no
 * layout object: `resizeEvent` places the buttons by hand from their size hints, and they paint
 * themselves over the track.
 */
#include "Proventos/SegmentosProventos.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One segment: its label centred, on the chip when checked. Auto-exclusive
// buttons cannot all be unchecked, so the picker checks them itself.
class SegmentoProventos final : public QAbstractButton {
public:
    SegmentoProventos(const QString& rotulo, QWidget* pai) : QAbstractButton(pai)
    {
        setText(rotulo);
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
    }

    static QFont fonte() { return Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::medium); }

    QSize sizeHint() const override
    {
        const QFontMetricsF m(fonte());
        // Rounded up so that the label keeps its room: a text 40.3 wide needs 40.3 + 2 * 9 = 58.3,
        // hence 59.
        return { int(std::ceil(m.horizontalAdvance(text()) + 2 * SegmentosProventos::lados)),
            int(SegmentosProventos::altura - 2 * SegmentosProventos::folga) };
    }

protected:
    // The base class would toggle the check on a click, unchecking the chosen segment when it is
    // clicked again. Left empty, the check changes only through `setChecked`.
    void nextCheckState() override { }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const double raio = SegmentosProventos::raio - SegmentosProventos::folga;
        if (isChecked()) {
            // A pen straddles its path, so the 0.25 inset, half the pen's width, keeps the border
            // inside the button.
            p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 0.5));
            p.setBrush(CarteiraTheme::cartao().em(*this));
            p.drawRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), raio, raio);
        }
        if (hasFocus()) {
            p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio, raio);
        }
        p.setFont(fonte());
        p.setPen(isChecked() || underMouse() ? PrimeiroPlano::primario(*this) : PrimeiroPlano::secundario(*this));
        p.drawText(r, Qt::AlignCenter, text());
    }
};

} // namespace

SegmentosProventos::SegmentosProventos(const QString& nome, const QStringList& rotulos, int escolhido, QWidget* pai)
    : QWidget(pai)
{
    setAccessibleName(nome);
    for (const QString& r : rotulos) {
        auto* s = new SegmentoProventos(r, this);
        // Taken before the append, so it is the position this segment is about to get.
        const int indice = int(m_segmentos.size());
        connect(s, &QAbstractButton::clicked, this, [this, indice] { escolher(indice); });
        m_segmentos.append(s);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    definirEscolhido(escolhido);
}

void SegmentosProventos::definirEscolhido(int indice)
{
    // An index outside the labels becomes -1, which equals no position, so the loop unchecks them
    // all.
    m_escolhido = indice >= 0 && indice < m_segmentos.size() ? indice : -1;
    for (qsizetype i = 0; i < m_segmentos.size(); ++i)
        m_segmentos.at(i)->setChecked(i == m_escolhido);
}

void SegmentosProventos::escolher(int indice)
{
    // Compared before `definirEscolhido` overwrites the old choice.
    const bool mudou = indice != m_escolhido;
    definirEscolhido(indice);
    if (mudou)
        Q_EMIT escolhidoMudou(m_escolhido);
}

QSize SegmentosProventos::sizeHint() const
{
    int largura = 0;
    for (const QAbstractButton* s : m_segmentos)
        largura += s->sizeHint().width();
    return { int(largura + 2 * folga), int(altura) };
}

void SegmentosProventos::resizeEvent(QResizeEvent*)
{
    // Each segment at its own width, the spare width shared out.
    int natural = 0;
    for (const QAbstractButton* s : std::as_const(m_segmentos))
        natural += s->sizeHint().width();
    // With a width of 160 and three segments needing 150, each gets (160 - 4 - 150) / 3 = 2 more.
    // In too little room nothing shrinks.
    const double extra = m_segmentos.isEmpty() ? 0 : std::max(0.0, width() - 2 * folga - natural) / m_segmentos.size();
    double x = folga;
    for (QAbstractButton* s : std::as_const(m_segmentos)) {
        const double w = s->sizeHint().width() + extra;
        s->setGeometry(QRectF(x, folga, w, altura - 2 * folga).toAlignedRect());
        x += w;
    }
}

void SegmentosProventos::keyPressEvent(QKeyEvent* evento)
{
    const int passo = evento->key() == Qt::Key_Right ? 1 : evento->key() == Qt::Key_Left ? -1 : 0;
    if (passo == 0 || m_segmentos.isEmpty()) {
        QWidget::keyPressEvent(evento);
        return;
    }
    // With nothing chosen the step starts at the focused segment, or at -1 without one: Right then
    // gives 0, and Left gives -2, clamped to 0.
    const int atual = m_escolhido >= 0 ? m_escolhido : int(m_segmentos.indexOf(qobject_cast<QAbstractButton*>(focusWidget())));
    const int alvo = std::clamp(atual + passo, 0, int(m_segmentos.size()) - 1);
    escolher(alvo);
    m_segmentos.at(alvo)->setFocus(Qt::TabFocusReason);
}

void SegmentosProventos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FormaPronta::arredondado(p, QPointF(0, 0), QSizeF(width(), altura), raio, CarteiraTheme::controle().em(*this));
}
