/*
 * Turns the SVG drawings in the resources into tinted pixmaps and icons. Painting and both kinds
 * of icon go through pixmap, which checks the name, looks in QPixmapCache and otherwise renders
 * the parsed drawing and colours it. Parsed drawings are kept in a locked table for the life of
 * the process, while finished pixmaps may be evicted and are then rendered again. Reading ahead
 * fills only the table, which is why it can run on another thread; the pixmap functions belong on
 * the interface's.
 */
#include "Simbolos/DovaSymbol.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmapCache>
#include <QRectF>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace {

QString caminho(const QString& nome)
{
    return QStringLiteral(":/dovakit/simbolos/") + nome + QStringLiteral(".svg");
}

// Draws in the application palette's colour at paint time.
class MotorPaleta final : public QIconEngine {
public:
    MotorPaleta(QString nome, QPalette::ColorRole papel) : m_nome(std::move(nome)), m_papel(papel) { }

    void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State) override
    {
        DovaSymbol::desenhar(*pintor, m_nome, cor(modo), area);
    }
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return scaledPixmap(tamanho, modo, estado, 1.0);
    }
    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State, qreal escala) override
    {
        return DovaSymbol::pixmap(m_nome, cor(modo), std::min(tamanho.width(), tamanho.height()), escala);
    }
    // Symbols are square, so a request for 24 × 16 is answered with 16 × 16.
    QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override
    {
        const int lado = std::min(tamanho.width(), tamanho.height());
        return { lado, lado };
    }
    // QIcon clones its engine when a shared icon is about to be changed; the new engine belongs to
    // the caller.
    QIconEngine* clone() const override { return new MotorPaleta(m_nome, m_papel); }
    QString key() const override { return QStringLiteral("DovaSymbolPaleta"); }
    bool isNull() override { return !DovaSymbol::existe(m_nome); }

private:
    // Reads the palette at each call. The colour is part of pixmap's cache key, so a palette
    // change leads to new pixmaps without clearing the old ones.
    QColor cor(QIcon::Mode modo) const
    {
        const QPalette paleta = QGuiApplication::palette();
        if (modo == QIcon::Selected)
            return paleta.color(QPalette::Active, QPalette::HighlightedText);
        return paleta.color(modo == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, m_papel);
    }

    QString m_nome;
    QPalette::ColorRole m_papel;
};

// The drawings read so far, each once: a symbol drawn in another colour or
// size, or read ahead, is not parsed again. All of them take ~200 KB. They
// may be read on another thread (ahead of the first window) while the
// interface's reads its own, so the table is locked; a drawing is only
// drawn on the interface's thread.
struct Desenhos {
    QMutex trava;
    QHash<QString, std::shared_ptr<QSvgRenderer>> lidos;
};

// A local static is built on first use, and C++ makes that safe when two threads arrive together.
Desenhos& desenhos()
{
    static Desenhos d;
    return d;
}

bool lido(const QString& nome)
{
    Desenhos& d = desenhos();
    const QMutexLocker trava(&d.trava);
    return d.lidos.contains(nome);
}

// The reference stays valid after the lock is released: entries are not removed, and a growing
// table moves the shared pointers, not the renderers they hold.
QSvgRenderer& desenho(const QString& nome)
{
    Desenhos& d = desenhos();
    {
        const QMutexLocker trava(&d.trava);
        if (const auto it = d.lidos.constFind(nome); it != d.lidos.cend())
            return **it;
    }
    // Parsed unlocked: the other thread's reads go on meanwhile.
    auto novo = std::make_shared<QSvgRenderer>(caminho(nome));
    // The other thread may have stored the same drawing while this one parsed. The first one
    // stored is kept and `novo` is dropped, so references already given out stay good.
    const QMutexLocker trava(&d.trava);
    std::shared_ptr<QSvgRenderer>& guardado = d.lidos[nome];
    if (!guardado) {
        // Read on a thread that ends: it belongs to the interface's from now on.
        if (const QCoreApplication* app = QCoreApplication::instance())
            novo->moveToThread(app->thread());
        guardado = std::move(novo);
    }
    return *guardado;
}

} // namespace

