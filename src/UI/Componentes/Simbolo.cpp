/*
 * Turns the SVG resources into tinted square pixmaps. `icone` and `desenhar` both go through
 * `pixmap`, which looks in a cache and on a miss renders with the symbol's shared renderer. The
 * renderers and the cache are static, unlocked and shared by all callers, and `QPixmap` belongs to
 * the GUI thread, so call these functions from there.
 */
#include "Componentes/Simbolo.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <memory>

namespace Simbolo {

namespace {

    QSvgRenderer& renderizador(Nome nome)
    {
        // One slot per `Nome`, filled on first use. The size must grow with the enum: `at` throws
        // for a value past the end.
        static std::array<std::unique_ptr<QSvgRenderer>, 8> tabela;
        std::unique_ptr<QSvgRenderer>& r = tabela.at(size_t(nome));
        if (!r) {
            r = std::make_unique<QSvgRenderer>(arquivo(nome));
            if (!r->isValid())
                qFatal("Missing symbol: %s", qPrintable(arquivo(nome)));
        }
        return *r;
    }

} // namespace

QString arquivo(Nome nome)
{
    switch (nome) {
    case Nome::aviso:
        return QStringLiteral(":/simbolos/aviso.svg");
    case Nome::avisoCheio:
        return QStringLiteral(":/simbolos/aviso-cheio.svg");
    case Nome::fechar:
        return QStringLiteral(":/simbolos/fechar.svg");
    case Nome::cadeado:
        return QStringLiteral(":/simbolos/cadeado.svg");
    case Nome::info:
        return QStringLiteral(":/simbolos/info.svg");
    case Nome::setaSobe:
        return QStringLiteral(":/simbolos/seta-sobe.svg");
    case Nome::setaDesce:
        return QStringLiteral(":/simbolos/seta-desce.svg");
    case Nome::pizza:
        return QStringLiteral(":/simbolos/pizza.svg");
    }
    return {};
}

QPixmap pixmap(Nome nome, const QColor& cor, double lado, qreal razao)
{
    if (!std::isfinite(lado) || lado <= 0)
        return {};
    if (!std::isfinite(razao) || razao <= 0)
        razao = 1;
    // The side in device pixels: 16 at ratio 1.5 gives 24. The cap of 1024 applies before the
    // ratio, and a tiny side still gets one pixel.
    const int pixels = std::max(1, int(std::lround(std::min(lado, 1024.0) * razao)));
    // The key holds device pixels, not the ratio, so 16 at ratio 2 and 32 at ratio 1 share one
    // 32-pixel picture.
    const QString chave = QStringLiteral("%1/%2/%3").arg(int(nome)).arg(pixels).arg(cor.rgba(), 8, 16);
    static QHash<QString, QPixmap> memoria;
    if (const auto it = memoria.constFind(chave); it != memoria.cend()) {
        QPixmap p = *it;
        // The ratio is set on the copy, so the shared entry is not tied to one caller's ratio.
        p.setDevicePixelRatio(razao);
        return p;
    }
    QImage imagem(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        renderizador(nome).render(&p, QRectF(0, 0, pixels, pixels));
        // `SourceIn` keeps the coverage already drawn and replaces its colour, so the colours
        // inside the SVG don't matter, only its opacity.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(imagem.rect(), cor);
    }
    QPixmap resultado = QPixmap::fromImage(imagem);
    // The whole cache is dropped once it passes 512 entries; pictures still needed are rendered
    // again.
    if (memoria.size() > 512)
        memoria.clear();
    memoria.insert(chave, resultado);
    resultado.setDevicePixelRatio(razao);
    return resultado;
}

QIcon icone(Nome nome, const QColor& cor, double lado, qreal razao)
{
    return QIcon(pixmap(nome, cor, lado, razao));
}

void desenhar(QPainter& p, Nome nome, const QRectF& onde, const QColor& cor)
{
    const qreal razao = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The smaller side sets the size and the picture starts at the top left, not centred: a 20 by
    // 16 rectangle gets a 16 square at its left. An empty rectangle yields a null picture and
    // draws nothing.
    const QPixmap imagem = pixmap(nome, cor, std::min(onde.width(), onde.height()), razao);
    if (!imagem.isNull())
        p.drawPixmap(onde.topLeft(), imagem);
}

} // namespace Simbolo
