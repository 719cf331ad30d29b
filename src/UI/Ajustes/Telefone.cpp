#include "Ajustes/Telefone.h"

#include <QList>

namespace Telefone {

namespace {

constexpr qsizetype maximo = 11;

} // namespace

QString numeros(QStringView texto)
{
    QString digitos;
    bool comMais = false;
    bool antesDoPrimeiro = true;
    for (const char32_t c : texto.toString().toUcs4()) {
        // Only decimal digits: a "½" or "Ⅻ" is no digit of a phone number.
        if (QChar::category(c) == QChar::Number_DecimalDigit) {
            digitos.append(QChar(u'0' + QChar::digitValue(c)));
            antesDoPrimeiro = false;
        } else if (antesDoPrimeiro && c == U'+') {
            comMais = true;
        }
    }
    // A number pasted in its international form: the country code would
    // otherwise take the area code's place and push the last digits out.
    if (comMais && digitos.startsWith(QLatin1String("55")))
        digitos.remove(0, 2);
    return digitos;
}

QString mascara(QStringView texto)
{
    const QString d = numeros(texto).left(maximo);
    const qsizetype n = d.size();
    if (n == 0)
        return {};
    if (n <= 2)
        return u'(' + d;
    const QString ddd = u'(' + d.left(2) + QStringLiteral(") ");
    if (n <= 6)
        return ddd + d.mid(2);
    if (n <= 10)
        return ddd + d.mid(2, 4) + u'-' + d.mid(6);
    return ddd + d.mid(2, 5) + u'-' + d.mid(7);
}

} // namespace Telefone
