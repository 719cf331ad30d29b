#pragma once

#include <functional>

class EntrarComProvedor;
class FormularioConta;

// How the signed-out screens reach the account: the provider sign-in through
// the browser, and the settings' account pane for e-mail sign-in and sign-up.
// The application fills it; anything left empty is simply not offered.
struct EntradaConta {
    // The provider sign-in flow (Apple, Google); null: the provider buttons
    // are disabled.
    EntrarComProvedor* provedor = nullptr;
    // The account pane's mode.
    FormularioConta* formulario = nullptr;
    // Opens the settings window on its account tab and brings it to the front.
    std::function<void()> abrirAjustesConta;

    // Sets the form's mode, then opens the pane.
    void abrirFormulario(bool criando) const;
};
