#pragma once

#include <QFont>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

// The type scale: eight named text styles in the interface typeface, whose
// digits are tabular. Views take fonts only from here (the kit's panels from
// DovaTheme::Font). A style name outside the table stops the program.
namespace Tipo {

class Peso final {
public:
    enum Caso { regular, medium, semibold, bold };

    constexpr Peso(Caso caso) : m_caso(caso) { }

    // Exact: "Bold" is no weight.
    static std::optional<Peso> deRawValue(QStringView texto);
    static constexpr std::array<Peso, 4> todos() { return { regular, medium, semibold, bold }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;
    QFont::Weight qt() const;

    friend constexpr bool operator==(Peso a, Peso b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(Peso a, Caso b) { return a.m_caso == b; }

private:
    Caso m_caso;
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

} // namespace Tipo
