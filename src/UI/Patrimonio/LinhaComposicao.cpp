/*
 * Wraps, measures and paints one row: the name and detail on the left take whatever width the
 * figures on the right leave over. That remainder, the row's width less larguraDireita and espaco,
 * is worked out alike in heightForWidth, resizeEvent and paintEvent, so a change to one must reach
 * the others. resizeEvent stores the wrapped lines and paintEvent draws them without wrapping
 * again. The texts and font are set in the constructor, which lets measured heights be kept by
 * width alone.
 */
#include "Patrimonio/LinhaComposicao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

LinhaComposicao::LinhaComposicao(const QString& titulo, const QString& valor, const std::optional<QString>& complemento,
    const std::optional<QString>& detalhe, std::function<void()> acao, QWidget* pai)
    : QAbstractButton(pai), m_titulo(titulo), m_valor(valor, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold)),
      m_acao(std::move(acao))
{
    setFont(Tipo::rotulo());
    if (complemento)
        m_complemento.emplace(*complemento, Tipo::rotulo());
    if (detalhe)
        m_detalhe.emplace(*detalhe, Tipo::legenda());
    setAccessibleName(acessivel(titulo, valor, complemento, detalhe));
    // An empty function tests false, so a row without an action stays out of the tab order and is
    // announced as plain text instead of as a button.
    if (m_acao) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::clicked, this, [this] { m_acao(); });
    } else {
        setFocusPolicy(Qt::NoFocus);
        Acessivel::definirPapel(this, QAccessible::StaticText);
    }
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

QString LinhaComposicao::acessivel(const QString& titulo, const QString& valor, const std::optional<QString>& complemento,
    const std::optional<QString>& detalhe)
{
    // The left side is read before the right: title A, detail B, value C and complement D give "A,
    // B, C, D", and an absent text leaves no gap.
    QStringList partes { titulo };
    if (detalhe)
        partes.append(*detalhe);
    partes.append(valor);
    if (complemento)
        partes.append(*complemento);
    return partes.join(QStringLiteral(", "));
}

QStringList LinhaComposicao::linhasTitulo(const QString& titulo, const QFont& fonte, double largura)
{
    // Wide figures can leave zero or negative room; the floor of 1 keeps the line layout and the
    // elision working with a positive width.
    const double w = std::max(1.0, largura);
    QTextLayout layout(titulo, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    QStringList linhas;
    layout.beginLayout();
    int inicioSegunda = -1;
    for (;;) {
        QTextLine linha = layout.createLine();
        if (!linha.isValid())
            break;
        linha.setLineWidth(w);
        // The second line is created just to learn where it starts. All the text from there on is
        // elided as one piece, so a title long enough for four lines ends in an ellipsis on the
        // second.
        if (linhas.size() == 1) {
            inicioSegunda = linha.textStart();
            break;
        }
        linhas.append(titulo.mid(linha.textStart(), linha.textLength()).trimmed());
    }
    layout.endLayout();
    if (inicioSegunda >= 0) {
        const QFontMetricsF fm(fonte);
        linhas.append(fm.elidedText(titulo.mid(inicioSegunda).trimmed(), Qt::ElideRight, w));
    }
    if (linhas.isEmpty())
        linhas.append(QString());
    return linhas;
}

double LinhaComposicao::larguraDireita() const
{
    // A value 80 wide with a complement 40 wide takes 80 + 6 + 40 = 126; without the complement it
    // takes 80.
    return m_valor.larguraNatural() + (m_complemento ? espaco + m_complemento->larguraNatural() : 0);
}

double LinhaComposicao::altura(const QStringList& linhas) const
{
    const QFontMetricsF fm(font());
    double esquerda = fm.height() * double(linhas.size());
    if (m_detalhe)
        esquerda += 1 + m_detalhe->altura();
    // The leading 1 is the divider. Two lines of 16 and a detail of 13 make a left side of 32 + 1
    // + 13 = 46, and the row is 1 + 14 + 46 = 61 high unless the figure is taller.
    return 1 + 2 * margem + std::max(esquerda, m_valor.altura());
}

int LinhaComposicao::heightForWidth(int largura) const
{
    // Keeps the last four measured widths, dropping the oldest, because layouts ask for the same
    // few widths repeatedly and each miss lays out the title again.
    for (const auto& [w, h] : std::as_const(m_alturas))
        if (w == largura)
            return h;
    const double livre = largura - larguraDireita() - espaco;
    const int h = int(std::ceil(altura(linhasTitulo(m_titulo, font(), livre))));
    if (m_alturas.size() >= 4)
        m_alturas.removeFirst();
    m_alturas.append({ largura, h });
    return h;
}

QSize LinhaComposicao::sizeHint() const
{
    const double w = QFontMetricsF(font()).horizontalAdvance(m_titulo) + espaco + larguraDireita();
    return { int(std::ceil(w)), heightForWidth(int(std::ceil(w))) };
}

QSize LinhaComposicao::minimumSizeHint() const
{
    // The single empty string stands for one line of title, so the minimum height covers a title
    // that does not wrap.
    return { int(std::ceil(larguraDireita() + espaco)), int(std::ceil(altura({ QString() }))) };
}

void LinhaComposicao::resizeEvent(QResizeEvent*)
{
    m_linhas = linhasTitulo(m_titulo, font(), width() - larguraDireita() - espaco);
    if (m_detalhe)
        m_detalhe->limitar(std::max(0.0, width() - larguraDireita() - espaco));
}

void LinhaComposicao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 1), CarteiraTheme::divisorLinha().em(*this));
    const QFontMetricsF fm(font());
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    double y = 1 + margem;
    p.setFont(font());
    p.setPen(primaria);
    const double larguraTitulo = std::max(0.0, width() - larguraDireita() - espaco);
    for (const QString& linha : m_linhas) {
        p.drawText(QRectF(0, y, larguraTitulo + 1, fm.height()), Qt::AlignLeft | Qt::TextSingleLine, linha);
        y += fm.height();
    }
    if (m_detalhe)
        m_detalhe->desenhar(p, QPointF(0, y + 1), secundaria);
    // The figures on the name's first baseline.
    const double base = 1 + margem + fm.ascent();
    double x = width() - larguraDireita();
    // Subtracting each text's own ascent lines up the baselines: with a title ascent of 12, base
    // is 1 + 7 + 12 = 20, and a value with ascent 13 starts at 7.
    m_valor.desenhar(p, QPointF(x, base - m_valor.ascendente()), primaria);
    if (m_complemento) {
        x += m_valor.larguraNatural() + espaco;
        m_complemento->desenhar(p, QPointF(x, base - m_complemento->ascendente()), secundaria);
    }
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        // The top inset is 2, not 1, so that the 2-wide stroke covers 1 to 3 and leaves the
        // divider at 0 to 1 uncovered.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, -1), 4, 4);
    }
}
