#pragma once

#include "Folhas/ContextoFolhas.h"
#include "Folhas/EscolhaArquivo.h"
#include "Folhas/GuardaEscritas.h"

#include <memory>

class DialogoFolha;
class Folha;
class QWidget;

// Builds the dialog of each sheet of the main window for the navigation
// state's `folha`, and holds what the sheets share (the writes in flight,
// the file dialog).
class FabricaFolhas final {
public:
    FabricaFolhas(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, Relogio relogio,
        const PatrimonioDados* patrimonio, std::unique_ptr<EscolhaArquivo> escolha = nullptr);
    ~FabricaFolhas();
    FabricaFolhas(const FabricaFolhas&) = delete;
    FabricaFolhas& operator=(const FabricaFolhas&) = delete;

    // The sheet for `folha`; an asset sheet whose asset the portfolio no
    // longer holds is the empty sheet.
    DialogoFolha* criar(const Folha& folha, QWidget* pai);

    ContextoFolhas& contexto() { return m_contexto; }

private:
    GuardaEscritas m_escritas;
    std::unique_ptr<EscolhaArquivo> m_escolha;
    ContextoFolhas m_contexto;
};
