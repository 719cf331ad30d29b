#include "Componentes/ControleSegmentado.h"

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

// One segment: its label centred, on the chip when checked.
class Segmento final : public QAbstractButton {
public:
    Segmento(const QString& rotulo, QWidget* pai) : QAbstractButton(pai)
    {
        setText(rotulo);
        setCheckable(true);
        setAutoExclusive(true);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF m(fonte());
        return { int(std::ceil(m.horizontalAdvance(text()) + 20)),
            int(ControleSegmentado::altura - 2 * ControleSegmentado::folga) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        if (isChecked()) {
            p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 0.5));
            p.setBrush(CarteiraTheme::cartao().em(*this));
            const double raio = ControleSegmentado::raio - ControleSegmentado::folga;
            p.drawRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), raio, raio);
        }
        if (hasFocus()) {
            p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        }
        p.setFont(fonte());
        p.setPen(isChecked() ? PrimeiroPlano::primario(*this) : PrimeiroPlano::secundario(*this));
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    QFont fonte() const
    {
        return Tipo::fonte(Tipo::Estilo::rotulo, isChecked() ? Tipo::Peso::semibold : Tipo::Peso::regular);
    }
};

} // namespace

ControleSegmentado::ControleSegmentado(const QStringList& rotulos, int escolhido, QWidget* pai) : QWidget(pai)
{
    for (const QString& r : rotulos) {
        auto* s = new Segmento(r, this);
        const int indice = int(m_segmentos.size());
        connect(s, &QAbstractButton::clicked, this, [this, indice] { escolher(indice); });
        m_segmentos.append(s);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    definirEscolhido(escolhido);
}

void ControleSegmentado::definirEscolhido(int indice)
{
    if (m_segmentos.isEmpty())
        return;
    m_escolhido = std::clamp(indice, 0, int(m_segmentos.size()) - 1);
    m_segmentos.at(m_escolhido)->setChecked(true);
    for (QAbstractButton* s : std::as_const(m_segmentos))
        s->update();
}

void ControleSegmentado::escolher(int indice)
{
    const bool mudou = indice != m_escolhido;
    definirEscolhido(indice);
    if (mudou)
        Q_EMIT escolhidoMudou(m_escolhido);
}

QList<QRectF> ControleSegmentado::retangulos(int n, double largura)
{
    QList<QRectF> r;
    if (n <= 0)
        return r;
    const double util = std::max(0.0, largura - 2 * folga);
    const double cada = util / n;
    for (int i = 0; i < n; ++i)
        r.append(QRectF(folga + i * cada, folga, cada, altura - 2 * folga));
    return r;
}

QSize ControleSegmentado::sizeHint() const
{
    int largura = 0;
    for (const QAbstractButton* s : m_segmentos)
        largura = std::max(largura, s->sizeHint().width());
    return { int(largura * m_segmentos.size() + 2 * folga), int(altura) };
}

QSize ControleSegmentado::minimumSizeHint() const
{
    return sizeHint();
}

void ControleSegmentado::posicionar()
{
    const QList<QRectF> r = retangulos(int(m_segmentos.size()), width());
    for (qsizetype i = 0; i < m_segmentos.size(); ++i)
        m_segmentos.at(i)->setGeometry(r.at(i).toAlignedRect());
}

void ControleSegmentado::resizeEvent(QResizeEvent*)
{
    posicionar();
}

void ControleSegmentado::keyPressEvent(QKeyEvent* evento)
{
    const int passo = evento->key() == Qt::Key_Right ? 1 : evento->key() == Qt::Key_Left ? -1 : 0;
    if (passo == 0 || m_segmentos.isEmpty()) {
        QWidget::keyPressEvent(evento);
        return;
    }
    const int alvo = std::clamp(m_escolhido + passo, 0, int(m_segmentos.size()) - 1);
    escolher(alvo);
    m_segmentos.at(alvo)->setFocus(Qt::TabFocusReason);
}

void ControleSegmentado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FormaPronta::arredondado(p, QPointF(0, 0), QSizeF(width(), altura), raio, CarteiraTheme::controle().em(*this));
}
