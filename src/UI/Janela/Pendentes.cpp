/*
 * Shows a centred title and recolours it whenever the widget's palette changes, so that it follows
 * the theme.
 */
#include "Janela/Pendentes.h"

#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

SlotPendente::SlotPendente(const QString& titulo, QWidget* pai) : QWidget(pai)
{
    m_titulo = new QLabel(titulo, this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setFont(Tipo::tituloPagina());
    m_titulo->setAlignment(Qt::AlignCenter);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(m_titulo);
    aplicarCor();
}

QString SlotPendente::titulo() const
{
    return m_titulo->text();
}

void SlotPendente::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // The muted colour is resolved for this widget, so the one set earlier may no longer fit.
    if (evento->type() == QEvent::PaletteChange)
        aplicarCor();
}

void SlotPendente::aplicarCor()
{
    const QColor mudo = CarteiraTheme::mudo().em(*this);
    QPalette p = m_titulo->palette();
    // Skips a needless palette change on the label when the colour is already right.
    if (p.color(QPalette::WindowText) == mudo)
        return;
    p.setColor(QPalette::WindowText, mudo);
    m_titulo->setPalette(p);
}
