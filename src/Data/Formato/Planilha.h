#pragma once

#include <QChar>
#include <QString>

// The one writer of the cells of every table the program exports or copies
// (the positions file and their tab-separated copy, the year's dividends
// file), so that a spreadsheet reads each cell back whole and runs nothing.
//
// Every cell is written by RFC 4180: a cell holding the separator, a quote or
// a line break is quoted, its quotes doubled. A text cell (a ticker, a name,
// a label: anything from the server or the user) whose first non-blank
// character is "=", "+", "-" or "@" would be read as a formula: it is kept as
// text behind an apostrophe, and quoted.
namespace Planilha {

// A text cell.
QString celula(const QString& texto, QChar separador);
// A cell the program wrote as a number (or the hidden-values mark): quoted
// when it must be, never taken for a formula ("-1,5" stays a number).
QString numero(const QString& texto, QChar separador);

// Whether a spreadsheet would read the text as a formula.
bool pareceFormula(const QString& texto);

} // namespace Planilha
