#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Small text rules shared by the forms, the news records and the statement
// readers: what the user sees as one character, and trimming that leaves line
// breaks alone.
namespace Texto {

// A tab or any Unicode space separator; not a line break.
bool branco(QChar c);

// A line break as Unicode counts them (CR, LF, VT, FF, NEL, LS, PS).
inline bool quebraDeLinha(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

inline bool digitoAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool letraMaiusculaAscii(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// ASCII digits with an optional sign, exactly; nothing beyond the 64-bit range.
std::optional<qint64> inteiro(QStringView texto);

// Without leading and trailing spaces and tabs (any Unicode space separator);
// line breaks at the ends stay.
QString aparado(QStringView texto);
QStringView aparadoVista(QStringView texto);

// User-perceived characters (grapheme clusters), not UTF-16 units.
qsizetype caracteres(QStringView texto);

// The first `n` user-perceived characters. Only the start of a huge text is
// looked at (32 code units a character at the most).
QString primeiros(QStringView texto, qsizetype n);

// How long a text from outside (the server, a file, the snapshot) may be
// once read, in user-perceived characters: room for any real value, and
// short enough that laying it out stays cheap. A longer text is cut.
namespace Limite {
    // Tickers and the server's codes and kinds.
    inline constexpr qsizetype codigo = 40;
    // Names of assets, people, institutions, sectors, classes and sources;
    // tags and short labels.
    inline constexpr qsizetype nome = 160;
    // Headlines, alert titles, notices and notes.
    inline constexpr qsizetype titulo = 400;
    // Bodies: descriptions, alert texts.
    inline constexpr qsizetype corpo = 4000;
} // namespace Limite

// The text cut to at most `limite` user-perceived characters (itself when
// it is shorter).
QString cortado(const QString& texto, qsizetype limite);

// The text in at most `limite` user-perceived characters: itself when it
// fits, else its start and "…".
QString abreviado(const QString& texto, qsizetype limite);

// The text with its combining accents removed: "Itaú" gives "Itau".
QString semDiacriticos(QStringView texto);

// Equal as Unicode text: canonically equivalent writings (a precomposed "é"
// and "e" + combining accent) are the same text.
bool equivalentes(const QString& a, const QString& b);

} // namespace Texto
