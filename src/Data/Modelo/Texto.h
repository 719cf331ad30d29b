#pragma once

#include <QString>
#include <QStringView>

// Small text rules shared by the forms and the news records: what the user
// sees as one character, and trimming that leaves line breaks alone.
namespace Texto {

// Without leading and trailing spaces and tabs (any Unicode space separator);
// line breaks at the ends stay.
QString aparado(QStringView texto);

// User-perceived characters (grapheme clusters), not UTF-16 units.
qsizetype caracteres(QStringView texto);

// The first `n` user-perceived characters.
QString primeiros(QStringView texto, qsizetype n);

// The text with its combining accents removed: "Itaú" gives "Itau".
QString semDiacriticos(QStringView texto);

// Equal as Unicode text: canonically equivalent writings (a precomposed "é"
// and "e" + combining accent) are the same text.
bool equivalentes(const QString& a, const QString& b);

} // namespace Texto
