#pragma once

#include "Base/Enumeracao.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

// The type scale: eight named text styles in the interface typeface, whose
// digits are tabular. Views take fonts only from here (the kit's panels from
// DovaTheme::Font). A style name outside the table stops the program.
namespace Tipo {

// Building one from a text is exact: "Bold" is no weight.
class Peso final : public Enumeracao::ComTexto<Peso> {
public:
    enum Caso { regular, medium, semibold, bold };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { regular, u"regular" },
        { medium, u"medium" },
        { semibold, u"semibold" },
        { bold, u"bold" },
    } };
    using ComTexto::ComTexto;

    QFont::Weight qt() const;
};

// A text style: size in points (device-independent pixels) and weight.
struct Uso {
    double tamanho = 13;
    Peso peso = Peso::regular;

    bool operator==(const Uso&) const = default;
};

// The styles by name, for code that holds a name.
enum class Estilo { protagonista, titulo, secao, tituloCartao, base, rotulo, mini, legenda };

// The styles from the largest down.
inline constexpr std::array<Estilo, 8> estilos() noexcept
{
    return { Estilo::protagonista, Estilo::titulo, Estilo::secao, Estilo::tituloCartao, Estilo::base,
        Estilo::rotulo, Estilo::mini, Estilo::legenda };
}

// The eight styles by name.
const QMap<QString, Uso>& usos();
Uso uso(Estilo estilo);
QString nome(Estilo estilo);

// The style's font at `peso` when given, else at the style's own weight.
QFont fonte(Estilo estilo, std::optional<Peso> peso = std::nullopt);
QFont fonte(QStringView uso, std::optional<Peso> peso = std::nullopt);

// Named fonts.
QFont protagonista(); // protagonista, bold
QFont precoPainel(); // titulo, bold
QFont patrimonio(); // titulo, bold
QFont saudacao(); // titulo, bold
QFont totalPainel(); // titulo, semibold
QFont materia(); // secao, bold
QFont tickerPainel(); // secao, bold
QFont tituloPagina(); // secao, semibold
QFont apoio(); // secao, semibold
QFont tituloCartao(); // tituloCartao, semibold
QFont manchete(); // tituloCartao, medium
QFont base(); // base, regular
QFont rotulo(); // rotulo, regular
QFont mini(); // mini, semibold
QFont legenda(); // legenda, regular

// The fonts a first window measures and draws with: each style at its own
// weight, the named fonts, and the other weights the window's bars, headers,
// cards and tables set. The start-up loads them while the keychain answers.
QList<QFont> doPrimeiroQuadro();

} // namespace Tipo
