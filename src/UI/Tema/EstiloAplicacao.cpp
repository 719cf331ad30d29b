/*
 * Draws and measures buttons, menus, tooltips, fields, combo boxes, check marks and scroll bars
 * over a Fusion base, which answers whatever is not handled here. Qt asks sizeFromContents for a
 * control's size, subControlRect and subElementRect for the places of its parts, and the draw
 * methods for the picture. These answers share their constants and metrics, so a change to one
 * margin has to be followed through size, place and drawing together. Colours are resolved from
 * the option's palette at each paint, which lets them follow the scheme without any stored state.
 */
#include "Tema/EstiloAplicacao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaFocoTeclado.h"
#include "Ajustes/DovaPicker.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CorSemantica.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// Menus: the room around the items, the columns of an item and its height.
constexpr int margemMenu = 4;
constexpr int recuoItem = 10; // before the first column and after the last
constexpr int colunaMarca = 18; // the check mark's column
// Drawn at the left of its 18-pixel column, which leaves 6 pixels before the icon or the text.
constexpr int ladoMarca = 12;
constexpr int ladoIconeMenu = 16;
constexpr int espacoIcone = 8;
constexpr int espacoAtalho = 28; // between an item's text and its shortcut
constexpr int colunaSeta = 14; // a submenu's arrow
constexpr int raioSelecaoMenu = 5;
constexpr int alturaSeparador = 9;
// Tooltips: the room around their text.
constexpr int margemDica = 5;
// Fields: the corner of their box and the chevron of an editable one.
constexpr double raioCampo = 6;
constexpr int ladoChevronCampo = 10;
constexpr int depoisChevronCampo = 10;
// Scroll bars: the least length of the thumb, and its thickness at rest and
// under the pointer.
constexpr int minimoPolegar = 28;
constexpr double polegar = 6;
constexpr double polegarSobre = 8;

// A button's text without its mnemonic marks ("&&" stays one "&").
QString semMnemonico(QString texto)
{
    // Removing a mark moves the next character into its place, and the loop's step then passes
    // over it unread. That is what saves the second of a pair: "A&&B&C" loses the first and the
    // third mark and gives "A&BC".
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i) == u'&')
            texto.remove(i, 1);
    return texto;
}

QFont fonteDe(const QWidget* widget)
{
    // The style can be asked without a widget, so the application's font stands in. Drawing and
    // sizing both come through here and so agree on the font.
    return widget ? widget->font() : QApplication::font();
}

// Small and mini fonts make small buttons, with the kit's smaller padding.
DovaControlSize tamanhoDe(const QFont& fonte)
{
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the pixels it resolves to.
    // At 11 pixels a button is still small, at 12 it is regular.
    const int pixels = fonte.pixelSize() > 0 ? fonte.pixelSize() : QFontInfo(fonte).pixelSize();
    return pixels <= 11 ? DovaControlSize::small : DovaControlSize::regular;
}

bool ehCapsula(const QStyleOptionButton& botao)
{
    // Flat and command link buttons stay with Fusion. Drawing and sizing both ask this, since a
    // capsule drawn in a size Fusion measured would not fit its padding.
    return !(botao.features & (QStyleOptionButton::Flat | QStyleOptionButton::CommandLinkButton));
}

// The surface and hairline of menus and tooltips.
QColor superficie(const QPalette& paleta)
{
    return CarteiraTheme::cartao().em(paleta);
}
QColor contorno(const QPalette& paleta)
{
    return CarteiraTheme::anunciado().em(paleta);
}

// The ring of a control the keyboard moved the focus to.
bool anelDeTeclado(const QStyleOption& opcao)
{
    // Having the focus is not enough: the window must also be marked as having had its focus moved
    // by the keyboard, so a click gives the focus without a ring.
    return (opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_KeyboardFocusChange);
}

bool ativoEm(const QStyleOption& opcao)
{
    return opcao.state & QStyle::State_Enabled;
}

void contornar(QPainter& p, const QRect& area, const QPalette& paleta)
{
    p.save();
    p.setPen(QPen(contorno(paleta), 1));
    p.setBrush(Qt::NoBrush);
    // The half pixel puts a 1-pixel pen on pixel centres. For an area 100 wide the lines run at
    // 0.5 and 99.5, filling the first and the last column without blur and without leaving the
    // area.
    p.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

} // namespace

// The proxy style takes ownership of the Fusion style it is given.
EstiloAplicacao::EstiloAplicacao() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("carteira.estilo"));
}

int EstiloAplicacao::alturaItemMenu(const QFontMetrics& medidas)
{
    // Text 12 pixels high gives the floor of 22, text 15 high gives 23. sizeFromContents applies
    // the same rule to the rows of a menu.
    return std::max(22, medidas.height() + 8);
}

// Also the least height of framed line edits and of combo boxes, which keeps them level with each
// other in one row.
int EstiloAplicacao::alturaControle(const QFontMetrics& medidas)
{
    // The regular capsule's label and its padding above and below.
    return medidas.height() + 12;
}