namespace DovaSymbol {

QStringList nomes()
{
    QStringList lista;
    const QStringList arquivos
        = QDir(QStringLiteral(":/dovakit/simbolos")).entryList({ QStringLiteral("*.svg") });
    // Cuts off ".svg": "globe.svg" becomes "globe".
    for (const QString& arquivo : arquivos)
        lista.append(arquivo.chopped(4));
    lista.sort();
    return lista;
}

bool existe(const QString& nome)
{
    // A slash would let the name reach into another resource folder, so it is refused before the
    // path is built.
    return !nome.isEmpty() && !nome.contains(u'/') && QFile::exists(caminho(nome));
}

QPixmap pixmap(const QString& nome, const QColor& cor, int lado, qreal escala)
{
    // With the scale limited to 8 below, the largest image is 4096 pixels square, about 64 MB.
    if (lado <= 0 || lado > 512 || !existe(nome))
        return {};
    // NaN passes every comparison unnoticed, hence the isfinite test. An unusable scale falls back
    // to 1 instead of failing.
    if (!std::isfinite(escala) || escala < 1 || escala > 8)
        escala = 1;
    const int pixels = int(std::lround(lado * escala));
    // Side and scale both belong in the key: 16 at scale 2 and 32 at scale 1 are both 32 pixels
    // wide but differ in device pixel ratio.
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
        // The block ends the painter before the image is moved into the pixmap.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        desenho(nome).render(&p, QRectF(0, 0, pixels, pixels));
        // The drawing is black; its coverage takes the colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(imagem.rect(), cor);
    }
    pronto = QPixmap::fromImage(std::move(imagem));
    // Set before the insert, so cached copies carry it too: 32 pixels at a ratio of 2 are drawn 16
    // wide.
    pronto.setDevicePixelRatio(escala);
    QPixmapCache::insert(chave, pronto);
    return pronto;
}

// Reads one drawing per call, so a caller can spread the work out. A drawing enters the table even
// if it fails to parse, so it is not tried again and the loop in lerTodos ends.
bool lerAdiante()
{
    static const QStringList todos = nomes();
    for (const QString& nome : todos) {
        if (!lido(nome)) {
            desenho(nome);
            return true;
        }
    }
    return false;
}

void lerTodos()
{
    while (lerAdiante()) { }
}

void desenhar(QPainter& p, const QString& nome, const QColor& cor, const QRectF& area)
{
    const qreal lado = std::min(area.width(), area.height());
    // Written as a negation so that a side that is NaN is refused along with one below 1.
    if (!(lado >= 1))
        return;
    const qreal escala = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int ladoInteiro = int(std::lround(lado));
    const QPixmap imagem = pixmap(nome, cor, ladoInteiro, escala);
    if (imagem.isNull())
        return;
    // The corner is rounded to whole units to keep the lines sharp: in a 17 × 16 area at the
    // origin, x = 8.5 - 8 = 0.5 becomes 1.
    const QPointF canto(area.center().x() - ladoInteiro / 2.0, area.center().y() - ladoInteiro / 2.0);
    p.drawPixmap(QPointF(std::round(canto.x()), std::round(canto.y())), imagem);
}

QIcon icone(const QString& nome, const QColor& cor, int lado)
{
    QIcon resultado;
    // Carries the symbol at two pixel ratios for ordinary and dense screens. An unknown name adds
    // nothing, and the icon stays null.
    for (qreal escala : { 1.0, 2.0 }) {
        const QPixmap imagem = pixmap(nome, cor, lado, escala);
        if (!imagem.isNull())
            resultado.addPixmap(imagem);
    }
    return resultado;
}

QIcon iconeDaPaleta(const QString& nome, QPalette::ColorRole papel)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new MotorPaleta(nome, papel));
}

} // namespace DovaSymbol
