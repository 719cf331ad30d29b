/*
 * Makes a whole row act as one button whose look comes from the widgets in its layout. Size
 * questions go to that layout, and painting adds only the focus ring. The row's text is never
 * drawn; it serves as its name.
 */
#include "Componentes/BotaoLinha.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/Acessivel.h"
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

void BotaoLinha::conteudoSoDesenha()
{
    // Finds nested children too, but only those that exist now, so widgets added later need
    // another call.
    for (QWidget* filho : findChildren<QWidget*>()) {
        filho->setAttribute(Qt::WA_TransparentForMouseEvents);
        Acessivel::ocultar(filho);
    }
}

bool BotaoLinha::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int BotaoLinha::heightForWidth(int largura) const
{
    // -1 is Qt's answer for a height that doesn't depend on width.
    return layout() ? layout()->totalHeightForWidth(largura) : -1;
}

QSize BotaoLinha::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize();
}

QSize BotaoLinha::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

void BotaoLinha::paintEvent(QPaintEvent*)
{
    if (!DovaButtonStyle::focoVisivel(*this))
        return;
    QPainter p(this);
    FundoLinha::pintar(p, *this, rect(), raio() + 1, false);
}