void EstiloAplicacao::polish(QApplication* app)
{
    QProxyStyle::polish(app);
    // Rings follow the keyboard only: the windows' mark says when it moved
    // the focus.
    DovaFocoTeclado::instalar();
}

void EstiloAplicacao::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Their look changes under the pointer.
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QComboBox*>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

// Each branch that paints returns at once; an option of another type, or a kind of item not
// listed, falls through to Fusion at the end.
void EstiloAplicacao::drawControl(
    ControlElement elemento, const QStyleOption* opcao, QPainter* p, const QWidget* widget) const
{
    // The capsule and its label are painted in one go, so Qt's separate steps for a button's bevel
    // and label are not run for it.
    if (elemento == CE_PushButton) {
        const auto* botao = qstyleoption_cast<const QStyleOptionButton*>(opcao);
        if (botao && ehCapsula(*botao)) {
            const QFont fonte = fonteDe(widget);
            const bool ativo = ativoEm(*botao);
            // A checked button keeps State_On and so goes on looking pressed after the mouse is
            // released.
            const bool pressionado = botao->state & (State_Sunken | State_On);
            const auto tom = botao->features & QStyleOptionButton::DefaultButton
                ? DovaButtonStyle::Tom::proeminente
                : DovaButtonStyle::Tom::neutro;
            const DovaButtonStyle::Aspecto a
                = DovaButtonStyle::aspecto(tom, tamanhoDe(fonte), ativo, pressionado, botao->palette);
            DovaButtonStyle::Pintura pintura;
            pintura.fundo = a.fundo;
            pintura.texto = a.texto;
            // A neutral button may carry a colour of meaning (a destructive
            // action); the accent one keeps its white label.
            if (const std::optional<CorAdaptativa> cor = CorSemantica::de(widget);
                cor && tom == DovaButtonStyle::Tom::neutro)
                pintura.texto = cor->em(botao->palette);
            pintura.opacidade = a.opacidade;
            // A ring only for the keyboard: a click leaves none behind.
            pintura.foco = anelDeTeclado(*botao);
            pintura.anel = CarteiraTheme::anelFoco(botao->palette);
            pintura.icone = botao->icon;
            pintura.tamanhoIcone = botao->iconSize;
            p->save();
            // pintar receives only a size and draws from the origin, so the painter is moved to
            // the button's corner first and put back afterwards.
            p->translate(botao->rect.topLeft());
            // The text without marks and the label font are the ones sizeFromContents measures;
            // using others here would cut the label or leave it off centre.
            DovaButtonStyle::pintar(*p, botao->rect.size(), pintura, semMnemonico(botao->text),
                DovaButtonStyle::fonteRotulo(fonte));
            p->restore();
            return;
        }
    }
    if (elemento == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao)) {
            switch (item->menuItemType) {
            case QStyleOptionMenuItem::Normal:
            case QStyleOptionMenuItem::DefaultItem:
            case QStyleOptionMenuItem::SubMenu:
            case QStyleOptionMenuItem::Separator:
                // Scrollers, tear-off handles and the other kinds are left to Fusion, through the
                // break below.
                desenharItemMenu(*item, *p, widget);
                return;
            default:
                break;
            }
        }
    }
    if (elemento == CE_CheckBox || elemento == CE_RadioButton) {
        if (const auto* botao = qstyleoption_cast<const QStyleOptionButton*>(opcao)) {
            const bool radio = elemento == CE_RadioButton;
            // A copy is needed because the same option is passed twice with different rectangles:
            // first the mark's, then the label's. The base drawing of the whole control is
            // skipped, so the ring below is the only one.
            QStyleOptionButton parte = *botao;
            parte.rect
                = subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, botao, widget);
            // Taken before parte.rect is moved on to the label. The line lies 2 pixels outside the
            // mark, so the ring's 2-pixel pen covers from 1 to 3 pixels out and leaves a clear
            // pixel between them.
            const QRectF marca = QRectF(parte.rect).adjusted(-2, -2, 2, 2);
            drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &parte, p, widget);
            parte.rect = subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, botao, widget);
            drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &parte, p, widget);
            if (anelDeTeclado(*botao)) {
                p->save();
                p->setRenderHint(QPainter::Antialiasing);
                p->setBrush(Qt::NoBrush);
                p->setPen(QPen(CarteiraTheme::anelFoco(botao->palette), 2));
                // Half the height makes a circle around a radio mark. A check box has corners of
                // 4, and 2 pixels further out the parallel corner is 6.
                const double raio = radio ? marca.height() / 2 : 6;
                p->drawRoundedRect(marca, raio, raio);
                p->restore();
            }
            return;
        }
    }
    if (elemento == CE_MenuEmptyArea) {
        // Room in a menu that no item covers gets the same ground as the rows, so it does not show
        // as a patch.
        p->fillRect(opcao->rect, superficie(opcao->palette));
        return;
    }
    QProxyStyle::drawControl(elemento, opcao, p, widget);
}

