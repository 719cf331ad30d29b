#pragma once

#include "Folhas/DialogoFolha.h"
#include "Formularios/AjusteEvento.h"
#include "Registros/Ativo.h"

class MolduraFolha;
class QLabel;
class QLineEdit;
class SeletorSegmentado;

// Reviews a position whose average price is far from its price: usually a
// split or reverse split the portfolio missed. The user picks the event and
// its proportion, sees the quantity and average price it gives and asks the
// store to apply it; when the server cannot confirm such an event the sheet
// offers to keep the position as it is, recorded on this computer only.
class FolhaEvento final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaEvento)

public:
    FolhaEvento(ContextoFolhas& contexto, const Folha& folha, Ativo ativo, QWidget* pai = nullptr);

    const AjusteEvento& ajuste() const { return m_ajuste; }
    bool naoConfirmado() const { return m_naoConfirmado; }
    MolduraFolha* moldura() const { return m_moldura; }

    // The server's refusal of an event it cannot confirm.
    static bool eventoNaoConfirmado(const FalhaServico& falha);
    // The preview rows: quantity, average price and price, "before → after".
    struct Previa {
        QString quantidade;
        QString precoMedio;
        QString precoAtual;
        bool operator==(const Previa&) const = default;
    };
    static Previa previa(const Ativo& ativo, const AjusteEvento& ajuste, bool oculto);
    static QString explicacao(const Ativo& ativo);

    void confirmar();

protected:
    void renderizar() override;

private:
    void salvar();
    void manter();

    Ativo m_ativo;
    AjusteEvento m_ajuste;
    bool m_naoConfirmado = false;
    MolduraFolha* m_moldura;
    SeletorSegmentado* m_tipo;
    QWidget* m_linhaProporcao;
    QLabel* m_quantidade;
    QLabel* m_precoMedio;
    QLabel* m_precoAtual;
};
