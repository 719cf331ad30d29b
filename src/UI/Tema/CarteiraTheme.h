#pragma once

#include "Tema/CorHex.h"
#include "Tokens/DovaTheme.h"

#include <QGradientStops>
#include <QLinearGradient>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

class QPalette;
class QRectF;

// The application's one source of colours: the light/dark palette of named
// tokens, gain and loss, the page header stage, gradients and the asset-class
// colours. Views take colours only from here (the kit's own panels from
// DovaTheme). Adaptive colours resolve against the palette of the widget that
// draws them. Names are fixed in the code; a name that is not in its table
// stops the program, while class names come from the server and never do.
namespace CarteiraTheme {

// A financial colour: light, dark, and on the dark stage.
struct Financeira {
    CorHex claro;
    CorHex escuro;
    CorHex palco;

    friend constexpr bool operator==(Financeira a, Financeira b)
    {
        return a.claro == b.claro && a.escuro == b.escuro && a.palco == b.palco;
    }
};

// A linear gradient from top to bottom of two adaptive colours.
struct Degrade {
    CorAdaptativa topo;
    CorAdaptativa base;

    // Top to bottom across `area`, resolved for `paleta`.
    QLinearGradient vertical(const QRectF& area, const QPalette& paleta) const;
    bool operator==(const Degrade&) const = default;
};

// The 17 tokens, by name.
const QMap<QString, ParCor>& paleta();
// Their names in the palette's own order (surfaces, lines, inks, signals).
const QStringList& nomesDaPaleta();
// The opaque surfaces text sits on (background, panel, sidebar, card and
// inner card), resolved for `paleta`. Every text colour reads on each of
// them at 4.5 : 1 or more.
QList<QColor> superficies(const QPalette& paleta);
// "ganho" and "perda".
const QMap<QString, Financeira>& financeiro();
// Asset-class name, exactly as the server writes it, to 0xRRGGBB.
const QMap<QString, quint32>& classes();

namespace PalcoTokens {
    struct Parada {
        double posicao;
        CorHex cor;
    };
    // The ribbon's four stops, in order.
    const std::array<Parada, 4>& fita();
} // namespace PalcoTokens

CorAdaptativa adaptativa(const ParCor& par);
// A palette token by name (what the table widgets take); stops the program
// on a name outside the palette.
CorAdaptativa token(QStringView nome);
// The colour of an asset class: "Outros" for none, grey #98989D for a name
// not in the table (exact match: no trimming, no case folding). The same in
// light and dark.
QColor corDaClasse(const std::optional<QString>& classe);
// The colour of a signed change: gain above zero, loss below, else the
// secondary text colour (`mudo`); on the stage, the stage variants and
// #EEF2F8. Not a number counts as zero.
CorAdaptativa corDe(double valor, bool palco);
// Top: light = the token's light value, dark = #171D30; bottom: the token.
Degrade fundoColuna(QStringView nomeToken);

// Named colours.
CorAdaptativa ganho();
CorAdaptativa perda();
QColor ganhoPalco();
QColor perdaPalco();
CorAdaptativa fundo();
CorAdaptativa cartao();
CorAdaptativa cartaoInterno();
CorAdaptativa divisor();
CorAdaptativa divisorLinha();
CorAdaptativa controle();
CorAdaptativa selecao();
CorAdaptativa anunciado();
CorAdaptativa tinta();
CorAdaptativa tinta2();
CorAdaptativa mudo();
CorAdaptativa acaoTexto();
CorAdaptativa alerta();
CorAdaptativa erro();
CorAdaptativa bordaCartao();
QColor palcoTinta();
QColor palcoMudo();
QColor palcoProtagonista();
CorAdaptativa sombraPalco();
CorAdaptativa palcoAlto();
CorAdaptativa palcoBase();
CorAdaptativa palcoBorda();
CorAdaptativa fundoFolha();
// The keyboard focus ring: the palette's highlight.
QColor anelFoco(const QPalette& paleta);
QColor botaoTinta();
Degrade gradienteBotao();
// The ribbon's stops; the caller gives the direction.
QGradientStops gradienteFita();
Degrade fundoDegrade();
Degrade painelDegrade();
Degrade barraLateralDegrade();
// The main window's title bar: #171D30 in dark, the light `fundo` otherwise.
CorAdaptativa nsFundoAlto();

} // namespace CarteiraTheme
