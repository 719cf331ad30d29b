#include "Tema/EstiloAplicacao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// Menus: the room around the items, the columns of an item and its height.
constexpr int margemMenu = 4;
constexpr int recuoItem = 10; // before the first column and after the last
constexpr int colunaMarca = 18; // the check mark's column
constexpr int ladoMarca = 12;
constexpr int ladoIconeMenu = 16;
constexpr int espacoIcone = 8;
constexpr int espacoAtalho = 28; // between an item's text and its shortcut
constexpr int colunaSeta = 14; // a submenu's arrow
constexpr int raioSelecaoMenu = 5;
constexpr int alturaSeparador = 9;
// Tooltips: the room around their text.
constexpr int margemDica = 5;

// A button's text without its mnemonic marks ("&&" stays one "&").
QString semMnemonico(QString texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i) == u'&')
            texto.remove(i, 1);
    return texto;
}

QFont fonteDe(const QWidget* widget)
{
    return widget ? widget->font() : QApplication::font();
}

// Small and mini fonts make small buttons, with the kit's smaller padding.
DovaControlSize tamanhoDe(const QFont& fonte)
{
    const int pixels = fonte.pixelSize() > 0 ? fonte.pixelSize() : QFontInfo(fonte).pixelSize();
    return pixels <= 11 ? DovaControlSize::small : DovaControlSize::regular;
}

bool ehCapsula(const QStyleOptionButton& botao)
{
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

void contornar(QPainter& p, const QRect& area, const QPalette& paleta)
{
    p.save();
    p.setPen(QPen(contorno(paleta), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

} // namespace

EstiloAplicacao::EstiloAplicacao() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("carteira.estilo"));
}

int EstiloAplicacao::alturaItemMenu(const QFontMetrics& medidas)
{
    return std::max(22, medidas.height() + 8);
}

void EstiloAplicacao::drawControl(
    ControlElement elemento, const QStyleOption* opcao, QPainter* p, const QWidget* widget) const
{
    if (elemento == CE_PushButton) {
        const auto* botao = qstyleoption_cast<const QStyleOptionButton*>(opcao);
        if (botao && ehCapsula(*botao)) {
            const QFont fonte = fonteDe(widget);
            const bool ativo = botao->state & State_Enabled;
            const bool pressionado = botao->state & (State_Sunken | State_On);
            const auto tom = botao->features & QStyleOptionButton::DefaultButton
                ? DovaButtonStyle::Tom::proeminente
                : DovaButtonStyle::Tom::neutro;
            const DovaButtonStyle::Aspecto a
                = DovaButtonStyle::aspecto(tom, tamanhoDe(fonte), ativo, pressionado, botao->palette);
            DovaButtonStyle::Pintura pintura;
            pintura.fundo = a.fundo;
            pintura.texto = a.texto;
            pintura.opacidade = a.opacidade;
            // A ring only for the keyboard: a click leaves none behind.
            pintura.foco = (botao->state & State_HasFocus) && (botao->state & State_KeyboardFocusChange);
            pintura.anel = CarteiraTheme::anelFoco(botao->palette);
            pintura.icone = botao->icon;
            pintura.tamanhoIcone = botao->iconSize;
            p->save();
            p->translate(botao->rect.topLeft());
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
                desenharItemMenu(*item, *p, widget);
                return;
            default:
                break;
            }
        }
    }
    if (elemento == CE_MenuEmptyArea) {
        p->fillRect(opcao->rect, superficie(opcao->palette));
        return;
    }
    QProxyStyle::drawControl(elemento, opcao, p, widget);
}

