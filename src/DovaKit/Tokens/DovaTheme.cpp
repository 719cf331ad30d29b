#include "Tokens/DovaTheme.h"

#include "Aparencia/AjustesDesktop.h"

#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QStandardPaths>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

QColor CorAdaptativa::em(const QPalette& paleta) const
{
    return ehAparenciaEscura(paleta) ? escuro : claro;
}

QColor CorAdaptativa::em(const QWidget& widget) const
{
    return em(widget.palette());
}

bool ehAparenciaEscura(const QPalette& paleta)
{
    return paleta.color(QPalette::Active, QPalette::Window).lightness() < 128;
}

CorAdaptativa dovaAdaptive(const QColor& escuro, const QColor& claro)
{
    return { escuro, claro };
}

QColor corHex(quint32 hex, double opacidade)
{
    QColor cor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
    if (std::isnan(opacidade))
        opacidade = 1;
    cor.setAlphaF(float(std::clamp(opacidade, 0.0, 1.0)));
    return cor;
}

namespace DovaFonte {

namespace {

    // The faces the eight styles and the kit's fonts use.
    constexpr const char* facesLato[] = { "Regular", "Medium", "Semibold", "Bold" };

    bool registrarLato()
    {
        // The system's faces first: registered after ours, a face of the
        // same name and weight would take its place again.
        QFontDatabase::families();
        // Each file is mapped, not read: only the tables the font engine
        // touches come from the disk, and the one page changed is the
        // mapping's own copy. The mappings last as long as the process, as
        // the registered faces point into them.
        static std::vector<std::unique_ptr<QFile>> mapeados;
        for (const char* face : facesLato) {
            const QString caminho = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                QStringLiteral("fonts/truetype/lato/Lato-%1.ttf").arg(QLatin1String(face)));
            auto arquivo = std::make_unique<QFile>(caminho);
            if (caminho.isEmpty() || !arquivo->open(QIODevice::ReadOnly) || arquivo->size() > 8 * 1024 * 1024)
                return false;
            const qsizetype tamanho = arquivo->size();
            uchar* mapa = arquivo->map(0, tamanho, QFileDevice::MapPrivateOption);
            if (!mapa || !semMetricasTipograficas(mapa, tamanho))
                return false;
            const QByteArray dados = QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), tamanho);
            if (QFontDatabase::addApplicationFontFromData(dados) < 0)
                return false;
            mapeados.push_back(std::move(arquivo));
        }
        return true;
    }

    bool latoPronta()
    {
        // Once per process, from whichever thread asks first; another asking
        // meanwhile waits for it.
        static const bool pronta = registrarLato();
        return pronta;
    }

} // namespace

bool semMetricasTipograficas(QByteArray& fonte)
{
    return semMetricasTipograficas(reinterpret_cast<uchar*>(fonte.data()), fonte.size());
}

bool semMetricasTipograficas(uchar* dados, qsizetype tamanho)
{
    // The table directory: 12 bytes of header, then 16 bytes per table
    // (tag, checksum, offset, length); fsSelection is at byte 62 of OS/2.
    if (tamanho < 12)
        return false;
    const int tabelas = qFromBigEndian<quint16>(dados + 4);
    for (int i = 0; i < tabelas; ++i) {
        const qsizetype registro = 12 + 16 * qsizetype(i);
        if (registro + 16 > tamanho)
            return false;
        if (std::memcmp(dados + registro, "OS/2", 4) != 0)
            continue;
        const quint32 inicio = qFromBigEndian<quint32>(dados + registro + 8);
        const quint32 comprimento = qFromBigEndian<quint32>(dados + registro + 12);
        if (comprimento < 64 || qsizetype(inicio) + 64 > tamanho)
            return false;
        uchar* selecao = dados + inicio + 62;
        qToBigEndian<quint16>(qFromBigEndian<quint16>(selecao) & ~quint16(0x80), selecao);
        return true;
    }
    return false;
}

QString familia()
{
    return latoPronta() ? QStringLiteral("Lato") : reserva();
}

QString reserva()
{
    return QStringLiteral("DejaVu Sans");
}

