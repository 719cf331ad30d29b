#pragma once

#include "Base/Relogio.h"

class CarteiraStore;
class EscolhaArquivo;
class GuardaEscritas;
class NavegacaoJanela;
class Padroes;
class PatrimonioDados;

// What every sheet is built from. The objects outlive the sheets.
struct ContextoFolhas {
    CarteiraStore& store;
    NavegacaoJanela& navegacao;
    // The standard defaults store (the sets of kept split events).
    Padroes& padroes;
    Relogio relogio;
    // The writes of every sheet of the window, one per asset at a time.
    GuardaEscritas& escritas;
    // The statement file dialog.
    EscolhaArquivo& escolha;
    // The Net worth page's last composition, for the goals sheet; may be null.
    const PatrimonioDados* patrimonio = nullptr;
};
