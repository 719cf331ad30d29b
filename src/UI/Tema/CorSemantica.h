#pragma once

#include "Tokens/DovaTheme.h"

#include <optional>

class QWidget;

// The one way a control carries a colour of meaning for its text (a loss, a
// secondary figure, a destructive action): a light/dark pair kept on the
// control. Every text role of its palette (window, button and field text)
// takes the colour, so a label keeps it even inside a button, which paints
// with its button text; the application style draws a push button's label in
// it over the capsule. The colour follows a change of scheme, and a disabled
// control draws it at 0.4 of its opacity.
namespace CorSemantica {

void definir(QWidget& controle, const CorAdaptativa& cor);
// The colour a control carries, if any.
std::optional<CorAdaptativa> de(const QWidget* controle);

} // namespace CorSemantica