// Paints one row from left to right: x moves past each column as it is used, and the label takes
// what is left up to direita. The columns and their conditions are those that sizeFromContents
// adds up, and both must change together.
void EstiloAplicacao::desenharItemMenu(const QStyleOptionMenuItem& item, QPainter& p, const QWidget*) const
{
    const QPalette& paleta = item.palette;
    const QRect r = item.rect;
    p.save();
    // The whole row is filled first, so the rounded corners of a selection show the menu's surface
    // behind them.
    p.fillRect(r, superficie(paleta));

    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        if (!item.text.isEmpty()) {
            // A section's title, small and quiet, in place of a line.
            QFont titulo = item.font;
            titulo.setWeight(QFont::DemiBold);
            p.setFont(titulo);
            p.setPen(CarteiraTheme::mudo().em(paleta));
            p.drawText(r.adjusted(recuoItem, 0, -recuoItem, 0),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, semMnemonico(item.text));
        } else {
            p.setPen(QPen(CarteiraTheme::divisor().em(paleta), 1));
            // The integer half plus 0.5 is the centre of a pixel row: in a separator 9 high it is
            // 4.5, the middle row, and the line stays sharp.
            const double y = r.top() + r.height() / 2 + 0.5;
            // QRect::right() is the last pixel inside, left + width - 1, so 1 is added wherever
            // the true edge is wanted.
            p.drawLine(QPointF(r.left() + recuoItem, y), QPointF(r.right() + 1 - recuoItem, y));
        }
        p.restore();
        return;
    }

    const bool ativo = item.state & State_Enabled;
    // A disabled item can be the current one as well, but it gets no highlight.
    const bool selecionado = ativo && (item.state & State_Selected);
    if (selecionado) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The Active group is named outright, so the highlight does not change with the palette's
        // current group.
        p.setBrush(paleta.color(QPalette::Active, QPalette::Highlight));
        p.drawRoundedRect(QRectF(r), raioSelecaoMenu, raioSelecaoMenu);
    }
    const QColor texto = selecionado
        ? paleta.color(QPalette::Active, QPalette::HighlightedText)
        : paleta.color(ativo ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    // The shortcut and the submenu arrow use this quieter ink, except on a highlight, where they
    // take the label's colour to stay readable, and on a disabled item, where they fade with the
    // label.
    const QColor secundario = selecionado ? texto
        : ativo                           ? CarteiraTheme::mudo().em(paleta)
                                          : paleta.color(QPalette::Disabled, QPalette::Text);

    int x = r.left() + recuoItem;
    // The condition is about the whole menu, not this item: the column is passed over even when
    // this row has no mark, which keeps the labels of all rows on one line.
    if (item.menuHasCheckableItems) {
        if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked)
            DovaSymbol::desenhar(p, QStringLiteral("checkmark"), texto,
                QRectF(x, r.center().y() + 1 - ladoMarca / 2.0, ladoMarca, ladoMarca));
        x += colunaMarca;
    }
    // As with the marks, one icon anywhere in the menu reserves the column for every row.
    if (item.maxIconWidth > 0) {
        if (!item.icon.isNull()) {
            const QIcon::Mode modo = !ativo ? QIcon::Disabled : selecionado ? QIcon::Selected : QIcon::Normal;
            // center().y() rounds down, and adding 1 gives the half of an even height: in a row of
            // 22 it is 11, so a 16-pixel icon starts at 3 and leaves 3 below.
            item.icon.paint(&p,
                QRect(x, r.center().y() + 1 - ladoIconeMenu / 2, ladoIconeMenu, ladoIconeMenu),
                Qt::AlignCenter, modo);
        }
        x += ladoIconeMenu + espacoIcone;
    }

    // Qt joins label and shortcut with a tab, as in "Save\tCtrl+S". Only the label loses its
    // mnemonic marks; the shortcut is shown as it comes, and without a tab it stays empty.
    const qsizetype tab = item.text.indexOf(u'\t');
    const QString rotulo = semMnemonico(tab < 0 ? item.text : item.text.left(tab));
    const QString atalho = tab < 0 ? QString() : item.text.mid(tab + 1);
    QFont fonte = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        fonte.setWeight(QFont::DemiBold);
    p.setFont(fonte);
    // The edge where text must end. In a submenu row it lies 14 pixels further in: 10 for the
    // arrow and 4 between the two.
    const int direita
        = r.right() + 1 - recuoItem - (item.menuItemType == QStyleOptionMenuItem::SubMenu ? colunaSeta : 0);
    p.setPen(texto);
    // The floor of 0 keeps the rectangle valid when a row is narrower than its columns.
    p.drawText(QRect(x, r.top(), std::max(0, direita - x), r.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rotulo);
    // Label and shortcut share one rectangle and are told apart only by their alignment. The room
    // between them comes from espacoAtalho, added when the row was measured.
    if (!atalho.isEmpty()) {
        // Back to the plain font, since a default item's label has just been drawn in a heavier
        // one.
        p.setFont(item.font);
        p.setPen(secundario);
        p.drawText(QRect(x, r.top(), std::max(0, direita - x), r.height()),
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, atalho);
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        DovaSymbol::desenhar(p, QStringLiteral("chevron.right"), secundario,
            QRectF(r.right() + 1 - recuoItem - 10, r.center().y() + 1 - 5, 10, 10));
    p.restore();
}

void EstiloAplicacao::drawPrimitive(
    PrimitiveElement elemento, const QStyleOption* opcao, QPainter* p, const QWidget* widget) const
{
    switch (elemento) {
    // The ground and the outline of a menu arrive as two calls; PM_MenuPanelWidth keeps 1 pixel
    // free around the items for the second.
    case PE_PanelMenu:
        p->fillRect(opcao->rect, superficie(opcao->palette));
        return;
    case PE_FrameMenu:
        contornar(*p, opcao->rect, opcao->palette);
        return;
    // The ground comes from the palette's ToolTipBase and not from superficie(); only the outline
    // is shared with menus.
    case PE_PanelTipLabel:
        p->fillRect(opcao->rect, opcao->palette.color(QPalette::ToolTipBase));
        contornar(*p, opcao->rect, opcao->palette);
        return;
    case PE_FrameFocusRect:
        // Buttons draw their own ring; nothing else gets Fusion's dotted one.
        if (qobject_cast<const QAbstractButton*>(widget))
            return;
        break;
    // A line edit with no frame, such as the one inside an editable combo box, goes on to Fusion.
    // Drawing the box for it too would put a second outline within the combo box's own.
    case PE_PanelLineEdit:
        if (const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(opcao);
            quadro && quadro->lineWidth > 0) {
            desenharCampo(*opcao, *p, true);
            return;
        }
        break;
    // Outline only: a frame can be asked for around contents already painted, and a fill would
    // cover them.
    case PE_FrameLineEdit:
        desenharCampo(*opcao, *p, false);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        desenharIndicador(elemento, *opcao, *p);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(elemento, opcao, p, widget);
}

// Each branch adds to the contents the same room that the drawing and the part rectangles take
// away. An unhandled type, or an option that fails its cast, gets Fusion's size.
QSize EstiloAplicacao::sizeFromContents(
    ContentsType tipo, const QStyleOption* opcao, const QSize& conteudo, const QWidget* widget) const
{
    if (tipo == CT_PushButton) {
        const auto* botao = qstyleoption_cast<const QStyleOptionButton*>(opcao);
        if (botao && ehCapsula(*botao)) {
            const QFont fonte = fonteDe(widget);
            // The given contents are not used for a capsule: the label is measured again in its
            // own font, which need not have the widths of the widget's font.
            const QFontMetricsF medidas(DovaButtonStyle::fonteRotulo(fonte));
            const QString texto = semMnemonico(botao->text);
            double largura = medidas.horizontalAdvance(texto);
            double altura = medidas.height();
            // Icon and text stand side by side with 6 pixels between them: a text 60 wide and an
            // icon of 16 make 82. With no text the gap goes too, and the icon stays centred.
            if (!botao->icon.isNull() && botao->iconSize.isValid()) {
                largura += botao->iconSize.width() + (texto.isEmpty() ? 0 : 6);
                altura = std::max<double>(altura, botao->iconSize.height());
            }
            // Only the margins are read from this look, so tone and state are fixed: a button
            // keeps its size when it is pressed, disabled or made the default.
            const QMargins margens = DovaButtonStyle::aspecto(
                DovaButtonStyle::Tom::neutro, tamanhoDe(fonte), true, false, botao->palette)
                                         .margens;
            return DovaButtonStyle::tamanhoPara(largura, altura, margens);
        }
    }
    // The inverse of SE_LineEditContents, which takes recuoCampo - 2 from each side and 1 from top
    // and bottom; the height is then raised to that of the other controls.
    if (tipo == CT_LineEdit) {
        if (const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(opcao);
            quadro && quadro->lineWidth > 0)
            return { conteudo.width() + 2 * (recuoCampo - 2),
                std::max(conteudo.height() + 2, alturaControle(opcao->fontMetrics)) };
    }
    if (tipo == CT_ComboBox) {
        if (const auto* caixa = qstyleoption_cast<const QStyleOptionComboBox*>(opcao)) {
            // The title's room, and what its box keeps beside it (an editable
            // one also the margins of its line edit; the label is drawn a
            // pixel in from each side).
            const int margens = caixa->editable
                ? recuoCampo + depoisChevronCampo + ladoChevronCampo + 6 + 2
                : 2 * DovaPicker::margemHorizontal + DovaPicker::espacoChevron + DovaPicker::ladoChevron + 2;
            // For an editable box the margins come to recuoCampo + 28, while subControlRect takes
            // recuoCampo - 2 on the left and 26 on the right. The 4 left over are the line edit's
            // own 2 on each side.
            return { conteudo.width() + margens,
                std::max(conteudo.height(), alturaControle(opcao->fontMetrics)) };
        }
    }
    if (tipo == CT_SpinBox) {
        // A date field that opens a calendar is drawn as an editable combo
        // box: its size is one's too.
        if (const auto* data = qobject_cast<const QDateTimeEdit*>(widget); data && data->calendarPopup()) {
            QStyleOptionComboBox caixa;
            caixa.QStyleOption::operator=(*opcao);
            caixa.editable = true;
            return sizeFromContents(CT_ComboBox, &caixa, conteudo, widget);
        }
    }
    if (tipo == CT_CheckBox || tipo == CT_RadioButton) {
        const int espaco = pixelMetric(
            tipo == CT_CheckBox ? PM_CheckBoxLabelSpacing : PM_RadioButtonLabelSpacing, opcao, widget);
        // Without a label the gap is dropped as well, so a mark alone, as in a table cell, is not
        // pushed off centre. A label 80 wide adds 88.
        const int texto = conteudo.width() > 0 ? espaco + conteudo.width() : 0;
        // The ring's room is kept on both sides, and above and below, whether or not a ring is
        // showing; gaining the focus therefore never changes the size.
        return { anelIndicador + ladoIndicador + texto + anelIndicador,
            std::max(conteudo.height(), ladoIndicador + 2 * anelIndicador) };
    }
    if (tipo == CT_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao)) {
            // Measured in the item's font, which is the one it is painted with and may differ from
            // the widget's.
            const QFontMetrics medidas(item->font);
            switch (item->menuItemType) {
            case QStyleOptionMenuItem::Separator:
                if (!item->text.isEmpty())
                    return { medidas.horizontalAdvance(semMnemonico(item->text)) + 2 * recuoItem,
                        medidas.height() + 6 };
                return { conteudo.width(), alturaSeparador };
            case QStyleOptionMenuItem::Normal:
            case QStyleOptionMenuItem::DefaultItem:
            case QStyleOptionMenuItem::SubMenu: {
                // The fixed room comes first and each column follows under the test used when
                // painting. Contents 100 wide in a menu with check marks and a shortcut make 10 +
                // 100 + 10 + 18 + 28 = 166.
                int largura = recuoItem + conteudo.width() + recuoItem;
                if (item->menuHasCheckableItems)
                    largura += colunaMarca;
                if (item->maxIconWidth > 0)
                    largura += ladoIconeMenu + espacoIcone;
                // The first test covers rows with no shortcut of their own in a menu where another
                // row has one.
                if (item->reservedShortcutWidth > 0 || item->text.contains(u'\t'))
                    largura += espacoAtalho;
                if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                    largura += colunaSeta;
                return { largura, std::max(alturaItemMenu(medidas), conteudo.height() + 4) };
            }
            default:
                break;
            }
        }
    }
    return QProxyStyle::sizeFromContents(tipo, opcao, conteudo, widget);
}

