#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// The tray icon, drawn in code: the letter D as one thick stroke with a
// wallet clasp set into its right side and a round hole in the clasp, and,
// when alerts are unseen, a rounded counter pill to its right with the count
// cut out of it. Coordinates are points of an 18 × 18 canvas whose origin is
// the top left. The geometry is pure; the drawing follows it exactly.
//
// Three looks: a template (no colour: drawn black, tinted by whoever shows
// it to suit the panel), orange in a beta build, blue when an update is
// offered.
namespace MenuBarIcon {

inline constexpr double lado = 18;
inline constexpr double escala = 16.0 / 67; // the design's units to points
inline constexpr double larguraTraco = 272.0 / 67;
inline constexpr double folgaFecho = 0.9;
inline constexpr double alturaPilula = 11;
inline constexpr double inicioPilula = 19;

// The box the letter's centre line stays in: x 239/67 … 879/67,
// y 203/67 … 1003/67. Its stem runs down the left edge; its bowl touches the
// right edge, where the clasp sits.
QRectF caixaLetra();
// The letter's centre line, one closed path, stroked with `larguraTraco`,
// round caps and joins.
QPainterPath letra();
// The clasp's rectangle grown by `folga` on every side.
QRectF retanguloFecho(double folga);
// The clasp: square on the right, a half circle on the left.
QPainterPath fecho(double folga);
// The square the clasp's hole is inscribed in.
QRectF furo();

// "1" … "9", "9+" from ten up; empty for 0 or less.
QString textoContador(int contador);
// 9 px bold: what the counter is written in.
QFont fonteContador();
// The pill for a text this wide: at x 19, y 3.5, width 5 + the text's width
// but at least 11, height 11.
QRectF pilula(double larguraTexto);
// The whole canvas: 18 × 18 without a count, else (19 + the pill's width) × 18.
QSizeF tamanho(int contador, double larguraTexto);

// What to draw: the colour (none: a template, drawn black) and the count.
struct Aspecto {
    std::optional<QColor> cor;
    int contador = 0;

    bool modelo() const { return !cor.has_value(); }
    bool operator==(const Aspecto&) const = default;
};

// A tray slot is square, and the counter beside the icon would make both
// too small to read there: in the tray the count is a badge on the icon's
// lower right corner instead, half the icon high in a smaller face, with a
// clear margin of `folgaSelo` around it, so the stem, the top and the clasp
// of the mark stay in view.
inline constexpr double folgaSelo = 1;
inline constexpr double alturaSelo = 9;
// 7 px bold: what the badge is written in.
QFont fonteSelo();
// The badge for a text this wide: on the lower right corner, 9 high and
// 3 wider than the text but at least round.
QRectF seloQuadrado(double larguraTexto);

// Draws the plain icon in canvas coordinates into a transparent surface
// (the clear steps cut through what is under them).
void desenhar(QPainter& p, const QColor& cor);
// Draws the icon with its counter (the plain icon when the count is 0 or
// less).
void desenharComContador(QPainter& p, int contador, const QColor& cor);

// The canvas at `dpr` device pixels per point, black when no colour.
QImage desenho(const std::optional<QColor>& cor, qreal dpr = 1);
QImage comContador(int contador, const std::optional<QColor>& cor, qreal dpr = 1);

// Draws the tray's square: the plain icon with the pill on its corner.
void desenharComSelo(QPainter& p, int contador, const QColor& cor);

// The tray's square image, `lado` pixels wide. A template is painted in
// `tintaModelo`.
QImage quadrado(const Aspecto& aspecto, int lado, const QColor& tintaModelo);
// The tray's icon: the square image at the usual tray sizes.
QIcon icone(const Aspecto& aspecto, const QColor& tintaModelo);

// Whether a program identifier marks a beta build (ends with ".beta").
bool ehBeta(const QString& identificador);

} // namespace MenuBarIcon
