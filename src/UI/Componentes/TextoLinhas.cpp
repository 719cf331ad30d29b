#include "Componentes/TextoLinhas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

TextoLinhas::TextoLinhas(const QString& texto, const QFont& fonte, int maxLinhas, QWidget* pai)
    : QWidget(pai), m_texto(texto), m_fonte(fonte), m_max(std::max(0, maxLinhas))
{
    setFont(fonte);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    preparar();
}

void TextoLinhas::definirTexto(const QString& texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    preparar();
    updateGeometry();
    update();
}

void TextoLinhas::definirCor(std::optional<CorAdaptativa> cor)
{
    m_cor = cor;
    update();
}

void TextoLinhas::definirEntrelinha(double entrelinha)
{
    m_entrelinha = std::max(0.0, entrelinha);
    updateGeometry();
    update();
}

void TextoLinhas::definirAlinhamento(Qt::Alignment alinhamento)
{
    m_alinhamento = alinhamento;
    update();
}

QColor TextoLinhas::cor() const
{
    return m_cor ? m_cor->em(*this) : palette().color(foregroundRole());
}

QStringList TextoLinhas::linhas(const QString& texto, const QFont& fonte, double largura, int maxLinhas)
{
    QStringList r;
    if (texto.isEmpty())
        return r;
    const QFontMetricsF m(fonte);
    largura = std::max(1.0, largura);
    QTextLayout layout(texto, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    layout.beginLayout();
    for (;;) {
        QTextLine linha = layout.createLine();
        if (!linha.isValid())
            break;
        linha.setLineWidth(largura);
        const int inicio = linha.textStart();
        if (maxLinhas > 0 && r.size() == maxLinhas - 1) {
            // The last line allowed takes the rest, elided when it does not fit.
            const QString resto = texto.mid(inicio).simplified();
            r.append(m.horizontalAdvance(resto) <= largura ? resto
                                                           : m.elidedText(resto, Qt::ElideRight, largura));
            break;
        }
        QString pedaco = texto.mid(inicio, linha.textLength());
        while (!pedaco.isEmpty() && pedaco.back().isSpace())
            pedaco.chop(1);
        r.append(pedaco);
    }
    layout.endLayout();
    return r;
}

double TextoLinhas::alturaLinhas(qsizetype n) const
{
    if (n <= 0)
        return 0;
    const QFontMetricsF m(m_fonte);
    return n * m.height() + (n - 1) * (m.leading() + m_entrelinha);
}

int TextoLinhas::heightForWidth(int largura) const
{
    return int(std::ceil(alturaLinhas(linhas(m_texto, m_fonte, largura, m_max).size())));
}

QSize TextoLinhas::sizeHint() const
{
    const double natural = std::ceil(QFontMetricsF(m_fonte).horizontalAdvance(m_texto));
    return { int(natural), int(std::ceil(alturaLinhas(m_texto.isEmpty() ? 0 : 1))) };
}

QSize TextoLinhas::minimumSizeHint() const
{
    const QFontMetricsF m(m_fonte);
    return { int(std::ceil(std::min(m.horizontalAdvance(m_texto), m.averageCharWidth() * 4))),
        int(std::ceil(alturaLinhas(m_texto.isEmpty() ? 0 : 1))) };
}

void TextoLinhas::preparar()
{
    m_linhas = linhas(m_texto, m_fonte, width() > 0 ? width() : sizeHint().width(), m_max);
}

void TextoLinhas::resizeEvent(QResizeEvent*)
{
    preparar();
}

void TextoLinhas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(m_fonte);
    p.setPen(cor());
    const QFontMetricsF m(m_fonte);
    double y = m.ascent();
    for (const QString& linha : std::as_const(m_linhas)) {
        const double x = m_alinhamento & Qt::AlignRight ? width() - m.horizontalAdvance(linha) : 0;
        p.drawText(QPointF(x, y), linha);
        y += m.height() + m.leading() + m_entrelinha;
    }
}