QIcon EstiloAplicacao::standardIcon(StandardPixmap icone, const QStyleOption* opcao, const QWidget* widget) const
{
    // The toolbar's overflow button and the search field's clear button ask
    // for theirs as they are built, long before either shows: the kit's
    // symbols, in the text's colours and drawn only when painted, instead of
    // Fusion's pictures, which are read and decoded right then.
    switch (icone) {
    case SP_ToolBarHorizontalExtensionButton:
        return DovaSymbol::iconeDaPaleta(QStringLiteral("chevron.right"), QPalette::WindowText);
    case SP_ToolBarVerticalExtensionButton:
        return DovaSymbol::iconeDaPaleta(QStringLiteral("chevron.down"), QPalette::WindowText);
    case SP_LineEditClearButton:
        return DovaSymbol::iconeDaPaleta(QStringLiteral("xmark.circle.fill"), QPalette::PlaceholderText);
    default:
        return QProxyStyle::standardIcon(icone, opcao, widget);
    }
}

int EstiloAplicacao::pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const
{
    // The kit's own metric is not one of the enumerators in the switch, so it is answered before
    // it; Fusion would not know it.
    if (metrica == DovaButtonStyle::pmMargemFoco)
        return int(DovaButtonStyle::margemFoco);
    switch (metrica) {
    // With no shift a pressed label stays where it is, and with no default indicator a default
    // button is no larger than its neighbours.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_ButtonDefaultIndicator:
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return margemMenu;
    case PM_ToolTipLabelFrameWidth:
        return margemDica;
    // The two shapes share one side length, which the size and the places of their parts also use
    // directly.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return ladoIndicador;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 8;
    // desenharRolagem centres the thumb within this same thickness, so the two have to stay equal.
    case PM_ScrollBarExtent:
        return larguraRolagem;
    case PM_ScrollBarSliderMin:
        return minimoPolegar;
    default:
        return QProxyStyle::pixelMetric(metrica, opcao, widget);
    }
}

