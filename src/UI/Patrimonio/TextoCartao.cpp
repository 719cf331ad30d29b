#include "Patrimonio/TextoCartao.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

TextoCartao::TextoCartao(const QString& texto, const QFont& fonte, Tom tom, bool quebrar, QWidget* pai)
    : QLabel(texto, pai)
{
    setTextFormat(Qt::PlainText);
    setFont(fonte);
    setWordWrap(quebrar);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setForegroundRole(tom == Tom::secundario ? QPalette::PlaceholderText : QPalette::WindowText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    if (quebrar)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

TextoCartao::TextoCartao(const QString& texto, const QFont& fonte, const CorAdaptativa& cor, bool quebrar, QWidget* pai)
    : TextoCartao(texto, fonte, Tom::primario, quebrar, pai)
{
    definirCor(cor);
}

void TextoCartao::definirCor(std::optional<CorAdaptativa> cor)
{
    m_cor = std::move(cor);
    if (!m_cor) {
        setPalette(QPalette()); // inherits again
        return;
    }
    aplicarCor();
}

void TextoCartao::aplicarCor()
{
    if (!m_cor)
        return;
    const QColor c = m_cor->em(*this);
    if (palette().color(QPalette::WindowText) == c && palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void TextoCartao::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange)
        aplicarCor();
    QLabel::changeEvent(evento);
}

void esvaziar(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        else if (QLayout* l = item->layout())
            esvaziar(l);
        delete item;
    }
}
