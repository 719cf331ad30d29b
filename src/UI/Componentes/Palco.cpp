#include "Componentes/Palco.h"

#include "Componentes/FitaPalco.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"

#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double sombraDeslocamento = 12;
constexpr double sombraRaio = 14;
constexpr double sombraOpacidade = 0.22;

QPainterPath formaCartaoPalco(const QRectF& r)
{
    QPainterPath p;
    p.addRoundedRect(r, Palco::raio, Palco::raio);
    return p;
}

// One box blur of radius `r` along each row of an alpha image, in place.
void borrarLinhasSombra(QImage& img, int r)
{
    const int w = img.width();
    std::vector<int> linha(size_t(w) + 1);
    for (int y = 0; y < img.height(); ++y) {
        uchar* px = img.scanLine(y);
        linha[0] = 0;
        for (int x = 0; x < w; ++x)
            linha[size_t(x) + 1] = linha[size_t(x)] + px[x];
        for (int x = 0; x < w; ++x) {
            const int a = std::max(0, x - r);
            const int b = std::min(w, x + r + 1);
            px[x] = uchar((linha[size_t(b)] - linha[size_t(a)]) / (2 * r + 1));
        }
    }
}

// A soft blur of an alpha image: three box blurs each way approach a
// Gaussian of deviation `raio` / 2.
QImage borrarSombra(const QImage& alfa, double raio)
{
    const int r = std::max(1, int(std::lround(raio / 2)));
    QImage img = alfa;
    for (int i = 0; i < 3; ++i)
        borrarLinhasSombra(img, r);
    QImage t = img.transformed(QTransform().rotate(90));
    for (int i = 0; i < 3; ++i)
        borrarLinhasSombra(t, r);
    return t.transformed(QTransform().rotate(-90));
}

// The last backgrounds made, by what they are made from: a page built anew
// (every page switch) finds its stage's shadow and gradient already blurred.
struct FundoPalco {
    QSize pixels;
    qreal razao = 1;
    QRectF cartao;
    QRgb sombra = 0;
    QRgb alto = 0;
    QRgb base = 0;
    QRgb borda = 0;
    QPixmap imagem;
    QPixmap completo; // with the finished ribbon and the border, once made

    bool mesmo(const FundoPalco& o) const
    {
        return pixels == o.pixels && razao == o.razao && cartao == o.cartao && sombra == o.sombra
            && alto == o.alto && base == o.base && borda == o.borda;
    }
};

QList<FundoPalco>& fundosPalco()
{
    static QList<FundoPalco> fundos; // UI thread only
    return fundos;
}

} // namespace

QMarginsF Palco::paddingCarteira()
{
    return { 24, 18, 24, 18 };
}

QMarginsF Palco::paddingAmplo()
{
    return { 28, 24, 28, 24 };
}

Palco::Palco(const QString& id, const QMarginsF& padding, const AjustesDesktop& desktop, SinaisPalco sinais,
    QWidget* pai)
    : QWidget(pai), m_padding(padding), m_sinais(sinais)
{
    m_fita = new FitaPalco(id, sinais.fitaPronta, desktop, this);
    connect(m_fita, &FitaPalco::mudou, this, [this] {
        if (!m_fita->animando() && m_fita->fracao() >= 1 && m_completo.isNull())
            esquecerFundo();
        update();
    });

    // The content is always in the dark scheme, whatever the window's, in
    // the stage's text colours.
    m_areaConteudo = new QWidget(this);
    QPalette escura = TemaAplicacao::paleta(true);
    PrimeiroPlano::definir(escura, CarteiraTheme::palcoTinta(), CarteiraTheme::palcoMudo());
    m_areaConteudo->setPalette(escura);
    m_colunaConteudo = new QVBoxLayout(m_areaConteudo);
    m_colunaConteudo->setContentsMargins(0, 0, 0, 0);
    m_colunaConteudo->setSpacing(0);
    // Leading, not top: a layout aligned at the top is as tall as its size
    // hint, which is too short for content that wraps at a narrower width.
    m_colunaConteudo->setAlignment(Qt::AlignLeft);

    auto* externo = new QVBoxLayout(this);
    externo->setSpacing(0);
    externo->addWidget(m_areaConteudo);
    // A card taller than its content keeps the content at the top.
    externo->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    aplicarMargens();
}

Palco::~Palco() = default;

bool Palco::reservar(bool atual, double altura)
{
    return atual ? altura <= 192 : altura <= 168;
}

bool Palco::reservar(bool atual, double semReserva, double comReserva)
{
    return comReserva <= 192 && (atual || semReserva <= 168);
}

double Palco::recuoExtra(double altura, double trailing)
{
    return std::max(0.0, PalcoFita::recuo(altura, PalcoFita::quadro) - trailing);
}

QRectF Palco::cartao() const
{
    return QRectF(0, 0, width(), std::max(0, height() - margemSombra));
}

