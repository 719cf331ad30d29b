#pragma once

#include <QProxyStyle>

class QStyleOptionComboBox;
class QStyleOptionMenuItem;
class QStyleOptionSlider;

// The application's style: Fusion under it, with the program's own look for
// what every window shows, in both schemes, from the theme's tokens. Push
// buttons are the kit's capsule (the default button in the accent, the
// others neutral; a button that carries a colour of meaning has its label in
// it), with room around the capsule for the focus ring. Combo boxes are the
// kit's picker pill; line edits (and editable combo boxes and date fields)
// are rounded fields with room inside for the caret; check boxes and radio
// buttons are rounded in the accent when on; scroll bars are a thin capsule
// without arrow buttons. A focus ring shows only after the keyboard moved
// the focus (see DovaFocoTeclado). Menus and tooltips sit on the card surface
// with a hairline border and room around their items; a checkable menu item
// shows a check mark when checked and nothing when not.
class EstiloAplicacao final : public QProxyStyle {
    Q_OBJECT

public:
    EstiloAplicacao();

    // The height of a menu item of text (separators and section titles apart).
    static int alturaItemMenu(const QFontMetrics& medidas);

    // The thickness of a scroll bar and the margins of a field.
    static constexpr int larguraRolagem = 12;
    static constexpr int recuoCampo = 8; // from a field's border to its text
    static constexpr int ladoIndicador = 16; // a check box's or radio button's mark
    static constexpr int anelIndicador = 3; // room around that mark for its ring

    // The visible height of a field or combo box for a font: as tall as a push
    // button's capsule of that font.
    static int alturaControle(const QFontMetrics& medidas);

    void polish(QApplication* app) override;
    void polish(QWidget* widget) override;
    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p,
        const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* p,
        const QWidget* widget) const override;
    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex* opcao, QPainter* p,
        const QWidget* widget) const override;
    QRect subControlRect(ComplexControl controle, const QStyleOptionComplex* opcao, SubControl parte,
        const QWidget* widget) const override;
    QRect subElementRect(
        SubElement elemento, const QStyleOption* opcao, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& conteudo,
        const QWidget* widget) const override;
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const override;
    QIcon standardIcon(
        StandardPixmap icone, const QStyleOption* opcao = nullptr, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget,
        QStyleHintReturn* retorno) const override;

private:
    void desenharCampo(const QStyleOption& opcao, QPainter& p, bool preencher) const;
    void desenharIndicador(PrimitiveElement elemento, const QStyleOption& opcao, QPainter& p) const;
    void desenharCaixa(const QStyleOptionComboBox& caixa, QPainter& p, const QWidget* widget) const;
    void desenharRolagem(const QStyleOptionSlider& barra, QPainter& p, const QWidget* widget) const;
    void desenharItemMenu(const QStyleOptionMenuItem& item, QPainter& p, const QWidget* widget) const;
};
