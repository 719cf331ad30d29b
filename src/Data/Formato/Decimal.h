#pragma once

#include <QString>

#include <optional>

// Numbers as decimal text. A double is first written as its shortest
// round-trip digits (2.675 is "2.675", not 2.67499999…) and every rounding
// works on those digits, so what the user reads follows the number they typed
// or the server sent. QLocale rounds the binary value instead and gives other
// digits (0.125 to two places: "0,13" there, "0,12" here). Every formatting
// path of the system goes through this one helper.
namespace Decimal {

enum class Empate {
    par, // ties to the even digit: the number formatter's own rounding
    longeDoZero, // ties away from zero: "plain" decimal rounding
};

// |valor| = 0.d₁d₂…dₙ × 10^expoente, without trailing zero digits; zero has
// no digits. `negativo` is valor < 0 (so −0.0 has no sign).
struct Digitos {
    char d[20] = {};
    int n = 0;
    int expoente = 0;
    bool negativo = false;

    bool zero() const { return n == 0; }
};

// The shortest digits that read back as `valor`; nothing for NaN and infinity.
std::optional<Digitos> curto(double valor);

// Rounds to `casas` decimal places (a negative count rounds to tens, hundreds…).
void arredondar(Digitos& numero, int casas, Empate empate);

// The double nearest to the digits.
double paraDouble(const Digitos& numero);

// The Brazilian writing: "." between thousands (from four integer digits on,
// when `agrupar`), "," before the decimals, "-" before a negative number.
// Rounds half-even to at most `maxCasas` decimals and pads with zeros to at
// least `minCasas`.
QString escrever(Digitos numero, int minCasas, int maxCasas, bool agrupar = true);

// `escrever` of a double; nothing for NaN and infinity.
std::optional<QString> ptBR(double valor, int minCasas, int maxCasas, bool agrupar = true);

} // namespace Decimal
