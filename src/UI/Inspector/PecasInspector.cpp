/*
 * Provides the small parts the inspector's panels are made of: labels with a text style, the round
 * clear button, and the titled blocks that explain a figure or state a rule. `Explicacao::bloco`
 * and `Explicacao::regra` assemble `Rotulo` labels into one widget for a panel to add to its
 * column. A `Rotulo` either takes a colour token or derives its tertiary colour from the palette,
 * and works the latter out again when the palette changes.
 */
#include "Inspector/PecasInspector.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/Acessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CorSemantica.h"
#include "Tema/Tipo.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

// Takes the widget off the screen and out of its parent at once, but deletes it only when control
// returns to the event loop. A button can thus be discarded while its own click is still being
// handled. Null is accepted.
void descartar(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

TituloSecao::TituloSecao(const QString& texto, QWidget* pai) : RotuloQuebrado(texto, pai)
{
    setTextFormat(Qt::PlainText);
    setFont(Tipo::tituloCartao());
    setWordWrap(true);
    Acessivel::definirPapel(this, QAccessible::Heading);
}

Rotulo::Rotulo(const QString& texto, const QFont& fonte, Estilo estilo, bool quebra, QWidget* pai)
    : RotuloQuebrado(texto, pai), m_estilo(estilo)
{
    // Plain text keeps names that contain markup characters from being read as rich text.
    setTextFormat(Qt::PlainText);
    setFont(fonte);
    setWordWrap(quebra);
    if (estilo == Estilo::secundario)
        setForegroundRole(QPalette::PlaceholderText);
    aplicarCor();
}

void Rotulo::definirCor(const CorAdaptativa& cor)
{
    // Stored first, so that a palette change caused by the next call finds `aplicarCor` already
    // stepping aside.
    m_cor = cor;
    CorSemantica::definir(*this, cor);
}

void Rotulo::aplicarCor()
{
    // A token's colour is kept by `CorSemantica`; the tertiary style is
    // the secondary one of where the label sits, at 60 %.
    if (m_cor || m_estilo != Estilo::terciario)
        return;
    // `setPalette` sends a palette change to this same label before it returns. The flag stops
    // `changeEvent` from answering it, which would call back here again and again.
    m_aplicando = true;
    QPalette p = palette();
    const QColor cor = PrimeiroPlano::comOpacidade(PrimeiroPlano::secundario(p), 0.6);
    // Every text role, so a label inside a button keeps it too.
    for (QPalette::ColorRole papel : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        p.setColor(papel, cor);
    setPalette(p);
    m_aplicando = false;
}

void Rotulo::changeEvent(QEvent* evento)
{
    // The appearance changed: the token has another value now.
    if (evento->type() == QEvent::PaletteChange && !m_aplicando)
        aplicarCor();
    QLabel::changeEvent(evento);
}

QString BotaoLimpar::dica()
{
    return QStringLiteral("Clear selection (Esc)");
}

QString BotaoLimpar::nomeFalado()
{
    return QStringLiteral("Clear selection");
}

// Takes focus by Tab only, so a click does not move it. The hover attribute repaints the button as
// the pointer enters and leaves, which `paintEvent` needs to switch colours.
BotaoLimpar::BotaoLimpar(QWidget* pai) : QAbstractButton(pai)
{
    setToolTip(dica());
    setAccessibleName(nomeFalado());
    setText(nomeFalado());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

QSize BotaoLimpar::sizeHint() const
{
    return { lado, lado };
}

void BotaoLimpar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Keyboard focus brightens the symbol just as the pointer does, since no separate focus ring
    // is drawn here.
    const bool sobre = underMouse() || DovaButtonStyle::focoVisivel(*this);
    const QColor cor = sobre ? PrimeiroPlano::secundario(*this) : PrimeiroPlano::terciario(*this);
    DovaSymbol::desenhar(p, QStringLiteral("xmark.circle.fill"), cor, QRectF(rect()));
}

namespace Explicacao {

QString textoAviso()
{
    return QStringLiteral("Information, not a recommendation.");
}

QString tituloRegra()
{
    return QStringLiteral("The rule");
}

namespace {

    Rotulo* tituloBloco(const QString& titulo, QWidget* pai)
    {
        return new Rotulo(titulo, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold),
            Rotulo::Estilo::secundario, false, pai);
    }

} // namespace

QWidget* bloco(
    const QString& titulo, const QString& texto, std::optional<CorAdaptativa> corTexto, QWidget* pai)
{
    auto* w = new QWidget(pai);
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(tituloBloco(titulo, w));
    auto* corpo = new Rotulo(texto, Tipo::base(), Rotulo::Estilo::primario, true, w);
    if (corTexto)
        corpo->definirCor(*corTexto);
    coluna->addWidget(corpo);
    // Has to run after both labels exist. They are hidden from assistive technology and the block
    // speaks for them as one text, such as "What it is: " followed by the body.
    for (QWidget* filho : w->findChildren<QWidget*>())
        Acessivel::ocultar(filho);
    w->setAccessibleName(titulo + QStringLiteral(": ") + texto);
    Acessivel::definirPapel(w, QAccessible::StaticText);
    return w;
}

// One label per line, so each wraps by itself, and the notice always closes the block, even when
// `linhas` is empty.
QWidget* regra(const QStringList& linhas, bool marcadores, QWidget* pai)
{
    auto* w = new QWidget(pai);
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(tituloBloco(tituloRegra(), w));
    for (const QString& linha : linhas)
        coluna->addWidget(new Rotulo(marcadores ? QStringLiteral("• ") + linha : linha, Tipo::legenda(),
            Rotulo::Estilo::secundario, true, w));
    coluna->addSpacing(4);
    coluna->addWidget(new Rotulo(textoAviso(), Tipo::legenda(), Rotulo::Estilo::terciario, true, w));
    return w;
}

} // namespace Explicacao