QFont fonte(double tamanho, std::optional<QFont::Weight> peso)
{
    QFont f;
    // A glyph the face lacks comes from the next family, and without the face
    // everything does; both have tabular digits by default.
    f.setFamilies({ familia(), reserva() });
    f.setStyleHint(QFont::SansSerif);
    // Sizes are design constants; a broken one still yields a readable font.
    const int pixels
        = std::isfinite(tamanho) && tamanho >= 1 && tamanho <= 512 ? int(std::lround(tamanho)) : 13;
    f.setPixelSize(pixels);
    if (peso)
        f.setWeight(*peso);
    return f;
}

} // namespace DovaFonte

namespace DovaTheme {

QColor accent()
{
    return corHex(accentHex);
}
QColor controlAccent(const QPalette& paleta)
{
    return paleta.color(QPalette::Active, QPalette::Highlight);
}
QColor accentPale()
{
    return QColor(207, 231, 255);
}
QColor accentBright()
{
    return QColor(127, 194, 255);
}
QColor accentDeep()
{
    return QColor(31, 107, 209);
}
QColor surface()
{
    return QColor(30, 30, 30);
}
QColor surfaceRaised()
{
    return QColor(50, 50, 50);
}
QColor panel()
{
    return QColor(0, 0, 0);
}
QColor textPrimary()
{
    return QColor(255, 255, 255);
}
QColor textSecondary()
{
    return QColor(148, 148, 148);
}
QColor textDetail()
{
    return QColor(189, 189, 189);
}
QColor placeholder()
{
    return QColor(47, 47, 47);
}
QColor statusGranted()
{
    return QColor(48, 209, 88);
}
QColor statusDenied()
{
    return QColor(255, 69, 58);
}

QColor whiteToAccent(double fracao)
{
    const double t = std::isnan(fracao) ? 0.0 : std::clamp(fracao, 0.0, 1.0);
    return QColor::fromRgbF(float(1.0 - (203.0 / 255.0) * t), float(1.0 - 0.4 * t), 1.0f, 1.0f);
}

namespace Font {
    QFont title()
    {
        return DovaFonte::fonte(26, QFont::Bold);
    }
    QFont button()
    {
        return DovaFonte::fonte(13, QFont::Medium);
    }
    QFont rowTitle()
    {
        return DovaFonte::fonte(13, QFont::Medium);
    }
    QFont grantLabel()
    {
        return DovaFonte::fonte(12, QFont::DemiBold);
    }
    QFont rowDetail()
    {
        return DovaFonte::fonte(11, QFont::Normal);
    }
    QFont passwordCaption()
    {
        return DovaFonte::fonte(12, QFont::Medium);
    }
    QFont passwordPlaceholder()
    {
        return DovaFonte::fonte(12, QFont::Normal);
    }
    QFont instruction()
    {
        return DovaFonte::fonte(15, QFont::Medium);
    }
} // namespace Font

} // namespace DovaTheme

namespace DovaRadius {

double snapped(double raio)
{
    double melhor = all.front();
    if (std::isnan(raio))
        return melhor;
    for (std::size_t i = 1; i < all.size(); ++i)
        if (std::abs(all[i] - raio) < std::abs(melhor - raio))
            melhor = all[i];
    return melhor;
}

} // namespace DovaRadius

namespace DovaRow {

QFont titleFont()
{
    return DovaFonte::fonte(13, QFont::Normal);
}
QFont subtitleFont()
{
    return DovaFonte::fonte(11);
}

} // namespace DovaRow

namespace DovaMotion {

int Mola::duracaoMs() const
{
    const double ms = resposta * 1000.0;
    return std::isfinite(ms) && ms > 0 ? int(std::lround(std::min(ms, 10000.0))) : 0;
}

QEasingCurve Mola::curva() const
{
    if (amortecimento >= 1.0)
        return QEasingCurve(QEasingCurve::OutCubic);
    // Less damping, more overshoot: 0.66 overshoots about as much as OutBack's
    // default, a fraction near 1 barely.
    QEasingCurve curva(QEasingCurve::OutBack);
    curva.setOvershoot(std::clamp((1.0 - amortecimento) * 5.0, 0.0, 3.0));
    return curva;
}

bool reduceMotion(const AjustesDesktop& desktop)
{
    return desktop.reduzirMovimento();
}

std::optional<Mola> respectingReduceMotion(const Mola& mola, const AjustesDesktop& desktop)
{
    return resolve(mola, reduceMotion(desktop));
}

std::optional<Mola> resolve(const std::optional<Mola>& mola, bool reduzir)
{
    if (reduzir)
        return std::nullopt;
    return mola;
}

} // namespace DovaMotion
