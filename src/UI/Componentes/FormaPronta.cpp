#include "Componentes/FormaPronta.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace FormaPronta {

namespace {

    struct Chave {
        int largura; // in 1/64 pixel
        int altura;
        int raio;
        QRgb cor;
        int razao; // in 1/64
        bool operator==(const Chave&) const = default;
    };

    size_t qHash(const Chave& c, size_t semente = 0)
    {
        return qHashMulti(semente, c.largura, c.altura, c.raio, c.cor, c.razao);
    }

    // The largest shape kept as a picture, in device pixels.
    constexpr double maiorPronta = 64 * 64;

    int fixo(double v)
    {
        return int(std::lround(std::clamp(v, 0.0, 4096.0) * 64));
    }

    // The shape drawn once on a transparent picture of its size.
    const QPixmap& pronta(const QSizeF& tamanho, double raio, const QColor& cor, qreal razao)
    {
        static QHash<Chave, QPixmap> memoria;
        const Chave chave { fixo(tamanho.width()), fixo(tamanho.height()), fixo(raio), cor.rgba(),
            fixo(razao) };
        if (const auto it = memoria.constFind(chave); it != memoria.cend())
            return *it;
        if (memoria.size() > 256)
            memoria.clear();
        const QSize pixels(std::max(1, int(std::ceil(tamanho.width() * razao))),
            std::max(1, int(std::ceil(tamanho.height() * razao))));
        QPixmap imagem(pixels);
        imagem.setDevicePixelRatio(razao);
        imagem.fill(Qt::transparent);
        {
            QPainter p(&imagem);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(cor);
            p.drawRoundedRect(QRectF(QPointF(0, 0), tamanho), raio, raio);
        }
        return *memoria.insert(chave, imagem);
    }

    bool valido(const QSizeF& tamanho)
    {
        return std::isfinite(tamanho.width()) && std::isfinite(tamanho.height()) && tamanho.width() > 0
            && tamanho.height() > 0;
    }

} // namespace

void circulo(QPainter& p, const QPointF& topoEsquerda, double diametro, const QColor& cor)
{
    arredondado(p, topoEsquerda, QSizeF(diametro, diametro), diametro / 2, cor);
}

void arredondado(
    QPainter& p, const QPointF& topoEsquerda, const QSizeF& tamanho, double raio, const QColor& cor)
{
    if (!valido(tamanho) || cor.alpha() == 0)
        return;
    const qreal razao = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const double r
        = std::isfinite(raio) ? std::clamp(raio, 0.0, std::min(tamanho.width(), tamanho.height()) / 2) : 0;
    // A large shape (a card across a row) is drawn as it is: filling it once
    // costs about what copying its picture does, and the picture would be
    // made first and then kept.
    if (tamanho.width() * tamanho.height() * razao * razao > maiorPronta) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(topoEsquerda, tamanho), r, r);
        p.restore();
        return;
    }
    // Whole pixels keep the copy sharp; the shape is centred on its place.
    const QPointF destino(
        std::round(topoEsquerda.x() * razao) / razao, std::round(topoEsquerda.y() * razao) / razao);
    p.drawPixmap(destino, pronta(tamanho, r, cor, razao));
}

} // namespace FormaPronta
