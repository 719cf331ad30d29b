/*
 * Builds three small pieces used by settings panes: a status line that recolours itself, an
 * indeterminate progress bar and a hand-painted link row. The status line resolves its adaptive
 * colour against its parent's palette and writes the result into its own palette; a guard flag
 * keeps that write from triggering another one. The link row takes its font and title from the
 * button base class, so measuring and painting read the same values. A click on the row passes its
 * stored address to the callback given at construction.
 */
#include "Ajustes/PecasAjustes.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QProgressBar>

using namespace DovaSettingsMetrics;

// TextoEstado

TextoEstado::TextoEstado(CorAdaptativa cor, QWidget* pai) : QLabel(pai), m_cor(std::move(cor))
{
    // QLabel would otherwise guess the format, and a message containing markup would be rendered
    // instead of shown as written.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(DovaRow::subtitleFont());
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    colorir();
}

void TextoEstado::mostrar(const std::optional<QString>& texto, bool erro)
{
    // An engaged but empty string still leaves the line visible and taking up room; only a missing
    // value hides it.
    setText(texto.value_or(QString()));
    setVisible(texto.has_value());
    definirErro(erro);
}

void TextoEstado::definirErro(bool erro)
{
    // The support counter calls this on every edit, so an unchanged state must not cost a palette
    // update.
    if (erro == m_erro)
        return;
    m_erro = erro;
    colorir();
}

QColor TextoEstado::cor() const
{
    // Reads the Active group even when the label is disabled, so the answer is the full colour and
    // not the faded one.
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void TextoEstado::changeEvent(QEvent* evento)
{
    QLabel::changeEvent(evento);
    // A palette change coming from the parent may mean another colour scheme, so the colour is
    // resolved again. The flag skips the event that colorir() itself causes.
    if (evento->type() == QEvent::PaletteChange && !m_colorindo)
        colorir();
}

void TextoEstado::colorir()
{
    // The scheme is read where the line sits, never from the role it colours.
    const QWidget* pai = parentWidget();
    const QPalette onde = pai ? pai->palette() : QGuiApplication::palette();
    const QColor cor = (m_erro ? CarteiraTheme::erro() : m_cor).em(onde);
    if (palette().color(QPalette::Active, QPalette::WindowText) == cor
        && palette().color(QPalette::Inactive, QPalette::WindowText) == cor)
        return;
    // Starts from an empty palette so that only WindowText is fixed here; the other roles go on
    // following the parent.
    QPalette paleta;
    paleta.setColor(QPalette::Active, QPalette::WindowText, cor);
    paleta.setColor(QPalette::Inactive, QPalette::WindowText, cor);
    QColor apagada = cor;
    // Disabled text keeps 40% of the colour's own alpha: 1.0 becomes 0.4, and 0.5 becomes 0.2.
    apagada.setAlphaF(cor.alphaF() * 0.4f);
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, apagada);
    // setPalette() delivers PaletteChange before it returns, so the flag has to surround the call.
    m_colorindo = true;
    setPalette(paleta);
    m_colorindo = false;
}

// The busy indicator

QProgressBar* indicadorOcupado(const QString& nomeAcessivel, QWidget* pai)
{
    auto* barra = new QProgressBar(pai);
    // An empty range turns the bar into a busy animation without a percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(28, 6);
    barra->setAccessibleName(nomeAcessivel);
    barra->hide();
    return barra;
}

// LinhaLink

namespace {

constexpr int ladoSimboloLink = 16;
constexpr int ladoSetaLink = 10;
constexpr int espacoLink = 8;

} // namespace