int EstiloAplicacao::styleHint(
    StyleHint dica, const QStyleOption* opcao, const QWidget* widget, QStyleHintReturn* retorno) const
{
    switch (dica) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_ToolTipLabel_Opacity:
        return 255;
    case SH_ComboBox_Popup:
        // A picker's list is a menu of the options, the current one checked,
        // as the kit's picker has it; an editable box keeps its list.
        if (const auto* caixa = qstyleoption_cast<const QStyleOptionComboBox*>(opcao))
            return !caixa->editable;
        // Without a combo box option there is no telling whether the box is editable, and the menu
        // is the answer.
        return 1;
    case SH_ScrollBar_ContextMenu:
        return 0;
    case SH_Widget_Animation_Duration:
        // With a duration the main window moves its toolbar and central
        // widget to a new place through an animation (of no length when not
        // animated), which only starts a turn later: the window's frame would
        // show them in the old place and a second frame would follow.
        return 0;
    default:
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
}

// Draws a field's box for line edits and editable combo boxes. With preencher false the contents
// beneath are left as they are and only the lines are drawn.
void EstiloAplicacao::desenharCampo(const QStyleOption& opcao, QPainter& p, bool preencher) const
{
    const QPalette& paleta = opcao.palette;
    const QRectF caixa = QRectF(opcao.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool anel = anelDeTeclado(opcao);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(preencher
            ? paleta.brush(ativoEm(opcao) ? QPalette::Active : QPalette::Disabled, QPalette::Base)
            : QBrush(Qt::NoBrush));
    p.setPen(QPen(contorno(paleta), 1));
    p.drawRoundedRect(caixa, raioCampo, raioCampo);
    if (anel) {
        // Inside the box: a field keeps no room around it.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(CarteiraTheme::anelFoco(paleta), 2));
        // This line lies 1 pixel inside the outer edge, so the 2-pixel pen covers exactly the two
        // outermost pixels: the outline drawn before it and one more. It must come after the
        // outline, and it never leaves the field, where it would be clipped.
        p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), raioCampo - 0.5, raioCampo - 0.5);
    }
    p.restore();
}

