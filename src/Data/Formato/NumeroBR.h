#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Amounts typed by the user, in Brazilian (1.234,56) or international
// (1,234.56) notation, with or without "R$", grouping or a typographic minus.
namespace NumeroBR {

// The number in the text, or nothing when it holds none. Marks other than
// digits, ",", ".", "-" and "−" are ignored; which of "," and "." is the
// decimal mark is decided by their last positions. A text too long to be a
// finite number reads as none.
std::optional<double> ler(QStringView texto);

// The text an input field shows: no grouping, at most `casas` decimals
// without trailing zeros, so it reads back through `ler`. Empty for none.
QString campo(std::optional<double> valor, int casas);

} // namespace NumeroBR