void Palco::aplicarMargens()
{
    const double extra = m_reservando ? recuoExtra(m_altura, m_padding.right()) : 0;
    layout()->setContentsMargins(int(std::lround(m_padding.left())), int(std::lround(m_padding.top())),
        int(std::lround(m_padding.right() + extra)), int(std::lround(m_padding.bottom())) + margemSombra);
}

QSize Palco::minimumSizeHint() const
{
    return QWidget::minimumSizeHint().expandedTo(QSize(0, int(2 * raio) + margemSombra));
}

double Palco::alturaNatural(int largura, bool reservando) const
{
    const double extra = reservando ? recuoExtra(m_altura, m_padding.right()) : 0;
    const int interna = std::max(0,
        largura - int(std::lround(m_padding.left())) - int(std::lround(m_padding.right() + extra)));
    int conteudo = m_areaConteudo->heightForWidth(interna);
    if (conteudo < 0)
        conteudo = m_areaConteudo->sizeHint().height();
    return std::max(2 * raio,
        double(conteudo + int(std::lround(m_padding.top())) + int(std::lround(m_padding.bottom()))));
}

bool Palco::decidir(int largura, std::optional<double> altura) const
{
    const double sem = alturaNatural(largura, false);
    const double com = alturaNatural(largura, true);
    // Given more or less than the content asks for (a fixed or stretched
    // card), the difference counts the same with or without the reserve.
    double folga = 0;
    if (altura) {
        const bool natural = reservar(m_reservando, sem, com);
        folga = *altura - (natural ? com : sem);
    }
    return reservar(m_reservando, sem + folga, com + folga);
}

int Palco::heightForWidth(int largura) const
{
    return int(std::ceil(alturaNatural(largura, decidir(largura)))) + margemSombra;
}

void Palco::resizeEvent(QResizeEvent*)
{
    const double h = cartao().height();
    const bool antes = m_reservando;
    m_reservando = decidir(width(), h);
    m_altura = h;
    if (m_reservando != antes || m_reservando) {
        aplicarMargens();
        // The layout already placed the content for this size: again, now.
        layout()->setGeometry(rect());
    }
    // The heights asked for at other widths follow the decision.
    if (m_reservando != antes)
        updateGeometry();
    // A page short of height squeezes its parts towards their minimums: the
    // stage's content never gives way (a table beside it scrolls instead).
    const int minima = heightForWidth(width());
    if (minimumHeight() != minima)
        setMinimumHeight(minima);
    esquecerFundo();
}

void Palco::showEvent(QShowEvent* evento)
{
    m_fita->aoAparecer();
    QWidget::showEvent(evento);
}

void Palco::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::PaletteChange) {
        esquecerFundo();
        update();
    }
    QWidget::changeEvent(evento);
}

void Palco::esquecerFundo()
{
    m_base = QPixmap();
    m_completo = QPixmap();
}

void Palco::prepararFundo()
{
    const QRectF c = cartao();
    const qreal razao = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * razao)), int(std::ceil(height() * razao)));
    m_completo = QPixmap();
    if (c.isEmpty() || pixels.isEmpty()) {
        m_base = QPixmap();
        return;
    }

    FundoPalco chave { pixels, razao, c, CarteiraTheme::sombraPalco().em(*this).rgba(),
        CarteiraTheme::palcoAlto().em(*this).rgba(), CarteiraTheme::palcoBase().em(*this).rgba(),
        CarteiraTheme::palcoBorda().em(*this).rgba(), {}, {} };
    QList<FundoPalco>& fundos = fundosPalco();
    auto feito = std::find_if(fundos.begin(), fundos.end(), [&](const FundoPalco& f) { return f.mesmo(chave); });
    if (feito == fundos.end()) {
        chave.imagem = fazerFundo(c, razao, pixels);
        fundos.prepend(chave);
        while (fundos.size() > 4)
            fundos.removeLast();
        feito = fundos.begin();
    }
    m_base = feito->imagem;

    // With the ribbon complete, the whole background is one picture; every
    // finished ribbon of a size is the same.
    if (!m_fita->animando() && m_fita->fracao() >= 1) {
        if (feito->completo.isNull()) {
            QPixmap completo = m_base.copy();
            completo.setDevicePixelRatio(razao);
            QPainter p(&completo);
            pintarFitaEBorda(p);
            feito->completo = completo;
        }
        m_completo = feito->completo;
    }
}

