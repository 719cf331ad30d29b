#pragma once

#include <QByteArray>
#include <QColor>
#include <QEasingCurve>
#include <QFont>

#include <array>
#include <optional>

class AjustesDesktop;
class QPalette;
class QWidget;

// A colour with one value for light and one for dark appearances. It is
// resolved where it is drawn, against the palette of the widget that draws it,
// so a change of appearance needs no rebuilding: the application palette
// changes and every widget repaints.
struct CorAdaptativa {
    QColor escuro;
    QColor claro;

    QColor em(const QPalette& paleta) const;
    QColor em(const QWidget& widget) const;
    bool operator==(const CorAdaptativa&) const = default;
};

// Whether a palette is a dark appearance: its window colour is darker than
// mid grey. Every light/dark decision of the interface goes through this.
bool ehAparenciaEscura(const QPalette& paleta);

// The kit's adaptive colour: `escuro` in a dark appearance, else `claro`.
CorAdaptativa dovaAdaptive(const QColor& escuro, const QColor& claro);

// 0xRRGGBB (the top byte ignored) at an opacity from 0 to 1 (clamped; a value
// that is not a number is opaque).
QColor corHex(quint32 hex, double opacidade = 1.0);

// The interface typeface. Its default digits are tabular in every weight, so
// figures line up in tables and do not jump while they change; it has medium
// and semibold faces, so those styles do not all draw regular or bold.
//
// Lato's files mark its line as its typographic ascent and descent (0.805
// and 0.195 em), which Qt follows and which leaves no room for the accents
// of capitals: a label at its size cut "SÃO" to "SAO". Its four faces are
// registered from the installed files with that mark cleared, so they are
// measured by their own wider line (0.987 and 0.213 em), as on other desktops.
namespace DovaFonte {

// "Lato", once its faces are registered; the fallback face when they cannot be.
QString familia();
// For glyphs the face lacks, and for a system without it.
QString reserva(); // "DejaVu Sans"
// Clears the mark that makes the typographic ascent and descent a font's
// line (bit 7 of the OS/2 table's fsSelection). False, with nothing changed,
// when the data has no OS/2 table or is cut short.
bool semMetricasTipograficas(QByteArray& fonte);
// The same over bytes in place (a font file mapped privately).
bool semMetricasTipograficas(uchar* fonte, qsizetype tamanho);
// The face at a size in device-independent pixels (the sizes of the design are
// points, which are those pixels here), at a weight when given.
QFont fonte(double tamanho, std::optional<QFont::Weight> peso = std::nullopt);

} // namespace DovaFonte

// The kit's fixed colours, meant for dark surfaces: they do not follow the
// appearance.
namespace DovaTheme {

inline constexpr quint32 accentHex = 0x3499FF;

QColor accent();
// The desktop's control accent: the highlight of the palette in use.
QColor controlAccent(const QPalette& paleta);
QColor accentPale();
QColor accentBright();
QColor accentDeep();
QColor surface();
QColor surfaceRaised();
QColor panel();
QColor textPrimary();
QColor textSecondary();
QColor textDetail();
QColor placeholder();
QColor statusGranted();
QColor statusDenied();

// From white (0) to the accent (1); the fraction is clamped to 0…1 and a value
// that is not a number counts as 0.
QColor whiteToAccent(double fracao);

// The fonts of the kit's panels.
namespace Font {
    QFont title();
    QFont button();
    QFont rowTitle();
    QFont grantLabel();
    QFont rowDetail();
    QFont passwordCaption();
    QFont passwordPlaceholder();
    QFont instruction();
} // namespace Font

} // namespace DovaTheme

// Corner radii, in points.
namespace DovaRadius {

inline constexpr double small = 6;
inline constexpr double row = 10;
inline constexpr double card = 16;
inline constexpr double panel = 26;
inline constexpr std::array<double, 4> all = { small, row, card, panel };

// The member of `all` nearest to `raio`; a tie keeps the smaller one and a
// value that is not a number gives the smallest.
double snapped(double raio);

} // namespace DovaRadius

// The two fonts of a settings row.
namespace DovaRow {

QFont titleFont();
QFont subtitleFont();

} // namespace DovaRow

// The kit's animations. A spring is given by its response and damping
// fraction; widgets run it as a property animation of `duracaoMs()` with
// `curva()`, which overshoots when the spring is underdamped.
namespace DovaMotion {

struct Mola {
    double resposta = 0; // seconds
    double amortecimento = 1; // damping fraction: 1 settles without overshoot
    double mistura = 0; // blend duration, seconds

    int duracaoMs() const;
    QEasingCurve curva() const;
    bool operator==(const Mola&) const = default;
};

inline constexpr Mola notchOpen { 0.45, 0.7 };
inline constexpr Mola notchClose { 0.45, 1.0 };
inline constexpr Mola peekIn { 0.36, 0.66 };
inline constexpr Mola peekOut { 0.30, 1.0 };
inline constexpr Mola morph { 0.28, 0.82 };
inline constexpr Mola step { 0.42, 0.80 };
inline constexpr double stretch = 0.05;

// Whether the desktop asks for less motion, read anew at each call.
bool reduceMotion(const AjustesDesktop& desktop);
// No animation when the desktop asks for less motion.
std::optional<Mola> respectingReduceMotion(const Mola& mola, const AjustesDesktop& desktop);
// The same decision with the flag given.
std::optional<Mola> resolve(const std::optional<Mola>& mola, bool reduzir);

} // namespace DovaMotion