void EstiloAplicacao::desenharItemMenu(const QStyleOptionMenuItem& item, QPainter& p, const QWidget*) const
{
    const QPalette& paleta = item.palette;
    const QRect r = item.rect;
    p.save();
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
            const double y = r.top() + r.height() / 2 + 0.5;
            p.drawLine(QPointF(r.left() + recuoItem, y), QPointF(r.right() + 1 - recuoItem, y));
        }
        p.restore();
        return;
    }

    const bool ativo = item.state & State_Enabled;
    const bool selecionado = ativo && (item.state & State_Selected);
    if (selecionado) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(paleta.color(QPalette::Active, QPalette::Highlight));
        p.drawRoundedRect(QRectF(r), raioSelecaoMenu, raioSelecaoMenu);
    }
    const QColor texto = selecionado
        ? paleta.color(QPalette::Active, QPalette::HighlightedText)
        : paleta.color(ativo ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QColor secundario = selecionado ? texto
        : ativo                           ? CarteiraTheme::mudo().em(paleta)
                                          : paleta.color(QPalette::Disabled, QPalette::Text);

    int x = r.left() + recuoItem;
    if (item.menuHasCheckableItems) {
        if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked)
            DovaSymbol::desenhar(p, QStringLiteral("checkmark"), texto,
                QRectF(x, r.center().y() + 1 - ladoMarca / 2.0, ladoMarca, ladoMarca));
        x += colunaMarca;
    }
    if (item.maxIconWidth > 0) {
        if (!item.icon.isNull()) {
            const QIcon::Mode modo = !ativo ? QIcon::Disabled : selecionado ? QIcon::Selected : QIcon::Normal;
            item.icon.paint(&p,
                QRect(x, r.center().y() + 1 - ladoIconeMenu / 2, ladoIconeMenu, ladoIconeMenu),
                Qt::AlignCenter, modo);
        }
        x += ladoIconeMenu + espacoIcone;
    }

    const qsizetype tab = item.text.indexOf(u'\t');
    const QString rotulo = semMnemonico(tab < 0 ? item.text : item.text.left(tab));
    const QString atalho = tab < 0 ? QString() : item.text.mid(tab + 1);
    QFont fonte = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        fonte.setWeight(QFont::DemiBold);
    p.setFont(fonte);
    const int direita
        = r.right() + 1 - recuoItem - (item.menuItemType == QStyleOptionMenuItem::SubMenu ? colunaSeta : 0);
    p.setPen(texto);
    p.drawText(QRect(x, r.top(), std::max(0, direita - x), r.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rotulo);
    if (!atalho.isEmpty()) {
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
    case PE_PanelMenu:
        p->fillRect(opcao->rect, superficie(opcao->palette));
        return;
    case PE_FrameMenu:
        contornar(*p, opcao->rect, opcao->palette);
        return;
    case PE_PanelTipLabel:
        p->fillRect(opcao->rect, opcao->palette.color(QPalette::ToolTipBase));
        contornar(*p, opcao->rect, opcao->palette);
        return;
    case PE_FrameFocusRect:
        // Buttons draw their own ring; nothing else gets Fusion's dotted one.
        if (qobject_cast<const QAbstractButton*>(widget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(elemento, opcao, p, widget);
}

QSize EstiloAplicacao::sizeFromContents(
    ContentsType tipo, const QStyleOption* opcao, const QSize& conteudo, const QWidget* widget) const
{
    if (tipo == CT_PushButton) {
        const auto* botao = qstyleoption_cast<const QStyleOptionButton*>(opcao);
        if (botao && ehCapsula(*botao)) {
            const QFont fonte = fonteDe(widget);
            const QFontMetricsF medidas(DovaButtonStyle::fonteRotulo(fonte));
            const QString texto = semMnemonico(botao->text);
            double largura = medidas.horizontalAdvance(texto);
            double altura = medidas.height();
            if (!botao->icon.isNull() && botao->iconSize.isValid()) {
                largura += botao->iconSize.width() + (texto.isEmpty() ? 0 : 6);
                altura = std::max<double>(altura, botao->iconSize.height());
            }
            const QMargins margens = DovaButtonStyle::aspecto(
                DovaButtonStyle::Tom::neutro, tamanhoDe(fonte), true, false, botao->palette)
                                         .margens;
            return DovaButtonStyle::tamanhoPara(largura, altura, margens);
        }
    }
    if (tipo == CT_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao)) {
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
                int largura = recuoItem + conteudo.width() + recuoItem;
                if (item->menuHasCheckableItems)
                    largura += colunaMarca;
                if (item->maxIconWidth > 0)
                    largura += ladoIconeMenu + espacoIcone;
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

int EstiloAplicacao::pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const
{
    if (metrica == DovaButtonStyle::pmMargemFoco)
        return int(DovaButtonStyle::margemFoco);
    switch (metrica) {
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
    default:
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
}
