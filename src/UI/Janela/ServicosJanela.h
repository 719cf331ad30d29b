#pragma once

#include "Entrada/EntradaConta.h"
#include "Navegacao/Folha.h"
#include "Navegacao/Pagina.h"

#include <functional>

class AjustesDesktop;
class Bloqueio;
class CarteiraStore;
class NavegacaoJanela;
class Padroes;
class Preferencias;
class QDialog;
class QWidget;

// What the views of the main window come from: the application's shared
// objects, which outlive the window, and the builders of the parts that
// other areas of the program provide (pages, sheets, the inspector).
struct ServicosJanela {
    CarteiraStore& store;
    NavegacaoJanela& navegacao;
    Preferencias& preferencias;
    Bloqueio& bloqueio;
    // Window frame, column layout and the inspector's visibility.
    Padroes& padroes;
    // Whether the desktop asks for less motion.
    const AjustesDesktop& desktop;
    EntradaConta entrada;

    // Builders; an empty one (a test's window without pages) leaves its slot blank.
    struct Fabricas {
        // The view of a page (built with the store and the navigation state
        // the builder holds).
        std::function<QWidget*(Pagina, QWidget* pai)> pagina;
        // The root of a sheet, a dialog that the page host opens window-modal.
        std::function<QDialog*(const Folha&, QWidget* pai)> folha;
        // The inspector column.
        std::function<QWidget*(QWidget* pai)> inspector;
    };
    Fabricas fabricas;
};