LinhaLink::LinhaLink(const QString& titulo, QString simbolo, QUrl endereco, QString detalhe,
    std::optional<QString> prazo, std::function<bool(const QUrl&)> abrir, QWidget* pai)
    : QAbstractButton(pai), m_simbolo(std::move(simbolo)), m_endereco(std::move(endereco)),
      m_detalhe(std::move(detalhe)), m_prazo(std::move(prazo))
{
    setText(titulo);
    setFont(DovaRow::titleFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(titulo);
    setAccessibleDescription(m_detalhe);
    setToolTip(m_endereco.toString());
    // An empty callback makes the click do nothing, and the callback's bool result is dropped.
    connect(this, &QAbstractButton::clicked, this, [this, abrir = std::move(abrir)] {
        if (abrir)
            abrir(m_endereco);
    });
}

// The fixed parts add up to 58 pixels, so a title of 100 and a detail of 60 ask for 218. The
// height includes the second line when there is one, and is at least 20.
QSize LinhaLink::sizeHint() const
{
    const QFontMetrics titulo(font());
    const QFontMetrics menor(DovaRow::subtitleFont());
    const int largura = ladoSimboloLink + espacoLink
        + std::max(titulo.horizontalAdvance(text()), m_prazo ? menor.horizontalAdvance(*m_prazo) : 0)
        + espacoLink + espacoLink + menor.horizontalAdvance(m_detalhe) + espacoLink + ladoSetaLink;
    const int altura = titulo.height() + (m_prazo ? 1 + menor.height() : 0);
    return { largura, std::max(altura, 20) };
}

QSize LinhaLink::minimumSizeHint() const
{
    // Both texts can be elided, so the width may shrink to symbol, gap and arrow (34), while the
    // height may not.
    return { ladoSimboloLink + espacoLink + ladoSetaLink, sizeHint().height() };
}

void LinhaLink::paintEvent(QPaintEvent*)
{
    const QPalette& paleta = palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.setOpacity(0.6);
    const double meio = height() / 2.0;
    const QColor primaria = textPrimary().em(paleta);
    DovaSymbol::desenhar(
        p, m_simbolo, primaria, QRectF(0, meio - ladoSimboloLink / 2.0, ladoSimboloLink, ladoSimboloLink));

    // The detail and the arrow keep their room at the trailing edge; the
    // title gives way first.
    const QFont fonteMenor = DovaRow::subtitleFont();
    const QFontMetrics menor(fonteMenor);
    // The detail takes at most half the row. At width 200 a detail of 150 is cut to 100 and starts
    // at 82, which leaves 50 for the title.
    const int larguraDetalhe = std::min(menor.horizontalAdvance(m_detalhe), width() / 2);
    const int xSeta = width() - ladoSetaLink;
    const int xDetalhe = xSeta - espacoLink - larguraDetalhe;
    p.setFont(fonteMenor);
    p.setPen(textSecondary().em(paleta));
    p.drawText(QRect(xDetalhe, 0, larguraDetalhe, height()), Qt::AlignVCenter | Qt::AlignRight,
        menor.elidedText(m_detalhe, Qt::ElideMiddle, larguraDetalhe));
    DovaSymbol::desenhar(p, QStringLiteral("arrow.up.right"), textTertiary().em(paleta),
        QRectF(xSeta, meio - ladoSetaLink / 2.0, ladoSetaLink, ladoSetaLink));

    const int xTitulo = ladoSimboloLink + espacoLink;
    // In a very narrow row the subtraction goes below zero, and the title then gets no width.
    const int larguraTitulo = std::max(0, xDetalhe - espacoLink - xTitulo);
    const QFontMetrics metricaTitulo(font());
    const int alturaBloco = metricaTitulo.height() + (m_prazo ? 1 + menor.height() : 0);
    const int topo = (height() - alturaBloco) / 2;
    p.setFont(font());
    p.setPen(primaria);
    p.drawText(QRect(xTitulo, topo, larguraTitulo, metricaTitulo.height()), Qt::AlignVCenter | Qt::AlignLeft,
        metricaTitulo.elidedText(text(), Qt::ElideRight, larguraTitulo));
    if (m_prazo) {
        p.setFont(fonteMenor);
        p.setPen(textTertiary().em(paleta));
        p.drawText(QRect(xTitulo, topo + metricaTitulo.height() + 1, larguraTitulo, menor.height()),
            Qt::AlignVCenter | Qt::AlignLeft, menor.elidedText(*m_prazo, Qt::ElideRight, larguraTitulo));
    }
    if (DovaButtonStyle::focoVisivel(*this)) {
        // Undoes the pressed dimming, so the focus ring is drawn at full strength.
        p.setOpacity(1);
        p.setPen(QPen(DovaTheme::controlAccent(paleta), 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset is half the 1.5 pen width, which keeps the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
}
