#include "Simbolos/DovaSymbol.h"

#include <QDir>
#include <QPainter>
#include <QPixmapCache>
#include <QRectF>
#include <QSvgRenderer>

#include <cmath>

namespace {

QString caminho(const QString& nome)
{
    return QStringLiteral(":/dovakit/simbolos/") + nome + QStringLiteral(".svg");
}

} // namespace

namespace DovaSymbol {

QStringList nomes()
{
    QStringList lista;
    const QStringList arquivos
        = QDir(QStringLiteral(":/dovakit/simbolos")).entryList({ QStringLiteral("*.svg") });
    for (const QString& arquivo : arquivos)
        lista.append(arquivo.chopped(4));
    lista.sort();
    return lista;
}

bool existe(const QString& nome)
{
    return !nome.isEmpty() && !nome.contains(u'/') && QFile::exists(caminho(nome));
}

QPixmap pixmap(const QString& nome, const QColor& cor, int lado, qreal escala)
{
    if (lado <= 0 || lado > 512 || !existe(nome))
        return {};
    if (!std::isfinite(escala) || escala < 1 || escala > 8)
        escala = 1;
    const int pixels = int(std::lround(lado * escala));
    const QString chave = QStringLiteral("dova.simbolo:%1:%2:%3:%4")
                              .arg(nome, cor.name(QColor::HexArgb))
                              .arg(lado)
                              .arg(escala);
    QPixmap pronto;
    if (QPixmapCache::find(chave, &pronto))
        return pronto;

    QImage imagem(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QSvgRenderer svg(caminho(nome));
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, pixels, pixels));
        // The drawing is black; its coverage takes the colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(imagem.rect(), cor);
    }
    pronto = QPixmap::fromImage(std::move(imagem));
    pronto.setDevicePixelRatio(escala);
    QPixmapCache::insert(chave, pronto);
    return pronto;
}

void desenhar(QPainter& p, const QString& nome, const QColor& cor, const QRectF& area)
{
    const qreal lado = std::min(area.width(), area.height());
    if (!(lado >= 1))
        return;
    const qreal escala = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int ladoInteiro = int(std::lround(lado));
    const QPixmap imagem = pixmap(nome, cor, ladoInteiro, escala);
    if (imagem.isNull())
        return;
    const QPointF canto(area.center().x() - ladoInteiro / 2.0, area.center().y() - ladoInteiro / 2.0);
    p.drawPixmap(QPointF(std::round(canto.x()), std::round(canto.y())), imagem);
}

QIcon icone(const QString& nome, const QColor& cor, int lado)
{
    QIcon resultado;
    for (qreal escala : { 1.0, 2.0 }) {
        const QPixmap imagem = pixmap(nome, cor, lado, escala);
        if (!imagem.isNull())
            resultado.addPixmap(imagem);
    }
    return resultado;
}

} // namespace DovaSymbol
