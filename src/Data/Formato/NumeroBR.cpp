#include "Formato/NumeroBR.h"

#include "Formato/Decimal.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace NumeroBR {

std::optional<double> ler(QStringView texto)
{
    // 1–2: numerals of any script and the four marks; the typographic minus as "-".
    std::u32string s;
    s.reserve(size_t(texto.size()));
    bool temNumeral = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            ++i;
        }
        if (QChar::isNumber(c)) {
            temNumeral = true;
            s.push_back(c);
        } else if (c == U',' || c == U'.' || c == U'-') {
            s.push_back(c);
        } else if (c == U'\u2212') {
            s.push_back(U'-');
        }
    }
    if (!temNumeral)
        return std::nullopt;

    // 4: only a leading minus makes it negative; any other is dropped.
    const bool negativo = s.front() == U'-';
    std::erase(s, U'-');

    // 5: the decimal mark.
    const auto virgula = s.rfind(U',');
    const auto ponto = s.rfind(U'.');
    const bool temVirgula = virgula != std::u32string::npos;
    const bool temPonto = ponto != std::u32string::npos;
    if (temVirgula && temPonto) {
        if (ponto < virgula) { // 1.234,56
            std::erase(s, U'.');
            std::replace(s.begin(), s.end(), U',', U'.');
        } else { // 1,234.56
            std::erase(s, U',');
        }
    } else if (temVirgula) {
        if (std::count(s.begin(), s.end(), U',') == 1)
            s[virgula] = U'.';
        else
            std::erase(s, U',');
    } else if (temPonto) {
        if (std::count(s.begin(), s.end(), U'.') >= 2) {
            std::erase(s, U'.');
        } else {
            // Counted in code points: a numeral outside the BMP is one character.
            const bool tresDepois = s.size() - ponto - 1 == 3;
            const bool zeroPonto = s.size() >= 2 && s[0] == U'0' && s[1] == U'.';
            if (tresDepois && !zeroPonto) // 1.234, but 0.123 and 1.5
                s.erase(ponto, 1);
        }
    }

    // 6: ASCII digits with at most one ".", nothing else.
    std::string ascii;
    ascii.reserve(s.size());
    int pontos = 0, digitos = 0;
    bool inteiroNaoZero = false;
    for (const char32_t c : s) {
        if (c == U'.') {
            if (++pontos > 1)
                return std::nullopt;
        } else if (c >= U'0' && c <= U'9') {
            ++digitos;
            if (pontos == 0 && c != U'0')
                inteiroNaoZero = true;
        } else {
            return std::nullopt; // a numeral that is not an ASCII digit
        }
        ascii.push_back(char(c));
    }
    if (digitos == 0)
        return std::nullopt;

    double valor = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), valor);
    if (r.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // Too long to be finite: no number, or an infinite amount would pass
        // every "> 0" check. Too small to be told from zero: zero.
        if (inteiroNaoZero)
            return std::nullopt;
        valor = 0;
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }

    // 7.
    return negativo ? -valor : valor;
}

QString campo(std::optional<double> valor, int casas)
{
    if (!valor)
        return QString();
    return Decimal::ptBR(*valor, 0, casas, false).value_or(QString());
}

} // namespace NumeroBR
