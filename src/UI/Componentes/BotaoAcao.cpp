#include "Componentes/BotaoAcao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/Acessivel.h"
#include "Tema/CarteiraTheme.h"

#include <QEnterEvent>
#include <QPainter>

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
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    preparar();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_acao)
            m_acao();
    });
}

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

void BotaoAcao::paintEvent(QPaintEvent*)
{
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

void BotaoAcao::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange)
        preparar();
    QAbstractButton::changeEvent(evento);
}
