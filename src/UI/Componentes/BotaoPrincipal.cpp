/*
 * A push button that paints itself as a capsule in the dark appearance, or in the light one when
 * it is prominent, and otherwise leaves everything to the application's style. `estilo` makes that
 * choice from the current palette, and the size hints, painting and hit testing all ask it, so
 * they stay in agreement. The helper functions supply font size, padding and a height measured
 * from a real push button. Both capsule looks differ only in brush and ink and meet in `pintar`.
 */
#include "Componentes/BotaoPrincipal.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace BotaoPrincipalEscuro {

namespace {

    // Counts real measurements, not calls to `altura`, so it shows whether the stored heights are
    // being used.
    int g_medicoes = 0;

} // namespace

// Large and extra large share one base. Regular leaves the switch and takes the final return,
// which also covers a value outside the enum.
TamanhoBase base(TamanhoControle tamanho)
{
    switch (tamanho) {
    case TamanhoControle::mini:
        return TamanhoBase::mini;
    case TamanhoControle::small:
        return TamanhoBase::small;
    case TamanhoControle::large:
    case TamanhoControle::extraLarge:
        return TamanhoBase::large;
    case TamanhoControle::regular:
        break;
    }
    return TamanhoBase::regular;
}

double tamanhoFonte(TamanhoBase base)
{
    switch (base) {
    case TamanhoBase::mini:
        return 9;
    case TamanhoBase::small:
        return 11;
    case TamanhoBase::large:
        return 15;
    case TamanhoBase::regular:
        break;
    }
    return 13;
}

double preenchimento(TamanhoControle tamanho)
{
    // Room on one side of the label; `sizeHint` counts it twice.
    return tamanho == TamanhoControle::small || tamanho == TamanhoControle::mini ? 10 : 14;
}

double altura(TamanhoControle tamanho)
{
    // Building a push button costs far more than a lookup, and every paint
    // asks: one measurement per base size for the life of the process.
    static QHash<int, double> alturas;
    // Keyed by base size, so large and extra large share a single measurement.
    const TamanhoBase b = base(tamanho);
    if (const auto it = alturas.constFind(int(b)); it != alturas.cend())
        return *it;
    ++g_medicoes;
    // This button is never shown and exists only to be asked for its height. It is a widget, so
    // the first call for each size needs a running QApplication and the GUI thread.
    QPushButton medida(QStringLiteral("Salvar"));
    medida.setFont(DovaFonte::fonte(tamanhoFonte(b)));
    // The push button's own capsule, without the room a style keeps around it
    // for the focus ring (this button adds its own).
    const int anel = medida.style()->pixelMetric(DovaButtonStyle::pmMargemFoco, nullptr, &medida);
    // The margin lies above and below: a hint of 34 with a margin of 3 gives a capsule of 28.
    const double h = medida.sizeHint().height() - 2 * anel;
    alturas.insert(int(b), h);
    return h;
}

int medicoes()
{
    return g_medicoes;
}

Geometria geometria(const QSizeF& tamanho)
{
    return DovaButtonStyle::geometria(tamanho);
}

QColor comBrilho(const QColor& cor, double brilho)
{
    // The shift is added to each channel, not multiplied. A brightness of -0.08 is -20 steps, so
    // 200 becomes 180 and 10 stops at 0. Alpha is kept, and a value that is not finite changes
    // nothing.
    const int delta = std::isfinite(brilho) ? int(std::lround(std::clamp(brilho, -1.0, 1.0) * 255)) : 0;
    const auto canal = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    return QColor(canal(cor.red()), canal(cor.green()), canal(cor.blue()), cor.alpha());
}

} // namespace BotaoPrincipalEscuro

void definirTamanhoControle(QPushButton& botao, TamanhoControle tamanho)
{
    // Changes only the font, so it works on any push button; the capsule's padding and height need
    // `definirTamanho`.
    botao.setFont(DovaFonte::fonte(BotaoPrincipalEscuro::tamanhoFonte(BotaoPrincipalEscuro::base(tamanho))));
}

BotaoPrincipal::BotaoPrincipal(const QString& texto, bool proeminenteNoClaro, QWidget* pai)
    : QPushButton(texto, pai), m_proeminente(proeminenteNoClaro)
{
    setFont(DovaFonte::fonte(BotaoPrincipalEscuro::tamanhoFonte(TamanhoBase::regular)));
}

void BotaoPrincipal::definirTamanho(TamanhoControle tamanho)
{
    m_tamanho = tamanho;
    definirTamanhoControle(*this, tamanho);
    // Font, padding and height all follow the size, so the layout has to ask for the hint again.
    updateGeometry();
    update();
}

BotaoPrincipal::Estilo BotaoPrincipal::estiloPara(bool escuro, bool proeminenteNoClaro)
{
    // The dark appearance wins: prominence matters only in the light one.
    if (escuro)
        return Estilo::escuro;
    return proeminenteNoClaro ? Estilo::proeminente : Estilo::padrao;
}

BotaoPrincipal::Estilo BotaoPrincipal::estilo() const
{
    // Worked out on every call instead of stored, so a palette change needs no extra state to be
    // kept up to date.
    return estiloPara(ehAparenciaEscura(palette()), m_proeminente);
}

