#pragma once

#include <QString>
#include <QStringView>

// Text rules shared by the statement readers.
namespace TextoImportacao {

// Spaces, tabs and other space separators; not line breaks.
bool branco(QChar c);
QStringView aparado(QStringView s);
inline QString aparadoTexto(QStringView s)
{
    return aparado(s).toString();
}

// Letters without their accents (NFD, non-spacing marks dropped).
QString semDiacriticos(const QString& s);

// The first n user-perceived characters.
QString prefixo(const QString& s, int n);

bool digitoAscii(QChar c);
bool letraMaiusculaAscii(QChar c);

} // namespace TextoImportacao