void EstiloAplicacao::desenharIndicador(
    PrimitiveElement elemento, const QStyleOption& opcao, QPainter& p) const
{
    const QPalette& paleta = opcao.palette;
    const bool radio = elemento == PE_IndicatorRadioButton;
    // A partly checked box counts as filled here and is given a dash further down in place of the
    // tick.
    const bool ligado = opcao.state & (State_On | State_NoChange);
    // The mark is the largest square that fits, centred: in a rectangle 20 by 16 it is 16 wide and
    // starts 2 pixels in.
    const double lado = std::min(opcao.rect.width(), opcao.rect.height());
    const QRectF marca(QPointF(opcao.rect.x() + (opcao.rect.width() - lado) / 2,
                           opcao.rect.y() + (opcao.rect.height() - lado) / 2),
        QSizeF(lado, lado));
    const double raio = radio ? lado / 2 : 4;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Multiplying keeps an opacity the painter already has. Disabled is tested first, so a mark
    // that is both disabled and pressed gets 0.4 alone.
    if (!ativoEm(opcao))
        p.setOpacity(p.opacity() * 0.4);
    else if (opcao.state & State_Sunken)
        p.setOpacity(p.opacity() * 0.75);
    if (ligado) {
        p.setPen(Qt::NoPen);
        p.setBrush(paleta.color(QPalette::Active, QPalette::Highlight));
        p.drawRoundedRect(marca, raio, raio);
        const QColor tinta = paleta.color(QPalette::Active, QPalette::HighlightedText);
        if (radio) {
            p.setBrush(tinta);
            // Six pixels across for a mark of 16.
            const double ponto = lado * 0.375;
            p.drawEllipse(QRectF(marca.center() - QPointF(ponto / 2, ponto / 2), QSizeF(ponto, ponto)));
        } else if (opcao.state & State_NoChange) {
            // A bar half as wide as the mark and 2 pixels high, rounded at its ends.
            p.setBrush(tinta);
            p.drawRoundedRect(
                QRectF(marca.left() + lado * 0.25, marca.center().y() - 1, lado * 0.5, 2), 1, 1);
        } else {
            DovaSymbol::desenhar(p, QStringLiteral("checkmark"), tinta, marca.adjusted(3, 3, -3, -3));
        }
    } else {
        // A small mark: its outline in the secondary ink, so it reads on a
        // sheet of either scheme.
        p.setPen(QPen(CarteiraTheme::mudo().em(paleta), 1));
        p.setBrush(paleta.color(QPalette::Active, QPalette::Base));
        // The outline is drawn half a pixel in to stay sharp, and its corner shrinks by the same
        // half: for a radio mark this keeps it a true circle.
        p.drawRoundedRect(marca.adjusted(0.5, 0.5, -0.5, -0.5), raio - 0.5, raio - 0.5);
    }
    p.restore();
}