void BotaoPrincipal::definirSimboloDepois(const QString& simbolo)
{
    m_simbolo = simbolo;
    // An empty name removes the icon. `m_simbolo` is kept too, because its being empty or not
    // decides the extra width and the icon's side.
    setIcon(simbolo.isEmpty() ? QIcon() : DovaSymbol::iconeDaPaleta(simbolo, QPalette::ButtonText));
    updateGeometry();
    update();
}

QSize BotaoPrincipal::sizeHint() const
{
    // Light and not prominent: a plain push button, as the application's
    // style draws it; otherwise the capsule of the measured height.
    if (estilo() == Estilo::padrao)
        return QPushButton::sizeHint();
    // The same label font that `pintar` uses; measuring with another would leave the text too
    // tight or too loose.
    const QFont fonte = DovaButtonStyle::fonteRotulo(font());
    // 6 points separate the symbol from the text.
    const double simbolo = m_simbolo.isEmpty() ? 0 : iconSize().width() + 6;
    const double texto = QFontMetricsF(fonte).horizontalAdvance(text()) + simbolo;
    const double largura = texto + 2 * BotaoPrincipalEscuro::preenchimento(m_tamanho);
    const double h = BotaoPrincipalEscuro::altura(m_tamanho);
    const double m = 2 * BotaoPrincipalEscuro::margemAnel;
    // Never narrower than it is tall, so a very short label gives a circle at least. A label of 50
    // at the small size needs 70 plus the ring's margin on both sides, and rounding up keeps
    // fractions from being cut.
    return { int(std::ceil(std::max(largura, h) + m)), int(std::ceil(h + m)) };
}

QSize BotaoPrincipal::minimumSizeHint() const
{
    // The capsule doesn't give way below its full label, unlike the plain button, which follows
    // the style.
    return estilo() == Estilo::padrao ? QPushButton::minimumSizeHint() : sizeHint();
}

void BotaoPrincipal::paintEvent(QPaintEvent* evento)
{
    switch (estilo()) {
    case Estilo::escuro:
        pintarEscuro();
        return;
    case Estilo::proeminente:
        pintarProeminente();
        return;
    case Estilo::padrao:
        break;
    }
    QPushButton::paintEvent(evento);
}

bool BotaoPrincipal::hitButton(const QPoint& ponto) const
{
    if (estilo() == Estilo::padrao)
        return QPushButton::hitButton(ponto);
    // Points in the widget's rectangle but outside the capsule, such as its corners, don't press
    // the button.
    return DovaButtonStyle::naCapsula(size(), QPointF(ponto));
}

void BotaoPrincipal::pintarEscuro()
{
    using namespace BotaoPrincipalEscuro;
    const Geometria g = geometria(size());
    const double brilho = isDown() ? -0.08 : 0.0;
    const CarteiraTheme::Degrade degrade = CarteiraTheme::gradienteBotao();
    // Runs from the top to the bottom of the capsule, not of the widget, so the ring's margin
    // takes no part of the gradient.
    QLinearGradient fundo(g.capsula.topLeft(), g.capsula.bottomLeft());
    fundo.setColorAt(0, comBrilho(degrade.topo.em(*this), brilho));
    fundo.setColorAt(1, comBrilho(degrade.base.em(*this), brilho));
    // The ink darkens with the background while the button is held down, by about 20 steps a
    // channel.
    pintar(fundo, comBrilho(CarteiraTheme::botaoTinta(), brilho));
}

void BotaoPrincipal::pintarProeminente()
{
    // The same capsule in the accent the desktop gives, as a prominent
    // button of the light appearance is.
    const QColor acento = DovaTheme::controlAccent(palette());
    const double brilho = isDown() ? -0.08 : 0.0;
    pintar(BotaoPrincipalEscuro::comBrilho(acento, brilho),
        BotaoPrincipalEscuro::comBrilho(CarteiraTheme::botaoTinta(), brilho));
}

// Gathers the button's present state into one description for the shared drawing code. Callers
// pass colours already adjusted for a press; fading when disabled and the focus ring are settled
// here, the same for both looks.
void BotaoPrincipal::pintar(const QBrush& fundo, const QColor& tinta)
{
    DovaButtonStyle::Pintura pintura;
    pintura.fundo = fundo;
    pintura.texto = tinta;
    pintura.opacidade = isEnabled() ? 1.0 : 0.45;
    pintura.foco = DovaButtonStyle::focoVisivel(*this);
    pintura.anel = CarteiraTheme::anelFoco(palette());
    pintura.icone = icon();
    pintura.tamanhoIcone = iconSize();
    // True only for a symbol given through `definirSimboloDepois`; an icon set with `setIcon`
    // alone leaves it false.
    pintura.iconeDepois = !m_simbolo.isEmpty();
    QPainter p(this);
    DovaButtonStyle::pintar(p, size(), pintura, text(), DovaButtonStyle::fonteRotulo(font()));
}

void BotaoPrincipal::changeEvent(QEvent* evento)
{
    // A new palette can switch between the plain button and the capsule, whose hints differ, so
    // colours matter to the layout here as much as the font does.
    if (evento->type() == QEvent::PaletteChange || evento->type() == QEvent::FontChange)
        updateGeometry();
    QPushButton::changeEvent(evento);
}
