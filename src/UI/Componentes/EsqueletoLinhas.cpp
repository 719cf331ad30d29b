/*
 * Draws loading rows as bars whose widths come from measuring sample texts in the real fonts.
 * `preparar` computes the shapes and stores them in `m_formas`; painting only reads that list. The
 * trailing figures hang from the right edge, so the shapes depend on the width and are rebuilt on
 * each resize.
 */
#include "Componentes/EsqueletoLinhas.h"

#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// A negative count becomes zero, which leaves no shapes to paint and a height of just the two
// margins.
EsqueletoLinhas::EsqueletoLinhas(int linhas, QWidget* pai) : QWidget(pai), m_linhas(std::max(0, linhas))
{
    setAccessibleName(textoAcessivel());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    preparar();
}

QString EsqueletoLinhas::textoAcessivel()
{
    return QStringLiteral("Loading");
}

QString EsqueletoLinhas::segundoTexto(int i)
{
    return i % 3 == 0 ? QStringLiteral("Petrobras PN") : QStringLiteral("Banco do Brasil ON");
}

std::array<QString, 6> EsqueletoLinhas::textos(int i)
{
    return { QStringLiteral("PETR4"), segundoTexto(i), QString(), QStringLiteral("R$ 12.345"),
        QStringLiteral("+1,2%"), QStringLiteral("R$ 1.234") };
}

double EsqueletoLinhas::alturaLinha() const
{
    return QFontMetricsF(Tipo::base()).height();
}

void EsqueletoLinhas::preparar()
{
    const QFontMetricsF normal(Tipo::base());
    const QFontMetricsF forte(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    // Only the first text of a row is measured in semibold; the others use the base font.
    m_formas = formas(m_linhas, width(), alturaLinha(),
        [&](int, int k, const QString& t) { return (k == 0 ? forte : normal).horizontalAdvance(t); });
}

QSize EsqueletoLinhas::sizeHint() const
{
    // Gaps lie between rows only: three rows take 40 + 3 line heights + 28.
    const double altura
        = 2 * margem + (m_linhas > 0 ? m_linhas * alturaLinha() + (m_linhas - 1) * espacoLinhas : 0);
    const QFontMetricsF normal(Tipo::base());
    const double fim = normal.horizontalAdvance(QStringLiteral("R$ 12.345"))
        + normal.horizontalAdvance(QStringLiteral("+1,2%"))
        + normal.horizontalAdvance(QStringLiteral("R$ 1.234")) + 3 * espacoItens;
    return { int(std::ceil(2 * margem + 80 + espacoItens + 140 + fim)), int(std::ceil(altura)) };
}

void EsqueletoLinhas::paintEvent(QPaintEvent*)
{
    if (m_formas.isEmpty())
        return;
    QPainter p(this);
    const QColor cor = PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.12);
    // Redacted text: a rounded bar over the middle of each line.
    const double faixa = std::round(alturaLinha() * 0.7);
    for (const QRectF& f : m_formas)
        FormaPronta::arredondado(
            p, QPointF(f.x(), f.y() + (f.height() - faixa) / 2), QSizeF(f.width(), faixa), 3, cor);
}

void EsqueletoLinhas::resizeEvent(QResizeEvent*)
{
    preparar();
}