QPixmap Palco::fazerFundo(const QRectF& c, qreal razao, const QSize& pixels) const
{
    // The shadow: the card's shape moved down and blurred, in `sombraPalco`.
    // The opaque card hides all of it but a band along its bottom edge, so
    // only that band is blurred.
    const double topoFaixa = std::max(0.0, c.bottom() - raio - 2 * sombraRaio);
    const int topoPixels = int(std::floor(topoFaixa * razao));
    const QSize faixa(pixels.width(), std::max(1, pixels.height() - topoPixels));
    // The blurred band depends on the geometry alone, and along the card's
    // straight bottom edge every column is the same: the band is blurred
    // once at a narrow width (both ends and one middle column) and then
    // stretched to any width, so a page made again, at any size, takes it
    // from here.
    static QCache<QString, QImage> sombras(8);
    const int borrao = std::max(1, int(std::lround(sombraRaio * razao / 2)));
    const int ponta = int(std::ceil((sombraRaio + raio) * razao)) + 3 * borrao + 2;
    const bool esticar = faixa.width() > 2 * ponta + 1;
    const QSize faixaBorrada = esticar ? QSize(2 * ponta + 1, faixa.height()) : faixa;
    const QRectF cartaoBorrado = esticar ? QRectF(c.left(), c.top(), faixaBorrada.width() / razao, c.height()) : c;
    const QString chave = QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                              .arg(cartaoBorrado.left())
                              .arg(cartaoBorrado.top())
                              .arg(cartaoBorrado.width())
                              .arg(cartaoBorrado.height())
                              .arg(razao)
                              .arg(faixaBorrada.width())
                              .arg(faixaBorrada.height());
    if (!sombras.contains(chave)) {
        QImage alfa(faixaBorrada, QImage::Format_Alpha8);
        alfa.fill(0);
        {
            QPainter p(&alfa);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(0, -topoPixels);
            p.scale(razao, razao);
            // The widget cannot paint beside itself: the shadow's shape is
            // drawn narrower by its blur, so it fades out before the widget's
            // sides instead of being cut there.
            const QRectF formaSombra
                = cartaoBorrado.adjusted(sombraRaio, 0, -sombraRaio, 0).translated(0, sombraDeslocamento);
            p.fillPath(formaCartaoPalco(formaSombra), QColor(0, 0, 0, int(255 * sombraOpacidade)));
        }
        sombras.insert(chave, new QImage(borrarSombra(alfa, sombraRaio * razao)));
    }
    const QImage& borrada = *sombras.object(chave);
    QImage sombra = borrada;
    if (esticar) {
        sombra = QImage(faixa, QImage::Format_Alpha8);
        const int largura = faixa.width();
        for (int y = 0; y < faixa.height(); ++y) {
            const uchar* de = borrada.constScanLine(y);
            uchar* para = sombra.scanLine(y);
            std::memcpy(para, de, size_t(ponta));
            std::memset(para + ponta, de[ponta], size_t(largura - 2 * ponta));
            std::memcpy(para + largura - ponta, de + ponta + 1, size_t(ponta));
        }
    }

    QImage base(pixels, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::transparent);
    {
        QPainter p(&base);
        p.setRenderHint(QPainter::Antialiasing);
        QImage tinta(faixa, QImage::Format_ARGB32_Premultiplied);
        tinta.fill(CarteiraTheme::sombraPalco().em(*this));
        {
            QPainter t(&tinta);
            t.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            t.drawImage(0, 0, sombra);
        }
        p.drawImage(0, topoPixels, tinta);
        p.scale(razao, razao);
        QLinearGradient degrade(
            QPointF(c.left() + 0.2 * c.width(), c.top()), QPointF(c.left() + 0.8 * c.width(), c.bottom()));
        degrade.setColorAt(0, CarteiraTheme::palcoAlto().em(*this));
        degrade.setColorAt(1, CarteiraTheme::palcoBase().em(*this));
        p.fillPath(formaCartaoPalco(c), degrade);
    }
    QPixmap pronto = QPixmap::fromImage(base);
    pronto.setDevicePixelRatio(razao);
    return pronto;
}

// The ribbon, clipped to the card, in the card's lower right corner, and the
// border over it.
void Palco::pintarFitaEBorda(QPainter& p) const
{
    const QRectF c = cartao();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(formaCartaoPalco(c));
    const QRectF quadro(c.right() - PalcoFita::quadro.width(), c.bottom() - PalcoFita::quadro.height(),
        PalcoFita::quadro.width(), PalcoFita::quadro.height());
    m_fita->desenhar(p, quadro);
    p.setClipping(false);

    const QColor borda = CarteiraTheme::palcoBorda().em(*this);
    if (borda.alpha() == 0)
        return;
    const QRectF b = c.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(borda, 1));
    p.drawRoundedRect(b, raio - 0.5, raio - 0.5);
}

void Palco::paintEvent(QPaintEvent*)
{
    if (m_base.isNull())
        prepararFundo();
    QPainter p(this);
    if (!m_completo.isNull()) {
        p.drawPixmap(0, 0, m_completo);
        return;
    }
    p.drawPixmap(0, 0, m_base);
    pintarFitaEBorda(p);
}
