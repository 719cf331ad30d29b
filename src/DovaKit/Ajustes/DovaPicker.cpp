/*
 * A push button that shows the title of the selected option and opens a menu to change it. The
 * selection is the one state that changes here: the title, the preferred width and the menu's
 * checkmark follow from it. A choice in the menu goes through definirSelecao and is then announced
 * by escolhido, while a selection set from code announces nothing. Painting and measuring share
 * the same margins and chevron sizes, so those must stay in agreement.
 */
#include "Ajustes/DovaPicker.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Simbolos/DovaSymbol.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

DovaPicker::DovaPicker(QList<Opcao> opcoes, QVariant selecao, QWidget* pai)
    : QPushButton(pai), m_opcoes(std::move(opcoes)), m_selecao(std::move(selecao)), m_menu(new QMenu(this))
{
    setFont(fonteTexto());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    m_menu->setObjectName(QStringLiteral("dova.picker.menu"));
    m_menu->setFont(fonteTexto());
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &DovaPicker::montarMenu);
    // Filled once here as well, so the menu has its actions before it is first opened.
    montarMenu();
    setText(tituloAtual());
}

// The first option with the value wins, as with the checkmark; a value found in no option gives an
// empty title.
QString DovaPicker::label(const QVariant& valor, const QList<Opcao>& opcoes)
{
    for (const Opcao& opcao : opcoes)
        if (opcao.valor == valor)
            return opcao.titulo;
    return {};
}

// Any value is accepted, even one that matches no option, which leaves the menu without a
// checkmark. The geometry is refreshed because the width follows the title.
void DovaPicker::definirSelecao(const QVariant& valor)
{
    m_selecao = valor;
    setText(tituloAtual());
    updateGeometry();
    update();
}

QFont DovaPicker::fonteTexto() const
{
    return DovaFonte::fonte(13);
}

// Clearing deletes the menu's own actions and their connections with them, so reopening does not
// pile up handlers.
void DovaPicker::montarMenu()
{
    // Rebuilt as it opens, so the checkmark follows the selection and is drawn
    // in the menu's current text colour.
    m_menu->clear();
    const QColor tinta = m_menu->palette().color(QPalette::Active, QPalette::Text);
    const QIcon marca = DovaSymbol::icone(QStringLiteral("checkmark"), tinta, 14);
    // A transparent icon of the checkmark's size keeps the unmarked titles aligned with the marked
    // one.
    QPixmap vazio(14, 14);
    vazio.fill(Qt::transparent);
    const QIcon semMarca(vazio);
    bool marcou = false;
    for (const Opcao& opcao : m_opcoes) {
        QAction* acao = m_menu->addAction(opcao.titulo);
        acao->setData(opcao.valor);
        // Only one checkmark, for the first option of the selected value.
        const bool atual = !marcou && opcao.valor == m_selecao;
        marcou = marcou || atual;
        acao->setIcon(atual ? marca : semMarca);
        acao->setIconVisibleInMenu(true);
        // The handler captures its own copy, so it does not depend on the loop's reference.
        const QVariant valor = opcao.valor;
        connect(acao, &QAction::triggered, this, [this, valor] {
            // The selection changes before the signal, so a listener already sees the new one.
            // Choosing the current option again emits too.
            definirSelecao(valor);
            Q_EMIT escolhido(valor);
        });
    }
}

// Measured for the current title, not the longest, so the button changes width with the selection.
QSize DovaPicker::sizeHint() const
{
    const QFontMetrics m(font());
    // A pixel to spare, so rounding never elides a title that fits.
    const int texto = m.horizontalAdvance(tituloAtual()) + 1;
    return { margemHorizontal + texto + espacoChevron + ladoChevron + margemHorizontal, altura };
}

// Leaves the title no width at all: areaTitulo takes off exactly this sum.
QSize DovaPicker::minimumSizeHint() const
{
    return { margemHorizontal * 2 + espacoChevron + ladoChevron, altura };
}

// The whole rectangle takes clicks, including the corners outside the pill.
bool DovaPicker::hitButton(const QPoint& ponto) const
{
    return rect().contains(ponto);
}

void DovaPicker::pintarPilula(QPainter& p, const QRectF& area, const QPalette& paleta, bool foco)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts a thin border's centre line in the middle of the edge
    // pixels; an area 24 high gives a pill 23 high with radius 11.5.
    const QRectF pilula = area.adjusted(0.5, 0.5, -0.5, -0.5);
    const double raio = pilula.height() / 2;
    QPainterPath capsula;
    capsula.addRoundedRect(pilula, raio, raio);
    p.fillPath(capsula, DovaSettingsMetrics::pickerPillFill().em(paleta));
    const QColor borda
        = foco ? DovaTheme::controlAccent(paleta) : DovaSettingsMetrics::rowBorder().em(paleta);
    p.setPen(QPen(borda, foco ? 1.5 : DovaSettingsMetrics::rowBorderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(capsula);

    // Placed from the right edge, 12 high and centred vertically; it is widened by one pixel on
    // each side when drawn.
    const QRectF chevron(
        area.right() - margemHorizontal - ladoChevron, area.center().y() - 6, ladoChevron, 12);
    DovaSymbol::desenhar(p, QStringLiteral("chevron.up.chevron.down"),
        DovaSettingsMetrics::textSecondary().em(paleta), chevron.adjusted(-1, 0, 1, 0));
    p.restore();
}

QRectF DovaPicker::areaTitulo(const QRectF& area)
{
    return area.adjusted(margemHorizontal, 0, -(margemHorizontal + espacoChevron + ladoChevron), 0);
}

void DovaPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.4);
    // The opacity set above also dims the pill, since pintarPilula leaves it alone and restores
    // the painter's other settings afterwards.
    pintarPilula(p, QRectF(rect()), palette(), DovaButtonStyle::focoVisivel(*this));

    const QRect areaTexto = areaTitulo(QRectF(rect())).toRect();
    const QFontMetrics m(font());
    p.setFont(font());
    p.setPen(DovaSettingsMetrics::textPrimary().em(palette()));
    // When the button is narrower than its hint, the title loses its middle and keeps its start
    // and end.
    p.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        m.elidedText(tituloAtual(), Qt::ElideMiddle, areaTexto.width()));
}
