#pragma once

#include <QProxyStyle>

class QStyleOptionMenuItem;

// The application's style: Fusion under it, with the program's own look for
// what every window shows. Push buttons are the kit's capsule (the default
// button in the accent, the others neutral), with room around the capsule
// for the focus ring, which shows only after a keyboard focus change. Menus
// and tooltips sit on the card surface with a hairline border and room
// around their items; a checkable menu item shows a check mark when checked
// and nothing when not.
class EstiloAplicacao final : public QProxyStyle {
    Q_OBJECT

public:
    EstiloAplicacao();

    // The height of a menu item of text (separators and section titles apart).
    static int alturaItemMenu(const QFontMetrics& medidas);

    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p,
        const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* p,
        const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& conteudo,
        const QWidget* widget) const override;
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const override;
    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget,
        QStyleHintReturn* retorno) const override;

private:
    void desenharItemMenu(const QStyleOptionMenuItem& item, QPainter& p, const QWidget* widget) const;
};
