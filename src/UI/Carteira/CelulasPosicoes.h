#pragma once

#include "Calculos/Posicoes.h"
#include "Carteira/ColunasPosicoes.h"

#include <QSet>
#include <QString>

// What each cell of the positions table and each class subtotal row shows:
// texts, colours by role, markers and spoken forms. Pure, so the rules are
// tested as tables and the painting only draws what these say.
namespace CelulasPosicoes {

// The colour of a text, by role; the view resolves it in its palette.
enum class Tinta { primaria, secundaria, ganho, perda, alerta };

// The marker after an asset's name: the first that applies.
enum class Marca { nenhuma, encerrado, revisar, sinalAlto, sinal };

// What a cell reads while painting.
struct Contexto {
    bool oculto = false; // hidden values
    QSet<QString> mantidos; // tickers whose suspected split the user kept
    double pesoMaximo = 1; // the heaviest position of the whole portfolio
};

struct Celula {
    QString texto;
    // The second line: the asset's subtitle, the appreciation's percentage.
    QString segunda;
    Tinta tinta = Tinta::primaria;
    bool semibold = false;
    // Asset cell only.
    Marca marca = Marca::nenhuma;
    QString etiqueta; // the tag's text: "Closed", "Review"
    QString ajudaMarca;
    // Weight cell only: the bar's filled width, 2 to 44 points.
    double barra = 0;
    // The spoken form (asset cell: its label) and the asset cell's value.
    QString acessivel;
    QString acessivelValor;

    bool operator==(const Celula&) const = default;
};

inline constexpr double larguraBarra = 44;
inline constexpr double alturaBarra = 4;

QString travessao(); // "—"

// By the sign of x: gain above 0, loss below, secondary at 0 (and not a number).
Tinta porSinal(double x);

// The heaviest weight of these groups' rows: 1 without rows, never below 0.01.
double pesoMaximo(const QList<GrupoClasse>& grupos);

Celula celula(const LinhaAtivo& linha, ColunaPosicao coluna, const Contexto& contexto);

// The widest texts a column's cells realistically show (a quantity of a
// million shares or of a fraction of a coin, a price of a coin in the
// hundreds of thousands, a position worth millions, a change or return in
// the hundreds of percent), each with the face it is drawn in: a column is
// never narrower than these, so no such figure is cut.
struct Figura {
    enum class Face { base, forte, legenda };
    QString texto;
    Face face = Face::base;
    bool operator==(const Figura&) const = default;
};
QList<Figura> figurasMaisLargas(ColunaPosicao coluna);

// The texts of a class subtotal row.
struct Subtotal {
    QString nome; // "Stocks"
    QString contagem; // "12"
    QString valor; // "R$ 1.234"
    QString peso; // "12,3%"
    // Today: "—" (secondary) when no row has a day change, else the change
    // p = Σ diaReais / (Σ valor − Σ diaReais) × 100 (0 when that is not above 0).
    bool temDia = false;
    QString hoje;
    double hojeValor = 0;
    QString resultado; // "▲ R$ 1.234"
    double resultadoValor = 0;
    QString ajuda; // the tooltip
    QString acessivel; // the spoken label
    QString acessivelValor; // "collapsed" / "expanded"

    bool operator==(const Subtotal&) const = default;
};

Subtotal subtotal(const GrupoClasse& grupo, bool recolhido, bool oculto);

// The modifier that acts on every group from a subtotal row, as the tooltip
// names it ("Alt" where the key is called so).
QString teclaTodosGrupos();

} // namespace CelulasPosicoes
