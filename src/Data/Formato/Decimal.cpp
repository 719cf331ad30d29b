/*
 * Converts a double to decimal digits, rounds those digits, and turns them into a double or
 * Brazilian text. curto produces the Digitos that the other functions work on, and arredondar
 * changes them in place while keeping their two rules: no trailing zero digit, and exponent 0 when
 * no digit is left. ptBR chains curto and escrever, which rounds its own copy before laying out
 * the text.
 */
#include "Formato/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Decimal {
namespace {

    // The smallest double, 4.9e-324, has its last digit at the 340th place.
    constexpr int maxCasasUteis = 340;

} // namespace

std::optional<Digitos> curto(double valor)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    Digitos saida;
    saida.negativo = valor < 0;

    // Shortest scientific writing: "d[.ddd]e±XX".
    char buf[40];
    // fabs keeps the sign out of the buffer: 2.675 comes out as "2.675e+00", which leaves the
    // digits 2675.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific);
    const char* p = buf;
    while (p < r.ptr && *p != 'e') {
        if (*p != '.' && saida.n < int(sizeof saida.d))
            saida.d[saida.n++] = *p;
        ++p;
    }
    int expoente = 0;
    if (p < r.ptr) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, r.ptr, expoente);
    }
    while (saida.n > 0 && saida.d[saida.n - 1] == '0')
        --saida.n;
    // The point moves from after the first digit to before it, hence the + 1: 2.675 is 0.2675 ×
    // 10^1.
    saida.expoente = saida.n == 0 ? 0 : expoente + 1;
    return saida;
}

void arredondar(Digitos& numero, int casas, Empate empate)
{
    if (numero.n == 0)
        return;
    // 2.675 to two places: 1 + 2 = 3 digits kept, and the fourth, "5", decides.
    const int k = numero.expoente + casas; // digits kept
    if (k >= numero.n)
        return;
    if (k < 0) {
        // Below a tenth of the last place: nothing left to round up.
        numero.n = 0;
        numero.expoente = 0;
        return;
    }
    const char r = numero.d[k];
    const bool resto = k + 1 < numero.n; // digits are stored without trailing zeros
    bool subir = r > '5';
    if (r == '5') {
        // With k = 0 the digit before is an implied zero, which is even: 0.5 to no places becomes
        // 0 under `par` and 1 under `longeDoZero`.
        const bool anteriorImpar = k > 0 && (numero.d[k - 1] - '0') % 2 == 1;
        subir = resto || empate == Empate::longeDoZero || anteriorImpar;
    }
    numero.n = k;
    if (subir) {
        int i = k - 1;
        // The carry runs left over the nines, which become dropped zeros. When all are nines, one
        // "1" remains and the exponent grows: 99.96 to one place is 100.
        while (i >= 0 && numero.d[i] == '9')
            --i;
        if (i < 0) {
            numero.d[0] = '1';
            numero.n = 1;
            ++numero.expoente;
        } else {
            ++numero.d[i];
            numero.n = i + 1;
        }
    }
    while (numero.n > 0 && numero.d[numero.n - 1] == '0')
        --numero.n;
    if (numero.n == 0)
        numero.expoente = 0;
}

double paraDouble(const Digitos& numero)
{
    if (numero.n == 0)
        return 0.0;
    char buf[40];
    std::copy_n(numero.d, numero.n, buf);
    char* p = buf + numero.n;
    *p++ = 'e';
    // The digits are written as a whole number, so the exponent drops by their count: 268 with
    // exponent 1 is "268e-2".
    p = std::to_chars(p, buf + sizeof buf, numero.expoente - numero.n).ptr;
    double valor = 0;
    std::from_chars(buf, p, valor);
    return numero.negativo ? -valor : valor;
}

QString escrever(Digitos numero, int minCasas, int maxCasas, bool agrupar)
{
    maxCasas = std::clamp(maxCasas, 0, maxCasasUteis);
    minCasas = std::clamp(minCasas, 0, maxCasas);
    arredondar(numero, maxCasas, Empate::par);

    const int inteiros = std::max(numero.expoente, 0);
    const int separadores = agrupar && inteiros > 3 ? (inteiros - 1) / 3 : 0;
    // Zero or negative when the digits end before the point, as in 1200 (2 − 4); minCasas then
    // decides.
    const int casas = std::max(minCasas, numero.n - numero.expoente);
    const int tamanho
        = int(numero.negativo) + std::max(inteiros, 1) + separadores + (casas > 0 ? 1 + casas : 0);

    // The text is not initialised, so `tamanho` must match exactly what is written below.
    QString texto(tamanho, Qt::Uninitialized);
    QChar* out = texto.data();
    // Places outside the stored digits are zeros: 0.05 has exponent -1, so its first decimal asks
    // for index -1.
    const auto digito = [&](int i) { return QLatin1Char(i >= 0 && i < numero.n ? numero.d[i] : '0'); };
    if (numero.negativo)
        *out++ = u'-';
    if (inteiros == 0) {
        *out++ = u'0';
    } else {
        for (int i = 0; i < inteiros; ++i) {
            if (separadores && i > 0 && (inteiros - i) % 3 == 0)
                *out++ = u'.';
            *out++ = digito(i);
        }
    }
    if (casas > 0) {
        *out++ = u',';
        for (int j = 0; j < casas; ++j)
            *out++ = digito(numero.expoente + j);
    }
    return texto;
}

std::optional<QString> ptBR(double valor, int minCasas, int maxCasas, bool agrupar)
{
    auto numero = curto(valor);
    if (!numero)
        return std::nullopt;
    return escrever(*numero, minCasas, maxCasas, agrupar);
}

} // namespace Decimal