// Paints the box and its chevron but not the title, which Qt draws as a separate step or leaves to
// the line edit of an editable box.
void EstiloAplicacao::desenharCaixa(
    const QStyleOptionComboBox& caixa, QPainter& p, const QWidget* widget) const
{
    const QRectF area(caixa.rect);
    if (!caixa.editable) {
        // The kit's picker pill; its title is the combo box's label.
        p.save();
        if (!ativoEm(caixa))
            p.setOpacity(p.opacity() * 0.4);
        DovaPicker::pintarPilula(p, area, caixa.palette, anelDeTeclado(caixa));
        p.restore();
        return;
    }
    desenharCampo(caixa, p, true);
    // This rectangle is already mirrored for right-to-left, so the chevron placed from it changes
    // sides with the box.
    const QRect seta = subControlRect(CC_ComboBox, &caixa, SC_ComboBoxArrow, widget);
    // In a box 200 wide, read left to right, it spans 180 to 190. The symbol is then widened by a
    // pixel on each side to a square of 12.
    const QRectF chevron(seta.right() + 1 - depoisChevronCampo - ladoChevronCampo, area.center().y() - 6,
        ladoChevronCampo, 12);
    p.save();
    // Only the chevron is faded here: the field has already taken its disabled brush from the
    // palette.
    if (!ativoEm(caixa))
        p.setOpacity(p.opacity() * 0.4);
    DovaSymbol::desenhar(p, QStringLiteral("chevron.up.chevron.down"),
        CarteiraTheme::mudo().em(caixa.palette), chevron.adjusted(-1, 0, 1, 0));
    p.restore();
}

void EstiloAplicacao::desenharRolagem(
    const QStyleOptionSlider& barra, QPainter& p, const QWidget* widget) const
{
    // With nothing to scroll, or a disabled bar, no pixel is painted and the bar's ground shows
    // through.
    if (barra.minimum >= barra.maximum || !ativoEm(barra))
        return;
    const bool horizontal = barra.orientation == Qt::Horizontal;
    // The thumb's rectangle spans the bar's whole thickness; the drawn capsule is thinner, so the
    // pointer can grip it beside the visible shape.
    const QRectF trilho(subControlRect(CC_ScrollBar, &barra, SC_ScrollBarSlider, widget));
    const bool sobre = barra.state & State_MouseOver;
    // Being pressed is not enough, because a press on the groove also sinks the bar; the thumb
    // must be the active part.
    const bool arrastando = (barra.state & State_Sunken) && (barra.activeSubControls & SC_ScrollBarSlider);
    const double espessura = sobre || arrastando ? polegarSobre : polegar;
    // Equal room on both sides, so the thumb thickens around its own middle under the pointer
    // instead of shifting.
    const double folga = (larguraRolagem - espessura) / 2;
    // A capsule along the bar, clear of its ends.
    const QRectF forma = horizontal
        ? QRectF(trilho.left() + 2, trilho.top() + folga, trilho.width() - 4, espessura)
        : QRectF(trilho.left() + folga, trilho.top() + 2, espessura, trilho.height() - 4);
    QColor cor = CarteiraTheme::mudo().em(barra.palette);
    // A drag outranks the pointer's presence and keeps its stronger ink even if the pointer slides
    // off the bar.
    cor.setAlphaF(arrastando ? 0.8f : sobre ? 0.65f : 0.45f);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(forma, espessura / 2, espessura / 2);
    p.restore();
}

