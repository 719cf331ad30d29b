#include "Componentes/BotaoPrincipal.h"

#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace BotaoPrincipalEscuro {

namespace {

    int g_medicoes = 0;

} // namespace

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
    return tamanho == TamanhoControle::small || tamanho == TamanhoControle::mini ? 10 : 14;
}

double altura(TamanhoControle tamanho)
{
    // Building a push button costs far more than a lookup, and every paint
    // asks: one measurement per base size for the life of the process.
    static QHash<int, double> alturas;
    const TamanhoBase b = base(tamanho);
    if (const auto it = alturas.constFind(int(b)); it != alturas.cend())
        return *it;
    ++g_medicoes;
    QPushButton medida(QStringLiteral("Salvar"));
    medida.setFont(DovaFonte::fonte(tamanhoFonte(b)));
    const double h = medida.sizeHint().height();
    alturas.insert(int(b), h);
    return h;
}

int medicoes()
{
    return g_medicoes;
}

Geometria geometria(const QSizeF& tamanho)
{
    const QRectF todo(QPointF(0, 0), tamanho);
    const QRectF capsula = todo.adjusted(margemAnel, margemAnel, -margemAnel, -margemAnel);
    const QRectF anel = todo.adjusted(margemAnel / 2, margemAnel / 2, -margemAnel / 2, -margemAnel / 2);
    const double raio = std::max(0.0, std::min(capsula.width(), capsula.height()) / 2);
    const double raioAnel = std::max(0.0, std::min(anel.width(), anel.height()) / 2);
    return { capsula, anel, raio, raioAnel };
}

QColor comBrilho(const QColor& cor, double brilho)
{
    const int delta = std::isfinite(brilho) ? int(std::lround(std::clamp(brilho, -1.0, 1.0) * 255)) : 0;
    const auto canal = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    return QColor(canal(cor.red()), canal(cor.green()), canal(cor.blue()), cor.alpha());
}

} // namespace BotaoPrincipalEscuro

BotaoPrincipal::BotaoPrincipal(const QString& texto, bool proeminenteNoClaro, QWidget* pai)
    : QPushButton(texto, pai), m_proeminente(proeminenteNoClaro)
{
    setFont(DovaFonte::fonte(BotaoPrincipalEscuro::tamanhoFonte(TamanhoBase::regular)));
}

void BotaoPrincipal::definirTamanho(TamanhoControle tamanho)
{
    m_tamanho = tamanho;
    setFont(DovaFonte::fonte(BotaoPrincipalEscuro::tamanhoFonte(BotaoPrincipalEscuro::base(tamanho))));
    updateGeometry();
    update();
}

BotaoPrincipal::Estilo BotaoPrincipal::estiloPara(bool escuro, bool proeminenteNoClaro)
{
    if (escuro)
        return Estilo::escuro;
    return proeminenteNoClaro ? Estilo::proeminente : Estilo::padrao;
}

BotaoPrincipal::Estilo BotaoPrincipal::estilo() const
{
    return estiloPara(ehAparenciaEscura(palette()), m_proeminente);
}

QSize BotaoPrincipal::sizeHint() const
{
    if (estilo() == Estilo::padrao)
        return QPushButton::sizeHint();
    if (estilo() == Estilo::proeminente) {
        // The filled button keeps the push button's height with room at its sides.
        const QSize base = QPushButton::sizeHint();
        const double texto = QFontMetricsF(font()).horizontalAdvance(text());
        const int largura = int(std::ceil(texto + 2 * BotaoPrincipalEscuro::preenchimento(m_tamanho) + 3));
        return { std::max(base.width(), largura), base.height() };
    }
    QFont fonte = font();
    fonte.setWeight(QFont::DemiBold);
    const double texto = QFontMetricsF(fonte).horizontalAdvance(text());
    const double largura = texto + 2 * BotaoPrincipalEscuro::preenchimento(m_tamanho);
    const double h = BotaoPrincipalEscuro::altura(m_tamanho);
    const double m = 2 * BotaoPrincipalEscuro::margemAnel;
    return { int(std::ceil(std::max(largura, h) + m)), int(std::ceil(h + m)) };
}

QSize BotaoPrincipal::minimumSizeHint() const
{
    return estilo() == Estilo::escuro ? sizeHint() : QPushButton::minimumSizeHint();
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

void BotaoPrincipal::pintarEscuro()
{
    using namespace BotaoPrincipalEscuro;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    const Geometria g = geometria(size());
    const double brilho = isDown() ? -0.08 : 0.0;

    const CarteiraTheme::Degrade degrade = CarteiraTheme::gradienteBotao();
    QLinearGradient fundo(g.capsula.topLeft(), g.capsula.bottomLeft());
    fundo.setColorAt(0, comBrilho(degrade.topo.em(*this), brilho));
    fundo.setColorAt(1, comBrilho(degrade.base.em(*this), brilho));
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(g.capsula, g.raioCapsula, g.raioCapsula);

    QFont fonte = font();
    fonte.setWeight(QFont::DemiBold);
    p.setFont(fonte);
    p.setPen(comBrilho(CarteiraTheme::botaoTinta(), brilho));
    p.drawText(g.capsula, Qt::AlignCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), margemAnel));
        p.drawRoundedRect(g.anel, g.raioAnel, g.raioAnel);
    }
}

void BotaoPrincipal::pintarProeminente()
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor acento = DovaTheme::controlAccent(palette());
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? BotaoPrincipalEscuro::comBrilho(acento, -0.08) : acento);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(CarteiraTheme::botaoTinta());
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()).lighter(130), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }
}

void BotaoPrincipal::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange || evento->type() == QEvent::FontChange)
        updateGeometry();
    QPushButton::changeEvent(evento);
}
