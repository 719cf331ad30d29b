/*
 * A button whose face is the layout its caller puts inside: its size hints come from that layout,
 * and it paints nothing but a background while focused.
 */
#include "Resumo/BotaoLinha.h"

#include "Componentes/FundoLinha.h"

#include <QLayout>
#include <QPainter>

BotaoLinha::BotaoLinha(const QString& acessivel, QWidget* pai) : QAbstractButton(pai)
{
    setText(acessivel);
    setAccessibleName(acessivel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize BotaoLinha::sizeHint() const
{
    // Before a layout is set, the size is invalid, meaning no preference.
    return layout() ? layout()->sizeHint() : QSize();
}

QSize BotaoLinha::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

void BotaoLinha::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter p(this);
    FundoLinha::pintar(p, *this, rect(), raio() + 1, false);
}
