#pragma once

#include <functional>

class CarteiraStore;
class QWidget;

// The popover's content while signed out, until the compact sign-in
// invitation of the summary page exists: a line and the two ways in (the
// settings' account pane, which the popover closes for, or the demo).
QWidget* convitePopover(CarteiraStore& store, std::function<void()> abrirConta, std::function<void()> fechar);