// Only combo boxes and scroll bars are drawn here; other complex controls, such as spin boxes and
// sliders, go to Fusion.
void EstiloAplicacao::drawComplexControl(
    ComplexControl controle, const QStyleOptionComplex* opcao, QPainter* p, const QWidget* widget) const
{
    if (controle == CC_ComboBox) {
        if (const auto* caixa = qstyleoption_cast<const QStyleOptionComboBox*>(opcao)) {
            desenharCaixa(*caixa, *p, widget);
            return;
        }
    }
    if (controle == CC_ScrollBar) {
        if (const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(opcao)) {
            desenharRolagem(*barra, *p, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(controle, opcao, p, widget);
}

// Places the parts of scroll bars and combo boxes for left-to-right and mirrors them last. Qt uses
// these rectangles for mouse hits too, so what is drawn and what is clicked stay together.
QRect EstiloAplicacao::subControlRect(
    ComplexControl controle, const QStyleOptionComplex* opcao, SubControl parte, const QWidget* widget) const
{
    if (controle == CC_ScrollBar) {
        if (const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(opcao)) {
            const QRect r = barra->rect;
            const bool horizontal = barra->orientation == Qt::Horizontal;
            const int comprimento = horizontal ? r.width() : r.height();
            // Widened before subtracting: the distance between two int limits can exceed an int.
            const qint64 intervalo = qint64(barra->maximum) - barra->minimum;
            int polegarLongo = comprimento;
            if (intervalo > 0) {
                // The thumb is to the bar as a page is to the whole content. With a range of 900,
                // a page of 100 and a bar of 300 it is 100 * 300 / 1000 = 30; with a range of 2900
                // it would be 10 and is raised to 28.
                const qint64 proporcional = qint64(barra->pageStep) * comprimento
                    / std::max<qint64>(1, intervalo + barra->pageStep);
                // The lower bound gives way on a bar shorter than 28, because std::clamp requires
                // it not to exceed the upper one. A bar of 20 is then all thumb.
                polegarLongo = int(
                    std::clamp<qint64>(proporcional, std::min(minimoPolegar, comprimento), comprimento));
            }
            // Uses the slider's position, which moves during a drag even when the value waits for
            // the release. The travel is the length the thumb leaves free: with 270 left and the
            // position halfway, the thumb starts at 135.
            const int inicio = sliderPositionFromValue(barra->minimum, barra->maximum, barra->sliderPosition,
                comprimento - polegarLongo, barra->upsideDown);
            // Turns a start and a length along the bar into a rectangle across its full thickness,
            // for either orientation.
            const auto faixa = [&](int de, int tamanho) {
                return horizontal ? QRect(r.x() + de, r.y(), tamanho, r.height())
                                  : QRect(r.x(), r.y() + de, r.width(), tamanho);
            };
            QRect saida;
            switch (parte) {
            case SC_ScrollBarGroove:
                saida = r;
                break;
            case SC_ScrollBarSlider:
                saida = faixa(inicio, polegarLongo);
                break;
            // The areas before and after the thumb meet it exactly: for a thumb of 30 at 135 in a
            // bar of 300 they are 0 to 135 and 165 to 300, so no point of the groove is left
            // unassigned.
            case SC_ScrollBarSubPage:
                saida = faixa(0, inicio);
                break;
            case SC_ScrollBarAddPage:
                saida = faixa(inicio + polegarLongo, comprimento - inicio - polegarLongo);
                break;
            default:
                // No arrow buttons, no first and last.
                return {};
            }
            return visualRect(barra->direction, r, saida);
        }
    }
    if (controle == CC_ComboBox) {
        if (const auto* caixa = qstyleoption_cast<const QStyleOptionComboBox*>(opcao)) {
            const QRect r = caixa->rect;
            // The room held on the right, 26 pixels when editable: 10 past the chevron, 10 for it
            // and 6 before it. The arrow's part fills it and the text stops at its edge, so they
            // cannot overlap.
            const int direita = caixa->editable
                ? depoisChevronCampo + ladoChevronCampo + 6
                : DovaPicker::margemHorizontal + DovaPicker::ladoChevron + DovaPicker::espacoChevron;
            QRect saida;
            switch (parte) {
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup:
                saida = r;
                break;
            case SC_ComboBoxEditField:
                // An editable one holds a line edit, which keeps a margin of
                // its own.
                saida = caixa->editable ? r.adjusted(recuoCampo - 2, 1, -direita, -1)
                                        : r.adjusted(DovaPicker::margemHorizontal, 0, -direita, 0);
                break;
            case SC_ComboBoxArrow:
                saida = QRect(r.right() + 1 - direita, r.y(), direita, r.height());
                break;
            default:
                return QProxyStyle::subControlRect(controle, opcao, parte, widget);
            }
            return visualRect(caixa->direction, r, saida);
        }
    }
    return QProxyStyle::subControlRect(controle, opcao, parte, widget);
}

// Places the text of a field and the marks and labels of check boxes and radio buttons, mirrored
// for right-to-left; their sum matches the widths in sizeFromContents.
QRect EstiloAplicacao::subElementRect(
    SubElement elemento, const QStyleOption* opcao, const QWidget* widget) const
{
    switch (elemento) {
    case SE_LineEditContents:
        if (const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(opcao);
            quadro && quadro->lineWidth > 0)
            // The line edit adds 2 of its own on each side.
            return visualRect(opcao->direction, opcao->rect,
                opcao->rect.adjusted(recuoCampo - 2, 1, -(recuoCampo - 2), -1));
        break;
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator: {
        const QRect r = opcao->rect;
        // Set in by the ring's room, which is why a ring around it stays within the widget.
        return visualRect(opcao->direction, r,
            QRect(r.x() + anelIndicador, r.y() + (r.height() - ladoIndicador) / 2, ladoIndicador,
                ladoIndicador));
    }
    case SE_CheckBoxContents:
    case SE_RadioButtonContents: {
        const QRect r = opcao->rect;
        // The label starts after the ring's room, the mark and the gap, and runs to the end of the
        // control. The right-hand ring room is not taken off, so it serves as slack.
        const int x = anelIndicador + ladoIndicador
            + pixelMetric(
                elemento == SE_CheckBoxContents ? PM_CheckBoxLabelSpacing : PM_RadioButtonLabelSpacing, opcao,
                widget);
        return visualRect(opcao->direction, r, r.adjusted(x, 0, 0, 0));
    }
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonFocusRect:
        // The mark is already mirrored when it comes back, and growing it equally on all sides
        // keeps the ring's area around it in either direction.
        return subElementRect(
            elemento == SE_CheckBoxFocusRect ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, opcao, widget)
            .adjusted(-anelIndicador, -anelIndicador, anelIndicador, anelIndicador);
    case SE_CheckBoxClickRect:
    case SE_RadioButtonClickRect:
        // The mark and its title both take the click.
        return opcao->rect;
    default:
        break;
    }
    return QProxyStyle::subElementRect(elemento, opcao, widget);
}
