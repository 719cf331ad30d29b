#include "Componentes/TextoLinhas.h"

#include "Componentes/TextoLinha.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

TextoLinhas::TextoLinhas(const QString& texto, const QFont& fonte, int maxLinhas, QWidget* pai)
    : TextoLinhas(Medida(texto, fonte), maxLinhas, pai)
{
}

TextoLinhas::TextoLinhas(const Medida& medida, int maxLinhas, QWidget* pai)
    : QWidget(pai), m_texto(medida.texto()), m_fonte(medida.fonte()), m_medida(medida),
      m_max(std::max(0, maxLinhas))
{
    setFont(m_fonte);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

void TextoLinhas::definirTexto(const QString& texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    m_medida = Medida(texto, m_fonte);
    m_alturaPara = { -1, 0 };
    m_cortadoPara = { -1, false };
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
    m_alturaPara = { -1, 0 };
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

namespace {

// The full layout: breaks at word boundaries, or anywhere inside a word too
// wide for the room, and at line breaks.
QStringList porLayout(const QString& texto, const QFont& fonte, double largura)
{
    QStringList todas;
    QTextLayout layout(texto, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        QString pedaco = texto.mid(linha.textStart(), linha.textLength());
        while (!pedaco.isEmpty() && pedaco.back().isSpace())
            pedaco.chop(1);
        todas.append(pedaco);
    }
    layout.endLayout();
    return todas;
}

} // namespace

TextoLinhas::Medida::Medida(const QString& texto, const QFont& fonte)
    : m_texto(texto), m_fonte(fonte), m_simples(!texto.contains(u'\n'))
{
    m_espaco = TextoLinha::larguraDe(QStringLiteral(" "), fonte);
    if (!m_simples) {
        m_total = TextoLinha::larguraDe(texto, fonte);
        return;
    }
    // The whole as the sum of its words and blanks (kerning across a blank
    // is none in the interface face).
    m_palavras = texto.split(u' ', Qt::SkipEmptyParts);
    for (const QString& p : std::as_const(m_palavras)) {
        m_larguras.append(TextoLinha::larguraDe(p, fonte));
        m_total += m_larguras.last();
    }
    m_total += m_espaco * std::max<qsizetype>(0, m_palavras.size() - 1);
}

QStringList TextoLinhas::Medida::linhas(double largura, int maxLinhas) const
{
    if (m_texto.isEmpty())
        return {};
    largura = std::max(1.0, largura);
    // Most texts fit on one line: nothing to lay out.
    if (m_simples && m_total <= largura)
        return { m_texto };
    QStringList todas;
    bool porPalavras = m_simples;
    if (porPalavras) {
        // The pieces to place: the words, and a word too wide alone in the
        // pieces its no-break spaces join (a last resort before breaking
        // inside a word).
        struct Peca {
            QString texto;
            double largura;
            QChar junta; // what joins it to the piece before
        };
        QList<Peca> pecas;
        const QChar semQuebra(0x00A0);
        for (qsizetype i = 0; i < m_palavras.size() && porPalavras; ++i) {
            if (m_larguras.at(i) <= largura || !m_palavras.at(i).contains(semQuebra)) {
                pecas.append({ m_palavras.at(i), m_larguras.at(i), u' ' });
                continue;
            }
            const QStringList partes = m_palavras.at(i).split(semQuebra, Qt::SkipEmptyParts);
            for (qsizetype k = 0; k < partes.size(); ++k)
                pecas.append({ partes.at(k), TextoLinha::larguraDe(partes.at(k), m_fonte),
                    k == 0 ? QChar(u' ') : semQuebra });
        }
        // Each line as many pieces as fit, measured by their sums.
        QString linha;
        double usada = 0;
        for (const Peca& p : std::as_const(pecas)) {
            if (p.largura > largura) {
                porPalavras = false;
                break;
            }
            if (!linha.isEmpty() && usada + m_espaco + p.largura <= largura) {
                linha += p.junta + p.texto;
                usada += m_espaco + p.largura;
                continue;
            }
            if (!linha.isEmpty())
                todas.append(linha);
            linha = p.texto;
            usada = p.largura;
        }
        if (porPalavras && !linha.isEmpty())
            todas.append(linha);
    }
    if (!porPalavras)
        todas = porLayout(m_texto, m_fonte, largura);
    if (maxLinhas <= 0 || todas.size() <= maxLinhas)
        return todas;
    // The last line allowed takes the rest, elided.
    QStringList r = todas.mid(0, maxLinhas - 1);
    const QString resto = todas.mid(maxLinhas - 1).join(u' ').simplified();
    r.append(QFontMetricsF(m_fonte).elidedText(resto, Qt::ElideRight, largura));
    return r;
}

int TextoLinhas::Medida::contar(double largura, int maxLinhas) const
{
    if (m_texto.isEmpty())
        return 0;
    largura = std::max(1.0, largura);
    int n = 0;
    // A word wider than the room breaks where its glyphs allow, not at the
    // room's exact width: only the layout that draws it knows its lines.
    const bool largas = std::any_of(m_larguras.cbegin(), m_larguras.cend(), [&](double w) { return w > largura; });
    if (m_total <= largura && m_simples) {
        n = 1;
    } else if (!m_simples || largas) {
        n = int(linhas(largura, 0).size());
    } else {
        double usada = -1;
        for (const double w : m_larguras) {
            if (usada >= 0 && usada + m_espaco + w <= largura) {
                usada += m_espaco + w;
                continue;
            }
            ++n;
            usada = w;
        }
    }
    return maxLinhas > 0 ? std::min(n, maxLinhas) : n;
}

QStringList TextoLinhas::linhas(const QString& texto, const QFont& fonte, double largura, int maxLinhas)
{
    return Medida(texto, fonte).linhas(largura, maxLinhas);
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
    // Layouts ask again and again for the same width.
    if (largura != m_alturaPara.first) {
        m_alturaPara.first = largura;
        m_alturaPara.second = int(std::ceil(alturaLinhas(m_medida.contar(largura, m_max))));
    }
    return m_alturaPara.second;
}

QSize TextoLinhas::sizeHint() const
{
    // One line up to a readable measure; a longer text (a body from the
    // server) asks for that measure and wraps, whatever its length.
    const int largura = int(std::ceil(std::min<double>(m_medida.larguraNatural(), larguraPreferidaMaxima)));
    return { largura, largura > 0 ? heightForWidth(largura) : 0 };
}

QSize TextoLinhas::minimumSizeHint() const
{
    const QFontMetricsF m(m_fonte);
    return { int(std::ceil(std::min(m_medida.larguraNatural(), m.averageCharWidth() * 4))),
        int(std::ceil(alturaLinhas(m_texto.isEmpty() ? 0 : 1))) };
}

void TextoLinhas::preparar()
{
    m_linhasProntas = false;
}

namespace {

// A line shaped for a font, kept for whoever draws it next in that font.
QStaticText linhaPronta(const QString& linha, const QFont& fonte)
{
    struct Guardadas {
        QFont fonte;
        QHash<QString, QStaticText> porTexto;
    };
    static QList<Guardadas> porFonte;
    auto it = std::find_if(porFonte.begin(), porFonte.end(), [&](const Guardadas& g) { return g.fonte == fonte; });
    if (it == porFonte.end()) {
        // Bounded: a handful of fonts draw wrapped text.
        if (porFonte.size() >= 8)
            porFonte.removeFirst();
        porFonte.append({ fonte, {} });
        it = porFonte.end() - 1;
    }
    if (const auto achada = it->porTexto.constFind(linha); achada != it->porTexto.cend())
        return *achada;
    if (it->porTexto.size() >= 2048)
        it->porTexto.clear();
    QStaticText t(linha);
    t.setTextFormat(Qt::PlainText);
    return *it->porTexto.insert(linha, t);
}

} // namespace

const QStringList& TextoLinhas::linhasVisiveis() const
{
    // A hidden widget hears of no resize until shown: its width is checked.
    if (!m_linhasProntas || m_larguraLinhas != width()) {
        m_linhas = m_medida.linhas(width() > 0 ? width() : m_medida.larguraNatural(), m_max);
        m_estaticos.clear();
        m_linhasProntas = true;
        m_larguraLinhas = width();
    }
    return m_linhas;
}

bool TextoLinhas::cortado() const
{
    if (m_max <= 0 || m_texto.isEmpty())
        return false;
    // Asked on every paint: counted again only at another width or text.
    if (m_cortadoPara.first != width()) {
        m_cortadoPara.first = width();
        m_cortadoPara.second = m_medida.contar(width() > 0 ? width() : 1, 0) > m_max;
    }
    return m_cortadoPara.second;
}

void TextoLinhas::atualizarDica()
{
    if (!m_dicaPropria)
        return;
    const QString dica = cortado() ? m_texto : QString();
    if (dica == toolTip())
        return;
    m_mudandoDica = true;
    setToolTip(dica);
    m_mudandoDica = false;
}

bool TextoLinhas::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTipChange && !m_mudandoDica)
        m_dicaPropria = toolTip().isEmpty();
    else if (evento->type() == QEvent::ToolTip)
        atualizarDica();
    return QWidget::event(evento);
}

void TextoLinhas::resizeEvent(QResizeEvent*)
{
    preparar();
    atualizarDica();
}

void TextoLinhas::paintEvent(QPaintEvent*)
{
    atualizarDica();
    QPainter p(this);
    p.setFont(m_fonte);
    p.setPen(cor());
    const QFontMetricsF m(m_fonte);
    const QStringList& linhas = linhasVisiveis();
    if (m_estaticos.size() != linhas.size()) {
        m_estaticos.clear();
        for (const QString& linha : linhas)
            m_estaticos.append(linhaPronta(linha, m_fonte));
    }
    double y = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const double x = m_alinhamento & Qt::AlignRight ? width() - m.horizontalAdvance(linhas.at(i)) : 0;
        p.drawStaticText(QPointF(x, y), m_estaticos.at(i));
        y += m.height() + m.leading() + m_entrelinha;
    }
}
