/*
 * Turns a symbol name into a single-colour pixmap. A name is resolved first against the desktop's
 * icon theme, then against an SVG resource; the shape is rendered into a transparent image, its
 * colour is replaced through the alpha channel, and the result is tagged with the pixel ratio.
 * Direct painting and the icon engine share that path, and the engine reads its colour from the
 * palette anew for each request. The only changing state kept between calls is the renderer cache.
 */
#include "Simbolos/Simbolos.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace Simbolos {

namespace {

    // Symbols that have a standard freedesktop name.
    QString nomeDoTema(const QString& nome)
    {
        static const QHash<QString, QString> tabela = {
            { QStringLiteral("plus"), QStringLiteral("list-add") },
            { QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh") },
            { QStringLiteral("info.circle"), QStringLiteral("dialog-information") },
            { QStringLiteral("magnifyingglass"), QStringLiteral("edit-find") },
        };
        // A name without a row gives an empty string, which doTema reads as no theme icon, so the
        // SVG is used.
        return tabela.value(nome);
    }

    // One renderer per file, made on first use; null when there is no file.
    QSvgRenderer* renderizador(const QString& nome)
    {
        static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
        const auto it = cache.constFind(nome);
        if (it != cache.cend())
            return it->get();
        std::shared_ptr<QSvgRenderer> r;
        const QString arquivo = QStringLiteral(":/Simbolos/") + nome + QStringLiteral(".svg");
        if (QFile::exists(arquivo)) {
            r = std::make_shared<QSvgRenderer>(arquivo);
            if (!r->isValid())
                r.reset();
        }
        // Failures are stored too, as null, so a missing or invalid file is looked for once and
        // not at every paint.
        cache.insert(nome, r);
        // The cache keeps ownership and drops nothing, so the raw pointer stays valid after the
        // return; callers must not delete it.
        return r.get();
    }

    QIcon doTema(const QString& nome)
    {
        const QString tema = nomeDoTema(nome);
        if (tema.isEmpty() || !QIcon::hasThemeIcon(tema))
            return {};
        return QIcon::fromTheme(tema);
    }

    // The symbol's shape (any colour) in a square image of `pixels` pixels.
    QImage forma(const QString& nome, int pixels)
    {
        QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        if (pixels <= 0)
            return img;
        if (const QIcon tema = doTema(nome); !tema.isNull()) {
            QPainter p(&img);
            tema.paint(&p, QRect(0, 0, pixels, pixels));
            return img;
        }
        if (QSvgRenderer* r = renderizador(nome)) {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            r->render(&p, QRectF(0, 0, pixels, pixels));
        }
        return img;
    }

    QImage tingida(const QString& nome, const QColor& cor, int pixels)
    {
        QImage img = forma(nome, pixels);
        QPainter p(&img);
        // SourceIn keeps the alpha already in the image and takes the colour from the fill, so
        // antialiased edges survive and the shape's own colours vanish.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), cor);
        return img;
    }

    // Draws in the application palette's colour at paint time.
    class Motor final : public QIconEngine {
    public:
        Motor(QString nome, QPalette::ColorRole papel) : m_nome(std::move(nome)), m_papel(papel) { }

        void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State) override
        {
            desenhar(*pintor, area, m_nome, cor(modo));
        }
        QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
        {
            return scaledPixmap(tamanho, modo, estado, 1.0);
        }
        QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State, qreal escala) override
        {
            return imagem(m_nome, cor(modo), qMin(tamanho.width(), tamanho.height()), escala);
        }
        QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override
        {
            const int lado = qMin(tamanho.width(), tamanho.height());
            return { lado, lado };
        }
        QIconEngine* clone() const override { return new Motor(m_nome, m_papel); }
        QString key() const override { return QStringLiteral("DovaSimbolo"); }
        bool isNull() override { return !existe(m_nome); }

    private:
        QColor cor(QIcon::Mode modo) const
        {
            const QPalette paleta = QGuiApplication::palette();
            return paleta.color(modo == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, m_papel);
        }

        QString m_nome;
        QPalette::ColorRole m_papel;
    };

} // namespace

bool existe(const QString& nome)
{
    // Asking may load and cache the SVG, since a file that fails to parse counts as absent.
    return !doTema(nome).isNull() || renderizador(nome) != nullptr;
}

void desenhar(QPainter& pintor, const QRectF& area, const QString& nome, const QColor& cor)
{
    const double lado = qMin(area.width(), area.height());
    if (!(lado > 0))
        return;
    const qreal dpr = pintor.device() ? pintor.device()->devicePixelRatioF() : 1.0;
    // The side is rounded up before scaling, then the pixmap is fitted into the exact square: 16.4
    // at ratio 2 renders 34 pixels and draws them over 16.4 units.
    const QPixmap pix = imagem(nome, cor, int(std::ceil(lado)), dpr);
    const QRectF alvo(area.center().x() - lado / 2, area.center().y() - lado / 2, lado, lado);
    pintor.drawPixmap(alvo, pix, QRectF(pix.rect()));
}

QPixmap imagem(const QString& nome, const QColor& cor, int lado, qreal dpr)
{
    // The negated test also catches NaN. With the ratio held to 8 and the side to 1024, the image
    // is at most 8192 pixels square.
    if (!(dpr > 0) || dpr > 8)
        dpr = 1.0;
    lado = qBound(0, lado, 1024);
    // A side of 17 at ratio 1.25 gives 21.25, rounded to 21 pixels.
    const int pixels = int(std::lround(lado * dpr));
    QPixmap pix = QPixmap::fromImage(tingida(nome, cor, pixels));
    pix.setDevicePixelRatio(dpr);
    return pix;
}

QIcon icone(const QString& nome, QPalette::ColorRole papel)
{
    return QIcon(new Motor(nome, papel));
}

} // namespace Simbolos
