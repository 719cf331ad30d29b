/*
 * Keeps an opaque child widget stretched over its parent while Bloqueio reports the lock. The
 * lock's signals lead to atualizar, which sets size, visibility and button; the event filter on
 * the parent keeps the cover fitted and on top between those signals. The covered widget must not
 * be null.
 */
#include "Janela/CoberturaBloqueio.h"

#include "Store/Bloqueio.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

CoberturaBloqueio::CoberturaBloqueio(Bloqueio& bloqueio, bool comBotao, QWidget* coberto)
    : QWidget(coberto), m_bloqueio(bloqueio)
{
    setObjectName(QStringLiteral("carteira.bloqueio"));
    // paintEvent fills the whole rectangle itself, so Qt need not erase it first.
    setAttribute(Qt::WA_NoSystemBackground);
    if (comBotao) {
        auto* coluna = new QVBoxLayout(this);
        coluna->setSpacing(12);
        coluna->addStretch(1);
        auto* titulo = new QLabel(QStringLiteral("Portfolio locked"), this);
        titulo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::semibold));
        titulo->setAlignment(Qt::AlignCenter);
        coluna->addWidget(titulo);
        m_botao = new QPushButton(m_bloqueio.textoDestravar(), this);
        m_botao->setObjectName(QStringLiteral("carteira.bloqueio.destravar"));
        m_botao->setDefault(true);
        coluna->addWidget(m_botao, 0, Qt::AlignCenter);
        coluna->addStretch(1);
        connect(m_botao, &QPushButton::clicked, this, [this] { m_bloqueio.destravar(); });
    }
    coberto->installEventFilter(this);
    connect(&m_bloqueio, &Bloqueio::travadaMudou, this, &CoberturaBloqueio::atualizar);
    connect(&m_bloqueio, &Bloqueio::pedindoMudou, this, &CoberturaBloqueio::atualizar);
    // The lock may already be engaged, and no signal would announce it.
    atualizar();
}

bool CoberturaBloqueio::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == parent() && evento->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A new child is stacked above its siblings, so it would show over the cover.
    if (objeto == parent() && evento->type() == QEvent::ChildAdded && isVisible())
        raise();
    // The base returns false, so the parent still handles its own events.
    return QWidget::eventFilter(objeto, evento);
}

void CoberturaBloqueio::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::fundo().em(*this));
}

void CoberturaBloqueio::atualizar()
{
    setGeometry(parentWidget()->rect());
    setVisible(m_bloqueio.travada());
    if (m_bloqueio.travada())
        raise();
    // Null when built without comBotao.
    if (m_botao) {
        m_botao->setText(m_bloqueio.textoDestravar());
        // Disabled while a request is pending, so a second click cannot start another.
        m_botao->setEnabled(!m_bloqueio.pedindo());
    }
}
