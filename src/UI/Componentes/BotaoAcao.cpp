/*
 * A text-only button that underlines its title on hover or visible focus and shortens it when room
 * is scarce. `preparar` builds a plain and an underlined line from the same text and font;
 * `limitar` fits both to the current width and keeps the tooltip in step; `paintEvent` picks one
 * of them. The tooltip is managed here only until a caller sets one, which `event` detects.
 */
#include "Componentes/BotaoAcao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/Acessivel.h"
#include "Tema/CarteiraTheme.h"

#include <QEnterEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

BotaoAcao::BotaoAcao(const QString& titulo, const QFont& fonte, std::function<void()> acao, QWidget* pai)
    : QAbstractButton(pai), m_acao(std::move(acao))
{
    Acessivel::definirPapel(this, QAccessible::Link);
    setText(titulo);
    setFont(fonte);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Its text's width; one that names something from the server ("See all
    // news about …") may give way down to a short action's width and end in
    // "…", whole in the tooltip.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Called directly because `setFont` need not send a font change when the font is already the
    // same.
    preparar();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_acao)
            m_acao();
    });
}

// Both lines must be rebuilt together, or hovering would show other text or another size. The size
// hints come from the plain line, so the layout is told as well.
void BotaoAcao::preparar()
{
    m_texto.definir(text(), font());
    QFont sublinhada = font();
    sublinhada.setUnderline(true);
    m_sublinhado.definir(text(), sublinhada);
    updateGeometry();
    update();
}

int BotaoAcao::linhaDeBase() const
{
    return int(std::lround(m_texto.ascendente()));
}

QSize BotaoAcao::sizeHint() const
{
    return { int(std::ceil(m_texto.larguraNatural())), int(std::ceil(m_texto.altura())) };
}

QSize BotaoAcao::minimumSizeHint() const
{
    // A title 80 wide asks for 80, while one 300 wide can shrink to 120.
    return { int(std::ceil(std::min<double>(m_texto.larguraNatural(), larguraMinima))), sizeHint().height() };
}

void BotaoAcao::limitar()
{
    // Runs on each paint as well as on resize, since a new font rebuilds the lines without the
    // width having to change.
    m_texto.limitar(width());
    m_sublinhado.limitar(width());
    if (!m_dicaPropria)
        return;
    // Narrower than its natural width means the title was cut; a title that fits gets no tooltip.
    const QString dica = m_texto.largura() < m_texto.larguraNatural() ? text() : QString();
    if (dica == toolTip())
        return;
    // `setToolTip` sends its change event at once, so the flag lets `event` tell this change from
    // a caller's.
    m_mudandoDica = true;
    setToolTip(dica);
    m_mudandoDica = false;
}

void BotaoAcao::resizeEvent(QResizeEvent* evento)
{
    limitar();
    QAbstractButton::resizeEvent(evento);
}

void BotaoAcao::paintEvent(QPaintEvent*)
{
    limitar();
    QPainter p(this);
    const QColor cor = CarteiraTheme::acaoTexto().em(*this);
    (m_sobre || DovaButtonStyle::focoVisivel(*this) ? m_sublinhado : m_texto).desenhar(p, QPointF(0, 0), cor);
}

void BotaoAcao::enterEvent(QEnterEvent* evento)
{
    m_sobre = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void BotaoAcao::leaveEvent(QEvent* evento)
{
    m_sobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

bool BotaoAcao::event(QEvent* evento)
{
    // A tooltip the caller sets is kept; clearing it gives it back.
    if (evento->type() == QEvent::ToolTipChange && !m_mudandoDica)
        m_dicaPropria = toolTip().isEmpty();
    return QAbstractButton::event(evento);
}

void BotaoAcao::changeEvent(QEvent* evento)
{
    // The prepared lines hold the old font until they are rebuilt.
    if (evento->type() == QEvent::FontChange)
        preparar();

    QAbstractButton::changeEvent(evento);
}
